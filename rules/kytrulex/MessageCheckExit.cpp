/*
 * Runs the message-level checks on one message part and gathers their findings in the caller's
 * error list. The part's category and type are read first, because they decide which built-in
 * rules apply: two switchable rules for SWIFT categories, then the qualifier tables for the listed
 * types. The customer exit comes last, whatever the category, and fills a list of its own that is
 * converted and appended behind the built-in findings.
 */
#include "MessageRules.h"

#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/DQualifier.h>
#include <kytrulex/MessageCheckExit.h>

#include <kytprim/KytAPIMPMessageError.h>
#include <kytproc/KytAPIMessagePartCode.h>

#include <cstdlib>
#include <mutex>

namespace {

// The types whose generic fields the qualifier tables check, by category. The plain 574 has
// tables too, but only its two variants are checked.
constexpr const char* treasuryTypes[] = {"307", "308", "321", "380", "381"};
constexpr const char* securitiesTypes[] = {
    "500",  "501", "502", "503", "504", "505", "506", "507", "508", "509", "510",
    "513",  "514", "515", "517", "518", "519", "524", "527", "528", "529", "530",
    "535",  "536", "537", "538", "540", "541", "542", "543", "544", "545", "546",
    "547",  "548", "549", "558", "564", "565", "566", "567", "568", "569", "574I",
    "574W", "575", "576", "578", "584", "586", "587", "588", "589"};

// The bound n is deduced from the table, so a type added there is searched without a count to keep
// in step.
template <std::size_t n>
bool listed(const HString& type, const char* const (&types)[n]) {
  for (const char* t : types)
    if (type == t) return true;
  return false;
}

// Category and type must fit together: "541" passes with SWIFTC5 but not with SWIFTC3.
bool checkedByQualifierTables(const HString& category, const HString& type) {
  if (category == "SWIFTC3") return listed(type, treasuryTypes);
  if (category == "SWIFTC5") return listed(type, securitiesTypes);
  return false;
}

// A switch is on unless its variable reads NO in any case; read once, at its first need, for the
// life of the process.
class RuleSwitch {
public:
  explicit RuleSwitch(const char* variable) : variable_(variable) {}
  bool on() {
    // Concurrent first callers wait here until value_ is set, so the comparison below never sees
    // it half written.
    std::call_once(computed_, [this] {
      const char* text = std::getenv(variable_);
      value_ = text ? HString(text).upperCased() : HString("YES");
    });
    return value_ != "NO";
  }

private:
  const char* variable_;
  std::once_flag computed_;
  HString value_;
};

// Callers share this one static object and its once_flag; a separate RuleSwitch would read the
// variable again.
RuleSwitch& balanceRule() {
  static RuleSwitch rule("KYT_CHECK_SW62");
  return rule;
}

RuleSwitch& legacyCurrencyRule() {
  static RuleSwitch rule("KYT_CHECK_E76");
  return rule;
}

// A processing object that is not live yields an empty text, which matches none of the table
// entries.
HString readPseudoField(MessageRuleReader& reader, const char* name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setSubfield("0");
  HString value;
  reader.read(reference, value);
  return value;
}

} // namespace

void KytXMessageCheck(KytAPIMessageProcessing& processing, const HString& partName,
                      KytAPIMPMessageErrorList& errors) {
  MessageRuleReader reader(processing, partName);
  const HString category = readPseudoField(reader, "category");
  const HString type = readPseudoField(reader, "message");
  if (category.subString(1, 5) == "SWIFT") {
    // The two rules compare numbers, so "574W" reaches them as 574, while the qualifier tables
    // below need the full text.
    const long number = leadingNumber(type);
    if (balanceRule().on()) KytXMessageCheckSW62(processing, partName, errors, number);
    if (legacyCurrencyRule().on()) KytXMessageCheckE76(processing, partName, errors, number);
  }
  if (checkedByQualifierTables(category, type))
    DQualifier::checkMessage(processing, partName, errors, type);

  // The customer's answer decides nothing here; its errors count whatever it answers.
  KytAPICustomerMessageProcessing::MessageErrorList customerErrors;
  HString unused;
  callCustomerExit<decltype(&KytXUserMessageCheck)>(customer_exit::messageCheck, unused,
                                                    &processing, customerMessagePart(partName),
                                                    customerErrors);
  KytAPIMPMessageErrorList added;
  added.mapMessageErrorListFromCustomer(customerErrors);
  for (const KytAPIMPMessageError& error : added) errors.addAsLast(error);
}
