// Writes the seed corpora of the fuzz targets: replies fitted to the verb table's grammars,
// requests, profile lines, PDUs and rule records as the system's own writers make them, and
// the sample installation's files. Each seed is a file of <corpus>/<target>/.
//   kyt-fuzz-seeds <corpus directory>
#include <kytconn/KytAPIVerbTable.h>

#include <kytcore/KytAPIIniFileAppl.h>
#include <kytcore/KytAPIIniFileKey.h>
#include <kytcore/KytAPIIniFileLine.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITree.h>

#include <kyttran/areas.h>
#include <kyttran/de.h>
#include <kyttran/pdu.h>

#include <kytprim/DataStringExpression.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/RecordRegistry.h>

#include <halden/HException.h>

#include <testkit/CheckRecords.h>
#include <testkit/DeterminationRecords.h>
#include <testkit/RuleRecordBuilder.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testkit::RuleRecordBuilder;

// Set once by main() from its argument before the seed writers run; seed() puts its directories
// below it.
fs::path corpus;

// Makes the target's directory on demand and writes the bytes unchanged, as the stream is binary:
// zero bytes, carriage returns and line feeds all count in these inputs. A name must be used once
// within a target, because a second seed of that name replaces the first.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(corpus / target);
  std::ofstream(corpus / target / name, std::ios::binary) << bytes;
}

// The path is relative to the source tree, not to the directory the program is started in. A file
// that can't be opened throws, which main() turns into a message and return code 1, so no empty
// seed stands in for it.
std::string sampleFile(const std::string& relative) {
  std::ifstream in(fs::path(KYT_SOURCE_DIR) / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A file the build writes, such as the compiled sample tables.
std::string builtFile(const std::string& relative) {
  // The build must have made the file before this program runs; otherwise the exception below ends
  // the run with return code 1.
  std::ifstream in(fs::path(KYT_BUILD_DIR) / relative, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + relative + " of the build tree");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Quoting and brackets are left to the parser's own writer, so a generated text has the form that
// the parser itself gives a tree.
std::string written(const KytAPITree& tree) {
  KytAPIParser parser;
  return parser.setTree(tree).build().stream().std();
}

// Uses parseSyntax() because the text is a grammar with placeholders and group marks, which
// instantiate() then looks for in the tree.
KytAPITree parsedSyntax(const char* grammar) {
  KytAPIParser parser;
  return parser.setStream(grammar).parseSyntax().tree();
}

// One instance of a grammar's items: numbers and words for the placeholders, a repeated group
// twice, an optional group once.
void instantiate(const KytAPITree& grammar, KytAPITree& out, int& counter) {
  // The two reserved group structures are tested before the general structure. They put their
  // items straight into out, with no brackets around them, while a plain structure becomes a
  // nested list of its own.
  for (const KytAPITree& item : grammar.nodeListC()) {
    const HString& node = item.nodeC();
    if (item.isStructure(KytAPIParser::ReservedList0.c_str())) {
      // The second pass goes on with the same counter, so the two repetitions differ in their
      // numbers and words.
      instantiate(item, out, counter);
      instantiate(item, out, counter);
    } else if (item.isStructure(KytAPIParser::ReservedList1.c_str())) {
      instantiate(item, out, counter);
    } else if (item.isStructure()) {
      // The nested group is filled before it is moved into out. The counter is passed on by
      // reference, so numbering runs on through the group and after it.
      KytAPITree group(KytAPIParser::ReservedList);
      instantiate(item, group, counter);
      out.nodeList().add(std::move(group));
    } else if (node == "%NUM") {
      // The first placeholder, if it is a number, gives 0; a later number gives the counter after
      // its increment. For "%NUM %NUM %STR" the counter starts at 0: the items are 0, then 2, then
      // S2, and the counter ends at 3. After a leading %STR, which gives S0, the first number is
      // 2, not 0.
      out.nodeList().add(
          KytAPITree(HString(static_cast<unsigned long>(counter++ == 0 ? 0 : counter))));
    } else if (node == "%STR") {
      // Takes the counter before its increment, unlike the number branch, so a word can carry the
      // same figure as the number before it.
      out.nodeList().add(KytAPITree(HString("S") + HString(static_cast<unsigned long>(counter++))));
    } else {
      // What is no placeholder is a fixed word of the grammar and must appear in the text as it
      // stands.
      out.nodeList().add(KytAPITree(node));
    }
  }
}

// The reply text a server would send for the grammar.
std::string replyFor(const char* grammar) {
  // The counter starts anew for each reply, so a grammar that begins with %NUM gets 0 as its first
  // item. The refusals written out by hand below begin with another number, such as 12 or 16.
  KytAPITree reply(KytAPIParser::ReservedRoot);
  int counter = 0;
  instantiate(parsedSyntax(grammar), reply, counter);
  return written(reply);
}

// Gives the seeds lower-case file names. The cast to unsigned char is needed because std::tolower
// is undefined for a negative char value other than EOF.
std::string lowered(const char* verb) {
  std::string name(verb);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

// Replies, grammars and requests of the request/reply language.
void languageSeeds() {
  // Two targets share the texts made here: the parser target gets a grammar or a reply alone, the
  // matching target a grammar and a text in one input.
  const std::string stream = "kytcore_KytAPIParserStreamFuzzer";
  const std::string match = "kytcore_KytAPIMatchTreesFuzzer";
  for (const KytAPIVerb& verb : KytAPIVerbTable::all()) {
    std::string name = lowered(verb.verb);
    std::string reply = replyFor(verb.grammar);
    seed(stream, name + "-grammar", verb.grammar);
    seed(stream, name + "-reply", reply);
    // The grammar and the text are divided by a zero byte. It is added as a char: added as the
    // string literal "\0" it would count as an empty string and the two parts would run together.
    seed(match, name + "-reply", std::string(verb.grammar) + '\0' + reply);
    // A request against the grammar a server checks it with.
    HString serverGrammar = KytAPIVerbTable::serverGrammar(verb);
    // A request is made in the same way as a reply, but from the server's grammar and with a
    // counter of its own.
    KytAPITree request(KytAPIParser::ReservedRoot);
    int counter = 0;
    instantiate(parsedSyntax(serverGrammar.c_str()), request, counter);
    seed(match, name + "-request", serverGrammar.std() + '\0' + written(request));
  }
  // Hand-written texts for the quoting rules. In "quotes" the doubled quotation marks stand inside
  // a quoted string, as do the brackets, and an empty string and a bare word follow. "nested" has
  // lists three deep, an empty list and a quoted word.
  const std::pair<const char*, const char*> quoted[] = {
      {"refused", "16 \"Password not valid\""},
      {"quotes", "0 \"a \"\"b\"\" (c)\" \"\" x"},
      {"nested", "0 ((a (b (c))) () \"ROOT\")"},
  };
  for (const auto& [name, text] : quoted) seed(stream, name, text);
  // The grammar asks for a number and a word, and the text ends after the number, so the match
  // runs out of items.
  seed(match, "short-reply", std::string("%NUM %STR") + '\0' + "16");
}

// Replies to the message list request that the reply fuzzer sends.
void replySeeds() {
  const std::string target = "kytconn_ReplyFuzzer";
  // Takes the grammar from the table, so the fitted reply follows a change of the verb; the other
  // seeds of this target are fixed texts.
  const KytAPIVerb& list = KytAPIVerbTable::verb(KytAPIVerbId::getMessageList);
  seed(target, "message-list", replyFor(list.grammar));
  seed(target, "empty-list", "0 LIST1 0 (FIN REPAIR 103 IN \"\")");
  seed(target, "refused", "12 \"Function not allowed\"");
  // A word stands where the other replies of this target have their leading number.
  seed(target, "not-a-number", "zero");
  seed(target, "unknown-request", "503 \"Unknown server request (GETMESSAGELIST).\"");

  // The host replies target answers the n-th request with the n-th line: a reply fitted to every
  // verb's grammar, in the table's order, and a run of refusals.
  std::string everyVerb;
  // A verb without a grammar adds no line, so the n-th line belongs to the n-th verb that has one,
  // which need not be the n-th of the table.
  for (const KytAPIVerb& verb : KytAPIVerbTable::all())
    if (verb.grammar != nullptr) everyVerb += replyFor(verb.grammar) + "\n";
  // The replies are joined into a single seed, since the target takes a whole run of lines as one
  // input.
  seed("kytconn_HostRepliesFuzzer", "every-verb", everyVerb);
  seed("kytconn_HostRepliesFuzzer", "refusals",
       "12 \"Function not allowed\"\n500 \"No such handle\"\n0\n");
}

// Each section becomes one seed, named after the section in lower case, so the section names must
// differ in more than case.
void profileLineSeeds() {
  const std::string target = "kytcore_KytAPIIniFileLineFuzzer";
  struct Appl {
    const char* name;
    std::vector<std::pair<const char*, const char*>> keys;
  } appls[] = {
      {"Logon", {{"LastUser", "SAMPLE"}, {"Server", "NodeName KYTHOST"}}},
      {"Window", {{"Title", "a \"quoted\" (title)"}, {"Position", "10 20 640 480"}}},
      {"Lines", {{"Text", "one\r\ntwo\nthree\r"}}},
      {"Reserved", {{"LIST", "ROOT"}, {"", ""}}},
      {"Empty", {}},
  };
  // The section is first dumped with its keys, and encodeLineEnds() is then applied to the whole
  // text. That order matters for the section "Lines", whose value holds the three forms of line
  // end: "\r\n", "\n" and "\r". "Empty" has no keys, and "Reserved" has one with an empty name and
  // value.
  for (const Appl& a : appls) {
    KytAPIIniFileKeys keys;
    for (const auto& [key, value] : a.keys) keys.add(KytAPIIniFileKey(key, value));
    seed(target, lowered(a.name),
         KytAPIIniFileLine::encodeLineEnds(KytAPIIniFileAppl(a.name, keys).dump()).std());
  }
  seed(target, "comment", "# comment");
}

// Network-order bytes of an envelope built in host order.
std::string wire(uint8_t* envelope) {
  // The length must be read first, because kytthtn() changes the envelope in place. On a
  // little-endian machine a length of 72 (0x0048) read after the conversion would come out as
  // 0x4800, which is 18432, and the copy would run past the buffer. The length is also given to
  // the string outright, as an envelope may hold zero bytes.
  uint16_t ll = kyttgll(envelope);
  kytthtn(envelope);
  return std::string(reinterpret_cast<const char*>(envelope), ll);
}

SPPA clientArea() {
  // Starting from zeroes leaves the fields not set here empty, and the names that strcpy puts in
  // stay terminated.
  SPPA s{};
  std::strcpy(s.local_node_name, "WS01");
  std::strcpy(s.local_appl_name, "CLIENT1");
  std::strcpy(s.server_node_name, "WS01");
  std::strcpy(s.server_appl_name, "SERVER1");
  s.local_sys_type = 'N';
  s.security_method = KYTT_METHOD_OWN;
  // The length says how many bytes of the key field count, so it must agree with the four bytes of
  // the array copied below.
  s.security_key_length = 4;
  const uint8_t key[] = {1, 2, 3, 4};
  std::memcpy(s.security_key, key, sizeof key);
  return s;
}

std::string connectRequest(bool conversationSecurity) {
  SPPA s = clientArea();
  // The second form carries a user id and password under KYTT_METHOD_NONE. The key that
  // clientArea() set stays in the area, so the two requests differ in the method, the user id and
  // the password alone.
  if (conversationSecurity) {
    s.security_method = KYTT_METHOD_NONE;
    std::strcpy(s.client_user_id, "USER1");
    std::strcpy(s.client_password, "SECRET");
  }
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  // The last argument is a constant and nothing is taken from the run, so the seed does not vary
  // between runs for that reason.
  kyttran::buildConnectRequest(envelope, s, 1700000000u);
  return wire(envelope);
}

std::string connectConfirm(char method) {
  SPPA s{};
  s.sp_timeout = 600;
  s.server_sys_type = '2';
  s.server_security_method = method;
  // A key goes with a method other than KYTT_METHOD_NONE; without one the key length stays 0 from
  // the initialisation.
  if (method != KYTT_METHOD_NONE) {
    s.security_key_length = 4;
    const uint8_t key[] = {0xAA, 0xBB, 0xCC, 0xDD};
    std::memcpy(s.security_key, key, sizeof key);
  }
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttran::buildConnectConfirm(envelope, s);
  return wire(envelope);
}

// Returns the envelope alone, though it is built from the data. A caller that wants a complete
// message appends the data itself, as the "confirm-reply" and "reply" seeds do.
std::string applicationData(const std::string& data, char authentication) {
  SPPA s{};
  s.encryption = KYTT_METHOD_NONE;
  s.authentication = authentication;
  if (authentication != KYTT_METHOD_NONE) {
    // The key is given at its stated length of 16, with bytes 0 to 15, so the input of the
    // authentication is the same on each run.
    s.authentication_key_length = 16;
    for (int i = 0; i < 16; ++i) s.authentication_key[i] = static_cast<uint8_t>(i);
  }
  // The data block takes a pointer to writable data, hence the copy; it has to live until
  // kyttgad() has returned.
  std::string buffer = data;
  DBD d{};
  d.data = buffer.data();
  // Size and used length are both set to the number of bytes: the buffer is exactly full.
  d.data_size = static_cast<uint32_t>(buffer.size());
  d.data_length = static_cast<uint32_t>(buffer.size());
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttgad(envelope, &s, &d, "seed");
  return wire(envelope);
}

std::string errorReport() {
  EI_A e{};
  e.error_type = KYTT_CLASS_KYTTSI;
  e.rc = 13;
  e.rs = 10061;
  std::strcpy(e.error_lines[0], "Partner application not found");
  std::strcpy(e.error_lines[2], "SERVER1");
  uint8_t envelope[KYTT_ENVELOPE_SIZE] = {};
  kyttran::buildErrorReport(envelope, e);
  return wire(envelope);
}

std::string trailer(uint8_t function) {
  uint8_t t[KYTT_TRAILER_SIZE];
  kyttran::buildTrailer(t, function);
  // A trailer goes through the same conversion as an envelope: its length is read from the trailer
  // itself, not taken from KYTT_TRAILER_SIZE.
  return wire(t);
}

void pduSeeds() {
  const std::string pdu = "kyttran_pdu_fuzzer";
  seed(pdu, "connect-request", connectRequest(false));
  seed(pdu, "connect-request-user", connectRequest(true));
  seed(pdu, "connect-confirm", connectConfirm(KYTT_METHOD_OWN));
  seed(pdu, "connect-confirm-none", connectConfirm(KYTT_METHOD_NONE));
  // This target gets single envelopes and trailers, so the data that the application data envelope
  // was made for is not appended.
  seed(pdu, "application-data", applicationData("0 OK", KYTT_METHOD_NONE));
  seed(pdu, "application-data-authenticated", applicationData("(PING)", KYTT_METHOD_OWN));
  seed(pdu, "error-report", errorReport());
  seed(pdu, "trailer", trailer(KYTT_TRAILER_CHANGE_DIRECTION));

  // The stream fuzzer's first byte: bit 0 puts a connect confirm and its trailer first, bit 1
  // an application data envelope for the next byte's count of data bytes.
  const std::string stream = "kytipo_stream_fuzzer";
  const std::string reply = "0 OK";
  const std::string direction = trailer(KYTT_TRAILER_CHANGE_DIRECTION);
  const std::string confirmed = connectConfirm(KYTT_METHOD_NONE) + direction;
  // The first byte is 0, so the fuzzer adds nothing and the seed has to bring its own confirm and
  // trailer. It is built as a string of one char, because the literal "\0" would give an empty
  // string.
  seed(stream, "confirm", std::string(1, '\0') + confirmed);
  seed(stream, "confirm-reply",
       std::string(1, '\0') + confirmed + applicationData(reply, KYTT_METHOD_NONE) + reply +
           direction);
  // With bit 0 set the fuzzer supplies the confirm and its trailer, so the seed starts with the
  // application data envelope, the data and the closing trailer.
  seed(stream, "reply",
       std::string(1, '\1') + applicationData(reply, KYTT_METHOD_NONE) + reply + direction);
  // 3 has bits 0 and 1 set, so the fuzzer also makes the data envelope. The next byte is the
  // count: for "0 OK" it is 4, followed by those four bytes and the trailer, without an envelope
  // in the seed.
  seed(stream, "reply-data",
       std::string(1, '\3') + static_cast<char>(reply.size()) + reply + direction);
  // The same report is used twice. Behind a 0 it stands where the confirm would be; behind a 1 the
  // fuzzer has put the confirm first, so the report comes in place of the reply.
  seed(stream, "refused", std::string(1, '\0') + errorReport() + direction);
  seed(stream, "reply-error", std::string(1, '\1') + errorReport() + direction);
  seed(stream, "terminated", std::string(1, '\1') + trailer(KYTT_TRAILER_TERMINATION));
}

void transportProfileSeeds() {
  const std::string target = "kyttran_profile_fuzzer";
  seed(target, "sample", sampleFile("sample/kyttdts.prf"));
  // Both programs are on one node: the server's node name equals the local one, and the connection
  // type is LOCAL.
  seed(target, "local",
       "LNODE\n  local_node_name = WS01\n  zir_trace_level = 3\n"
       "APPL\n  application_name = CLIENT1\n"
       "APPL\n  application_name = SERVER1\n  program_name = kythost\n"
       "SNODE\n  server_node_name = WS01\n"
       "APPL\n  application_name = SERVER1\n  connection_type = LOCAL\n"
       "  encryption = NONE\n  authentication = QTX\n"
       "CNODE\n  client_node_name = WS01\n"
       "APPL\n  application_name = CLIENT1\n  encryption = NONE\n  authentication = QTX\n");
  // Every key the profile knows, with values that the check accepts and values that it refuses.
  seed(target, "every-key",
       "LNODE\n  local_node_name = WS01\n  sa_match = yes\n  ca_match = no\n"
       "  zir_trace_level = 2\n  zir_trace_dir = /tmp\n  zir_trace_file = zir.trc\n"
       "  local_sys_type = Lindo\n  cvsec_prompt = yes\n"
       "APPL\n  application_name = CLIENT1\n  appl_trace_file = appl.trc\n"
       "  client_user_id = USER1\n  client_password = SECRET\n"
       "APPL\n  application_name = SERVER1\n  program_name = kythost\n  sp_timeout = 600\n"
       "  msg_proc_table = TABLE1.QXB\n  cvsec_user_list = ALICE BOB\n"
       "SNODE\n  server_node_name = HOST1\n  partner_host = 127.0.0.1\n  port_number = 7201\n"
       "  symb_destination = KYTAPPC\n  partner_tp_name = KYTPTNR\n  tcp_nodelay = on\n"
       "  cp_timeout = 030\n  server_sys_type = Trask/Velda\n"
       "APPL\n  application_name = SERVER1\n  informal_name = HOST\n  free_form_name = The host\n"
       "  connection_type = TCP/IP\n  encryption = DES\n  authentication = QTX\n"
       "  sec_key_modifier = MOD1\n"
       "APPL\n  application_name = SERVER2\n  connection_type = SNA\n"
       "CNODE\n  client_node_name = WS01\n"
       "APPL\n  application_name = CLIENT1\n  encryption = QTX\n  authentication = QTX\n");
  // The values lie outside what a reader can expect: 70000 is above 65535, the highest TCP port,
  // and a timeout is negative. The application SERVER1 also stands twice under the same server
  // node.
  seed(target, "refused-values",
       "LNODE\n  local_node_name = WS01\n  sa_match = maybe\n  zir_trace_level = 9\n"
       "APPL\n  application_name = CLIENT1\n"
       "SNODE\n  server_node_name = WS01\n  port_number = 70000\n  cp_timeout = -5\n"
       "  tcp_nodelay = maybe\n"
       "APPL\n  application_name = SERVER1\n  connection_type = X25\n  encryption = ROT13\n"
       "APPL\n  application_name = SERVER1\n");
  seed("cpic_sideinfo_fuzzer", "sample", sampleFile("sample/cpic-sideinfo"));
  // Mixes line ends: the first two lines end with "\r\n", the others with "\n". The ports 1 and
  // 65535 are the ends of the usable range, the hosts are given as numbers and as a name, and the
  // second entry leaves out the last field.
  seed("cpic_sideinfo_fuzzer", "destinations",
       "# names the fuzzer looks up\r\nAPPC1 127.0.0.1 7202 KYTPTNR 30\r\n"
       "A localhost 1 TP\nB ::1 65535 TP 86400\n");
}

// Rule records, preceded by the byte that chooses the reader.
// A record for the record kind target: the kind's name on a line of its own, then the record.
std::string named(std::string_view kind, const HString& record) {
  // The line end separates the name from the record, so a seed of this target can be read by name
  // and doesn't depend on the order of the registry.
  return std::string(kind) + "\n" + record.std();
}

// The reader is chosen by the value of the byte, not by a digit: reader 5 gives the byte 5, the
// same as the '\5' written out further down, and not the character "5".
std::string chosen(int reader, const HString& record) {
  return std::string(1, static_cast<char>(reader)) + record.std();
}

// The count is taken from the vector, so it agrees with the values that follow: {2, 3} gives the
// code 013, then 2, then 2 and 3. An empty vector gives the code and 0.
RuleRecordBuilder integerList(const std::vector<int>& values) {
  RuleRecordBuilder r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

// The same layout as the integer list under the code 015: the count, then the strings in order.
// Empty strings count too.
RuleRecordBuilder stringList(const std::vector<HString>& strings) {
  RuleRecordBuilder r("015");
  r.integer(static_cast<int>(strings.size()));
  for (const HString& s : strings) r.text(s);
  return r;
}

// A pair needs no count, as it is two texts; a list of pairs carries the count in front, as the
// "pairs" seed shows.
RuleRecordBuilder pair(const HString& a, const HString& b) {
  return RuleRecordBuilder("018").text(a).text(b);
}

// The three operators have codes of their own and no body; anything else is taken as the id of a
// check and written behind 112. A check whose id is "&", "!" or "|" therefore can't be named in a
// condition built here.
RuleRecordBuilder conditionElement(const HString& element) {
  if (element == "&") return RuleRecordBuilder("111");
  if (element == "!") return RuleRecordBuilder("113");
  if (element == "|") return RuleRecordBuilder("114");
  return RuleRecordBuilder("112").text(element);
}

// Elements are written in the order given, and the callers put an operator after its operands.
// {"A", "B", "&"} gives 110, the count 3, then 112 with A, 112 with B, and 111. Nothing checks
// that the operators have enough operands, which "condition-short" makes use of.
RuleRecordBuilder condition(const std::vector<HString>& elements) {
  RuleRecordBuilder record("110");
  record.integer(static_cast<int>(elements.size()));
  for (const HString& e : elements) record.shared(conditionElement(e));
  return record;
}

RuleRecordBuilder expression(std::string_view listCode, std::string_view elementCode,
                             const std::vector<std::pair<int, HString>>& elements) {
  // Serves two kinds of expression, told apart by the codes passed in. With "595", "594" and {{0,
  // "ABC"}, {1, "REL"}} the record is 595 and the count 2, then 594, 0, ABC and 594, 1, REL. The
  // elements are written in place, not as shared ones as in condition().
  RuleRecordBuilder record(listCode);
  record.integer(static_cast<int>(elements.size()));
  for (const auto& [kind, text] : elements) record.code(elementCode).integer(kind).text(text);
  return record;
}

// A check list ("120") of shared elements.
RuleRecordBuilder checkList(const std::vector<RuleRecordBuilder>& checks) {
  // checkList({}) gives the code with a count of 0, the form used below where a record must have a
  // check list but needs no checks.
  RuleRecordBuilder r("120");
  r.integer(static_cast<int>(checks.size()));
  for (const RuleRecordBuilder& c : checks) r.shared(c);
  return r;
}

// The end of a common check record: perform-only-when checks and condition, sign and user
// variable selector.
RuleRecordBuilder& checkTail(RuleRecordBuilder& r,
                             const std::vector<RuleRecordBuilder>& performOnlyWhen = {},
                             const std::vector<HString>& when = {}) {
  // Appends to the record passed in and returns that same record, so the fields before the tail
  // must already be there. The order is fixed: check list, text, condition, then the two zeroes.
  return r.shared(checkList(performOnlyWhen))
      .text("")
      .shared(condition(when))
      .integer(0)
      .integer(0);
}

// A common check record of the data handed over (condition source 9, reference level 0) with a
// part selection.
RuleRecordBuilder dataCheck(const HString& id,
                            const std::vector<RuleRecordBuilder>& performOnlyWhen = {},
                            const std::vector<HString>& when = {}) {
  // The fields are written one after another without names, so their order is what gives them
  // their meaning to the reader; a field added or left out shifts those behind it.
  RuleRecordBuilder r("121");
  r.text(id).integer(9).raw("0").raw("1").raw("0").boolean(false).integer(1).integer(3);
  // checkTail() returns a reference to the local record, and the return by value copies it before
  // the local goes.
  return checkTail(r, performOnlyWhen, when);
}

// Check records whole, for the record kind fuzzer: lists of every kind, a perform-only-when
// condition, and common records with their level and sign fields.
void checkSeeds(const std::string& kinds, const std::vector<RecordKindEntry>& entries) {
  // Gives the place of a kind in the registry and throws when the name is not there.
  auto index = [&](std::string_view name) {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].name == name) return static_cast<int>(i);
    throw std::runtime_error("no record kind " + std::string(name));
  };
  // The places are not used, the calls are there for the exception: if one of these kinds is no
  // longer registered under its name, the run stops instead of writing seeds under a name that
  // finds no reader.
  for (const char* name : {"CCheckList", "CCheck", "CCheckPointer"}) index(name);
  // A special check is its own code followed by a whole common record, including the code 121 and
  // the tail. The fields that belong to the kind come after that and are added by the caller.
  auto kind = [](std::string_view code, const HString& id) {
    return RuleRecordBuilder(code).record(dataCheck(id));
  };
  // The common record alone comes first, then special kinds with differing fields behind it: none
  // for 131, one integer for 125, an integer and lines for 139.
  std::vector<RuleRecordBuilder> all{
      dataCheck("C"),
      kind("122", "M").raw("2").integer(15).boolean(true).integer(2).text("CUR"),
      kind("125", "D").integer(20),
      kind("131", "CUR"),
      kind("139", "X").integer(42).lines({"a", "b"}),
      kind("141", "Q").text("Create")};
  all.push_back(kind("124", "K124").text("own"));
  all.push_back(kind("130", "PRS").boolean(true));
  all.push_back(kind("135", "NOC").raw("4").text("3").shared(expression("595", "594", {{1, "N"}})));
  // The compared values are checks themselves, so this record has a complete check list nested in
  // it.
  all.push_back(kind("137", "CMP")
                    .shared(checkList({dataCheck("V1"), dataCheck("V2")}))
                    .integer(2)
                    .integer(1));
  all.push_back(kind("138", "FPO").raw("3").text("2").shared(expression("595", "594", {{0, "2"}})));
  // The flag decides the form of the rest: after true comes a shared list of integers, after false
  // two plain integers. Both forms are kept in the list.
  all.push_back(kind("126", "LF").boolean(true).shared(integerList({8, 11})));
  all.push_back(kind("126", "LM").boolean(false).integer(0).integer(3));
  all.push_back(kind("127", "LIT")
                    .integer(0)
                    .text("ABC")
                    .shared(expression("595", "594", {{0, "ABC"}, {1, "REL"}})));
  all.push_back(kind("128", "DIR").boolean(true));
  all.push_back(kind("129", "OPT").text("ABDK"));
  all.push_back(kind("132", "USR").integer(7).lines({"control"}));
  all.push_back(kind("133", "EMP"));
  all.push_back(kind("134", "RNG").raw("1").text("0A").text("FF"));
  all.push_back(kind("136", "SUM")
                    .shared(checkList({dataCheck("S1"), dataCheck("S2")}))
                    .integer(2)
                    .integer(1)
                    .text("S")
                    .text("N"));
  all.push_back(kind("140", "TRU"));
  all.push_back(kind("142", "ENV").text("KYT_SEED").text("YES"));
  all.push_back(kind("143", "PLT").boolean(true).boolean(false));
  all.push_back(kind("144", "POS").integer(2));
  // Last: without loaded character sets its key is not found and the list ends here.
  all.push_back(kind("123", "CS").text("DIGITS").boolean(false).integer(1).integer(4));
  // The id C is in the list a second time, after its first element. Where reading ends at the
  // character set check before it, this element is not reached.
  all.push_back(dataCheck("C"));
  seed(kinds, "CCheckList-every-kind", named("CCheckList", checkList(all)));
  // Check S holds its own list, P and P2, and a condition over their ids. The condition reads P
  // and P2, joined by "&", then "!" applied to the result. The ids in the condition have to match
  // those of the list for it to find its operands.
  seed(kinds, "CCheckList-perform-only-when",
       named("CCheckList", checkList({dataCheck("S", {dataCheck("P"), kind("125", "P2").integer(3)},
                                                {"P", "P2", "&", "!"})})));
  // The record ends after the count, so a reader that took -3 for a number of elements would find
  // nothing to read.
  seed(kinds, "CCheckList-negative-count",
       named("CCheckList", RuleRecordBuilder("120").integer(-3)));
  // Written out field by field, because dataCheck() has fixed values for the source and the
  // levels; the common end still comes from checkTail().
  RuleRecordBuilder levels("121");
  levels.text("L")
      .integer(5)
      .raw("1")
      .text("32A")
      .integer(3)
      .integer(1)
      .text("2")
      .raw("1")
      .integer(0)
      .boolean(true)
      .integer(0)
      .shared(integerList({2, 3}));
  seed(kinds, "CCheck-levels", named("CCheck", checkTail(levels)));
  // The levels are nested here: the outer 020 record has a count of 1, and its one inner 020
  // record has the number 2 and a list holding 1.
  RuleRecordBuilder messageLevels("121");
  messageLevels.text("S")
      .integer(14)
      .raw("2")
      .integer(4)
      .boolean(false)
      .integer(0)
      .shared(integerList({1}))
      .raw("2")
      .shared(RuleRecordBuilder("020").integer(1).record(
          RuleRecordBuilder("020").integer(2).shared(integerList({1}))));
  seed(kinds, "CCheck-message-levels", named("CCheck", checkTail(messageLevels)));
  RuleRecordBuilder related("121");
  // The end is written by hand instead of with checkTail(), since that would put 0 behind the
  // condition, and this record has a related check's id and further fields there.
  related.text("R")
      .integer(12)
      .raw("1")
      .raw("0")
      .boolean(true)
      .integer(2)
      .integer(0)
      .shared(checkList({}))
      .text("")
      .shared(condition({}))
      .text("R1")
      .integer(1)
      .text("4")
      .text("D")
      .integer(2);
  seed(kinds, "CCheck-related-sign", named("CCheck", related));
  // The pointer record has no code of its own: the builder starts empty and the shared check is
  // its whole content.
  seed(kinds, "CCheckPointer-date",
       named("CCheckPointer", RuleRecordBuilder().shared(kind("125", "D").integer(4))));

  // Cross-check rules, one with an error group (refused without groups), and the cross checks
  // of a repeatable sequence that hold them.
  auto rule = [](const HString& group, const HString& cursor, const HString& prefix) {
    RuleRecordBuilder r("570");
    // The number behind the group goes with it: 0 for an empty group, 2191 when a group is named.
    r.text("RULE").boolean(true).text("").text(group).integer(group.isEmpty() ? 0 : 2191);
    r.shared(stringList({"%CUR", "%O "})).text("").raw("00003abc").text("");
    return r.text(cursor).shared(condition({"A", "B", "&"})).text(prefix);
  };
  // A rule has its number in front. The record reads 571, the count 2, then 1 and the first rule,
  // 2 and the second. The same record is used again below as a shared part of the 572 record.
  RuleRecordBuilder rules("571");
  rules.integer(2).integer(1).record(rule("", "A", "PFX")).integer(2).record(rule("", "B", ""));
  seed(kinds, "CCrossCheckRuleList-rules", named("CCrossCheckRuleList", rules));
  // The same rule layout with a group name set, which the list above leaves empty.
  seed(kinds, "CCrossCheckRuleList-group",
       named("CCrossCheckRuleList",
             RuleRecordBuilder("571").integer(1).integer(1).record(rule("GRP", "A", ""))));
  // One numbered entry, built from the inside out: the rules list from above, an empty check list
  // and a list with check A are shared elements of a 572 record, which is the entry of the 573
  // list.
  RuleRecordBuilder rsChecks("573");
  rsChecks.integer(1).integer(1).record(RuleRecordBuilder("572")
                                            .integer(2)
                                            .shared(checkList({dataCheck("A")}))
                                            .shared(checkList({}))
                                            .shared(rules));
  seed(kinds, "CRSCrossCheckList-entry", named("CRSCrossCheckList", rsChecks));
}

// A message table of two types, the second an alias of the first, whose layout holds a
// repeatable sequence around a sequence, and a network literal.
RuleRecordBuilder messageKey(const char* type) {
  // Used both in the table's list of keys and in front of the message bodies, so the two places
  // agree on how a type is written.
  return RuleRecordBuilder("501").boolean(false).boolean(false).text(type).text("").text("");
}

RuleRecordBuilder emptyPairs() { return RuleRecordBuilder("019").integer(0); }

RuleRecordBuilder messageLayout() {
  // The opening records are built first because they are long; the closing ones are short enough
  // to be written in the layout itself.
  RuleRecordBuilder beginRS("512");
  beginRS.integer(1)
      .integer(4)
      .integer(1)
      .integer(3)
      .text("")
      .boolean(true)
      .shared(emptyPairs())
      .integer(0)
      .lines({})
      .integer(0)
      .text("");
  // Six flags end this record, while the sequence record below ends with seven, so the two loops
  // can't share a count.
  for (int i = 0; i < 6; ++i) beginRS.boolean(false);
  RuleRecordBuilder beginSequence("514");
  beginSequence.integer(2)
      .integer(3)
      .boolean(false)
      .text("B")
      .boolean(false)
      .shared(emptyPairs())
      .integer(5)
      .lines({"x"})
      .integer(0)
      .text("");
  for (int i = 0; i < 7; ++i) beginSequence.boolean(false);
  RuleRecordBuilder layout("510");
  // The count 5 must match the five shared entries. They are properly nested: 512 opens number 1,
  // 514 opens number 2, 515 closes 2, 513 closes 1, and the literal stands after both.
  layout.raw(" ")
      .boolean(false)
      .text("?")
      .integer(5)
      .shared(beginRS)
      .shared(beginSequence)
      .shared(RuleRecordBuilder("515").integer(2).integer(0))
      .shared(RuleRecordBuilder("513").integer(1).integer(1))
      .shared(RuleRecordBuilder("544").text("{4:"));
  return layout;
}

// Imbedded message entries: one typed by expressions over related data, one by an exit.
RuleRecordBuilder imbeddedMessageLayout() {
  // The first integer of a 516 record separates the two forms here: 0 for the one with a check
  // list and expressions, 1 for the one with an exit's lines.
  RuleRecordBuilder byExpressions("516");
  byExpressions.integer(0).integer(1).shared(checkList({dataCheck("T")}));
  // Four pairs of an empty text and an expression. Two of the expressions start with an empty text
  // element, and all four refer to T, the check in the list written just before.
  for (const char* text : {"CAT", "103", "", ""})
    byExpressions.text("").shared(expression("595", "594", {{0, text}, {1, "T"}}));
  byExpressions.boolean(false).boolean(true).boolean(false).boolean(true).text("B").integer(0);
  RuleRecordBuilder byExit("516");
  byExit.integer(1).integer(2).integer(4).lines({"control"});
  byExit.boolean(true).boolean(false).boolean(true).boolean(false).text("").integer(0);
  RuleRecordBuilder layout("510");
  layout.raw(" ").boolean(false).text("").integer(2).shared(byExpressions).shared(byExit);
  return layout;
}

RuleRecordBuilder messageIndex() {
  RuleRecordBuilder index("504");
  index.integer(2);
  // The first entry has the number 1 and an empty 507 list. The second has the number 2 and a 507
  // list with one 506 record. The numbers 1 and 2 are also the first fields of the opening records
  // in messageLayout().
  index.code("503").code("014").integer(1).text("rs").code("507").integer(0).integer(1);
  index.code("503")
      .code("014")
      .integer(2)
      .text("sequence")
      .code("507")
      .integer(1)
      .code("506")
      .boolean(true)
      .integer(1)
      .integer(2);
  return index;
}

HString messageTable() {
  // The parts are built from the inside out, as alias and body are preceded by their length in the
  // table and must be complete before it can be written: data and alias go into body, body into
  // table.
  RuleRecordBuilder data;
  data.text("Transfer").boolean(false).boolean(true);
  for (int i = 0; i < 5; ++i) data.text("");
  // Index and layout come from the functions above and describe the same two sequences, so a
  // change to the numbers of one has to be made in the other.
  data.record(messageIndex())
      .record(messageLayout())
      .record(RuleRecordBuilder("201").integer(0).integer(0))
      .text("SCREEN")
      .integer(0)
      .record(RuleRecordBuilder("531").integer(0).integer(0))
      .text("NET");
  data.shared(RuleRecordBuilder("120").integer(0))
      .shared(RuleRecordBuilder("120").integer(0))
      .shared(RuleRecordBuilder("571").integer(0))
      .shared(RuleRecordBuilder("573").integer(0))
      .shared(emptyPairs())
      .boolean(false)
      .boolean(true);
  // The alias has a key, a name and a flag but no index or layout of its own; those are in the
  // data of type 103 before it.
  RuleRecordBuilder alias;
  alias.record(messageKey("199")).text("Alias").boolean(true);
  for (int i = 0; i < 5; ++i) alias.text("");
  RuleRecordBuilder body;
  body.raw("---")
      .record(messageKey("103"))
      .record(data)
      .integer(1)
      .integer(static_cast<int>(alias.length()))
      .record(alias);
  RuleRecordBuilder table;
  // The header lists both keys, 103 and 199, though one body follows: the second type is within
  // that body as the alias.
  table.raw(testkit::tableText(2, "STAMP0000001", {messageKey("103"), messageKey("199")}).view())
      .integer(1)
      .boolean(true)
      .integer(static_cast<int>(body.length()))
      .record(body)
      .text("Category")
      .shared(emptyPairs());
  return table.str();
}

void ruleSeeds() {
  // The rules file as the build generates it for the sample installation.
  seed("kytproc_RulesFileFuzzer", "sample", builtFile("share/kyt/sample/TABLES/VOVIVIDU.QXB"));
  const std::string expressions = "kytprim_ExpressionFuzzer";
  // The elements are in postfix order: A and B are joined by "&", C is added with "|", and "!" is
  // applied to the result. The record has a count of 6.
  seed(expressions, "condition", chosen(0, condition({"A", "B", "&", "C", "|", "!"})));
  // An operator for two operands with one in front of it.
  seed(expressions, "condition-short", chosen(0, condition({"A", "&"})));
  // Fields too short for their codes: once an "&" and an id shared one element.
  seed(expressions, "condition-short-fields",
       chosen(0, RuleRecordBuilder("110")
                     .integer(4)
                     .shared(conditionElement("A"))
                     .shared(conditionElement("B"))
                     .integer(0)
                     .record(conditionElement("&"))
                     .integer(0)
                     .record(conditionElement("C"))));
  // The doubled backslash puts the four characters \x41 into the record, not the letter A, so
  // turning them into a character is left to whoever reads it.
  seed(expressions, "data-string",
       chosen(1, expression("595", "594", {{0, "MT"}, {1, "A"}, {0, "\\x41"}})));
  seed(expressions, "data-string-scan", chosen(1, expression("595", "594", {{1, "B"}, {1, "Z"}})));
  // The kinds are taken from the class, not written as numbers, so the seeds follow if its values
  // change.
  constexpr int number = CMessageDeterminationPositionExpression::number;
  constexpr int reference = CMessageDeterminationPositionExpression::resultReference;
  constexpr int operation = CMessageDeterminationPositionExpression::operation;
  // Postfix again: 5 and A are added, then B is taken off, so with A = 3 and B = 2 the result
  // would be 5 + 3 - 2 = 6.
  seed(expressions, "position",
       chosen(2, expression("597", "596",
                            {{number, "5"},
                             {reference, "A"},
                             {operation, "+"},
                             {reference, "B"},
                             {operation, "-"}})));
  // Division by a reference, so the value found for C decides what the divisor is.
  seed(expressions, "position-division",
       chosen(2, expression("597", "596", {{reference, "A"}, {reference, "C"}, {operation, "/"}})));

  const std::string lists = "kytprim_RuleListFuzzer";
  seed(lists, "integer-list", chosen(0, integerList({12, -3, 99999})));
  // An 020 record holds either further 020 records or a list of integers. Here the outer one
  // counts two inner records, the second of them with an empty list.
  seed(lists, "message-levels",
       chosen(1, RuleRecordBuilder("020")
                     .integer(2)
                     .record(RuleRecordBuilder("020").integer(1).shared(integerList({2, 1})))
                     .record(RuleRecordBuilder("020").integer(4).shared(integerList({})))));
  seed(lists, "strings", chosen(2, stringList({"FIN", "", "MT103"})));
  seed(
      lists, "pairs",
      chosen(3, RuleRecordBuilder("019").integer(2).record(pair("A", "a")).record(pair("B", "b"))));
  seed(lists, "shared", chosen(4, RuleRecordBuilder().shared(integerList({7, 8}))));
  // Read once and used twice: here behind the byte 5, and further down behind the byte 7 for
  // another target, whose readers are numbered differently.
  const std::string charsets = builtFile("share/kyt/sample/TABLES/CHARSETS.CST");
  seed(lists, "character-sets", std::string(1, '\5') + charsets);
  seed(lists, "character-set-exit",
       chosen(
           5,
           testkit::tableText(
               7, "STAMP0000001",
               {RuleRecordBuilder("016").text("E1").integer(1).text("exit").integer(3).lines({"x"}),
                RuleRecordBuilder("016").text("A").integer(0).text("a").text("abc")})));

  // One seed per registered record kind, chosen by its place in the registry: its record code and
  // a short body, for the reader to accept or refuse. A kind added to the registry moves the
  // others, so the seeds are written anew with it.
  const std::string kinds = "kytprim_RecordKindFuzzer";
  // The registry itself drives the loop, so a newly registered kind gets its seed without a change
  // here.
  const std::vector<RecordKindEntry> entries = recordKinds();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Some kinds are registered without a record code; their seed has just the short body. With a
    // code the record is the code, then the integer 1 and the text A.
    RuleRecordBuilder record =
        entries[i].code.empty() ? RuleRecordBuilder() : RuleRecordBuilder(entries[i].code);
    // The file is named after the kind alone, so the further seeds for a kind need a longer or
    // different name, or they would replace this one.
    seed(kinds, std::string(entries[i].name), named(entries[i].name, record.integer(1).text("A")));
    if (entries[i].name == "MessageTable")
      seed(kinds, "message-table", named(entries[i].name, messageTable()));
    if (entries[i].name == "CMessageControlList") {
      // The same layouts serve as part of the message table and alone here, so the list's reader
      // can be reached without a valid table around it.
      seed(kinds, "message-layout", named(entries[i].name, messageLayout()));
      seed(kinds, "message-layout-imbedded", named(entries[i].name, imbeddedMessageLayout()));
      // A screen layout holding every screen kind (field, repeatable sequence, sequence,
      // imbedded message, condition and label), as the screen tests build it.
      seed(kinds, "CMessageControlList-screen",
           named(entries[i].name,
                 HString("510 "
                         "00000000800041521004SW2000001006SCREEN0001201500001001x000285220000100004"
                         "005Rates000001000012525001u00000000135230000100002000245260000100006001P0"
                         "00020000013527000010000500018528000011006SCREEN00046524001u00001000081200"
                         "0000001u0000811000000001u")));
    }
    // Field tables as the field table tests write them: one field, and three with an alias, a
    // base field and a skipped one.
    if (entries[i].name == "FieldTable") {
      seed(
          kinds, "FieldTable-one-field",
          named(entries[i].name,
                HString(
                    "Zanto_"
                    "Field00011STAMP00000010080000100710004SW200000000000000000000000001100504---00"
                    "710004SW2000000000000000000000000217002000010020400100001000022000135310000000"
                    "000001"
                    "6701000001001540090001401500001003REF00010110001353100000000000000812000000000"
                    "000201"
                    "100000100007112001C005GROUP050030001301500001002%"
                    "100000004skip0000812000000000040000"
                    "020100002200006SCREEN000000008120000000000000811000000000000084210000010007121"
                    "200000"
                    "9Reference00001211000010000100001000010001600002000000820600000200007SCREEN200"
                    "000000"
                    "812000000000000081100000000010000120500002200006SCREEN000200007SCREEN200010000"
                    "0")));
      seed(
          kinds, "FieldTable-three-fields-with-alias-base-and-skipped",
          named(entries[i].name,
                HString(
                    "Zanto_"
                    "Field00011STAMP00000010080000400710004SW200000000000000000000000710004SW210000"
                    "000000000000000000710004SW220000000000000000000000710004SW23000000000000000000"
                    "000000"
                    "3100545---"
                    "00710004SW2000000000000000000000000217002000010020400100001000022000135310"
                    "0000000000016701000001001540090001401500001003REF00010110001353100000000000000"
                    "812000"
                    "000000000201100000100007112001C005GROUP050030001301500001002%"
                    "100000004skip0000812000"
                    "000000040000020100002200006SCREEN000000008120000000000000811000000000000084210"
                    "000010"
                    "0071212000009Reference00001211000010000100001000010001600002000000820600000200"
                    "007SCR"
                    "EEN200000000812000000000000081100000000010000120500002200006SCREEN000200007SCR"
                    "EEN200"
                    "01000010003600710004SW2100000000000000000000001x100080---"
                    "00710004SW22000000000000000"
                    "000001004BASE00710004SW200000000000000000000000000000504---"
                    "00710004SW230000000000000"
                    "000000000021700200001002040010000100002200013531000000000000167010000010015400"
                    "900014"
                    "01500001003REF0001011000135310000000000000081200000000000020110000010000711200"
                    "1C005G"
                    "ROUP050030001301500001002%"
                    "100000004skip0000812000000000040000020100002200006SCREEN00"
                    "00000081200000000000008110000000000000842100000100071212000009Reference0000121"
                    "100001"
                    "0000100001000010001600002000000820600000200007SCREEN20000000081200000000000008"
                    "110000"
                    "0000010000120500002200006SCREEN000200007SCREEN2000100000")));
    }
    if (entries[i].name == "CMessageIndexList")
      seed(kinds, "message-index", named(entries[i].name, messageIndex()));
    // The reader of a whole determination table also gets a table with every kind of rule.
    // The whole-table readers also get the compiled sample tables.
    if (entries[i].name == "DefaultSettingTable")
      seed(kinds, "DefaultSettingTable-sample",
           named(entries[i].name, HString(builtFile("share/kyt/sample/TABLES/HEADERS.DST"))));
    if (entries[i].name == "CodeWordTable")
      seed(kinds, "CodeWordTable-sample",
           named(entries[i].name, HString(builtFile("share/kyt/sample/TABLES/CODES.CDT"))));
    if (entries[i].name == "DeterminationTable")
      seed(kinds, "DeterminationTable-rules",
           named(entries[i].name, testkit::determination::sampleTable()));
  }
  // Comes after the loop and gets the same entries, whose names it checks before it builds its
  // records.
  checkSeeds(kinds, entries);
  // Whole network rules: separations of every kind, subfield rules of both lengths, network ids
  // with an alias group.
  auto separationTail = [&](RuleRecordBuilder kind, const std::vector<HString>& when) {
    // Takes the record by value, as it appends the common end before measuring: the length in
    // front has to cover the kind's own fields, the empty check list, the empty text and the
    // condition.
    kind.shared(RuleRecordBuilder("120").integer(0)).text("").shared(condition(when));
    return RuleRecordBuilder().integer(static_cast<int>(kind.length())).record(kind);
  };
  // The count 5 stands for the five records 101 to 105, with the length from separationTail() in
  // front of each. The ids in their conditions have no check behind them, as the check lists are
  // empty.
  RuleRecordBuilder separations("100");
  separations.integer(5)
      .record(separationTail(RuleRecordBuilder("101").integer(4), {"A"}))
      .record(separationTail(RuleRecordBuilder("102").text("\\x2F").raw("1"), {}))
      .record(separationTail(
          RuleRecordBuilder("103").integer(9).text("A").raw("2").integer(1).integer(3), {}))
      .record(separationTail(RuleRecordBuilder("104"), {"A", "!"}))
      .record(separationTail(RuleRecordBuilder("105").integer(5).lines({"x"}), {}));
  seed(kinds, "separation-list", named("CSeparationList", separations));
  auto subfieldTail = [&](RuleRecordBuilder rule) {
    return rule.boolean(true)
        .shared(RuleRecordBuilder("120").integer(0))
        .text("")
        .shared(condition({"I"}))
        .integer(3)
        .lines({"edit"});
  };
  RuleRecordBuilder fixedSubfield = subfieldTail(RuleRecordBuilder("011")
                                                     .text("/")
                                                     .text("\\x2F")
                                                     .raw("1")
                                                     .boolean(true)
                                                     .integer(5)
                                                     .boolean(true)
                                                     .text("0")
                                                     .boolean(true)
                                                     .boolean(false)
                                                     .text("0")
                                                     .boolean(true)
                                                     .text(" "));
  // Has "2" where the fixed form has "1", and the shared list of separations in place of the
  // length fields.
  RuleRecordBuilder separatedSubfield = subfieldTail(
      RuleRecordBuilder("011").text(":").text("").raw("2").boolean(false).shared(separations));
  seed(kinds, "subfield-net-fixed", named("CSubfieldNet", fixedSubfield));
  seed(kinds, "subfield-net-separated", named("CSubfieldNet", separatedSubfield));
  // The count 3 stands for A, B and C, and only B is followed by a subfield record. Behind the
  // last id comes the count 1 for the alias groups: a 532 record with two ids, B and A, both
  // defined above it.
  RuleRecordBuilder ids("531");
  ids.integer(3)
      .code("530")
      .text("A")
      .integer(2)
      .boolean(true)
      .code("530")
      .text("B")
      .integer(2)
      .boolean(false)
      .record(fixedSubfield)
      .code("530")
      .text("C")
      .integer(9)
      .boolean(false)
      .integer(1)
      .code("532")
      .integer(2)
      .text("B")
      .text("A");
  seed(kinds, "network-ids", named("CNetworkIdList", ids));
  // These two hold an empty check list and an empty condition, already as shared elements, so the
  // records below put them in with record() and not with shared().
  RuleRecordBuilder noChecks = RuleRecordBuilder().shared(RuleRecordBuilder("120").integer(0));
  RuleRecordBuilder noCondition = RuleRecordBuilder().shared(RuleRecordBuilder("110").integer(0));
  // Screens as the table compiler writes them: a message layout of fields and sequences, field
  // screens with an option entry, a list box and a multi-line edit.
  seed(kinds, "CScreenIdList-message-layout",
       named("CScreenIdList",
             HString(
                 "20100001200006SCREEN0001000081200000000000008110000000000510 0000000070003752100"
                 "4SW2000001006SCREEN0000801500000000285220000100004005Lines000000000037521004SW61"
                 "00001006SCREEN0000801500000000135230000100002000305260000200007007Closing0000000"
                 "00037521004SW6200001006SCREEN000080150000000013527000020000500000")));
  seed(kinds, "CFieldScreenList-lines",
       named("CFieldScreenList",
             HString(
                 "210000030007621200001459 Beneficiary00000211000000000000000000010001600001000000"
                 "8206000000011421610000100001000000000000000000000000010005SWIFT00000001h00000000"
                 "21100027000000000000001000340000000000082060000000114216300002000010000500000000"
                 "00000000000010005SWIFT00000001h0000000021100027000010000100004000350000000000082"
                 "0600000")));
  seed(kinds, "CFieldScreenList-option-and-list",
       named("CFieldScreenList",
             HString(
                 "21000005000642120000022300000211000000000000000000010000200001000000820600000001"
                 "2421600000000000000000000000000000000000010015AlphabeticUpper00000001h0000000021"
                 "100002000000000000001000010000001000082060000000078212000016Instruction code0000"
                 "02110000400000000000000100018000010000008206000000013821300001000010005101900002"
                 "018004CHQB013Pay by cheque018004HOLD004Hold1001h00000000000000002110002700000000"
                 "00000010000400000000000820600000001142161000010000200000000000000000000000001000"
                 "5SWIFT00000001h00000000211000320000000000000010003000000000000820600000")));
  seed(kinds, "data-area-net",
       named("CDataAreaNet", RuleRecordBuilder("003")
                                 .text("(")
                                 .text("\\x0D\\x0A")
                                 .boolean(false)
                                 .raw("2")
                                 .boolean(true)
                                 .record(noChecks)
                                 .text("")
                                 .record(noCondition)));
  // A further line of a text field: no start separator, identified by the text at the cursor.
  seed(kinds, "data-area-net-identified",
       named("CDataAreaNet",
             RuleRecordBuilder("003")
                 .text("")
                 .text("\\x0D\\x0A")
                 .boolean(false)
                 .raw("2")
                 .boolean(false)
                 .shared(testkit::checks::checkListRecord(
                     {testkit::checks::textAtCursor("TAG", ":", testkit::checks::notEqualTo),
                      testkit::checks::textAtCursor("END", "-", testkit::checks::notEqualTo)}))
                 .text("")
                 .shared(condition({"TAG", "END", "&"}))));
  // The two tag texts differ on purpose: the second has a single backslash before the O once the
  // C++ escape is resolved.
  seed(kinds, "net-field",
       named("CMessageNetField", RuleRecordBuilder("541")
                                     .text("32")
                                     .integer(1)
                                     .text("N")
                                     .text(":32:")
                                     .text(":32\\O:")
                                     .text("\\x0D\\x0A")
                                     .boolean(false)
                                     .raw("1")
                                     .record(noChecks)
                                     .text("")
                                     .record(noCondition)
                                     .text("")
                                     .text("A")));
  seed(kinds, "net-literal", named("CMessageNetLiteral", RuleRecordBuilder("544").text("{4:")));
  seed(kinds, "net-edit",
       named("CMessageNetEdit", RuleRecordBuilder("548").integer(1).lines({"one", "two"})));
  // The checks, the empty text and the condition come twice, with an empty text between the two
  // sets, so the repeated calls are not a duplicate to be removed.
  seed(kinds, "net-begin-rs",
       named("CMessageNetBeginRS", RuleRecordBuilder("542")
                                       .integer(1)
                                       .integer(4)
                                       .text("[")
                                       .text("]")
                                       .text("(")
                                       .text(")")
                                       .raw("0")
                                       .record(noChecks)
                                       .text("")
                                       .record(noCondition)
                                       .text("")
                                       .record(noChecks)
                                       .text("")
                                       .record(noCondition)
                                       .text("")));
  seed(kinds, "net-end-rs",
       named("CMessageNetEndRS", RuleRecordBuilder("543").integer(1).integer(2)));
  seed(kinds, "net-imbedded-message",
       named("CMessageNetImbeddedMessage", RuleRecordBuilder("545")
                                               .integer(1)
                                               .boolean(false)
                                               .text("N")
                                               .text("{")
                                               .text("}")
                                               .raw("0")
                                               .record(noChecks)
                                               .text("")
                                               .record(noCondition)));

  const std::string fields = "kytprim_FieldReaderFuzzer";
  // The kinds 0 to 6 are taken by the tables of the loop below, and 7 is the reader for character
  // sets.
  seed(fields, "character-sets", std::string(1, '\7') + charsets);
  // The number is used twice, as the byte that chooses the reader and as the table kind in the
  // header, so header and reader agree. The two records in the table cover a negative number, an
  // escaped character and several lines.
  for (int kind = 0; kind < 7; ++kind)
    seed(fields, "table-" + std::to_string(kind),
         chosen(kind, testkit::tableText(kind, "STAMP0000001",
                                         {integerList({1, -2}),
                                          RuleRecordBuilder().boolean(true).text("A\\x41").lines(
                                              {"one", "two"})})));
}

// Network text of one field, behind the number of the field definition it is mapped with.
void networkFieldSeeds() {
  // The byte in front is the number of the field definition, 0 to 2. Texts under the same number
  // are mapped by the same definition, so they differ just in what the network sent.
  const std::string target = "kytnet_FieldNetFuzzer";
  seed(target, "lines", chosen(0, ":20:FIRST LINE\r\nSECOND LINE\r\n"));
  // The next field's tag follows directly, so reading has to stop there and not take it as a
  // second line.
  seed(target, "one-line", chosen(0, ":20:ONE\r\n:21:"));
  seed(target, "option-subfields", chosen(1, ":20A:AB/CD|(XYZ\r\n"));
  seed(target, "option-short", chosen(1, ":20B:AB\r\n"));
  seed(target, "no-separator", chosen(2, "AB-C?-D"));
  seed(target, "option-separator", chosen(2, "/A/X-Y"));
}

} // namespace

// The pieces of exception reports as the class library hands them to a trace function, one
// seed each, for the batch companion's reading of them.
class PieceSeeds : public HException::TraceFn {
public:
  // Starts a numbering of its own for each object, so two objects need different prefixes or the
  // later one would overwrite the seeds of the first.
  explicit PieceSeeds(std::string prefix) : prefix_(std::move(prefix)) {}
  // Called by logData() with one piece of the report at a time. The count is raised before use, so
  // the files are named from 1 on, such as located-1 and located-2.
  void write(const char* buffer) override {
    seed("kytclix_ReportPieceFuzzer", prefix_ + "-" + std::to_string(++count_), buffer);
  }

private:
  std::string prefix_;
  int count_ = 0;
};

void reportPieceSeeds() {
  // This exception has two texts, an error code group and a location, while the one below has a
  // single text and no location, so the two reports are cut into different pieces.
  HException located("first text line", 72);
  located.setText("second text line").setErrorCodeGroup("KYTApiServerServices");
  located.addLocation(HExceptionLocation("kytaserv", "KytAPIServer::attach()", 412));
  PieceSeeds("located").logData(located);
  HException unlocated("0");
  PieceSeeds("unlocated").logData(unlocated);
}

// Uninstall strings of an older installation: the directory after " -c" up to the
// registration library, the one of the uninstall log after " -f", and neither.
void uninstallStringSeeds() {
  // The first string has both switches, with the log's path in quotation marks, the second has the
  // log alone without them, and the third has no switch at all.
  const std::string target = "kytinfo_UninstallStringFuzzer";
  seed(target, "registration",
       "C:\\WINDOWS\\IsUninst.exe -f\"C:\\Zanto\\Uninst.isu\" -cC:\\Zanto\\_ISREG32.DLL");
  seed(target, "log-file", "C:\\WINDOWS\\IsUninst.exe -fC:\\Prog\\Zanto\\DeIsL1.isu");
  seed(target, "neither", "C:\\WINDOWS\\uninstall.exe");
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kyt-fuzz-seeds <corpus directory>\n";
    return 2;
  }
  // Must come before the calls below, since seed() builds its paths from it.
  corpus = argv[1];
  // The writers don't build on one another. The first exception ends the run with return code 1,
  // and the seeds written up to then stay in the directory. A wrong number of arguments gives 2
  // and writes nothing.
  try {
    languageSeeds();
    replySeeds();
    profileLineSeeds();
    pduSeeds();
    transportProfileSeeds();
    ruleSeeds();
    networkFieldSeeds();
    reportPieceSeeds();
    uninstallStringSeeds();
  } catch (const std::exception& e) {
    std::cerr << "kyt-fuzz-seeds: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
