// Screen kinds for the root's tests: controls that follow the walks' control contract and
// structures (field, sequence, repeatable sequence, occurrence) that pass the walks to their
// children, enter or skip themselves and leave occurrences and repeatable sequences as the kinds
// do. A root that makes them in place of the screen kinds, over a rules storage compiled from a
// small YAML source.
#pragma once

#include <kytscreen/DScreenMessageRoot.h>
#include <kytscreen/DScreenProfile.h>

#include <kytdata/DMessage.h>

#include <memory>

#include <map>
#include <string>
#include <vector>

namespace screentest {

// What the stubs did, for the tests to read.
struct StubLog {
  // One entry for each call, in call order, such as "cut SW20" or "read SW61/2 1", where the last
  // number is the final argument of readData.
  std::vector<std::string> events;
  // Counts controls and structures together, from their destructors.
  int destroyed = 0;
};

// The field name followed by its occurrence numbers: SW26 with levels 2 and 3 gives "SW26/2/3", a
// field without levels its plain name.
inline std::string nameOf(const KytAPIFieldReference& r) {
  std::string name = r.name().std();
  for (int level : r.RSLevel()) name += "/" + std::to_string(level);
  return name;
}

// In the walks, found tells whether the current control has been passed, and a return of 1 ends
// the walk. With A, B, C in walking order and B current, A returns 0, B sets found to 1 and
// returns 0, and C takes the focus and returns 1. A walk begun with found at 1 stops at the first
// control that accepts.
class StubControl : public DScreen {
public:
  StubControl(DScreenMessage* owner, DScreenList* parent, unsigned long number,
              const KytAPIFieldReference& reference, int x, int y, int height, int width,
              int readOnly, StubLog& log)
      : DScreen(owner, parent, static_cast<int>(number), reference, x, y, height, width),
        log_(log) {
    readOnly_ = readOnly;
  }
  // The destructor is private, so a control has to be made with new and is deleted through here.
  void destroy() override { delete this; }
  int buildView(HWindow*, int, HString& error) override {
    if (!failBuild) return 1;
    error = "cannot show " + name();
    return 0;
  }
  void clearView() override {}
  std::string name() const { return nameOf(reference_); }
  bool failBuild = false;

  // The test for the current control comes before the one for read only, so a walk can also start
  // from a read-only control.
  int setFocusToNextControl(int& found, int scroll, int, int acceptReadOnly) override {
    if (owner_->currentControl() == this) {
      found = 1;
      return 0;
    }
    if (!found || (readOnly_ && !acceptReadOnly)) return 0;
    take(scroll, 2);
    return 1;
  }
  // The same steps as the forward walk; the backward order is up to the caller. A read-only
  // control is never accepted here.
  int setFocusToLastControl(int& found, int scroll, int) override {
    if (owner_->currentControl() == this) {
      found = 1;
      return 0;
    }
    if (!found || readOnly_) return 0;
    take(scroll, 1);
    return 1;
  }
  int setFocusToNextControlAfterOccurrence(int& found, int&) override { return exitWalk(found); }
  int setFocusToNextControlAfterRS(int& found, int&) override { return exitWalk(found); }
  // Only a hit changes the current control and the counters. The control adds its own place to
  // what the enclosing structures have added, so column and line end up relative to where the walk
  // began.
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int,
                                   const CMessageIndexImbeddedInSequenceList*, int, int, int,
                                   HSequence<int>&, int& column, int& line, int,
                                   int acceptReadOnly) override {
    if (!reference.isSameFieldAs(reference_) || (readOnly_ && !acceptReadOnly)) return 0;
    // A reference without a data area fits any control of the field; one with a data area must
    // also agree in area and subfield, which tells the controls of one field apart.
    if (reference.dataArea() && (reference.dataArea() != reference_.dataArea() ||
                                 reference.subfield() != reference_.subfield()))
      return 0;
    owner_->setCurrentControl(this);
    column += X();
    line += Y();
    return 1;
  }
  // The test sets checkError to make this control fail; while it is empty the check passes and
  // error stays untouched.
  int checkData(HString& error) override {
    if (checkError.isEmpty()) return 1;
    error = checkError;
    return 0;
  }
  void cut() override { log_.events.push_back("cut " + name()); }
  void copy() override { log_.events.push_back("copy " + name()); }
  void paste() override { log_.events.push_back("paste " + name()); }
  void hide() override { log_.events.push_back("hide " + name()); }
  int readData(int&, int final) override {
    log_.events.push_back("read " + name() + " " + std::to_string(final));
    return 1;
  }

  HString checkError;

private:
  ~StubControl() override { ++log_.destroyed; }
  // Marks the place of the current control and never takes the focus; the enclosing structure
  // decides from found whether it has been left.
  int exitWalk(int& found) {
    if (owner_->currentControl() == this) found = 1;
    return 0;
  }
  // The control becomes current before the root is asked to scroll to it. The mode is 2 after a
  // forward walk and 1 after a backward one; with scroll 0 the view is left alone.
  void take(int scroll, int mode) {
    owner_->setCurrentControl(this);
    if (scroll) owner_->setFocusByReference(reference_, mode, 1, 0);
  }
  // The log has to outlive the control, whose destructor still writes to it.
  StubLog& log_;
};

// Passes each walk on to its children and adds only what its kind needs: sequences and repeatable
// sequences can close and propose lines to scroll to, occurrences and repeatable sequences report
// being left. It owns the child list it is given.
class StubStructure : public DScreen {
public:
  enum Kind { field, sequence, repeatable, occurrence };
  StubStructure(Kind kind, DScreenMessage* owner, DScreenList* parent, unsigned long position,
                const KytAPIFieldReference& reference, int y, int height, int width,
                DScreenList* children, StubLog& log)
      : DScreen(owner, parent, static_cast<int>(position), reference, 0, y, height, width),
        kind_(kind), children_(children), log_(log) {}
  void destroy() override { delete this; }
  int buildView(HWindow* parent, int expanded, HString& error) override {
    return children_->buildView(parent, expanded, error);
  }
  void clearView() override { children_->clearView(); }
  int readOnly() override { return children_->readOnly(); }
  // Fields and occurrences do not close themselves but still pass the call on, so the structures
  // nested in them close too.
  void collapseAll() override {
    if (kind_ == sequence || kind_ == repeatable) collapsed = true;
    children_->collapseAll();
  }
  void expandAll() override {
    collapsed = false;
    children_->expandAll();
  }

  int setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                            int acceptReadOnly) override {
    // A closed structure that may not be entered is skipped whole, and found keeps its value.
    // Entering it with enterCollapsed does not open it; that happens in the walk by reference.
    if (collapsed && !enterCollapsed) return 0;
    return children_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly);
  }
  int setFocusToLastControl(int& found, int scroll, int enterCollapsed) override {
    if (collapsed && !enterCollapsed) return 0;
    return children_->setFocusToLastControl(found, scroll, enterCollapsed);
  }
  int setFocusToNextControlAfterOccurrence(int& found, int& left) override {
    // An occurrence can itself be the current control. Then it is found and left in one step,
    // without asking its children.
    if (kind_ == occurrence && owner_->currentControl() == this) {
      found = left = 1;
      return 0;
    }
    // Kept because the children change found: only a change from 0 to 1 during this call means
    // that the current control lies inside.
    const int before = found;
    if (children_->setFocusToNextControlAfterOccurrence(found, left)) return 1;
    // The innermost occurrence sets left. With the current control in an occurrence of rs 3 inside
    // one of rs 2, the inner one sets it, and the outer one sees left at 1 and changes nothing.
    if (kind_ == occurrence && found && !before && !left) left = 1;
    return 0;
  }
  // The same bookkeeping one level up: the innermost repeatable sequence around the current
  // control sets left, and occurrences just pass the walk on.
  int setFocusToNextControlAfterRS(int& found, int& left) override {
    const int before = found;
    if (children_->setFocusToNextControlAfterRS(found, left)) return 1;
    if (kind_ == repeatable && found && !before && !left) left = 1;
    return 0;
  }
  // A structure entered adds its place and proposes its top line, so that the line counter ends
  // at the found control's line in the part.
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override {
    const int lineBefore = line, columnBefore = column;
    line += Y();
    column += X();
    if (kind_ == sequence || kind_ == repeatable) candidateLines.add(line);
    if (children_->setFocusToControlByReference(reference, expansionPosition, index,
                                                messageLevels, indexEntries, rsLevels,
                                                candidateLines, column, line, focusInside,
                                                acceptReadOnly)) {
      // Runs on the way back from a hit, so every structure around the control opens while those
      // searched in vain stay as they were.
      collapsed = false;
      return 1;
    }
    // Nested structures have already withdrawn their lines after a miss, so the last one is this
    // structure's own.
    if (kind_ == sequence || kind_ == repeatable) candidateLines.removeLast();
    line = lineBefore;
    column = columnBefore;
    return 0;
  }

  bool collapsed = false;
  DScreenList* children() const { return children_.get(); }

private:
  ~StubStructure() override { ++log_.destroyed; }
  Kind kind_;
  std::unique_ptr<DScreenList> children_;
  StubLog& log_;
};

// A profile with the options and custom keys the test gives it.
class StubProfile : public DScreenProfile {
public:
  int optionForAutomaticOptionFill() const override { return options[0]; }
  int optionForPowerTyping() const override { return options[1]; }
  int optionForRSDisplay() const override { return options[2]; }
  int optionForScreenControlCheck() const override { return options[3]; }
  // An unknown name gives a default key and adds no entry to keys.
  DScreenCustomKey customKeyWithKey(const HString& name) const override {
    auto found = keys.find(name.std());
    return found == keys.end() ? DScreenCustomKey{} : found->second;
  }
  // In the order of the four methods above: only the automatic option fill is on at first. The
  // structure tests set the third for list or page mode.
  int options[4] = {1, 0, 0, 0};
  std::map<std::string, DScreenCustomKey> keys;
};

// A root whose entries are stub controls and whose structures are stub structures.
class StubRoot : public DScreenMessageRoot {
public:
  StubRoot(const ScreenMessageSetup& setup, std::unique_ptr<DScreenProfile> profile, StubLog& log)
      : DScreenMessageRoot(setup, std::move(profile)), log_(log) {}

  DScreen* newScreenField(DScreenList* parent, unsigned long position,
                          const KytAPIFieldReference& reference, int y, int height, int width,
                          const CMessage*, const CMessageScreenField*, DScreenList* children,
                          const CBufferList*) override {
    return new StubStructure(StubStructure::field, this, parent, position, reference, y, height,
                             width, children, log_);
  }
  DScreen* newScreenSequence(DScreenList* parent, unsigned long position,
                             const KytAPIFieldReference& reference, int y, int height, int width,
                             const CMessage*, const CMessageScreenBeginSequence*,
                             DScreenList* children, const HString&) override {
    auto* s = new StubStructure(StubStructure::sequence, this, parent, position, reference, y,
                                height, width, children, log_);
    // The flag is read as each sequence is made, so a test has to set it before the view is built.
    s->collapsed = collapseSequences;
    return s;
  }
  // The occurrences become the stub's children, so the walks pass through the repeatable sequence
  // into each occurrence in turn.
  DScreen* newScreenRepeatableSequence(DScreenList* parent, unsigned long position,
                                       const KytAPIFieldReference& reference, int y, int height,
                                       int width, const CMessage*, const CMessageScreenBeginRS*,
                                       DScreenList* occurrences, const CMessageControlList*, int,
                                       const HString&) override {
    return new StubStructure(StubStructure::repeatable, this, parent, position, reference, y,
                             height, width, occurrences, log_);
  }
  DScreen* newScreenOccurrence(DScreenList* parent, unsigned long position,
                               const KytAPIFieldReference& reference, int y, int height, int width,
                               DScreenList* children) override {
    return new StubStructure(StubStructure::occurrence, this, parent, position, reference, y,
                             height, width, children, log_);
  }
  DScreen* newEntryField(DScreenList* parent, unsigned long number,
                         const KytAPIFieldReference& reference, int x, int y, int height, int width,
                         const CFieldScreenTextEdit*, int readOnly, int, int,
                         const HString&) override {
    // Either the definition's own read-only setting or allReadOnly is enough to make the control
    // read only.
    auto* control = new StubControl(this, parent, number, reference, x, y, height, width,
                                    readOnly || allReadOnly, log_);
    control->failBuild = failBuilds;
    return control;
  }
  // The same stub as for an entry field, except that failBuilds has no effect on it.
  DScreen* newMultiLineEdit(DScreenList* parent, unsigned long number,
                            const KytAPIFieldReference& reference, int x, int y, int height,
                            int width, const CFieldScreenTextEdit*, int readOnly, int, int,
                            const HString&) override {
    return new StubControl(this, parent, number, reference, x, y, height, width,
                           readOnly || allReadOnly, log_);
  }

  bool collapseSequences = false;
  // Applies to entry fields and multi-line edits made while it is set; existing controls keep
  // their state.
  bool allReadOnly = false;
  // The entry fields made from now on fail to show themselves.
  bool failBuilds = false;

private:
  StubLog& log_;
};

} // namespace screentest
