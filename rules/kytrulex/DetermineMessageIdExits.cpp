// The message id exits and their built-in rules: exit 1 reads the type from the application
// header of a network text, exit 4 from the type field of the enclosing part.
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/DetermineMessageIdExits.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/PositionExpression.h>
#include <kytprim/RuleText.h>

namespace {

constexpr int headerTypeExit = 1;
constexpr int imbeddedTypeExit = 4;
// With a basic header of 29 characters the first digit of the type stands here.
constexpr int typePosition = 34;

// The type 574 names its variant by a field 119 anywhere in the text.
HString refined574(const HString& networkText) {
  if (networkText.includes("{119:W8BENO}")) return "574W";
  if (networkText.includes("{119:IRSLST}")) return "574I";
  return "574";
}

// The category of a three-character type: its first character names the category. Filled in
// place, since the header rule runs at every determination by exit.
void setCategoryOfType(HString& category, const HString& type) {
  category.std().assign("SWIFTC");
  category += type.data()[0];
}

unsigned char determineFromHeader(const HString& networkText, HString& category,
                                  HString& messageType) {
  messageType = fieldCharacters(networkText, typePosition, 3);
  int type = decimalValue(messageType);
  if (!networkText.startsWith("{1:") || type < 100 || type > 999) {
    category = HString();
    messageType = HString();
    return 2;
  }
  setCategoryOfType(category, messageType);
  if (messageType == "574") messageType = refined574(networkText);
  return 1;
}

// The type field of the enclosing part: subfield 1 of field "SW11" at the imbedded message's
// levels; a missing or malformed field gives the generic id.
unsigned char determineFromTypeField(KytAPIMessageProcessing& processing, const HString& partName,
                                     const KytAPIFieldReference& fieldReference, HString& category,
                                     HString& messageType) {
  KytAPIFieldReference reference(fieldReference);
  reference.setOption(0);
  reference.setName("SW11");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  HString value;
  int read = 0;
  if (KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing)) {
    int returnCode = 0;
    KytAPIMessageManipulationReport report;
    read = access->readMessageData(returnCode, partName, reference, report, value);
  }
  if (read != 0 && value.length() == 3) {
    setCategoryOfType(category, value);
    messageType = value;
    return 1;
  }
  category = "SWIFTCG";
  messageType = "XXX";
  return 1;
}

} // namespace

unsigned char KytXDetermineMessageId(int exitNumber, const HString& exitControlData,
                                     const HString& networkText, HString& category,
                                     HString& messageType, HString& version, HString& release) {
  HString dropped;
  return determineMessageIdTelling(exitNumber, exitControlData, networkText, category, messageType,
                                   version, release, dropped);
}

unsigned char determineMessageIdTelling(int exitNumber, const HString& exitControlData,
                                        const HString& networkText, HString& category,
                                        HString& messageType, HString& version, HString& release,
                                        HString& errorText) {
  // Only the binding writes the text: the customer exit has none of its own.
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserDetermineMessageId)>(
      customer_exit::determineMessageId, errorText, exitNumber, exitControlData, networkText,
      category, messageType, version, release);
  if (customerOutcome(CustomerConvention::E, answer) != CustomerOutcome::runBuiltIn) return answer;
  if (exitNumber != headerTypeExit) return 2;
  return determineFromHeader(networkText, category, messageType);
}

unsigned char KytXDetermineImbeddedMessageId(
    int exitNumber, const HString& exitControlData, KytAPIMessageProcessing& processing,
    const HString& partName, const KytAPIFieldReference& fieldReference, HString& category,
    HString& messageType, HString& version, HString& release, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserDetermineImbeddedMessageId)>(
      customer_exit::determineImbeddedMessageId, errorText, exitNumber, exitControlData,
      &processing, customerMessagePart(partName), fieldReference.mapFieldReferenceToCustomer(),
      category, messageType, version, release, errorText);
  if (customerOutcome(CustomerConvention::E, answer) != CustomerOutcome::runBuiltIn) return answer;
  if (exitNumber != imbeddedTypeExit) return 2;
  return determineFromTypeField(processing, partName, fieldReference, category, messageType);
}
