// Runs a rule number, control data and a value from the input through the subfield and the
// cross-field check exit on a fixture message, through the default customer exit library: none
// may fail, each answers 0 or 1, and a check that was not carried out carries its text.
#include <kytrulex/CrossFieldCheckExit.h>
#include <kytrulex/SubfieldCheckExit.h>

#include "FuzzProcessing.h"

#include <algorithm>
#include <cstdint>

namespace {

using namespace rulex_fuzz;

// An input message of the type in a network category whose fields all hold the fuzzed value,
// with three data areas; the letter option is the value's first character, and every repeatable
// sequence has as many occurrences as the value's length modulo 4.
class FixtureMessage : public FuzzProcessing {
public:
  FixtureMessage(HString value, const char* type) : value_(std::move(value)), type_(type) {}
  int queryMessageData(int& reasonCode, const HString& part, KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report) const override {
    FuzzProcessing::queryMessageData(reasonCode, part, reference, report);
    report.setNumberOfOccurrences(int(value_.length() % 4));
    return 1;
  }
  int readMessageData(int& reasonCode, const HString&, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& report, HString& data) override {
    report = KytAPIMessageManipulationReport();
    const HString& name = reference.name();
    if (name == "FAIL" || reference.dataArea() > lastDataArea(name)) {
      reasonCode = 7;
      return 0;
    }
    data = name == "category"        ? HString("SWIFTC1")
           : name == "message"       ? HString(type_)
           : name == "SWAH"          ? HString("I")
           : name == "SWBH"          ? HString("BANKBEB0AXXX")
           : reference.option() == 1 ? value_.subString(1, 1)
                                     : value_;
    report.setSubfieldPresent(data.isEmpty() ? 0 : 1);
    report.setLastDataArea(lastDataArea(name));
    return 1;
  }
  // The party and security fields of the code-word rules have five lines, the narratives more.
  static int lastDataArea(const HString& name) {
    if (name == "SW79") return 35;
    if (name == "SW72" || name == "SW86") return 6;
    return name == "SW57" || name == "SW58" || name == "SW83" || name == "SW35" ? 5 : 3;
  }

private:
  HString value_;
  const char* type_;
};

// The fields the rules serve, and one they do not.
constexpr const char* fieldNames[] = {"SW20", "SW92", "SW95", "SW38", "SWTRL", "SW37",
                                      "FAIL", "S",    "SW57", "SW85", "SW88",  "SW35",
                                      "SW58", "SW83", "SW16", "SW22", "SW72",  "SW79",
                                      "SW86", "SW61", "SWAH", "SW59"};
// The message types: those of the rules that read fixed positions, and one they do not serve.
constexpr const char* messageTypes[] = {"405", "300", "303", "306", "362",
                                        "528", "529", "538", "541", "546"};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useTheBuildsCustomerLibrary();
  return 0;
}

// Bytes: the rule number (signed), the field, its data area (modulo 5; the rest divided by 5
// chooses the message type), the length of the control data, then the control data and the
// value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const int rule = static_cast<std::int8_t>(data[0]);
  const char* name = fieldNames[data[1] % (sizeof fieldNames / sizeof *fieldNames)];
  const int dataArea = data[2] % 5;
  const std::size_t controlLength = std::min<std::size_t>(data[3], size - 4);
  const HString control(reinterpret_cast<const char*>(data + 4), controlLength);
  const HString value(reinterpret_cast<const char*>(data + 4 + controlLength),
                      size - 4 - controlLength);
  FixtureMessage message(value, messageTypes[data[2] / 5 % (sizeof messageTypes / sizeof *messageTypes)]);
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setDataArea(dataArea);
  reference.setSubfield(data[1] & 0x80 ? "2" : "1");

  int valid = 1;
  HString error;
  const KytAPIFieldReference given(reference);
  int result = KytXSubfieldCheck(rule, control, message.processing(), "KytMPBody", value, reference,
                                 valid, error);
  check(result == 0 || result == 1);
  check(result == 1 || !error.isEmpty());
  check(result == 1 || valid == 0);
  check(valid == 0 || valid == 1);
  check(reference == given);

  valid = 7;
  DeferredText crossFieldError;
  result = KytXCrossFieldCheck(rule, control, message.processing(), "KytMPBody", valid,
                               crossFieldError, reference);
  error = crossFieldError.text();
  check(result == 0 || result == 1);
  check(result == 1 || (!error.isEmpty() && valid == 0));
  check(result == 0 || valid == 0 || valid == 1);
  return 0;
}
