// The multi-line edit object: its geometry, the line rule, the lines read and written together,
// the keys and the clipboard.
#include <kytscreen/DScreenMultiLineEdit.h>

#include "DScreenControlCommon.h"
#include "ScreenTexts.h"

#include <kytscreen/DControlMultiLineEdit.h>
#include <kytscreen/DFontMetrics.h>
#include <kytscreen/DScreenBoxes.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenHelp.h>

#include <kytdata/DMessage.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytprim/DRetype.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>

#include <haldenui/HFont.h>

#include <string_view>
#include <vector>

namespace screentext {
inline constexpr int tooManyLines = 2109;
inline constexpr int valueBeyondLimit = 2214;
} // namespace screentext

namespace {

constexpr std::string_view lineBreak = "\r\n";

// The lines of the text; a final line break starts one more, empty, line.
std::vector<std::string_view> linesOf(std::string_view text) {
  // The pieces are views into the caller's text and copy nothing, so that text must outlive them;
  // characterKeyPress keeps its HString in a local for this reason.
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = text.find(lineBreak);
    if (end == std::string_view::npos) {
      lines.push_back(text);
      return lines;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + lineBreak.size());
  }
}

} // namespace

// Tests the number of lines first, then the length of each. With 2 lines of 5 allowed,
// "abc\r\ndefghi" has a permitted count but fails on the 6 characters of its second line, and
// tooManyLines is set to false. That flag lets the caller tell the two refusals apart; it may be
// null.
bool fitsLineRule(const HString& text, int lines, int width, bool* tooManyLines) {
  const std::vector<std::string_view> all = linesOf(text.view());
  const bool tooMany = int(all.size()) > lines;
  if (tooManyLines) *tooManyLines = tooMany;
  if (tooMany) return false;
  for (std::string_view line : all)
    if (int(line.size()) > width) return false;
  return true;
}

// Counts the lines that hold data, so one final line break adds none, unlike in linesOf:
// "a\r\nb\r\n" has 2 breaks, becomes 3 and drops back to 2, where linesOf gives 3 pieces. Empty
// text gives 0, and just one final break is taken off, so "a\r\n\r\n" still counts 2.
int writtenLineCount(const HString& text) {
  int count = int(text.occurrencesOf(lineBreak));
  if (!text.isEmpty()) ++count;
  if (text.length() >= 2 && text.endsWith(lineBreak)) --count;
  return count;
}

DScreenMultiLineEdit::DScreenMultiLineEdit(DScreenMessage* owner, DScreenList* parent,
                                           int position, const KytAPIFieldReference& reference,
                                           int x, int y, int height, int width,
                                           const CFieldScreenTextEdit* definition, int readOnly,
                                           int retypeRequired, int mandatory,
                                           const HString& literal)
    : DScreenFieldControl(owner, parent, position, reference, x, y, height, width, readOnly),
      definition_(definition), retypeRequired_(retypeRequired), mandatory_(mandatory),
      literal_(literal) {}

DScreenMultiLineEdit::~DScreenMultiLineEdit() { clearView(); }

HWindow* DScreenMultiLineEdit::focusWindow() const { return control_.get(); }

// Tells what one line of the text stands for: 1 for a data area, 2 for a subfield. Without a
// definition it is 2. The same number goes to the field when the text is written.
int DScreenMultiLineEdit::itemFormat() const {
  return definition_ && definition_->itemKind() == itemDataAreaLines ? 1 : 2;
}

// The number of the last data area or subfield that the control covers; the first one is in
// reference_.
int DScreenMultiLineEdit::lastItem() const { return definition_ ? definition_->modeValue() : 0; }

int DScreenMultiLineEdit::maximumLines() const { return definition_ ? definition_->height() : 1; }

int DScreenMultiLineEdit::lineWidth() const {
  return definition_ ? definition_->width() : DScreen::width();
}

// Both ends count: from item 2 to item 5 there are 4. readData refuses more written lines than
// this.
int DScreenMultiLineEdit::coveredItems() const {
  const int first = itemFormat() == 1 ? reference_.dataArea() : reference_.subfield().asInt();
  return lastItem() - first + 1;
}

// Direction 1 turns entered text into the form to be stored, 0 turns the stored form into the one
// shown. The value is changed in place.
int DScreenMultiLineEdit::runEditExit(int direction, HString& value, HString& error, int& refill,
                                      int& rebuild) const {
  return runTextEditExit(definition_, direction, value, error, refill, rebuild);
}

int DScreenMultiLineEdit::buildView(HWindow* parent, int, HString& error) {
  if (DScreenField* f = field()) emptyOption_ = f->getEmptyOption();
  clearView();
  const DFontMetrics& m = *owner_->fontMetrics();
  const int lines = maximumLines();
  HStyle style = HMultiLineEdit::defaultStyle();
  // With word wrap, the lines on the screen would no longer match the written line breaks that the
  // line rule counts.
  style &= ~HMultiLineEdit::wordWrap;
  style |= HMultiLineEdit::ignoreTab;
  if (readOnly_) style |= HMultiLineEdit::readOnly;
  // Up to ten lines all show, with a spare line; more scroll in eleven.
  if (lines <= 10) style &= ~HMultiLineEdit::verticalScroll;
  // So 4 lines give a box 5 lines high and 10 lines give 11; 25 lines also give 11, but with the
  // scroll bar kept.
  const long shownLines = lines <= 10 ? lines + 1 : 11;
  const HRectangle rect(HPoint(m.columnsToPixels(x_), m.linesToPixels(y_)),
                        HSize(m.columnsToPixels(DScreen::width()),
                              shownLines * long(m.characterHeight())));
  control_ = std::make_unique<DControlMultiLineEdit>(this, owner_->controlIdCounter()++, parent,
                                                     parent, rect, style);
  dressTextControl(*control_, definition_, mandatory_);
  control_->setHelpId(screenhelp::multiLineHelp);
  // A value too long for the control makes the whole build fail, with the reason in error.
  return fillControl(error);
}

void DScreenMultiLineEdit::clearView() {
  screencontrol::destroyControl(*this, control_);
}

void DScreenMultiLineEdit::clearViewData() {
  if (control_) control_->setText("");
}

// The text comes from one of three places: the literal, when the operation is 0 or 5 and there is
// one; the stored value in its shown form; or nothing, when the value must be retyped and the user
// may not see it filled in.
int DScreenMultiLineEdit::fillControl(HString& error) {
  if (!control_) return 1;
  const int operation = owner_->dataMessage()->operation();
  if ((operation == 0 || operation == 5) && !literal_.isEmpty()) {
    control_->setText(literal_);
  } else if (!retypeRequired_) {
    KytAPIMessageManipulationReport report;
    HString shown = readValue(report);
    int refill = 0, rebuild = 0;
    HString exitError;
    runEditExit(0, shown, exitError, refill, rebuild);
    // A limit of 0 counts as none set, and the default stands in for it. A longer value is refused
    // whole and not cut, since a cut text could later be written back over the complete one.
    const unsigned long limit = control_->limit() ? control_->limit() : multiLineEditDefaultLimit;
    if (shown.length() > limit) {
      error = getErrorMessage(screentext::library, screentext::valueBeyondLimit,
                              {HString(limit)});
      return 0;
    }
    control_->setText(shown);
    control_->setCursorPosition(shown.length());
  } else {
    control_->setText("");
  }
  // Filling is no edit by the user; with the flag left set, readData would take the text for a new
  // entry.
  control_->resetChangedFlag();
  return 1;
}

// One control answers for several items, so a successful retype settles them all: with reference_
// at data area 2 and a last item of 4, the entries for 2, 3 and 4 go. Items without an entry are
// passed over.
void DScreenMultiLineEdit::removeCoveredRetypeEntries() {
  DRetypeList* retypes = owner_->dataMessage()->retypeList();
  if (!retypes) return;
  auto remove = [retypes](const KytAPIFieldReference& r) {
    // The position is looked up anew for each item, because a removal shifts the entries behind
    // it. Position 0 means there is no entry.
    if (const int position = retypes->positionOf(r)) retypes->removeAtPosition(std::size_t(position));
  };
  remove(reference_);
  KytAPIFieldReference next = reference_;
  if (itemFormat() == 1) {
    for (int area = reference_.dataArea() + 1; area <= lastItem(); ++area) {
      next.setDataArea(area);
      remove(next);
    }
  } else {
    for (int sub = reference_.subfield().asInt() + 1; sub <= lastItem(); ++sub) {
      next.setSubfield(HString(sub));
      remove(next);
    }
  }
}

// An empty text or an interim read settles nothing: the changed flag is set so that a later read
// comes back here, and the retype stays due. definition_ must not be null, which readData has made
// sure of.
int DScreenMultiLineEdit::verifyRetype(const HString& text, int final) {
  if (text.isEmpty() || !final) {
    control_->setChangedFlag();
    return 1;
  }
  return verifyRetypedText(
      *control_, *definition_, text,
      [this](int) {
        // On a match the entries go, the requirement is lifted and the control takes no more
        // input.
        removeCoveredRetypeEntries();
        retypeRequired_ = 0;
        control_->enableReadOnly();
      },
      [this] { control_->resetChangedFlag(); });
}

// Takes the text through the edit exit, the retype check, the line count, the write and the
// follow-up work, in that order. A return of 0 means refused and keeps callers such as top() from
// moving on. final is 0 for the interim reads made while the user is still editing.
int DScreenMultiLineEdit::readData(int& rebuilt, int final) {
  if (!control_ || !definition_) return 1;
  const CRelatedExpansionControlList* related = definition_->relatedExpansionControls();
  // An unchanged control is normally skipped, but one with related expansion controls goes through
  // all the steps even then.
  if (!control_->isChanged() && !(related && related->count())) return 1;
  HString text = control_->text();
  int refill = 0, rebuild = 0;
  HString error;
  if (definition_->editExit()) {
    if (!final) {
      control_->setChangedFlag();
    } else {
      HString shown;
      int ignoredRefill = 0, ignoredRebuild = 0;
      // The second exit must see the result of the first: shown is assigned once the entered text
      // has been converted, and is then turned back into its shown form. From here on text goes to
      // the message and shown to the control.
      if (!runEditExit(1, text, error, refill, rebuild) ||
          !runEditExit(0, shown = text, error, ignoredRefill, ignoredRebuild)) {
        // After a refusal the flag keeps the entry marked as changed, so that the next read tries
        // it again.
        control_->setChangedFlag();
        showScreenError(owner_, error);
        return 0;
      }
      control_->setText(shown);
      control_->resetChangedFlag();
    }
  }
  // A retype is compared and never written, so it leaves before the write.
  if (retypeRequired_) return verifyRetype(text, final);
  const int allowed = coveredItems();
  // With 3 items covered, "a\r\nb\r\nc\r\n" passes as 3 lines, while a fourth line is refused and
  // the control emptied.
  if (writtenLineCount(text) > allowed) {
    control_->setText("");
    showScreenError(owner_, getErrorMessage(screentext::library, screentext::tooManyLines,
                                            {HString(allowed)}));
    return 0;
  }
  HString oldValue;
  if (definition_->determineMessageTypeForImbeddedMessagesWhenChanged()) {
    KytAPIMessageManipulationReport report;
    // This must be read before the write, after which the message holds the new value. It is what
    // the control shows again if the write is cancelled.
    oldValue = readValue(report);
  }
  DScreenField* f = field();
  int cancelled = 0;
  if (f &&
      !f->writeDataToMessage(reference_, text, itemFormat(), lastItem(), error, rebuilt, cancelled)) {
    // A cancelled write gets no error box; a refused one does.
    if (cancelled) {
      control_->setText(oldValue);
      return 0;
    }
    control_->setText("");
    showScreenError(owner_, error);
    return 0;
  }
  control_->resetChangedFlag();
  int pending = 0;
  const int result =
      screencontrol::afterWrite(*this, *definition_, rebuilt, final, rebuild, refill, pending);
  // Work left pending sets the flag again, because readData would otherwise skip the control as
  // unchanged.
  if (pending) control_->setChangedFlag();
  return result;
}

// Runs after a change has been made: text that fits is passed on by an interim read, and text that
// does not is replaced by what stood there before. source is 0 for a cut and 1 for a paste; other
// values are reported by the shared routine.
void DScreenMultiLineEdit::lengthCheck(int source, const HString& before) {
  if (!control_) return;
  bool tooMany = false;
  if (fitsLineRule(control_->text(), maximumLines(), lineWidth(), &tooMany)) {
    int rebuilt = 0;
    owner_->readData(rebuilt, 0);
    enableDisableClipBoardOperations(owner_->notification());
    return;
  }
  control_->setText(before);
  // The restored text may hold typing that has not been read yet, so it is marked as changed.
  control_->setChangedFlag();
  // Each refusal says what did not fit: the number of lines or the length of a line.
  if (source == 0 || source == 1) {
    const int number = source == 0 ? (tooMany ? screentext::linesTooMany : screentext::lineTooLong)
                                   : (tooMany ? screentext::pastedLinesTooMany
                                              : screentext::pastedLineTooLong);
    showScreenError(owner_, getErrorMessage(screentext::library, number));
  } else {
    screencontrol::reportLengthError(owner_, source, tooMany);
  }
  enableDisableClipBoardOperations(owner_->notification());
  setFocus();
}

void DScreenMultiLineEdit::enableDisableClipBoardOperations(
    KytMWMessageProcessingNotification* notification) {
  if (control_) screencontrol::enableClipboard(notification, *control_, readOnly_);
}

void DScreenMultiLineEdit::copy() {
  if (control_) control_->copy();
}

// A cut can break the rule too, by removing a line break: with a width of 6, joining "abcd" and
// "efgh" gives a line of 8. The text is therefore saved beforehand and checked afterwards.
void DScreenMultiLineEdit::cut() {
  if (!control_) return;
  const HString before = control_->text();
  control_->cut();
  lengthCheck(0, before);
}

void DScreenMultiLineEdit::paste() {
  if (!control_) return;
  const HString before = control_->text();
  control_->paste();
  lengthCheck(1, before);
}

// Returns non-zero when the key is used up and must not reach the control. The shared keys come
// first, and a negative answer from them means the character is none of theirs.
int DScreenMultiLineEdit::characterKeyPress(HKeyboardEvent& event, HString& text, HWindow*) {
  if (!control_ || text.isEmpty()) return 0;
  const int common = screencontrol::commonCharacterKeys(
      *this, readOnly_, event, text, [this](int how) { tabFromControl(how); },
      [this] { prompt(); },
      [this](const HString& custom) {
        screencontrol::insertKeyText(*this, *control_, custom,
                                     definition_ && definition_->upperCase(),
                                     [this](const HString&) { characterKeyPressCompleted(); });
      });
  if (common >= 0) return common;
  // A typed character replaces selected text, so the width test applies only without a selection.
  // The cursor line counts from 0 and serves as the index: at a width of 10, a line that already
  // has 10 characters sounds the alarm and drops the eleventh.
  if (!control_->hasSelectedText()) {
    const HString current = control_->text();
    const std::vector<std::string_view> lines = linesOf(current.view());
    const unsigned long line = control_->cursorLine();
    if (line < lines.size() && int(lines[line].size()) >= lineWidth()) {
      screenAlarm();
      return 1;
    }
  }
  return refuseCharacter(definition_, text);
}

void DScreenMultiLineEdit::characterKeyPressCompleted() {
  if (!control_ || !owner_->customizableOptionForPowerTyping()) return;
  if (int(control_->cursorLine()) + 1 != maximumLines()) return;
  unsigned long position = control_->cursorPosition();
  if (control_->hasSelectedText() && position) --position;
  const HString text = control_->text();
  const std::string_view before = text.view().substr(0, position);
  // The column is measured from the last break before the cursor, or from the start of the text if
  // there is none. In "abc\r\ndefgh" with the cursor at 10, the break is at 3 and the line starts
  // at 5; the column is 5, which fills a width of 5.
  const std::size_t lastBreak = before.rfind(lineBreak);
  const std::size_t lineStart = lastBreak == std::string_view::npos ? 0 : lastBreak + 2;
  if (int(position - lineStart) == lineWidth()) moveOnFromFullControl();
}

int DScreenMultiLineEdit::virtualKeyPress(HKeyboardEvent& event) {
  if (!control_) return 0;
  // Keys shared by the text controls are handled first; 1 swallows a key and 0 leaves it to the
  // control.
  if (textControlKeys(event, control_.get())) return 1;
  const auto key = event.virtualKey();
  if (key == HKeyboardEvent::enter || key == HKeyboardEvent::newLine) {
    // The last allowed line takes no line break.
    if (int(control_->text().occurrencesOf(lineBreak)) + 1 >= maximumLines()) {
      screenAlarm();
      return 1;
    }
  }
  return 0;
}

// Offers the values either in a list or in a window. For a list this just enables opening it, and
// the choice arrives later through updateControlWithPromptData; a window delivers its choice at
// once. The interim read at the end then passes the control's text on.
void DScreenMultiLineEdit::prompt() {
  if (!definition_ || !definition_->hasAPrompt(owner_->checkContext(), reference_)) return;
  if (definition_->promptKind() == promptByList) {
    if (owner_->notification()) owner_->notification()->enableOpenPrompt(1);
  } else {
    HString chosen;
    if (control_ && screencontrol::promptByWindow(*this, *definition_, control_->text(), chosen))
      updateControlWithPromptData(chosen);
  }
  int rebuilt = 0;
  owner_->readData(rebuilt, 0);
  enableDisableClipBoardOperations(owner_->notification());
}

// The prompts start from the value in the message, not from the text in the control.
int DScreenMultiLineEdit::fillPromptList(KytAPICustomerMessageProcessing::PromptList& prompts,
                                         HString& error) {
  if (!definition_) return 1;
  KytAPIMessageManipulationReport report;
  return screencontrol::fillPrompts(*this, *definition_, readValue(report), prompts, error);
}

// The whole new text is tested before the control is touched, so a refused value changes nothing.
// For one line of 8, appending "efghi" to "abcd" makes 9 characters and is refused.
void DScreenMultiLineEdit::updateControlWithPromptData(const HString& value) {
  if (!control_) return;
  const HString text =
      definition_ && definition_->promptAppends() ? control_->text() + value : value;
  if (!fitsLineRule(text, maximumLines(), lineWidth(), nullptr)) {
    showScreenError(owner_, getErrorMessage(screentext::library, screentext::promptValueTooLong));
    return;
  }
  control_->setText(text);
  control_->setCursorPosition(text.length());
  // The text was set by the program, so it must be marked as changed or readData would pass it by.
  // The next call treats it like typed text, which may move the focus on.
  control_->setChangedFlag();
  characterKeyPressCompleted();
}

int DScreenMultiLineEdit::mouseClicked(HMouseClickEvent& event) {
  const bool promptable = !readOnly_ && definition_ && definition_->promptKind() != promptNone;
  return screencontrol::editableMouseClicked(*this, event, promptable, promptOnMouseUp_,
                                             [this] { prompt(); });
}

// One control answers for a range of items, so the request is compared with the range and not with
// a single reference. With data areas 2 to 4, a request for area 3 and subfield 1 or 0 is met,
// area 5 is not, and area 0 matches whatever the range. The field's name is not compared here. A
// read-only control answers only when the caller accepts one.
int DScreenMultiLineEdit::setFocusToControlByReference(
    const KytAPIFieldReference& reference, int expansionPosition,
    const CMessageIndexImbeddedInSequenceList*, int, int, int, HSequence<int>&, int& column,
    int& line, int, int acceptReadOnly) {
  if (readOnly_ && !acceptReadOnly) return 0;
  bool matches = false;
  if (itemFormat() == 1) {
    const int area = reference.dataArea();
    const bool inRange = area >= reference_.dataArea() && area <= lastItem();
    const bool candidate = (inRange && reference.subfield() == "1") || area == 0 ||
                           (inRange && reference.subfield() == "0");
    matches = candidate && expansionPosition == 0;
  } else {
    const bool sameArea = reference.dataArea() == reference_.dataArea();
    // As numbers: as texts "10" would sort before "2".
    const int sub = reference.subfield().asInt();
    const bool inRange = sub >= reference_.subfield().asInt() && sub <= lastItem();
    matches = (sameArea && inRange) || reference.dataArea() == 0 ||
              (sameArea && reference.subfield() == "0");
  }
  return matches ? focusFound(column, line) : 0;
}
