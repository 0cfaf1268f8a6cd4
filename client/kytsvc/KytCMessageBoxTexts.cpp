// The texts the message box makes of exceptions: each kind maps to a numbered text of "kytcmsg"
// with its inserts and a help panel; host errors by the host's return code, transport errors by
// the transport's class, return code, reason and error code.
#include <kytsvc/KytCMessageBox.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>

#include <array>
#include <string>

namespace {

constexpr const char* messages = "kytcmsg.dll";
constexpr unsigned long helpBase = 20000;

constexpr unsigned long parseErrorText = 1202;
constexpr unsigned long linesErrorText = 1203;
constexpr unsigned long execErrorText = 1204;
constexpr unsigned long noTreeMatchText = 1233;
constexpr unsigned long unknownRcText = 1201;
constexpr unsigned long serverMessageText = 1234;
constexpr unsigned long serverStoppedText = 1217;
constexpr unsigned long lineErrorText = 1806;
constexpr unsigned long protocolErrorText = 1807;
constexpr unsigned long connectionFailedText = 1808;

using Lines = std::array<HString, 5>;

HString numbered(unsigned long number, const Lines& inserts = Lines()) {
  return KytAPIMessageText(number, messages, inserts[0], inserts[1], inserts[2], inserts[3], inserts[4])
      .text();
}

HString numbered(unsigned long number, const HString& insert1) {
  Lines inserts;
  inserts[0] = insert1;
  return numbered(number, inserts);
}

// The host's return codes with their own texts; the flag marks those that show the head of the
// server text.
struct HostText {
  long rc;
  unsigned long text;
  bool withServerText;
};
constexpr HostText hostTexts[] = {
    {2, 1205, false},   {19, 1206, false},  {20, 1207, false},  {21, 1208, false},
    {24, 1209, false},  {46, 1232, false},  {51, 1526, true},   {100, 1217, false},
    {101, 1218, false}, {102, 1241, false}, {103, 1219, false}, {104, 1241, false},
    {105, 1220, false}, {106, 1221, false}, {107, 1222, false}, {108, 1223, false},
    {109, 1224, false}, {110, 1225, false}, {111, 1226, false}, {112, 1227, false},
    {113, 1228, false}, {114, 1242, false}, {115, 1229, false}, {117, 1230, false},
    {118, 1231, false}, {119, 1243, false}, {120, 1251, false}, {200, 1210, false},
    {202, 1212, false}, {203, 1213, false}, {207, 1240, false}, {208, 1214, false},
    {210, 1211, false}, {212, 1215, false}, {214, 1238, false}, {364, 1252, true},
    {372, 1520, false}, {130, 1254, true},  {134, 1256, true}};

const HostText* hostTextOf(long rc) {
  for (const HostText& h : hostTexts)
    if (h.rc == rc)
      return &h;
  return nullptr;
}

// The server text up to its first " >>> ", where the host appends its trace of the failure.
HString headOf(const HString& serverText) {
  const HString::Position mark = serverText.indexOf(" >>> ");
  return mark ? serverText.subString(1, mark - 1) : serverText;
}

// The transport's texts decided by class, return code and reason alone; 0 when none applies.
struct TransportText {
  long errorClass;
  long rc;
  long rs;  // -1: any
  unsigned long text;
};
constexpr TransportText transportTexts[] = {
    {11, 70, -1, 1811}, {12, 9, 61, 1811}, {12, 9, 62, 1809}, {12, 9, 63, 1811},
    {12, 9, 65, 1809},  {12, 9, 66, 1810}, {12, 9, 67, 1810}, {12, 70, -1, 1811}};

// The local server's code for a store it cannot use: damaged, not a store, or unreadable; and
// for one that another program held beyond the server's busy time-out.
constexpr long storeFailedCode = 130;
constexpr unsigned long storeDamagedText = 1253;
constexpr long storeBusyCode = 134;
constexpr unsigned long storeBusyText = 1255;

// The server program could not start: the error code says why, as the host's return codes do.
unsigned long serverStartText(long rs, long ec) {
  if (rs != static_cast<long>(KytAPIExecError::ServerInitErr))
    return serverStoppedText;
  if (ec == storeFailedCode)
    return storeDamagedText;
  if (ec == storeBusyCode)
    return storeBusyText;
  for (long rc : {117L, 118L, 120L})
    if (ec == rc)
      return hostTextOf(rc)->text;
  return serverStoppedText;
}

unsigned long transportTextOf(const KytAPICommError& e) {
  const long errorClass = e.zirClass(), rc = e.zirRC(), rs = e.zirRS();
  for (const TransportText& t : transportTexts)
    if (t.errorClass == errorClass && t.rc == rc && (t.rs == -1 || t.rs == rs))
      return t.text;
  if (errorClass == 14 && rc == 6)
    return serverStartText(rs, e.zirEC());
  if (errorClass == 14 && rc == 5)
    return serverStoppedText;
  return 0;
}

// The first text as one line: the transport's information may hold line ends and NULs.
HString oneLine(const HString& text) {
  std::string line = text.std();
  for (char& c : line)
    if (c == '\n' || c == '\r' || c == '\0')
      c = ' ';
  return HString(line);
}

// The transport's five error information lines "ErrorText[n]=...", each trimmed.
Lines errorLines(const HString& text) {
  Lines lines;
  HString::Position from = 1;
  for (HString& line : lines) {
    const HString::Position mark = text.indexOf("]=", from);
    if (!mark)
      break;
    const HString::Position start = mark + 2;
    const HString::Position next = &line == &lines.back() ? 0 : text.indexOf("ErrorText[", start);
    line = next ? text.subString(start, next - start) : text.subString(start);
    line.stripTrailingCharacters(" ");
    from = start;
  }
  return lines;
}

// The transport's own texts carry the information lines after their first line instead: those
// lines, each trimmed.
Lines followingLines(const HString& text) {
  Lines lines;
  std::string rest = text.std();
  std::size_t at = rest.find('\n');
  for (HString& line : lines) {
    if (at == std::string::npos)
      break;
    const std::size_t start = at + 1;
    at = rest.find('\n', start);
    std::string part = rest.substr(start, at == std::string::npos ? std::string::npos : at - start);
    for (char& c : part)
      if (c == '\r' || c == '\0')
        c = ' ';
    line = HString(part);
    line.stripTrailingCharacters(" ");
  }
  return lines;
}

// The lines as a box shows them, each on a line of its own: the empty ones left out, the rest
// moved up.
Lines shownLines(const Lines& lines) {
  Lines shown;
  std::size_t n = 0;
  for (HString line : lines) {
    line.stripLeadingCharacters(" ");
    if (!line.isEmpty())
      shown[n++] = line;
  }
  return shown;
}

// The server's reason whole: its information lines, wrapped at blanks, joined again.
HString reasonOf(const HString& text) {
  HString reason;
  for (HString line : followingLines(text)) {
    line.stripLeadingCharacters(" ");
    if (line.isEmpty())
      continue;
    if (!reason.isEmpty())
      reason += " ";
    reason += line;
  }
  return reason;
}

bool allEmpty(const Lines& lines) {
  for (const HString& line : lines)
    if (!line.isEmpty())
      return false;
  return true;
}

} // namespace

HString KytCMessageBox::transformExceptionText(const HException& exception) {
  return transformGeneral(exception, 0);
}

HString KytCMessageBox::transformGeneral(const HException& exception, unsigned long helpId) {
  return keep(exception.what(), helpId);
}

HString KytCMessageBox::transformExceptionText(const KytAPIParseError&) { return transformParse(0); }

HString KytCMessageBox::transformParse(unsigned long helpId) {
  return keep(numbered(parseErrorText), helpId ? helpId : helpBase + parseErrorText);
}

HString KytCMessageBox::transformExceptionText(const KytAPINoTreeMatch& exception) {
  return transformNoTreeMatch(exception, 0);
}

HString KytCMessageBox::transformNoTreeMatch(const KytAPINoTreeMatch& exception, unsigned long helpId) {
  return keep(numbered(noTreeMatchText, HString(exception.errorId())),
              helpId ? helpId : helpBase + noTreeMatchText);
}

HString KytCMessageBox::transformExceptionText(const KytAPIExecError&) { return transformExec(0); }

HString KytCMessageBox::transformExec(unsigned long helpId) {
  return keep(numbered(execErrorText), helpId ? helpId : helpBase + execErrorText);
}

HString KytCMessageBox::transformExceptionText(const KytAPIMessageError& exception) {
  return keep(exception.text(0), helpBase + exception.errorId());
}

HString KytCMessageBox::transformExceptionText(const KytAPIException& exception) {
  const long rc = exception.serverRC();
  const HString serverText = exception.serverText();
  unsigned long number = 0;
  HString text;
  if (const HostText* h = hostTextOf(rc)) {
    number = h->text;
    text = h->withServerText ? numbered(number, headOf(serverText)) : numbered(number);
  } else if (serverText == "no text available") {
    number = unknownRcText;
    text = numbered(number, HString(rc));
  } else {
    number = serverMessageText;
    text = numbered(number, headOf(serverText));
  }
  return keep(text, helpBase + number);
}

HString KytCMessageBox::transformExceptionText(const KytAPICommError& exception) {
  unsigned long number = transportTextOf(exception);
  HString text;
  if (number == storeDamagedText || number == storeBusyText) {
    // The server program in the process gives its own text alone; another's follows a line on
    // its codes.
    const HString what = exception.what();
    text = numbered(number, reasonOf(exception.zirClass() == 14 ? "\n" + what : what));
  } else if (number) {
    text = numbered(number);
  } else {
    const HString whole = exception.what();
    const HString first = oneLine(whole);
    Lines lines = errorLines(first);
    const bool lineOrPartner = exception.errorId() == KytAPICommError::RCErrLE ||
                               exception.errorId() == KytAPICommError::RCErrPE;
    // Whatever form the text has, the box of a line or partner error gives the reason.
    if (lineOrPartner && allEmpty(lines))
      lines = followingLines(whole);
    if (lineOrPartner && allEmpty(lines))
      lines[0] = first;
    if (exception.errorId() == KytAPICommError::RCErrLE)
      number = lineErrorText;
    else if (exception.errorId() == KytAPICommError::RCErrPE)
      number = protocolErrorText;
    else if (!lines[0].isEmpty())
      number = linesErrorText;
    else
      number = connectionFailedText;
    if (number == connectionFailedText) {
      text = numbered(number, first);
    } else {
      // The lines that are not there end the text with empty lines.
      text = numbered(number, shownLines(lines));
      text.stripTrailingCharacters("\n");
    }
  }
  return keep(text, helpBase + number);
}
