// The printout of a message: the title box, the status lines of the related data, the telex
// envelope, the body through its screen layout or in network form, the end line and, on request,
// numbered pages. And the print of one part.
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include "EnvelopeSet.h"
#include "MessageProcessingErrors.h"

#include <kytdata/KytMAPI.h>

#include <kytprim/Literals.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The scans below step over a line end by adding 2, so its length must stay at two characters.
constexpr char lineEnd[] = "\r\n";
constexpr std::size_t printWidth = 77;
// A title this long leaves 77 - 2 - 73 = 2 columns, one blank on each side inside the bars.
constexpr std::size_t longestTitle = 73;
// The smallest page printMessage works with, header included; smaller requests, 0 among them, are
// raised to it.
constexpr unsigned long fewestLinesPerPage = 5;
// The page line and the blank line below it, which paged writes on top of the printout lines it
// counts.
constexpr unsigned long pageHeaderLines = 2;
constexpr char workingCopyTitle[] = "KytWorkingCopy";
constexpr char telexEnvelope[] = "envTelex";
constexpr char pexilEnvelope[] = "envPexil";
constexpr char hostPlatform[] = "KytMsgQel";
constexpr unsigned long freeTextWidth = 72;

// These go through kytmpap::text as well, so they have to stay clear of the values in
// kytmpap::Number.
enum Number : int { partPrintFailed = 1033, printReadFailed = 1091 };

enum Literal : int {
  separatorLine = 2001,
  frameLine = 2002,
  workingCopyLine = 2003,
  alreadyPrinted = 2004,
  iamIdentifier = 2005,
  acknowledgementLine = 2006,
  fieldContents = 2007,
  explanationCode = 2008,
  explanationText = 2009,
  headingIndent = 2010,
  lineIndent = 2011,
  messageReferenceLabel = 2012,
  messageTypeLabel = 2013,
  queueLabel = 2014,
  queueTextLabel = 2015,
  titleOpen = 2016,
  titleClose = 2017,
  commentLabel = 2018,
  commentIndent = 2019,
  endOfMessage = 2020,
  pageLabel = 2021,
  pageOf = 2022,
  yes = 2023,
  no = 2024,
  mappingErrorsLine = 2026,
  unknownMessageType = 2027,
};

// Links the type name read from the related data to the platform, which decides the item names
// printStatusLines reads.
struct PlatformRow {
  const char* relatedDataType;
  const char* platform;
};
constexpr PlatformRow platforms[] = {
    {"MRELDATO", "KytMsgPomo"},
    {"MRELDATX", "KytMsgDask"},
    {"MRELDATN", "KytMsgUlve"},
    {"MRELDATE", hostPlatform},
};

// An unlisted type gives an empty string. That differs from hostPlatform, so such data is read
// through the non-host item names.
HString platformOf(const HString& relatedDataType) {
  for (const PlatformRow& row : platforms)
    if (relatedDataType == row.relatedDataType) return row.platform;
  return HString();
}

HString literal(int number) { return getLiteral(number); }

// "|", the title centred in 75 columns, "|".
HString titleLine(const HString& title) {
  // Cutting the text first keeps the unsigned subtraction below from wrapping.
  std::string text = title.std().substr(0, longestTitle);
  // A title of 10 characters leaves 65 columns: 32 blanks on each side and the odd one on the
  // right, 75 between the bars.
  const std::size_t pad = printWidth - 2 - text.size();
  std::string line = "|" + std::string(pad / 2, ' ') + text + std::string(pad / 2, ' ');
  if (pad % 2) line += ' ';
  return HString(line + "|" + lineEnd);
}

// Every control character, NUL included, and DEL become blanks.
std::string blankedControls(std::string text) {
  // Without the cast, bytes from 128 up would be negative where char is signed, and would be
  // blanked too.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  return text;
}

// The body's network text in print lines of at most 77 characters; a last piece without a line
// end is filled up with blanks.
HString networkForm(const std::string& text) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(lineEnd, at);
    // 80 characters without a line end become one line of 77 and one of 3 characters and 74
    // blanks.
    if (end == std::string::npos) {
      std::string piece = text.substr(at, printWidth);
      piece.resize(printWidth, ' ');
      out += piece + lineEnd;
      at += printWidth;
      continue;
    }
    if (end - at <= printWidth) {
      out += text.substr(at, end - at + 2);
      at = end + 2;
      continue;
    }
    // Only 77 characters are consumed and the rest goes round again: 100 characters before a line
    // end give lines of 77 and 23. A line of 154 gives two full lines and no empty one, because
    // the second piece takes the branch above.
    out += text.substr(at, printWidth) + lineEnd;
    at += printWidth;
  }
  return HString(out);
}

// A number with more digits than the width keeps them all, so page 1000 makes its page line one
// column longer.
std::string rightJustified(unsigned long number, std::size_t width) {
  std::string digits = std::to_string(number);
  return digits.size() >= width ? digits : std::string(width - digits.size(), ' ') + digits;
}

// Pages of linesPerPage printout lines, each under "Page k of n" and a blank line, a form feed
// between them. The printout's last line keeps what it ends with.
HString paged(const std::string& text, unsigned long linesPerPage) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find(lineEnd, at);
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at + 2));
    at = end + 2;
  }
  // An empty text still gets one page with its header.
  if (lines.empty()) lines.emplace_back();
  // Rounded up: 45 lines at 20 a page make 3 pages. linesPerPage must not be 0; printMessage
  // passes at least 3.
  const unsigned long pages = lines.size() / linesPerPage + (lines.size() % linesPerPage ? 1 : 0);
  std::string out;
  std::size_t next = 0;
  for (unsigned long page = 1; page <= pages; ++page) {
    out += literal(pageLabel).std() + rightJustified(page, 3) + literal(pageOf).std() +
           rightJustified(pages, 3) + lineEnd + lineEnd;
    for (unsigned long n = 0; n < linesPerPage && next < lines.size(); ++n) out += lines[next++];
    // Asks for lines still to come, so no form feed follows the last page.
    if (next < lines.size()) out += '\f';
  }
  return HString(out);
}

KytAPIFieldReference firstItemOf(const HString& name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setOption(0);
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

// Used for the related data, where the value selects the platform, and for the body, where it is
// printed as the message type.
KytAPIFieldReference messageTypeItem() {
  KytAPIFieldReference reference;
  reference.setName("message");
  reference.setPosition(0);
  reference.setOption(0);
  reference.setDataArea(0);
  reference.setSubfield("0");
  return reference;
}

// Throws a plain HException, which printMessage catches and writes into the printout.
[[noreturn]] void readFailed(int status) {
  HALDEN_THROW(HException(kytmpap::text(printReadFailed, {HString(status)}).c_str(), 0,
                          HException::unrecoverable));
}

} // namespace

// Turns a 0 from the part's print into an exception, so callers carry on only after a finished
// print. The error id set here is workError; printMessagePart changes it for the body.
void KytAPIMessageProcessing::printPartInto(KytMAPI& part, HString& printout,
                                            int onlyFieldsWithData, const HString& layoutId,
                                            HString& error) const {
  if (!part.print(printout, layoutId, onlyFieldsWithData, error)) {
    // A print that fails without saying why still names the part.
    if (error.isEmpty()) error = kytmpap::text(partPrintFailed, {part.partName()});
    KytAPIMessageProcessingError failure(error.c_str(), kytmpap::workError,
                                         HException::recoverable);
    failure.setErrorCodeGroup(KytAPIMessageProcessingError::MessageProcessingErr);
    HALDEN_THROW(failure);
  }
}

// Appends its blocks as it reads them, so a failed read leaves the earlier ones in the printout.
// The related data's type is read first because the platform picks the names of later items.
void KytAPIMessageProcessing::printStatusLines(HString& printout, int hasRelatedData, int hasPexil,
                                               const HString& queueName,
                                               const HString& queueText) const {
  KytAPIMessageManipulationReport report;
  int status = 0;
  // A 0 comes back only for the body, when it is not held or its read fails; for the other parts
  // readMessageData throws by itself. Without a body the status is left as it was.
  auto read = [&](const HString& part, KytAPIFieldReference& reference) {
    HString value;
    if (!readMessageData(status, part, reference, report, value)) readFailed(status);
    return value;
  };
  KytAPIFieldReference reference;
  HString platform;
  if (hasRelatedData) {
    reference = messageTypeItem();
    platform = platformOf(read(relatedDataPart, reference));
    const bool host = platform == hostPlatform;
    if (!host) {
      reference = firstItemOf("MRDPRINT");
      const HString printed = read(relatedDataPart, reference);
      // The empty test must stay in front, since charAt looks at a character of the value. A
      // lower-case "y" counts as printed too.
      const bool done =
          !printed.isEmpty() && (printed.charAt(1) == '1' || printed.upperCased().startsWith("Y"));
      printout += literal(alreadyPrinted) + literal(done ? yes : no) + lineEnd + lineEnd;
    }
    reference = firstItemOf(host ? "MRDACKNE" : "MRDACKN");
    const HString acknowledgement = read(relatedDataPart, reference);
    if (!acknowledgement.isEmpty()) {
      printout += literal(acknowledgementLine) + lineEnd;
      // The line feeds put in below separate the sections, so one inside the acknowledgement would
      // break it up. Blanking keeps the length, and with it each character's position for
      // explainNAKCodes.
      const HString ack(blankedControls(acknowledgement.std()));
      const std::string text = literal(fieldContents).std() + "\n" + ack.std() + "\n" +
                               literal(explanationCode).std() + "\n" +
                               explainNAKCodes(ack, 1, 0).stripCharacters("\n").std() + "\n" +
                               literal(explanationText).std() + "\n" +
                               explainNAKCodes(ack, 0, 1).stripCharacters("\n").std();
      const std::string wrapped = makeUpFreeText(HString(text), freeTextWidth).std();
      std::size_t at = 0;
      while (at < wrapped.size()) {
        // The last line may lack a line feed; end then becomes the size, and at moves past it and
        // ends the loop.
        std::size_t end = wrapped.find('\n', at);
        if (end == std::string::npos) end = wrapped.size();
        HString line(wrapped.substr(at, end - at));
        at = end + 1;
        line.stripTrailingCharacters(" ");
        line.stripTrailingCharacters("\n");
        if (line.isEmpty()) continue;
        // After wrapping, only the text of a line tells a heading from its contents, so the same
        // three literals are compared again here.
        const bool heading = line.startsWith(literal(fieldContents).std()) ||
                             line.startsWith(literal(explanationCode).std()) ||
                             line.startsWith(literal(explanationText).std());
        printout += literal(heading ? headingIndent : lineIndent) + line + lineEnd;
      }
      printout += literal(separatorLine) + lineEnd;
    }
  }
  if (hasPexil) {
    // Always its first item: a new reference would address no item of a message without
    // related data, and its printout would fail.
    reference = firstItemOf("TOVRIAM");
    const HString iam = read(HString(envelopePart) + pexilEnvelope, reference);
    printout += literal(iamIdentifier) + iam + lineEnd + literal(separatorLine) + lineEnd;
  }
  // Everything from here on belongs to the related data block, so without related data the body's
  // type is not printed either.
  if (!hasRelatedData) return;

  reference = firstItemOf(platform == hostPlatform ? "MRDMREFE" : "MRDMREF");
  const HString messageReference = read(relatedDataPart, reference);
  const std::size_t queueWidth = 8;
  // A queue name of 5 characters gets 3 blanks, which keeps the queue text in one column. The
  // comparison stops the unsigned subtraction from wrapping for names longer than 8.
  const std::size_t fill = queueName.length() < queueWidth ? queueWidth - queueName.length() : 0;
  printout += literal(messageReferenceLabel) + messageReference + literal(queueLabel) + queueName +
              literal(queueTextLabel) + HString(std::string(fill, ' ')) + queueText + lineEnd;

  reference = messageTypeItem();
  const HString type = read(bodyPart, reference);
  printout += literal(messageTypeLabel);
  if (!type.isEmpty())
    printout += type + literal(titleOpen) + messageTitle() + literal(titleClose);
  else
    printout += literal(unknownMessageType);
  printout += HString(lineEnd) + lineEnd;

  reference = firstItemOf("MRDCOMMT");
  // The query comes before the reads because its report tells how many data areas the comment has.
  if (!queryMessageData(status, relatedDataPart, reference, report)) readFailed(status);
  // Copied out now, since the reads in the loop are handed the same report.
  const int lastDataArea = report.lastDataArea();
  std::string comment;
  for (int area = 1; area <= lastDataArea; ++area) {
    reference.setDataArea(area);
    if (area > 1) comment += lineEnd;
    comment += read(relatedDataPart, reference).std();
  }
  if (!comment.empty()) {
    printout += literal(commentLabel);
    std::size_t at = 0;
    bool first = true;
    // With <= a comment that ends in a line end still prints its empty last line: for "AB" and a
    // line end, at reaches 4, the size, and one more round runs.
    while (at <= comment.size()) {
      std::size_t end = comment.find(lineEnd, at);
      if (end == std::string::npos) end = comment.size();
      if (!first) printout += literal(commentIndent);
      printout += HString(comment.substr(at, end - at)) + lineEnd;
      first = false;
      at = end + 2;
    }
  }
  printout += literal(separatorLine) + lineEnd;
}

// Appends to what the caller already has in printout. An HException does not leave this method:
// its text goes into the printout and the result is 0.
int KytAPIMessageProcessing::printMessage(HString& printout, HString& error, int onlyFieldsWithData,
                                          int networkFormat, const HString& mappingError,
                                          int pageNumbering, unsigned long linesPerPage,
                                          const HString& title, const HString& layoutId,
                                          const HString& queueName, const HString& queueText,
                                          HFrameWindow* window) {
  try {
    owningWindow_ = window;
    // From here on the count is of printout lines only: 60 becomes 58, and 0 becomes 5 - 2 = 3.
    // Taking the maximum first prevents both a wrapped subtraction and a division by 0 in paged.
    linesPerPage = std::max(linesPerPage, fewestLinesPerPage) - pageHeaderLines;
    const int hasRelatedData = relatedData_ != nullptr;
    int hasTelex = 0, hasPexil = 0;
    if (envelopeSet_ && envelopeSet_->size() > 0) {
      hasTelex = containsEnvelope(telexEnvelope, error);
      hasPexil = containsEnvelope(pexilEnvelope, error);
    }
    if (!title.isEmpty()) {
      printout += literal(frameLine) + lineEnd;
      // This one title selects a fixed literal line instead of being centred itself.
      if (title == workingCopyTitle)
        printout += literal(workingCopyLine) + lineEnd;
      else
        printout += titleLine(title);
      printout += literal(frameLine) + lineEnd;
    }
    printStatusLines(printout, hasRelatedData, hasPexil, queueName, queueText);
    if (hasTelex) {
      HString text;
      // The pointer can be used unchecked because hasTelex was set from the same envelope set. The
      // text goes into a string of its own and is appended only after the print succeeded.
      printPartInto(*envelopePartOf(HString(envelopePart) + telexEnvelope), text,
                    onlyFieldsWithData, layoutId, error);
      printout += text + literal(separatorLine) + lineEnd;
    }
    HString bodyText;
    if (!networkFormat) {
      if (!body_) kytmpap::raise(kytmpap::partNotHeld, {bodyPart}, kytmpap::callerError);
      printPartInto(*body_, bodyText, onlyFieldsWithData, layoutId, error);
    } else {
      // Network form prints the text stored in hostMessage_ and does not map body_ again. With
      // related data the body must still be held, as printStatusLines reads its type.
      if (!mappingError.isEmpty())
        printout += literal(mappingErrorsLine) + lineEnd + mappingError + lineEnd +
                    literal(separatorLine) + lineEnd;
      bodyText = networkForm(hostMessage_.body().std());
    }
    printout += bodyText + literal(endOfMessage);
    // Paging comes last so that the page total covers all lines, including those the caller passed
    // in.
    if (pageNumbering) printout = paged(printout.std(), linesPerPage);
    return 1;
  } catch (const HException& failure) {
    // What was printed before the failure stays, without page numbers.
    printout += HString(lineEnd) + failure.what() + lineEnd;
    return 0;
  }
}

// Unlike printMessage, this reports failures by throwing. Processing errors leave as they are; any
// other exception becomes partPrintFailed.
int KytAPIMessageProcessing::printMessagePart(const HString& part, HString& printout,
                                              int onlyFieldsWithData, const HString& layoutId,
                                              HFrameWindow* window) {
  try {
    owningWindow_ = window;
    KytMAPI* facade = part == bodyPart          ? body_
                      : part == relatedDataPart ? relatedData_
                                                : envelopePartOf(part);
    if (!facade) kytmpap::raise(kytmpap::partNotHeld, {part}, kytmpap::callerError);
    HString error;
    try {
      printPartInto(*facade, printout, onlyFieldsWithData, layoutId, error);
    } catch (KytAPIMessageProcessingError& failure) {
      // The error is caught by reference, so the rethrow carries the new id: 1 for the body, 2 for
      // the other parts.
      failure.setErrorId(part == bodyPart ? kytmpap::callerError : kytmpap::workError);
      throw;
    }
    return 1;
  } catch (const KytAPIMessageProcessingError&) {
    throw;
  } catch (...) {
  }
  kytmpap::raise(partPrintFailed, {part}, kytmpap::workError);
}
