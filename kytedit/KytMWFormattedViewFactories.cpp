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

// The lambda captures nothing, so one maker can serve any number of creations. It returns the new
// dialog as a plain pointer, which create() passes on to its caller.
template <typename Dialog> KytMWFormattedViewDialogFactory::Maker makerOf() {
  return [](unsigned long id, HWindow* parent, HWindow* owner) -> HFrameWindow* { return new Dialog(id, parent, owner); };
}

// One slot per kind of dialog, shared by all factories of that kind. A factory keeps the slot's
// address, so a maker installed later also applies to factories that already exist.
KytMWFormattedViewDialogFactory::Maker checkingErrorsMaker = makerOf<KytMWCheckingErrorsDialog>();
KytMWFormattedViewDialogFactory::Maker promptMaker = makerOf<KytMWPromptDialog>();
KytMWFormattedViewDialogFactory::Maker deleteInsertMaker = makerOf<KytMWDeleteInsertDialog>();

// After the swap the parameter holds the previous maker, which goes back to the caller so that it
// can be installed again later.
KytMWFormattedViewDialogFactory::Maker replaced(KytMWFormattedViewDialogFactory::Maker& slot,
                                                KytMWFormattedViewDialogFactory::Maker maker) {
  std::swap(slot, maker);
  return maker;
}

// The controller as the checking-errors dialog sees it: whichever the factory holds at the time.
class ControllerAccess : public KytMWCheckingErrorsController {
public:
  // Binds to the factory's pointer variable, not to its present value, so a controller set or
  // cleared later is seen on the next call. The variable must outlive this object.
  explicit ControllerAccess(KytMWMessageProcessingController* const& controller) : controller_(controller) {}
  DMessage* messagePartData(const HString& partName) override {
    // Null covers both cases: no controller, and a controller without data for this part.
    KytMAPI* data = controller_ ? controller_->messagePartData(partName) : nullptr;
    return data ? data->messageData() : nullptr;
  }
  // pageHandle is written only on a match; on false it keeps the caller's value.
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
  // The && turns the window pointer into 1 or 0, so the dialog learns that a window exists without
  // getting at it.
  int formattedViewAvailable() const override { return controller_ && controller_->formattedViewAvailable(); }
  int textViewAvailable() const override { return controller_ && controller_->textViewAvailable(); }
  int envelopeViewAvailable() const override { return controller_ && controller_->envelopeViewAvailable(); }

private:
  KytMWMessageProcessingController* const& controller_;
};

} // namespace

// The order matters: prepare() supplies the dialog's data before initializePart() runs, and
// announce() comes last so that listeners receive an initialised dialog.
HFrameWindow* KytMWFormattedViewDialogFactory::create() {
  // An empty maker in the slot counts the same as no slot: nothing is made and nothing is
  // announced.
  if (!installed_ || !*installed_)
    return nullptr;
  HFrameWindow* dialog = (*installed_)(dialogId_, HWindowSystem::desktopWindow(), owner_);
  if (!dialog)
    return nullptr;
  prepare(*dialog);
  dialog->enable();
  dialog->enableNotification();
  // initializePart() is called on the concrete type. A dialog of some other type from an installed
  // maker skips this step but is still announced and returned.
  if (auto* checking = dynamic_cast<KytMWCheckingErrorsDialog*>(dialog))
    checking->initializePart();
  else if (auto* prompt = dynamic_cast<KytMWPromptDialog*>(dialog))
    prompt->initializePart();
  else if (auto* deleteInsert = dynamic_cast<KytMWDeleteInsertDialog*>(dialog))
    deleteInsert->initializePart();
  announce(dialog);
  return dialog;
}

// The base class is constructed first, so controller_ exists by the time access_ binds to it.
KytMWFormattedViewWindowcheckingErrorsFactoryFactory::KytMWFormattedViewWindowcheckingErrorsFactoryFactory()
    : KytMWFormattedViewDialogFactory(&checkingErrorsMaker), access_(std::make_unique<ControllerAccess>(controller_)) {}

KytMWFormattedViewWindowcheckingErrorsFactoryFactory::~KytMWFormattedViewWindowcheckingErrorsFactoryFactory() = default;

KytMWFormattedViewDialogFactory::Maker KytMWFormattedViewWindowcheckingErrorsFactoryFactory::install(Maker maker) {
  return replaced(checkingErrorsMaker, std::move(maker));
}

void KytMWFormattedViewWindowcheckingErrorsFactoryFactory::prepare(HFrameWindow& dialog) {
  auto* checking = dynamic_cast<KytMWCheckingErrorsDialog*>(&dialog);
  // Without a controller the dialog still opens, but with neither an error list nor controller
  // access.
  if (!checking || !controller_)
    return;
  checking->setErrorList(controller_->checkingErrorBodyMessageList());
  // The dialog gets a plain pointer; the access object stays owned by this factory.
  checking->setMessageProcessingController(access_.get());
}

KytMWFormattedViewWindowpromptFactory::KytMWFormattedViewWindowpromptFactory()
    : KytMWFormattedViewDialogFactory(&promptMaker) {}

KytMWFormattedViewDialogFactory::Maker KytMWFormattedViewWindowpromptFactory::install(Maker maker) {
  return replaced(promptMaker, std::move(maker));
}

KytMWFormattedViewWindowdeleteInsertFactory::KytMWFormattedViewWindowdeleteInsertFactory()
    : KytMWFormattedViewDialogFactory(&deleteInsertMaker) {}

KytMWFormattedViewDialogFactory::Maker KytMWFormattedViewWindowdeleteInsertFactory::install(Maker maker) {
  return replaced(deleteInsertMaker, std::move(maker));
}
