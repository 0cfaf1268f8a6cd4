// The body window's submenus as the message at hand allows them.
#include <kytedit/KytMWFormattedViewHandlers.h>

#include <kytedit/KytMWFormattedViewWindow.h>
#include <kytedit/KytMWMessageProcessingController.h>

#include <halden/HException.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <vector>

namespace {

using W = KytMWFormattedViewWindow;

struct ActionGroup {
  std::initializer_list<std::pair<unsigned long, const char*>> items;
  unsigned long separator;
};

const ActionGroup actionGroups[] = {
    {{{W::acceptItem, "KytMActAccept"}, {W::acceptWithParmItem, "KytMActAcceptWithParm"},
      {W::rejectItem, "KytMActReject"}}, 35},
    {{{W::routeToEditItem, "KytMActRouteToEdit"}, {W::copyToPrintItem, "KytMActCopyToPrint"},
      {W::routeToTelexItem, "KytMActRouteToTelex"}, {W::moveToItem, "KytMActMoveTo"},
      {W::authenticateItem, "KytMActAuthenticate"}, {W::markAsFailedItem, "KytMActMarkAsFailed"}}, 42},
    {{{W::checkItem, "KytMActCheck"}, {W::printItem, "KytMActPrint"}}, 45},
    {{{W::saveItem, "KytMActSave"}, {W::saveAsTemplateItem, "KytMActSaveAsTemplate"},
      {W::replaceItem, "KytMActReplace"}, {W::requeueItem, "KytMActRequeue"},
      {W::deleteMessageItem, "KytMActDelete"}, {W::deleteByRoutingItem, "KytMActDeleteByRouting"},
      {W::saveTemplateItem, "KytMActSaveTemplate"}, {W::printTemplateItem, "KytMActPrintTemplate"},
      {W::checkTemplateItem, "KytMActCheckTemplate"}, {W::deleteTemplateItem, "KytMActDeleteTemplate"}}, 56},
};

constexpr const char* templateKey = "KytMActCheckTemplate";

bool holdsEnvelope(KytMWMessageProcessingController& controller, const HString& envelopeId) {
  KytAPIMessageProcessing* processing = controller.messageProcessingAPI();
  HString error;
  return processing && processing->containsEnvelope(envelopeId, error) == 1;
}

} // namespace

bool KytMWFormattedViewMenuHandler::hasKey(const char* key) const {
  KytMWMessageProcessingController* controller = window_->messageProcessingController();
  const HSet<HString>* keys = controller ? controller->queueRelatedData() : nullptr;
  return keys && keys->contains(HString(key));
}

bool KytMWFormattedViewMenuHandler::menuShowing(HMenuEvent&, HSubmenu& submenu) {
  if (!window_->messageProcessingController())
    return true;
  const unsigned long k = submenu.id() - window_->id();
  if (k < W::messageMenu || k > W::envelopesMenu)
    return true;
  int& refresh = refresh_[k - W::messageMenu];
  if (!refresh)
    return true;
  refresh = 0;
  try {
    switch (k) {
    case W::messageMenu: showActions(submenu); break;
    case W::editMenu: showEditing(submenu); break;
    case W::viewMenu: showView(submenu); break;
    default: showEnvelopes(submenu); break;
    }
  } catch (const HException& e) {
    window_->showException(e);
  }
  return true;
}

void KytMWFormattedViewMenuHandler::showActions(HSubmenu& submenu) {
  const unsigned long n = window_->id();
  for (const ActionGroup& group : actionGroups) {
    bool empty = true;
    for (const auto& [item, key] : group.items) {
      if (!hasKey(key)) {
        submenu.removeItem(n + item);
        continue;
      }
      empty = false;
      if (item == W::routeToEditItem && !holdsEnvelope(*window_->messageProcessingController(), "envTelex"))
        submenu.enableItem(n + item, false);
    }
    if (empty)
      submenu.removeItem(n + group.separator);
  }
  submenu.removeItem(n + (hasKey(templateKey) ? W::closeMessageItem : W::closeTemplateItem));
}

void KytMWFormattedViewMenuHandler::showEditing(HSubmenu& submenu) {
  const unsigned long n = window_->id();
  static const std::vector<unsigned long> authorize = {W::cutItem, W::copyItem, W::pasteItem, 63, W::deleteItem,
                                                       W::insertItem},
                                          retype = {63, W::deleteItem, W::insertItem, W::undoItem},
                                          other = {W::undoItem};
  // Authorisation is asked first: a set holding both kinds is authorisation.
  const std::vector<unsigned long>& removed = hasKey("KytMQAuthorize") ? authorize
                                              : hasKey("KytMQRetype")  ? retype
                                                                       : other;
  for (unsigned long item : removed)
    submenu.removeItem(n + item);
}

void KytMWFormattedViewMenuHandler::showView(HSubmenu& submenu) {
  const unsigned long n = window_->id();
  KytMWMessageProcessingController& controller = *window_->messageProcessingController();
  if (hasKey(templateKey))
    submenu.removeItem(n + W::relatedDataItem);
  controller.initializeEnvelopePageList();
  submenu.enableItem(n + W::envelopesItem, !controller.envelopePageList().isEmpty());
}

void KytMWFormattedViewMenuHandler::showEnvelopes(HSubmenu& submenu) {
  const unsigned long first = window_->id() + W::firstEnvelopeItem, last = window_->id() + W::lastEnvelopeItem;
  KytMWMessageProcessingController& controller = *window_->messageProcessingController();
  controller.initializeEnvelopeMenuList();
  for (unsigned long item = first; item <= last; ++item)
    submenu.removeItem(item);
  if (!controller.isEnvelopeActionsEnabled())
    return;
  unsigned long next = first;
  bool anyEnabled = false;
  for (const KytMWEnvelopeMenuItem* entry : controller.envelopeMenuList()) {
    // Five entries have room; a sixth would take the placeholder's identifier.
    if (next > last)
      break;
    const bool held = holdsEnvelope(controller, entry->envelopeId());
    const bool enabled = held ? entry->isRemoveAllowed() : entry->isAddAllowed();
    submenu.addItem(HMenuItem(next, entry->menuItemText()).setChecked(held).setEnabled(enabled));
    anyEnabled = anyEnabled || enabled;
    ++next;
  }
  if (!anyEnabled) {
    for (unsigned long item = first; item < next; ++item)
      submenu.removeItem(item);
  } else {
    submenu.removeItem(window_->id() + W::envelopePlaceholder);
  }
}

bool KytMWFormattedViewMenuHandler::menuEnded(HMenuEvent& event) {
  for (int& flag : refresh_)
    flag = 1;
  return HMenuHandler::menuEnded(event);
}
