// The repeatable sequence: layout in page and list mode, the count rule, occurrences inserted,
// created and erased, opening and closing, and the walks through its occurrences.
#include <kytscreen/DScreenRepeatableSequence.h>

#include "ScreenTexts.h"

#include <kytscreen/DControlSelections.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBlock.h>
#include <kytscreen/DScreenOccurrence.h>

#include <kytdata/DMessage.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/ScreenObjects.h>
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytprim/Literals.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HColor.h>
#include <haldenui/HEvent.h>
#include <haldenui/HFont.h>
#include <haldenui/HTextControl.h>

#include <algorithm>

namespace {

// Least width of the sequence in columns. It is applied after the 3 columns added around the
// occurrences, so content up to 57 columns wide still gives 60, and content of 58 gives 61.
constexpr int minimumWidth = 60;
constexpr int maximumReached = 2212;

} // namespace

// The reference built here ends in an RS level of 0, a slot that stands for "some occurrence of
// this sequence". Its depth is what occurrenceOf() uses to pick this sequence's number out of a
// longer reference, so the slot must stay the last one. An occurrence carries its own number,
// while the sequence keeps 0 there; outerReference() takes the slot off again for calls that
// address the sequence as a whole.
DScreenRepeatableSequence::DScreenRepeatableSequence(
    DScreenMessage* owner, DScreenList* parent, int position,
    const KytAPIFieldReference& reference, int y, int height, int width, const CMessage* message,
    const CMessageScreenBeginRS* entry, DScreenList* occurrences,
    const CMessageControlList* layout, int layoutIndex, const HString& title)
    : DScreen(owner, parent, position, reference, 0, y, height, width), title_(title),
      message_(message), screenBeginRS_(entry), controlList_(layout), layoutIndex_(layoutIndex),
      occurrences_(occurrences) {
  reference_.setName("rs");
  if (entry) reference_.setPosition(entry->position());
  reference_.RSLevel().add(0);
}

// The occurrences go before the header whose canvas carries their windows.
DScreenRepeatableSequence::~DScreenRepeatableSequence() { occurrences_.reset(); }

bool DScreenRepeatableSequence::pageMode() const {
  return owner_->customizableOptionForRSDisplay() == 0;
}

// Null when the message or the screen entry is not set. The callers then have no minimum or
// maximum to go by: wantedOccurrences() falls back to the count in the data, and
// insertOccurrence() does nothing.
const CMessageMessageBeginRS* DScreenRepeatableSequence::beginEntry() const {
  HString error;
  return message_ && screenBeginRS_ ? screenBeginRS_->messageBeginRS(*message_, error) : nullptr;
}

// The reference without this sequence's own slot: RS levels 2, 0 become 2, the path to the place
// where the sequence stands. The copy is changed, not the member.
KytAPIFieldReference DScreenRepeatableSequence::outerReference() const {
  KytAPIFieldReference outer = reference_;
  if (!outer.RSLevel().isEmpty()) outer.RSLevel().removeLast();
  return outer;
}

bool DScreenRepeatableSequence::concerns(const KytAPIFieldReference& reference) const {
  return reference.name() == "rs" && reference.position() == reference_.position() &&
         sameMessageLevels(reference, reference_);
}

// Gives the occurrence number of this sequence that the reference runs through, or 0 if it does
// not reach that deep. With a depth of 2, RS levels 2, 5, 1 give 5. For a reference into a deeper
// imbedded message, the numbers are read from the message level just below this one. It does not
// test that the reference belongs to this sequence, so a caller that needs this must ask
// concerns() or walk down by the index first.
int DScreenRepeatableSequence::occurrenceOf(const KytAPIFieldReference& reference) const {
  const std::size_t levels = reference_.messageLevel().numberOfElements();
  const std::size_t depth = reference_.RSLevel().numberOfElements();
  const HSequence<int>* list = nullptr;
  if (reference.messageLevel().numberOfElements() == levels) list = &reference.RSLevel();
  else if (reference.messageLevel().numberOfElements() > levels)
    list = &reference.messageLevel().elementAtPosition(levels + 1).RSLevel();
  if (!list || list->numberOfElements() < depth || depth == 0) return 0;
  return list->elementAtPosition(depth);
}

// Number 0 gives null, which lets callers pass currentPage_ while no page is shown. Callers test
// the answer before using it unless they have checked the range themselves.
DScreenOccurrence* DScreenRepeatableSequence::occurrence(int number) const {
  return number > 0 ? dynamic_cast<DScreenOccurrence*>(
                          occurrences_->elementAtPosition(static_cast<unsigned long>(number)))
                    : nullptr;
}

// Counts in the data tree, not on the screen. The two differ as a rule, because the screen may
// hold a blank occurrence that the tree does not have yet.
int DScreenRepeatableSequence::occurrencesInData() const {
  KytAPIMessageManipulationReport report;
  structureQuery(owner_->checkContext(), outerReference(), report);
  return report.numberOfOccurrences();
}

// The count rule: how many occurrence objects the screen should hold for the present data. With a
// minimum of 2 and a maximum of 5, 1 in the data gives 2, 3 give 4 (one blank to type into), and 5
// give 5. Read-only occurrences and messages of the type retypeRequest get no blank one, but the
// minimum still applies to them.
int DScreenRepeatableSequence::wantedOccurrences() const {
  const CMessageMessageBeginRS* entry = beginEntry();
  const int n = occurrencesInData();
  if (!entry) return n;
  if (n < entry->minimumOccurrences()) return entry->minimumOccurrences();
  if (n >= entry->maximumOccurrences() || occurrences_->readOnly()) return n;
  const CheckContext context = owner_->checkContext();
  return context.access.requestType(context.message) != retypeRequest ? n + 1 : n;
}

// Needs the canvas, so buildView() must have run; without it the answer is 0 and the error text is
// left as it was. The new object is then found at the given number in the list.
int DScreenRepeatableSequence::buildOccurrence(int number, HString& error) {
  if (!screenBeginRS_ || !frame_.canvas()) return 0;
  if (!screenBeginRS_->buildOccurrence(
          {occurrences_.get(), message_, controlList_, layoutIndex_, owner_, parentList_},
          outerReference(), number, frame_.canvas(), error))
    return 0;
  // In list mode an occurrence's windows are created visible, so one added to a closed sequence
  // has to be hidden here. In page mode they start hidden, and turnToPage() or buildView() shows
  // the one that is wanted.
  if (!expanded_)
    if (DScreen* made = occurrences_->elementAtPosition(static_cast<unsigned long>(number)))
      made->hide();
  return 1;
}

void DScreenRepeatableSequence::placeSecondLine() {
  if (!occurrenceLabel_) return;
  const DFontMetrics& m = *owner_->fontMetrics();
  const long cw = long(m.characterWidth());
  const long y = long(m.lineHeight()) + long(m.top());
  const long ch = long(m.characterHeight());
  occurrenceLabel_->moveSizeTo(HRectangle(HPoint(7 * cw / 2, y), HSize(11 * cw, ch)));
  occurrenceSpin_->moveSizeTo(HRectangle(HPoint(29 * cw / 2, y), HSize(7 * cw, ch)));
  countLabel_->moveSizeTo(HRectangle(HPoint(45 * cw / 2, y), HSize(8 * cw, ch)));
}

int DScreenRepeatableSequence::buildView(HWindow* parent, int expanded, HString& error) {
  clearView();
  // The sequence's own state comes from expanded_, which outlives a rebuild; the parameter is only
  // handed on to the occurrences.
  frame_.build(*this, parent, expanded_, title_);
  HCanvas* canvas = frame_.canvas();
  const DFontMetrics& m = *owner_->fontMetrics();
  unsigned long& ids = owner_->controlIdCounter();
  const HColor colour = HColor::fromSystem(structureTitleColour);
  if (pageMode()) {
    auto label = [&]() {
      auto text = std::make_unique<HStaticText>(ids++, canvas, canvas);
      text->setAlignment(HStaticText::centerLeft);
      if (m.font()) text->setFont(*m.font());
      text->setForegroundColor(colour);
      return text;
    };
    occurrenceLabel_ = label();
    occurrenceSpin_ = std::make_unique<DControlNumericSpinButton>(
        this, ids++, canvas, canvas, HRectangle(),
        HNumericSpinButton::defaultStyle() | HNumericSpinButton::readOnly);
    if (m.font()) occurrenceSpin_->setFont(*m.font());
    occurrenceSpin_->setBackgroundColor(canvas->backgroundColor());
    occurrenceSpin_->setForegroundColor(colour);
    countLabel_ = label();
    placeSecondLine();
  }
  if (!occurrences_->buildView(canvas, expanded, error)) return 0;
  if (pageMode()) {
    // Page 0 means that there is no occurrence to show. The page windows were created hidden, so
    // the first one must be shown explicitly, and only if the sequence is open.
    currentPage_ = occurrences_->numberOfElements() ? 1 : 0;
    if (currentPage_ && expanded_) {
      if (DScreenOccurrence* first = occurrence(1)) first->show();
    }
    setOccurrenceTitle();
  } else if (!expanded_) {
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
      occurrences_->elementAtPosition(i)->hide();
  }
  return 1;
}

// The spin button runs over the objects, the label counts the data: with 3 in the data and a blank
// fourth, the range is 1 to 4 and the text reads "of 3". Page 0 is displayed as 1, because the
// range starts there.
void DScreenRepeatableSequence::setOccurrenceTitle() {
  if (!occurrenceLabel_) return;
  const int objects = int(occurrences_->numberOfElements());
  occurrenceLabel_->setText("Occurrence");
  // Five digits at most.
  occurrenceSpin_->setRange(HRange(1, std::min(std::max(objects, 1), 99999)));
  occurrenceSpin_->spinTo(std::max(currentPage_, 1));
  countLabel_->setText(HString("of ") + HString(occurrencesInData()));
}

// Does the hiding, sizing and showing only if the page differs from currentPage_. Callers that
// have put other objects under the same number therefore set currentPage_ to 0 first. A page
// beyond the last is cut to the last. The title is refreshed in either case.
void DScreenRepeatableSequence::turnToPage(int page) {
  if (page != currentPage_) {
    currentPage_ = std::min(page, int(occurrences_->numberOfElements()));
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
      occurrences_->elementAtPosition(i)->hide();
    // The height in page mode is that of the current page, so this must come after currentPage_ is
    // set.
    changeSize();
    if (expanded_)
      if (DScreenOccurrence* shown = occurrence(currentPage_)) shown->show();
  }
  setOccurrenceTitle();
}

// Setting found to 1 beforehand makes the walk behave as if the current control had already been
// passed, so the first control that accepts the focus gets it. If the object is null or has no
// such control, the header line takes the focus and the answer is 0.
int DScreenRepeatableSequence::focusFirstOf(DScreen* object) {
  owner_->setCurrentControl(this);
  int found = 1;
  if (object && object->setFocusToNextControl(found, 0, 1, 0)) return 1;
  setFocus();
  return 0;
}

int DScreenRepeatableSequence::spinEnded(HControlEvent&) {
  if (!occurrenceSpin_) return 0;
  // The value is taken before the check, since setOccurrenceTitle() spins the button back to
  // currentPage_. If the check fails, the page stays and the button returns to its number.
  const int value = int(occurrenceSpin_->value());
  if (!structureReadAndCheck(*this)) {
    occurrenceSpin_->spinTo(currentPage_);
    return 0;
  }
  turnToPage(value);
  focusFirstOf(occurrence(currentPage_));
  return 0;
}

// Page mode takes the current page plus 2 lines, for the header and the line with the occurrence
// number. List mode takes the sum plus 1 for the header. Three occurrences of height 4 give 6 in
// page mode and 13 in list mode.
void DScreenRepeatableSequence::sizeOfOccurrences(int& height, int& width) const {
  height = 0;
  width = 0;
  if (pageMode()) {
    const DScreen* shown = occurrences_->elementAtPosition(
        static_cast<unsigned long>(std::max(currentPage_, 1)));
    if (shown) {
      height = shown->height();
      width = shown->width();
    }
    height += 2;
  } else {
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i) {
      const DScreen* o = occurrences_->elementAtPosition(i);
      height += o->height();
      width = std::max(width, o->width());
    }
    height += 1;
  }
  width = std::max(width + 3, minimumWidth);
}

void DScreenRepeatableSequence::resize(int height, int width) {
  resizeStructure(*this, frame_, height, width);
  placeSecondLine();
}

// A closed sequence keeps its header line; what changes inside shows when it opens.
void DScreenRepeatableSequence::changeSize() {
  // Without a current page there is nothing to measure. showPages(), insertOccurrence() and others
  // set 0 only for a moment, before turnToPage().
  if (pageMode() && currentPage_ == 0) return;
  int height = 0, width = 0;
  sizeOfOccurrences(height, width);
  // The closed height stays in force, yet the width may still change. expand() measures the
  // occurrences afresh.
  if (!expanded_) {
    savedHeight_ = height;
    height = height_;
  }
  if (height == height_ && width == width_) return;
  resize(height, width);
}

void DScreenRepeatableSequence::moveTo() { frame_.place(*this); }

void DScreenRepeatableSequence::messageWidthChanged() {
  frame_.place(*this);
  occurrences_->messageWidthChanged();
}

// Sets the height to the header's one line through resize(), not changeSize(), which would measure
// the occurrences. The occurrences are told to hide even if their windows are not built yet, as
// they remember that state for the later build.
void DScreenRepeatableSequence::collapse(int withFocus) {
  if (!expanded_) return;
  expanded_ = 0;
  frame_.setExpanded(0);
  savedHeight_ = height_;
  for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
    occurrences_->elementAtPosition(i)->hide();
  resize(1, width_);
  if (withFocus) setFocus();
}

void DScreenRepeatableSequence::expand(int withFocus) {
  if (expanded_) return;
  expanded_ = 1;
  frame_.setExpanded(1);
  // Opening starts at the first page, whatever page was shown before. This has to precede
  // sizeOfOccurrences(), which measures the current page, and callers that want another page must
  // turn to it after expand().
  if (pageMode()) currentPage_ = occurrences_->numberOfElements() ? 1 : 0;
  int height = 0, width = 0;
  sizeOfOccurrences(height, width);
  resize(height, width);
  if (pageMode()) {
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
      occurrences_->elementAtPosition(i)->hide();
    if (DScreenOccurrence* first = occurrence(1)) first->show();
    setOccurrenceTitle();
  } else {
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
      occurrences_->elementAtPosition(i)->show();
  }
  if (withFocus) {
    owner_->setCurrentControl(this);
    int found = 1;
    // The walk may pass over the first occurrence if nothing there accepts the focus;
    // followFocus() then turns to the page where it ended up.
    if (!occurrences_->setFocusToNextControl(found, 0, 0, 0)) setFocus();
    else followFocus(this);
  }
}

void DScreenRepeatableSequence::collapseAll() {
  occurrences_->collapseAll();
  collapse(0);
}

void DScreenRepeatableSequence::expandAll() {
  expand(0);
  occurrences_->expandAll();
}

// The button press only sets a flag in the owner; the release acts if that flag is set and clears
// it. The sequence opens or closes only after the read and check succeeded, so input that fails it
// leaves the state as it is.
int DScreenRepeatableSequence::mouseClicked(HMouseClickEvent& event) {
  if (event.mouseAction() == HMouseClickEvent::down) {
    owner_->setMakeReadCheckOnMouseUp(1);
    return 0;
  }
  if (event.mouseAction() != HMouseClickEvent::up || !owner_->makeReadCheckOnMouseUp()) return 0;
  owner_->setMakeReadCheckOnMouseUp(0);
  if (!structureReadAndCheck(*this)) return 0;
  if (!expanded_) {
    expand(1);
    return 1;
  }
  collapse(1);
  return 0;
}

int DScreenRepeatableSequence::virtualKeyPress(HKeyboardEvent& event) {
  return structureVirtualKeyPress(*this, event, frame_.canvas());
}

int DScreenRepeatableSequence::characterKeyPress(HKeyboardEvent& event, HString& text,
                                                 HWindow* control) {
  return structureCharacterKeyPress(*this, event, text, control);
}

// The header has no input control of its own, so the sequence itself becomes the owner's current
// control. The walks compare against that to know that they start here.
void DScreenRepeatableSequence::setFocus() {
  if (frame_.expandButton()) frame_.expandButton()->hideCursor();
  owner_->setCurrentControl(this);
}

// The order matters: the windows of the occurrences and the second line all lie on the frame's
// canvas, which goes last.
void DScreenRepeatableSequence::clearView() {
  occurrences_->clearView();
  occurrenceLabel_.reset();
  occurrenceSpin_.reset();
  countLabel_.reset();
  frame_.clear();
}

void DScreenRepeatableSequence::changeOccurrenceNumber(int messageLevel, int rsLevel,
                                                       int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
  for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
    occurrences_->elementAtPosition(i)->changeOccurrenceNumber(messageLevel, rsLevel, increment);
}

int DScreenRepeatableSequence::fillControl(HString& error) {
  return occurrences_->fillControl(error);
}
int DScreenRepeatableSequence::readOnly() { return occurrences_->readOnly(); }
void DScreenRepeatableSequence::redetermineMessageTypeForImbeddedMessages(HString& error) {
  occurrences_->redetermineMessageTypeForImbeddedMessages(error);
}

int DScreenRepeatableSequence::higherImbeddedMessageHasMandatoryFieldsBecomeOptional() const {
  const DScreen* up = above();
  return up ? up->higherImbeddedMessageHasMandatoryFieldsBecomeOptional() : 0;
}

// Answers 1 for an occurrence that is beyond both the minimum and the data. With a minimum of 1
// and 2 in the data, the blank third gives 1, while the second passes the question up to the
// enclosing object.
int DScreenRepeatableSequence::currentControlMustBeFilled(int occurrence) const {
  const CMessageMessageBeginRS* entry = beginEntry();
  if (entry && occurrence > entry->minimumOccurrences() && occurrence > occurrencesInData())
    return 1;
  const DScreen* up = above();
  return up ? up->currentControlMustBeFilled(0) : 0;
}

// A reference to another sequence is passed up until one recognises it. The answer 0 always comes
// with an error text, but does not mean that nothing was inserted: a warning from the data tree is
// also returned as 0 after the insert is complete.
int DScreenRepeatableSequence::insertOccurrence(const KytAPIFieldReference& target,
                                                HString& error) {
  if (!concerns(target)) {
    DScreen* up = above();
    return up ? up->insertOccurrence(target, error) : 1;
  }
  const CMessageMessageBeginRS* entry = beginEntry();
  const int k = occurrenceOf(target);
  if (!entry || k < 1) return 1;
  if (occurrencesInData() >= entry->maximumOccurrences()) {
    error = getErrorMessage(screentext::library, maximumReached);
    return 0;
  }
  const int objects = int(occurrences_->numberOfElements());
  // With 2 in the data the count rule normally keeps a blank third object, so an insert at 3 finds
  // what it wants already there. With a maximum of 5, 4 in the data and 5 objects, the blank fifth
  // gives way below, and the insert brings the count back to 5.
  if (k == objects) return 1;
  // The count rule would exceed the maximum after the insert.
  if (objects == entry->maximumOccurrences())
    occurrences_->removeAtPosition(static_cast<unsigned long>(objects));
  DMessage* tree = owner_->dataMessage();
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (!tree || !tree->insertOccurrence(status, target, report) || status) {
    error = getErrorMessage(screentext::library, screentext::writeFailed,
                            {HString(status), target.name(), HString(0), HString("0")});
    return 0;
  }
  const HString warning = report.defaultSettingErrorText();
  if (report.defaultSettingPerformed() && report.defaultSettingRebuild()) {
    const DScreen* current = owner_->currentControl();
    // The focus is kept as a copied reference, not as a pointer to the control, because the whole
    // screen is built anew. After buildMessage() this branch uses only local values and no
    // members.
    const KytAPIFieldReference focus =
        current && current != owner_ ? current->fieldReference() : KytAPIFieldReference();
    if (!owner_->buildMessage(1, error, focus)) return 0;
    if (!warning.isEmpty()) {
      error = getErrorMessage(screentext::library, screentext::dataTreeWarning, {warning});
      return 0;
    }
    return 1;
  }
  if (!buildOccurrence(k, error)) return 0;
  const int levels = int(reference_.messageLevel().numberOfElements());
  const int depth = int(reference_.RSLevel().numberOfElements());
  // The new object already carries k; the ones pushed back still have their old numbers. Inserting
  // at 2 among 3 turns the former 2 and 3 into 3 and 4. The call goes to each of them directly and
  // not through this object, whose own slot stays 0.
  for (unsigned long i = static_cast<unsigned long>(k) + 1; i <= occurrences_->numberOfElements();
       ++i)
    occurrences_->elementAtPosition(i)->changeOccurrenceNumber(levels, depth, 1);
  if (pageMode()) {
    // Page k may be the one shown before the insert, and turnToPage() would then leave the old
    // object visible.
    currentPage_ = 0;
    turnToPage(k);
  } else {
    changeSize();
    occurrences_->moveObjects(k, occurrence(k)->height(), owner_->fontMetrics());
  }
  if (!warning.isEmpty()) {
    error = getErrorMessage(screentext::library, screentext::dataTreeWarning, {warning});
    return 0;
  }
  if (report.defaultSettingPerformed()) owner_->fillControl(error);
  return 1;
}

// Adds at most one occurrence per call. When the blank third has been written to the data, the
// rule asks for 4 and a new blank is appended. The enclosing objects are asked too, because data
// written here may also have filled a blank occurrence further out.
int DScreenRepeatableSequence::occurrenceCreated(HString& error) {
  const int wanted = wantedOccurrences();
  const int objects = int(occurrences_->numberOfElements());
  if (objects < wanted) {
    if (!buildOccurrence(objects + 1, error)) return 0;
    if (!pageMode()) {
      changeSize();
      occurrences_->moveObjects(objects + 1, 0, owner_->fontMetrics());
    }
  }
  if (pageMode()) setOccurrenceTitle();
  DScreen* up = above();
  return up ? up->occurrenceCreated(error) : 1;
}

// Brings the display in line after objects were removed. If the current page is gone, it goes to
// the first page or to none; otherwise turnToPage() only refreshes the title. List mode recomputes
// all line positions before the size.
void DScreenRepeatableSequence::showPages() {
  if (pageMode()) {
    const int objects = int(occurrences_->numberOfElements());
    if (currentPage_ > objects) {
      currentPage_ = 0;
      turnToPage(objects ? 1 : 0);
    } else {
      turnToPage(currentPage_);
    }
    return;
  }
  restack();
  changeSize();
  occurrences_->moveObjects(0, 0, owner_->fontMetrics());
}

void DScreenRepeatableSequence::restack() {
  int y = 1;
  for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i) {
    DScreen* o = occurrences_->elementAtPosition(i);
    o->setY(y);
    y += o->height();
  }
}

// Surplus objects leave at the end of the list, wherever the erased one stood. With 4 in the data
// and 5 objects, erasing the second leaves 3, the rule wants 4, the fifth object goes, and objects
// 2 to 4 are filled again. The call then climbs with the same reference, in which each enclosing
// sequence finds its own number.
void DScreenRepeatableSequence::occurrenceErased(const KytAPIFieldReference& reference,
                                                 int& handled) {
  const int wanted = wantedOccurrences();
  const int erased = occurrenceOf(reference);
  for (int i = int(occurrences_->numberOfElements()); i > wanted && i > 0; --i) {
    const unsigned long at = static_cast<unsigned long>(i);
    // Set once, this flag keeps the enclosing sequences from also handing over an object for the
    // same event.
    if (!handled && erased == i) {
      handled = 1;
      // One of its controls is still running the event that erased it.
      owner_->saveOldOccurrenceDueToOccurrenceErased(occurrences_->releaseAtPosition(at));
    } else {
      occurrences_->removeAtPosition(at);
    }
  }
  // The tree has moved the occurrences behind the erased one up by one, while the objects from
  // its place on still show what they showed before: they show what the tree holds now, and a
  // later read finds nothing changed to write back.
  if (erased >= 1) {
    HString error;
    for (unsigned long i = static_cast<unsigned long>(erased); i <= occurrences_->numberOfElements();
         ++i)
      occurrences_->elementAtPosition(i)->fillControl(error);
  }
  if (pageMode()) {
    if (currentPage_ > int(occurrences_->numberOfElements())) {
      currentPage_ = 0;
      turnToPage(int(occurrences_->numberOfElements()));
    }
    setOccurrenceTitle();
  } else {
    changeSize();
    occurrences_->moveObjects(0, 0, owner_->fontMetrics());
  }
  if (DScreen* up = above()) up->occurrenceErased(reference, handled);
}

// Here the object of the deleted occurrence itself is taken out and those behind it move down a
// number, unlike occurrenceErased(), which keeps the objects and refills them.
void DScreenRepeatableSequence::dataErasedByDeleteDialog(const KytAPIFieldReference& reference,
                                                         int passUp, int inside) {
  const int wanted = wantedOccurrences();
  const int depth = int(reference_.RSLevel().numberOfElements());
  const bool ours = concerns(reference);
  if (!inside && ours && int(reference.RSLevel().numberOfElements()) == depth) {
    const int k = reference.RSLevel().lastElement();
    if (k >= 1 && k <= int(occurrences_->numberOfElements())) {
      occurrences_->removeAtPosition(static_cast<unsigned long>(k));
      const int levels = int(reference_.messageLevel().numberOfElements());
      for (unsigned long i = static_cast<unsigned long>(k); i <= occurrences_->numberOfElements();
           ++i)
        occurrences_->elementAtPosition(i)->changeOccurrenceNumber(levels, depth, 0);
      // Happens when the sequence was full: with a maximum of 5 and 5 in the data, deleting one
      // leaves 4 objects while the rule wants 5, so a blank one is appended. The positions are put
      // right first, since a removal has left a gap.
      if (int(occurrences_->numberOfElements()) < wanted) {
        restack();
        HString error;
        buildOccurrence(int(occurrences_->numberOfElements()) + 1, error);
      }
      if (pageMode()) {
        currentPage_ = 0;
        turnToPage(k);
      }
    }
  }
  while (int(occurrences_->numberOfElements()) > wanted)
    occurrences_->removeAtPosition(occurrences_->numberOfElements());
  // The flag inside sends the call downwards only; with passUp 0 it cannot climb back through this
  // sequence.
  if (inside || ours)
    for (unsigned long i = 1; i <= occurrences_->numberOfElements(); ++i)
      occurrences_->elementAtPosition(i)->dataErasedByDeleteDialog(reference, 0, 1);
  showPages();
  if (!inside && passUp)
    if (DScreen* up = above()) up->dataErasedByDeleteDialog(reference, passUp, inside);
}

// Makes the control that took the focus visible. Nothing happens if the focus did not move or
// rests on this header. Opening comes before the page test, because expand() goes back to the
// first page.
void DScreenRepeatableSequence::followFocus(const DScreen* before) {
  const DScreen* current = owner_->currentControl();
  if (!current || current == before || current == this || current == owner_) return;
  if (!expanded_) expand(0);
  if (pageMode()) {
    const int page = occurrenceOf(current->fieldReference());
    if (page && page != currentPage_) turnToPage(page);
  }
}

// A closed sequence is passed by unless the walk enters closed ones; one entered opens, so that
// the control that took the focus is seen.
int DScreenRepeatableSequence::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                                     int acceptReadOnly) {
  // Must precede the return for a closed sequence: with found set, the walk goes on and the next
  // control after this one takes the focus.
  if (owner_->currentControl() == this) found = 1;
  if (!expanded_ && !enterCollapsed) return 0;
  const DScreen* before = owner_->currentControl();
  if (!occurrences_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly))
    return 0;
  followFocus(before);
  return 1;
}

int DScreenRepeatableSequence::setFocusToLastControl(int& found, int scroll,
                                                     int enterCollapsed) {
  // Walking backwards, the occurrences come before the header, which stands above them. Only then
  // is the header compared, so that controls further up get the focus and not those inside.
  if (expanded_ || enterCollapsed) {
    const DScreen* before = owner_->currentControl();
    if (occurrences_->setFocusToLastControl(found, scroll, enterCollapsed)) {
      followFocus(before);
      return 1;
    }
  }
  if (owner_->currentControl() == this) found = 1;
  return 0;
}

int DScreenRepeatableSequence::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  const DScreen* before = owner_->currentControl();
  if (!occurrences_->setFocusToNextControlAfterOccurrence(found, left)) return 0;
  followFocus(before);
  return 1;
}

// If found changed during the walk without a control taking the focus, the current control lies
// inside this sequence; left then tells the caller that the walk has passed its end.
int DScreenRepeatableSequence::setFocusToNextControlAfterRS(int& found, int& left) {
  if (owner_->currentControl() == this) {
    found = 1;
    return 0;
  }
  const int before = found;
  const DScreen* current = owner_->currentControl();
  if (occurrences_->setFocusToNextControlAfterRS(found, left)) {
    followFocus(current);
    return 1;
  }
  if (found != before) left = 1;
  return 0;
}

// Looks for the target from top to bottom while line and column keep the position reached so far.
// A sequence that does not contain the target adds its height and answers 0, so that the search
// goes on below it.
int DScreenRepeatableSequence::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList* index, int messageLevels, int indexEntries,
    int rsLevels, HSequence<int>& candidateLines, int& column, int& line, int focusInside,
    int acceptReadOnly) {
  const int objects = int(occurrences_->numberOfElements());
  if (concerns(reference)) {
    // A number of 0 or one past the end is brought into the range of the existing objects, so a
    // reference to the sequence alone leads to its first occurrence.
    const int number = std::min(std::max(occurrenceOf(reference), 1), std::max(objects, 1));
    if (!focusInside) {
      if (pageMode()) turnToPage(number);
      setFocus();
      return 1;
    }
    expand(0);
    if (pageMode()) {
      turnToPage(number);
      candidateLines.add(line);
      line += 2;
    } else if (DScreenOccurrence* o = occurrence(number)) {
      line += o->Y();
      candidateLines.add(line);
      line += 1;
    }
    focusFirstOf(occurrence(number));
    return 1;
  }
  if (index && indexEntries < index->count()) {
    const CMessageIndexImbeddedInSequence* next = index->elementAtPosition(indexEntries + 1);
    // The next index entry must name this sequence for the target to lie inside it. The call into
    // the occurrence then moves on by one index entry and one RS level.
    if (next->repeatable() && next->number() == reference_.position()) {
      const int number = occurrenceOf(reference);
      if (number > objects || number < 1) {
        if (pageMode()) turnToPage(std::max(number, 1));
        expand(0);
        owner_->setCurrentControl(this);
        int found = 1;
        if (!occurrences_->setFocusToNextControl(found, 0, 0, 0)) setFocus();
        else followFocus(this);
        return 1;
      }
      expand(0);
      candidateLines.add(line);
      column += 3;
      DScreenOccurrence* target = occurrence(number);
      if (pageMode()) {
        turnToPage(number);
        line += 2;
      } else {
        line += target->Y() + 1;
      }
      const DScreen* before = owner_->currentControl();
      const int answer = target->setFocusToControlByReference(
          reference, expansionPosition, index, messageLevels, indexEntries + 1, rsLevels + 1,
          candidateLines, column, line, focusInside, acceptReadOnly);
      if (answer) followFocus(before);
      return answer;
    }
  }
  line += height_;
  return 0;
}
