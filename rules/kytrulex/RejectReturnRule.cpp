// The reject and return notices of fields 72 and 79.
#include "RejectReturnRule.h"
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/Literals.h>

#include <vector>

namespace {

using namespace codeword_text;

constexpr int codewordLiteral = 1010;
constexpr const char* noticeCodewords = "/REJT/, /RETN/";

// The values are ranks as well as names: checkDetails compares them to keep the code words in
// order, so a new kind needs a value that fits its place.
enum DetailKind { noDetail = 0, transactionReference = 1, charges = 2, text = 3 };

// What is left of a line after its code word: 35 - 6 gives 29. The comparison comes first because
// a negative difference would turn into a huge unsigned maximum.
unsigned maxAfter(long lineLength, long used) {
  return lineLength > used ? unsigned(lineLength - used) : 0;
}

} // namespace

DXRejtRetnX::DXRejtRetnX(const KytAPIMessageProcessing& processing, HString* lines,
                         long /*fieldNumber*/, HString& errorText, long lineCount, long lineLength)
    : processing_(processing),
      lines_(lines),
      errorText_(errorText),
      lineCount_(lineCount),
      lineLength_(lineLength),
      reasonCodes_(
          "/AC01//AC02//AC03//AC04//AC05//AC06//AM01//AM02//AM03//AM04//AM05//AM06//AM07/"
          "/AM08//AG01//AG02//BE01//BE02//BE03//BE04//BE05//DT01//MS01//PY01//RC01//RC02/"
          "/RC03//RC04//RF01//TM01/") {}

// Returns 0 so that a check can set its text and leave in one return statement.
int DXRejtRetnX::fail(int number, std::initializer_list<HString> inserts) {
  errorText_ = getErrorMessage("kytswift", number, std::vector<HString>(inserts));
  return 0;
}

// The checks share one DXFormat, whose current line the later ones move with setLine. The chain
// stops at the first 0, so the error text is that of the earliest faulty line.
int DXRejtRetnX::check() {
  DXFormat format(processing_, lines_, std::size_t(lineCount_), errorText_);
  return checkNotice(format) && checkReason(format) && checkReference(format) &&
         checkDetails(format);
}

// "/REJT/" or "/RETN/", the tag concerned and an optional "/" with one or two characters.
int DXRejtRetnX::checkNotice(DXFormat& format) {
  if (!format.findFirstCodeword()) return fail(mandatoryCodewordMissing, {noticeCodewords});
  const HString codeword = format.getCodeword();
  if (codeword != "/REJT/" && codeword != "/RETN/")
    return fail(mandatoryCodewordMissing, {noticeCodewords});
  if (format.getStartPosition() != 1) return fail(textBeforeCodeword, {codeword});
  if (!format.checkFormat(2, 2, DXFormat::Numeric, 1, 2, HString())) return 0;
  const HString& line = lines_[0];
  // The code word takes positions 1 to 6 and the two digits of the tag 7 and 8, so the next
  // character is at 9. In "/REJT/59A/2" the letter at 9 moves next to 10, where the "/" stands,
  // and the check at the end starts at 11.
  std::size_t next = 9;
  if (line.length() > 8 && line.charAt(9) != '/') {
    if (!format.checkFormat(1, 1, DXFormat::AlphabeticUpper, 9, 1, line)) return 0;
    next = 10;
  }
  // Nothing after the tag is valid: "/REJT/59" has 8 characters and next is 9.
  if (next > line.length()) return 1;
  if (line.charAt(next) != '/') return fail(codewordDataInvalid, {codeword});
  // A "/" that ends the line announces characters that do not follow.
  if (next + 1 > line.length()) return fail(codewordDataInvalid, {codeword});
  return format.checkFormat(1, 2, DXFormat::AlphaNumericUpper, unsigned(next + 1), 0, line);
}

// A listed reason code or one of the form /Xann/, then free text.
int DXRejtRetnX::checkReason(DXFormat& format) {
  format.setLine(2);
  if (!format.findFirstCodeword())
    return fail(codewordMissing, {"2", getLiteral(codewordLiteral)});
  const HString codeword = format.getCodeword();
  if (format.getStartPosition() != 1) return fail(textBeforeCodeword, {codeword});
  // Codes of this form are judged by their shape and not looked up: "/XT99/" has 6 characters, a
  // capital letter or digit at 3 and digits at 4 and 5. Other code words have to stand in
  // reasonCodes_.
  if (codeword.std().rfind("/X", 0) == 0) {
    if (codeword.length() != 6 ||
        !format.checkFormat(1, 1, DXFormat::AlphaNumericUpper, 3, 1, codeword) ||
        !format.checkFormat(2, 2, DXFormat::Numeric, 4, 2, codeword))
      return fail(notACodeword, {codeword});
  } else if (!isCodewordOfList(reasonCodes_, codeword)) {
    return fail(notACodeword, {codeword});
  }
  return format.checkFormat(0, maxAfter(lineLength_, 6), DXFormat::SWIFT, 1, 0, HString());
}

int DXRejtRetnX::checkReference(DXFormat& format) {
  format.setLine(3);
  if (!format.findFirstCodeword() || format.getCodeword() != "/MREF/")
    return fail(codewordMissing, {"3", "/MREF/"});
  if (format.getStartPosition() != 1) return fail(textBeforeCodeword, {format.getCodeword()});
  return format.checkFormat(1, 16, DXFormat::SWIFT, 1, 0, HString());
}

// Lines 4 onward: /TREF/, /CHGS/ and /TEXT/ in this order, each at most once; "//" continues
// the text; empty lines anywhere.
int DXRejtRetnX::checkDetails(DXFormat& format) {
  std::vector<HString> collected;
  int lastKind = noDetail;
  for (long i = 4; i <= lineCount_; ++i) {
    format.setLine(unsigned(i));
    if (!format.findFirstCodeword()) {
      // A line without a code word passes only when it is empty; other text there needs a code
      // word in front.
      if (format.getText().isEmpty()) continue;
      return fail(codewordMissing, {HString(i), getLiteral(codewordLiteral)});
    }
    const HString codeword = format.getCodeword();
    if (format.getStartPosition() != 1) return fail(textBeforeCodeword, {codeword});
    // "//" is not collected, so it can be repeated and the last collected word still tells what is
    // being continued. The test for repetition runs before the order is looked at, so a second
    // "/CHGS/" is reported as repeated.
    if (codeword != "//") {
      for (const HString& seen : collected)
        if (seen == codeword) return fail(codewordRepeated, {codeword});
      collected.push_back(codeword);
    }
    if (codeword == "//") {
      // With "/TEXT/" as the last collected word, several "//" lines in a row are accepted; after
      // "/CHGS/" or at the start they are not.
      if (collected.empty() || collected.back() != "/TEXT/")
        return fail(continuationOutOfPlace, {"//"});
      if (!format.checkFormat(1, maxAfter(lineLength_, 2), DXFormat::SWIFT, 1, 0, HString()))
        return 0;
    } else if (codeword == "/TREF/") {
      // Refuses "/TREF/" once "/CHGS/" or "/TEXT/" has been seen, since their ranks are higher.
      if (lastKind > transactionReference) return fail(textBeforeCodeword, {codeword});
      lastKind = transactionReference;
      if (!format.checkFormat(1, 16, DXFormat::SWIFT, 1, 0, HString())) return 0;
    } else if (codeword == "/CHGS/") {
      if (lastKind > charges) return fail(textBeforeCodeword, {codeword});
      lastKind = charges;
      if (!format.checkFormat(4, 18, DXFormat::CurrencyAmount, 1, 0, HString())) return 0;
    } else if (codeword == "/TEXT/") {
      // No order test is needed, as text has the highest rank. Setting it makes a later "/TREF/"
      // or "/CHGS/" fail.
      lastKind = text;
      if (!format.checkFormat(1, maxAfter(lineLength_, 6), DXFormat::SWIFT, 1, 0, HString()))
        return 0;
    } else {
      return fail(notACodeword, {codeword});
    }
  }
  return 1;
}

int DXSubfieldCheck::checkRejtRetnX() {
  const int field = determineFieldId(calledFor_.name());
  long lineCount = 6;
  long lineLength = 35;
  if (field == 79) {
    // In field 79, types ending in 95 or 99 are accepted without a check, apart from the four
    // named: 395 returns 1 here, while 195 goes on to the layout check.
    const long type = messageType();
    if ((type % 100 == 95 || type % 100 == 99) && type != 195 && type != 199 && type != 295 &&
        type != 299)
      return 1;
    lineCount = 35;
    lineLength = 50;
  } else if (field != 72) {
    return fail("kytswift", ruleNotForField, {"2"});
  }
  // The notice is checked as a whole, so the rule works when called for the first subfield of the
  // first data area and answers 1 for the others.
  if (calledFor_.dataArea() != 1 || calledFor_.subfield() != "1") return 1;
  // Sized for field 79, the longer of the two; field 72 fills 6 entries. A larger lineCount needs
  // a larger array.
  HString lines[35];
  if (!readLines(lines, int(lineCount))) return 0;
  return DXRejtRetnX(processing_, lines, field, errorText_, lineCount, lineLength).check();
}
