// The imbedded message on the real root over definitions read from table records: its type
// follows the data of field 20, so that changing it builds the block again with the new type's
// layout and title; a type the rules do not hold leaves an empty block; the rules of mandatory
// fields that imbedded messages make optional; the replaced children are deleted by the root
// later, since a control among them may be the one that changed the type.
#include "ScreenLayoutFixture.h"
#include "ScreenWindows.h"
#include "StubKinds.h"

#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenImbeddedMessage.h>
#include <kytscreen/DScreenMessageRoot.h>

#include <kytdefs/Message.h>
#include <kytprim/Literals.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HTextControl.h>

#include <QPointer>
#include <QWidget>

namespace screentest {
namespace {

// An imbedded message entry of a message layout, determined by an exit.
RuleRecordBuilder imbeddedEntry(int position, bool optional, bool mandatoryBecomeOptional) {
  RuleRecordBuilder r("516");
  r.integer(1).integer(position).integer(7).lines({});
  r.boolean(optional).boolean(mandatoryBecomeOptional).boolean(false).boolean(false);
  return r.text("").integer(0);
}

struct Flags {
  bool outerOptional = false;
  bool outerMandatoryOptional = false;
  bool innerMandatoryOptional = false;
};

class ImbeddedMessageTest : public ScreenLayoutTest {
protected:
  ImbeddedMessageTest() {
    me = this;
    typeDetermination = &typeFromData;
    FixtureTreeReads::query = &queryWithMessages;
    sizes["SW20"] = {1, 20};
    sizes["SW21"] = {1, 30};
  }
  ~ImbeddedMessageTest() override {
    if (root_) root_->destroy();
    windows_.close();
    me = nullptr;
  }
  // "103": SW20, an imbedded message 1, SW21. "IMB": SW21 and a nested imbedded message 1;
  // "IMB2": SW21 shown twice; "NEST": SW21.
  void load(const Flags& flags = {}, const HString& category = "SW") {
    category_ = category;
    auto message = [](const std::vector<mr::IndexEntry>& index,
                      const std::vector<RuleRecordBuilder>& layout, const HString& title,
                      const std::vector<RuleRecordBuilder>& screen) {
      return messageData(mr::index(index), mr::layout(layout), title,
                         screenIdList({{.layout = "SCREEN", .kind = '1',
                                        .screens = mr::layout(screen)}}),
                         "SCREEN");
    };
    writeTable(
        category.std() + ".MDT",
        mr::messageTable(
            {mr::key("103"), mr::key("IMB"), mr::key("IMB2"), mr::key("NEST")},
            {mr::dataEntry(mr::key("103"),
                           message({{1, "SW20", 1}, {1, "SW21", 3}, {1, "message", 2}},
                                   {layoutField("SW20", 1),
                                    imbeddedEntry(1, flags.outerOptional,
                                                  flags.outerMandatoryOptional),
                                    layoutField("SW21", 1)},
                                   "Outer", {})),
             mr::dataEntry(mr::key("IMB"),
                           message({{1, "SW21", 1}, {1, "message", 2}},
                                   {layoutField("SW21", 1),
                                    imbeddedEntry(1, false, flags.innerMandatoryOptional)},
                                   "Inner",
                                   {screenField("SW21", 1), screenImbedded(1, false, "SCREEN")})),
             mr::dataEntry(mr::key("IMB2"),
                           message({{1, "SW21", 1}}, {layoutField("SW21", 1)}, "Other",
                                   {screenField("SW21", 1), screenField("SW21", 1)})),
             mr::dataEntry(mr::key("NEST"),
                           message({{1, "SW21", 1}}, {layoutField("SW21", 1)}, "",
                                   {screenField("SW21", 1)}))}));
    HString error;
    ASSERT_EQ(messages_->loadTable(category, error, rules_), 1) << error;
    outer_ = messages_->getMessageDef(category, "103", "", "", error);
    ASSERT_NE(outer_, nullptr);
  }
  void show() {
    const CMessageControlList* layout = screenLayout(
        {screenField("SW20", 1), screenImbedded(1, false, "SCREEN"), screenField("SW21", 1)});
    ASSERT_NE(layout, nullptr);
    auto* root = new FixtureRoot(
        ScreenMessageSetup{nullptr, outer_, "", layout, KytAPIFieldReference(),
                           windows_.frame.get(), windows_.port.get(), windows_.ids,
                           &windows_.notification, nullptr, &windows_.font, nullptr},
        std::make_unique<StubProfile>());
    root->fieldControls = &buildFieldView;
    root_ = root;
    HString error;
    ASSERT_EQ(root_->buildMessage(1, error, KytAPIFieldReference()), 1) << error;
  }
  DScreenImbeddedMessage* block() const {
    return dynamic_cast<DScreenImbeddedMessage*>(root_->rootList()->elementAtPosition(2));
  }
  DScreen* last() const { return root_->rootList()->elementAtPosition(3); }
  DScreenImbeddedMessage* nested() const {
    DScreenList* inside = block() ? block()->children() : nullptr;
    return inside ? dynamic_cast<DScreenImbeddedMessage*>(inside->elementAtPosition(2)) : nullptr;
  }
  HString redetermine() {
    HString error;
    root_->redetermineMessageTypeForImbeddedMessages(error);
    return error;
  }

  // The outer type is what field 20 holds; the nested one is nestedType.
  static int typeFromData(const KytAPIFieldReference& reference, HString& category,
                          HString& messageType, HString& error) {
    me->determinations.push_back(keyOf(reference));
    const bool outer = reference.messageLevel().isEmpty();
    const HString type = outer ? me->field20 : me->nestedType;
    if (type == "!") {
      error = "no type";
      return 0;
    }
    category = me->category_;
    messageType = type;
    return 1;
  }
  static int queryWithMessages(const DMessage* tree, const KytAPIFieldReference& r,
                               KytAPIMessageManipulationReport& report) {
    treeQuery(tree, r, report);
    report.setMessagePresent(report.fieldPresent());
    return 1;
  }

  // The real root over the fixture's fake tree, which the rules read through the fixture's access.
  class FixtureRoot : public FakeFieldControls<DScreenMessageRoot> {
  public:
    using FakeFieldControls<DScreenMessageRoot>::FakeFieldControls;
    CheckContext checkContext() const override { return {me->access_, nullptr}; }
  };

  static inline ImbeddedMessageTest* me = nullptr;
  ScreenWindows windows_{HSize(600, 400)};
  DScreenMessageRoot* root_ = nullptr;
  HString field20 = "IMB";
  HString nestedType = "NEST";
  HString category_ = "SW";
};

TEST_F(ImbeddedMessageTest, ChangingTheTypeBuildsTheBlockAgainAndMovesWhatFollows) {
  load();
  field20 = "UNKNOWN";
  show();
  ASSERT_NE(block(), nullptr);
  EXPECT_EQ(block()->imbeddedMessage(), nullptr);
  EXPECT_EQ(block()->height(), 0);
  EXPECT_EQ(block()->width(), 0);
  EXPECT_EQ(last()->Y(), 1);
  struct Step {
    const char* type;
    const char* title;  // after the literal
    int height;
    int width;  // three more than the widest child
  };
  const int rootWithout = root_->height();
  for (const Step& s : {Step{"IMB2", "(IMB2) : Other", 3, 35}, Step{"IMB", "(IMB) : Inner", 4, 38},
                        Step{"UNKNOWN", "", 0, 0}, Step{"IMB", "(IMB) : Inner", 4, 38}}) {
    SCOPED_TRACE(s.type);
    field20 = s.type;
    EXPECT_EQ(redetermine(), "");
    ASSERT_NE(block(), nullptr);
    EXPECT_EQ(block()->height(), s.height);
    EXPECT_EQ(block()->title(), getLiteral(1045) + s.title);
    EXPECT_EQ(block()->frame().titleText()->text(), block()->title());
    EXPECT_EQ(last()->Y(), 1 + s.height);
    EXPECT_EQ(root_->height(), rootWithout + s.height);
    EXPECT_EQ(block()->width(), s.width);
    if (s.height) {
      const HCanvas* canvas = block()->frame().canvas();
      EXPECT_EQ(canvas->size().height(),
                long(s.height) * long(root_->fontMetrics()->lineHeight()));
    }
  }
  ASSERT_NE(nested(), nullptr);
  EXPECT_EQ(nested()->imbeddedMessage()->messageType(), "NEST");
  EXPECT_EQ(nested()->title(), getLiteral(1045) + "(NEST)");
}

TEST_F(ImbeddedMessageTest, AnUnchangedTypeOnlyReachesTheNestedOnes) {
  load();
  show();
  ASSERT_NE(nested(), nullptr);
  DScreen* first = block()->children()->elementAtPosition(1);
  determinations.clear();
  EXPECT_EQ(redetermine(), "");
  EXPECT_EQ(block()->children()->elementAtPosition(1), first);
  EXPECT_EQ(determinations, (std::vector<std::string>{"message 1", "m1 message 1"}));

  // The nested type goes: only the nested block is built again, and the outer one shrinks.
  nestedType = "UNKNOWN";
  const int height = block()->height();
  EXPECT_EQ(redetermine(), "");
  EXPECT_EQ(block()->children()->elementAtPosition(1), first);
  EXPECT_EQ(nested()->height(), 0);
  EXPECT_EQ(block()->height(), height - 2);

  // A failed determination changes nothing and its text is the first one kept.
  nestedType = "!";
  field20 = "!";
  EXPECT_EQ(redetermine(), "no type");
  EXPECT_EQ(block()->children()->elementAtPosition(1), first);
}

TEST_F(ImbeddedMessageTest, MandatoryFieldsMadeOptionalByTheImbeddedMessages) {
  struct Case {
    Flags flags;
    bool withData;
    int outerNeedNotBeFilled;
    int nestedMadeOptional;
  };
  const Case cases[] = {
      {{}, false, 0, 0},
      {{.outerOptional = true}, false, 1, 0},
      {{.outerOptional = true}, true, 0, 0},
      {{.outerMandatoryOptional = true}, false, 1, 1},
      {{.outerMandatoryOptional = true}, true, 0, 1},
      {{.innerMandatoryOptional = true}, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(&c - cases));
    if (root_) root_->destroy();
    root_ = nullptr;
    load(c.flags, HString("SW") + HString(int(&c - cases)));
    data.clear();
    if (c.withData) data["message 1"] = TreeItem{};
    show();
    ASSERT_NE(nested(), nullptr);
    EXPECT_EQ(block()->currentControlMustBeFilled(0), c.outerNeedNotBeFilled);
    EXPECT_EQ(nested()->higherImbeddedMessageHasMandatoryFieldsBecomeOptional(),
              c.nestedMadeOptional);
    // The outer block lies in the top message: only its own flag counts.
    EXPECT_EQ(block()->higherImbeddedMessageHasMandatoryFieldsBecomeOptional(),
              c.flags.outerMandatoryOptional ? 1 : 0);
  }
}

TEST_F(ImbeddedMessageTest, TheChildrenOfTheOldTypeOutliveTheChangeOfTheControlInside) {
  load();
  show();
  auto* inside = dynamic_cast<DScreenField*>(block()->children()->elementAtPosition(1));
  ASSERT_NE(inside, nullptr);
  QPointer<QWidget> oldCanvas = inside->canvas()->widget();
  root_->setCurrentControl(inside);
  field20 = "IMB2";
  EXPECT_EQ(redetermine(), "");
  // The object whose event changed the type is still there, its windows hidden.
  EXPECT_EQ(inside->fieldReference().name(), "SW21");
  ASSERT_FALSE(oldCanvas.isNull());
  EXPECT_FALSE(oldCanvas->isVisibleTo(windows_.frame->widget()));
  EXPECT_NE(block()->children()->elementAtPosition(1), inside);
  EXPECT_EQ(root_->currentControl(), block());
  // The next replacement lets the old ones go.
  field20 = "IMB";
  EXPECT_EQ(redetermine(), "");
  EXPECT_TRUE(oldCanvas.isNull());
}

} // namespace
} // namespace screentest
