// The controller's envelope lists over a real processing object: the menu list from the queue
// related data, the page list with its view port identifiers, adding and removing envelopes and
// their refusals.
#include "EditorWorkFixture.h"

#include <haldenui/HCanvas.h>
#include <haldenui/HNotebook.h>

#include <map>
#include <set>

using namespace kytedit_test;

namespace {

class ControllerEnvelopesTest : public EditorWorkTest {
protected:
  // Pairs each envelope with its first view port identifier in list order, so comparing the result
  // checks the order of the pages along with the numbers.
  std::vector<std::pair<std::string, unsigned long>> pages() {
    std::vector<std::pair<std::string, unsigned long>> out;
    for (KytMWEnvelopePageItem* item : controller().envelopePageList())
      out.emplace_back(item->envelopeId().std(), item->viewPortStartId());
    return out;
  }
};

TEST_F(ControllerEnvelopesTest, AddAndRemoveEntriesOfOneEnvelopeMakeOneItemWithBothFlags) {
  // An entry is a prefix, Add or Remove, followed by the envelope's id. Both TELEX entries must
  // fall together into one item, and KytMQEdit, which names no envelope, must be passed over,
  // which leaves two items.
  for (const char* item : {"KytMEnvAddTELEX", "KytMEnvRemoveTELEX", "KytMEnvAddEXTR", "KytMQEdit"})
    queue.add(item);
  WorkingController& c = open(body103);
  c.initializeEnvelopeMenuList();
  ASSERT_EQ(c.envelopeMenuList().numberOfElements(), 2u);
  KytMWEnvelopeMenuItem* telex = c.envelopeMenuList().elementWithKey("TELEX");
  EXPECT_EQ(telex->menuItemText(), "Telex");
  EXPECT_TRUE(telex->isAddAllowed());
  EXPECT_TRUE(telex->isRemoveAllowed());
  KytMWEnvelopeMenuItem* extra = c.envelopeMenuList().elementWithKey("EXTR");
  EXPECT_TRUE(extra->isAddAllowed());
  EXPECT_FALSE(extra->isRemoveAllowed());

  // The list is built once. Entries that join the queue afterwards change neither the number of
  // items nor the flags when it is initialized again.
  queue.add("KytMEnvRemoveEXTR");
  queue.add("KytMEnvAddZZZ");
  c.initializeEnvelopeMenuList();
  EXPECT_EQ(c.envelopeMenuList().numberOfElements(), 2u);
  EXPECT_FALSE(extra->isRemoveAllowed());
}

// An id without a definition is not skipped like an unrelated queue entry; building the list
// throws.
TEST_F(ControllerEnvelopesTest, AnUndefinedEnvelopeInTheMenuEntriesIsAnError) {
  queue.add("KytMEnvAddNOSUCH");
  WorkingController& c = open(body103);
  EXPECT_THROW(c.initializeEnvelopeMenuList(), HException);
}

TEST_F(ControllerEnvelopesTest, ViewPortsFollowTheProcessingOrderAndPagesTheIdOrder) {
  WorkingController& c = open(body103, "", {taggedEnvelope("ZZZ"), taggedEnvelope("TELEX"), taggedEnvelope("EXTR")});
  std::map<std::string, unsigned long> expected;
  // The numbers start at 257 and are given in the order in which the processing object lists the
  // envelopes, so the expectation is built from that same order.
  unsigned long next = 257;
  for (const HString& text : processing().envelopes())
    expected[KytAPIMessage::tagOf(text)->std()] = next++;
  c.initializeEnvelopePageList();
  // The pages are sorted by id, whatever the order of the envelopes in the message: EXTR comes
  // before TELEX and ZZZ, each keeping the number it got above.
  EXPECT_EQ(pages(), (std::vector<std::pair<std::string, unsigned long>>{
                         {"EXTR", expected["EXTR"]}, {"TELEX", expected["TELEX"]}, {"ZZZ", expected["ZZZ"]}}));
  // Three envelopes took 257 to 259, so none was missing from the loop.
  EXPECT_EQ(next, 260u);
  // A second initialization must not add the pages again.
  c.initializeEnvelopePageList();
  EXPECT_EQ(pages().size(), 3u);

  KytMWEnvelopeViewWindow& window = openEnvelopeWindow();
  std::vector<std::string> tabs;
  for (unsigned long page : window.notebook().pageIds())
    tabs.push_back(window.notebook().tabText(page).std());
  // The tabs follow the order of the page list, not that of the view port numbers.
  EXPECT_EQ(tabs, (std::vector<std::string>{"Extra", "Telex", "Last"}));
  EXPECT_EQ(c.envelopePageList().elementWithKey("TELEX")->viewPort()->id(), expected["TELEX"]);
}

TEST_F(ControllerEnvelopesTest, AnEnvelopeAddedLaterTakesTheNextUnusedViewPort) {
  WorkingController& c = open(body103, "", {taggedEnvelope("EXTR"), taggedEnvelope("TELEX")});
  c.initializeEnvelopePageList();
  c.addEnvelope("ENVTELEX");
  ASSERT_TRUE(c.envelopePageList().containsElementWithKey("ENVTELEX"));
  // EXTR and TELEX hold 257 and 258, so the new page gets 259.
  EXPECT_EQ(c.envelopePageList().elementWithKey("ENVTELEX")->viewPortStartId(), 259u);
  EXPECT_EQ(c.envelopePageList().elementWithKey("ENVTELEX")->notebookTabText(), "Telex envelope");
  EXPECT_FALSE(host.envelope("ENVTELEX").isEmpty());
  EXPECT_TRUE(c.isMessageChanged());

  // Removing has to reach all three places that hold the envelope: the page list, the host message
  // and the processing object.
  c.removeEnvelope("ENVTELEX");
  EXPECT_FALSE(c.envelopePageList().containsElementWithKey("ENVTELEX"));
  EXPECT_TRUE(host.envelope("ENVTELEX").isEmpty());
  HString error;
  EXPECT_EQ(processing().containsEnvelope("ENVTELEX", error), 0);
  // An unknown id is passed over and the two other pages stay.
  c.removeEnvelopePage("NOSUCH");
  EXPECT_EQ(pages().size(), 2u);
}

// NOSUCH is refused because it has no definition. ENVTELEX is defined, but its part cannot be
// turned into text, so anything already set up for it has to be taken back.
TEST_F(ControllerEnvelopesTest, ARefusedOrUnmappableEnvelopeLeavesListsAndHostMessage) {
  struct Case {
    const char* name;
    const char* envelope;
    std::set<std::string> failToNet;
  };
  for (const Case& k : {Case{"undefined", "NOSUCH", {}}, Case{"not mappable", "ENVTELEX", {"KytMPEnvENVTELEX"}}}) {
    WorkingController& c = open(body103, "", {taggedEnvelope("EXTR")});
    // Assigned as a whole, so a case does not inherit the failures of the one before.
    services.failToNet = k.failToNet;
    c.initializeEnvelopePageList();
    const std::size_t envelopesBefore = host.envelopes().numberOfElements();
    QString text;
    testkit::answerMessageBox(HMessageBox::ok, &text);
    c.addEnvelope(k.envelope);
    EXPECT_FALSE(text.isEmpty()) << k.name;
    EXPECT_EQ(pages().size(), 1u) << k.name;
    EXPECT_EQ(host.envelopes().numberOfElements(), envelopesBefore) << k.name;
    HString error;
    // The processing object must not keep the envelope either, or a later addition would meet a
    // leftover.
    EXPECT_EQ(processing().containsEnvelope(k.envelope, error), 0) << k.name;
    EXPECT_FALSE(c.isMessageChanged()) << k.name;
  }
}

} // namespace
