// The message id exits and their built-in rules: exit 1 reads the type from the application
// header of a network text, exit 4 from the type field of the enclosing part.
#include <kytrulex/DeterminationExitSeam.h>
#include <kytrulex/DetermineMessageIdExits.h>

#include <kytprim/PositionExpression.h>
#include <kytprim/RuleText.h>

namespace {

constexpr int headerTypeExit = 1;
constexpr int imbeddedTypeExit = 4;
// With a basic header of 29 characters the first digit of the type stands here.
constexpr int typePosition = 34;

// The type 574 names its variant by a field 119 anywhere in the text.
HString refined574(const HString& networkText) {
  if (networkText.view().find("{119:W8BENO}") != std::string_view::npos) return "574W";
  if (networkText.view().find("{119:IRSLST}") != std::string_view::npos) return "574I";
  return "574";
}

} // namespace

unsigned char determineMessageIdBuiltIn(int exitNumber, const HString& networkText, HString& category,
                                        HString& messageType) {
  if (exitNumber != headerTypeExit) return 2;
  category = HString("SWIFTC") + fieldCharacters(networkText, typePosition, 1);
  messageType = fieldCharacters(networkText, typePosition, 3);
  int type = decimalValue(messageType);
  if (!networkText.startsWith("{1:") || type < 100 || type > 999) {
    category = HString();
    messageType = HString();
    return 2;
  }
  if (messageType == "574") messageType = refined574(networkText);
  return 1;
}

unsigned char determineImbeddedMessageIdBuiltIn(int exitNumber, KytAPIMessageProcessing& processing,
                                                const HString& partName, const KytAPIFieldReference& fieldReference,
                                                HString& category, HString& messageType) {
  if (exitNumber != imbeddedTypeExit) return 2;
  HString value;
  int read = determinationExitSeam().readImbeddedTypeField(processing, partName, fieldReference, value);
  if (read != 0 && value.length() == 3) {
    category = HString("SWIFTC") + value.subString(1, 1);
    messageType = value;
    return 1;
  }
  category = "SWIFTCG";
  messageType = "XXX";
  return 1;
}

unsigned char KytXDetermineMessageId(int exitNumber, const HString& exitControlData, const HString& networkText,
                                     HString& category, HString& messageType, HString& version, HString& release) {
  // The customer's error text goes nowhere: the determination has none to hand over.
  HString errorText;
  unsigned char customer = determinationExitSeam().customerDetermineMessageId(
      exitNumber, exitControlData, networkText, category, messageType, version, release, errorText);
  if (customer != 2) return customer;
  return determineMessageIdBuiltIn(exitNumber, networkText, category, messageType);
}

unsigned char KytXDetermineImbeddedMessageId(int exitNumber, const HString& exitControlData,
                                             KytAPIMessageProcessing& processing, const HString& partName,
                                             const KytAPIFieldReference& fieldReference, HString& category,
                                             HString& messageType, HString& version, HString& release,
                                             HString& errorText) {
  unsigned char customer = determinationExitSeam().customerDetermineImbeddedMessageId(
      exitNumber, exitControlData, processing, partName, fieldReference, category, messageType, version, release,
      errorText);
  if (customer != 2) return customer;
  return determineImbeddedMessageIdBuiltIn(exitNumber, processing, partName, fieldReference, category, messageType);
}
