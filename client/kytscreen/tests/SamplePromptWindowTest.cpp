// The receiver's prompt on the sample MT 103: the entry field calls the prompt window exit, which
// asks the window layer for the correspondent selection over the editor's frame on the address
// without its terminal code. An accepted BIC replaces the text, a closed window changes nothing,
// a failed list is shown in a box.
#include "SampleFixture.h"
#include "ScreenFinders.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>

#include <kytdefs/FieldScreen.h>
#include <kytproc/KytAPIMessageWindows.h>
#include <kytrulex/KytMReferenceData.h>

#include <testkit/ConnectedServerStandIn.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace sampletest {
namespace {

// The correspondent selection as a test answers it: the owner and search text of each call.
class ScriptedCorrespondentPrompt : public KytAPIMessageWindowHandler {
public:
  void promptCorrespondent(HFrameWindow* owner, const HString& searchText, KytAPIServer*,
                           KytAPIMessageProcessing&, HString& selected,
                           HString& errorText) override {
    owners.push_back(owner);
    searches.push_back(searchText.std());
    selected = answer;
    errorText = failure;
  }
  std::vector<HFrameWindow*> owners;
  std::vector<std::string> searches;
  HString answer;
  HString failure;
};

HSequence<HString> lines(std::initializer_list<const char*> texts) {
  HSequence<HString> out;
  for (const char* text : texts) out.add(HString(text));
  return out;
}

class SamplePromptWindowTest : public SampleMessageTest {
protected:
  KytAPIServer* server() override { return &connected_; }
  void SetUp() override {
    // The receiver's correspondent as the host gave it before: the expansion asks nothing.
    correspondentListOf(anchors_).add(new KytMCorrespondent(
        "BANKDEFFXXX", "", "", "", "", "", "", lines({"BANK ONE AG"}), HSequence<HString>(), 1));
    nicknameListOf(anchors_).add(new KytMNickname("BANKDEFFXXX", "", 0));
    SampleMessageTest::SetUp();
    processing_->setWindowHandler(prompt);
    answer = [this](const HString& text, bool) {
      boxes.push_back(text.std());
      return 1;
    };
  }
  void TearDown() override {
    SampleMessageTest::TearDown();
    anchors_.terminateAnchorList(); // frees the caches filled above
  }
  // The entry of the application header's subfield 3: the receiver's logical terminal.
  DScreenEntryField* receiver() const {
    const DScreenField* f = topField(root, "SWAH");
    for (unsigned long i = 1; f && i <= f->children()->numberOfElements(); ++i)
      if (auto* e = dynamic_cast<DScreenEntryField*>(f->children()->elementAtPosition(i)))
        if (e->definition()->itemKind() == 1 && e->definition()->subfield() == 3) return e;
    return nullptr;
  }

  testkit::ConnectedServerStandIn connected_{"", ""};
  ScriptedCorrespondentPrompt prompt;
  std::vector<std::string> boxes;
};

TEST_F(SamplePromptWindowTest, TheReceiverPromptsTheCorrespondentSelection) {
  DScreenEntryField* e = receiver();
  ASSERT_NE(e, nullptr);
  const HString shown = e->control()->text();
  ASSERT_EQ(shown.length(), 12u) << shown;
  const std::string search = shown.subString(1, 8).std() + shown.subString(10).std();

  // Closed without a choice: the text stays.
  e->prompt();
  ASSERT_EQ(prompt.searches, std::vector<std::string>{search});
  EXPECT_EQ(prompt.owners, std::vector<HFrameWindow*>{frame.get()});
  EXPECT_EQ(e->control()->text(), shown);

  // Accepted: the BIC replaces the text and the field counts as changed.
  prompt.answer = "SAMPCHZZXXX";
  e->prompt();
  EXPECT_EQ(e->control()->text(), "SAMPCHZZXXX");
  EXPECT_TRUE(boxes.empty());

  // A failed list: its text in a box, the text kept.
  prompt.answer = "";
  prompt.failure = "The list could not be fetched.";
  e->prompt();
  EXPECT_EQ(prompt.searches.size(), 3u);
  EXPECT_EQ(boxes, std::vector<std::string>{"The list could not be fetched."});
  EXPECT_EQ(e->control()->text(), "SAMPCHZZXXX");
}

} // namespace
} // namespace sampletest
