// A message with fields, sequences, repeatable sequences and an imbedded message read from a
// message table, screen layouts over it, a fake data tree by reference and recording screen
// objects: every object the entries create is kept with what it was created with.
#pragma once

#include "FieldRecords.h"
#include "MessageTableFixture.h"
#include "ScreenRecords.h"

#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldScreenView.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/ScreenObjects.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytprim/RuleExits.h>
#include <testkit/RecordingScreen.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace screentest {

namespace mr = messagerecords;

// The records of the screen layout entries.
inline RuleRecordBuilder screenField(const HString& name, int position,
                                     const HString& id = "SCREEN",
                                     const std::vector<HString>& literals = {}) {
  return RuleRecordBuilder("521").text(name).integer(position).text(id).shared(
      stringList(literals));
}
inline RuleRecordBuilder screenBeginRS(int position, int end, const HString& title, int mode = 0) {
  return RuleRecordBuilder("522")
      .integer(position)
      .integer(end)
      .text(title)
      .integer(mode)
      .boolean(true)
      .boolean(false);
}
inline RuleRecordBuilder screenEndRS(int position, int begin) {
  return RuleRecordBuilder("523").integer(position).integer(begin);
}
inline RuleRecordBuilder screenBeginSequence(int position, int end, const HString& title,
                                             int mode = 0) {
  return RuleRecordBuilder("526")
      .integer(position)
      .integer(end)
      .text(title)
      .integer(mode)
      .boolean(false)
      .boolean(false);
}
inline RuleRecordBuilder screenEndSequence(int position, int begin) {
  return RuleRecordBuilder("527").integer(position).integer(begin);
}
inline RuleRecordBuilder screenImbedded(int position, bool useDefault, const HString& id) {
  return RuleRecordBuilder("528").integer(position).boolean(useDefault).text(id);
}
inline RuleRecordBuilder screenCondition(int target, const std::vector<HString>& checks,
                                         const std::vector<HString>& condition) {
  return RuleRecordBuilder("524")
      .text("unused")
      .integer(target)
      .shared(testChecks(checks))
      .text("unused")
      .shared(idCondition(condition))
      .text("unused");
}
inline RuleRecordBuilder screenLabel(int depth) {
  return RuleRecordBuilder("525").text("unused").integer(depth);
}

// A message layout field entry of the field table "SWIFTF".
inline RuleRecordBuilder layoutField(const HString& name, int position, bool withoutOption = true,
                                     const HString& options = "", const HString& emptyOption = "") {
  RuleRecordBuilder record("511");
  record.text("SWIFTF")
      .text(name)
      .integer(position)
      .boolean(withoutOption)
      .text(options)
      .text(emptyOption)
      .text("")
      .boolean(false);
  record.boolean(false).shared(mr::pairRecords()).integer(0).lines({}).integer(0).boolean(false);
  return record;
}

// An imbedded message entry determined by an exit, as the message table gives it.
inline RuleRecordBuilder layoutImbedded(int position) {
  RuleRecordBuilder r("516");
  r.integer(1).integer(position).integer(7).lines({});
  for (int i = 0; i < 4; ++i) r.boolean(false);
  return r.text("").integer(0);
}

// A message's own definition with screen identifiers of its own and a default layout.
inline RuleRecordBuilder messageData(const RuleRecordBuilder& index,
                                     const RuleRecordBuilder& layout, const HString& title,
                                     const RuleRecordBuilder& screens,
                                     const HString& defaultLayout) {
  RuleRecordBuilder r;
  r.text(title).boolean(false).boolean(true);
  mr::skippedStrings(r);
  r.record(index).record(layout);
  r.record(screens).text(defaultLayout).integer(0);
  r.record(mr::emptyList("531").integer(0)).text("NET");
  r.shared(mr::emptyList("120"))
      .shared(mr::emptyList("120"))
      .shared(mr::emptyList("571"))
      .shared(mr::emptyList("573"));
  r.shared(mr::pairRecords()).boolean(false).boolean(false);
  return r;
}

// A field screen definition "SCREEN" that prints the field's value on one line, with its option
// letter after a space when withOption.
inline RuleRecordBuilder printedScreens(bool withOption) {
  const CommonSpec first{.column = 0, .line = 0, .printLine = 0};
  std::vector<RuleRecordBuilder> controls{textEdit({.common = first})};
  if (withOption) {
    controls.push_back(literal(" ", 0, first));
    controls.push_back(textEdit({.itemKind = '0', .common = first}));
  }
  return screenIdList({{.layout = "SCREEN", .screens = screenList(controls)}});
}

// A screen whose fields' controls are the test's; Screen builds everything else.
template <class Screen>
class FakeFieldControls : public Screen {
public:
  using Screen::Screen;
  int buildFieldControls(const CFieldScreenList&, const FieldControlsBuild& build, int& lowestLine,
                         int& rightmostColumn) override {
    return fieldControls(build.reference, lowestLine, rightmostColumn, build.optionLetters);
  }
  std::function<int(KytAPIFieldReference&, int&, int&, const HString&)> fieldControls;
};

// What the fake data tree holds: items by "name position levels".
struct TreeItem {
  int present = 1;
  int occurrences = 0;
  HString value{};
};

class ScreenLayoutTest : public DefinitionsTest {
protected:
  ScreenLayoutTest() : DefinitionsTest(1 << 19) {
    fields_ = new CFieldCategoryList;
    theFields = fields_;
    current = this;
    rules_.setFieldCategories(theFields);
    FixtureTreeReads::query = &treeQuery;
    FixtureTreeReads::read = &treeRead;
    rules_.setApplication("APP");
    messages_ = new CMessageCategoryList;
    std::vector<KeySpec> keys{{.name = "SW20"},
                              {.name = "SW21"},
                              {.name = "SW22", .option = "A"},
                              {.name = "SW22", .option = "B"}};
    const RuleRecordBuilder printed = printedScreens(false);
    writeTable(
        "SWIFTF.FDT",
        fieldTable(keys, {definitionEntry(keys[0], fieldData({{.last = 1}}, false, printed)),
                          definitionEntry(keys[1], fieldData({{.last = 1}}, false, printed)),
                          definitionEntry(keys[2], fieldData({{.last = 1}}, false,
                                                             screenIdList({{.layout = "NOPE"}}))),
                          definitionEntry(keys[3],
                                          fieldData({{.last = 2}}, false, printedScreens(true)))}));
    screen_.tree = tree();
    screen_.access = &access_;
    screen_.fieldControls = &buildFieldView;
  }
  ~ScreenLayoutTest() override { current = nullptr; }

  // The outer message "103": SW20 (1), a repeatable sequence 1 holding SW21 (1), a sequence 1
  // holding SW20 (2), an imbedded message 1, SW22 with options A (no screen "SCREEN") and B (1),
  // and a repeatable
  // sequence 2 holding a repeatable sequence 3 ("3X" in messages) holding SW21 (2). The imbedded
  // type "IMB" holds SW21 (3); its layout "SCREEN" shows it once, its default "OTHER" twice.
  void loadMessages(int minimum = 0, int maximum = 5, const HString& imbeddedTitle = "Inner") {
    std::vector<mr::IndexEntry> index{
        {1, "SW20", 1},    {2, "SW20", 6}, {1, "SW21", 3}, {2, "SW21", 12}, {1, "SW22", 9},
        {1, "message", 8}, {1, "rs", 2},   {2, "rs", 10},  {3, "rs", 11},   {1, "sequence", 5}};
    std::sort(index.begin(), index.end(), [](const mr::IndexEntry& a, const mr::IndexEntry& b) {
      return a.number != b.number ? a.number < b.number : a.name.view() < b.name.view();
    });
    RuleRecordBuilder layout = mr::layout({
        layoutField("SW20", 1),
        mr::beginRS({.position = 1, .endPosition = 4, .minimum = minimum, .maximum = maximum}),
        layoutField("SW21", 1),
        mr::endRS(1, 2),
        mr::beginSequence({.position = 1, .endPosition = 7}),
        layoutField("SW20", 2),
        mr::endSequence(1),
        layoutImbedded(1),
        layoutField("SW22", 1, false, "AB"),
        mr::beginRS({.position = 2, .endPosition = 14, .maximum = 9}),
        mr::beginRS({.position = 3, .endPosition = 13, .maximum = 9, .override = "3X"}),
        layoutField("SW21", 2),
        mr::endRS(3, 11),
        mr::endRS(2, 10),
    });
    RuleRecordBuilder innerScreens = screenIdList(
        {{.layout = "OTHER",
          .kind = '1',
          .screens = mr::layout({screenField("SW21", 3), screenField("SW21", 3)})},
         {.layout = "SCREEN", .kind = '1', .screens = mr::layout({screenField("SW21", 3)})}});
    RuleRecordBuilder innerLayout = mr::layout({layoutField("SW21", 3)});
    writeTable(
        "SW.MDT",
        mr::messageTable(
            {mr::key("103"), mr::key("IMB")},
            {mr::dataEntry(mr::key("103"), messageData(mr::index(index), layout, "Outer",
                                                       screenIdList({}), "SCREEN")),
             mr::dataEntry(mr::key("IMB"), messageData(mr::index({{3, "SW21", 1}}), innerLayout,
                                                       imbeddedTitle, innerScreens, "OTHER"))}));
    HString error;
    ASSERT_EQ(messages_->loadTable("SW", error, rules_), 1) << error;
    outer_ = messages_->getMessageDef("SW", "103", "", "", error);
    inner_ = messages_->getMessageDef("SW", "IMB", "", "", error);
    ASSERT_TRUE(outer_ && inner_);
  }
  const CMessageControlList* screenLayout(const std::vector<RuleRecordBuilder>& entries) {
    int result = 0;
    auto* list = read<CMessageControlList>(mr::layout(entries).str(), result);
    EXPECT_EQ(result, 1) << error_;
    return list;
  }
  // Builds the layout into a new top list.
  int build(const CMessageControlList* layout) {
    top_ = std::make_unique<FakeList>(0, &screen_);
    KytAPIFieldReference reference;
    error_ = HString();
    return layout->buildView(screen_.checkContext(), outer_, top_.get(), reference, error_);
  }
  int print(const CMessageControlList* layout, int onlyFieldsWithData = 0) {
    out_ = HString();
    error_ = HString();
    KytAPIFieldReference reference;
    return layout->print(out_, screen_.checkContext(), *outer_, reference, error_,
                         onlyFieldsWithData, "SCREEN");
  }
  FakeObject& top(std::size_t i) const { return top_->at(i); }
  // The fake tree answers through the fixture's access; the entries only hand the tree on.
  DMessage* tree() { return nullptr; }

  static std::string keyOf(const KytAPIFieldReference& r) {
    std::string key = r.name().std() + " " + std::to_string(r.position());
    for (int level : r.RSLevel()) key += " " + std::to_string(level);
    if (!r.messageLevel().isEmpty())
      key = "m" + std::to_string(r.messageLevel().lastElement().position()) + " " + key;
    return key;
  }
  static int treeQuery(const DMessage*, const KytAPIFieldReference& r,
                       KytAPIMessageManipulationReport& report) {
    report = KytAPIMessageManipulationReport();
    auto found = current->data.find(keyOf(r));
    if (found == current->data.end()) return 1;
    report.setFieldPresent(found->second.present);
    report.setSequencePresent(found->second.present);
    report.setNumberOfOccurrences(found->second.occurrences);
    return 1;
  }
  static int treeRead(const DMessage*, const KytAPIFieldReference& r,
                      KytAPIMessageManipulationReport& report, HString& value) {
    report = KytAPIMessageManipulationReport();
    current->reads.push_back(keyOf(r) + " option " + std::to_string(r.option()));
    auto found = current->data.find(keyOf(r) + " option");
    value = found == current->data.end() ? HString() : found->second.value;
    return 1;
  }
  // A field's controls: the size that the test gives the field's name, none otherwise.
  static int buildFieldView(KytAPIFieldReference& reference, int& lowestLine, int& rightmostColumn,
                            const HString& optionLetters) {
    current->fieldViews.push_back(keyOf(reference) + " option " +
                                  std::to_string(reference.option()) + " letters " +
                                  optionLetters.std());
    auto size = current->sizes.find(reference.name().std());
    if (size != current->sizes.end()) {
      lowestLine = size->second.first;
      rightmostColumn = size->second.second;
    }
    return 1;
  }
  // The imbedded type by the exit: recorded, "!" refuses, else the test's type of "SW".
  static int determineType(const KytAPIFieldReference& reference, HString& category,
                           HString& messageType, HString& error) {
    current->determinations.push_back(keyOf(reference));
    if (current->imbeddedType == "!") {
      error = "no type";
      return 0;
    }
    category = "SW";
    messageType = current->imbeddedType;
    return 1;
  }

  static inline CFieldCategoryList* theFields = nullptr;
  static inline ScreenLayoutTest* current = nullptr;
  class TypeExit : public RuleExits {
  public:
    int answerCharacterSetCheck(int, const HString&, const HString&, int& valid,
                                HString&) const override {
      valid = 1;
      return 1;
    }
    int answerCurrency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                       int&) const override {
      return 0;
    }
    int answerDetermineImbeddedMessageId(int, const HString&, KytAPIMessageProcessing*,
                                         const HString&, const KytAPIFieldReference& reference,
                                         HString& category, HString& messageType, HString&,
                                         HString&, HString& error) const override {
      return current->typeDetermination(reference, category, messageType, error);
    }
  };
  // The request, the only-data indicator, the message categories, the imbedded type and the
  // printed values are the test's; the rest of the access is the data tree's.
  class ScreenAccess : public FixtureTreeAccess<DMessageCheckAccess> {
  public:
    int requestType(const DMessage*) override { return current->requestType; }
    int onlyFieldsWithData(const DMessage*) override { return current->onlyData; }
    const CMessageCategoryList* messageCategories(const DMessage*) override {
      return current->messages_;
    }
    const RuleExits& ruleExits(const DMessage*) override { return exits_; }
    // What a field's controls print.
    void readLines(const DMessage*, const KytAPIFieldReference& reference, int, int,
                   HString& value) override {
      value = current->printedValue(reference);
    }

  private:
    TypeExit exits_;
  };
  ScreenAccess access_;

  CFieldCategoryList* fields_;
  CMessageCategoryList* messages_;
  const CMessage* outer_ = nullptr;
  const CMessage* inner_ = nullptr;
  FakeFieldControls<FakeScreen> screen_;
  std::unique_ptr<FakeList> top_;
  HString out_;

public:
  std::map<std::string, TreeItem> data;
  std::map<std::string, std::pair<int, int>> sizes; // field name: lowest line, rightmost column
  std::vector<std::string> reads;
  std::vector<std::string> fieldViews;
  std::vector<std::string> determinations;
  HString imbeddedType = "IMB";
  // How the exit determines the imbedded type (1 determined, 2 not, 0 failed with error).
  std::function<int(const KytAPIFieldReference&, HString&, HString&, HString&)> typeDetermination =
      &determineType;
  // The value a field's controls print: its reference by default.
  std::function<HString(const KytAPIFieldReference&)> printedValue =
      [](const KytAPIFieldReference& r) { return HString(keyOf(r)); };
  int onlyData = 0;
  int requestType = 0;
};

} // namespace screentest
