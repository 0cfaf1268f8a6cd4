// The formatted view of a part on the sample MT 103, built from the sample's automatic screens
// through the recording screen objects: the controls of each field kind with their attributes and
// sizes, the lines a multi-line edit leaves free, the focus over a rebuild and a refused one, and
// the retype list of a retype request built once.
#include <kytdata/DMessage.h>
#include <kytdata/DMessageView.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>
#include <kytprim/DRetype.h>

#include <kytdefs/MessageControl.h>

#include <kytprim/Environment.h>
#include <kytprim/Literals.h>

#include <halden/HException.h>
#include <testkit/RecordingViewRoot.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <memory>

using namespace screentest;

namespace {

class MessageViewTest : public ::testing::Test {
protected:
  ~MessageViewTest() override { SEnvironment().clear(); }
  void SetUp() override {
    const char* build = std::getenv("KYT_TEST_BUILD_DIR");
    HString directory = HString(build ? build : ".") + "/share/kyt/sample/TABLES";
    block_.assign(1 << 23, 0);
    HString error;
    ASSERT_EQ(KytMAPI::initializeWorkingStorage(block_.data(), long(block_.size()), directory, "",
                                                "VOVIVIDU.QXB", error),
              1)
        << error;
    tree_ = std::make_unique<DMessage>();
    tree_->setRules(reinterpret_cast<CMessageProcessing*>(block_.data())->rules());
    ASSERT_EQ(tree_->createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  }
  void build(const HString& layout = "", int operation = 2) {
    tree_->buildView(maker_.screens, nullptr, nullptr, windowIds_, nullptr, nullptr, layout,
                     operation, nullptr, nullptr, 0, 1);
  }
  RecordingRoot& root() const { return *static_cast<RecordingRoot*>(tree_->screenMessage()); }
  // The controls of a field's object in the view.
  FakeList& controls(const std::string& field) const {
    FakeObject* object = root().field(field);
    EXPECT_NE(object, nullptr) << field;
    return *static_cast<FakeList*>(object->children);
  }
  void write(const char* name, int dataArea, const char* subfield, const HString& value) {
    KytAPIFieldReference reference;
    reference.setName(name);
    reference.setPosition(1);
    reference.setOption(*subfield == '0' ? 1 : 0);
    reference.setDataArea(dataArea);
    reference.setSubfield(subfield);
    KytAPIMessageManipulationReport report;
    int status = 0;
    ASSERT_EQ(tree_->write(status, reference, report, value, 0, 0, 0), 1)
        << name << " " << subfield << " status " << status;
  }

  RecordingRootMaker maker_;
  std::vector<char> block_;
  std::unique_ptr<DMessage> tree_;
  unsigned long windowIds_ = 100;
};

struct Control {
  const char* kind;
  int x, y, h, w;
  int mandatory;
  const char* text; // a static text's text
};

void expectControls(const FakeList& list, const std::vector<Control>& expected,
                    const std::string& field) {
  ASSERT_EQ(list.objects().size(), expected.size()) << field;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const FakeObject& o = list.at(i);
    const Control& c = expected[i];
    SCOPED_TRACE(field + " control " + std::to_string(i + 1));
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.position, i + 1);
    EXPECT_EQ(o.x, c.x);
    EXPECT_EQ(o.y, c.y);
    EXPECT_EQ(o.h, c.h);
    EXPECT_EQ(o.w, c.w);
    if (o.kind == "static") {
      EXPECT_EQ(o.text.std(), c.text);
      EXPECT_EQ(o.colour, 27);
      continue;
    }
    EXPECT_EQ(o.mandatory, c.mandatory);
    EXPECT_EQ(o.isReadOnly, 0);
    EXPECT_EQ(o.retype, 0);
  }
}

} // namespace

// Every entry of the message layout is a field of the default layout, in layout order, each with
// the controls of its definition's screen.
TEST_F(MessageViewTest, TheDefaultLayoutShowsEveryFieldWithItsControls) {
  RecordingRootMaker::fontsSet = 0;
  build();
  EXPECT_EQ(RecordingRootMaker::fontsSet, 1);
  ASSERT_NE(tree_->screenMessage(), nullptr);
  EXPECT_EQ(root().layoutId, "SCREEN");
  std::vector<std::string> names;
  for (DScreen* o : root().topList->objects()) names.push_back(o->fieldReference().name().std());
  // The user header (sequence 3), the repeatable 23E and 71F, the trailer (sequence 5) and the
  // system trailer (sequence 6) are one object each at this level.
  const std::vector<std::string> layout{
      "SWBH", "SWAH", "sequence", "SW20", "SW13", "SW23", "rs",   "SW26", "SW32",
      "SW33", "SW36", "SW50",     "SW52", "SW53", "SW54", "SW55", "SW56", "SW57",
      "SW59", "SW70", "SW71",     "rs",   "SW71", "SW72", "SW77", "sequence", "sequence"};
  EXPECT_EQ(names, layout);

  // No option: the label, then one entry of the subfield's length from column 27.
  expectControls(
      controls("SW20"),
      {{"static", 0, 0, 1, 23, 0, "20 Sender's reference"}, {"entry", 27, 0, 1, 16, 1, ""}},
      "SW20");
  // One option letter: tag, letter, title; three subfields on one line right of the long title.
  expectControls(controls("SW32"),
                 {{"static", 0, 0, 1, 2, 0, "32"},
                  {"entry", 3, 0, 1, 1, 1, ""},
                  {"static", 5, 0, 1, 30, 0, "Value date, currency, amount"},
                  {"entry", 36, 0, 1, 6, 1, ""},
                  {"entry", 43, 0, 1, 3, 1, ""},
                  {"entry", 47, 0, 1, 15, 1, ""}},
                 "SW32");
  // A code word subfield is a list box of its table's words, one line high.
  expectControls(controls("SW23"),
                 {{"static", 0, 0, 1, 2, 0, "23"},
                  {"entry", 3, 0, 1, 1, 1, ""},
                  {"static", 5, 0, 1, 21, 0, "Bank operation code"},
                  {"listbox", 27, 0, 1, 29, 1, ""}},
                 "SW23");
  // Without a letter a field of several letters is shown by its first letter's definition; its
  // optional account line is not mandatory, and its box holds the account's slash too.
  expectControls(controls("SW50"),
                 {{"static", 0, 0, 1, 2, 0, "50"},
                  {"entry", 3, 0, 1, 1, 1, ""},
                  {"static", 5, 0, 1, 19, 0, "Ordering customer"},
                  {"entry", 27, 0, 1, 35, 0, ""},
                  {"entry", 27, 1, 1, 4, 1, ""},
                  {"entry", 32, 1, 1, 2, 1, ""},
                  {"entry", 35, 1, 1, 2, 1, ""},
                  {"entry", 38, 1, 1, 3, 0, ""}},
                 "SW50");
  // The four name and address lines are one multi-line edit: 3 lines shown, one wider.
  expectControls(controls("SW59"),
                 {{"static", 0, 0, 1, 25, 0, "59 Beneficiary customer"},
                  {"entry", 27, 0, 1, 35, 0, ""},
                  {"multiline", 27, 1, 3, 36, 1, ""}},
                 "SW59");
  // An optional entry makes none of its controls mandatory.
  expectControls(
      controls("SW70"),
      {{"static", 0, 0, 1, 27, 0, "70 Remittance information"}, {"multiline", 28, 0, 3, 36, 0, ""}},
      "SW70");
}

// The references the controls carry: the option, or the subfield they show.
TEST_F(MessageViewTest, EachControlAddressesWhatItShows) {
  build();
  const FakeList& sw32 = controls("SW32");
  EXPECT_EQ(sw32.at(1).reference.option(), 1);
  EXPECT_EQ(sw32.at(1).reference.dataArea(), 0);
  const KytAPIFieldReference& amount = sw32.at(5).reference;
  EXPECT_EQ(amount.name().std(), "SW32");
  EXPECT_EQ(amount.position(), 1);
  EXPECT_EQ(amount.option(), 0);
  EXPECT_EQ(amount.dataArea(), 1);
  EXPECT_EQ(amount.subfield().std(), "3");
  // The lines of the multi-line edit from data area 2 on.
  const KytAPIFieldReference& lines = controls("SW59").at(2).reference;
  EXPECT_EQ(lines.dataArea(), 2);
  EXPECT_EQ(lines.subfield().std(), "1");
  // The third entry of a name is its position 3, also when the second stands in a repeatable
  // sequence (71G after the 71F of its sequence).
  int position = 0;
  for (DScreen* o : root().topList->objects())
    if (o->fieldReference().name().std() == "SW71") position = o->fieldReference().position();
  EXPECT_EQ(position, 3);
}

// The lines the multi-line edits leave free are not part of their field: the field ends below
// the shown lines, and the next field starts right under it.
TEST_F(MessageViewTest, FreeLinesOfAMultiLineEditAreNotKept) {
  build();
  FakeObject* sw59 = root().field("SW59");
  FakeObject* sw70 = root().field("SW70");
  ASSERT_NE(sw59, nullptr);
  ASSERT_NE(sw70, nullptr);
  // Account line and 3 shown of 4 name lines.
  EXPECT_EQ(sw59->h, 4);
  EXPECT_EQ(sw70->y, sw59->y + sw59->h);
  // Six lines of 35 shown as 4.
  EXPECT_EQ(root().field("SW72")->h, 4);
}

TEST_F(MessageViewTest, OneLetterIsFilledAutomaticallyWhenTheProfileSaysSo) {
  build();
  EXPECT_EQ(controls("SW32").at(1).isReadOnly, 0);
  // The next root answers the profile's automatic option fill.
  maker_.screens.make = [](const ScreenMessageSetup& setup) -> DScreenMessage* {
    auto* root = new RecordingRoot(setup);
    root->automaticOptionFill = 1;
    return root;
  };
  build();
  EXPECT_EQ(controls("SW32").at(1).isReadOnly, 1);
  // Three letters to choose from are never filled.
  EXPECT_EQ(controls("SW50").at(1).isReadOnly, 0);
}

// A rebuild puts the focus back on its field; a layout that is not there throws with its name
// and leaves the view and its focus as they were.
TEST_F(MessageViewTest, TheFocusSurvivesARebuildAndARefusedOne) {
  build();
  RecordingRoot* first = &root();
  first->focused = &controls("SW32").at(5);
  try {
    build("NOSUCH");
    FAIL() << "no exception";
  } catch (const HException& e) {
    EXPECT_EQ(std::string(e.text()), getErrorMessage("kytmp", 2124, {"NOSUCH"}).std());
  }
  ASSERT_EQ(tree_->screenMessage(), first);
  EXPECT_EQ(first->focused, &controls("SW32").at(5));
  EXPECT_EQ(RecordingRoot::live, 1);

  build();
  EXPECT_NE(tree_->screenMessage(), nullptr);
  EXPECT_EQ(RecordingRoot::live, 1);
  ASSERT_FALSE(root().commands.empty());
  EXPECT_EQ(root().commands.front(), "build 1 SW32");
}

// In a retype request the amount of field 32A is keyed again: the list is built once from the
// message's data, its control asks for the amount again and every other data control is
// read-only; a rebuild keeps the list.
TEST_F(MessageViewTest, RetypeRequestBuildsTheRetypeListOnce) {
  write("SW32", 0, "0", "A");
  write("SW32", 1, "1", "240115");
  write("SW32", 1, "2", "EUR");
  write("SW32", 1, "3", "1234,56");
  write("SW20", 1, "1", "REF-0001");
  EXPECT_EQ(tree_->retypeList(), nullptr);
  build("", 3);
  const DRetypeList* first = tree_->retypeList();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->numberOfElements(), 1u);
  const KytAPIFieldReference& entry = first->elementAtPosition(1).reference();
  EXPECT_EQ(entry.name().std(), "SW32");
  EXPECT_EQ(entry.dataArea(), 1);
  EXPECT_EQ(entry.subfield().std(), "3");

  const FakeList& sw32 = controls("SW32");
  EXPECT_EQ(sw32.at(5).retype, 1);
  EXPECT_EQ(sw32.at(5).isReadOnly, 0);
  for (std::size_t i : {1u, 3u, 4u}) {
    EXPECT_EQ(sw32.at(i).retype, 0) << i;
    EXPECT_EQ(sw32.at(i).isReadOnly, 1) << i;
  }
  EXPECT_EQ(controls("SW20").at(1).isReadOnly, 1);

  build("", 3);
  EXPECT_EQ(tree_->retypeList(), first);
  EXPECT_EQ(tree_->operation(), 3);
  // A new message drops the list.
  HString error;
  ASSERT_EQ(tree_->createMessage("SWIFTC1", "103", "", "", error), 1) << error;
  EXPECT_EQ(tree_->retypeList(), nullptr);
}

// Without data nothing is keyed again.
TEST_F(MessageViewTest, AnEmptyMessageHasNothingToRetype) {
  build("", 3);
  ASSERT_NE(tree_->retypeList(), nullptr);
  EXPECT_EQ(tree_->retypeList()->numberOfElements(), 0u);
}

TEST_F(MessageViewTest, CommandsWithoutAViewDoNothing) {
  tree_->cut();
  tree_->copy();
  tree_->paste();
  tree_->collapseAll();
  tree_->expandAll();
  KytAPIFieldReference reference;
  reference.setName("SW20");
  tree_->setFocusByReference(reference);
  tree_->deleteView();
  EXPECT_EQ(tree_->screenMessage(), nullptr);
}

// The statement's default layout holds its repeatable sequences: shown with one empty
// occurrence, printed without any while the message has none.
TEST_F(MessageViewTest, AStatementShowsAndPrintsItsRepeatableSequences) {
  HString error;
  ASSERT_EQ(tree_->createMessage("SWIFTC9", "940", "", "", error), 1) << error;
  build();
  std::vector<std::string> kinds;
  for (DScreen* o : root().topList->objects()) kinds.push_back(static_cast<FakeObject*>(o)->kind);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), "rs"), 2);
  HString out;
  ASSERT_EQ(tree_->print(out, "", 0, error), 1) << error;
  EXPECT_NE(out.std().find("\r\n62   Closing balance (booked funds)\r\n64 "), std::string::npos)
      << out;
  EXPECT_EQ(out.std().find("61 "), std::string::npos) << out;

  // One statement line: its occurrence printed between the sequence's titles.
  KytAPIFieldReference line;
  line.setName("SW61");
  line.setPosition(1);
  line.RSLevel().add(1);
  line.setDataArea(1);
  line.setSubfield("1");
  KytAPIMessageManipulationReport report;
  int status = 0;
  ASSERT_EQ(tree_->write(status, line, report, "240115", 0, 0, 0), 1) << status;
  out = HString();
  ASSERT_EQ(tree_->print(out, "", 1, error), 1) << error;
  EXPECT_NE(out.std().find("\r\nStart of repeatable sequence 1, occurrence 1: Statement line\r\n"
                           "61 Statement line          240115\r\n"
                           "End of repeatable sequence 1, occurrence 1\r\n"),
            std::string::npos)
      << out;
}
