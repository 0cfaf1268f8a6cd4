// Field 72 by message type: its code-word layout, the straight-through variant, the reject and
// return notices and the amount code words.
#include "Field72Rules.h"
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

using namespace codeword_text;

constexpr int lineCount = 6;
constexpr int codewordLiteral = 1010;

int fail(HString& errorText, int number, std::initializer_list<HString> inserts) {
  errorText = getErrorMessage("kytswift", number, std::vector<HString>(inserts));
  return 0;
}

// The layout's walk over the lines; straightThrough adds the tests of that variant.
class Field72Walk {
public:
  Field72Walk(const KytAPIMessageProcessing& processing, HString* lines, HString& errorText,
              bool straightThrough)
      : format_(processing, lines, lineCount, errorText),
        lines_(lines),
        errorText_(errorText),
        straightThrough_(straightThrough) {}

  int check() {
    if (!firstLine()) return 0;
    HString joined = lines_[0];
    for (int i = 2; i <= lineCount; ++i) {
      const std::string& line = lines_[i - 1].std();
      joined += HString(line.rfind("//", 0) == 0 ? line.substr(2) : line);
      if (!laterLine(i)) return 0;
    }
    if (straightThrough_ && joined.includes("/OCMT/"))
      return fail(errorText_, notACodeword, {"/OCMT/"});
    return 1;
  }

private:
  int firstLine() {
    if (!format_.findFirstCodeword())
      return fail(errorText_, codewordMissing, {"1", getLiteral(codewordLiteral)});
    const HString codeword = format_.getCodeword();
    if (format_.getStartPosition() != 1) return fail(errorText_, textBeforeCodeword, {codeword});
    const HString bare = format_.getCheckedCodeword(1);
    if (bare.isEmpty() || !format_.checkFormat(1, 8, DXFormat::AlphaNumericUpper, 1, 0, bare))
      return fail(errorText_, notACodeword, {codeword});
    if (straightThrough_ && (bare == "REJT" || bare == "RETN"))
      return fail(errorText_, notACodeword, {codeword});
    if (straightThrough_ && bare == "INS") {
      if (!bankCode()) return 0;
      insSeen_ = true;
    }
    return format_.checkFormat(0, 33, DXFormat::SWIFT, 1, 0, HString());
  }

  int laterLine(int i) {
    format_.setLine(unsigned(i));
    if (!format_.findFirstCodeword()) {
      if (format_.getText().isEmpty()) return 1;
      return fail(errorText_, codewordMissing, {HString(i), getLiteral(codewordLiteral)});
    }
    const HString codeword = format_.getCodeword();
    if (format_.getStartPosition() != 1) return fail(errorText_, textBeforeCodeword, {codeword});
    const HString checked = format_.getCheckedCodeword(straightThrough_ ? 1 : 0);
    if (straightThrough_ && checked == "INS") {
      if (insSeen_) return fail(errorText_, codewordRepeated, {codeword});
      insSeen_ = true;
      return bankCode();
    }
    if (codeword == "//") return format_.checkFormat(1, 33, DXFormat::SWIFT, 1, 0, HString());
    const HString bare = format_.getBareCodeword();
    if (!format_.checkFormat(1, 8, DXFormat::AlphaNumericUpper, 1, 0, bare))
      return fail(errorText_, notACodeword, {codeword});
    return format_.checkFormat(0, 33, DXFormat::SWIFT, 1, 0, HString());
  }

  int bankCode() { return format_.checkFormat(8, 11, DXFormat::SWIFTBIC, 1, 0, HString()); }

  DXFormat format_;
  HString* lines_;
  HString& errorText_;
  bool straightThrough_;
  bool insSeen_ = false;
};

bool among(long type, std::initializer_list<long> types) {
  for (const long t : types)
    if (t == type) return true;
  return false;
}

// The types whose field 72 only carries amount code words.
bool amountCodewordsOnly(long type) {
  if (among(type, {400, 410, 412, 420, 422, 430, 450, 456, 516, 526, 559, 577, 581, 600, 601,
                   604, 605, 606, 607, 609, 643, 644, 645, 646, 700, 705, 707, 710, 720, 730,
                   732, 734, 740, 742, 747, 750, 752, 754, 756, 760, 767, 768, 769, 800, 802,
                   812, 813, 820, 821, 822, 823, 824, 900, 910, 935}))
    return true;
  return type % 100 == 90 || type % 100 == 91;
}

} // namespace

DXFld72::DXFld72(const KytAPIMessageProcessing& processing, HString* lines, HString& errorText)
    : processing_(processing), lines_(lines), errorText_(errorText) {}

int DXFld72::check() { return Field72Walk(processing_, lines_, errorText_, false).check(); }

DXFld72_STP::DXFld72_STP(const KytAPIMessageProcessing& processing, HString* lines,
                         HString& errorText)
    : processing_(processing), lines_(lines), errorText_(errorText) {}

int DXFld72_STP::check() { return Field72Walk(processing_, lines_, errorText_, true).check(); }

int DXSubfieldCheck::checkField72C() {
  if (determineFieldId(calledFor_.name()) != 72)
    return fail("kytswift", ruleNotForField, {"6"});
  const long type = messageType();
  if (calledFor_.dataArea() != 1 || calledFor_.subfield() != "1") return 1;
  KytAPIMessageManipulationReport report;
  HString line;
  if (!read(working_, report, line)) return 0;
  const HString opening = line.subString(1, 6);
  const bool notice = opening == "/REJT/" || opening == "/RETN/";
  if (type == 102 || type == 103) {
    working_.setName("SW119");
    working_.setPosition(1);
    working_.setDataArea(1);
    working_.setSubfield("1");
    HString validation;
    const int read119 = read(working_, report, validation);
    working_.setName(calledFor_.name());
    working_.setPosition(calledFor_.position());
    working_.setDataArea(calledFor_.dataArea());
    working_.setSubfield(calledFor_.subfield());
    if (!read119) return 0;
    if (report.subfieldPresent() && validation == "STP") return checkFld72_STP();
    return notice ? checkRejtRetnX() : checkFld72(0);
  }
  if (type >= 200 && type <= 205) return notice ? checkRejtRetnX() : checkFld72(1);
  if (among(type, {206, 300, 303, 304, 305, 306, 320, 330, 340, 341, 350, 360, 361, 362, 364,
                   365, 405}))
    return checkFld72(1);
  if (among(type, {104, 107, 207})) return checkRejtRetnX();
  if (among(type, {195, 295})) return notice ? checkRejtRetnX() : 1;
  if (type == 110) return notice ? checkRejtRetnX() : checkERI_FLD(lineBreak);
  if (amountCodewordsOnly(type)) return checkERI_FLD(lineBreak);
  return 1;
}

int DXSubfieldCheck::checkFld72(int withAmountCodewords) {
  int result = 1;
  if (calledFor_.dataArea() == 1 && calledFor_.subfield() == "1") {
    HString lines[lineCount];
    if (!readLines(lines, lineCount)) return 0;
    result = DXFld72(processing_, lines, errorText_).check();
  }
  if (withAmountCodewords && result == 1) result = checkERI_FLD(lineBreak + "//");
  return result;
}

int DXSubfieldCheck::checkFld72_STP() {
  if (calledFor_.dataArea() != 1 || calledFor_.subfield() != "1") return 1;
  HString lines[lineCount];
  if (!readLines(lines, lineCount)) return 0;
  return DXFld72_STP(processing_, lines, errorText_).check();
}
