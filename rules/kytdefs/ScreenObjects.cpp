// What every screen object does unless its kind does otherwise, and the owning list that passes
// the tree-wide operations and the focus walks to its elements in order.
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/FieldScreenView.h>
#include <kytdefs/ScreenObjects.h>

#include <kytdefs/KytMWMessageProcessingNotification.h>

// Gives screen objects neutral behaviour to override, and lists that own such objects and pass
// operations on to them. In building and filling, 0 means failure and stops the list; in the focus
// walks, 1 means the focus has been placed and stops it. The focus walks share the found and left
// markers by reference, so a walk through nested lists can resume after the current control.
// Positions in a list count from 1, and an object is destroyed along with its list element unless
// it was released first.
DScreen::DScreen() = default;

DScreen::DScreen(DScreenMessage* owner, DScreenList* parentList, int position,
                 const KytAPIFieldReference& reference, int x, int y, int height, int width)
    : owner_(owner), parentList_(parentList), reference_(reference), position_(position), x_(x),
      y_(y), height_(height), width_(width) {}

DScreen::~DScreen() = default;

// A kind with nothing to build answers 1, since 0 would be taken for a failure.
int DScreen::buildExpansionData(HString&) { return 1; }
void DScreen::changeSize() {}
// Input handlers answer 0, meaning that the event was not dealt with here.
int DScreen::characterKeyPress(HKeyboardEvent&, HString&, HWindow*) { return 0; }
void DScreen::characterKeyPressCompleted() {}
int DScreen::checkData(HString&) { return 1; }
void DScreen::changeOccurrenceNumber(int, int, int) {}
void DScreen::clearViewData() {}
void DScreen::collapse(int) {}
void DScreen::collapseAll() {}
void DScreen::copy() {}
int DScreen::currentControlMustBeFilled(int) const { return 0; }
void DScreen::cut() {}
void DScreen::dataErasedByDeleteDialog(const KytAPIFieldReference&, int, int) {}
// Switches on all three clipboard operations; a kind that allows fewer has to override this. A
// null notification is ignored.
void DScreen::enableDisableClipBoardOperations(KytMWMessageProcessingNotification* notification) {
  if (!notification) return;
  notification->enableDisableCut(1);
  notification->enableDisableCopy(1);
  notification->enableDisablePaste(1);
}
void DScreen::expand(int) {}
void DScreen::expandAll() {}
int DScreen::fillControl(HString&) { return 1; }
// Unlike most defaults this one fails, because an object without prompt support should never be
// asked for a prompt list.
int DScreen::fillPromptList(KytAPICustomerMessageProcessing::PromptList&, HString& error) {
  error = "Programming error Prompt not supported for this control";
  return 0;
}
void DScreen::hide() {}
int DScreen::higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const { return 0; }
int DScreen::insertOccurrence(const KytAPIFieldReference&, HString&) { return 1; }
void DScreen::lengthCheck(int, const HString&) {}
void DScreen::messageWidthChanged() {}
int DScreen::mouseClicked(HMouseClickEvent&) { return 0; }
void DScreen::moveTo() {}
int DScreen::occurrenceCreated(HString&) { return 1; }
void DScreen::occurrenceErased(const KytAPIFieldReference&, int&) {}
void DScreen::paste() {}
int DScreen::readData(int&, int) { return 1; }
int DScreen::readOnly() { return readOnly_; }
void DScreen::redetermineMessageTypeForImbeddedMessages(HString&) {}
int DScreen::selected(HControlEvent&) { return 0; }
void DScreen::show() {}
void DScreen::setFocus() {}
void DScreen::setFocusToOption() {}
int DScreen::setFocusToControlByReference(const KytAPIFieldReference&, int,
                                          const CMessageIndexImbeddedInSequenceList*, int, int,
                                          int, HSequence<int>&, int&, int&, int, int) {
  return 0;
}
// An object without controls answers 0 and leaves found alone, so the walk moves on to its
// neighbour.
int DScreen::setFocusToLastControl(int&, int, int) { return 0; }
int DScreen::setFocusToNextControl(int&, int, int, int) { return 0; }
int DScreen::setFocusToNextControlAfterOccurrence(int&, int&) { return 0; }
int DScreen::setFocusToNextControlAfterRS(int&, int&) { return 0; }
void DScreen::setOption(const HString&) {}
int DScreen::spinEnded(HControlEvent&) { return 0; }
void DScreen::updateControlWithPromptData(const HString&) {}
int DScreen::virtualKeyPress(HKeyboardEvent&) { return 0; }

// Destroys the object held so far before taking over the other one. The other pointer is emptied,
// so that just one of them destroys the object later.
DScreenPtr& DScreenPtr::operator=(DScreenPtr&& other) noexcept {
  // Without this test a self-assignment would destroy the object and then keep a pointer to it.
  if (this == &other) return *this;
  if (screen_) screen_->destroy();
  screen_ = other.screen_;
  other.screen_ = nullptr;
  return *this;
}

// The object is ended through destroy, not by a direct delete, so the way it is freed stays with
// the object.
DScreenPtr::~DScreenPtr() {
  if (screen_) screen_->destroy();
}

DScreenList::DScreenList(int imbeddedLevel, DScreenMessage* screen)
    : imbeddedLevel_(imbeddedLevel), screen_(screen) {}

DScreenList::~DScreenList() = default;

// The element is in place before it takes the pointer, so a failing insert owns nothing.
void DScreenList::add(DScreen* object) {
  elements_.emplace_back();
  elements_.back() = DScreenPtr(object);
}

void DScreenList::addAtPosition(unsigned long position, DScreen* object) {
  // A position outside 1 to count + 1 means append. With three elements, position 2 inserts before
  // the second, while 0 or 9 becomes 4.
  if (position < 1 || position > elements_.size() + 1) position = elements_.size() + 1;
  // The empty slot is made first, so an insert that throws has not yet taken the object.
  auto at = elements_.emplace(elements_.begin() + static_cast<long>(position - 1));
  *at = DScreenPtr(object);
}

DScreen* DScreenList::lastElement() const {
  return elements_.empty() ? nullptr : elements_.back().get();
}

// Gives null for 0 and for positions past the end, which lets a walk cope with a list that has
// become shorter.
DScreen* DScreenList::elementAtPosition(unsigned long position) const {
  if (position < 1 || position > elements_.size()) return nullptr;
  return elements_[position - 1].get();
}

// Erasing the element also destroys its object; use releaseAtPosition to keep it.
void DScreenList::removeAtPosition(unsigned long position) {
  if (position < 1 || position > elements_.size()) return;
  elements_.erase(elements_.begin() + static_cast<long>(position - 1));
}

DScreen* DScreenList::releaseAtPosition(unsigned long position) {
  if (position < 1 || position > elements_.size()) return nullptr;
  // The element must let go of the object before it is erased, or the erase would destroy it. From
  // here on the caller owns the object.
  DScreen* object = elements_[position - 1].release();
  elements_.erase(elements_.begin() + static_cast<long>(position - 1));
  return object;
}

// This loop and those that follow call the objects without a null test, so the list must hold real
// objects only. They also run on iterators, so an element must not add to or remove from this list
// during the call.
void DScreenList::clearView() {
  for (DScreenPtr& e : elements_) e.get()->clearView();
}
void DScreenList::clearViewData() {
  for (DScreenPtr& e : elements_) e.get()->clearViewData();
}
void DScreenList::collapseAll() {
  for (DScreenPtr& e : elements_) e.get()->collapseAll();
}
void DScreenList::expandAll() {
  for (DScreenPtr& e : elements_) e.get()->expandAll();
}
void DScreenList::messageWidthChanged() {
  for (DScreenPtr& e : elements_) e.get()->messageWidthChanged();
}
void DScreenList::setOption(const HString& option) {
  for (DScreenPtr& e : elements_) e.get()->setOption(option);
}
void DScreenList::redetermineMessageTypeForImbeddedMessages(HString& error) {
  for (DScreenPtr& e : elements_) e.get()->redetermineMessageTypeForImbeddedMessages(error);
}

// Stops at the first failure, and the elements before it stay built.
int DScreenList::buildView(HWindow* parent, int expanded, HString& error) {
  for (DScreenPtr& e : elements_)
    if (!e.get()->buildView(parent, expanded, error)) return 0;
  return 1;
}

int DScreenList::fillControl(HString& error) {
  for (DScreenPtr& e : elements_)
    if (!e.get()->fillControl(error)) return 0;
  return 1;
}

// The list is read-only when none of its elements can be edited, so an empty list counts as
// read-only.
int DScreenList::readOnly() {
  for (DScreenPtr& e : elements_)
    if (!e.get()->readOnly()) return 0;
  return 1;
}

// Shifts the elements after the given position. With position 2 and delta 30, the first two keep
// their Y and the third onwards move down by 30; position 0 shifts them all.
void DScreenList::moveObjects(int position, int delta, DFontMetrics*) {
  int counter = 1;
  for (DScreenPtr& e : elements_) {
    DScreen* object = e.get();
    if (counter > position) object->setY(object->Y() + delta);
    // Called for the unshifted elements too, so each object places itself again from its current
    // coordinates.
    object->moveTo();
    ++counter;
  }
}

// The walks read the count before every step where an element may add occurrences on the way.
int DScreenList::setFocusToControlByReference(const KytAPIFieldReference& reference,
                                              int expansionPosition,
                                              const CMessageIndexImbeddedInSequenceList* index,
                                              int messageLevels, int indexEntries, int rsLevels,
                                              HSequence<int>& candidateLines, int& column,
                                              int& line, int focusInside, int acceptReadOnly) {
  for (unsigned long i = 1; i <= numberOfElements(); ++i)
    if (elementAtPosition(i)->setFocusToControlByReference(
            reference, expansionPosition, index, messageLevels, indexEntries, rsLevels,
            candidateLines, column, line, focusInside, acceptReadOnly))
      return 1;
  return 0;
}

int DScreenList::setFocusToLastControl(int& found, int scroll, int enterCollapsed) {
  // The index is unsigned, so the loop ends when it reaches 0; an empty list never enters it.
  for (unsigned long i = numberOfElements(); i >= 1; --i)
    if (DScreen* object = elementAtPosition(i))
      if (object->setFocusToLastControl(found, scroll, enterCollapsed)) return 1;
  return 0;
}

// The elements share found, so one that passes the current control lets the elements after it know
// that the next suitable control may take the focus.
int DScreenList::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                       int acceptReadOnly) {
  for (unsigned long i = 1; i <= numberOfElements(); ++i)
    if (elementAtPosition(i)->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly))
      return 1;
  return 0;
}

// Until the walk has left the occurrence (or repeatable sequence) holding the current control,
// each element is asked the exit walk; an element that found the current control outside any
// of them ends it. After that the first control that follows takes the focus, entering collapsed
// structures.
template <typename Walk> int DScreenList::exitWalk(int& found, int& left, Walk walk) {
  for (unsigned long i = 1; i <= numberOfElements(); ++i) {
    DScreen* object = elementAtPosition(i);
    // Once the structure has been left, the ordinary forward walk takes over, with scrolling and
    // entry into collapsed parts on and read-only controls not accepted.
    if (left) {
      if (object->setFocusToNextControl(found, 1, 1, 0)) return 1;
      continue;
    }
    // Remembered to see whether this very element contains the current control.
    const int foundBefore = found;
    if (walk(*object)) return 1;
    // Found has changed but left has not, so the current control lies outside the kind of
    // structure to be left, and going on would put the focus in the wrong place. If left was set
    // as well, say by element 2, the loop continues and element 3 is asked for its next control.
    if (found != foundBefore && !left) return 0;
  }
  // When left is set but no control followed in this list, an enclosing walk that shares the
  // markers can go on with its own next element.
  return 0;
}

// Differs from the walk below only in the question put to the elements; exitWalk handles the rest
// for both.
int DScreenList::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  return exitWalk(found, left, [&](DScreen& object) {
    return object.setFocusToNextControlAfterOccurrence(found, left);
  });
}

int DScreenList::setFocusToNextControlAfterRS(int& found, int& left) {
  return exitWalk(found, left,
                  [&](DScreen& object) { return object.setFocusToNextControlAfterRS(found, left); });
}

DScreenMessage::DScreenMessage(const KytAPIFieldReference& reference)
    : DScreen(nullptr, nullptr, 0, reference, 0, 0, 0, 0) {
  // The message is the root of its tree and its own owner. The base is given null and the owner is
  // set here, once the base part exists.
  owner_ = this;
}

DScreenMessage::~DScreenMessage() = default;

// The new list points back to this message, and the caller takes ownership of it.
DScreenList* DScreenMessage::newScreenList(int imbeddedLevel) {
  return new DScreenList(imbeddedLevel, this);
}

int DScreenMessage::buildFieldControls(const CFieldScreenList& screens,
                                       const FieldControlsBuild& build, int& lowestLine,
                                       int& rightmostColumn) {
  return screens.buildView(build, lowestLine, rightmostColumn);
}

// True if the field itself or a message level around it lies in a repeatable sequence. A field
// without a sequence of its own, inside a message embedded in a repeating one, therefore still
// counts.
bool isInRepeatableSequence(const KytAPIFieldReference& reference) {
  if (!reference.RSLevel().isEmpty()) return true;
  for (std::size_t i = 1; i <= reference.messageLevel().numberOfElements(); ++i)
    if (!reference.messageLevel().elementAtPosition(i).RSLevel().isEmpty()) return true;
  return false;
}
