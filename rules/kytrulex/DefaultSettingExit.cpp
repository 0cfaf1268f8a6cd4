// The default setting exit: the telex envelope filled from the correspondents of the SWIFT
// header addresses (exit 1), and the sender's logical terminal from the user's origin (exit 2).
#include "ConnectedServer.h"
#include "Edit.h"
#include "TelexFields.h"

#include <kytrulex/CorrespondentExits.h>
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/KytMReferenceData.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytconn/KytAPIUser.h>
#include <kytprim/Literals.h>

#include <ctime>

namespace {

// Gives the customer's own exit the first say and, unless that settles the call, runs the built-in
// rule picked by the exit number. Both rules look the processing object up among the live ones;
// when it is not there, nothing is written and the result is still 1. The telex rule reads from
// the message body but writes into the part the caller names, through one helper that holds the
// target, the part name and the report. A 0 from the built-in side comes with errorText set.
constexpr int telexEnvelope = 1;
constexpr int senderFromOrigin = 2;
constexpr int noDefaultSettingExitMessage = 2223;
constexpr int noOriginMessage = 2594;
constexpr std::size_t terminalLength = 12;

// The date follows the local time zone of the process, so it changes at local midnight. Eight
// digits and the terminator fit well inside text.
HString today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y%m%d", &local);
  return HString(text);
}

// The 11-character BIC of a logical terminal: its BIC and branch, each padded, without the
// terminal code.
HString bicOfTerminal(const HString& terminal) {
  // Positions count from 1, so "ABCDEFGHIJKL" gives "ABCDEFGH" + "JKL"; the ninth character, "I",
  // is dropped.
  return terminal.subString(1, 8) + terminal.subString(10, 3);
}

// The reads from the body and the writes into the part being set, with one report for all.
class EnvelopeDefaults {
public:
  // Keeps a reference to partName, not a copy, so the object must not outlive the caller's string.
  // A null target is allowed: reads then give false and writes do nothing.
  EnvelopeDefaults(KytAPIProcessingAccess* target, const HString& partName)
      : target_(target), partName_(partName) {}

  bool read(const char* field, const char* subfield, HString& value, int position = 1,
            int dataArea = 1) {
    if (!target_) return false;
    // The helper presets position 1 and subfield "1"; both are replaced afterwards, which lets the
    // category be read at position 0 and data area 0.
    KytAPIFieldReference reference = firstSubfieldOf(field, dataArea);
    reference.setPosition(position);
    reference.setSubfield(subfield);
    int returnCode = 0;
    return target_->readMessageData(returnCode, "KytMPBody", reference, report_, value) != 0;
  }
  void write(const char* field, const HString& value, int dataArea = 1) {
    if (!target_) return;
    KytAPIFieldReference reference = firstSubfieldOf(field, dataArea);
    int returnCode = 0;
    target_->writeMessageData(returnCode, partName_, reference, report_, value);
  }
  // Each address line goes to the same field under the data area number that telex::writeAddress
  // hands over. Without a correspondent the field keeps what it has.
  void writeAddress(const char* field, const KytMCorrespondent* correspondent) {
    if (!correspondent) return;
    telex::writeAddress(correspondent->telexAddress(),
                        [&](int dataArea, const HString& line) { write(field, line, dataArea); });
  }

private:
  KytAPIProcessingAccess* target_;
  const HString& partName_;
  KytAPIMessageManipulationReport report_;
};

int fillTelexEnvelope(KytAPIMessageProcessing& processing, const HString& partName,
                      HString& errorText) {
  KytAPIProcessingAccess* target = liveProcessingObjects().find(&processing);
  EnvelopeDefaults envelope(target, partName);
  envelope.write("MTLXID", "envTelex");
  HString category;
  envelope.read("category", "0", category, 0, 0);
  HString value;
  KytMCorrespondent* correspondent = nullptr;
  // A category such as "SWIFTC5" passes. With no target the category stays empty, and the call
  // ends in the non-SWIFT branch.
  const bool swift = category.subString(1, 5) == "SWIFT";
  // This read only tests that SWAH is there; its value is cleared before use. A SWIFT message
  // without it takes the last branch, with only MTLXID written.
  if (swift && envelope.read("SWAH", "1", value)) {
    KytAPIServer* server = connectedServer(target);
    KytAPIMPUserExitAnchorList* anchors = target ? target->userExitAnchorList() : nullptr;
    // anchors can be non-null only when target is, so the test also covers the call of
    // owningWindow(). Without a server or anchors the BIC counts as not found.
    auto lookUp = [&](const HString& bic, int onlyFound) {
      return server && anchors ? correspondentListOf(*anchors).getElement(
                                     bic, server, errorText, anchors, processing,
                                     target->owningWindow(), onlyFound)
                               : nullptr;
    };
    value = HString();
    if (envelope.read("SWBH", "3", value)) {
      correspondent = lookUp(bicOfTerminal(value), 1);
      envelope.writeAddress("MTXFRADD", correspondent);
    }
    // Cleared so that the emptiness test below judges this read alone and not the sender's
    // terminal left from SWBH.
    value = HString();
    const bool receiverRead = envelope.read("SWAH", "3", value);
    // The sender's details never land in the receiver's fields.
    correspondent = nullptr;
    if (receiverRead && !value.isEmpty()) {
      const HString bic = bicOfTerminal(value);
      // Written before the lookup, so the receiver's BIC is set even when no correspondent is
      // found for it.
      envelope.write("MTXTOBIC", bic);
      correspondent = lookUp(bic, 0);
      envelope.writeAddress(telex::receiverAddress, correspondent);
    }
    if (correspondent) {
      for (const telex::Detail& detail : telex::details) {
        // detail.value points to a member function of the correspondent, so the table alone
        // decides which details are carried. An empty detail is skipped and does not overwrite the
        // field.
        HString data = ((*correspondent).*(detail.value))();
        if (detail.upperCasedByDefault) data.upperCase();
        if (!data.isEmpty()) envelope.write(detail.field, data);
      }
      value = HString();
      if (envelope.read("SW20", "1", value)) envelope.write("MTXREFER", value.upperCased());
    }
  } else if (!swift) {
    envelope.write("MTXSDATE", today());
    envelope.write("MTXPRIOR", "N");
    envelope.write("MTXTKCAL", "Y");
    return 1;
  } else {
    return 1;
  }
  // By now correspondent is the receiver's or null. A key of "n" is written as "N"; an empty or
  // missing one gives "Y", as in the non-SWIFT branch.
  HString testKey = correspondent ? correspondent->telexTestKeyCalculation() : HString();
  envelope.write("MTXTKCAL", testKey.isEmpty() ? HString("Y") : testKey.upperCased());
  envelope.write("MTXSDATE", today());
  envelope.write("MTXPRIOR", "N");
  return 1;
}

// The operator whose origin the sender takes. A user that is not signed on is the batch road's:
// its flat create makes messages without an operator, and a received message carries its own
// sender, so the sender is left as it is there. A part that no processing object owns has
// nobody to ask either.
int senderTerminalFromOrigin(KytAPIMessageProcessing& processing, const HString& partName,
                             HString& errorText) {
  KytAPIProcessingAccess* target = liveProcessingObjects().find(&processing);
  if (!target) return 1;
  KytAPIUser* user = target->user();
  // Only a user that exists and is not signed on leaves here. A null user goes on with an empty
  // origin and ends in the error below.
  if (user && user->signedOn() == 0) return 1;
  HString origin = user ? user->origin() : HString();
  // An origin of 14 characters is cut to 12, and "ABCDEFGHI" with its 9 becomes "ABCDEFGHIXXX".
  // Other lengths below 12 are written as they are.
  if (origin.length() > terminalLength) origin = origin.subString(1, terminalLength);
  if (origin.length() == 9) origin = origin + "XXX";
  if (origin.isEmpty()) {
    errorText = getErrorMessage("kytswift", noOriginMessage);
    return 0;
  }
  KytAPIFieldReference reference = firstSubfieldOf("SWBH");
  reference.setSubfield("3");
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  target->writeMessageData(returnCode, partName, reference, report, origin);
  return 1;
}

int unknownDefaultSettingExit(int exitNumber, HString& errorText) {
  errorText = getErrorMessage("kytmp", noDefaultSettingExitMessage, {HString(exitNumber)});
  return 0;
}

} // namespace

int KytXDefaultSetting(int exitNumber, const HString& controlData,
                       KytAPIMessageProcessing& processing, const HString& partName,
                       KytAPIFieldReference reference, HString& errorText, int& returnCode) {
  // errorText goes in twice, for the call frame and as an argument of the customer exit.
  // controlData, reference and returnCode serve the customer exit only; the built-in rules do not
  // receive them.
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserDefaultSetting)>(
      customer_exit::defaultSetting, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), reference.mapFieldReferenceToCustomer(), errorText,
      returnCode);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  switch (exitNumber) {
    case telexEnvelope:
      return fillTelexEnvelope(processing, partName, errorText);
    case senderFromOrigin:
      return senderTerminalFromOrigin(processing, partName, errorText);
    default:
      return unknownDefaultSettingExit(exitNumber, errorText);
  }
}
