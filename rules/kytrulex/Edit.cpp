// The edit exit and the dispatch of the edit object by exit number and direction.
#include "Edit.h"

#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/EditExit.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <cstdlib>

namespace {

// Offers each edit to the customer exit first and otherwise runs one member function of a
// short-lived DXEdit, chosen from a table by exit number and direction. The built-in exit works on
// a copy of the value, which is written back afterwards; a de-edit may then also trigger the SW22
// fill. Three settings from the environment steer this and stay fixed once read. The data access
// members at the end look the processing object up anew at each call.
constexpr int deEdit = 1;
constexpr int addressExit = 1;
constexpr int amountExit = 2;
constexpr int fillTriggerExit = 9;
constexpr int europeanAmountExit = 12;
constexpr int americanAmountExit = 14;
constexpr int noEditExitMessage = 2157;

// A process-wide setting, read from the environment on first use and then kept.
struct Setting {
  const char* variable;
  const char* unset;
  bool read = false;
  HString value;

  // The fallback applies only when getenv gives null. Upper-casing lets "yes" match "YES", and
  // later changes of the environment have no effect because read is then true.
  const HString& get() {
    if (read) return value;
    const char* text = std::getenv(variable);
    value = HString(text ? text : unset).upperCase();
    read = true;
    return value;
  }
};

Setting& autoFillSetting() {
  static Setting setting{edit_setting::autoFillField22, "NO", false, HString()};
  return setting;
}

Setting& autoFillBic() {
  static Setting setting{edit_setting::autoFillBic, "NO", false, HString()};
  return setting;
}

// Only "US" is tested for, so any other text works like the default.
Setting& amountFormatSetting() {
  static Setting setting{edit_setting::amountFormat, "EUROPEAN", false, HString()};
  return setting;
}

using Member = int (DXEdit::*)();
struct ExitRow {
  int exitNumber;
  Member edit;
  Member deEdit;
};

// Exit 2 has no row because KytXEdit turns it into 12 or 14 first. Rows 11 to 29 follow 11 + 5 *
// internal + displayed with both from 0 to 3: 18 is internal 1, displayed 2. Hence 15, 20 and 25
// are absent and end in the error of control().
constexpr ExitRow exits[] = {
    {1, &DXEdit::editExit1, &DXEdit::deEditExit1},
    {3, &DXEdit::editExit3, &DXEdit::deEditExit3},
    {4, &DXEdit::editExit4, &DXEdit::deEditExit4},
    {5, &DXEdit::editExit5, &DXEdit::deEditExit5},
    {6, &DXEdit::editExit6, &DXEdit::deEditExit6},
    {7, &DXEdit::editExit7, &DXEdit::deEditExit7},
    {8, &DXEdit::editExit8, &DXEdit::deEditExit8},
    {9, &DXEdit::editExit9, &DXEdit::deEditExit9},
    {10, &DXEdit::editExit10, &DXEdit::deEditExit10},
    {11, &DXEdit::editExit11, &DXEdit::deEditExit11},
    {12, &DXEdit::editExit12, &DXEdit::deEditExit12},
    {13, &DXEdit::editExit13, &DXEdit::deEditExit13},
    {14, &DXEdit::editExit14, &DXEdit::deEditExit14},
    {16, &DXEdit::editExit16, &DXEdit::deEditExit16},
    {17, &DXEdit::editExit17, &DXEdit::deEditExit17},
    {18, &DXEdit::editExit18, &DXEdit::deEditExit18},
    {19, &DXEdit::editExit19, &DXEdit::deEditExit19},
    {21, &DXEdit::editExit21, &DXEdit::deEditExit21},
    {22, &DXEdit::editExit22, &DXEdit::deEditExit22},
    {23, &DXEdit::editExit23, &DXEdit::deEditExit23},
    {24, &DXEdit::editExit24, &DXEdit::deEditExit24},
    {26, &DXEdit::editExit26, &DXEdit::deEditExit26},
    {27, &DXEdit::editExit27, &DXEdit::deEditExit27},
    {28, &DXEdit::editExit28, &DXEdit::deEditExit28},
    {29, &DXEdit::editExit29, &DXEdit::deEditExit29},
    {30, &DXEdit::editExit30, &DXEdit::deEditExit30},
};

} // namespace

// The reference points into a function-local static, so it stays valid after the call.
const HString& autoFillBicSetting() { return autoFillBic().get(); }

int KytXEdit(int exitNumber, const HString& controlData, KytAPIMessageProcessing& processing,
             const HString& partName, int direction, HString& value, KytAPIFieldReference reference,
             int height, int width, HString& errorText, int& refill, int& rebuild) {
  // The fill needs the edited field as it was given, whatever an exit makes of its own copy.
  KytAPIFieldReference edited(reference);
  const bool receiverAddress = edited.name() == "SWAH" && exitNumber == addressExit;
  const bool fillOn = autoFillSetting().get() == "YES";
  // Copied before the customer exit is given value, so the built-in exit starts from the text as
  // it came in, whatever the customer exit did to value.
  HString working(value);

  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserEdit)>(
      customer_exit::edit, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), direction, value, reference.mapFieldReferenceToCustomer(),
      height, width, errorText, refill, rebuild);
  // A settled answer ends the call here: neither the built-in exit nor the SW22 fill runs.
  if (int result = 0; settledByCustomer(answer, result)) return result;

  // Remembered now because exitNumber is replaced next, and the fill condition below could no
  // longer recognise exit 2.
  const bool wasAmount = exitNumber == amountExit;
  if (wasAmount)
    exitNumber = amountFormatSetting().get() == "US" ? americanAmountExit : europeanAmountExit;
  int result = 0;
  {
    // edit holds references to working and errorText, so its changes show up in both at once. It
    // keeps its own copy of reference, which an exit may alter; exit 4, for one, resets the
    // subfield to "1".
    DXEdit edit(exitNumber, processing, partName, direction, working, reference, height, width,
                errorText);
    result = edit.control();
    // Written back on failure too: an exit may fail after it has completed the value.
    value = working;
    // The fill belongs to the de-edit direction and to three cases: an amount that came in as exit
    // 2, SWAH under exit 1, and exit 9. A direct call with exit 12 or 14 does not count as an
    // amount here.
    if (fillOn && direction == deEdit &&
        (wasAmount || receiverAddress || exitNumber == fillTriggerExit)) {
      edit.specialAutoFillSW22(edited, value);
      refill = 1;
    }
  }
  return result;
}

DXEdit::DXEdit(int exitNumber, KytAPIMessageProcessing& processing, const HString& partName,
               int direction, HString& value, const KytAPIFieldReference& reference, int height,
               int width, HString& errorText)
    : exitNumber_(exitNumber),
      processing_(processing),
      partName_(partName),
      direction_(direction),
      value_(value),
      reference_(reference),
      height_(height),
      width_(width),
      errorText_(errorText) {}

int DXEdit::control() {
  for (const ExitRow& row : exits) {
    if (row.exitNumber != exitNumber_) continue;
    // Only direction 1 selects the de-edit; any other value runs the edit.
    return (this->*(direction_ == deEdit ? row.deEdit : row.edit))();
  }
  errorText_ = getErrorMessage("kytmp", noEditExitMessage, {HString(exitNumber_)});
  return 0;
}

// The pointer is not kept in the object, so every access checks again that the processing object
// is live.
KytAPIProcessingAccess* DXEdit::access() const {
  return liveProcessingObjects().find(&processing_);
}

// Unlike its siblings this hands the return code out, since editExit4 puts it into its message.
// Without a live object returnCode and data stay untouched, so callers must initialise them.
int DXEdit::read(const HString& partName, KytAPIFieldReference& reference,
                 KytAPIMessageManipulationReport& report, HString& data, int& returnCode) {
  KytAPIProcessingAccess* target = access();
  if (!target) return 0;
  return target->readMessageData(returnCode, partName, reference, report, data);
}

int DXEdit::write(const HString& partName, KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report, const HString& data) {
  KytAPIProcessingAccess* target = access();
  if (!target) return 0;
  int returnCode = 0;
  return target->writeMessageData(returnCode, partName, reference, report, data);
}

int DXEdit::erase(const HString& partName, KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report) {
  KytAPIProcessingAccess* target = access();
  if (!target) return 0;
  int returnCode = 0;
  return target->eraseMessageData(returnCode, partName, reference, report);
}

// The result tells only whether the query worked; whether the field exists is in report. A caller
// that asks for several fields, like deEditExit10, clears the report before each query.
int DXEdit::query(const HString& partName, KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report) {
  KytAPIProcessingAccess* target = access();
  if (!target) return 0;
  int returnCode = 0;
  return target->queryMessageData(returnCode, partName, reference, report);
}
