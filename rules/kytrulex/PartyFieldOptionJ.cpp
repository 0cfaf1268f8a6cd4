/*
 * Checks a party field with option J, whose five lines hold codewords followed by their data. The
 * field number selects the layouts allowed: layout Y repeats one special codeword throughout,
 * while layout X takes codewords from a table and demands certain ones. The methods return 1 when
 * the field holds and 0 when it does not, and the reason goes into the error text.
 */
#include "PartyFieldOptionJ.h"
#include "SubfieldCheck.h"

#include <kytrulex/DXFormat.h>

#include <kytprim/Literals.h>

#include <halden/HException.h>

namespace {

using namespace codeword_text;

constexpr unsigned lineCount = 5;
constexpr unsigned lineLength = 40;
constexpr const char* specialCodewords = "/NETS//SSIS/";
constexpr const char* bankCodeword = "/ABIC/";
constexpr const char* nameCodeword = "/NAME/";

// Each row gives a codeword, the format of its data and the least and greatest length; a codeword
// in neither this table nor the special list fails layout X.
constexpr DXCodewordFormat partyFormats[] = {
    {"/ABIC/", DXFormat::SWIFTBIC, 8, 11}, {"/NAME/", DXFormat::SWIFT, 1, 34},
    {"/ACCT/", DXFormat::SWIFT, 1, 34},    {"/ADD1/", DXFormat::SWIFT, 1, 35},
    {"/ADD2/", DXFormat::SWIFT, 1, 35},    {"/CITY/", DXFormat::SWIFT, 1, 35},
    {"/USFW/", DXFormat::Numeric, 9, 9},   {"/USCH/", DXFormat::Numeric, 6, 6},
    {"/GBSC/", DXFormat::Numeric, 6, 6},   {"/CLRC/", DXFormat::SWIFT, 1, 35},
};

} // namespace

DXPartyFldJ::DXPartyFldJ(const KytAPIMessageProcessing& processing, const HString* lines,
                         long fieldNumber, HString& errorText)
    : processing_(processing), lines_(lines), errorText_(errorText), fieldNumber_(fieldNumber) {}

// Returns 0 so that a check can set the text and end in one statement.
int DXPartyFldJ::fail(int number, std::initializer_list<HString> inserts) {
  errorText_ = getErrorMessage("kytswift", number, std::vector<HString>(inserts));
  return 0;
}

int DXPartyFldJ::check() {
  switch (fieldNumber_) {
    case 53:
    case 56:
    case 57:
    case 86:
      return check123();
    case 58:
    case 82:
    case 84:
    case 85:
    case 87:
    case 88:
      return check1();
    case 83:
      return check4();
    default:
      // Called only for its text, which the exception then carries; a field number outside the
      // cases is not treated as a failed check.
      fail(ruleNotForField, {"1"});
      throw HException(errorText_.c_str(), 0, HException::unrecoverable);
  }
}

int DXPartyFldJ::check1() { return isFormatX(1, specialCodewords); }

// Option 4 demands /NAME/ but not /ABIC/.
int DXPartyFldJ::check4() { return isFormatX(4, specialCodewords); }

// Only layout X reports why the field does not hold.
int DXPartyFldJ::check123() {
  // Each special codeword is tried for the whole field, so a mixture of both fits neither call and
  // goes on to layout X, which refuses it.
  if (isFormatY("/SSIS/") || isFormatY("/NETS/")) return 1;
  return isFormatX(1, specialCodewords);
}

int DXPartyFldJ::isFormatY(const HString& codeword) {
  DXFormat format(processing_, lines_, lineCount, errorText_);
  if (!format.preCheck(lineCount, lineLength)) return 0;
  format.restartSearch();
  bool found = false;
  while (format.findNextCodewordFormat()) {
    if (format.getCodeword() != codeword) return 0;
    found = true;
    if (!format.checkFormat(0, 0, DXFormat::SWIFT, 1, 0, HString())) return 0;
  }
  // A field without a codeword never enters the loop and must not pass as layout Y.
  return found ? 1 : 0;
}

int DXPartyFldJ::isFormatX(long option, const HString& specials) {
  DXFormat format(processing_, lines_, lineCount, errorText_);
  if (!format.preCheck(lineCount, lineLength)) return 0;
  format.restartSearch();
  bool special = false;
  bool bank = false;
  bool name = false;
  while (format.findNextCodewordFormat()) {
    const HString codeword = format.getCodeword();
    if (isCodewordOfList(specials, codeword)) {
      // Only noted here, so that a missing mandatory codeword is reported ahead of it.
      special = true;
      continue;
    }
    const DXCodewordFormat* entry = formatOf(partyFormats, codeword);
    if (!entry) return fail(notACodeword, {codeword});
    if (codeword == bankCodeword) {
      bank = true;
      // UKWN has four characters and would fail the 8 to 11 of the table, yet it satisfies the
      // demand for /ABIC/.
      if (format.getCodewordData() == "UKWN") continue;
    }
    if (codeword == nameCodeword) name = true;
    if (!format.checkFormat(entry->min, entry->max, entry->type, 1, 0, HString()))
      return fail(codewordDataInvalid, {codeword});
  }
  if (option == 1 && !bank) return fail(mandatoryCodewordMissing, {bankCodeword});
  if ((option == 1 || option == 4) && !name) return fail(mandatoryCodewordMissing, {nameCodeword});
  if (special) return fail(specialCodewordInLayout, {});
  return 1;
}

int DXSubfieldCheck::checkPartyFieldOptionJ() {
  const int field = determineFieldId(calledFor_.name());
  // The lines are judged together when the first subfield of data area 1 is checked; any other
  // call is accepted without reading them.
  if (calledFor_.dataArea() != 1 || calledFor_.subfield() != "1") return 1;
  HString lines[lineCount];
  if (!readLines(lines, int(lineCount))) return 0;
  return DXPartyFldJ(processing_, lines, field, errorText_).check();
}
