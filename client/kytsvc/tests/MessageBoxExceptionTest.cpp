// The client message box shown with exceptions: the numbered text and help panel of every host
// return code and transport case, the kinds with fixed texts, the general show choosing by exact
// class, and the delivered texts.
#include <kytsvc/KytCMessageBox.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HWindowSystem.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/TextCatalogue.h>
#include <kyttran/errors.h>

#include <testkit/RecordingCatalogue.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Message = testkit::RecordingCatalogue::Message;

// Every number the box raises, as the delivered catalogue must hold them.
const std::vector<int>& raisedNumbers() {
  // Serves two tests of different kinds: it fills the recording catalogue below and is checked
  // against the delivered file at the end. A number newly raised by the box belongs here, or its
  // delivered text goes unchecked.
  static const std::vector<int> numbers = {
      1201, 1202, 1203, 1204, 1205, 1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1214,
      1215, 1217, 1218, 1219, 1220, 1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229,
      1230, 1231, 1232, 1233, 1234, 1238, 1240, 1241, 1242, 1243, 1251, 1252, 1253, 1254, 1255, 1256, 1520, 1526,
      1806, 1807, 1808, 1809, 1810, 1811};
  return numbers;
}

// Replaces the message texts by a recording catalogue, so that a text can be decoded into its
// number and inserts and the tests do not depend on the wording. The catalogue is declared before
// the box and so exists for the whole of the box's life.
class MessageBoxExceptionTest : public ::testing::Test {
protected:
  testkit::RecordingCatalogue catalogue{{{"kytcmsg", raisedNumbers()}}};
  KytCMessageBox box{nullptr};

  // Turns a text of the box back into number and inserts. A text that did not come from the
  // catalogue yields a marked message with number 0, which equals no expected one and shows the
  // text in the failure. Empty inserts are dropped from the end alone: {"a", "", "b", ""} becomes
  // {"a", "", "b"}, so a gap in the middle still counts.
  Message messageOf(const HString& text) {
    auto m = testkit::RecordingCatalogue::decode(text.std());
    if (!m)
      return Message{"(not numbered) " + text.std(), 0, {}};
    // Inserts the box leaves empty are empty texts, not missing ones.
    while (!m->inserts.empty() && m->inserts.back().empty())
      m->inserts.pop_back();
    return *m;
  }
  static Message msg(int number, std::vector<std::string> inserts = {}) {
    return Message{"kytcmsg", number, std::move(inserts)};
  }
};

// Codes with a text of their own go by the code alone. 51 and 364 also insert the server's text,
// up to the first ">>>" and without the blank before it. Other codes show the server's text
// through 1234, or the code itself through 1201 if there is no text. "no text available" counts as
// no text when it is the whole text, so the longer "no text available, really" goes to 1234.
TEST_F(MessageBoxExceptionTest, EveryHostReturnCodeHasItsText) {
  struct Case {
    long rc;
    const char* serverText;
    Message expected;
  };
  const std::string head = "Router not reachable";
  const Case cases[] = {
      {2, "", msg(1205)},     {19, "", msg(1206)},    {20, "", msg(1207)},    {21, "", msg(1208)},
      {24, "", msg(1209)},    {46, "", msg(1232)},    {100, "", msg(1217)},   {101, "", msg(1218)},
      {102, "", msg(1241)},   {103, "", msg(1219)},   {104, "", msg(1241)},   {105, "", msg(1220)},
      {106, "", msg(1221)},   {107, "", msg(1222)},   {108, "", msg(1223)},   {109, "", msg(1224)},
      {110, "", msg(1225)},   {111, "", msg(1226)},   {112, "", msg(1227)},   {113, "", msg(1228)},
      {114, "", msg(1242)},   {115, "", msg(1229)},   {117, "", msg(1230)},   {118, "", msg(1231)},
      {119, "", msg(1243)},   {120, "", msg(1251)},   {200, "", msg(1210)},   {202, "", msg(1212)},
      {203, "", msg(1213)},   {207, "", msg(1240)},   {208, "", msg(1214)},   {210, "", msg(1211)},
      {212, "", msg(1215)},   {214, "", msg(1238)},   {372, "", msg(1520)},
      {51, "Router not reachable >>> RTR0042 at step 3", msg(1526, {head})},
      {364, "Router not reachable", msg(1252, {head})},
      {51, "", msg(1526, {"no text available"})},
      {999, "no text available", msg(1201, {"999"})},
      {999, "", msg(1201, {"999"})},
      {999, "Queue full >>> QUE0007 >>> more", msg(1234, {"Queue full"})},
      {-5, "no text available, really", msg(1234, {"no text available, really"})},
      {0, " >>> only a trace", msg(1234)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "rc " << c.rc << " " << c.serverText);
    const KytAPIException e("failed", 87, HException::recoverable, c.rc, c.serverText);
    const HString text = box.transformExceptionText(e);
    EXPECT_EQ(messageOf(text), c.expected);
    // The box also keeps the text it returned, and both ways of getting it must agree.
    EXPECT_EQ(box.transformedExceptionText(), text);
    // The help panel is 20000 plus the message number: code 2 gives message 1205 and panel 21205.
    EXPECT_EQ(box.helpId(), 20000u + static_cast<unsigned long>(c.expected.number));
  }
}

// The rules are tried in order and the first match wins. Class 11 or 12 with rc 70 comes before
// the reason codes, class 12 with rc 9 goes by the reason, and class 14 means the server start.
// What is left goes by error id and text. Reordering the rules would change the result for data
// that fits several of them.
TEST_F(MessageBoxExceptionTest, TransportDataChoosesTheTextInRuleOrder) {
  using C = KytAPICommError;
  // Covers the awkward shapes in one text: a line break before an entry's words, an entry of
  // blanks, and blanks with a line break after the last one. Five entries go in and four inserts
  // come out, with no gap where the third stood.
  const std::string lines = "ErrorText[1]=Connect failed   ErrorText[2]=\r\nrc 9 ErrorText[3]=  "
                            "ErrorText[4]=partner gone ErrorText[5]=last line  \n";
  struct Case {
    const char* name;
    // Named for the constructor arguments they feed, in the same order: class, rc, rs, ec.
    long errorClass, rc, rs, ec;
    unsigned long errorId;
    std::string text;
    Message expected;
  };
  // One line each, the empty one left out, nothing after the last.
  const std::vector<std::string> fiveLines = {"Connect failed", "rc 9", "partner gone", "last line"};
  // The code in ec counts for class 14, rc 6 and reason 513 alone: 117 gives 1230 there, but 1217
  // under reason 512. Nor is it read like a host return code throughout: 119 is 1243 from the host
  // and falls back to 1217 here. Codes 130 and 134 insert the server's message with its line
  // breaks turned into blanks and the trailing ones removed. Without a usable first ErrorText
  // entry the whole text goes into 1808, where "\r\n" becomes two blanks.
  const Case cases[] = {
      {"class 11 rc 70", 11, 70, 0, 0, C::GeneralError, "x", msg(1811)},
      {"class 11 rc 70 any reason", 11, 70, 61, 4, C::RCErrLE, lines, msg(1811)},
      {"rs 61", 12, 9, 61, 0, C::GeneralError, "x", msg(1811)},
      {"rs 62", 12, 9, 62, 0, C::GeneralError, "x", msg(1809)},
      {"rs 63", 12, 9, 63, 0, C::GeneralError, "x", msg(1811)},
      {"rs 65", 12, 9, 65, 0, C::GeneralError, "x", msg(1809)},
      {"rs 66", 12, 9, 66, 0, C::GeneralError, "x", msg(1810)},
      {"rs 67", 12, 9, 67, 0, C::GeneralError, "x", msg(1810)},
      {"class 12 rc 70", 12, 70, 3, 0, C::GeneralError, "x", msg(1811)},
      {"server start ec 117", 14, 6, 513, 117, C::GeneralError, "x", msg(1230)},
      {"server start ec 118", 14, 6, 513, 118, C::GeneralError, "x", msg(1231)},
      {"server start ec 120", 14, 6, 513, 120, C::GeneralError, "x", msg(1251)},
      {"server start other ec", 14, 6, 513, 119, C::GeneralError, "x", msg(1217)},
      {"server start on a damaged store", 14, 6, 513, 130, C::RCErrLE,
       "KYT0513E: The local server could not be started. /k/server/qorstore.db cannot be\n"
       "read as the store (database disk image is malformed); it is left as it is\n\n\n",
       msg(1253, {"KYT0513E: The local server could not be started. /k/server/qorstore.db cannot "
                  "be read as the store (database disk image is malformed); it is left as it is"})},
      {"server start on a store in use", 14, 6, 513, 134, C::RCErrLE,
       "KYT0513E: The local server could not be started. /k/server/qorstore.db is in use\n"
       "by another process (process 42); nothing was changed: try again\n\n\n",
       msg(1255, {"KYT0513E: The local server could not be started. /k/server/qorstore.db is in "
                  "use by another process (process 42); nothing was changed: try again"})},
      {"class 14 rc 6 other reason", 14, 6, 512, 117, C::GeneralError, "x", msg(1217)},
      {"class 14 rc 5", 14, 5, 0, 0, C::GeneralError, "x", msg(1217)},
      {"rs 64 line error", 12, 9, 64, 0, C::RCErrLE, lines, msg(1806, fiveLines)},
      {"rs 64 protocol error", 12, 9, 64, 0, C::RCErrPE, lines, msg(1807, fiveLines)},
      {"rs 64 error lines", 12, 9, 64, 0, C::RCErrWR, lines, msg(1203, fiveLines)},
      {"rs 64 no lines", 12, 9, 64, 0, C::RCErrWR, "Socket closed\r\nby peer", msg(1808, {"Socket closed  by peer"})},
      {"empty first line", 4, 8, 0, 0, C::GeneralError, "ErrorText[1]=   ErrorText[2]=second",
       msg(1808, {"ErrorText[1]=   ErrorText[2]=second"})},
      {"rc 9 rs 61 of class 13", 13, 9, 61, 0, C::GeneralError, "plain", msg(1808, {"plain"})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The error id is passed separately from the transport data; it decides between 1806, 1807 and
    // 1203 for reason 64, where the four codes alone do not.
    const C e(c.text.c_str(), c.errorId, HException::unrecoverable, c.errorClass, c.rc, c.rs, c.ec);
    EXPECT_EQ(messageOf(box.transformExceptionText(e)), c.expected);
    EXPECT_EQ(box.helpId(), 20000u + static_cast<unsigned long>(c.expected.number));
  }
}

// The texts as the connection makes them: the transport's error area explained by the transport,
// put into the error's text of the delivered catalogue.
TEST_F(MessageBoxExceptionTest, EveryTransportErrorKindShowsTheTransportsReason) {
  using C = KytAPICommError;
  EI_A eia{};
  eia.error_type = 13;
  eia.rc = 12;
  kyttxec(&eia);
  const std::string head = eia.error_lines[0];
  const std::string reason = eia.error_lines[1];
  // Pins the reason down before it is searched for. An empty one would be found in any text, and
  // the checks below would prove nothing.
  ASSERT_EQ(reason, "Server application is not defined in the ZIR DS DB");
  // Builds the text of an error id from the same class and codes as the exception made below, 13,
  // 12, 0 and 0, with two error lines filled and three empty.
  const auto transportText = [&](unsigned long errorId) {
    return KytAPIMessageText(errorId, "kytaexcp.dll", "13", "12", "0", "0", head.c_str(),
                             reason.c_str(), "", "", "")
        .text();
  };
  struct Case {
    const char* name;
    unsigned long errorId;
    std::string text;
    int number;
    std::vector<std::string> reasons; // the inserts that must be shown, in order
  };
  const Case cases[] = {
      {"warning", C::RCErrWR, transportText(C::RCErrWR).std(), 1808, {}},
      {"transport error", C::RCErrLE, transportText(C::RCErrLE).std(), 1806,
       {head, reason}},
      {"partner error", C::RCErrPE, transportText(C::RCErrPE).std(), 1807,
       {head, reason}},
      {"unknown result", C::RCErrUK, transportText(C::RCErrUK).std(), 1808, {}},
      {"partner error on one line", C::RCErrPE, "KYT0068E: The partner reported an error.", 1807,
       {"KYT0068E: The partner reported an error."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Makes sure that the delivered catalogue supplied a text with an identifier, before the box
    // is judged by what it does with it.
    ASSERT_NE(c.text.find("KYT00"), std::string::npos) << c.text;
    const C e(c.text.c_str(), c.errorId, HException::recoverable, 13, 12, 0, 0);
    const Message shown = messageOf(box.transformExceptionText(e));
    EXPECT_EQ(shown.number, c.number) << shown;
    std::string all;
    // The separator keeps the end of one insert and the start of the next from forming a match
    // that neither contains.
    for (const std::string& insert : shown.inserts) all += insert + "|";
    // Kinds without listed reasons show their text through 1808, where the reason is somewhere
    // inside an insert. The others must carry heading and reason as inserts of their own, in that
    // order.
    if (c.reasons.empty()) {
      EXPECT_NE(all.find(reason), std::string::npos) << shown;
    } else {
      // Guards the indexing in the loop; further inserts after the expected ones are allowed.
      ASSERT_GE(shown.inserts.size(), c.reasons.size()) << shown;
      for (std::size_t i = 0; i < c.reasons.size(); ++i)
        EXPECT_EQ(shown.inserts[i], c.reasons[i]) << shown;
    }
  }
}

TEST_F(MessageBoxExceptionTest, ATransportErrorWithoutTransportDataGoesByItsErrorId) {
  // Made from a plain exception, so it has a text but no transport codes, and its class is -1. No
  // rule on class or reason applies then, and the ErrorText entry is shown through 1203.
  const KytAPICommError carried(HException("ErrorText[1]=lost"));
  ASSERT_EQ(carried.zirClass(), -1);
  EXPECT_EQ(messageOf(box.transformExceptionText(carried)), msg(1203, {"lost"}));
}

// For the kinds with fixed texts, a help argument other than 0 replaces the computed panel: parse
// gives 21202 with 0 and 555 with 555. Host and transport errors ignore the argument, as their
// panel explains the particular code: with 555 given, the host case still has 21241, which is
// 20000 + 1241.
TEST_F(MessageBoxExceptionTest, FixedTextsTakeAGivenHelpPanelAndHostTextsKeepTheirs) {
  struct Case {
    const char* name;
    // Held through the base class, so show() is called with an HException reference and has to
    // find the kind from the object itself.
    std::shared_ptr<HException> exception;
    unsigned long helpArgument;
    Message expected;
    unsigned long helpId;
  };
  const Case cases[] = {
      {"parse", std::make_shared<KytAPIParseError>("bad", 12, HException::recoverable), 0, msg(1202), 21202},
      {"parse with help", std::make_shared<KytAPIParseError>("bad", 12, HException::recoverable), 555, msg(1202), 555},
      {"no match", std::make_shared<KytAPINoTreeMatch>("x", 31, HException::recoverable), 0, msg(1233, {"31"}), 21233},
      {"no match with help", std::make_shared<KytAPINoTreeMatch>("x", 30, HException::recoverable), 9, msg(1233, {"30"}), 9},
      {"exec", std::make_shared<KytAPIExecError>("x", 513, HException::recoverable), 0, msg(1204), 21204},
      {"exec with help", std::make_shared<KytAPIExecError>("x", 513, HException::recoverable), 77, msg(1204), 77},
      {"host", std::make_shared<KytAPIServerError>("x", 70, HException::recoverable, 104, ""), 555, msg(1241), 21241},
      {"transport", std::make_shared<KytAPICommError>("x", 50, HException::recoverable, 11, 70, 0, 0), 555, msg(1811), 21811}};
  HFrameWindow frame(100, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(10, 10), HSize(300, 200)));
  frame.setDestroyOnClose(false);
  testkit::TempDir dir;
  // The help window opened below finds its texts in this file, under the same base name; one index
  // entry is enough for it.
  std::ofstream(dir.file("kytsvctest.msg")) << "0\tIndex\n";
  // The temporary directory goes first in the search path and the former path stays behind it, so
  // files of the installation are still found. It must be set before the help window is
  // constructed.
  testkit::ScopedEnv dpath("DPATH", (dir.path().string() + ":" + std::getenv("DPATH")).c_str());
  HHelpWindow help(&frame, "kytsvctest.hlp");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new box for each case, so a text or panel left by the one before cannot satisfy the
    // checks.
    KytCMessageBox shown(&frame);
    QString label;
    // Has to be arranged before show(), which does not return until the window is closed. The
    // label is read inside the callback, while the window still exists.
    testkit::whenModal([&](QWidget* modal) {
      label = modal->findChild<QLabel*>("text")->text();
      modal->close();
    });
    EXPECT_EQ(shown.show(*c.exception, c.helpArgument), HMessageBox::ok);
    EXPECT_EQ(messageOf(shown.transformedExceptionText()), c.expected);
    // What the user saw is the very text the box reports afterwards.
    EXPECT_EQ(label.toStdString(), shown.transformedExceptionText().std());
    EXPECT_EQ(shown.helpId(), c.helpId);
    EXPECT_EQ(shown.lastHelpId(), c.helpId);
  }
}

// Calls show() with the base type for one object of each listed class. The classes carrying a host
// return code all use the table of codes, so a user error with 108 gives 1223 just as a plain API
// exception would. The transport error goes by its reason instead, 62 giving 1809.
TEST_F(MessageBoxExceptionTest, TheGeneralShowChoosesTheKindByExactClass) {
  struct Case {
    const char* name;
    std::shared_ptr<HException> exception;
    Message expected;
  };
  const auto recoverable = HException::recoverable;
  const Case cases[] = {
      {"comm", std::make_shared<KytAPICommError>("x", 50, recoverable, 12, 9, 62, 0), msg(1809)},
      {"parse", std::make_shared<KytAPIParseError>("x", 10, recoverable), msg(1202)},
      {"no match", std::make_shared<KytAPINoTreeMatch>("x", 31, recoverable), msg(1233, {"31"})},
      {"api", std::make_shared<KytAPIException>("x", 1, recoverable, 2, ""), msg(1205)},
      {"server", std::make_shared<KytAPIServerError>("x", 70, recoverable, 19, ""), msg(1206)},
      {"user", std::make_shared<KytAPIUserError>("x", 85, recoverable, 108, ""), msg(1223)},
      {"message list", std::make_shared<KytAPIMsgListError>("x", 106, recoverable, 111, ""), msg(1226)},
      {"template list", std::make_shared<KytAPITmpListError>("x", 122, recoverable, 114, ""), msg(1242)},
      {"template", std::make_shared<KytAPITemplateError>("x", 171, recoverable, 115, ""), msg(1229)},
      {"user exit", std::make_shared<KytAPIUserExitError>("x", 181, recoverable, 120, ""), msg(1251)},
      {"exec", std::make_shared<KytAPIExecError>("x", 510, recoverable), msg(1204)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::whenModal([](QWidget* modal) { modal->close(); });
    // The same box serves all cases: each show() must replace the text of the one before.
    box.show(*c.exception, 0);
    EXPECT_EQ(messageOf(box.transformedExceptionText()), c.expected);
  }
}

// Kinds that the table does not name show their own first text, whatever they derive from.
TEST_F(MessageBoxExceptionTest, OtherKindsShowTheirFirstTextAndTheHelpPanelOfItsIdentifier) {
  // Carries a return code and a server text as well, neither of which may turn up in the box.
  KytAPIMessageDataError data("KYT1234E The message data is damaged", 145, HException::recoverable, 7,
                              "server says");
  testkit::whenModal([](QWidget* modal) { modal->close(); });
  // The cast picks the general overload, so that the choice by class is what is tested and not the
  // compiler's choice of a closer overload.
  box.show(static_cast<const HException&>(data), 0);
  EXPECT_EQ(box.transformedExceptionText(), "KYT1234E The message data is damaged");
  // No panel was given and none is computed from a message number, so the id stays 0.
  EXPECT_EQ(box.helpId(), 0u);

  // The short code before the identifier is cut off, and the text set afterwards is not used: the
  // first text is the one describing the error, later ones are added by those who pass it on.
  HException plain("E12 KYT1202E The reply cannot be read");
  plain.setText("a carrier's text on top");
  EXPECT_EQ(box.transformExceptionText(plain), "KYT1202E The reply cannot be read");
  testkit::whenModal([](QWidget* modal) { modal->close(); });
  box.show(plain, 42);
  // For a kind outside the table the given panel is taken as it is.
  EXPECT_EQ(box.helpId(), 42u);
}

// This kind shows its return code as the text, "112", and not the server's "locked". Its panel is
// 20000 + 146, which comes from the error id and not from the code, and a panel passed to show()
// does not replace it.
TEST_F(MessageBoxExceptionTest, AMessageErrorShowsItsLatestTextWithThePanelOfItsErrorId) {
  KytAPIMessageError e("failed", KytAPIMessageError::RetrRCErr, HException::recoverable, 112, "locked");
  EXPECT_EQ(box.transformExceptionText(e), "112");
  EXPECT_EQ(box.helpId(), 20146u);
  testkit::whenModal([](QWidget* modal) { modal->close(); });
  box.show(e, 555);
  EXPECT_EQ(box.helpId(), 20146u);
}

// A text of the library whose identifier follows a short code is shown from the identifier on.
TEST(MessageBoxTextsTest, ATransformedTextIsShownFromItsIdentifierOn) {
  // Uses a real catalogue file in place of the recording one, with a number, a tab and the text on
  // each line. DPATH names this directory alone, so the box reads this 1202 and not the delivered
  // one. It is set before the box is constructed.
  testkit::TempDir dir;
  std::ofstream(dir.file("kytcmsg.msg")) << "1202\tE12 KYT1202W Read the reply again?\n";
  testkit::ScopedEnv dpath("DPATH", dir.path().c_str());
  KytCMessageBox box(nullptr);
  QString label;
  QStringList buttons;
  testkit::whenModal([&](QWidget* modal) {
    label = modal->findChild<QLabel*>("text")->text();
    // The names are collected before the click, as the click ends the dialog. They are the
    // response numbers, so the check is on which answers are offered and in which order.
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      buttons << b->objectName();
    modal->findChild<QPushButton*>(QString::number(HMessageBox::yes))->click();
  });
  // The user's answer must come back through show(), which for an error with a plain ok would have
  // nothing to report.
  EXPECT_EQ(box.show(KytAPIParseError("x", 10, HException::recoverable), 0), HMessageBox::yes);
  EXPECT_EQ(label, "KYT1202W Read the reply again?");
  EXPECT_EQ(buttons, QStringList({"6", "7"}));
}

// Checks the file the client is installed with, which the recording catalogue hides from the other
// tests. The box finds the identifier inside the text, so each text must begin with "KYT", its own
// number, one of the letters I, A, W, E and a blank, as in "KYT1202E ".
TEST(MessageBoxTextsTest, TheDeliveredCatalogueHoldsEveryRaisedNumberWithItsIdentifier) {
  const auto texts = TextCatalogue::load(TextCatalogue::installationTextDirectory() + "kytcmsg.msg");
  ASSERT_TRUE(texts);
  for (int number : raisedNumbers()) {
    SCOPED_TRACE(number);
    const auto text = texts->text(static_cast<unsigned long>(number));
    ASSERT_TRUE(text);
    const std::string identifier = "KYT" + std::to_string(number);
    // Nine characters are needed for the comparisons below: seven for "KYT" and four digits, then
    // the letter at index 7 and the blank at index 8.
    ASSERT_GE(text->size(), 9u);
    EXPECT_EQ(text->substr(0, 7), identifier);
    EXPECT_NE(std::string("IAWE").find((*text)[7]), std::string::npos);
    EXPECT_EQ((*text)[8], ' ');
  }
}

} // namespace

// With the delivered texts: the partner's lines one each under the first line of the text, no
// empty line and nothing after the last.
TEST(MessageBoxDeliveredTextTest, ThePartnersLinesStandOneALine) {
  KytCMessageBox box{nullptr};
  // Entries 2, 4 and 5 are blank or empty, so gaps in the middle and at the end are both covered.
  // RCErrPE leads to message 1807, and the two remaining lines follow its first line, each after a
  // line break.
  const KytAPICommError e("ErrorText[1]=Connect failed  ErrorText[2]=  ErrorText[3]=partner gone  "
                          "ErrorText[4]=ErrorText[5]=",
                          KytAPICommError::RCErrPE, HException::recoverable, 13, 12, 0, 0);
  EXPECT_EQ(box.transformExceptionText(e).std(),
            "KYT1807E The conversation with the host failed:\nConnect failed\npartner gone");
}
