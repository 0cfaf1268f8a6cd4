// The field object: its frame of controls and the writes of values and option letters.
#include <kytscreen/DScreenField.h>
#include <kytcheck/CheckContext.h>

#include "ScreenTexts.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBoxes.h>

#include <kytdata/DMessage.h>
#include <kytdefs/Field.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageScreenField.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>

#include <algorithm>

// Shows one field of a message as a canvas with a list of child controls, and carries their values
// and option letters into the data tree of the owning message. Values go through
// writeDataToMessage and store, letters through writeOptionToMessage; both end in passOnChanges,
// which tells the owner above and the root what the tree changed. A new letter can replace the
// whole child list. The helper here calls a value empty when it holds nothing but CR LF pairs, so
// two line breaks are empty and a lone CR is not.
bool isEmptyValue(const HString& value) {
  const std::string_view v = value.view();
  for (std::size_t i = 0; i < v.size(); i += 2)
    if (v.substr(i, 2) != "\r\n") return false;
  return true;
}

// messageLevel counts from 0 through the reference's message levels, and the value just past them
// picks the reference's own RS levels. With two levels, 0 and 1 pick the first and second element
// and 2 picks reference.RSLevel(). rsLevel starts at 1, and a number outside either range leaves
// the reference untouched.
void changeOccurrenceInReference(KytAPIFieldReference& reference, int messageLevel, int rsLevel,
                                 int increment) {
  auto& levels = reference.messageLevel();
  HSequence<int>* list = nullptr;
  if (messageLevel == int(levels.numberOfElements())) list = &reference.RSLevel();
  else if (messageLevel >= 0 && messageLevel < int(levels.numberOfElements()))
    list = &levels.elementAtPosition(std::size_t(messageLevel) + 1).RSLevel();
  if (!list || rsLevel < 1 || rsLevel > int(list->numberOfElements())) return;
  int& number = list->elementAtPosition(std::size_t(rsLevel));
  number += increment ? 1 : -1;
}

DScreenField::DScreenField(DScreenMessage* owner, DScreenList* parent, int position,
                           const KytAPIFieldReference& reference, int y, int height, int width,
                           const CMessage* message, const CMessageScreenField* screenField,
                           DScreenList* children, const CBufferList* literals)
    : DScreen(owner, parent, position, reference, 0, y, height, width), screenField_(screenField),
      message_(message), children_(children), literals_(literals) {}

// The controls go before the canvas that carries them.
DScreenField::~DScreenField() { children_.reset(); }

// The error text of the lookup is dropped, so callers learn of a failure only through null and
// need a fallback of their own.
const CMessageMessageField* DScreenField::messageField() const {
  HString error;
  return message_ && screenField_ ? screenField_->messageField(*message_, error) : nullptr;
}

HString DScreenField::getOptionList() const {
  const CMessageMessageField* entry = messageField();
  return entry ? entry->optionList() : HString();
}

HString DScreenField::getEmptyOption() const {
  const CMessageMessageField* entry = messageField();
  return entry ? entry->emptyOption() : HString();
}

int DScreenField::isOptional() const {
  const CMessageMessageField* entry = messageField();
  return entry ? entry->optional() : 0;
}

std::unique_ptr<HCanvas> DScreenField::newCanvas(HWindow* parent) {
  const DFontMetrics& m = *owner_->fontMetrics();
  auto canvas = std::make_unique<HCanvas>(
      owner_->controlIdCounter()++, parent, parent,
      HRectangle(HPoint(0, m.linesToPixels(y_)),
                 HSize(m.columnsToPixels(width_), m.linesToPixels(height_))),
      HCanvas::defaultStyle());
  if (m.font()) canvas->setFont(*m.font());
  return canvas;
}

int DScreenField::buildView(HWindow* parent, int expanded, HString& error) {
  if (screenField_) {
    reference_.setName(screenField_->fieldName());
    reference_.setPosition(screenField_->position());
  }
  canvas_.reset();
  canvas_ = newCanvas(parent);
  return children_->buildView(canvas_.get(), expanded, error);
}

void DScreenField::changeSize() {
  int right = 0, bottom = 0;
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i) {
    const DScreen* child = children_->elementAtPosition(i);
    right = std::max(right, child->X() + child->width());
    bottom = std::max(bottom, child->Y() + child->height());
  }
  if (height_ == bottom && width_ == right + 2) return;
  const int delta = bottom - height_;
  height_ = bottom;
  width_ = right + 2;
  // The new size must be stored before this call, because an owner that measures its children as
  // this method does reads it through height() and width().
  if (parentList_ && parentList_->owner() && parentList_->owner() != this)
    parentList_->owner()->changeSize();
  if (canvas_) {
    const DFontMetrics& m = *owner_->fontMetrics();
    canvas_->moveSizeTo(HRectangle(HPoint(0, m.linesToPixels(y_)),
                                   HSize(m.columnsToPixels(width_), m.linesToPixels(height_))));
  }
  if (delta && parentList_) parentList_->moveObjects(position_, delta, owner_->fontMetrics());
}

void DScreenField::moveTo() {
  if (!canvas_) return;
  canvas_->moveTo(HPoint(0, owner_->fontMetrics()->linesToPixels(y_)));
}

void DScreenField::changeOccurrenceNumber(int messageLevel, int rsLevel, int increment) {
  changeOccurrenceInReference(reference_, messageLevel, rsLevel, increment);
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
    children_->elementAtPosition(i)->changeOccurrenceNumber(messageLevel, rsLevel, increment);
}

void DScreenField::clearView() {
  children_->clearView();
  canvas_.reset();
}

int DScreenField::fillControl(HString& error) { return children_->fillControl(error); }
int DScreenField::readOnly() { return children_->readOnly(); }

int DScreenField::insertOccurrence(const KytAPIFieldReference& reference, HString& error) {
  DScreen* above = parentList_ ? parentList_->owner() : nullptr;
  return above ? above->insertOccurrence(reference, error) : 1;
}

// The rebuild uses the letter now in the tree, not the one the controls were built for. The news
// travels further up only with passUp set and inside not set.
void DScreenField::dataErasedByDeleteDialog(const KytAPIFieldReference& reference, int passUp,
                                            int inside) {
  if (reference.isSameFieldAs(reference_) || inside) rebuildFieldView(readOption());
  DScreen* above = parentList_ ? parentList_->owner() : nullptr;
  if (passUp && !inside && above) above->dataErasedByDeleteDialog(reference, passUp, inside);
}

// A present field goes straight to the entry's own check. For an absent one the tests below first
// look for a reason why it may stay absent.
int DScreenField::checkControl(const KytAPIFieldReference& reference, int multiLine, int last,
                               const HString& value, const KytAPIMessageManipulationReport& report,
                               const HString&, HString& error) const {
  const CMessageMessageField* entry = messageField();
  if (!entry) return 1;
  if (!report.fieldPresent()) {
    if (entry->optional()) return 1;
    DScreen* above = parentList_ ? parentList_->owner() : nullptr;
    // Whatever the name suggests, a 1 here lets the empty control pass: an imbedded message
    // returns it when it may be left out and is not present in the data.
    if (above && above->currentControlMustBeFilled(0)) return 1;
    if (reference.messageLevel().numberOfElements() > 0 && above &&
        above->higherImbeddedMessageHasMandatoryFieldsBecomeOptional())
      return 1;
  }
  return entry->checkControl(reference, multiLine, last, owner_->checkContext(), error, report,
                             value);
}

// The letter shares the field's reference and is told from the data by option 1, data area 0 and
// subfield "0". The changes go to a copy, so reference_ stays as it was.
KytAPIFieldReference DScreenField::optionAddress() const {
  KytAPIFieldReference address = reference_;
  address.setOption(1);
  address.setDataArea(0);
  address.setSubfield(HString("0"));
  return address;
}

HString DScreenField::readOption() const {
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString letter;
  owner_->dataMessage()->read(status, optionAddress(), report, letter, 0, 0);
  return letter;
}

int DScreenField::writeTree(int& status, const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, const HString& value,
                            int format, int last, int confirmed) {
  return owner_->dataMessage()->write(status, reference, report, value, format, last, confirmed);
}

int DScreenField::eraseTree(int& status, const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, int format, int last) {
  return owner_->dataMessage()->erase(status, reference, report, format, last, 0);
}

// Emptying a control erases its item instead of storing an empty text. status is reset because
// writeDataToMessage calls this again after a failed first try.
int DScreenField::store(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, const HString& value, int format,
                        int last, int confirmed) {
  status = 0;
  if (isEmptyValue(value)) return eraseTree(status, reference, report, format, last);
  return writeTree(status, reference, report, value, format, last, confirmed);
}

// Setting 1 fills in the letter only where the list leaves no choice, so "A" qualifies and "AB"
// does not. Setting 2 applies whatever the list holds.
bool DScreenField::automaticFillApplies() const {
  const int fill = owner_->customizableOptionForAutomaticOptionFill();
  return (fill == 1 && getOptionList().length() == 1) || fill == 2;
}

HString DScreenField::writeFailure(int status, const KytAPIFieldReference& reference) const {
  // A failure without a status code still names the field.
  return getErrorMessage(screentext::library, screentext::writeFailed,
                         {HString(status), reference.name(), HString(reference.dataArea()),
                          reference.subfield()});
}

int DScreenField::writeDataToMessage(const KytAPIFieldReference& reference, const HString& value,
                                     int format, int last, HString& error, int& occurrenceHandled,
                                     int& cancelled) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  store(status, reference, report, value, format, last, 0);
  // Status 11 is treated as a missing option letter. With automatic fill the empty option is
  // written first and the value after it, since the tree refused the value without a letter. The
  // merged report then covers both steps for passOnChanges.
  if (status == 11) {
    if (!automaticFillApplies()) {
      error = getErrorMessage(screentext::library, screentext::optionLetterMissing);
      return 0;
    }
    const HString emptyOption = getEmptyOption();
    KytAPIMessageManipulationReport optionReport;
    writeTree(status, optionAddress(), optionReport, emptyOption, 0, 0, 0);
    if (!status) store(status, reference, report, value, format, last, 0);
    report.merge(optionReport);
    // The second write is examined: a failure is never taken for done.
    if (status) {
      error = writeFailure(status, reference);
      return 0;
    }
    children_->setOption(emptyOption);
  } else if (status == 15) {
    // Status 15 asks before imbedded data is erased. Refusing sets cancelled and leaves error
    // alone, so the caller can tell it from a failure; agreeing repeats the call with confirmed
    // set to 1.
    if (!confirmScreenWarning(owner_,
                              getErrorMessage(screentext::library, screentext::imbeddedDataErased))) {
      cancelled = 1;
      return 0;
    }
    report.clear();
    store(status, reference, report, value, format, last, 1);
    if (status) {
      error = writeFailure(status, reference);
      return 0;
    }
  } else if (status) {
    error = writeFailure(status, reference);
    return 0;
  }
  // Once the data is gone, an automatically filled letter is erased too, or it would stay in the
  // tree without data.
  if (automaticFillApplies() && report.dataAreaErased() && !report.dataPresent()) {
    int erased = 0;
    KytAPIMessageManipulationReport optionReport;
    eraseTree(erased, optionAddress(), optionReport, 0, 0);
    // More than one letter means setting 2 is active, since setting 1 needs exactly one. The
    // controls can stay if the reported letter was the empty option, because that layout also
    // serves a field without a letter.
    if (getOptionList().length() > 1 && report.option() != getEmptyOption())
      rebuildAndFocusOption(HString());
  }
  return passOnChanges(reference, report, error, occurrenceHandled, false);
}

// Occurrence changes go to the owner above before default settings go to the root. showFailure is
// set by the option path, whose error text is local and would otherwise be lost; the value path
// returns the text to its caller.
int DScreenField::passOnChanges(const KytAPIFieldReference& reference,
                                const KytAPIMessageManipulationReport& report, HString& error,
                                int& occurrenceHandled, bool showFailure) {
  DScreen* above = parentList_ ? parentList_->owner() : nullptr;
  if (report.occurrenceCreated() && above) {
    if (!above->occurrenceCreated(error)) {
      if (showFailure) showScreenError(owner_, error);
      return 0;
    }
    if (showFailure && owner_->currentControl()) owner_->currentControl()->setFocus();
  }
  if (report.occurrenceErased() && above) above->occurrenceErased(reference, occurrenceHandled);
  if (report.defaultSettingPerformed()) {
    if (report.defaultSettingRebuild()) {
      if (!owner_->buildMessage(1, error, reference)) {
        showScreenError(owner_, error);
        return 0;
      }
    } else {
      owner_->fillControl(error);
    }
  }
  // A failed default setting is only a warning: the value itself is stored, so the result stays 1.
  if (report.defaultSettingFailed() && !report.defaultSettingErrorText().isEmpty())
    showScreenError(owner_, getErrorMessage(screentext::library, screentext::dataTreeWarning,
                                            {report.defaultSettingErrorText()}));
  return 1;
}

// While the flag is set, writeOptionToMessage returns at once. Should hiding the old controls or
// moving the focus lead back there, the old control's letter can't start a second rebuild inside
// this one.
void DScreenField::rebuildAndFocusOption(const HString& option) {
  rebuildingView_ = 1;
  rebuildFieldView(option);
  for (unsigned long i = 1; i <= children_->numberOfElements(); ++i)
    children_->elementAtPosition(i)->setFocusToOption();
  rebuildingView_ = 0;
}

int DScreenField::writeOptionToMessage(const HString& letter, DControlEntryField* optionControl) {
  if (rebuildingView_) return 0;
  const HString letters = getOptionList();
  // With the list "ABC", "B" and an empty letter pass, while "AB" fails on its length although the
  // list contains it.
  if (!letter.isEmpty() && (letter.length() != 1 || !letters.includes(letter.view()))) {
    showScreenError(owner_, getErrorMessage(screentext::library, screentext::optionNotAllowed,
                                            {letters}));
    return 0;
  }
  const KytAPIFieldReference address = optionAddress();
  const HString oldLetter = readOption();
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (letter.isEmpty()) eraseTree(status, address, report, 0, 0);
  else writeTree(status, address, report, letter, 0, 0, 0);
  bool dataErased = false;
  // Status 9 means that changing the letter costs the data stored under it. After consent, option
  // 0 makes the address mean the whole field, which is erased before the new letter is written;
  // for an empty letter the erase is enough.
  if (status == 9) {
    if (!confirmScreenWarning(owner_,
                              getErrorMessage(screentext::library, screentext::optionChangeErasesData)))
      return 0;
    KytAPIFieldReference whole = address;
    whole.setOption(0);
    // The decision below goes by the report of the last operation, as the tree reports it.
    eraseTree(status, whole, report, 0, 0);
    if (!status && !letter.isEmpty()) writeTree(status, address, report, letter, 0, 0, 0);
    dataErased = true;
  }
  if (status) {
    showScreenError(owner_, writeFailure(status, address));
    return 0;
  }
  if (optionControl) optionControl->setText(letter);

  const CMessageMessageField* entry = messageField();
  // The empty option and no letter count as the same layout. With "A" as empty option, erasing "A"
  // or writing "A" where none was keeps the controls, while erasing "B" or going from none to "B"
  // rebuilds them.
  const HString emptyOption = getEmptyOption();
  bool rebuild = false;
  if (letters.isEmpty() || (letters.length() == 1 && entry && !entry->withoutOptionAllowed()))
    rebuild = false;
  else if (letter.isEmpty() && owner_->customizableOptionForAutomaticOptionFill() == 2)
    rebuild = true;
  else if (report.optionErased() || report.fieldErased())
    rebuild = oldLetter != emptyOption;
  else if (report.optionWritten())
    rebuild = oldLetter.isEmpty() ? letter != emptyOption : letter != oldLetter;
  // If the layout stays but data was erased, the controls still show the old texts and have to be
  // emptied.
  if (rebuild) rebuildAndFocusOption(letter);
  else if (dataErased) children_->clearViewData();

  HString error;
  int handled = 0;
  return passOnChanges(address, report, error, handled, true);
}

// An entry from messageField() also proves that screenField_ is set, which is why it is used below
// without a test of its own.
void DScreenField::rebuildFieldView(const HString& option) {
  const CMessageMessageField* entry = messageField();
  if (!entry) return;
  // The parent has to be fetched before the canvas is released. Without a canvas there is no view,
  // and only the list of controls is renewed.
  HWindow* parent = canvas_ ? canvas_->parent() : nullptr;
  if (canvas_) canvas_->hide();
  // The control whose event led here is still running: the root deletes the old ones later.
  owner_->saveOldListsDueToOptionChanged(children_.release(), canvas_.release());
  children_.reset(owner_->newScreenList(parentList_ ? parentList_->imbeddedLevel() : 0));
  children_->setOwner(this);
  canvas_ = parent ? newCanvas(parent) : nullptr;
  HString error;
  KytAPIFieldReference reference = reference_;
  int lowestLine = 0, rightmostColumn = 0;
  if (!screenField_->buildControls(owner_->checkContext(), *entry, reference, option,
                                   children_.get(), lowestLine, rightmostColumn, error)) {
    showScreenError(owner_, error);
    return;
  }
  // The new canvas was made with the old size, so it is corrected here before the controls are
  // placed in it.
  changeSize();
  if (!canvas_) return;
  canvas_->hide();
  if (!children_->buildView(canvas_.get(), 1, error)) {
    showScreenError(owner_, error);
    return;
  }
  canvas_->show();
}

int DScreenField::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList* index, int messageLevels, int indexEntries,
    int rsLevels, HSequence<int>& candidateLines, int& column, int& line, int focusInside,
    int acceptReadOnly) {
  if (!reference.isSameFieldAs(reference_)) {
    line += height_;
    return 0;
  }
  // A subfield given by name is turned into its number, which depends on the letter now in the
  // tree. If no number is found, the name is passed on as it is.
  KytAPIFieldReference copy = reference;
  if (!copy.subfield().isEmpty() && !copy.subfield().isDigits()) {
    const CMessageMessageField* entry = messageField();
    const int number =
        entry ? entry->subfieldOfAlias(readOption(), copy.dataArea(), copy.subfield()) : 0;
    if (number) copy.setSubfield(HString(number));
  }
  if (children_->setFocusToControlByReference(copy, expansionPosition, index, messageLevels,
                                              indexEntries, rsLevels, candidateLines, column,
                                              line, focusInside, acceptReadOnly))
    return 1;
  // The second pass accepts read-only controls, so a field without an editable match can still
  // take the focus.
  return children_->setFocusToControlByReference(copy, expansionPosition, index, messageLevels,
                                                 indexEntries, rsLevels, candidateLines, column,
                                                 line, focusInside, 1);
}

int DScreenField::setFocusToLastControl(int& found, int scroll, int enterCollapsed) {
  return children_->setFocusToLastControl(found, scroll, enterCollapsed);
}

int DScreenField::setFocusToNextControl(int& found, int scroll, int enterCollapsed,
                                        int acceptReadOnly) {
  return children_->setFocusToNextControl(found, scroll, enterCollapsed, acceptReadOnly);
}

int DScreenField::setFocusToNextControlAfterOccurrence(int& found, int& left) {
  if (found) return 0;
  return children_->setFocusToNextControlAfterOccurrence(found, left);
}

int DScreenField::setFocusToNextControlAfterRS(int& found, int& left) {
  if (found) return 0;
  return children_->setFocusToNextControlAfterRS(found, left);
}
