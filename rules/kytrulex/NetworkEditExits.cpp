// The built-in network edit rules: the category and type of an imbedded message, and the code of
// the header tags present in the text.
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/NetworkEditExits.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <initializer_list>
#include <string>

namespace {

constexpr int imbeddedMessageExit = 1;
constexpr int headerTagsExit = 2;
// These two are kytmp message numbers, used when an exit number has no built-in rule in the
// direction concerned.
constexpr int noFromNetExit = 2236;
constexpr int noToNetExit = 2237;

// The result fields IMBCAT, IMBMT and KORVOSR are all addressed this way, so a change here moves
// all three.
KytAPIFieldReference firstSubfieldOf(const HString& name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setOption(0);
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

// The return code of the write plays no part.
void writeField(KytAPIMessageProcessing& processing, const HString& partName, const char* name,
                const HString& value, KytAPIMessageManipulationReport& report) {
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  // Without a live processing object the result is dropped silently, and the exit still reports
  // success.
  if (!access) return;
  KytAPIFieldReference reference = firstSubfieldOf(name);
  int returnCode = 0;
  access->writeMessageData(returnCode, partName, reference, report, value);
}

// 1-based index of the "}" that closes the text begun at position, 0 when the text ends first.
std::size_t closingBrace(const HString& text, int position) {
  // Guards the cast below: a negative position would turn into a huge unsigned index.
  if (position < 1) return 0;
  int depth = 0;
  for (std::size_t i = static_cast<std::size_t>(position); i <= text.length(); ++i) {
    const char c = text.charAt(i);
    if (c == '{') ++depth;
    // Braces opened after position bring the depth back to 0 when they close, so only an unmatched
    // one makes it negative. In "{4:{1:A}}" with position 4, the brace at 8 closes the inner block
    // and the one at 9 is returned.
    if (c == '}' && --depth < 0) return i;
  }
  return 0;
}

// Through the second processing object: 1 mapped, with what its pseudo fields say.
int identifyByMapping(KytAPIMessageProcessing& processing, const HString& networkId,
                      const HString& text, HString& category, HString& messageType) {
  // Mapping into a second processing object keeps the imbedded text out of the message being
  // mapped. The unique_ptr owns that object, so it is gone on return and both answers must be read
  // before then.
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  std::unique_ptr<ImbeddedMessageProcessing> second = access ? access->secondProcessing() : nullptr;
  // Failing here leaves category and messageType untouched, and the caller turns to the headers
  // instead.
  if (!second || !second->mapMessagePartFromNet("KytMPBody", networkId, text)) return 0;
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  KytAPIFieldReference reference;
  reference.setName("category");
  // The outcome of the two reads is not looked at: once the text is mapped, the headers are not
  // consulted, even if a pseudo field is empty.
  second->readMessageData(returnCode, "KytMPBody", reference, report, category);
  reference = KytAPIFieldReference();
  reference.setName("message");
  second->readMessageData(returnCode, "KytMPBody", reference, report, messageType);
  return 1;
}

// What the headers tell of a text that could not be mapped.
void identifyByHeaders(const HString& networkText, int position, HString& category,
                       HString& messageType) {
  // The cast relies on the caller having found a closing brace, which implies a position of at
  // least 1.
  const std::size_t from = static_cast<std::size_t>(position);
  if (networkText.subString(from, 4) == "{1:A") {
    category = "SWIFTGPA";
    messageType = "RTVFAIL";
    return;
  }
  // The search runs from position to the end of the whole network text, not just to the closing
  // brace of the imbedded message.
  const std::size_t application = networkText.indexOf("{2:", from);
  if (application == 0) return;
  // Offset 3 from the brace holds the input or output letter and offset 4 the first digit of the
  // type: "{2:I103" has 1 there and gives SWIFTCG, "{2:O012" has 0 and gives SWIFTFIN.
  category = networkText.charAt(application + 4) == '0' ? "SWIFTFIN" : "SWIFTCG";
  messageType = "RTVFAIL";
}

// Cuts out the imbedded message, identifies it by mapping or else by its headers, and stores both
// answers. Without a closing brace nothing is written. If neither way identifies it, the two
// fields are written with empty values.
void storeImbeddedMessageId(KytAPIMessageProcessing& processing, const HString& partName,
                            const HString& networkId, const HString& networkText, int position) {
  const std::size_t end = closingBrace(networkText, position);
  if (end == 0) return;
  const std::size_t from = static_cast<std::size_t>(position);
  // The closing brace itself is left out: position 4 and end 9 give the five characters 4 to 8.
  const HString imbedded = networkText.subString(from, end - from);
  HString category, messageType;
  if (!identifyByMapping(processing, networkId, imbedded, category, messageType))
    identifyByHeaders(networkText, position, category, messageType);
  KytAPIMessageManipulationReport report;
  writeField(processing, partName, "IMBCAT", category, report);
  writeField(processing, partName, "IMBMT", messageType, report);
}

// A header tag and the companion tags that must not occur beside it. The table has static storage,
// so the arrays behind the initializer lists live as long as the program.
struct TagRow {
  const char* tag;
  std::initializer_list<const char*> excluded;
};

const TagRow headerTags[] = {
    {"251", {"108", "152", "153"}},
    {"252", {"108", "152", "153"}},
    {"253", {"108", "152", "153"}},
    {"254", {"108", "152", "153"}},
    {"255", {"108", "153"}},
    {"256", {"108", "153"}},
    {"257", {"108", "153"}},
    {"258", {"108", "152"}},
    {"259", {"108", "152"}},
    {"260", {"108", "152"}},
    {"263", {"153"}},
    {"264", {"152"}},
};
const char* const companionTags[] = {"108", "152", "153"};

// Brace and colon belong to the search text, so the same digits inside an amount or a reference do
// not count as a tag.
bool hasTag(const HString& text, const char* digits) {
  return text.includes(std::string("{") + digits + ":");
}

// Stores the one header tag present as the code, or ERROR when the combination does not hold.
// "{258:" beside "{153:" gives 258, but beside "{152:" it gives ERROR, as do two different header
// tags.
void storeHeaderTagCode(KytAPIMessageProcessing& processing, const HString& partName,
                        const HString& networkText) {
  const TagRow* only = nullptr;
  int found = 0;
  for (const TagRow& row : headerTags) {
    if (!hasTag(networkText, row.tag)) continue;
    only = &row;
    // Counts table rows, not occurrences, so a tag repeated in the text still counts once.
    ++found;
  }
  bool companion = false;
  for (const char* tag : companionTags) companion = companion || hasTag(networkText, tag);
  // With no tag of either kind KORVOSR is not written at all; a companion tag alone goes on and
  // ends as ERROR.
  if (found == 0 && !companion) return;

  HString code = "ERROR";
  if (found == 1) {
    bool excluded = false;
    for (const char* tag : only->excluded) excluded = excluded || hasTag(networkText, tag);
    // The pointer is only followed when exactly one row matched, so it is never null here.
    if (!excluded) code = only->tag;
  }
  KytAPIMessageManipulationReport report;
  writeField(processing, partName, "KORVOSR", code, report);
}

} // namespace

// The customer exit is asked first, and the built-in rules run only if its answer does not settle
// the result. They return 1 even when they had nothing to store, and they leave position
// unchanged.
int KytXNetworkEditWhenMappingFromNet(int exitNumber, const HString& controlData,
                                      KytAPIMessageProcessing& processing, const HString& partName,
                                      const HString& networkId, const HString& networkText,
                                      int& position, KytAPIFieldReference reference,
                                      HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserNetworkEditWhenMappingFromNet)>(
      customer_exit::networkEditWhenMappingFromNet, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), networkId, networkText, position,
      reference.mapFieldReferenceToCustomer(), errorText);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  switch (exitNumber) {
    case imbeddedMessageExit:
      storeImbeddedMessageId(processing, partName, networkId, networkText, position);
      return 1;
    case headerTagsExit:
      storeHeaderTagCode(processing, partName, networkText);
      return 1;
    default:
      errorText = getErrorMessage("kytmp", noFromNetExit, {HString(exitNumber)});
      return 0;
  }
}

int KytXNetworkEditWhenMappingToNet(int exitNumber, const HString& controlData,
                                    KytAPIMessageProcessing& processing, const HString& partName,
                                    const HString& networkId, HString& networkText,
                                    KytAPIFieldReference reference, HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserNetworkEditWhenMappingToNet)>(
      customer_exit::networkEditWhenMappingToNet, errorText, exitNumber, controlData, &processing,
      customerMessagePart(partName), networkId, networkText,
      reference.mapFieldReferenceToCustomer(), errorText);
  if (int result = 0; settledByCustomer(answer, result)) return result;
  // Both exits have work only when mapping from the network; here they succeed and leave the text
  // alone, so that the same exit numbers can be used in both directions.
  if (exitNumber == imbeddedMessageExit || exitNumber == headerTagsExit) return 1;
  errorText = getErrorMessage("kytmp", noToNetExit, {HString(exitNumber)});
  return 0;
}
