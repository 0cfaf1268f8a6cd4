// The body window adapted to the request kind and the allowed actions: buttons, entries and keys,
// the help identifier, the title, the header, the information lines and the tool bars.
#include <kytedit/KytMWFormattedViewWindow.h>

#include "ControllerFailures.h"
#include "EditorDialogParts.h"

#include <kytedit/KytMWEnvelopeItems.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <halden/HException.h>
#include <haldenui/HButtons.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HWindowSystem.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCProfile.h>
#include <kytsvc/KytCProfileForFunction.h>

namespace {

constexpr const char* createKind = "KytMQCreate";
constexpr const char* displayKind = "KytMQDisplay";
constexpr const char* editKind = "KytMQEdit";
constexpr const char* retypeKind = "KytMQRetype";
constexpr const char* authorizeKind = "KytMQAuthorize";
constexpr const char* dispatchKind = "KytMQDispatch";
constexpr unsigned long templateMenuText = 14875;
constexpr int infoLinesFailure = 37;

const HAccelerator cutKeys(0, HKeyboardEvent::deleteKey, HAccelerator::shift);
const HAccelerator copyKeys(0, HKeyboardEvent::insert, HAccelerator::ctrl);
const HAccelerator pasteKeys(0, HKeyboardEvent::insert, HAccelerator::shift);

} // namespace

bool KytMWFormattedViewWindow::hasKey(const HString& key) const {
  const KytMWMessageProcessingController* controller = messageProcessingController();
  const HSet<HString>* keys = controller ? controller->queueRelatedData() : nullptr;
  return keys && keys->contains(key);
}

bool KytMWFormattedViewWindow::isTemplate() const { return hasKey("KytMActCheckTemplate"); }

void KytMWFormattedViewWindow::hideButton(HPushButton& button) {
  button.setOwner(HWindowSystem::desktopWindow());
  button.setParent(HWindowSystem::desktopWindow());
  button.hide();
  button.disable();
}

void KytMWFormattedViewWindow::initializeWindow() {
  const unsigned long n = id();
  setIcon(HResourceId(502, "kytresus"));
  if (KytCProfileForFunction* forFunction = profileForFunction()) {
    rectangle_ = forFunction->mpFmwPos();
    if (!rectangle_.isEmpty())
      moveSizeTo(rectangle_);
  }
  parts_->initializeFlyOverHelp();
  HToolBarButton::setStandardTextWidth(54);
  setTitleText();
  addOrRemoveInfoArea();
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;

  if (hasKey(retypeKind))
    menuBar_->enableItem(n + textViewItem, false);
  // An action not allowed: its button hidden, its entry disabled, its key gone.
  struct Allowed {
    const char* key;
    unsigned long button, item;
    HAccelerator keys;
  };
  const Allowed actions[] = {
      {"KytMActAccept", acceptButton, acceptItem, HAccelerator(0, HKeyboardEvent::f8)},
      {"KytMActReject", rejectButton, rejectItem, HAccelerator(0, HKeyboardEvent::f4)},
      {"KytMActRouteToTelex", routeToTelexButton, routeToTelexItem, HAccelerator(0, HKeyboardEvent::f7)},
      {"KytMActSaveTemplate", saveButton, saveTemplateItem, HAccelerator(0, HKeyboardEvent::f2)},
  };
  for (const Allowed& action : actions)
    if (!hasKey(action.key)) {
      hideButton(pushButton(action.button));
      menuBar_->enableItem(n + action.item, false);
      removeAccelerator(action.keys);
    }
  const bool forTemplate = isTemplate();
  hideButton(pushButton(forTemplate ? cancelMessageButton : cancelTemplateButton));
  menuBar_->enableItem(n + (forTemplate ? closeMessageItem : closeTemplateItem), false);
  const HAccelerator f2(0, HKeyboardEvent::f2), f3(0, HKeyboardEvent::f3);
  if (!hasKey("KytMActSave")) {
    menuBar_->enableItem(n + saveItem, false);
    removeAccelerator(f2);
  }
  buttons_->setLayoutChanged();
  if (hasKey("KytMActSaveTemplate") || hasKey("KytMActSave"))
    addAccelerator(HAccelerator(n + (forTemplate ? saveTemplateItem : saveItem), f2.virtualKey()));
  addAccelerator(HAccelerator(n + (forTemplate ? closeTemplateItem : closeMessageItem), f3.virtualKey()));
  if (forTemplate)
    menuBar_->setItemText(n + messageMenu, kytedit::resourceText(templateMenuText));

  const bool display = hasKey(displayKind), retype = !display && hasKey(retypeKind);
  if (display || retype) {
    for (unsigned long item : {cutItem, deleteItem, insertItem})
      menuBar_->enableItem(n + item, false);
    if (display)
      menuBar_->enableItem(n + pasteItem, false);
    removeAccelerator(cutKeys);
    if (display)
      removeAccelerator(pasteKeys);
  }
  KytAPIMessageProcessing* processing = controller->messageProcessingAPI();
  menuBar_->enableItem(n + envelopesItem, processing && !processing->envelopes().isEmpty());
  menuBar_->checkItem(n + onlyFieldsWithDataItem, controller->isBodyOnlyFieldsWithData() != 0);
  controller->initializeEnvelopeMenuList();
  unsigned long position = 0;
  for (const KytMWEnvelopeMenuItem* entry : controller->envelopeMenuList()) {
    if (firstEnvelopeItem + position > lastEnvelopeItem)
      break;
    HString error;
    menuBar_->checkItem(n + firstEnvelopeItem + position,
                        processing && processing->containsEnvelope(entry->envelopeId(), error) == 1);
    ++position;
  }
  if (display || retype) {
    editTools_->enableButton(n + cutTool, false);
    editTools_->enableButton(n + pasteTool, false);
    removeAccelerator(cutKeys);
    removeAccelerator(pasteKeys);
  } else if (hasKey(authorizeKind)) {
    editTools_->setLocation(HToolBar::hidden);
    editTools_->hide();
    authorizeLayout_ = 1;
    removeAccelerator(cutKeys);
    removeAccelerator(pasteKeys);
    removeAccelerator(copyKeys);
  }
  setHelpIds();
  fillMessageInfoLines();
  if (KytCProfile* profile = this->profile())
    showToolBars(profile->toolbarLocation());
}

void KytMWFormattedViewWindow::setHelpIds() {
  const bool forTemplate = isTemplate();
  const std::pair<const char*, unsigned long> kinds[] = {
      {createKind, 13700}, {displayKind, forTemplate ? 13707ul : 13702ul}, {editKind, forTemplate ? 13708ul : 13703ul},
      {retypeKind, 13704}, {authorizeKind, 13705}, {dispatchKind, 13706}};
  for (const auto& [kind, helpId] : kinds)
    if (hasKey(kind)) {
      setHelpId(helpId);
      return;
    }
}

void KytMWFormattedViewWindow::setTitleText() {
  if (KytMWMessageProcessingController* controller = messageProcessingController()) {
    title_->setObjectText(controller->titleObjectText());
    title_->setViewText(controller->titleViewText());
  }
}

void KytMWFormattedViewWindow::fillMessageHeader() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  // Without a message there is nothing to describe, and nothing to report.
  KytAPIMessageProcessing* processing = controller ? controller->messageProcessingAPI() : nullptr;
  if (!processing)
    return;
  try {
    headerText(typeValue).setText(controller->messageType() + "  (" + processing->messageTitle() + ")");
    if (isTemplate()) {
      headerText(referenceLabel).setText("");
      headerText(referenceValue).setText("");
    } else {
      headerText(referenceValue).setText(controller->messageReference());
    }
  } catch (const HException& e) {
    showException(e);
    controller->setUserAction(KytMWMessageProcessingController::Cancel);
  }
}

void KytMWFormattedViewWindow::fillMessageInfoLines() {
  KytMWMessageProcessingController* controller = messageProcessingController();
  if (!controller)
    return;
  auto fill = [](HKzInfoArea& line, const HString& text) {
    const bool wasOn = line.isEnabledForNotification();
    line.enableNotification();
    for (auto state : {HKzInfoArea::idleState, HKzInfoArea::menuState, HKzInfoArea::disabledState,
                       HKzInfoArea::busyState})
      line.setStateText(state, text);
    line.enableNotification(wasOn);
  };
  try {
    HString first, second;
    // A message without host related data (or no message at all) has nothing for the lines to
    // describe: they stay empty, and there is nothing to report.
    if (isTemplate() || controller->messagePartData(KytMWMessageProcessingController::relatedDataPartName))
      controller->getMessageInfoLinesContent(first, second);
    fill(*firstLine_, first);
    if (!second.isEmpty())
      fill(*secondLine_, second);
    else if (isExtension(secondLine_.get()))
      removeExtension(secondLine_.get());
    if (isVisible())
      show();
  } catch (...) {
    showException(kytedit::editorException(kytedit::internalError, {HString(infoLinesFailure)}));
    controller->setUserAction(KytMWMessageProcessingController::Cancel);
  }
}

void KytMWFormattedViewWindow::addOrRemoveInfoArea() {
  KytCProfile* profile = this->profile();
  if (!profile)
    return;
  HKzInfoArea& area = parts_->infoArea();
  if (profile->isShowFlyoverLong()) {
    const bool withSecond = isExtension(secondLine_.get());
    // The area goes above the information lines; the lines come after it again. It is laid out
    // again also when present, since the dialog parts add it below whatever is there.
    for (HKzInfoArea* line : {&area, firstLine_.get(), secondLine_.get()})
      if (isExtension(line))
        removeExtension(line);
    addExtension(&area, belowClient);
    if (withSecond)
      addExtension(secondLine_.get(), belowClient);
    addExtension(firstLine_.get(), belowClient);
  } else if (!profile->isShowFlyoverLong() && isExtension(&area)) {
    removeExtension(&area);
  }
}

void KytMWFormattedViewWindow::showToolBars(HToolBar::Location location) {
  if (location == HToolBar::hidden) {
    editTools_->setLocation(location);
    viewTools_->setLocation(location);
    editTools_->hide();
    viewTools_->hide();
  } else if (location == HToolBar::aboveClient) {
    if (!authorizeLayout_) {
      editTools_->setLocation(location);
      editTools_->show();
    }
    viewTools_->setLocation(location);
    viewTools_->show();
  } else {
    viewTools_->setLocation(location);
  }
}

void KytMWFormattedViewWindow::handleRectangleChanged() {
  const HRectangle now = rect();
  if (now.size() == HSize(1, 1) || now.position() == HPoint(-1, -1) || isMinimized())
    return;
  rectangle_ = now;
}

void KytMWFormattedViewWindow::resetFlyOverHelp() { parts_->flyText().setOwner(nullptr); }

void KytMWFormattedViewWindow::showException(const HException& exception) { KytCMessageBox(this).show(exception, 0); }
