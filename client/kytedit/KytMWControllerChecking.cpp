// The controller's checking and mapping: checks into the error lists, the focused value taken
// into the data tree first, the parts mapped to and from network text, the change flags.
#include <kytedit/KytMWMessageProcessingController.h>

#include <kytedit/KytMWCheckingErrorsDialog.h>

#include "ControllerFailures.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessage.h>
#include <kytdata/DMessage.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/Literals.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytsvc/KytCMessageBox.h>

#include <haldenui/HResourceId.h>

using kytedit::guardedOperation;

namespace {

const char* const bodyPart = KytMWMessageProcessingController::bodyPartName;
const char* const relatedDataPart = KytMWMessageProcessingController::relatedDataPartName;
const char* const envelopePart = KytMWMessageProcessingController::envelopePartName;
constexpr const char* mandatoryEnvelopeKey = "KytMEnvMand";
// The processing error of a part that could not be mapped for a reason the user must see.
constexpr unsigned long mappingErrorId = 2;

void showNoErrorsBox(HFrameWindow* owner) {
  KytCMessageBox box(owner);
  box.setTitle(HResourceId(14808, "kytresus"));
  box.show(getErrorMessage(kytedit::editorMessages, 2006).c_str(),
           HMessageBox::okButton | HMessageBox::informationIcon, 0);
}

HString envelopePartOf(const HString& envelopeId) { return HString(envelopePart) + envelopeId; }

// The part and mapping work of one part operation; a processing error with the mapping error's
// ID is the caller's internal error, every other refusal is the result 0.
template <class Work> int mappedPart(int insert, Work&& work) {
  return guardedOperation(insert, [&]() -> int {
    try {
      return work();
    } catch (const KytAPIMessageProcessingError& error) {
      if (error.errorId() == mappingErrorId)
        throw;
      return 0;
    }
  });
}

} // namespace

void KytMWMessageProcessingController::closeCheckingErrorsDialog(KytMWMessagePartWindow* window) {
  if (!window || !window->checkingErrorsDialog())
    return;
  if (auto* dialog = dynamic_cast<KytMWCheckingErrorsDialog*>(window->checkingErrorsDialog()))
    dialog->setCloseWithoutSettingFocusBack(1);
  window->checkingErrorsDialog()->close();
  window->setCheckingErrorsDialog(nullptr);
}

int KytMWMessageProcessingController::checkMessageBody(int showResult, int showErrors) {
  return guardedOperation(9, [&] {
    closeCheckingErrorsDialog(formattedView_);
    enableCheckingErrorsBody(0);
    setCheckingErrorBodyMessageList(new KytAPIMPMessageErrorList);
    HFrameWindow* owner = formattedView_ ? &formattedView_->frame() : nullptr;
    processing_->checkMessagePart(bodyPart, *checkingErrorsBodyList_, owner);
    if (checkingErrorsBodyList_->isEmpty()) {
      if (showResult == 1)
        showNoErrorsBox(currentView_ == FormattedView ? owner : textView_ ? &textView_->frame() : nullptr);
      return 1;
    }
    enableCheckingErrorsBody(showErrors);
    return 0;
  });
}

void KytMWMessageProcessingController::reportEnvelopeInError(const HString& part) {
  enableCheckingErrorsEnvelopes(1);
  envelopeView_->setMessagePartInError(part);
  envelopeView_->enableCheckingErrors(1);
}

// The envelopes of the page list checked into one new list, the focused value of each read first
// when withWindow: 1 all clean, 0 at a refused value or at the first envelope in error (the rest
// unchecked), which is reported in the envelope window when showErrors asks for it.
int KytMWMessageProcessingController::checkEnvelopes(HFrameWindow* owner, bool withWindow, int showErrors,
                                                     int restore) {
  enableCheckingErrorsEnvelopes(0);
  setCheckingErrorEnvelopesMessageList(new KytAPIMPMessageErrorList);
  for (KytMWEnvelopePageItem* item : envelopePageList_) {
    const HString part = envelopePartOf(item->envelopeId());
    if (withWindow && !readCurrentControl(part))
      return 0;
    processing_->checkMessagePart(part, *checkingErrorsEnvelopesList_, owner);
    if (checkingErrorsEnvelopesList_->isEmpty())
      continue;
    if (!showErrors)
      return 0;
    if (!restore)
      showEnvelopes();
    else if (envelopeView_ && !envelopeView_->isVisible())
      envelopeView_->restore().show();
    if (envelopeView_)
      reportEnvelopeInError(part);
    else
      enableCheckingErrorsEnvelopes(1);
    return 0;
  }
  return 1;
}

int KytMWMessageProcessingController::checkMessageEnvelopes(int showResult) {
  return guardedOperation(48, [&] {
    closeCheckingErrorsDialog(envelopeView_);
    HFrameWindow* owner = envelopeView_ ? &envelopeView_->frame() : nullptr;
    if (!checkEnvelopes(owner, true, 1, 1))
      return 0;
    if (showResult == 1)
      showNoErrorsBox(owner);
    return 1;
  });
}

int KytMWMessageProcessingController::checkMessageEnvelopesInBackground(int showErrors) {
  return guardedOperation(48, [&] {
    closeCheckingErrorsDialog(envelopeView_);
    initializeEnvelopePageList();
    if (queueRelatedData_) {
      const HString key(mandatoryEnvelopeKey);
      HSet<HString> items = *queueRelatedData_;
      for (const HString& item : items)
        if (item.startsWith(key.view())) {
          const HString id = item.subString(key.length() + 1);
          if (!envelopePageList_.containsElementWithKey(id))
            addEnvelope(id);
        }
    }
    enableCheckingErrorsEnvelopes(0);
    HFrameWindow* owner = formattedView_ ? &formattedView_->frame() : nullptr;
    return checkEnvelopes(owner, envelopeView_ != nullptr, showErrors, 0);
  });
}

int KytMWMessageProcessingController::readCurrentControl(const HString& part) {
  return guardedOperation(39, [&] {
    KytMAPI* data = processing_ ? processing_->messagePartData(part) : nullptr;
    DMessage* tree = data ? data->messageData() : nullptr;
    DScreenMessage* root = tree ? tree->screenMessage() : nullptr;
    // Shown in no formatted window (the text view alone), the part has no control to read.
    if (!root)
      return 1;
    int rebuilt = 0;
    return root->readData(rebuilt, 1);
  });
}

int KytMWMessageProcessingController::mapMessageToNet(HFrameWindow* owner) {
  return guardedOperation(36, [&] {
    setFormattingErrorMessage(HString());
    if (KytMAPI* body = processing_->messagePartData(bodyPart)) {
      if (!readCurrentControl(bodyPart))
        return 0;
      if (body->hasChanged())
        enableMessageChanged(bodyPart, 1, 1);
    }
    if (KytMAPI* relatedData = processing_->messagePartData(relatedDataPart)) {
      if (zantoDataView_ && !readCurrentControl(relatedDataPart))
        return 0;
      if (relatedData->hasChanged())
        enableMessageChanged(relatedDataPart, 1, 0);
    }
    if (isEnvelopesChanged(owner)) {
      for (KytMWEnvelopePageItem* item : envelopePageList_)
        if (envelopeView_ && !readCurrentControl(envelopePartOf(item->envelopeId())))
          return 0;
      enableMessageChanged(envelopePart, 1, 0);
    }
    HString error;
    const int mapped = processing_->mapToKytAPIMessage(*message_, error, owner);
    setFormattingErrorMessage(error);
    return mapped;
  });
}

int KytMWMessageProcessingController::mapMessageFromNet(HFrameWindow* owner) {
  try {
    setFormattingErrorMessage(HString());
    HString error;
    const int mapped = processing_->mapFromKytAPIMessage(*message_, error, owner);
    setFormattingErrorMessage(error);
    return mapped;
  } catch (const HException& failure) {
    kytedit::throwInternalError("35 \"" + HString(failure.text(0)) + "\"");
  } catch (...) {
    kytedit::throwInternalError("35");
  }
}

int KytMWMessageProcessingController::mapMessagePartToNet(const HString& part, const HString& layout,
                                                          HFrameWindow* owner) {
  return mappedPart(13, [&] {
    setFormattingErrorMessage(HString());
    HString text, error;
    if (part == bodyPart)
      messageBodyNetworkLayout_ = layout;
    const int mapped = processing_->mapMessagePartToNet(part, layout, text, error, owner);
    setFormattingErrorMessage(error);
    if (!mapped)
      return 0;
    if (part == bodyPart)
      message_->setBody(text);
    else if (part == relatedDataPart)
      message_->setRelatedData(text);
    else if (part.startsWith(envelopePart))
      message_->setEnvelope(&text);
    return 1;
  });
}

int KytMWMessageProcessingController::mapMessagePartFromNet(const HString& part, const HString& layout,
                                                            HFrameWindow* owner) {
  return mappedPart(12, [&] {
    setFormattingErrorMessage(HString());
    HString text;
    if (part == bodyPart) {
      messageBodyNetworkLayout_ = layout;
      text = message_->body();
    } else if (part == relatedDataPart) {
      text = message_->relatedData();
    } else if (part.startsWith(envelopePart)) {
      text = message_->envelope(part.subString(HString(envelopePart).length() + 1));
    } else {
      kytedit::throwInternalError("14");
    }
    HString error;
    const int mapped = processing_->mapMessagePartFromNet(part, layout, text, error, owner);
    setFormattingErrorMessage(error);
    return mapped;
  });
}

void KytMWMessageProcessingController::takeInChange(const std::vector<HString>& parts, const char* flagPart,
                                                    int insert, HFrameWindow* owner) {
  try {
    for (const HString& part : parts) {
      KytMAPI* data = processing_ ? processing_->messagePartData(part) : nullptr;
      if (data && data->hasChanged()) {
        enableMessageChanged(flagPart, 1, 0);
        return;
      }
    }
  } catch (...) {
    HException failure = kytedit::editorException(kytedit::internalError, {HString(insert)});
    logAndShowException(failure, owner);
  }
}

int KytMWMessageProcessingController::isMessageBodyChanged(HFrameWindow* owner) {
  takeInChange({bodyPart}, bodyPart, 32, owner);
  return bodyChanged_;
}

int KytMWMessageProcessingController::isZantoRelatedDataChanged(HFrameWindow* owner) {
  takeInChange({relatedDataPart}, relatedDataPart, 33, owner);
  return relatedDataChanged_;
}

int KytMWMessageProcessingController::isEnvelopesChanged(HFrameWindow* owner) {
  std::vector<HString> parts;
  for (KytMWEnvelopePageItem* item : envelopePageList_)
    parts.push_back(envelopePartOf(item->envelopeId()));
  takeInChange(parts, envelopePart, 33, owner);
  return envelopesChanged_;
}

void KytMWMessageProcessingController::saveZantoRelatedData() {
  HFrameWindow* window = zantoDataView_ ? &zantoDataView_->frame() : nullptr;
  if (!isZantoRelatedDataChanged(window))
    return;
  mapMessagePartToNet(relatedDataPart, HString(), window);
  enableMessageChanged(relatedDataPart, 0, 0);
  // The message stays changed after the part's flag is cleared.
  enableMessageChanged(HString(), 1, 1);
}

void KytMWMessageProcessingController::logAndShowException(HException& exception, HFrameWindow* owner) {
  try {
    HALDEN_THROW(exception);
  } catch (const HException& thrown) {
    showException(thrown, owner);
  }
}

void KytMWMessageProcessingController::showException(const HException& exception, HFrameWindow* owner) {
  KytCMessageBox(owner).show(exception, 0);
}
