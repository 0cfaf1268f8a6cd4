// The controller's envelope lists: what the menus may add and remove, the envelopes the message
// has with their notebook pages, and adding and removing an envelope.
#include <kytedit/KytMWMessageProcessingController.h>

#include "ControllerFailures.h"

#include <kytcore/KytAPIMessage.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/MessageProcessing.h>
#include <kytdata/Rules.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <algorithm>
#include <memory>

using kytedit::guardedOperation;
using kytedit::shownOnFailure;

namespace {

constexpr const char* addKey = "KytMEnvAdd";
constexpr const char* removeKey = "KytMEnvRemove";
// Viewport identifiers of the envelope pages start here.
constexpr unsigned long firstViewPortId = 257;

// The menu title of the envelope's definition; an envelope without one is an error (2041).
HString menuTitleOf(KytAPIMessageProcessing* processing, const HString& envelopeId) {
  auto* storage = processing ? static_cast<CMessageProcessing*>(processing->workingStorageAddress()) : nullptr;
  const CRules* rules = storage ? storage->rules() : nullptr;
  const CMessageEnvelopeList* envelopes = rules ? rules->messageEnvelopeList() : nullptr;
  const CMessageEnvelope* definition = envelopes ? envelopes->definitionOf(envelopeId) : nullptr;
  if (!definition)
    kytedit::throwEditorException(2041, {envelopeId});
  return definition->menuTitle();
}

unsigned long nextViewPortId(const KytMWEnvelopePageList& pages) {
  unsigned long next = firstViewPortId;
  for (KytMWEnvelopePageItem* item : pages)
    next = std::max(next, item->viewPortStartId() + 1);
  return next;
}

} // namespace

void KytMWMessageProcessingController::initializeEnvelopeMenuList() {
  guardedOperation(42, [&] {
    if (!envelopeMenuList_.isEmpty() || !queueRelatedData_)
      return;
    const HString add(addKey), remove(removeKey);
    for (const HString& item : *queueRelatedData_) {
      const bool adds = item.startsWith(add.view());
      if (!adds && !item.startsWith(remove.view()))
        continue;
      const HString id = item.subString((adds ? add : remove).length() + 1);
      if (!envelopeMenuList_.containsElementWithKey(id)) {
        auto entry = std::make_unique<KytMWEnvelopeMenuItem>(id);
        entry->setMenuItemText(menuTitleOf(processing_.get(), id));
        envelopeMenuList_.add(entry.release());
      }
      KytMWEnvelopeMenuItem* entry = envelopeMenuList_.elementWithKey(id);
      if (adds)
        entry->enableAddAllowed(1);
      else
        entry->enableRemoveAllowed(1);
    }
  });
}

void KytMWMessageProcessingController::initializeEnvelopePageList() {
  try {
    if (!envelopePageList_.isEmpty())
      return;
    unsigned long next = firstViewPortId;
    const KytAPIItemList envelopes = processing_->envelopes();
    for (const HString& text : envelopes) {
      std::optional<HString> id = KytAPIMessage::tagOf(text);
      if (!id)
        kytedit::throwEditorException(2043, {text.subString(1, 7)});
      auto item = std::make_unique<KytMWEnvelopePageItem>(*id);
      item->setNotebookTabText(menuTitleOf(processing_.get(), *id));
      item->setViewPortStartId(next++);
      if (envelopePageList_.add(item.get()))
        item.release();
    }
  } catch (const HException&) {
    throw;
  } catch (...) {
    HException failure = kytedit::editorException(kytedit::internalError, {"43"});
    logAndShowException(failure, mainWindow());
    if (formattedView_)
      formattedView_->close();
  }
}

void KytMWMessageProcessingController::addEnvelope(const HString& envelopeId) {
  shownOnFailure(*this, 46, mainWindow(), [&] {
    HString error;
    if (!processing_->createEnvelope(envelopeId, error, mainWindow()))
      return showRefusal(error);
    const HString part = HString(envelopePartName) + envelopeId;
    HString text;
    if (!processing_->mapMessagePartToNet(part, HString(), text, error, mainWindow())) {
      // An envelope that cannot be written goes again: nothing of it reaches the lists or the
      // host message.
      setFormattingErrorMessage(error);
      HString ignored;
      processing_->deleteEnvelope(envelopeId, ignored, mainWindow());
      return showRefusal(error);
    }
    addEnvelopePage(envelopeId);
    message_->setEnvelope(&text);
    enableMessageChanged(HString(), 1, 1);
  });
}

void KytMWMessageProcessingController::removeEnvelope(const HString& envelopeId) {
  shownOnFailure(*this, 47, mainWindow(), [&] {
    HString error;
    if (!processing_->deleteEnvelope(envelopeId, error, mainWindow()))
      return showRefusal(error);
    message_->removeEnvelope(envelopeId);
    removeEnvelopePage(envelopeId);
    enableMessageChanged(HString(), 1, 1);
  });
}

void KytMWMessageProcessingController::showRefusal(const HString& error) {
  HException refused(error.c_str());
  logAndShowException(refused, mainWindow());
}

void KytMWMessageProcessingController::addEnvelopePage(const HString& envelopeId) {
  shownOnFailure(*this, 44, mainWindow(), [&] {
    initializeEnvelopePageList();
    if (envelopePageList_.containsElementWithKey(envelopeId))
      return;
    auto item = std::make_unique<KytMWEnvelopePageItem>(envelopeId);
    item->setNotebookTabText(menuTitleOf(processing_.get(), envelopeId));
    // A page added later gets an identifier of its own.
    item->setViewPortStartId(nextViewPortId(envelopePageList_));
    envelopePageList_.add(item.release());
  });
}

void KytMWMessageProcessingController::removeEnvelopePage(const HString& envelopeId) {
  shownOnFailure(*this, 45, mainWindow(), [&] {
    initializeEnvelopePageList();
    if (!envelopePageList_.containsElementWithKey(envelopeId))
      return;
    KytMWEnvelopePageItem* item = envelopePageList_.elementWithKey(envelopeId);
    envelopePageList_.removeElementWithKey(envelopeId);
    // The notebook lets go of the page before its view port goes.
    if (envelopeView_ && item->viewPort())
      envelopeView_->notebook().removePage(item->pageHandle());
    delete item;
  });
}
