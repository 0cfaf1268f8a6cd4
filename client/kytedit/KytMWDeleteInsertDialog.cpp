// The delete/insert dialog: the choices built from the current field's reference and the
// message definitions of its levels, and OK carrying out the first selected one on the data tree
// and the screen.
#include <kytedit/KytMWDeleteInsertDialog.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <haldenui/HButtons.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HWindowSystem.h>
#include <kytdata/DMessage.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Literals.h>
#include <kytscreen/DFontMetrics.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCPostHandler.h>

#include <QWidget>

#include <algorithm>

const HNotificationId KytMWDeleteInsertDialog::readyId = "KytMWDeleteInsertDialog::readyId";
const HNotificationId KytMWDeleteInsertDialog::insertId = "KytMWDeleteInsertDialog::insert";
const HNotificationId KytMWDeleteInsertDialog::initializeWindowId = "KytMWDeleteInsertDialog::initializeWindow";
const HNotificationId KytMWDeleteInsertDialog::messageId = "KytMWDeleteInsertDialog::message";
const HNotificationId KytMWDeleteInsertDialog::deferFocusId = "KytMWDeleteInsertDialog::deferFocus";
const HNotificationId KytMWDeleteInsertDialog::profile = "KytMWDeleteInsertDialog::profile";
const HNotificationId KytMWDeleteInsertDialog::deleteInsertDialogHelpWindow =
    "KytMWDeleteInsertDialog::deleteInsertDialogHelpWindow";

using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

enum Offset : unsigned long { areaOffset = 1, rowOffset = 24, okOffset = 25, cancelOffset = 26, helpOffset = 27, textOffset = 28, infoOffset = 29 };

enum Text : unsigned long {
  firstButtonText = 12000, okText = 12022, okLongText = 12023, cancelText = 12024,
  cancelLongText = 12025, helpLongText = 12026, helpText = 12027, explanationText = 12028,
  helpLibraries = 12029, helpTitle = 12030, deleteTitle = 14872, insertTitle = 14873,
  deleteExplanation = 14876, insertExplanation = 14877
};

enum HelpId : unsigned long { deleteHelp = 11901, insertHelp = 11902, okHelp = 11911, cancelHelp = 11912 };

enum Literal : int { sequenceLiteral = 1011, rsLiteral = 1012, occurrenceLiteral = 1013, fieldLiteral = 1014,
                     dataAreaLiteral = 1016, subfieldLiteral = 1017, imbeddedLiteral = 1045 };

// The result of an erase that would also discard imbedded messages holding data.
constexpr int imbeddedMessagesWithData = 15;
// The confirmation of that erase, and the text of any other refusal.
constexpr int confirmForcedErase = 2128;
constexpr int eraseRefused = 2262;

HString joined(std::initializer_list<HString> pieces) {
  HString text;
  for (const HString& piece : pieces) {
    if (!text.isEmpty())
      text += " ";
    text += piece;
  }
  return text;
}

// The title of the imbedded message at the position of the definition's layout.
HString imbeddedMessageText(const CMessage* definition, int position) {
  const CMessageIndex* entry = definition ? definition->indexEntry({position, "message"}) : nullptr;
  const CMessageControlList* layout = definition ? definition->messageList() : nullptr;
  if (!entry || !layout || entry->position() < 1 || entry->position() > layout->count())
    return HString();
  const CMessageControlPointer* element = layout->elementAtPosition(entry->position());
  return element->tag() == messageImbeddedMessageTag ? element->messageImbeddedMessage()->messageStringForMessages()
                                                     : HString();
}

HString imbeddedMessageLabel(const DMessage& data, const CMessage* enclosing, int position,
                             const KytAPIFieldReference::MessageLevelList& levels) {
  const CMessage* imbedded = data.messageRule(levels);
  return joined({getLiteral(imbeddedLiteral), imbeddedMessageText(enclosing, position)}) + " : " +
         (imbedded ? imbedded->messageType() : HString());
}

HSequence<int> firstNumbers(const HSequence<int>& numbers, std::size_t count) {
  HSequence<int> first;
  for (std::size_t i = 1; i <= count && i <= numbers.numberOfElements(); ++i)
    first.addAsLast(numbers.elementAtPosition(i));
  return first;
}

// An element, not only data, went: the screen must build the part again.
bool elementRemoved(const KytAPIMessageManipulationReport& report) {
  return report.fieldErased() || report.occurrenceErased() || report.lastOccurrenceErased() ||
         report.dataAreaErased();
}

} // namespace

KytMWDeleteInsertDialog::KytMWDeleteInsertDialog(unsigned long id, HWindow* parent, HWindow* owner,
                                                 const HRectangle& rect, const Style& style, const char* title)
    : HFrameWindow(id, parent, owner, rect, style, title) {
  build();
  init();
}

KytMWDeleteInsertDialog::~KytMWDeleteInsertDialog() = default;

void KytMWDeleteInsertDialog::build() {
  const unsigned long n = id();
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  setClient(canvas_.get());
  HMultiCellCanvas& c = *canvas_;
  text_ = std::make_unique<HStaticText>(n + textOffset, &c, &c);
  text_->setText(resourceText(explanationText));
  area_ = std::make_unique<HSetCanvas>(n + areaOffset, &c, &c);
  area_->setDeckCount(buttons / 2);
  area_->setMinimumSize(HSize(491, 159));
  // Created left column first, so that row k holds buttons 2k - 1 and 2k.
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < buttons / 2; ++row) {
      const int number = 2 * row + column + 1;
      const unsigned long windowId = column == 0 ? n + 1 + (row + 1) : n + 12 + (row + 1);
      const HStyle style = number == 1 ? HRadioButton::defaultStyle() | HWindow::group | HWindow::tabStop
                                       : HStyle(HRadioButton::defaultStyle()) & ~HWindow::visible;
      auto button = std::make_unique<HRadioButton>(windowId, area_.get(), area_.get(), HRectangle(), style);
      button->setText(resourceText(firstButtonText + static_cast<unsigned long>(number - 1)));
      radio_[static_cast<std::size_t>(number - 1)] = std::move(button);
    }
  buttonRow_ = std::make_unique<HSetCanvas>(n + rowOffset, &c, &c);
  const HStyle noGroupOrTab = ~(HWindow::group | HWindow::tabStop);
  ok_ = std::make_unique<HPushButton>(n + okOffset, buttonRow_.get(), buttonRow_.get(), HRectangle(),
                                      HPushButton::defaultStyle() | HPushButton::defaultButton | HWindow::group |
                                          HWindow::tabStop);
  ok_->setText(mnemonicText(okText));
  cancel_ = std::make_unique<HPushButton>(n + cancelOffset, buttonRow_.get(), buttonRow_.get(), HRectangle(),
                                          HPushButton::defaultStyle() & noGroupOrTab);
  cancel_->setText(mnemonicText(cancelText));
  help_ = std::make_unique<HPushButton>(
      n + helpOffset, buttonRow_.get(), buttonRow_.get(), HRectangle(),
      (HPushButton::defaultStyle() & noGroupOrTab) | HPushButton::help | HButton::noPointerFocus);
  help_->setText(resourceText(helpText));
  c.addToCell(text_.get(), 2, 2);
  c.addToCell(area_.get(), 2, 3);
  c.addToCell(buttonRow_.get(), 2, 5);
  kytedit::layOutDialogGrid(c, {1, 4, 6}, 3);

  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, n + infoOffset, deleteHelp, helpTitle, helpLibraries);
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  flyOver.setText(ok_.get(), 0, okLongText);
  flyOver.setText(cancel_.get(), 0, cancelLongText);
  flyOver.setText(help_.get(), 0, helpLongText);
  title_ = std::make_unique<HTitle>(this);
}

void KytMWDeleteInsertDialog::init() {
  deleteWhenClosed();
  insert_ = 0;
  initializeWindow_ = 0;
  message_ = nullptr;
  moveSizeTo(kytedit::centredOn(defaultFramingSpec(), owner()));
  KytCPostHandler::postNotification(*this, *this, deferFocusId);
}

HRectangle KytMWDeleteInsertDialog::defaultFramingSpec() {
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  return HRectangle(HPoint(42, desktop.top() + 34), HSize(514, 386));
}

HFrameWindow::Style KytMWDeleteInsertDialog::defaultStyle() {
  return (HFrameWindow::defaultStyle() & ~minimizeButton) | dialogBackground;
}

HKzVariablePartPointer<KytCProfile*>& KytMWDeleteInsertDialog::profileVariable() { return parts_->profile(); }
HString KytMWDeleteInsertDialog::viewTitle() const { return title_->viewText(); }

KytMWDeleteInsertDialog& KytMWDeleteInsertDialog::setTitleObjectText(const HString& text) {
  title_->setObjectText(text);
  return *this;
}

KytMWDeleteInsertDialog& KytMWDeleteInsertDialog::enableInsert(int on) {
  if (on != insert_) {
    insert_ = on;
    notify(insertId, HEventData(static_cast<long>(on)));
  }
  return *this;
}

KytMWDeleteInsertDialog& KytMWDeleteInsertDialog::enableInitializeWindow(int on) {
  if (on != initializeWindow_) {
    initializeWindow_ = on;
    if (on)
      notify(initializeWindowId, HEventData(static_cast<long>(on)));
  }
  return *this;
}

KytMWDeleteInsertDialog& KytMWDeleteInsertDialog::setMessage(void* message) {
  if (message != message_) {
    message_ = message;
    notify(messageId, HEventData(message));
  }
  return *this;
}

KytMWDeleteInsertDialog& KytMWDeleteInsertDialog::initializePart() {
  std::initializer_list<HStandardNotifier*> controls{canvas_.get(), text_.get(), area_.get(), buttonRow_.get(),
                                                      ok_.get(), cancel_.get(), help_.get()};
  enableNotification();
  parts_->enableNotification(*this, controls);
  makeConnections();
  notify(readyId);
  return *this;
}

void KytMWDeleteInsertDialog::makeConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  connections_.add(onEvent(*cancel_, HButton::buttonClickId, run([this] { close(); })));
  connections_.add(onEvent(*this, readyId, run([this] { hide(); })));
  connections_.add(onEvent(*ok_, HButton::buttonClickId, run([this] { ok(); })));
  parts_->addFlyOverConnections(connections_, *this, readyId);
  connections_.add(onEvent(*this, initializeWindowId, run([this] { initAfterVariablesSet(); })));
  connections_.add(onEvent(*this, initializeWindowId, run([this] { sizeWindow(); })));
  connections_.add(onEvent(*this, deferFocusId, run([this] { area_->setFocus(); })));
  connections_.initialize();
}

DMessage* KytMWDeleteInsertDialog::tree() const { return static_cast<DMessage*>(message_); }

HRadioButton* KytMWDeleteInsertDialog::radioButton(int n) const {
  return n >= 1 && n <= buttons ? radio_[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

void KytMWDeleteInsertDialog::addChoice(int& n, const HString& label, const KytAPIFieldReference& reference,
                                        bool twice, bool selected, bool enabled) {
  HRadioButton* button = radioButton(n);
  button->setText(label);
  button->show();
  button->enable(enabled);
  if (selected)
    button->select();
  choices_.addAsLast(reference);
  if (twice)
    choices_.addAsLast(reference);
  n += twice ? 2 : 1;
}

void KytMWDeleteInsertDialog::initAfterVariablesSet() {
  setHelpId(insert_ ? insertHelp : deleteHelp);
  ok_->setHelpId(okHelp);
  cancel_->setHelpId(cancelHelp);
  text_->setText(resourceText(insert_ ? insertExplanation : deleteExplanation));
  title_->setViewText(resourceText(insert_ ? insertTitle : deleteTitle));
  DMessage* data = tree();
  DScreenMessage* screen = data ? data->screenMessage() : nullptr;
  DScreen* current = screen ? screen->currentControl() : nullptr;
  int n = 1;
  if (current) {
    const KytAPIFieldReference r = current->fieldReference();
    const int levels = static_cast<int>(r.messageLevel().numberOfElements());
    // Insert mode visits the levels down to the innermost one in a repeatable sequence.
    int last = levels;
    if (insert_ && r.RSLevel().numberOfElements() == 0) {
      last = -1;
      for (int i = levels; i >= 1; --i)
        if (r.messageLevel().elementAtPosition(static_cast<std::size_t>(i)).RSLevel().numberOfElements() > 0) {
          last = i - 1;
          break;
        }
    }
    KytAPIFieldReference w;
    w.setOption(0);
    w.setDataArea(0);
    w.setSubfield("0");
    const CMessage* definition = data->messageRule(w.messageLevel());
    bool full = false;
    for (int l = 0; l <= last && !full; ++l) {
      if (n > buttons) {
        full = true;
        break;
      }
      if (l > 0) {
        const KytAPIFieldReference::MessageLevel& level = r.messageLevel().elementAtPosition(static_cast<std::size_t>(l));
        w.RSLevel() = level.RSLevel();
        w.setName("message");
        w.setPosition(level.position());
        const KytAPIFieldReference message = w;
        w.messageLevel().addAsLast(level);
        const HString label = imbeddedMessageLabel(*data, definition, level.position(), w.messageLevel());
        definition = data->messageRule(w.messageLevel());
        addChoice(n, label, message, true, !insert_, !insert_);
      }
      DataKeyValue key{r.position(), r.name()};
      HSequence<int> numbers = r.RSLevel();
      if (l < levels) {
        const KytAPIFieldReference::MessageLevel& next = r.messageLevel().elementAtPosition(static_cast<std::size_t>(l + 1));
        key = {next.position(), "message"};
        numbers = next.RSLevel();
      }
      const CMessageIndex* anchor = definition ? definition->indexEntry(key) : nullptr;
      const CMessageIndexImbeddedInSequenceList* sequences = anchor ? anchor->sequence() : nullptr;
      std::size_t k = 0;
      if (sequences)
        for (const CMessageIndexImbeddedInSequence& entry : *sequences) {
          if (n > buttons) {
            full = true;
            break;
          }
          w.RSLevel() = firstNumbers(numbers, k);
          if (entry.repeatable()) {
            ++k;
            const HString rs = joined({getLiteral(rsLiteral), definition->sequenceStringForMessages("rs", entry.number())});
            const int occurrence = k <= numbers.numberOfElements() ? numbers.elementAtPosition(k) : 0;
            const HString occurrenceLabel = joined({getLiteral(occurrenceLiteral), HString(occurrence)});
            w.setName("rs");
            w.setPosition(entry.number());
            if (!insert_) {
              addChoice(n, rs, w, false, false);
              w.RSLevel().addAsLast(occurrence);
              addChoice(n, occurrenceLabel, w, false, true);
            } else {
              w.RSLevel().addAsLast(occurrence);
              addChoice(n, joined({rs, occurrenceLabel}), w, true, true);
            }
          } else if (!insert_) {
            w.setName("sequence");
            w.setPosition(entry.number());
            addChoice(n, joined({getLiteral(sequenceLiteral), definition->sequenceStringForMessages("sequence", entry.number())}),
                      w, true, true);
          }
        }
    }
    if (!full && insert_) {
      if (HRadioButton* lastChoice = radioButton(n - 2))
        lastChoice->select();
    } else if (!full && n <= buttons) {
      // The field itself, its own occurrence numbers whatever the last sequence left.
      w.setName(r.name());
      w.setPosition(r.position());
      w.RSLevel() = r.RSLevel();
      HString label = joined({getLiteral(fieldLiteral), r.name()});
      if (r.name() == "message") {
        KytAPIFieldReference::MessageLevelList inner = w.messageLevel();
        KytAPIFieldReference::MessageLevel level;
        level.setPosition(r.position());
        level.RSLevel() = r.RSLevel();
        inner.addAsLast(level);
        label = imbeddedMessageLabel(*data, definition, r.position(), inner);
      } else if (r.name() == "rs" || r.name() == "sequence") {
        label = joined({getLiteral(r.name() == "rs" ? rsLiteral : sequenceLiteral),
                        definition ? definition->sequenceStringForMessages(r.name(), r.position()) : HString()});
      }
      addChoice(n, label, w, true, true);
      const bool plainField = !(r.name() == "message" || r.name() == "rs" || r.name() == "sequence");
      if (plainField && r.option() == 0 && n <= buttons) {
        w.setDataArea(r.dataArea());
        addChoice(n, joined({getLiteral(dataAreaLiteral), HString(r.dataArea())}), w, false, false);
        w.setSubfield(r.subfield());
        addChoice(n, joined({getLiteral(subfieldLiteral), r.subfield()}), w, false, true);
      }
    }
  }
  rowCount_ = n / 2;
  // Without a choice there is nothing OK could carry out.
  ok_->enable(n > 1);
}

void KytMWDeleteInsertDialog::sizeWindow() {
  HFont font = radio_[0]->font();
  const DFontMetrics metrics(&font);
  const HSize margin = area_->margin();
  long height = static_cast<long>(rowCount_ * static_cast<double>(metrics.characterHeight()) * 1.3 + margin.height());
  height += (rowCount_ > 0 ? rowCount_ - 1 : 0) * area_->pad().height();
  area_->setMinimumSize(HSize(area_->minimumSize().width(), height));
  HRectangle frame = defaultFramingSpec();
  if (QWidget* w = widget()) {
    const QSize hint = w->minimumSizeHint();
    frame = HRectangle(frame.topLeft(), HSize(std::max<long>(frame.width(), hint.width()), std::max<long>(hint.height(), 1)));
  }
  moveSizeTo(kytedit::centredOn(frame, owner()));
}

int KytMWDeleteInsertDialog::eraseData(int& status, const KytAPIFieldReference& reference,
                                       KytAPIMessageManipulationReport& report, int force) {
  return tree()->erase(status, reference, report, 0, 0, force);
}

void KytMWDeleteInsertDialog::ok() {
  int selected = 0;
  for (int n = 1; n <= static_cast<int>(choices_.numberOfElements()) && !selected; ++n)
    if (radioButton(n)->isSelected())
      selected = n;
  DMessage* data = tree();
  DScreenMessage* screen = data ? data->screenMessage() : nullptr;
  DScreen* current = screen ? screen->currentControl() : nullptr;
  if (!selected || !current)
    return;
  KytAPIFieldReference choice = choices_.elementAtPosition(static_cast<std::size_t>(selected));
  if (insert_) {
    HString text;
    if (current->insertOccurrence(choice, text) == 0) {
      KytCMessageBox(this).show(text.c_str(), HMessageBox::styleFor(HMessageBox::catastrophic), 0);
      return;
    }
  } else {
    KytAPIMessageManipulationReport report;
    int status = 0;
    int erased = eraseData(status, choice, report, 0);
    if (status == imbeddedMessagesWithData) {
      const HMessageBox::Response answer =
          KytCMessageBox(this).show(getErrorMessage("kytmp", confirmForcedErase).c_str(),
                                    HMessageBox::okCancelButton | HMessageBox::warningIcon, 0);
      if (answer == HMessageBox::cancel || answer == HMessageBox::abort)
        return;
      report.clear();
      status = 0;
      erased = eraseData(status, choice, report, 1);
    }
    // A refused erase changed nothing: the operator sees why and may choose again.
    if (status != 0 || erased == 0) {
      KytCMessageBox(this).show(getErrorMessage("kytmp", eraseRefused, {HString(status)}).c_str(),
                                HMessageBox::styleFor(HMessageBox::catastrophic), 0);
      return;
    }
    const int fill = screen->customizableOptionForAutomaticOptionFill();
    if (((report.optionList().length() == 1 && fill == 1) || fill == 2) && report.dataAreaErased() &&
        !report.dataAreaPresent()) {
      choice.setOption(0);
      choice.setDataArea(0);
      choice.setSubfield("0");
      KytAPIMessageManipulationReport whole;
      int wholeStatus = 0;
      eraseData(wholeStatus, choice, whole, 0);
      report.merge(whole);
    }
    const bool rebuild = elementRemoved(report) || choice.name() == "message" || choice.name() == "sequence" ||
                         choice.name() == "rs";
    current->dataErasedByDeleteDialog(choice, rebuild ? 1 : 0, 0);
    HString text;
    screen->redetermineMessageTypeForImbeddedMessages(text);
    if (!text.isEmpty())
      KytCMessageBox(this).show(text.c_str(), HMessageBox::styleFor(HMessageBox::catastrophic), 0);
  }
  data->setFocusByReference(choice);
  close();
}

void KytMWDeleteInsertDialog::initializeFlyOverHelp() { parts_->initializeFlyOverHelp(); }
void KytMWDeleteInsertDialog::resetFlyOverHelp() { parts_->flyText().setOwner(nullptr); }
void KytMWDeleteInsertDialog::addOrRemoveInfoArea() { parts_->addOrRemoveInfoArea(); }

HObserver& KytMWDeleteInsertDialog::dispatchNotificationEvent(const HNotificationEvent& event) {
  if (parts_->isProfileChange(event))
    notify(profile, event.eventData());
  return *this;
}

bool showDeleteInsertDialog(unsigned long id, HWindow* owner, DMessage* message, int insert,
                            const HString& titleObjectText, KytCProfile* profile) {
  auto* dialog = new KytMWDeleteInsertDialog(id, HWindowSystem::desktopWindow(), owner);
  dialog->enable();
  dialog->enableNotification();
  dialog->initializePart();
  dialog->profileVariable().setTarget(profile);
  dialog->setTitleObjectText(titleObjectText);
  dialog->enableInsert(insert);
  dialog->setMessage(message);
  dialog->enableInitializeWindow(1);
  dialog->addOrRemoveInfoArea();
  dialog->setFocus();
  dialog->showModally();
  return true;
}
