// The body window's dialog factories, and what the checking-errors dialog reads of the editor
// controller.
#include <kytedit/KytMWFormattedViewFactories.h>

#include <kytedit/KytMWCheckingErrorsDialog.h>
#include <kytedit/KytMWDeleteInsertDialog.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWPromptDialog.h>

#include <haldenui/HWindowSystem.h>
#include <kytdata/KytMAPI.h>

namespace {

template <typename Dialog> KytMWFormattedViewDialogFactory::Maker makerOf() {
  return [](unsigned long id, HWindow* parent, HWindow* owner) -> HFrameWindow* { return new Dialog(id, parent, owner); };
}

// The maker given, or else the product's dialog.
template <typename Dialog> KytMWFormattedViewDialogFactory::Maker givenOr(KytMWFormattedViewDialogFactory::Maker maker) {
  return maker ? std::move(maker) : makerOf<Dialog>();
}

// The controller as the checking-errors dialog sees it: whichever the factory holds at the time.
class ControllerAccess : public KytMWCheckingErrorsController {
public:
  explicit ControllerAccess(KytMWMessageProcessingController* const& controller) : controller_(controller) {}
  DMessage* messagePartData(const HString& partName) override {
    KytMAPI* data = controller_ ? controller_->messagePartData(partName) : nullptr;
    return data ? data->messageData() : nullptr;
  }
  bool envelopePageHandle(const HString& envelopeId, unsigned long& pageHandle) const override {
    if (!controller_)
      return false;
    for (const KytMWEnvelopePageItem* item : controller_->envelopePageList())
      if (item->envelopeId() == envelopeId) {
        pageHandle = item->pageHandle();
        return true;
      }
    return false;
  }
  int formattedViewAvailable() const override { return controller_ && controller_->formattedViewAvailable(); }
  int textViewAvailable() const override { return controller_ && controller_->textViewAvailable(); }
  int envelopeViewAvailable() const override { return controller_ && controller_->envelopeViewAvailable(); }

private:
  KytMWMessageProcessingController* const& controller_;
};

} // namespace

HFrameWindow* KytMWFormattedViewDialogFactory::create() {
  HFrameWindow* dialog = maker_(dialogId_, HWindowSystem::desktopWindow(), owner_);
  if (!dialog)
    return nullptr;
  prepare(*dialog);
  dialog->enable();
  dialog->enableNotification();
  if (auto* checking = dynamic_cast<KytMWCheckingErrorsDialog*>(dialog))
    checking->initializePart();
  else if (auto* prompt = dynamic_cast<KytMWPromptDialog*>(dialog))
    prompt->initializePart();
  else if (auto* deleteInsert = dynamic_cast<KytMWDeleteInsertDialog*>(dialog))
    deleteInsert->initializePart();
  announce(dialog);
  return dialog;
}

KytMWFormattedViewWindowcheckingErrorsFactoryFactory::KytMWFormattedViewWindowcheckingErrorsFactoryFactory(Maker maker)
    : KytMWFormattedViewDialogFactory(givenOr<KytMWCheckingErrorsDialog>(std::move(maker))),
      access_(std::make_unique<ControllerAccess>(controller_)) {}

KytMWFormattedViewWindowcheckingErrorsFactoryFactory::~KytMWFormattedViewWindowcheckingErrorsFactoryFactory() = default;

void KytMWFormattedViewWindowcheckingErrorsFactoryFactory::prepare(HFrameWindow& dialog) {
  auto* checking = dynamic_cast<KytMWCheckingErrorsDialog*>(&dialog);
  if (!checking || !controller_)
    return;
  checking->setErrorList(controller_->checkingErrorBodyMessageList());
  checking->setMessageProcessingController(access_.get());
}

KytMWFormattedViewWindowpromptFactory::KytMWFormattedViewWindowpromptFactory(Maker maker)
    : KytMWFormattedViewDialogFactory(givenOr<KytMWPromptDialog>(std::move(maker))) {}

KytMWFormattedViewWindowdeleteInsertFactory::KytMWFormattedViewWindowdeleteInsertFactory(Maker maker)
    : KytMWFormattedViewDialogFactory(givenOr<KytMWDeleteInsertDialog>(std::move(maker))) {}
