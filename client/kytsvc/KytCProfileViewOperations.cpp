// The settings notebook between construction and destruction: set-up, filling from the
// caller's profile, OK and Cancel with their checks, the font buttons and the printer page.
#include <kytsvc/KytCProfileView.h>

#include <kytsvc/HPrinter.h>
#include <kytsvc/HPrinterDialog.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCObjectTrace.h>
#include <kytsvc/KytCPrinter.h>
#include <kytsvc/TraceFile.h>

#include <haldenui/HButtons.h>
#include <haldenui/HDialogs.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindowSystem.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessageText.h>

#include <halden/HException.h>

#include <cstdint>
#include <memory>

namespace {

using V = KytCProfileView;

// The first four numbers are messages that handleOkPressed passes to refuse; the others are
// resource numbers for the icon and the printer font dialog.
constexpr unsigned long noQueueMessage = 1405;
constexpr unsigned long traceFileMessage = 1406;
constexpr unsigned long actionKeysMessage = 1408;
constexpr unsigned long stringKeysMessage = 1409;
constexpr unsigned long iconNumber = 501;
constexpr unsigned long printerFontTitle = 562;
constexpr unsigned long printerFontPreview = 672;

HString text(unsigned long number) { return HResourceId(number).string(); }

} // namespace

// A spooler given to the view takes precedence over the system's. All printer objects with a queue
// get theirs from here, so they see the same queues.
HPrintSpooler& KytCProfileView::spooler() const { return printSpooler_ ? *printSpooler_ : HPrintSpooler::system(); }

// Sets up what does not depend on the profile's contents; intializeView fills in those. A missing
// icon is logged and a failure with the help panels is ignored, so neither keeps the notebook from
// opening.
void KytCProfileView::init() {
  // The number identifies this view in the object trace, where term writes the same one.
  instanceNumber_ = ++classCounter_;
  try {
    setIcon(HResourceId(iconNumber));
  } catch (const HException& error) {
    HException(error).logExceptionData();
  }
  const HColor face = HColor::fromSystem(HColor::buttonMiddle);
  HNotebook& book = notebook();
  book.setBackgroundColor(face);
  book.setPageColor(face);
  book.setTabColor(face);
  // Takes every second window number from the first canvas up to the default button, so the
  // numbering of these controls must keep that pattern. Only the vertical margin is cleared; the
  // horizontal one stays.
  for (unsigned long canvas = fieldsDisplayFirstCanvas; canvas < defaultFieldsDisplayPushButton; canvas += 2) {
    auto& set = control<HSetCanvas>(canvas);
    set.setMargin(HSize(set.margin().width(), 0));
  }
  try {
    for (unsigned long page : book.pageIds())
      book.setUserData(page, reinterpret_cast<void*>(static_cast<std::uintptr_t>(helpPanel)));
  } catch (...) {
    // The pages then only lack their help panel.
  }
  if (localIndicator_.hasTarget() && localIndicator_.target()->value()) {
    control(showTitleUseridCheckBox)->disable();
    control(showTitleServerCheckBox)->disable();
  }
  control(showFlyoverShortCheckBox)->disable();
  // Must be false from the start, or readMPInteractionButtons would ignore the user's choices.
  updatingInteraction_ = false;
  const HColor titles = control(automaticOptionFill3RadioButton)->foregroundColor();
  for (unsigned long canvas : {automaticOptionFillCanvas, rsDisplayCanvas, powerTypingCanvas,
                               screenControlCheckCanvas})
    control(canvas)->setForegroundColor(titles);
  KytCObjectTrace::write(KytCObjectTrace::created, classId, static_cast<unsigned long>(instanceNumber_));
}

void KytCProfileView::term() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, static_cast<unsigned long>(instanceNumber_));
}

// Shows the queue's description, or its name if the description is empty. The field is set last,
// so it keeps its text if an exception is thrown before; the callers decide what such a failure
// means.
void KytCProfileView::showDescriptionOf(const HString& queue) {
  HPrinter printer(queue, HString(), 1, spooler());
  const HString description = printer.queueDescription();
  control<HEntryField>(printerQueueEntryField).setText(description.isEmpty() ? queue : description);
}

void KytCProfileView::switchToFile() {
  control<HRadioButton>(fileRadioButton).click();
  control<HEntryField>(printerQueueEntryField).setText("");
  // Queue and properties are cleared together, as the properties are always used with their queue.
  workingProfile_->setPrinterQueue("").setPrinterProperties("");
}

// Fills the view from the caller's profile. The copy has to come first, since position, printer,
// colours and keys are all taken from the working profile after it.
void KytCProfileView::intializeView() {
  KytCProfile& working = *workingProfile_;
  // Edits go to a copy, which lets Cancel drop them. Without a caller's profile the working
  // profile is used as it stands.
  if (KytCProfile* caller = profile_.target()) working = *caller;
  if (!working.setPos().isEmpty()) moveSizeTo(working.setPos());
  const HString directory = KytAPILog::clientApiDir();
  const HString logFile = KytAPILog::clientLogFile();
  // The log's current file replaces the one in the profile, but only if both parts are known. They
  // are joined without a separator because handleOkPressed leaves it at the end of the directory.
  if (!directory.isEmpty() && !logFile.isEmpty()) working.setTraceFile(directory + logFile);
  try {
    showDescriptionOf(working.printerQueue());
  } catch (...) {
    // A queue that is gone: printing goes to a file, silently.
    switchToFile();
  }
  // The area and action lists name the profile's three colour areas and keys.
  auto rebuild = [this](unsigned long list, auto numberOf, void (KytCProfileView::*changed)()) {
    // numberOf gives the resource number of each entry's name, and changed is the handler that
    // loads the controls belonging to the chosen entry.
    auto& box = control<HComboBox>(list);
    box.removeAll();
    for (long i = 0; i < 3; ++i) box.addAsLast(text(static_cast<unsigned long>(numberOf(i))).c_str());
    // A list without a usable selection gets its first entry chosen; if one of the three is chosen
    // already, its handler is called directly, so that the controls are loaded from the new
    // profile.
    if (box.selection() == HComboBox::notFound || box.selection() >= 3) box.select(0);
    else (this->*changed)();
    box.setFocus();
  };
  rebuild(areaComboBox, [&working](long i) { return working.customColors()[i].number; }, &V::handleAreaChanged);
  rebuild(actionComboBox, [&working](long i) { return working.customKeys()[i].number; }, &V::handleActionChanged);
}

// Shows why OK cannot go on and leads the user to the control concerned. handleOkPressed returns
// right after it, so the notebook stays open and the caller's profile is unchanged.
void KytCProfileView::refuse(unsigned long message, Page page, unsigned long focus,
                             const HString& insert1, const HString& insert2) {
  // Turned and focused before the message too: the frame gives the focus back to the control
  // that had it when the message box took the activation.
  notebook().turnToPage(pageIds_[page]);
  control(focus)->setFocus();
  messageBox_->show(KytAPIMessageText(message, "kytcmsg.dll", insert1, insert2), 0);
  control(focus)->setFocus();
}

// Runs the checks in order: action keys, key strings, printer queue, trace file. The first failure
// ends it. The caller's profile and the log's settings are written only after all have passed.
void KytCProfileView::handleOkPressed() {
  KytCProfile& working = *workingProfile_;
  HString names, actions;
  // Equal action keys are reported first, so the next check deals with action keys that differ
  // from each other.
  if (!checkActionKeys(names)) return refuse(actionKeysMessage, keysPage, actionComboBox, names);
  if (!checkStringKeys(names, actions))
    return refuse(stringKeysMessage, keysPage, actionComboBox, names, actions);
  const bool onPrinter = working.isPrinterOption() != 0;
  // Has to come before the printer object below is built with this queue.
  if (onPrinter && working.printerQueue().isEmpty())
    return refuse(noQueueMessage, printerPage, fileRadioButton);
  std::unique_ptr<KytCPrinter> printer;
  // The printer object serves only to find the lines per page: for a queue from its properties and
  // the printer font, otherwise from one built on this window.
  if (onPrinter) {
    HFont font = working.printerFont();
    printer = std::make_unique<KytCPrinter>(working.printerQueue(), working.printerProperties(),
                                            &font, 1, spooler());
    working.setPrintLinesPerPage(static_cast<long>(printer->linesPerPage()));
  } else {
    printer = std::make_unique<KytCPrinter>(this, this, HString());
    working.setPrintLinesPerPage(static_cast<long>(printer->linesPerPage()));
  }
  printer.reset();
  const HString traceFile = control<HEntryField>(traceFileEntryField).text();
  // An empty name is accepted; the log's directory and file name are then both set to empty.
  if (!traceFile.isEmpty() && !kytsvc::canOpenOrCreate(traceFile))
    return refuse(traceFileMessage, tracePage, traceFileEntryField, traceFile);
  // The directory keeps its separator; either separator counts.
  long split = -1;
  // Finds the last separator. For C:\logs\a.log split is 7, so the directory is the first 8
  // characters, C:\logs\, and the file a.log. Without a separator split stays -1 and the directory
  // is empty.
  for (long i = 0; i < static_cast<long>(traceFile.length()); ++i)
    if (traceFile.c_str()[i] == '/' || traceFile.c_str()[i] == '\\') split = i;
  const std::string whole = traceFile.c_str();
  KytAPILog::setClientApiDir(HString(whole.substr(0, static_cast<std::size_t>(split + 1)).c_str()));
  KytAPILog::setClientLogFile(HString(whole.substr(static_cast<std::size_t>(split + 1)).c_str()));
  // The window's position is stored before the copy below so that it goes to the caller as well.
  working.setSetPos(rect());
  if (KytCProfile* caller = profile_.target()) {
    *caller = working;
    // The caller's profile takes the settings in any case; they are saved only if the user asked
    // for it.
    if (working.isSaveSettings()) caller->save(1);
  }
  close();
}

void KytCProfileView::handleCancelPressed() {
  // The position is the one thing that Cancel hands to the caller; the edits stay behind in the
  // working profile.
  if (KytCProfile* caller = profile_.target()) caller->setSetPos(rect());
  close();
}

void KytCProfileView::toFront(unsigned long focus) {
  positionOnSiblings();
  control(focus)->setFocus();
}

// Common part of the four font buttons: starts the dialog with the sample field's font and, on OK,
// gives the sample the chosen one.
void KytCProfileView::changeFont(unsigned long field, unsigned long button, bool fixedWidthOnly) {
  HWindow& sample = *control(field);
  // The frame gives the focus back to the control that had it when the dialog came up.
  control(button)->setFocus();
  // The dialog and this flag are members used for each font button, so an OK from an earlier use
  // must not count for this one.
  fontDialogOkPart_.setValue(false);
  fontDialog_.setFont(sample.font()).setFixedWidthOnly(fixedWidthOnly).setOwner(nullptr);
  fontDialog_.showModally();
  if (fontDialogOkPart_.value()) {
    // The sample field's binding takes the font into the working profile.
    sample.setFont(fontDialog_.font());
  }
  toFront(button);
}

void KytCProfileView::updateStandardFont() { changeFont(standardFontEntryField, standardFontPushButton, false); }
void KytCProfileView::updateStandardMonoFont() { changeFont(standardMonoFontEntryField, standardMonoFontPushButton, true); }
void KytCProfileView::updateMpMonoFont() { changeFont(mpMonoFontEntryField, mpMonoFontPushButton, true); }
void KytCProfileView::updateStatusFont() { changeFont(statusFontEntryField, statusFontPushButton, false); }

// Lets the user choose a queue. A stored queue that is not accepted leads to a second try without
// one, and a failure of that is shown as a message.
void KytCProfileView::handlePrinterQueuePressed() {
  KytCProfile& working = *workingProfile_;
  control(printerQueuePushButton)->setFocus();
  // Notes that there is no usable queue to fall back on, because none is stored or the dialog
  // rejects it. Leaving without a choice then switches to file; otherwise the old queue stays.
  bool retry = working.printerQueue().isEmpty();
  std::unique_ptr<HPrinterDialog> dialog;
  try {
    dialog = std::make_unique<HPrinterDialog>(this, working.printerQueue(), spooler());
  } catch (const HInvalidParameter&) {
    retry = true;
  }
  if (!dialog) {
    try {
      dialog = std::make_unique<HPrinterDialog>(this, HString(), spooler());
    } catch (const HInvalidParameter& error) {
      messageBox_->show(error, 0);
    }
  }
  if (dialog) {
    // With one queue or none there is nothing to choose, so the dialog is not shown and its result
    // is read as it stands.
    if (dialog->queueCount() > 1) dialog->showModally();
    if (dialog->dialogResult() == 1) {
      const HString chosen = dialog->queueName();
      // The stored properties were made for the former queue and are dropped with it.
      working.setPrinterQueue(chosen).setPrinterProperties("");
      try {
        showDescriptionOf(chosen);
      } catch (const HInvalidParameter& error) {
        messageBox_->show(error, 0);
      }
    } else if (retry) {
      switchToFile();
    }
  }
  // The properties and font buttons depend on whether a queue is set, which may just have changed.
  updatePrinterButtons();
  toFront(printerQueuePushButton);
}

void KytCProfileView::handlePrinterPropertiesPressed() {
  KytCProfile& working = *workingProfile_;
  control(printerPropertiesPushButton)->setFocus();
  // Starting from the stored properties lets the user continue from the earlier settings; the font
  // plays no part here, hence the null pointer.
  KytCPrinter printer(working.printerQueue(), working.printerProperties(), nullptr, 1, spooler());
  printer.setJobProperties();
  working.setPrinterProperties(printer.jobProperties());
  toFront(printerPropertiesPushButton);
}

void KytCProfileView::handlePrinterFontPressed() {
  KytCProfile& working = *workingProfile_;
  control(printerFontPushButton)->setFocus();
  try {
    HFont font = working.printerFont();
    HPrinter printer(working.printerQueue(), HString(), 1, spooler());
    printer.startJob("Temp");
    HFontDialog::Settings settings;
    settings.font = font;
    settings.previewText = text(printerFontPreview);
    settings.title = text(printerFontTitle);
    settings.fixedWidthOnly = true;
    HFontDialog dialog(HWindowSystem::desktopWindow(), this, settings);
    // The job is open only while the dialog is constructed and is cancelled before the answer is
    // read; no page is written to it.
    printer.cancelJob();
    if (dialog.pressedOK()) working.setPrinterFont(dialog.font());
  } catch (const HException& error) {
    messageBox_->show(error, 0);
  }
  toFront(printerFontPushButton);
}

void KytCProfileView::handlePrinterPressed() { updatePrinterButtons(); }
void KytCProfileView::handleFilePressed() { updatePrinterButtons(); }

// Enables and disables the printer page's controls by the selected radio button, the number of
// queues and whether the working profile has a queue.
void KytCProfileView::updatePrinterButtons() {
  unsigned long count = 0;
  try {
    // This temporary dialog is never shown; it only counts the queues. A failure counts as no
    // queue.
    count = HPrinterDialog(this, HString(), spooler()).queueCount();
  } catch (...) {
    count = 0;
  }
  HWindow& printer = *control(printerRadioButton);
  HWindow& queue = *control(printerQueuePushButton);
  HWindow& properties = *control(printerPropertiesPushButton);
  HWindow& font = *control(printerFontPushButton);
  if (control<HRadioButton>(printerRadioButton).isSelected()) {
    if (count == 0) {
      for (HWindow* window : {&printer, &queue, &properties, &font}) window->disable();
    } else {
      queue.enable();
      // Properties and font need a queue to work on. With two queues present and none chosen yet,
      // only the queue button is enabled here.
      if (!workingProfile_->printerQueue().isEmpty()) {
        properties.enable();
        font.enable();
      }
    }
  }
  if (control<HRadioButton>(fileRadioButton).isSelected()) {
    // If there are queues, the printer radio button is left alone, so that the user can switch
    // back from file.
    if (count == 0) printer.disable();
    for (HWindow* window : {&queue, &properties, &font}) window->disable();
  }
}
