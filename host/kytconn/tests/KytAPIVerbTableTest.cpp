// The host verb table: every verb's request text built from its arguments, checked against the
// text a server expects and against the server's argument template; every reply grammar against
// a fitting reply and a malformed one.
#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIVerbTable.h>

#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using V = KytAPIVerbId;
using Arg = KytAPIArgument;

// Checks the verb table in both directions. For requests, the table turns a verb and its arguments
// into a tree, text() writes that tree out for comparison with a hand-written string, and the same
// string is parsed again and matched against the server's grammar. For replies, sample texts go
// through parseStream() and fits() against the grammar of the entry. Both case tables collect the
// verbs they touch in a set and compare its size with the table's, so a verb added to the table
// without a case in each makes the tests fail.
KytAPITree parseStream(const std::string& text) {
  KytAPIParser p;
  p.setStream(HString(text)).parseStream();
  return p.tree();
}

// Grammar text must go through parseSyntax(), while requests and replies go through parseStream().
// The resulting tree is the pattern side of a match, not data.
KytAPITree parseGrammar(const HString& text) {
  KytAPIParser p;
  p.setStream(text).parseSyntax();
  return p.tree();
}

// The grammar is the first argument of match1() and the parsed data the second; swapping them
// would use the data as the pattern. Only a result of exactly 1 counts as a fit. Each call has its
// own matcher, so cases cannot influence one another.
bool fits(const HString& grammar, const KytAPITree& tree) {
  KytAPIMatchTrees m(0);
  return m.match1(parseGrammar(grammar), tree) == 1;
}

// The reverse of parseStream(): build() writes the tree into the parser's stream. The expected
// strings therefore also pin quoting and brackets, such as "pw x" in quotes and () for an empty
// list.
std::string text(const KytAPITree& request) {
  KytAPIParser p;
  p.setTree(request).build();
  return p.stream().std();
}

// The four values go out as one bracketed group in this order. auditText below spells that group
// by hand, so a change to one of the two needs the same change to the other.
Arg audit() { return Arg::audit(KytAPIAuditInfo("KYTMAIN", "BANKDEFF", "EDIT", "ACCEPT")); }
const char* const auditText = "(KYTMAIN BANKDEFF EDIT ACCEPT)";

// The arguments stand in the order the verb sends them. The expected text serves twice: as the
// string the built request must equal, and as the input parsed on the server's side.
struct RequestCase {
  const char* name;
  V verb;
  std::vector<Arg> arguments;
  std::string expected;
};

// A verb may have several rows but needs at least one. Options are passed as numbers and go out as
// words, and a number outside the usual pair does not land on the same side for every option: 5
// gives LOCK in getMessage, where 1 gives NOLOCK, but NOROUTE in addMessage, just as 1 does in
// replaceMessage.
std::vector<RequestCase> requestCases() {
  // A std::string rather than the plain pointer, because the rows append it to string literals
  // with +, which two character pointers do not allow.
  const std::string a = auditText;
  return {
      {"server check alone", V::serverCheck, {}, "SERVERCHECK"},
      {"tables signature alone", V::getTablesSignature, {}, "GETTABLESSIGNATURE"},
      {"sign-on without new password sends the empty list",
       V::signOn,
       {"USER1", "pw x", Arg::words({})},
       "SIGNON USER1 \"pw x\" ()"},
      {"sign-on with new password sends a group of one",
       V::signOn,
       {"USER1", "PW", Arg::words({"NEWPW"})},
       "SIGNON USER1 PW (NEWPW)"},
      {"reserved word as value is quoted",
       V::signOn,
       {"LIST", "ROOT", Arg::words({"ELIST"})},
       "SIGNON \"LIST\" \"ROOT\" (\"ELIST\")"},
      {"sign-off alone", V::signOff, {}, "SIGNOFF"},
      {"function list alone", V::getFunctionList, {}, "GETFUNCTIONLIST"},
      {"user exit with empty input",
       V::executeUserExit,
       {"EXIT01", "qor2lux", ""},
       "EXECUTEUSEREXIT EXIT01 qor2lux \"\""},
      {"message list without functions and keys; mode 7 is FIRST",
       V::getMessageList,
       {Arg::words({}), Arg::option(7), Arg::keys(std::vector<std::array<HString, 5>>{}),
        Arg::number(50), Arg::number(0)},
       "GETMESSAGELIST () FIRST () 50 0"},
      {"message list with functions and keys",
       V::getMessageList,
       {Arg::words({"F1", "F2"}), Arg::option(1), Arg::keys({{"K1", "V*", "EQ", "?", "*"}}),
        Arg::number(20), Arg::number(3)},
       "GETMESSAGELIST (F1 F2) LAST ((K1 V* EQ ? *)) 20 3"},
      {"continue message list",
       V::continueMessageList,
       {"17", Arg::number(25)},
       "CONTINUEMESSAGELIST 17 25"},
      {"release message list", V::releaseMessageList, {"17"}, "RELEASEMESSAGELIST 17"},
      {"template list", V::getTemplateList, {"F1"}, "GETTEMPLATELIST F1"},
      {"block", V::blockMessage, {"F1", "M1", audit()}, "BLOCKMESSAGE F1 M1 " + a},
      {"get message, lock value 5 is LOCK",
       V::getMessage,
       {"F1", "M1", Arg::option(5), audit()},
       "GETMESSAGE F1 M1 LOCK " + a},
      {"get message without lock",
       V::getMessage,
       {"F1", "M1", Arg::option(1), audit()},
       "GETMESSAGE F1 M1 NOLOCK " + a},
      {"get new message alone", V::getNewMessage, {}, "GETNEWMESSAGE"},
      {"add without envelopes, routing 5 is NOROUTE",
       V::addMessage,
       {"TOK1", "F1", "body text", "rel", Arg::words({}), "SWIFT", "FIN", "103", Arg::option(5),
        audit()},
       "ADDMESSAGE TOK1 F1 \"body text\" rel () SWIFT FIN 103 NOROUTE " + a},
      {"put with envelopes and routing",
       V::putMessage,
       {"F1", "b", "r", Arg::words({"E1", "E2"}), "SWIFT", "FIN", "202", Arg::option(0), audit()},
       "PUTMESSAGE F1 b r (E1 E2) SWIFT FIN 202 ROUTE " + a},
      {"replace without routing",
       V::replaceMessage,
       {"TOK1", "b", "r", Arg::words({}), "SWIFT", "FIN", "202", Arg::option(1), audit()},
       "REPLACEMESSAGE TOK1 b r () SWIFT FIN 202 NOROUTE " + a},
      {"requeue",
       V::requeueMessage,
       {"TOK1", "b", "r", Arg::words({"E1"}), "TELEX", "TLX", "T", audit()},
       "REQUEUEMESSAGE TOK1 b r (E1) TELEX TLX T " + a},
      {"release message", V::releaseMessage, {"TOK1"}, "RELEASEMESSAGE TOK1"},
      {"route", V::routeMessage, {"TOK1", audit()}, "ROUTEMESSAGE TOK1 " + a},
      {"delete", V::deleteMessage, {"TOK1"}, "DELETEMESSAGE TOK1"},
      {"delete unlocked",
       V::deleteUnlockedMessage,
       {"F1", "M1", audit()},
       "DELETEUNLOCKEDMESSAGE F1 M1 " + a},
      {"print the message carries it",
       V::printMessage,
       {Arg::option(1), "Head line", "F1", "M1", Arg::printMessage(1, "b", "r", {"E1"}), audit()},
       "PRINTMESSAGE MESSAGE \"Head line\" F1 M1 ((b r (E1))) " + a},
      {"print mode 5 is QUEUE with an empty message group",
       V::printMessage,
       {Arg::option(5), "", "F1", "M1", Arg::printMessage(5, "b", "r", {"E1"}), audit()},
       "PRINTMESSAGE QUEUE \"\" F1 M1 () " + a},
      {"report print", V::reportMessagePrint, {"TOK1", audit()}, "REPORTMESSAGEPRINT TOK1 " + a},
      {"move", V::moveMessage, {"TOK1", "QUEUE2"}, "MOVEMESSAGE TOK1 QUEUE2"},
      {"authenticate value 5 is MARKASFAILED",
       V::authenticateMessage,
       {"TOK1", Arg::option(5)},
       "AUTHENTICATEMESSAGE TOK1 MARKASFAILED"},
      {"authenticate",
       V::authenticateMessage,
       {"TOK1", Arg::option(0)},
       "AUTHENTICATEMESSAGE TOK1 AUTHENTICATE"},
      {"get template", V::getTemplate, {"F1", "T1", Arg::option(0)}, "GETTEMPLATE F1 T1 LOCK"},
      {"put template",
       V::putTemplate,
       {"F1", "T1", "my info", "b", Arg::words({}), "SWIFT", "FIN", "103"},
       "PUTTEMPLATE F1 T1 \"my info\" b () SWIFT FIN 103"},
      {"replace template",
       V::replaceTemplate,
       {"TT1", "info", "b", Arg::words({"E1"})},
       "REPLACETEMPLATE TT1 info b (E1)"},
      {"release template", V::releaseTemplate, {"TT1"}, "RELEASETEMPLATE TT1"},
      {"delete template", V::deleteTemplate, {"TT1"}, "DELETETEMPLATE TT1"},
  };
}

TEST(KytAPIVerbTable, EveryVerbBuildsTheTextAServerExpects) {
  std::set<V> covered;
  for (const RequestCase& c : requestCases()) {
    SCOPED_TRACE(c.name);
    // The table checks the arguments against the entry and throws if they do not fit, so a wrong
    // row ends the test here instead of failing a comparison.
    KytAPITree request = KytAPIVerbTable::request(c.verb, c.arguments);
    EXPECT_EQ(text(request), c.expected);
    // What the server does with it: parse the text, match it against the verb and its template.
    const KytAPIVerb& entry = KytAPIVerbTable::verb(c.verb);
    // The grammar is tried on the expected text, not on the text just built. A wrong build
    // therefore shows up in the comparison above, and a wrong grammar shows up here, independently
    // of each other.
    EXPECT_TRUE(fits(KytAPIVerbTable::serverGrammar(entry), parseStream(c.expected)))
        << KytAPIVerbTable::serverGrammar(entry);
    covered.insert(c.verb);
  }
  // The set folds repeated verbs together: the three sign-on rows count once. Equality with the
  // table's size thus means that every entry has a row.
  EXPECT_EQ(covered.size(), KytAPIVerbTable::all().size());
}

TEST(KytAPIVerbTable, ValueListsOfTheValueObjectsGoOutInTheirOrder) {
  // Added as B, A but expected as (A-ENV B-ENV): the item list keeps its own order, and the table
  // must pass that on and not the order of insertion.
  KytAPIItemList envelopes;
  envelopes.add("B-ENV");
  envelopes.add("A-ENV");
  KytAPIListOfKeySearchItems keys;
  // One key search becomes an inner group of five values, and the list adds the outer brackets,
  // which gives ((AMOUNT 100 GT ? *)) even for a single key.
  keys.add(KytAPIKeySearch("AMOUNT", "100", "GT", "?", "*"));
  KytAPITree put = KytAPIVerbTable::request(
      V::putTemplate, {"F1", "T1", "i", "b", Arg::items(envelopes), "SWIFT", "FIN", "103"});
  EXPECT_EQ(text(put), "PUTTEMPLATE F1 T1 i b (A-ENV B-ENV) SWIFT FIN 103");
  KytAPITree list = KytAPIVerbTable::request(
      V::getMessageList,
      {Arg::words({}), Arg::option(0), Arg::keys(keys), Arg::number(1), Arg::number(1)});
  EXPECT_EQ(text(list), "GETMESSAGELIST () FIRST ((AMOUNT 100 GT ? *)) 1 1");
}

TEST(KytAPIVerbTable, ArgumentsThatDoNotFitTheEntryAreRefused) {
  // One argument too many: the verb takes none.
  EXPECT_THROW(KytAPIVerbTable::request(V::serverCheck, {"EXTRA"}), HInvalidParameter);
  // One too few: the move needs a token and a queue.
  EXPECT_THROW(KytAPIVerbTable::request(V::moveMessage, {"TOK1"}), HInvalidParameter);
  // The count of four is right here, but the third argument is plain text where the entry wants an
  // option. The kind is checked as well as the number, even though the word itself would look
  // correct in the request.
  EXPECT_THROW(KytAPIVerbTable::request(V::getMessage, {"F1", "M1", "LOCK", audit()}),
               HInvalidParameter);
}

TEST(KytAPIVerbTable, ServerTemplatesRefuseMissingItemsAndAcceptExtraOnes) {
  const KytAPIVerb& exit = KytAPIVerbTable::verb(V::executeUserExit);
  EXPECT_FALSE(
      fits(KytAPIVerbTable::serverGrammar(exit), parseStream("EXECUTEUSEREXIT EXIT01 qor2lux")));
  // Four items follow the verb where the entry has three, and the match still succeeds. Only the
  // leading items are compared.
  EXPECT_TRUE(fits(KytAPIVerbTable::serverGrammar(exit), parseStream("EXECUTEUSEREXIT A B C D")));
  const KytAPIVerb& route = KytAPIVerbTable::verb(V::routeMessage);
  // The audit group has three items instead of four, so a missing item is also refused inside a
  // nested group.
  EXPECT_FALSE(
      fits(KytAPIVerbTable::serverGrammar(route), parseStream("ROUTEMESSAGE TOK1 (P D F)")));
}

// One row per verb, with both texts matched against the reply grammar of the same entry.
struct GrammarCase {
  V verb;
  const char* fitting;
  const char* malformed;
};

// As surplus trailing items are accepted (see deleteUnlockedMessage), a malformed row has to break
// something the grammar asks for: a word in place of a number, a missing item, or a word in place
// of a group, as in "0 Q1 M9" against "0 (Q1 Q2) M9". The empty text for releaseMessage lacks even
// the return code. A number may be negative, as -3 shows.
const GrammarCase grammarCases[] = {
    {V::serverCheck, "0", "abc"},
    {V::getTablesSignature, "0 \"\"", "0"},
    {V::signOn,
     "0 ORIGIN \"A Name\" EN ((SWIFT ((CAT1 (103 202)) (CAT2 (300)))) (TELEX ((T (T1))))) USER1",
     "0 ORIGIN NAME EN ((SWIFT ((CAT1 ()))))"},
    {V::signOff, "0", "()"},
    {V::getFunctionList,
     "0 ((F1 12 \"info 1\" \"info 2\" (P1 P2) ((K1 KI (EQ GT))) (PQ1))) (PQ1 PQ2) (MQ1)",
     "0 ((F1 many i1 i2 () () ()))"},
    {V::executeUserExit, "0 \"output data\"", "0 (grouped)"},
    {V::getMessageList, "0 H1 2 (a b c d e) ((F1 M1 (i1 i2 i3 i4 i5) ((K1 V1)) LASTUSER))",
     "0 H1 2 (a b c d)"},
    {V::continueMessageList, "0 1 ((F1 M1 (i1 i2 i3 i4 i5) () LASTUSER))", "0 x"},
    {V::releaseMessageList, "0", "x"},
    {V::getTemplateList, "0 ((T1 info origin SWIFT FIN 103))", "0 ((T1 info))"},
    {V::blockMessage, "0 TOKEN1", "0"},
    {V::getMessage, "0 body related () TOKEN1", "0 body related TOKEN1"},
    {V::getNewMessage, "0 body related (E1) TOKEN1", "0 body"},
    {V::addMessage, "0 (Q1 Q2) M9", "0 Q1 M9"},
    {V::putMessage, "0 () M9", "0 ()"},
    {V::replaceMessage, "0 (Q1)", "0 Q1"},
    {V::requeueMessage, "0 M9", "0 (M9)"},
    {V::releaseMessage, "0", ""},
    {V::routeMessage, "0 ()", "0 Q1"},
    {V::deleteMessage, "0", "zero"},
    {V::deleteUnlockedMessage, "0 trailing items are ignored", "(0)"},
    {V::printMessage, "0", "x"},
    {V::reportMessagePrint, "0", "ok"},
    {V::moveMessage, "0", "done"},
    {V::authenticateMessage, "0 -3 (Q1)", "0 minus (Q1)"},
    {V::getTemplate, "0 body (E1) info SWIFT FIN 103 TTOKEN", "0 body (E1) info SWIFT FIN"},
    {V::putTemplate, "0", "x0"},
    {V::replaceTemplate, "0", "(x)"},
    {V::releaseTemplate, "0", "\"\""},
    {V::deleteTemplate, "0", "nothing"},
};

TEST(KytAPIVerbTable, EveryGrammarTakesAFittingReplyAndRefusesAMalformedOne) {
  std::set<V> covered;
  for (const GrammarCase& c : grammarCases) {
    const KytAPIVerb& entry = KytAPIVerbTable::verb(c.verb);
    SCOPED_TRACE(entry.verb);
    // entry.grammar describes the reply; the request side is serverGrammar(entry).
    EXPECT_TRUE(fits(entry.grammar, parseStream(c.fitting))) << c.fitting;
    EXPECT_FALSE(fits(entry.grammar, parseStream(c.malformed))) << c.malformed;
    covered.insert(c.verb);
  }
  // Rows are counted by verb, so a duplicated row cannot stand in for a missing one.
  EXPECT_EQ(covered.size(), KytAPIVerbTable::all().size());
}

TEST(KytAPIVerbTable, EntriesAreInIdOrderAndCarryTheirAnnouncements) {
  auto all = KytAPIVerbTable::all();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The position in the table must equal the numeric value of the id. Inserting a verb into only
    // one of the enumeration and the table shifts the entries after it and fails here.
    EXPECT_EQ(static_cast<std::size_t>(all[i].id), i) << all[i].verb;
    EXPECT_NE(all[i].notifications[0], nullptr) << all[i].verb;
    // Lookup ignores case, and the address is compared, so find() must return the table's own
    // entry rather than a copy.
    EXPECT_EQ(KytAPIVerbTable::find(HString(all[i].verb).lowerCased()), &all[i]);
  }
  // An unknown name yields null and no exception, so callers have to test the result.
  EXPECT_EQ(KytAPIVerbTable::find("NOSUCHVERB"), nullptr);
  // The very pointers of the identifier texts, so observers can compare them.
  const KytAPIVerb& tables = KytAPIVerbTable::verb(V::getTablesSignature);
  // EXPECT_EQ on two character pointers compares addresses, whereas the EXPECT_STREQ that follows
  // compares characters only.
  EXPECT_EQ(tables.notifications[1], KytAPIHostIds::serverTablesSignature);
  EXPECT_STREQ(KytAPIVerbTable::verb(V::releaseTemplate).conditionalNotifications[1],
               "KytAPITemplate::info");
  EXPECT_EQ(KytAPIVerbTable::verb(V::getMessage).returnCodeError, 146u);
  EXPECT_EQ(KytAPIVerbTable::verb(V::getTemplate).returnCodeError, 171u);
}

TEST(KytAPIVerbTable, UnknownVerbText) {
  // The verb is placed in the message exactly as given, between brackets and before the full stop.
  EXPECT_EQ(KytAPIVerbTable::unknownRequestText("FOO").std(), "Unknown server request (FOO).");
  EXPECT_EQ(KytAPIVerbTable::UnknownRequestCode, 503);
  EXPECT_EQ(KytAPIVerbTable::RequestSyntaxCode, 507);
}

} // namespace
