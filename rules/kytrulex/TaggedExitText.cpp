// The reading rule of tagged reply texts and the four exits' request and reply forms.
#include <kytrulex/TaggedExitText.h>

namespace tagged {

namespace {

constexpr std::string_view crlf = "\r\n";
constexpr std::string_view entryEnd = "\xFF";
// An item with an empty marker is a slot to read(), so M("") would act as a slot too and not as a
// marker.
const TemplateItem S = TemplateItem::slot();

TemplateItem M(std::string_view marker) { return {marker}; }

// The non-empty lines of a block, read as at most `lines` lines each ended by CR LF.
std::vector<std::string> blockLines(std::string_view text, int lines) {
  std::vector<std::string> values = lines == 5
      ? read(text, {S, M(crlf), S, M(crlf), S, M(crlf), S, M(crlf), S, M(crlf)})
      : read(text, {S, M(crlf), S, M(crlf), S, M(crlf), S, M(crlf)});
  std::vector<std::string> kept;
  for (std::string& line : values)
    if (!line.empty()) kept.push_back(std::move(line));
  return kept;
}

std::string withoutTrailingLineEnds(std::string value) {
  while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
  return value;
}

} // namespace

// Walks the template from left to right and returns one value per slot, whatever the text holds,
// so callers may index the result without a size check. A slot takes the text up to the next
// marker; text between two adjacent markers is skipped. With {S, M(":RC:"), S}, "x:RC:00" gives
// "x" and "00", while "x" alone gives "x" and "".
std::vector<std::string> read(std::string_view text, std::initializer_list<TemplateItem> items) {
  std::vector<std::string> values;
  std::size_t position = 0;
  bool ended = false;
  bool slotOpen = false; // the last slot waits for its end
  for (const TemplateItem& item : items) {
    if (item.marker.empty()) {
      values.emplace_back();
      // After a marker was missed the slot still gets its empty value, which keeps the later
      // indexes in place.
      slotOpen = !ended;
      continue;
    }
    if (ended) continue;
    std::size_t found = text.find(item.marker, position);
    if (found == std::string_view::npos) {
      // The open slot takes all the remaining text, and no later marker is searched for.
      if (slotOpen) values.back() = std::string(text.substr(position));
      position = text.size();
      ended = true;
    } else {
      if (slotOpen) values.back() = std::string(text.substr(position, found - position));
      position = found + item.marker.size();
    }
    slotOpen = false;
  }
  if (slotOpen) values.back() = std::string(text.substr(position));
  return values;
}

// The request functions below insert their values unchanged, so one of these characters inside a
// value could be taken for a tag or for the end of a line or entry. An empty value passes.
bool sendable(std::string_view value) {
  return value.find_first_of(":\r\n\xFF") == std::string_view::npos;
}

HString userExitLibrary(char serverType) {
  switch (serverType) {
  case 'C':
  case 'I':
  case 'V':
  case '2':
    return "qor2lux";
  case 'A':
  case 'N':
    return "qorclux";
  // Any other type, lower-case letters included, gives an empty name.
  default:
    return HString();
  }
}

// Positions count from 1: "BANKBEB0AXXX" gives "BANKBEB0", and a name padded with blanks within
// those eight characters loses the padding.
HString terminalOf(const HString& logicalTerminal) {
  return logicalTerminal.subString(1, 8).stripTrailingCharacters(" ");
}

HString expandRequest(const HString& code) { return ":REQTYP:GET:CODE:" + code; }

HString listRequest(const HString& partialCode) { return ":REQTYP:LIST:CODE:" + partialCode; }

HString currencyRequest() { return ":REQTYP:LIST"; }

HString authenticationRequest(const HString& homeLT, const HString& correspondentLT) {
  return ":REQTYP:CHECK:HOMELT:" + homeLT + ":CORRLT:" + correspondentLT;
}

// The tags must come in this order. The first one missing leaves all later fields empty, and the
// slot open at that point takes the rest of the reply.
CorrespondentReply readCorrespondent(std::string_view reply) {
  std::vector<std::string> v =
      read(reply, {S, M(":RC:"), S, M(":BIC:"), S, M(crlf), M(":NAME:"), S, M(":TXADDRESS:"), S,
                   M(":TXNUMBER1:"), S, M(crlf), M(":TXNUMBER2:"), S, M(crlf), M(":TXAB1:"), S,
                   M(crlf), M(":TXAB2:"), S, M(crlf), M(":TXLIN:"), S, M(crlf), M(":TXTK:"), S,
                   M(crlf)});
  CorrespondentReply r;
  // v[0] is whatever stands before ":RC:" and is not used, so the fields start at index 1.
  r.returnCode = v[1];
  r.bic = v[2];
  r.name = blockLines(v[3], 5);
  r.telexAddress = blockLines(v[4], 4);
  r.telexNumber1 = v[5];
  r.telexNumber2 = v[6];
  r.telexAnswerBack1 = v[7];
  r.telexAnswerBack2 = v[8];
  r.telexLine = v[9];
  r.telexTestKeyCalculation = v[10];
  return r;
}

bool correspondentAnswered(const std::string& returnCode) {
  return returnCode == "00" || returnCode == "04" || returnCode == "12";
}

// The caller's own code comes back when the reply has no BIC or its return code is "04" or "12".
// With any other code the reply's BIC is returned, but found becomes 1 for "00" alone.
std::string correspondentBic(const CorrespondentReply& reply, const std::string& code,
                             int& found) {
  found = 0;
  if (reply.bic.empty() || reply.returnCode == "04" || reply.returnCode == "12") return code;
  if (reply.returnCode == "00") found = 1;
  return reply.bic;
}

std::vector<CorrespondentEntry> readCorrespondentList(std::string_view reply) {
  std::vector<CorrespondentEntry> entries;
  std::size_t start = reply.find(":ADDRESS:");
  // A reply without the list's tag is outside the host's format: it lists nothing.
  if (start == std::string_view::npos) return entries;
  // 9 is the length of ":ADDRESS:"; the two must change together.
  std::string rest(reply.substr(start + 9));
  for (;;) {
    std::vector<std::string> v = read(
        rest, {M(":BIC:"), S, M(":NAME:"), S, M(":BRANCH:"), S, M(":CITY:"), S, M(entryEnd), S});
    // An entry without a BIC ends the list, even if others follow. This is also the normal way
    // out: after the last entry the rest is empty and ":BIC:" is not found.
    if (v[0].empty()) break;
    entries.push_back({v[0], withoutTrailingLineEnds(v[1]), withoutTrailingLineEnds(v[2]),
                       withoutTrailingLineEnds(v[3])});
    // The fifth slot holds everything behind the entry end, so each round works on a shorter text.
    rest = std::move(v[4]);
  }
  return entries;
}

CurrencyReply readCurrencies(std::string_view reply) {
  std::vector<std::string> v = read(reply, {S, M(":RC:"), S, M(":CURRENCIES:"), S});
  CurrencyReply r;
  r.returnCode = v[1];
  // A view into v[2], so v must stay alive and unchanged while the loop runs.
  std::string_view rest = v[2];
  while (!rest.empty()) {
    std::size_t end = rest.find('\xFF');
    std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    CurrencyEntry currency;
    std::string description;
    // The description is optional and needs its own template: with the longer one, a missing
    // ":DESCR:" would end the reading and leave the fraction empty. ":CODE:EUR\r\n:FRACTION:2\r\n"
    // goes through the shorter one and gives "EUR" and "2".
    if (entry.find(":DESCR:") != std::string_view::npos) {
      std::vector<std::string> e = read(entry, {M(":CODE:"), S, M(crlf), M(":DESCR:"), S, M(crlf),
                                                M(":FRACTION:"), S, M(crlf)});
      currency.code = e[0];
      description = e[1];
      currency.fraction = e[2];
    } else {
      std::vector<std::string> e =
          read(entry, {M(":CODE:"), S, M(crlf), M(":FRACTION:"), S, M(crlf)});
      currency.code = e[0];
      currency.fraction = e[1];
    }
    if (currency.code.empty()) break;
    std::string_view lines = description;
    while (!lines.empty()) {
      std::size_t lineEnd = lines.find(crlf);
      std::string_view line = lines.substr(0, lineEnd);
      if (line.empty()) break;
      currency.description.emplace_back(line);
      lines = lineEnd == std::string_view::npos ? std::string_view() : lines.substr(lineEnd + 2);
    }
    r.currencies.push_back(std::move(currency));
  }
  return r;
}

// Takes all the text after the first ":RC:". Without the tag the result is empty, which
// authenticationFlags() turns into neither found nor suspended.
std::string readAuthenticationCode(std::string_view reply) {
  return read(reply, {S, M(":RC:"), S})[1];
}

// A suspended relation also counts as found: "05" and "06" set both flags, "00" sets found alone,
// and any other code clears both.
void authenticationFlags(const std::string& returnCode, int& found, int& suspended) {
  found = returnCode == "00" || returnCode == "05" || returnCode == "06";
  suspended = returnCode == "05" || returnCode == "06";
}

} // namespace tagged
