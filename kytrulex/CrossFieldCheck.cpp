/*
 * Evaluates one numbered rule over a message part. The control method selects the rule, stores its
 * 1 or 0 in the caller's return code and returns the same value. Failures take another way: they
 * end in fail, which sets the caller's error text and throws, so control stores no result for
 * them. Rules get their data through the working reference or through the reader.
 */
#include "CrossFieldCheck.h"

#include "ControlDataLines.h"

#include <kytproc/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <halden/HException.h>

#include <vector>

namespace {

constexpr int noCrossFieldRule = 2155;
constexpr int readFailed = 2146;

} // namespace

// Apart from the number and the working reference, the arguments are held by reference, so they
// must outlive the check object. Because the working reference is a copy, a rule can move it
// without shifting the field that a failure points to.
DXCrossFieldCheck::DXCrossFieldCheck(int ruleNumber, const HString& controlData,
                                     const KytAPIMessageProcessing& processing,
                                     const HString& partName, int& returnCode, HString& errorText,
                                     KytAPIFieldReference& result)
    : ruleNumber_(ruleNumber),
      processing_(processing),
      controlData_(controlData),
      partName_(partName),
      returnCode_(returnCode),
      errorText_(errorText),
      result_(result),
      working_(result),
      reader_(processing, partName) {}

// The rules that compare code words, generic fields and sequences are not built yet: they
// answer as numbers without a rule.
int DXCrossFieldCheck::control() {
  switch (ruleNumber_) {
    case 1:
      returnCode_ = checkT22T94T95();
      return returnCode_;
    case 6:
      returnCode_ = checkE75();
      return returnCode_;
    case 10:
      returnCode_ = checkE88E89();
      return returnCode_;
    case 11:
      returnCode_ = checkE81MT538();
      return returnCode_;
    case 14:
      returnCode_ = checkAnyDataAreaPresent();
      return returnCode_;
    default:
      // Since fail does not return, this branch needs no return value.
      fail(getErrorMessage("kytmp", noCrossFieldRule, {HString(ruleNumber_)}));
  }
}

void DXCrossFieldCheck::fail(const HString& text) {
  // The text is stored before the throw, so the caller's string is already set when the exception
  // arrives.
  errorText_ = text;
  throw HException(text.c_str(), 0, HException::unrecoverable);
}

void DXCrossFieldCheck::rejectParameters() {
  fail("Cross Field Exit " + HString(ruleNumber_) + ", invalid parameters passed");
}

void DXCrossFieldCheck::readWorking(KytAPIMessageManipulationReport& report, HString& value,
                                    bool inserts) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing_);
  int returnCode = 0;
  // A processing object that is not live counts as a failed read too, and its return code is then
  // reported as 0.
  if (access && access->readMessageData(returnCode, partName_, working_, report, value)) return;
  if (!inserts) fail(getErrorMessage("kytmp", readFailed));
  failedRead(working_, returnCode);
}

void DXCrossFieldCheck::read(KytAPIFieldReference& reference, HString& value) {
  // The reader keeps the code of its last failure, so it is fetched here, right after the failed
  // read.
  if (!reader_.read(reference, value)) failedRead(reference, reader_.returnCode());
}

void DXCrossFieldCheck::query(KytAPIFieldReference& reference) {
  if (!reader_.query(reference)) failedRead(reference, reader_.returnCode());
}

void DXCrossFieldCheck::failedRead(const KytAPIFieldReference& reference, int returnCode) {
  fail(getErrorMessage(
      "kytmp", readFailed,
      {HString(returnCode), reference.name(), HString(reference.dataArea()), reference.subfield()}));
}

void DXCrossFieldCheck::notThisMessageType() {
  fail(getErrorMessage("kytswift", 2500, {HString(ruleNumber_)}));
}

// Lines: the lowest and the highest data area number. The value read is not used: the report
// tells the last data area present in the field.
int DXCrossFieldCheck::checkAnyDataAreaPresent() {
  const std::vector<HString> lines = controlDataLines(controlData_);
  // The count is tested first so that both lines exist when they are looked at. "2\r\n4\r\n" is
  // accepted, as the final line end adds no third line.
  if (lines.size() != 2 || !isNumberLine(lines[0]) || !isNumberLine(lines[1])) rejectParameters();
  const long lowest = lines[0].asLong();
  const long highest = lines[1].asLong();
  if (lowest > highest) rejectParameters();
  // The read is aimed at the first subfield of the lowest data area, with no option set.
  working_.setOption(0);
  working_.setDataArea(int(lowest));
  working_.setSubfield("1");
  KytAPIMessageManipulationReport report;
  HString value;
  // A failure here is raised without the return code and field inserts.
  readWorking(report, value, false);
  const long last = report.lastDataArea();
  return lowest <= last && last <= highest ? 1 : 0;
}
