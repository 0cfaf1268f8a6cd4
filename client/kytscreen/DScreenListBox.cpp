// The list box object: the list or drop-down list of the definition's values, the choice written
// at once, the retype of a value by choosing it again, the arrow keys and the focus.
#include <kytscreen/DScreenListBox.h>

#include "DScreenControlCommon.h"

#include <kytscreen/DControlSelections.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenHelp.h>

#include <kytdata/DMessage.h>
#include <kytdefs/FieldScreen.h>
#include <kytprim/BufferPair.h>
#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <haldenui/HFont.h>

#include <QComboBox>

#include <algorithm>

DScreenListBox::DScreenListBox(DScreenMessage* owner, DScreenList* parent, int position,
                               const KytAPIFieldReference& reference, int x, int y, int height,
                               int width, const CFieldScreenListBox* definition, int readOnly,
                               int retypeRequired, int mandatory)
    : DScreenFieldControl(owner, parent, position, reference, x, y, height, width, readOnly),
      definition_(definition), retypeRequired_(retypeRequired), mandatory_(mandatory) {}

DScreenListBox::~DScreenListBox() { clearView(); }

HWindow* DScreenListBox::control() const {
  return listControl_ ? static_cast<HWindow*>(listControl_.get()) : comboControl_.get();
}

// The definition's one flag: set, the values drop down from one line.
bool DScreenListBox::dropDown() const { return definition_ && definition_->fullHeight(); }

int DScreenListBox::valueCount() const {
  const CBufferPairList* values = definition_ ? definition_->values() : nullptr;
  return values ? values->count() : 0;
}

// A value pairs the stored text (first) with the shown one (second).
HString DScreenListBox::storedValue(int position) const {
  if (position < 1 || position > valueCount()) return HString();
  return definition_->values()->elementAtPosition(position)->string1();
}

int DScreenListBox::selectedPosition() const {
  unsigned long index = HListBox::notFound;
  if (listControl_) index = listControl_->selection();
  else if (comboControl_) index = comboControl_->selection();
  return index == HListBox::notFound ? 0 : int(index) + 1;
}

void DScreenListBox::selectQuietly(int position) {
  const int wasSelecting = selecting_;
  selecting_ = 1;
  const unsigned long index = static_cast<unsigned long>(position - 1);
  if (listControl_) {
    if (position > 0) listControl_->select(index);
    else listControl_->deselectAll();
  } else if (comboControl_) {
    if (position > 0) comboControl_->select(index);
    else comboControl_->deselectAll();
  }
  selecting_ = wasSelecting;
}

int DScreenListBox::buildView(HWindow* parent, int, HString& error) {
  if (DScreenField* f = field()) emptyOption_ = f->getEmptyOption();
  clearView();
  const DFontMetrics& m = *owner_->fontMetrics();
  const long characterHeight = long(m.characterHeight());
  const HPoint origin(m.columnsToPixels(x_), m.linesToPixels(y_));
  const long pixelWidth = m.columnsToPixels(DScreen::width());
  const CBufferPairList* values = definition_ ? definition_->values() : nullptr;
  const int openLines = std::min(valueCount() + 2, maximumOpenLines);
  // Filling the list moves its selection: no choice of the user's.
  selecting_ = 1;
  if (dropDown()) {
    // The height is that of the opened list.
    HStyle style = HComboBox::defaultStyle();
    style &= ~HComboBox::simpleType;
    // Nothing can be typed: the box only ever shows one of the values.
    style |= HComboBox::readOnlyDropDownType;
    comboControl_ = std::make_unique<DControlComboBox>(
        this, owner_->controlIdCounter()++, parent, parent,
        HRectangle(origin, HSize(pixelWidth, openLines * characterHeight)), style);
    for (int i = 1; i <= valueCount(); ++i)
      comboControl_->addAsLast(values->elementAtPosition(i)->string2().c_str());
  } else {
    const int lines = (definition_ ? definition_->height() : DScreen::height()) + 1;
    listControl_ = std::make_unique<DControlListBox>(
        this, owner_->controlIdCounter()++, parent, parent,
        HRectangle(origin, HSize(pixelWidth, lines * characterHeight)), HListBox::defaultStyle());
    for (int i = 1; i <= valueCount(); ++i)
      listControl_->addAsLast(values->elementAtPosition(i)->string2().c_str());
  }
  selecting_ = 0;
  HWindow& window = *control();
  window.setHelpId(screenhelp::listBoxHelp);
  if (readOnly_) screencontrol::showReadOnlyColour(window);
  else screencontrol::applyEditColours(*this, window, false, mandatory_);
  // A box given a font of its own makes its list's window at once, a dozen widgets more for each
  // box of a long statement; one that has the screen's font from its canvas makes it when opened.
  if (m.font() && !(window.font() == *m.font())) window.setFont(*m.font());
  if (comboControl_) {
    // The rectangle's height is that of the opened list; closed, the box is one entry high and
    // its list opens below it to that height.
    comboControl_->sizeTo(HSize(pixelWidth, long(m.entryFieldHeight())));
    if (auto* box = qobject_cast<QComboBox*>(comboControl_->widget()))
      box->setMaxVisibleItems(std::max(1, openLines - 2));
  }
  if (definition_)
    screencontrol::registerFlyOver(*this, window, definition_->shortFlyOverHelp(),
                                   definition_->longFlyOverHelp());
  return fillControl(error);
}

void DScreenListBox::clearView() {
  HWindow* window = control();
  if (!window) return;
  screencontrol::unregisterFlyOver(*this, *window);
  listControl_.reset();
  comboControl_.reset();
}

void DScreenListBox::clearViewData() { selectQuietly(0); }

int DScreenListBox::fillControl(HString&) {
  if (!control()) return 1;
  // A value to be retyped must be chosen again.
  if (retypeRequired_ && !readOnly_) {
    selectQuietly(0);
    return 1;
  }
  KytAPIMessageManipulationReport report;
  const HString stored = readValue(report);
  int position = 0;
  for (int i = 1; i <= valueCount() && !position; ++i)
    if (storedValue(i) == stored) position = i;
  selectQuietly(position);
  return 1;
}

int DScreenListBox::readData(int&, int) { return 1; }

int DScreenListBox::selected(HControlEvent&) {
  if (selecting_) return 0;
  selecting_ = 1;
  const int result = takeSelection();
  selecting_ = 0;
  return result;
}

int DScreenListBox::takeSelection() {
  HString error;
  if (readOnly_) {
    fillControl(error);
    return 0;
  }
  DScreenMessage* root = owner_;
  DScreen* current = root->currentControl();
  if (current && current != this && current != root) {
    const KytAPIFieldReference other = current->fieldReference();
    int rebuilt = 0;
    if (!root->readData(rebuilt, 1)) {
      fillControl(error);
      root->setFocusByReference(other, 0, 1, 0);
      return 1;
    }
    if (!root->checkData(error)) {
      fillControl(error);
      return 1;
    }
    if (rebuilt) {
      // The choice is not taken: this object went with the old screen.
      const KytAPIFieldReference own = reference_;
      root->setFocusByReference(own, 0, 1, 0);
      if (!root->currentControl()) root->setFocusToFirst();
      return 1;
    }
    setFocus();
  }
  root->setCurrentControl(this);
  const int position = selectedPosition();
  HString value = storedValue(position);
  int refill = 0, rebuild = 0;
  if (definition_ && definition_->editExit() > 0 &&
      !screencontrol::runEditExit(*this, definition_->editExit(),
                                  definition_->editExitControlData(), 1, value, error, refill,
                                  rebuild)) {
    showScreenError(root, error);
    return 1;
  }
  if (retypeRequired_) return position ? verifyRetype(value) : 0;
  DScreenField* f = field();
  int occurrenceHandled = 0, cancelled = 0;
  if (f && !f->writeDataToMessage(reference_, value, 0, 0, error, occurrenceHandled, cancelled)) {
    // The list shows what the data hold, never a refused choice.
    if (!cancelled) showScreenError(root, error);
    fillControl(error);
    return 0;
  }
  if ((definition_ && definition_->rebuildWhenChanged()) || rebuild) {
    selecting_ = 0;
    const KytAPIFieldReference own = reference_;
    if (!root->buildMessage(1, error, own)) {
      showScreenError(root, error);
      return 0;
    }
  }
  return 1;
}

int DScreenListBox::verifyRetype(const HString& chosen) {
  KytAPIMessageManipulationReport report;
  const HString stored = readValue(report);
  DRetypeList* retypes = owner_->dataMessage()->retypeList();
  const int position = retypes ? retypes->positionOf(reference_) : 0;
  if (!position) return 1;
  if (chosen != stored)
    return screencontrol::retypeMismatch(*this, std::size_t(position),
                                         [this] { selectQuietly(0); });
  retypes->removeAtPosition(std::size_t(position));
  retypeRequired_ = 0;
  readOnly_ = 1;
  screencontrol::showReadOnlyColour(*control());
  return 1;
}

int DScreenListBox::virtualKeyPress(HKeyboardEvent& event) {
  if (!control()) return 0;
  if (screencontrol::navigationKey(*this, control(), event,
                                   [this](int how) { tabFromControl(how); }))
    return 1;
  const auto key = event.virtualKey();
  if ((key != HKeyboardEvent::up && key != HKeyboardEvent::down) || !listControl_) return 0;
  const int position = selectedPosition();
  int next = 0;
  if (key == HKeyboardEvent::up) next = position > 1 ? position - 1 : 0;
  else next = position < valueCount() ? position + 1 : 0;
  // The selection event writes the value.
  if (next) listControl_->select(static_cast<unsigned long>(next - 1));
  return 1;
}

void DScreenListBox::enableDisableClipBoardOperations(
    KytMWMessageProcessingNotification* notification) {
  if (!notification) return;
  notification->enableDisableCut(1);
  notification->enableDisableCopy(1);
  notification->enableDisablePaste(1);
}

int DScreenListBox::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList*, int, int, int, HSequence<int>&, int& column,
    int& line, int, int acceptReadOnly) {
  if (readOnly_ && !acceptReadOnly) return 0;
  return namesItem(reference) && expansionPosition == 0 ? focusFound(column, line) : 0;
}
