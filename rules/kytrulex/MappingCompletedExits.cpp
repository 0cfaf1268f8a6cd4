// After a part was mapped: the explanation of a network acknowledgement stored in the related
// data, so that the windows and the printout show what the network said.
#include <kytrulex/CustomerExitFrame.h>
#include <kytrulex/MappingCompletedExits.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessagePartCode.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <kytprim/Literals.h>

#include <string>

namespace {

constexpr char acknowledgementCategory[] = "ZANTOINT";
constexpr char hostRelatedData[] = "MRELDATE";
constexpr const char* acknowledgedTypes[] = {"MRELDATE", "MRELDATO", "MRELDATN", "MRELDATX"};
constexpr unsigned long explanationWidth = 65;
constexpr int explanationAreas = 60;
constexpr int dataAccessFailed = 2146;

bool carriesAcknowledgement(const HString& category, const HString& messageType) {
  if (category != acknowledgementCategory) return false;
  for (const char* type : acknowledgedTypes)
    if (messageType == type) return true;
  return false;
}

// Position 1, data area 1, subfield 1; a caller that writes several areas moves only the data
// area.
KytAPIFieldReference firstItemOf(const char* name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setOption(0);
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

HString accessFailed(int returnCode, const HString& name, int dataArea) {
  return getErrorMessage("kytmp", dataAccessFailed,
                         {HString(returnCode), name, HString(dataArea), "1"});
}

// One line per data area; blank lines take none, the last area takes all that is left.
int writeExplanation(KytAPIProcessingAccess& access, const HString& partName, std::string text,
                     KytAPIMessageManipulationReport& report, HString& errorText) {
  KytAPIFieldReference reference = firstItemOf("MRDXACKE");
  int area = 1;
  while (!text.empty()) {
    // Without a line feed find gives npos and substr takes the whole rest. The erase calls below
    // test for npos as well: npos + 1 would wrap to 0 and erase nothing, and a blank rest would
    // then loop forever.
    const std::size_t end = text.find('\n');
    const std::string line = text.substr(0, end);
    // Blank means empty or spaces only. The area number does not move, so "A\n\nB\n" puts A in
    // area 1 and B in area 2.
    if (line.find_first_not_of(' ') == std::string::npos) {
      text.erase(0, end == std::string::npos ? text.size() : end + 1);
      continue;
    }
    std::string value;
    // Areas 1 to 59 take one line each. Area 60 takes the rest in one piece, blank lines between
    // its lines included, with each line feed widened to carriage return and line feed.
    if (area < explanationAreas) {
      value = line;
      text.erase(0, end == std::string::npos ? text.size() : end + 1);
    } else {
      for (char c : text) value += c == '\n' ? std::string("\r\n") : std::string(1, c);
      // Whole line ends go, not only their line feeds: no carriage return is left at the end.
      value = HString(value)
                  .stripTrailingCharacters("\r\n")
                  .stripTrailingCharacters(" ")
                  .stripTrailingCharacters("\r\n")
                  .std();
      text.clear();
    }
    reference.setDataArea(area);
    int returnCode = 0;
    // A failed write ends the job; the areas written before it are not taken back.
    if (!access.writeMessageData(returnCode, partName, reference, report, HString(value))) {
      errorText = accessFailed(returnCode, "MRDXACKE", area);
      return 0;
    }
    ++area;
  }
  return 1;
}

int explainAcknowledgement(KytAPIMessageProcessing& processing, const HString& partName,
                           const HString& messageType, HString& errorText) {
  // MRELDATE has its acknowledgement in a different field from the other three types.
  const char* field = messageType == hostRelatedData ? "MRDACKNE" : "MRDACKN";
  KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference = firstItemOf(field);
  int returnCode = 0;
  HString value;
  // When no processing object is found, nothing is read and the error carries return code 0.
  if (!access || !access->readMessageData(returnCode, partName, reference, report, value)) {
    errorText = accessFailed(returnCode, field, 1);
    return 0;
  }
  std::string ack = value.std();
  // Control characters become spaces one for one, so line ends vanish but the length stays. Bytes
  // above 127 match neither test, whether char is signed or not.
  for (char& c : ack)
    if ((c >= 1 && c <= 31) || c == 127) c = ' ';
  // An empty acknowledgement is no error: the result is 1 and neither target field is written.
  if (ack.empty()) return 1;

  // The same codes are explained twice: with the flags 1, 0 for the headline, and with 0, 1 for
  // the lines further down.
  const HString headline = KytAPIMessageProcessing::makeUpFreeText(
      KytAPIMessageProcessing::explainNAKCodes(HString(ack), 1, 0), 0);
  reference = firstItemOf("MRDXACKS");
  returnCode = 0;
  // The headline goes first and is not taken back if writing the explanation fails later.
  if (!access->writeMessageData(returnCode, partName, reference, report, headline)) {
    errorText = accessFailed(returnCode, "MRDXACKS", 1);
    return 0;
  }

  std::string lines =
      KytAPIMessageProcessing::makeUpFreeText(
          KytAPIMessageProcessing::explainNAKCodes(HString(ack), 0, 1), explanationWidth)
          .stripLeadingCharacters("\n")
          .stripLeadingCharacters(" ")
          .stripLeadingCharacters("\n")
          .std();
  // Closes the last line, so that each line ends in a line feed. An empty text stays empty and
  // fills no area.
  if (!lines.empty() && lines.back() != '\n') lines += '\n';
  return writeExplanation(*access, partName, lines, report, errorText);
}

} // namespace

// The customer exit runs first. Its failure gives 0, runBuiltIn leads on to the explanation if the
// part carries an acknowledgement, and any other outcome gives 1 with nothing added here.
int KytXMappingOfAPartFromNetCompleted(KytAPIMessageProcessing& processing, const HString& partName,
                                       const HString& networkId, const HString& networkText,
                                       const HString& category, const HString& messageType,
                                       const HString& version, const HString& release,
                                       HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserMappingOfAPartFromNetCompleted)>(
      customer_exit::mappingOfAPartFromNetCompleted, errorText, &processing,
      customerMessagePart(partName), networkId, networkText, category, messageType, version,
      release, errorText);
  switch (customerOutcome(CustomerConvention::A, answer)) {
    case CustomerOutcome::fail:
      return 0;
    case CustomerOutcome::runBuiltIn:
      if (!carriesAcknowledgement(category, messageType)) return 1;
      return explainAcknowledgement(processing, partName, messageType, errorText);
    default:
      return 1;
  }
}

// This direction has no built-in step, so everything but a customer failure gives 1. The answer is
// judged by convention C, not by A as above.
int KytXMappingOfAPartToNetCompleted(KytAPIMessageProcessing& processing, const HString& partName,
                                     const HString& networkId, HString& networkText,
                                     const HString& category, const HString& messageType,
                                     const HString& version, const HString& release,
                                     HString& errorText) {
  CustomerExitResult answer = callCustomerExit<decltype(&KytXUserMappingOfAPartToNetCompleted)>(
      customer_exit::mappingOfAPartToNetCompleted, errorText, &processing,
      customerMessagePart(partName), networkId, networkText, category, messageType, version,
      release, errorText);
  return customerOutcome(CustomerConvention::C, answer) == CustomerOutcome::fail ? 0 : 1;
}
