// The owning screen list: read-only of empty and mixed lists, moving objects after a change of
// height, positional insert, destruction of a whole subtree, a build that stops at its first
// failure, and what a screen object does by default.
#include <kytdefs/ScreenObjects.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen object that records what the list asks of it.
class Probe : public DScreen {
public:
  // The log is held by reference and the destructor still writes to it, so each test declares its
  // log before the list that owns the probes. The probe takes ownership of children, which may be
  // null.
  Probe(std::vector<std::string>& log, std::string name, int y = 0, int height = 1,
        DScreenList* children = nullptr)
      : DScreen(nullptr, nullptr, 0, KytAPIFieldReference(), 0, y, height, 1), log_(log),
        name_(std::move(name)), children_(children) {}
  // The destructor is private, so a Probe can neither live on the stack nor be deleted by a test
  // directly. Ending one goes through destroy().
  void destroy() override { delete this; }
  // Logs before it looks at failBuild, so the object that fails shows up in the log as well. It
  // returns 1 for success and 0 for failure, and sets error only on failure.
  int buildView(HWindow*, int, HString& error) override {
    log_.push_back("build " + name_);
    if (failBuild) error = "cannot build " + name_;
    built = !failBuild;
    return failBuild ? 0 : 1;
  }
  // Obeys the same failBuild flag as buildView, so one setting lets a test stop both walks at the
  // same object.
  int fillControl(HString& error) override {
    log_.push_back("fill " + name_);
    if (failBuild) error = "cannot fill " + name_;
    return failBuild ? 0 : 1;
  }
  void clearView() override {}
  // Records Y() as it is at the time of the call. The log therefore shows whether the list had
  // changed the coordinate before it asked the object to move.
  void moveTo() override { log_.push_back("move " + name_ + " " + std::to_string(Y())); }
  // A new probe counts as read-only, as the list test below shows with its single label. Clearing
  // the inherited readOnly_ turns it into an entry field.
  void makeEditable() { readOnly_ = 0; }

  bool failBuild = false;
  bool built = false;

private:
  // Logs its own name before it deletes the children, so a parent stands before its subtree in the
  // log. The expected order in the subtree test depends on this.
  ~Probe() override {
    log_.push_back("destroy " + name_);
    delete children_;
  }
  std::vector<std::string>& log_;
  std::string name_;
  DScreenList* children_;
};

// An empty list counts as read-only. One editable object is enough to change the answer to 0, even
// when it stands between two read-only ones.
TEST(ScreenListTest, ReadOnlyOfEmptyAndMixedLists) {
  std::vector<std::string> log;
  DScreenList list(0);
  EXPECT_EQ(list.readOnly(), 1);
  list.add(new Probe(log, "label"));
  EXPECT_EQ(list.readOnly(), 1);
  auto* entry = new Probe(log, "entry");
  entry->makeEditable();
  list.add(entry);
  list.add(new Probe(log, "title"));
  EXPECT_EQ(list.readOnly(), 0);
}

TEST(ScreenListTest, MoveObjectsShiftsTheObjectsAfterThePosition) {
  struct Case {
    const char* name;
    int position;
    int delta;
    std::vector<int> lines;
  } const cases[] = {
      {"after the third", 3, 2, {0, 1, 2, 5, 6}},
      {"position 0 shifts every object", 0, 2, {2, 3, 4, 5, 6}},
      {"the last position shifts none", 5, 2, {0, 1, 2, 3, 4}},
      {"beyond the end shifts none", 9, 2, {0, 1, 2, 3, 4}},
      {"upwards", 1, -1, {0, 0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> log;
    DScreenList list(0);
    for (int y = 0; y < 5; ++y) list.add(new Probe(log, "o" + std::to_string(y + 1), y));
    list.moveObjects(c.position, c.delta, nullptr);
    std::vector<int> lines;
    for (unsigned long i = 1; i <= list.numberOfElements(); ++i)
      lines.push_back(list.elementAtPosition(i)->Y());
    EXPECT_EQ(lines, c.lines);
    // Every object is placed again, in list order.
    ASSERT_EQ(log.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(log[i], "move o" + std::to_string(i + 1) + " " + std::to_string(c.lines[i]));
  }
}

// Positions count from 1, and the elements from the given position on shift back by one. Positions
// 0 and 4 lie outside the three elements and give null. The empty log shows that inserting neither
// builds, moves nor destroys an object.
TEST(ScreenListTest, AddAtPositionOneMakesTheFirstElement) {
  std::vector<std::string> log;
  DScreenList list(0);
  DScreen* first = new Probe(log, "first");
  DScreen* second = new Probe(log, "second");
  list.add(first);
  list.add(second);
  DScreen* added = new Probe(log, "added");
  list.addAtPosition(1, added);
  ASSERT_EQ(list.numberOfElements(), 3u);
  EXPECT_EQ(list.elementAtPosition(1), added);
  EXPECT_EQ(list.elementAtPosition(2), first);
  EXPECT_EQ(list.lastElement(), second);
  EXPECT_EQ(list.elementAtPosition(4), nullptr);
  EXPECT_EQ(list.elementAtPosition(0), nullptr);
  EXPECT_TRUE(log.empty());
}

// A structure's child list goes with the structure; removing an element destroys it at once.
TEST(ScreenListTest, DestroyingAListDestroysTheWholeSubtree) {
  // Declared outside the inner block, so the entries written while the list is destroyed can still
  // be read after it.
  std::vector<std::string> log;
  {
    DScreenList list(0);
    auto* inner = new DScreenList(1);
    inner->add(new Probe(log, "inner field"));
    auto* deeper = new DScreenList(2);
    deeper->add(new Probe(log, "deep field"));
    inner->add(new Probe(log, "inner structure", 1, 1, deeper));
    list.add(new Probe(log, "structure", 0, 2, inner));
    list.add(new Probe(log, "last"));
    list.add(new Probe(log, "gone early"));
    // Position 3 is "gone early". Its entry is in the log before the list itself ends, and the two
    // elements before it stay.
    list.removeAtPosition(3);
    EXPECT_EQ(log, std::vector<std::string>{"destroy gone early"});
    EXPECT_EQ(list.numberOfElements(), 2u);
  }
  // The order is depth first. "structure" logs itself and then deletes its list, which ends "inner
  // field" and "inner structure" with "deep field" below it, and "last" follows when that whole
  // subtree is gone.
  EXPECT_EQ(log, (std::vector<std::string>{"destroy gone early", "destroy structure",
                                           "destroy inner field", "destroy inner structure",
                                           "destroy deep field", "destroy last"}));
}

TEST(ScreenListTest, ABuildStopsAtItsFirstFailure) {
  std::vector<std::string> log;
  DScreenList list(0);
  // Plain pointers for setting and reading the flags. The list owns the objects, so they are valid
  // as long as the list is.
  std::vector<Probe*> probes;
  for (int i = 1; i <= 5; ++i) {
    probes.push_back(new Probe(log, std::to_string(i)));
    list.add(probes.back());
  }
  // Index 2 is the probe named "3". Two objects before it must be built and the two behind it must
  // not be asked at all.
  probes[2]->failBuild = true;
  HString error;
  EXPECT_EQ(list.buildView(nullptr, 1, error), 0);
  EXPECT_EQ(error, "cannot build 3");
  EXPECT_EQ(log, (std::vector<std::string>{"build 1", "build 2", "build 3"}));
  EXPECT_TRUE(probes[0]->built && probes[1]->built);
  EXPECT_FALSE(probes[3]->built || probes[4]->built);
  // Filling the controls stops the same way.
  log.clear();
  error = HString();
  EXPECT_EQ(list.fillControl(error), 0);
  EXPECT_EQ(error, "cannot fill 3");
  EXPECT_EQ(log, (std::vector<std::string>{"fill 1", "fill 2", "fill 3"}));
}

TEST(ScreenListTest, WhatAScreenObjectDoesByDefault) {
  std::vector<std::string> log;
  DScreenList list(0);
  auto* probe = new Probe(log, "p");
  list.add(probe);
  HString error;
  // Filling a prompt list is the one request here that an object without prompts refuses with an
  // error text. The checks after it expect success and an empty error.
  KytAPICustomerMessageProcessing::PromptList prompts;
  EXPECT_EQ(probe->fillPromptList(prompts, error), 0);
  EXPECT_EQ(error, "Programming error Prompt not supported for this control");
  error = HString();
  EXPECT_EQ(probe->checkData(error), 1);
  EXPECT_EQ(probe->fillControl(error), 1);
  EXPECT_EQ(probe->insertOccurrence(KytAPIFieldReference(), error), 1);
  int rebuilt = 0;
  // The object reports success and leaves rebuilt at 0, so a caller sees no reason to build the
  // view again.
  EXPECT_EQ(probe->readData(rebuilt, 1), 1);
  EXPECT_EQ(rebuilt, 0);
  // None of the three focus searches finds a control in a list whose one object is a plain probe.
  // They return 0, and both counters keep their starting value.
  int found = 0, left = 0;
  EXPECT_EQ(list.setFocusToNextControl(found, 0, 0, 1), 0);
  EXPECT_EQ(list.setFocusToLastControl(found, 0, 0), 0);
  EXPECT_EQ(list.setFocusToNextControlAfterOccurrence(found, left), 0);
  EXPECT_EQ(found + left, 0);
  EXPECT_EQ(error, "");
}

} // namespace
