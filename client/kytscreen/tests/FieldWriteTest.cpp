// The field object's writes: empty values, the automatic option fill, option changes with their
// confirmation and rebuild, refused letters, the imbedded-type confirmation and the mandatory
// rule, over a data tree stand-in where the tree cannot produce the case.
#include "FieldFixture.h"

#include <algorithm>
#include <deque>

namespace fieldtest {
namespace {

// A field whose data tree answers the scripted statuses in turn (0 when the script is out) and
// records what was written, and whose owner structure answers the mandatory rule's questions.
class DoubleField : public DScreenField {
public:
  using DScreenField::DScreenField;
  // The script is consumed from the front, one status for each writeTree or eraseTree call, so a
  // test must set it before the write it examines.
  std::deque<int> statuses;
  // Kept in call order and compared whole, so a missing, extra or reordered access to the tree
  // fails a test.
  std::vector<std::string> calls;

protected:
  // Nothing reaches the real tree here: a test on a double checks the calls and results, not the
  // stored values. A zero status gives the return value 1, any other gives 0.
  int writeTree(int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport&,
                const HString& value, int, int, int confirmed) override {
    // A reference with a nonzero option is recorded as a letter and any other as data, so a
    // confirmed write of X to a data area reads "data X confirmed".
    calls.push_back((r.option() ? "option " : "data ") + value.std() +
                    (confirmed ? " confirmed" : ""));
    status = next();
    return status ? 0 : 1;
  }
  int eraseTree(int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport&, int,
                int) override {
    calls.push_back(r.option() ? "erase option" : "erase");
    status = next();
    return status ? 0 : 1;
  }

private:
  // With statuses {11} the first access answers 11 and the later ones 0, so a test scripts only as
  // far as its last failure.
  int next() {
    if (statuses.empty()) return 0;
    const int s = statuses.front();
    statuses.pop_front();
    return s;
  }
};

// Stands in as the owner of a double's list and gives two fixed answers. It deletes itself in
// destroy, so it has to be created with new.
class Structure : public DScreen {
public:
  Structure(int mustBeFilled, int optionalInside) : must_(mustBeFilled), inside_(optionalInside) {}
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  int currentControlMustBeFilled(int) const override { return must_; }
  int higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const override { return inside_; }

private:
  int must_;
  int inside_;
};

class FieldWriteTest : public FieldTest {
protected:
  void SetUp() override {
    FieldTest::SetUp();
    // Has to exist before build(), because the root gets a copy of the profile when it is made;
    // later changes do not reach that root.
    profile = std::make_unique<FieldProfile>();
  }
  // A double of the named field in a list of its own under the structure.
  DoubleField* doubleOf(const char* name, Structure* owner = nullptr) {
    // The reference, message and screen definition come from the field on the screen, so build()
    // must run first. An unknown name gives null and leaves list_ and owner_ as they were.
    DScreenField* real = field(name);
    if (!real) return nullptr;
    list_ = std::make_unique<DScreenList>(0, root());
    owner_ = owner;
    if (owner) list_->setOwner(owner);
    auto* f = new DoubleField(root(), list_.get(), 1, real->fieldReference(), 0, 1, 10,
                              real->message(), real->screenField(), new DScreenList(0, root()),
                              nullptr);
    list_->add(f);
    return f;
  }
  void TearDown() override {
    // The list was given both the structure and the root, so it goes first, while they still
    // exist; the base then deletes the view.
    list_.reset();
    if (owner_) owner_->destroy();
    FieldTest::TearDown();
  }
  std::unique_ptr<DScreenList> list_;
  // A plain pointer that TearDown destroys. A test that destroys the structure itself must set
  // this to null, or it would be deleted twice.
  Structure* owner_ = nullptr;
};

// Only whole "\r\n" pairs count as empty: a reversed pair, or a single "\r" left after a good
// pair, is already content.
TEST_F(FieldWriteTest, LineEndsAloneEraseAndAnythingElseIsWritten) {
  EXPECT_TRUE(isEmptyValue(""));
  EXPECT_TRUE(isEmptyValue("\r\n\r\n"));
  EXPECT_FALSE(isEmptyValue("\r\n "));
  EXPECT_FALSE(isEmptyValue("\n\r"));
  EXPECT_FALSE(isEmptyValue("\r\n\r"));
  create();
  build();
  DoubleField* f = doubleOf("SW20");
  ASSERT_NE(f, nullptr);
  HString error;
  int handled = 0, cancelled = 0;
  // With no script both calls succeed. Two line ends go to the erase, while a line end and a space
  // are written unchanged, line end included.
  EXPECT_EQ(f->writeDataToMessage(reference("SW20"), "\r\n\r\n", 0, 0, error, handled, cancelled), 1);
  EXPECT_EQ(f->writeDataToMessage(reference("SW20"), "\r\n ", 0, 0, error, handled, cancelled), 1);
  EXPECT_EQ(f->calls, (std::vector<std::string>{"erase", "data \r\n "}));
}

TEST_F(FieldWriteTest, OptionFillWritesTheOnlyLetterFirstOrAsksForOne) {
  struct Case {
    const char* name;
    int fill;
    int done;
    std::vector<std::string> calls;
    HString error;
  };
  const Case cases[] = {
      {"SW23", 1, 1, {"data ABCD", "option B", "data ABCD"}, ""},
      {"SW23", 0, 0, {"data ABCD"}, text(2107)},
      // Two letters: setting 1 asks, setting 2 takes the empty option's.
      {"SW50", 1, 0, {"data ABCD"}, text(2107)},
      {"SW50", 2, 1, {"data ABCD", "option A", "data ABCD"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.fill));
    // Set before build() for the root's copy of the profile, which is why each case builds a view
    // of its own.
    profile->options[0] = c.fill;
    create();
    build();
    DoubleField* f = doubleOf(c.name);
    // The data write is refused with 11, then the letter and the repeated data write find the
    // script empty and succeed. That makes three calls when a letter is filled in, and one when it
    // is not.
    f->statuses = {11};
    HString error;
    int handled = 0, cancelled = 0;
    EXPECT_EQ(f->writeDataToMessage(reference(c.name), "ABCD", 0, 0, error, handled, cancelled),
              c.done);
    EXPECT_EQ(f->calls, c.calls);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(boxes.empty());
    list_.reset();
    tree_.deleteView();
  }
}

TEST_F(FieldWriteTest, AChangedOptionOnAFieldWithDataAsksFirst) {
  create();
  write(reference("SW50", 0, "0", 1), "A");
  // Eight characters fill the 4 + 2 + 2 of option A's format. The letter is written first, since
  // the data depends on it.
  write(reference("SW50"), "ABCDEFGH");
  build();
  // Kept only to be compared: a different list afterwards shows that the field was rebuilt.
  // Controls are looked up again for the same reason.
  DScreenList* before = field("SW50")->children();
  // The refusal has to be queued, as an empty queue answers 1.
  answers = {0};
  EXPECT_EQ(field("SW50")->writeOptionToMessage("K", entry("SW50", 0)->control()), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"? " + text(2105).std()}));
  EXPECT_EQ(stored(reference("SW50", 0, "0", 1)), "A");
  EXPECT_EQ(stored(reference("SW50")), "ABCDEFGH");
  EXPECT_EQ(field("SW50")->children(), before);

  answers = {1};
  EXPECT_EQ(field("SW50")->writeOptionToMessage("K", entry("SW50", 0)->control()), 1);
  EXPECT_EQ(stored(reference("SW50", 0, "0", 1)), "K");
  EXPECT_EQ(stored(reference("SW50")), "");
  // Rebuilt for option K: its data item is 35 wide.
  EXPECT_NE(field("SW50")->children(), before);
  ASSERT_NE(entry("SW50"), nullptr);
  EXPECT_EQ(entry("SW50")->width(), 35);
  EXPECT_EQ(entry("SW50", 0)->control()->text(), "K");
  EXPECT_EQ(root()->currentControl(), entry("SW50", 0));
}

TEST_F(FieldWriteTest, ALetterOutsideTheListNamesEveryAllowedLetter) {
  create();
  build();
  // The refusal comes as a plain box, marked "!", where a question is marked "? ", and no letter
  // is stored.
  EXPECT_EQ(field("SW50")->writeOptionToMessage("Z", nullptr), 0);
  EXPECT_EQ(boxes, (std::vector<std::string>{"! " + text(2102, {"AK"}).std()}));
  EXPECT_EQ(stored(reference("SW50", 0, "0", 1)), "");
}

// Status 15 raises the question. A refusal ends with cancelled set, no error text and no second
// call; a consent repeats the write with the confirmed flag.
TEST_F(FieldWriteTest, AWriteThatErasesImbeddedMessagesIsConfirmed) {
  create();
  build();
  struct Case {
    int answer;
    std::deque<int> statuses;
    int done;
    int cancelled;
    std::vector<std::string> calls;
    HString error;
  };
  const Case cases[] = {
      {0, {15}, 0, 1, {"data X"}, ""},
      {1, {15, 0}, 1, 0, {"data X", "data X confirmed"}, ""},
      // The confirmed write is examined too.
      {1, {15, 8}, 0, 0, {"data X", "data X confirmed"}, text(2146, {"8", "SW20", "1", "1"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.size());
    DoubleField* f = doubleOf("SW20");
    f->statuses = c.statuses;
    answers = {c.answer};
    boxes.clear();
    HString error;
    int handled = 0, cancelled = 0;
    EXPECT_EQ(f->writeDataToMessage(reference("SW20"), "X", 0, 0, error, handled, cancelled),
              c.done);
    EXPECT_EQ(cancelled, c.cancelled);
    EXPECT_EQ(f->calls, c.calls);
    EXPECT_EQ(error, c.error);
    // A failure of the confirmed write comes back in the error text, not in a second box.
    EXPECT_EQ(boxes.size(), 1u);
  }
}

TEST_F(FieldWriteTest, TheWriteAfterTheOptionFillIsExamined) {
  create();
  build();
  DoubleField* f = doubleOf("SW23");
  // Data refused with 11, letter B accepted, data refused again with 7: the error must name 7, the
  // status of the last write.
  f->statuses = {11, 0, 7};
  HString error;
  int handled = 0, cancelled = 0;
  EXPECT_EQ(f->writeDataToMessage(reference("SW23"), "ABCD", 0, 0, error, handled, cancelled), 0);
  EXPECT_EQ(f->calls, (std::vector<std::string>{"data ABCD", "option B", "data ABCD"}));
  EXPECT_EQ(error, text(2146, {"7", "SW23", "1", "1"}));
}

TEST_F(FieldWriteTest, TheMandatoryRuleSparesFieldsTheirStructureMakesOptional) {
  create();
  build();
  struct Case {
    const char* name;
    int mustBeFilled;
    int optionalInside;
    bool imbedded;
    int passes;
  };
  const Case cases[] = {
      {"SW72", 0, 0, false, 1},  // optional
      {"SW20", 1, 0, false, 1},  // an extra occurrence or an optional structure without data
      {"SW20", 0, 1, true, 1},   // inside an imbedded message that makes its fields optional
      {"SW20", 0, 1, false, 0},  // the same answer outside any imbedded message
      {"SW20", 0, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.mustBeFilled) +
                 std::to_string(c.optionalInside) + std::to_string(c.imbedded));
    DoubleField* f = doubleOf(c.name, new Structure(c.mustBeFilled, c.optionalInside));
    KytAPIFieldReference r = reference(c.name);
    // One message level is enough to make the reference an imbedded one; it is the only difference
    // between the third and fourth cases.
    if (c.imbedded) r.messageLevel().add(KytAPIFieldReference::MessageLevel());
    KytAPIMessageManipulationReport report;
    HString error;
    // The value passed is empty, so the result depends on whether the field may be left out.
    EXPECT_EQ(f->checkControl(r, 0, 0, "", report, "", error), c.passes) << error;
    if (!c.passes) {
      EXPECT_FALSE(error.isEmpty());
    }
    // The list goes before its owner, and the null keeps TearDown from destroying the structure
    // again.
    list_.reset();
    owner_->destroy();
    owner_ = nullptr;
  }
}

// A label that, when the rebuilt field puts the focus on its option, tries to write a letter.
class WritingLabel : public DScreen {
public:
  WritingLabel(DScreenMessage* owner, DScreenList* parent, const KytAPIFieldReference& r,
               std::vector<int>& results)
      : DScreen(owner, parent, 1, r, 0, 0, 1, 1), results_(results) {}
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString&) override { return 1; }
  void clearView() override {}
  // Runs inside the rebuild that a letter's write starts, and so makes a nested write to the same
  // field, found as the owner of the label's list.
  void setFocusToOption() override {
    if (auto* f = dynamic_cast<DScreenField*>(parentList_->owner()))
      results_.push_back(f->writeOptionToMessage("A", nullptr));
  }

private:
  std::vector<int>& results_;
};

class LabelRoot : public DScreenMessageRoot {
public:
  LabelRoot(const ScreenMessageSetup& setup, std::unique_ptr<DScreenProfile> profile,
            std::vector<int>& results)
      : DScreenMessageRoot(setup, std::move(profile)), results_(results) {}
  // Replaces the making of labels, so the fields of this root are built with writing labels while
  // its other controls stay real.
  DScreen* newStaticText(DScreenList* parent, unsigned long, const KytAPIFieldReference& r, int,
                         int, int, int, const HString&, int, int) override {
    return new WritingLabel(this, parent, r, results_);
  }

private:
  std::vector<int>& results_;
};

TEST_F(FieldWriteTest, AWriteDuringTheRebuildIsRefused) {
  std::vector<int> results;
  // Set before build(), which makes the root through it.
  makeRoot = [&](const ScreenMessageSetup& setup, std::unique_ptr<DScreenProfile> p) {
    return new LabelRoot(setup, std::move(p), results);
  };
  create();
  build();
  ASSERT_EQ(field("SW50")->writeOptionToMessage("K", nullptr), 1);
  // Without this check the count below would also hold for no attempts at all, 0 being equal to 0.
  ASSERT_FALSE(results.empty());
  EXPECT_EQ(std::count(results.begin(), results.end(), 0), long(results.size()));
  // The outer letter K stands although the labels tried to write A, and the rebuilding mark is
  // cleared once the write has returned.
  EXPECT_EQ(stored(reference("SW50", 0, "0", 1)), "K");
  EXPECT_EQ(field("SW50")->rebuildingView(), 0);
}

} // namespace
} // namespace fieldtest
