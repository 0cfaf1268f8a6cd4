// The code-word rules of securities identifications and of the bank code words of fields 57,
// 85, 87 and 88.
#include "IsitcRules.h"
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <halden/HException.h>

namespace {

using namespace codeword_text;

constexpr int valueNotInSet = 2166;
constexpr int codewordLiteral = 1010;

constexpr const char* ascCodeword = "/ASCT/";

// Each row gives a code word, the type of its data and the two bounds handed to checkFormat.
// /ASCT/ has no row, because checkCodewords tests its data against the list of security types
// instead.
constexpr DXCodewordFormat descriptionFormats[] = {
    {"/ACLT/", DXFormat::AlphabeticUpper, 1, 1},
    {"/ADIS/", DXFormat::Number, 1, 12},
    {"/AEXP/", DXFormat::Date, 6, 6},
    {"/AFLT/", DXFormat::AlphabeticUpper, 1, 1},
    {"/AIR/", DXFormat::Number, 1, 12},
    {"/AMD/", DXFormat::Date, 6, 6},
    {"/AOC/", DXFormat::AlphabeticUpper, 1, 1},
    {"/AOT/", DXFormat::AlphabeticUpper, 1, 1},
    {"/APN/", DXFormat::SWIFT, 1, 7},
    {"/ASC/", DXFormat::AlphabeticUpper, 2, 2},
    {"/ASP/", DXFormat::Number, 1, 12},
    {"/ASTY/", DXFormat::AlphabeticUpper, 1, 1},
    {"/ATBA/", DXFormat::AlphabeticUpper, 1, 1},
    {"/ATK/", DXFormat::SWIFT, 1, 6},
    {"/AYLD/", DXFormat::Number, 1, 12},
};

// The field's code words after /ABIC/; /ABNK/ of field 57 is not tested.
constexpr DXCodewordFormat field57Formats[] = {{"/ABNK/", DXFormat::SWIFT, 0, 0}};
constexpr DXCodewordFormat field85Formats[] = {{"/ADTC/", DXFormat::Numeric, 1, 5},
                                               {"/AFIN/", DXFormat::Numeric, 1, 6}};
constexpr DXCodewordFormat field88Formats[] = {{"/AACT/", DXFormat::SWIFT, 1, 29},
                                               {"/AFFCT/", DXFormat::SWIFT, 1, 28}};

// Always returns 0, so that callers can set the text and fail in one statement.
int missingCodeword(HString& errorText) {
  errorText = getErrorMessage("kytswift", codewordMissing, {"1", getLiteral(codewordLiteral)});
  return 0;
}

} // namespace

// Only the address of line is kept, so the string must live as long as this object; a temporary
// would leave it dangling.
DXIsitC8XYZ::DXIsitC8XYZ(const KytAPIMessageProcessing& processing, const HString& line,
                         int fieldNumber, HString& errorText)
    : processing_(processing), line_(&line), errorText_(errorText), fieldNumber_(fieldNumber) {}

int DXIsitC8XYZ::check() {
  switch (fieldNumber_) {
    case 57:
      return checkCodewords57();
    case 85:
      return checkCodewords85();
    case 87:
      return checkCodewords87();
    case 88:
      return checkCodewords88();
    default:
      errorText_ = getErrorMessage("kytswift", ruleNotForField, {"7"});
      throw HException(errorText_.c_str(), 0, HException::unrecoverable);
  }
}

// The last argument accepts /ABNK/ as soon as it is recognised, so the bounds of 0 in its table
// row are never used.
int DXIsitC8XYZ::checkCodewords57() {
  return checkCodewords(field57Formats, std::size(field57Formats), true);
}
int DXIsitC8XYZ::checkCodewords85() {
  return checkCodewords(field85Formats, std::size(field85Formats), false);
}
// Field 87 has no table of its own and follows the rules of field 85, so a change to that table
// affects both.
int DXIsitC8XYZ::checkCodewords87() { return checkCodewords85(); }
int DXIsitC8XYZ::checkCodewords88() {
  return checkCodewords(field88Formats, std::size(field88Formats), false);
}

// Looks only at the first code word of the line. /ABIC/ is common to all the fields and is handled
// before the table; any other code word must have a row in it. Failures of checkFormat are
// returned as they are, without a further text from here.
int DXIsitC8XYZ::checkCodewords(const DXCodewordFormat* table, std::size_t count, bool untested) {
  DXFormat format(processing_, line_, 1, errorText_);
  if (!format.findFirstCodeword()) {
    return missingCodeword(errorText_);
  }
  const HString codeword = format.getCodeword();
  if (codeword == "/ABIC/") {
    // The zero-filled codes are compared only after the BIC test has refused the data, so a value
    // that passes never gets that far.
    if (format.checkFormat(8, 11, DXFormat::SWIFTBIC, 1, 0, HString())) return 1;
    // Zero-filled codes stand for a bank not yet known; the failed test's text stays.
    const HString data = format.getCodewordData();
    return data == "00000000" || data == "00000000000" ? 1 : 0;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const DXCodewordFormat& entry = table[i];
    if (codeword != entry.codeword) continue;
    if (untested) return 1;
    return format.checkFormat(entry.min, entry.max, entry.type, 1, 0, HString());
  }
  errorText_ = getErrorMessage("kytswift", notACodeword, {codeword});
  return 0;
}

// The lines are kept by pointer and must outlive the object; five of them are expected. The list
// of security types begins and ends with a comma, so that every type, also the first and last, can
// be looked up as ",type,".
DXIsitC35B::DXIsitC35B(const KytAPIMessageProcessing& processing, const HString* lines,
                       HString& errorText)
    : processing_(processing),
      lines_(lines),
      errorText_(errorText),
      descriptionCodewords_(
          "/ACLT//ADIS//AEXP//AFLT//AIR//AMD//AOC//AOT//APN//ASC//ASP//ASTY/"
          "/ATBA//ATK//AYLD//ASCT/"),
      securityTypes_(
          ",BA,CD,CMO,CORP,CP,CPP,CS,FHA,FHL,FN,FOR,FUT,GN,GOVT,IET,MF,MIO,MPO,MPP,"
          "MPT,MUNI,OPT,PS,RP,RVRP,SL,TD,USTB,WAR,ZOO,"),
      identifierCodewords_(
          "/AAUS//ACED//ACIN//ACMN//ACUS//AEUR//ALUX//AQCK//ASED//ASVM//AVAL/"
          "/AWKP/"),
      isinIdentifierCodeword_("/ASICC/") {}

// Returns 0 in every case, so a rule can end with it directly. It replaces any text that a format
// check has left behind.
int DXIsitC35B::fail(const char* library, int number, std::initializer_list<HString> inserts) {
  errorText_ = getErrorMessage(library, number, std::vector<HString>(inserts));
  return 0;
}

int DXIsitC35B::check() {
  const bool withIsin = !lines_[0].isEmpty();
  if (!withIsin && !checkNonISIN()) return 0;
  const HString& freeLine = withIsin ? lines_[1] : lines_[2];
  DXFormat format(processing_, &freeLine, 1, errorText_);
  // A description code word may not open the free-text line. If no code word stands at position 1,
  // the line must instead pass as 1 to 35 characters of type SWIFT.
  if (format.findFirstCodeword() && format.getStartPosition() == 1) {
    if (isCodewordOfList(descriptionCodewords_, format.getCodeword()))
      return fail("kytswift", textBeforeCodeword, {format.getCodeword()});
  } else if (!format.checkFormat(1, 35, DXFormat::SWIFT, 1, 0, freeLine)) {
    return fail("kytmp", valueNotInSet, {"1", "35", "SWIFT"});
  }
  return withIsin ? checkCodewords(2, 3, 35) : checkCodewords(3, 2, 35);
}

int DXIsitC35B::checkNonISIN() {
  DXFormat format(processing_, &lines_[1], 1, errorText_);
  if (!format.findFirstCodeword()) {
    return missingCodeword(errorText_);
  }
  const HString codeword = format.getCodeword();
  // The position is tested before the lists, so even a known identifier code word is refused when
  // text precedes it.
  if (format.getStartPosition() != 1) return fail("kytswift", textBeforeCodeword, {codeword});
  if (codeword == isinIdentifierCodeword_ || isCodewordOfList(identifierCodewords_, codeword))
    return format.checkFormat(1, 10, DXFormat::SWIFT, 1, 0, HString());
  // A description code word fails here just as an unknown one does; the separate branch only
  // selects a more fitting message.
  if (isCodewordOfList(descriptionCodewords_, codeword))
    return fail("kytswift", textBeforeCodeword, {codeword});
  return fail("kytswift", notACodeword, {codeword});
}

// firstLine counts from 0 among the five lines, and a start beyond the last line has nothing to
// check and passes. Line limits are tested by preCheck first, then the code words one after
// another; the first failure ends the check.
int DXIsitC35B::checkCodewords(unsigned firstLine, unsigned count, unsigned maxLineLength) {
  constexpr unsigned lineCount = 5;
  if (firstLine >= lineCount) return 1;
  DXFormat format(processing_, lines_ + firstLine, lineCount - firstLine, errorText_);
  if (!format.preCheck(count, maxLineLength)) return 0;
  format.restartSearch();
  while (format.findNextCodewordFormat()) {
    const HString codeword = format.getCodeword();
    if (codeword == ascCodeword) {
      const HString type = format.getCodewordData();
      // The commas make the match exact: "CS" is sought as ",CS," and found, while "C" is not.
      // Data with a comma of its own is refused first, since "BA,CD" would otherwise match across
      // two neighbouring entries.
      if (type.isEmpty() || type.includes(",") || !securityTypes_.includes("," + type.std() + ","))
        return fail("kytswift", codewordDataInvalid, {ascCodeword});
      continue;
    }
    const DXCodewordFormat* entry = formatOf(descriptionFormats, codeword);
    if (!entry) return fail("kytswift", notACodeword, {codeword});
    if (!format.checkFormat(entry->min, entry->max, entry->type, 1, 0, HString())) return 0;
  }
  return 1;
}

int DXSubfieldCheck::checkIsitC8XYZ() {
  const int field = determineFieldId(calledFor_.name());
  // The rule answers only for subfield 2 of data area 1 and reports success for any other, so it
  // raises no error elsewhere.
  if (calledFor_.dataArea() != 1 || calledFor_.subfield() != "2") return 1;
  working_.setSubfield("2");
  KytAPIMessageManipulationReport report;
  HString value;
  if (!read(working_, report, value)) return 0;
  // The slash is put in front because the rule looks for code words with both slashes: a subfield
  // value "ABIC/00000000" is checked as "/ABIC/00000000".
  const HString line = "/" + value.std();
  return DXIsitC8XYZ(processing_, line, field, errorText_).check();
}

int DXSubfieldCheck::checkIsitC35B() {
  // The whole identification is checked once, from subfield 1 of data area 2; calls for other
  // places pass without reading the lines.
  if (calledFor_.dataArea() != 2 || calledFor_.subfield() != "1") return 1;
  HString lines[5];
  if (!readLines(lines, 5)) return 0;
  return DXIsitC35B(processing_, lines, errorText_).check();
}
