// The body window's dialog factories: each makes its dialog with its identifier, the desktop as
// parent and the body window as owner (through the maker it is given, else the real dialog),
// enables it and its notification, initialises its part and announces it with newObjectCreatedId.
#pragma once

#include <kytedit/KytMWWindowMakers.h>

#include <loomkit/HKzVariable.h>

#include <functional>
#include <memory>

class HFrameWindow;
class HWindow;
class KytMWCheckingErrorsController;
class KytMWMessageProcessingController;

class KYT_EXPORT KytMWFormattedViewDialogFactory : public HKzFactoryPart {
public:
  using Maker = KytMWDialogMaker;

  unsigned long dialogId() const { return dialogId_; }
  void setDialogId(unsigned long id) { dialogId_ = id; }
  HWindow* ownerWindow() const { return owner_; }
  void setOwnerWindow(HWindow* owner) { owner_ = owner; }
  // The dialog deletes itself when it closes; null when the maker made none.
  HFrameWindow* create();

protected:
  explicit KytMWFormattedViewDialogFactory(Maker maker) : maker_(std::move(maker)) {}
  // What the kind gives its dialog before it is enabled.
  virtual void prepare(HFrameWindow&) {}

private:
  unsigned long dialogId_ = 0;
  HWindow* owner_ = nullptr;
  Maker maker_;
};

class KYT_EXPORT KytMWFormattedViewWindowcheckingErrorsFactoryFactory : public KytMWFormattedViewDialogFactory {
public:
  // maker: what is made in place of the dialog; empty for the dialog.
  explicit KytMWFormattedViewWindowcheckingErrorsFactoryFactory(Maker maker = {});
  ~KytMWFormattedViewWindowcheckingErrorsFactoryFactory() override;
  // The controller whose body errors the dialog lists.
  void setController(KytMWMessageProcessingController* controller) { controller_ = controller; }

protected:
  void prepare(HFrameWindow& dialog) override;

private:
  KytMWMessageProcessingController* controller_ = nullptr;
  std::unique_ptr<KytMWCheckingErrorsController> access_;
};

class KYT_EXPORT KytMWFormattedViewWindowpromptFactory : public KytMWFormattedViewDialogFactory {
public:
  explicit KytMWFormattedViewWindowpromptFactory(Maker maker = {});
};

class KYT_EXPORT KytMWFormattedViewWindowdeleteInsertFactory : public KytMWFormattedViewDialogFactory {
public:
  explicit KytMWFormattedViewWindowdeleteInsertFactory(Maker maker = {});
};
