/*
 * Picks the rule for a number, runs it, and gives the rules their shared means of reading fields,
 * querying sequences and raising errors. Control flows from control() through a member pointer
 * into one rule, whose 1 or 0 becomes the return code; every error leaves through fail(), which
 * throws. Fields are reached in two ways: tryRead and tryQuery fill a report supplied by the
 * caller, while read and query leave theirs in reader_. The rules share working_, the reference
 * they aim, and result_, the caller's reference, so a rule has to set result_ before a step whose
 * failure should point there.
 */
#include "CrossFieldCheck.h"

#include "ControlDataLines.h"
#include "RememberedPerText.h"
#include "RememberedReads.h"

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <halden/HException.h>

#include <vector>

namespace {

constexpr int noCrossFieldRule = 2155;
constexpr int readFailed = 2146;

// The names a part answers from its message's definition rather than from its data tree are
// read each time.
bool answeredFromTheTree(const KytAPIFieldReference& reference) {
  const std::string_view name = reference.name().view();
  return name != "category" && name != "message" && name != "version" && name != "release";
}

} // namespace

// The control data, part name, return code, error text and result are held by reference, so the
// caller's objects must outlive this one. working_ is a separate copy, and moving it leaves
// result_ where it is.
DXCrossFieldCheck::DXCrossFieldCheck(int ruleNumber, const HString& controlData,
                                     const KytAPIMessageProcessing& processing,
                                     const HString& partName, int& returnCode,
                                     DeferredText& errorText, KytAPIFieldReference& result)
    : ruleNumber_(ruleNumber),
      processing_(processing),
      controlData_(controlData),
      partName_(partName),
      returnCode_(returnCode),
      errorText_(errorText),
      result_(result),
      working_(result),
      reader_(processing, partName) {}

int DXCrossFieldCheck::control() {
  int (DXCrossFieldCheck::*rule)() = nullptr;
  switch (ruleNumber_) {
    case 1:
      rule = &DXCrossFieldCheck::checkT22T94T95;
      break;
    case 2:
      rule = &DXCrossFieldCheck::checkCodewordCombinations;
      break;
    case 3:
      rule = &DXCrossFieldCheck::checkAnyInRSEquals;
      break;
    case 5:
      rule = &DXCrossFieldCheck::checkNestedRSPresent;
      break;
    case 6:
      rule = &DXCrossFieldCheck::checkE75;
      break;
    case 7:
      rule = &DXCrossFieldCheck::checkGenericField;
      break;
    case 8:
      rule = &DXCrossFieldCheck::checkSubfieldsInRS;
      break;
    case 9:
      rule = &DXCrossFieldCheck::checkQualifierOrder;
      break;
    case 10:
      rule = &DXCrossFieldCheck::checkE88E89;
      break;
    case 11:
      rule = &DXCrossFieldCheck::checkE81MT538;
      break;
    case 12:
      rule = &DXCrossFieldCheck::checkSeqPresentInNumOcc;
      break;
    case 13:
      rule = &DXCrossFieldCheck::checkSubSeqPresentInNumOcc;
      break;
    case 14:
      rule = &DXCrossFieldCheck::checkAnyDataAreaPresent;
      break;
    case 15:
      rule = &DXCrossFieldCheck::checkGenericCodewordCombinations;
      break;
    default:
      // Number 4 has no case and ends here like any other unlisted number. fail() throws, so the
      // call below never runs through a null pointer.
      fail(getErrorMessage("kytmp", noCrossFieldRule, {HString(ruleNumber_)}));
  }
  returnCode_ = (this->*rule)();
  // Reached only when the rule returns; a rule that throws leaves returnCode_ to whoever catches
  // the exception.
  return returnCode_;
}

const std::vector<HString>& DXCrossFieldCheck::controlLines() {
  // lines_ shares ownership of the split lines, so the returned reference stays valid as long as
  // this object does, and later calls skip the lookup.
  if (!lines_)
    lines_ = rememberedPerText<std::vector<HString>>(
        controlData_, [this] { return controlDataLines(controlData_); });
  return *lines_;
}

void DXCrossFieldCheck::fail(const HString& text) {
  // The text goes both into errorText_ and into the exception, so a catcher can take it from
  // either.
  errorText_ = text;
  throw HException(text.c_str(), 0, HException::unrecoverable);
}

void DXCrossFieldCheck::rejectParameters(const HString& addition) {
  fail("Cross Field Exit " + HString(ruleNumber_) + ", invalid parameters passed" + addition);
}

int DXCrossFieldCheck::tryRead(KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report, HString& value,
                               int& returnCode) {
  // A null pointer here means a plain read: nothing is looked up before it and nothing is stored
  // after it.
  RememberedReads* remembered = answeredFromTheTree(reference) ? RememberedReads::now() : nullptr;
  if (remembered) {
    if (const RememberedReads::Read* read = remembered->find(processing_, partName_, reference)) {
      value = read->value;
      returnCode = read->returnCode;
      // The report is restored along with the value, because callers take occurrence counts and
      // data areas from it after the read.
      report = read->report;
      return 1;
    }
  }
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing_);
  // Without a live access object the call fails with returnCode untouched, so the callers here
  // report their initial 0.
  if (!access || !access->readMessageData(returnCode, partName_, reference, report, value))
    return 0;
  // Only a read that was carried out is kept; a failed one is tried again next time.
  if (remembered) remembered->keep(processing_, partName_, reference, value, returnCode, report);
  return 1;
}

void DXCrossFieldCheck::failedAccess(int returnCode, const KytAPIFieldReference& reference) {
  fail(getErrorMessage("kytmp", readFailed,
                       {HString(returnCode), reference.name(), HString(reference.dataArea()),
                        reference.subfield()}));
}

void DXCrossFieldCheck::readWorking(KytAPIMessageManipulationReport& report, HString& value,
                                    bool inserts) {
  int returnCode = 0;
  if (tryRead(working_, report, value, returnCode)) return;
  // Without inserts this throws, so the detailed text below is raised only when inserts are
  // wanted.
  if (!inserts) fail(getErrorMessage("kytmp", readFailed));
  failedAccess(returnCode, working_);
}

void DXCrossFieldCheck::readAt(KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report, HString& value) {
  int returnCode = 0;
  if (!tryRead(reference, report, value, returnCode)) failedAccess(returnCode, reference);
}

int DXCrossFieldCheck::tryQuery(KytAPIFieldReference& reference,
                                KytAPIMessageManipulationReport& report, int& returnCode) {
  // Unlike tryRead, a query does not consult the remembered reads and goes to the access object
  // each time.
  const KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing_);
  return access && access->queryMessageData(returnCode, partName_, reference, report);
}

void DXCrossFieldCheck::queryAt(KytAPIFieldReference& reference,
                                KytAPIMessageManipulationReport& report) {
  int returnCode = 0;
  if (!tryQuery(reference, report, returnCode)) failedAccess(returnCode, reference);
}

// The repeatable sequence levels are left as they are, so the item is looked for in the occurrence
// the caller has already entered.
void DXCrossFieldCheck::aimWorking(const HString& name, int position, int dataArea,
                                   const HString& subfield) {
  working_.setName(name);
  working_.setOption(0);
  working_.setPosition(position);
  working_.setDataArea(dataArea);
  working_.setSubfield(subfield);
}

int DXCrossFieldCheck::enclosingOccurrences(int rs, KytAPIMessageManipulationReport& report) {
  aimWorking("rs", rs, 1, "");
  // Set before the query so that a failing one already points at the sequence. working_ stays
  // aimed at "rs" afterwards and must be aimed again before a field is read.
  result_ = working_;
  queryAt(working_, report);
  return report.numberOfOccurrences();
}

bool DXCrossFieldCheck::hasOneOfTheOptions(const HString& options,
                                           KytAPIMessageManipulationReport& report) {
  if (options.isEmpty()) return true;
  HString option;
  // The option is switched only for this read and then put back to 0, because later reads through
  // working_ use the same reference. The report is overwritten by the read, so counts needed from
  // an earlier one must be taken before this call.
  working_.setOption(1);
  readAt(working_, report, option);
  working_.setOption(0);
  return hasLetterOption(options, option);
}

void DXCrossFieldCheck::read(KytAPIFieldReference& reference, HString& value) {
  if (!reader_.read(reference, value)) failedAccess(reader_.returnCode(), reference);
}

void DXCrossFieldCheck::query(KytAPIFieldReference& reference) {
  if (!reader_.query(reference)) failedAccess(reader_.returnCode(), reference);
}

void DXCrossFieldCheck::notThisMessageType() {
  fail(getErrorMessage("kytswift", 2500, {HString(ruleNumber_)}));
}

// Lines: the lowest and the highest data area number. The value read is not used: the report
// tells the last data area present in the field.
int DXCrossFieldCheck::checkAnyDataAreaPresent() {
  const std::vector<HString>& lines = controlLines();
  // The size is tested first, since lines[0] and lines[1] exist only when there are exactly two
  // lines.
  if (lines.size() != 2 || !isNumberLine(lines[0]) || !isNumberLine(lines[1])) rejectParameters();
  const long lowest = lines[0].asLong();
  const long highest = lines[1].asLong();
  if (lowest > highest) rejectParameters();
  // Name, position and levels are not set here, so they stay those of the reference the caller
  // passed in.
  working_.setOption(0);
  working_.setDataArea(int(lowest));
  working_.setSubfield("1");
  KytAPIMessageManipulationReport report;
  HString value;
  readWorking(report, value, false);
  const long last = report.lastDataArea();
  return lowest <= last && last <= highest ? 1 : 0;
}
