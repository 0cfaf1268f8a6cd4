// The exception family: identifier and group constants, the text stacks, the transport and
// host accessors, and copies.
#include <kytcore/KytAPIException.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>

namespace {

// One row of the identifier table: a constant as the class gives it beside the number it must
// have. The expected number is written out by hand, so a changed constant shows up as a mismatch
// instead of moving the expectation along with it.
struct IdCase {
  // The qualified spelling, such as "KytAPICommError::ConnErr". The loop uses it only in failure
  // output, where a bare number would not say which row failed.
  const char* name;
  std::uint32_t value;
  std::uint32_t expected;
};

// Builds a row from one spelling of class and member, so the printed name cannot drift from the
// constant that is read. ID(KytAPICommError, ConnErr, 51) gives the name
// "KytAPICommError::ConnErr", the constant's value and 51. The class has to be part of the name
// because members such as GeneralError and RetrRCErr occur in several classes.
#define ID(Class, Member, Expected) \
  { #Class "::" #Member, Class::Member, Expected }

// The rows are grouped by class, not sorted by number: 145 and 160 stand before 124. Their order
// does not matter, because the test gathers the values in a set. A new identifier needs a row
// here, and the ranges in the test below must cover its number.
const IdCase idCases[] = {
    ID(KytAPIBasicError, ResourceInUse, 1),
    ID(KytAPIBasicError, LoadLibError, 2),
    ID(KytAPIBasicError, ProfileNotFound, 3),
    ID(KytAPIBasicError, ProfileInvalid, 4),
    ID(KytAPIBasicError, ProfileFunction, 5),
    ID(KytAPIBasicError, ProfileOpenErr, 6),
    ID(KytAPIBasicError, ProfileWriteErr, 7),
    ID(KytAPIBasicError, ProfileReadErr, 8),
    ID(KytAPIParseError, GeneralError, 10),
    ID(KytAPIParseError, NoEndOfMsg, 11),
    ID(KytAPIParseError, ReservedName, 12),
    ID(KytAPIParseError, StartToken, 13),
    ID(KytAPIParseError, NoClosingBracket, 15),
    ID(KytAPIParseError, NoEndOfStream, 16),
    ID(KytAPIParseError, TooManyBrackets, 17),
    ID(KytAPIParseError, EmptyTree, 18),
    ID(KytAPINoTreeMatch, GeneralError, 30),
    ID(KytAPINoTreeMatch, MatchTree, 31),
    ID(KytAPICommError, TryBatchConnected, 40),
    ID(KytAPICommError, GeneralError, 50),
    ID(KytAPICommError, ConnErr, 51),
    ID(KytAPICommError, TryConnErr, 52),
    ID(KytAPICommError, DisconnErr, 53),
    ID(KytAPICommError, TryDisconnErr, 54),
    ID(KytAPICommError, RequestErr, 55),
    ID(KytAPICommError, TryReqConnErr, 56),
    ID(KytAPICommError, TryReqExecErr, 57),
    ID(KytAPICommError, CommStateErr, 58),
    ID(KytAPICommError, TryRepConnErr, 59),
    ID(KytAPICommError, TryRepCountErr, 61),
    ID(KytAPICommError, NotConnected, 62),
    ID(KytAPICommError, TryIDConnected, 63),
    ID(KytAPICommError, ReqNotSetErr, 64),
    ID(KytAPICommError, MemoryErr, 65),
    ID(KytAPICommError, RCErrWR, 66),
    ID(KytAPICommError, RCErrLE, 67),
    ID(KytAPICommError, RCErrPE, 68),
    ID(KytAPICommError, RCErrUK, 69),
    ID(KytAPIServerError, GeneralError, 70),
    ID(KytAPIServerError, AttachConnectedErr, 71),
    ID(KytAPIServerError, AttachIDErr, 72),
    ID(KytAPIServerError, DetachConnectedErr, 73),
    ID(KytAPIServerError, ChkZantoDisconnErr, 74),
    ID(KytAPIServerError, ChkZantoFailure, 75),
    ID(KytAPIServerError, ChkTabDisconnErr, 76),
    ID(KytAPIServerError, ChkTabFailure, 77),
    ID(KytAPIServerError, DetachSignedOnErr, 78),
    ID(KytAPIServerError, CreateFailure, 79),
    ID(KytAPIServerError, TabSigErr, 80),
    ID(KytAPIUserError, SignOnSignedErr, 81),
    ID(KytAPIUserError, SignOnIDErr, 82),
    ID(KytAPIUserError, SignOffSignedErr, 83),
    ID(KytAPIUserError, SignOnRCErr, 85),
    ID(KytAPIUserError, SignOffRCErr, 86),
    ID(KytAPIUserError, RetrieveRCErr, 87),
    ID(KytAPIUserError, NameSignOnErr, 88),
    ID(KytAPIUserError, LangSignOnErr, 89),
    ID(KytAPIUserError, MsgTSignOnErr, 90),
    ID(KytAPIUserError, OrigSignOnErr, 91),
    ID(KytAPIUserError, FuncRetrieveErr, 92),
    ID(KytAPIUserError, RetrieveSignedErr, 93),
    ID(KytAPIUserError, SetIDErr, 94),
    ID(KytAPIUserError, CreateFailure, 95),
    ID(KytAPIMsgListError, InitInitiatedErr, 101),
    ID(KytAPIMsgListError, InitSetErr, 102),
    ID(KytAPIMsgListError, ReleInitiatedErr, 103),
    ID(KytAPIMsgListError, RetrInitiatedErr, 104),
    ID(KytAPIMsgListError, RetrSetErr, 105),
    ID(KytAPIMsgListError, InitRCErr, 106),
    ID(KytAPIMsgListError, RetrRCErr, 107),
    ID(KytAPIMsgListError, ReleRCErr, 108),
    ID(KytAPIMsgListError, SetInitErr, 109),
    ID(KytAPIMsgListError, GetInitErr, 110),
    ID(KytAPIMsgListError, SetNumberErr, 111),
    ID(KytAPITmpListError, RetrFunctionErr, 121),
    ID(KytAPITmpListError, RetrRCErr, 122),
    ID(KytAPITmpListError, GetRetrErr, 123),
    ID(KytAPIMessageDataError, DumpSyntaxErr, 145),
    ID(KytAPIMessageDataError, EnvTypeErr, 160),
    ID(KytAPIMessageDataError, RelTypeErr, 124),
    ID(KytAPIMessageError, GetNewRCErr, 126),
    ID(KytAPIMessageError, AddNewRCErr, 127),
    ID(KytAPIMessageError, GetNewStateErr, 128),
    ID(KytAPIMessageError, AddNewStateErr, 129),
    ID(KytAPIMessageError, AddNewSetErr, 130),
    ID(KytAPIMessageError, RetrStateErr, 131),
    ID(KytAPIMessageError, RetrSetErr, 132),
    ID(KytAPIMessageError, StorStateErr, 133),
    ID(KytAPIMessageError, StorSetErr, 134),
    ID(KytAPIMessageError, ReplStateErr, 135),
    ID(KytAPIMessageError, RequStateErr, 136),
    ID(KytAPIMessageError, ReleStateErr, 137),
    ID(KytAPIMessageError, RoutStateErr, 138),
    ID(KytAPIMessageError, PurgStateErr, 139),
    ID(KytAPIMessageError, PurgSetErr, 140),
    ID(KytAPIMessageError, PrntStateErr, 141),
    ID(KytAPIMessageError, PrntSetErr, 142),
    ID(KytAPIMessageError, RprnSetErr, 143),
    ID(KytAPIMessageError, SetStateErr, 144),
    ID(KytAPIMessageError, RetrRCErr, 146),
    ID(KytAPIMessageError, StorRCErr, 147),
    ID(KytAPIMessageError, ReplRCErr, 148),
    ID(KytAPIMessageError, ReleRCErr, 149),
    ID(KytAPIMessageError, RoutRCErr, 150),
    ID(KytAPIMessageError, PurgRCErr, 151),
    ID(KytAPIMessageError, PrntRCErr, 152),
    ID(KytAPIMessageError, RprnRCErr, 153),
    ID(KytAPIMessageError, RequRCErr, 154),
    ID(KytAPIMessageError, MoveStateErr, 155),
    ID(KytAPIMessageError, MoveRCErr, 156),
    ID(KytAPIMessageError, PurgUnlockRCErr, 157),
    ID(KytAPIMessageError, PurgUnlockStateErr, 158),
    ID(KytAPIMessageError, PurgUnlockSetErr, 159),
    ID(KytAPIMessageError, AuthenticateStateErr, 190),
    ID(KytAPIMessageError, AuthenticateRCErr, 191),
    ID(KytAPIMessageError, BlockStateErr, 192),
    ID(KytAPIMessageError, BlockRCErr, 193),
    ID(KytAPIMessageError, BlockSetErr, 194),
    ID(KytAPIMessageError, BlockedStateErr, 195),
    ID(KytAPIMessageError, UpdateErr, 196),
    ID(KytAPIMessageError, Prnt1StateErr, 197),
    ID(KytAPITemplateError, RetrStateErr, 161),
    ID(KytAPITemplateError, RetrSetErr, 162),
    ID(KytAPITemplateError, StorStateErr, 163),
    ID(KytAPITemplateError, StorSetErr, 164),
    ID(KytAPITemplateError, ReplStateErr, 165),
    ID(KytAPITemplateError, ReleStateErr, 166),
    ID(KytAPITemplateError, PurgStateErr, 167),
    ID(KytAPITemplateError, PurgSetErr, 168),
    ID(KytAPITemplateError, SetStateErr, 169),
    ID(KytAPITemplateError, GetStateErr, 170),
    ID(KytAPITemplateError, RetrRCErr, 171),
    ID(KytAPITemplateError, StorRCErr, 172),
    ID(KytAPITemplateError, ReplRCErr, 173),
    ID(KytAPITemplateError, ReleRCErr, 174),
    ID(KytAPITemplateError, PurgRCErr, 175),
    ID(KytAPIUserExitError, ExecuteRCErr, 181),
    ID(KytAPIUserExitError, OutpExecuteErr, 182),
    ID(KytAPIUserExitError, ExecuteSetErr, 183),
    ID(KytAPIExecError, GeneralErr, 510),
    ID(KytAPIExecError, MemReallocErr, 511),
    ID(KytAPIExecError, UnknownReqErr, 512),
    ID(KytAPIExecError, ServerInitErr, 513),
    ID(KytAPIExecError, InvMsgLstHandle, 550),
    ID(KytAPIExecError, InvMPTbl, 551),
    ID(KytAPIExecError, InvPrntMode, 552),
    ID(KytAPIExecError, UnknownRequest, 553),
    ID(KytAPIExecError, InvEnvelope, 554),
    ID(KytAPIExecError, PexilReadOnly, 555),
    ID(KytAPIExecError, InvRelData, 556),
    ID(KytAPIExecError, MemoryErr, 557),
    ID(KytAPIExecError, InvRouteOpt, 558),
    ID(KytAPIExecError, InvLockOpt, 559),
    ID(KytAPIExecError, InvTmpID, 560),
    ID(KytAPIExecError, InvTmpBody, 561),
    ID(KytAPIExecError, InvAuthenticationMode, 562),
    ID(KytAPIMessageProcessingError, GeneralErr, 800),
    ID(KytAPIMessageProcessingError, InternalErr, 801),
};

#undef ID

// Checks the table three ways: each constant has its number, no number is used twice across the
// classes, and the numbers together fill the listed ranges exactly. Uniqueness across classes
// matters because the number alone picks the text from the catalogue.
TEST(KytAPIExceptionTest, IdentifierConstantsHaveTheirNumbersAndNoneRepeats) {
  // Filled with the constants' real values, not the expected ones, so the final comparison is
  // about what the classes define.
  std::set<std::uint32_t> seen;
  for (const IdCase& c : idCases) {
    EXPECT_EQ(c.value, c.expected) << c.name;
    // insert reports false in second when the value is already held. Two members sharing 95, for
    // example, would fail at the later row, and the message names that row.
    EXPECT_TRUE(seen.insert(c.value).second) << c.name << " repeats " << c.value;
  }
  // The numbers with a text in the exceptions catalogue, as ranges: every one is some member's.
  const std::pair<std::uint32_t, std::uint32_t> ranges[] = {
      {1, 8},     {10, 13},   {15, 18},   {30, 31},   {40, 40},   {50, 59},
      {61, 83},   {85, 95},   {101, 111}, {121, 124}, {126, 175}, {181, 183},
      {190, 197}, {510, 513}, {550, 562}, {800, 801}};
  // The ranges spelled out as single numbers, so that they can be compared with the collected
  // values as a whole.
  std::set<std::uint32_t> expected;
  // Both ends count: {40, 40} adds just 40, and {10, 13} adds 10, 11, 12 and 13. The gaps between
  // ranges, such as 14, 60, 84 and 125, stay out of the set.
  for (auto [from, to] : ranges)
    for (std::uint32_t n = from; n <= to; ++n) expected.insert(n);
  // Set equality works in both directions. A member numbered 14 would be one too many, and
  // dropping the row for 124 would leave that number without a member; either one fails here.
  EXPECT_EQ(seen, expected);
}

// Pins the exact spelling of each class's group text, including its letter case: the texts begin
// with "KYTApi" while the classes begin with "KytAPI".
TEST(KytAPIExceptionTest, GroupConstantsByTable) {
  struct {
    // A label for failure output. MessageErr is a member of two classes with different texts, so
    // those two rows carry the class as well.
    const char* member;
    const char* value;
    const char* expected;
  } const cases[] = {
      {"BasicErr", KytAPIBasicError::BasicErr, "KYTApiBasics"},
      {"ParseErr", KytAPIParseError::ParseErr, "KYTApiParsing"},
      {"MatchErr", KytAPINoTreeMatch::MatchErr, "KYTApiTreeMatching"},
      {"CommErr", KytAPICommError::CommErr, "KYTApiCommunications"},
      {"APIErr", KytAPIException::APIErr, "KYTApiServices"},
      {"ServerErr", KytAPIServerError::ServerErr, "KYTApiServerServices"},
      {"UserErr", KytAPIUserError::UserErr, "KYTApiUserServices"},
      {"MsgListErr", KytAPIMsgListError::MsgListErr, "KYTApiMessageListServices"},
      {"TmpListErr", KytAPITmpListError::TmpListErr, "KYTApiTemplateListServices"},
      {"MessageDataError::MessageErr", KytAPIMessageDataError::MessageErr,
       "KYTApiMessageDataServices"},
      {"MessageError::MessageErr", KytAPIMessageError::MessageErr, "KYTApiMessageQueueingServices"},
      {"TemplateErr", KytAPITemplateError::TemplateErr, "KYTApiTemplateServices"},
      {"UserExitErr", KytAPIUserExitError::UserExitErr, "KYTApiUserExitServices"},
      {"ExecErr", KytAPIExecError::ExecErr, "KYTApiExecutorServices"},
      {"MessageProcessingErr", KytAPIMessageProcessingError::MessageProcessingErr,
       "KYTApiMessageProcessing"},
  };
  // Compares characters, not addresses, so it holds wherever the constants are stored.
  for (const auto& c : cases) EXPECT_STREQ(c.value, c.expected) << c.member;
}

// Asks each class for its name through a base pointer, so the answer has to come from the object's
// own class and not from HException.
TEST(KytAPIExceptionTest, NamesByClass) {
  const HException::Severity sev = HException::recoverable;
  // The order must match the names array below, since the two are paired by index. The
  // constructors come in three shapes: text, number and severity alone; the same with four
  // communication values; and the same with a return code and a host text.
  std::unique_ptr<HException> all[] = {
      std::make_unique<KytAPIBasicError>("t", 1, sev),
      std::make_unique<KytAPIParseError>("t", 10, sev),
      std::make_unique<KytAPINoTreeMatch>("t", 30, sev),
      std::make_unique<KytAPIExecError>("t", 510, sev),
      std::make_unique<KytAPIMessageProcessingError>("t", 800, sev),
      std::make_unique<KytAPICommError>("t", 50, sev, 0, 0, 0, 0),
      std::make_unique<KytAPIException>("t", 0, sev, 0, ""),
      std::make_unique<KytAPIServerError>("t", 70, sev, 0, ""),
      std::make_unique<KytAPIUserError>("t", 81, sev, 0, ""),
      std::make_unique<KytAPIMsgListError>("t", 101, sev, 0, ""),
      std::make_unique<KytAPITmpListError>("t", 121, sev, 0, ""),
      std::make_unique<KytAPIMessageDataError>("t", 145, sev, 0, ""),
      std::make_unique<KytAPIMessageError>("t", 126, sev, 0, ""),
      std::make_unique<KytAPITemplateError>("t", 161, sev, 0, ""),
      std::make_unique<KytAPIUserExitError>("t", 181, sev, 0, ""),
  };
  // The expected names in the order of the objects above. KytAPIMessageError is the odd one: it
  // answers "KytAPIMessageQueueingError", so the name cannot be derived from the C++ class name.
  const char* names[] = {"KytAPIBasicError",
                         "KytAPIParseError",
                         "KytAPINoTreeMatch",
                         "KytAPIExecError",
                         "KytAPIMessageProcessingError",
                         "KytAPICommError",
                         "KytAPIException",
                         "KytAPIServerError",
                         "KytAPIUserError",
                         "KytAPIMsgListError",
                         "KytAPITmpListError",
                         "KytAPIMessageDataError",
                         "KytAPIMessageQueueingError",
                         "KytAPITemplateError",
                         "KytAPIUserExitError"};
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_STREQ(all[i]->name(), names[i]);
}

// The four values have a text of their own on top of the message, joined by '|' in the order
// class, RC, RS, EC. The accessors must give back the same numbers, negative and zero ones
// included.
TEST(KytAPIExceptionTest, CommErrorStacksItsValuesOverTheText) {
  KytAPICommError e("link down", KytAPICommError::ConnErr, HException::unrecoverable, 3, -1, 0, 12);
  // Stops the test here when the stack is shorter, because text(1) is read further down.
  ASSERT_EQ(e.textCount(), 2u);
  EXPECT_STREQ(e.text(0), "3|-1|0|12");
  EXPECT_STREQ(e.text(1), "link down");
  EXPECT_EQ(e.zirClass(), 3);
  EXPECT_EQ(e.zirRC(), -1);
  EXPECT_EQ(e.zirRS(), 0);
  EXPECT_EQ(e.zirEC(), 12);
}

// A communication error can also be made from a plain HException, and its four values then come
// from whatever the top text holds. The table fixes the answers for texts that do not have the
// usual four fields.
TEST(KytAPIExceptionTest, CommErrorReadsBackWhateverTheTopTextHolds) {
  struct {
    const char* top; // nullptr: a single text only
    // A -1 stands for a field with nothing to read. That differs from a field with unreadable
    // characters, which gives 0, as the "x" in the last row does.
    long cls, rc, rs, ec;
  } const cases[] = {
      {nullptr, -1, -1, -1, -1},      // one text: nothing to read
      {"7", -1, -1, -1, 7},           // no separator: only the error code reads the text
      {"|2|3|4", -1, 2, 3, 4},        // empty class
      {"5|6|7|", 5, 6, 7, -1},        // nothing after the last separator
      {"-4|x|+9|  11", -4, 0, 9, 11}, // strtol-style reading
  };
  for (const auto& c : cases) {
    HException base("worker failed", 99, HException::recoverable);
    // The row's text goes on top of "worker failed", giving two texts. Without it the message is
    // the only text and must not be taken for values: all four accessors answer -1.
    if (c.top) base.setText(c.top);
    KytAPICommError e(base);
    // The conversion takes the texts over as they are and stacks no values text of its own, so the
    // count stays at one or two.
    EXPECT_EQ(e.textCount(), base.textCount());
    EXPECT_EQ(e.errorId(), 99u);
    EXPECT_EQ(e.zirClass(), c.cls) << (c.top ? c.top : "(single)");
    EXPECT_EQ(e.zirRC(), c.rc) << (c.top ? c.top : "(single)");
    EXPECT_EQ(e.zirRS(), c.rs) << (c.top ? c.top : "(single)");
    // The last field also serves a text without separators: "7" gives -1 for the first three and 7
    // here. With "5|6|7|" the part after the last separator is empty, so this one is -1.
    EXPECT_EQ(e.zirEC(), c.ec) << (c.top ? c.top : "(single)");
  }
}

// Host errors stack three texts: the return code as digits on top and the caller's own message at
// the bottom. serverRC() and serverText() give the host's part back.
TEST(KytAPIExceptionTest, HostErrorStacksReturnCodeAndText) {
  KytAPIUserError e("sign-on refused", KytAPIUserError::SignOnRCErr, HException::recoverable, 8,
                    "");
  ASSERT_EQ(e.textCount(), 3u);
  EXPECT_EQ(e.serverRC(), 8);
  // The empty host text passed above reads back as this fixed phrase, so a caller that prints it
  // always has something to show.
  EXPECT_EQ(e.serverText(), "no text available");
  EXPECT_STREQ(e.text(0), "8");
  EXPECT_STREQ(e.text(2), "sign-on refused");

  // The base class keeps the same layout. A negative return code keeps its sign, and a host text
  // that is not empty comes back unchanged.
  KytAPIException withText("x", 0, HException::recoverable, -12, "queue locked");
  EXPECT_EQ(withText.serverRC(), -12);
  EXPECT_EQ(withText.serverText(), "queue locked");
}

// A copy must carry the number, severity, group, locations and the whole text stack, because the
// return code and host values are read from that state.
TEST(KytAPIExceptionTest, CopyKeepsEverything) {
  KytAPIMessageError e("put failed", KytAPIMessageError::StorRCErr, HException::recoverable, 4,
                       "busy");
  // Set after construction, as is the location below, so the copy is checked for state that the
  // constructor arguments do not supply.
  e.setErrorCodeGroup(KytAPIMessageError::MessageErr);
  e.addLocation(HExceptionLocation("kytamsg", "KytAPIMessage::store()", 120));
  KytAPIMessageError copy(e);
  EXPECT_EQ(copy.errorId(), e.errorId());
  EXPECT_TRUE(copy.isRecoverable());
  EXPECT_STREQ(copy.errorCodeGroup(), "KYTApiMessageQueueingServices");
  // Guards the next line, which dereferences the location at index 0.
  ASSERT_EQ(copy.locationCount(), 1u);
  EXPECT_EQ(copy.locationAtIndex(0)->lineNumber(), 120u);
  // Equal counts are required first, since the loop runs to the original's count and reads the
  // copy at the same indexes.
  ASSERT_EQ(copy.textCount(), e.textCount());
  for (unsigned long i = 0; i < e.textCount(); ++i) EXPECT_STREQ(copy.text(i), e.text(i));
  EXPECT_EQ(copy.serverRC(), 4);

  // Four different values, so a mix-up of fields would show. It is also unrecoverable, the
  // opposite of the error above, so a copy that fell back to one fixed severity would fail one of
  // the two checks.
  KytAPICommError comm("c", 51, HException::unrecoverable, 1, 2, 3, 4);
  KytAPICommError commCopy(comm);
  EXPECT_EQ(commCopy.zirEC(), 4);
  EXPECT_FALSE(commCopy.isRecoverable());
}

} // namespace
