// The controller's checks and mappings over a real processing object: the error lists and their
// attributes, the envelopes checked in order and in background, the focused value read first,
// the part mappings and the change flags.
#include "EditorWorkFixture.h"

#include <kytdata/DMessage.h>

using namespace kytedit_test;

namespace {

// Adds nothing to the fixture and just gives these tests their own suite name.
class ControllerCheckingTest : public EditorWorkTest {};

TEST_F(ControllerCheckingTest, ACleanBodyReportsOneAndShowsTheBoxOnlyWhenAsked) {
  WorkingController& c = open(body103);
  // The first argument asks for the message box and the second for showing the errors. A check
  // without errors still creates a list, so the test expects an empty list and not null.
  EXPECT_EQ(c.checkMessageBody(0, 1), 1);
  EXPECT_FALSE(c.isCheckingErrorsBody());
  ASSERT_NE(c.checkingErrorBodyMessageList(), nullptr);
  EXPECT_TRUE(c.checkingErrorBodyMessageList()->isEmpty());

  QString text;
  // The answer must be prepared before the check, as the box opens inside the call. The text it
  // shows is stored for the comparison below.
  testkit::answerMessageBox(HMessageBox::ok, &text);
  EXPECT_EQ(c.checkMessageBody(1, 1), 1);
  EXPECT_EQ(text.toStdString(), "The check found no errors.");
}

TEST_F(ControllerCheckingTest, ABodyInErrorFillsTheListAndSetsTheAttributeAsAsked) {
  services.errorOnCheck = {"KytMPBody"};
  WorkingController& c = open(body103);
  // The run with 0 comes first, while the attribute still has its initial value false. The list
  // holds one element after both runs, so a new check replaces the old errors and does not add to
  // them.
  for (int showErrors : {0, 1}) {
    EXPECT_EQ(c.checkMessageBody(1, showErrors), 0);
    EXPECT_EQ(c.isCheckingErrorsBody(), showErrors == 1);
    EXPECT_EQ(c.checkingErrorBodyMessageList()->numberOfElements(), 1u);
  }
}

TEST_F(ControllerCheckingTest, OfTwoEnvelopesInErrorOnlyTheFirstIsCheckedAndReported) {
  services.errorOnCheck = {"KytMPEnvEXTR", "KytMPEnvTELEX"};
  // TELEX is passed first, yet EXTR is the envelope checked, so the order of the check is not the
  // order given here. The check stops at the first error, and TELEX is not reached.
  WorkingController& c = open(body103, "", {taggedEnvelope("TELEX"), taggedEnvelope("EXTR")});
  KytMWEnvelopeViewWindow& window = openEnvelopeWindow();
  // Drops the parts recorded while the message and the window were opened, so that the list below
  // comes from this check alone.
  services.partsChecked.clear();
  EXPECT_EQ(c.checkMessageEnvelopes(1), 0);
  EXPECT_EQ(services.partsChecked, std::vector<std::string>{"KytMPEnvEXTR"});
  EXPECT_EQ(c.checkingErrorEnvelopesMessageList()->numberOfElements(), 1u);
  EXPECT_TRUE(c.isCheckingErrorsEnvelopes());
  EXPECT_EQ(window.messagePartInError(), "KytMPEnvEXTR");
  EXPECT_TRUE(window.isCheckingErrors());
}

TEST_F(ControllerCheckingTest, InBackgroundWithoutTheEnvelopeWindowNothingIsReadOrOpened) {
  services.errorOnCheck = {"KytMPEnvEXTR"};
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  // The error is still found and listed when it is not to be shown; what stays away is the window
  // and the attribute.
  EXPECT_EQ(c.checkMessageEnvelopesInBackground(0), 0);
  EXPECT_EQ(c.envelopeViewAvailable(), nullptr);
  EXPECT_FALSE(c.isCheckingErrorsEnvelopes());
  EXPECT_EQ(c.checkingErrorEnvelopesMessageList()->numberOfElements(), 1u);

  // Asked to show them, the check opens the envelope window on the envelope in error.
  EXPECT_EQ(c.checkMessageEnvelopesInBackground(1), 0);
  ASSERT_NE(c.envelopeViewAvailable(), nullptr);
  EXPECT_EQ(c.envelopeViewAvailable()->messagePartInError(), "KytMPEnvEXTR");
  EXPECT_TRUE(c.isCheckingErrorsEnvelopes());
}

TEST_F(ControllerCheckingTest, AMandatoryEnvelopeIsAddedBeforeTheCheck) {
  // The entry ends in the envelope's tag, TELEX, which the message opened below does not have. The
  // check adds that page, checks EXTR and then TELEX, returns 1 and leaves the message marked as
  // changed.
  queue.add("KytMEnvMandTELEX");
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  EXPECT_EQ(c.checkMessageEnvelopesInBackground(1), 1);
  EXPECT_TRUE(c.envelopePageList().containsElementWithKey("TELEX"));
  EXPECT_EQ(services.partsChecked, (std::vector<std::string>{"KytMPEnvEXTR", "KytMPEnvTELEX"}));
  EXPECT_FALSE(c.message()->envelope("TELEX").isEmpty());
  EXPECT_TRUE(c.isMessageChanged());
}

TEST_F(ControllerCheckingTest, UnknownPartNamesAreRefused) {
  WorkingController& c = open(body103);
  const HString before = host.body();
  // The two directions refuse differently: mapping to network text returns 0 and leaves the host's
  // body as it was, while mapping from it throws.
  EXPECT_EQ(c.mapMessagePartToNet("KytMPOther", "", nullptr), 0);
  EXPECT_EQ(host.body(), before);
  try {
    c.mapMessagePartFromNet("KytMPOther", "", nullptr);
    ADD_FAILURE() << "an unknown part name is an internal error";
  } catch (const HException& failure) {
    EXPECT_NE(std::string(failure.text(0)).find("(place 12)"), std::string::npos) << failure.text(0);
  }
}

TEST_F(ControllerCheckingTest, MappingToNetworkTextStopsAtTheFirstRefusedValue) {
  WorkingController& c = open(body103, related0);
  openBodyWindow();
  // The static pointer names the screen made last, so it must be read after the body window opens
  // and before the next window replaces it.
  ScriptedScreen* body = ScriptedScreen::last;
  ASSERT_NE(body, nullptr);
  c.enableOpenZantoDataView(1);
  ScriptedScreen* related = ScriptedScreen::last;
  ASSERT_NE(related, body);
  // A result of 0 makes the body screen refuse its focused value. The mapping then returns 0
  // before the related data are read and before anything is mapped, so the count taken below must
  // not move.
  body->readDataResult = 0;
  const int mappedBefore = services.mappedToNet;
  EXPECT_EQ(c.mapMessageToNet(nullptr), 0);
  EXPECT_EQ(body->commands.back(), "read 1");
  // The emptiness test comes first because back() on an empty vector is undefined.
  EXPECT_TRUE(related->commands.empty() || related->commands.back() != "read 1");
  EXPECT_EQ(services.mappedToNet, mappedBefore);

  body->readDataResult = 1;
  EXPECT_EQ(c.mapMessageToNet(nullptr), 1);
  EXPECT_EQ(related->commands.back(), "read 1");
}

TEST_F(ControllerCheckingTest, APartShownInNoFormattedWindowHasNothingToReadAndMaps) {
  WorkingController& c = open(body103);
  // With no window there is no focused value to refuse, so the read returns 1 and does not hold up
  // the mapping.
  EXPECT_EQ(c.readCurrentControl("KytMPBody"), 1);
  EXPECT_EQ(c.readCurrentControl("KytMPRelData"), 1);
  ASSERT_EQ(write("KytMPBody", "SW20", 1, "REF2"), 1);
  EXPECT_EQ(c.mapMessageToNet(nullptr), 1);
  EXPECT_NE(host.body().std().find("SW20=REF2"), std::string::npos);
  // Mapping writes the new value to the host's body but does not clear the change flag.
  EXPECT_TRUE(c.isMessageBodyChanged());
}

TEST_F(ControllerCheckingTest, TheEnvelopeChangeStaysOnceRecorded) {
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
  c.initializeEnvelopePageList();
  EXPECT_EQ(c.isEnvelopesChanged(nullptr), 0);
  ASSERT_EQ(write("KytMPEnvEXTR", "SW20", 1, "E1"), 1);
  EXPECT_EQ(c.isEnvelopesChanged(nullptr), 1);
  // Clears the flag on the part's own data. The controller still answers 1 because it recorded the
  // change when it was asked before.
  processing().messagePartData("KytMPEnvEXTR")->setHasChanged(0);
  EXPECT_EQ(c.isEnvelopesChanged(nullptr), 1);
}

TEST_F(ControllerCheckingTest, ChangedRelatedDataAreSavedAndTheMessageStaysChanged) {
  WorkingController& c = open(body103, related0);
  ASSERT_EQ(write("KytMPRelData", "MRDMREF", 1, "MREF2"), 1);
  // Saving writes the new value to the host and clears the mark of the related data, but the
  // message as a whole still counts as changed.
  c.saveZantoRelatedData();
  EXPECT_NE(host.relatedData().std().find("MRDMREF=MREF2"), std::string::npos) << host.relatedData().std();
  EXPECT_FALSE(c.isZantoRelatedDataChanged());
  EXPECT_TRUE(c.isMessageChanged());
}

TEST_F(ControllerCheckingTest, AFailedMappingFillsTheFormattingError) {
  services.failToNet = {"KytMPBody"};
  WorkingController& c = open(body103);
  ASSERT_EQ(write("KytMPBody", "SW20", 1, "REF3"), 1);
  // The failure shows in two ways: the result is 0, and the error attribute names the part that
  // could not be written. Mapping the single part gives 0 as well and does not leave the attribute
  // empty.
  EXPECT_EQ(c.mapMessageToNet(nullptr), 0);
  EXPECT_NE(c.formattingErrorMessage().std().find("KytMPBody cannot be written"), std::string::npos);
  EXPECT_EQ(c.mapMessagePartToNet("KytMPBody", "", nullptr), 0);
  EXPECT_FALSE(c.formattingErrorMessage().isEmpty());
}

} // namespace
