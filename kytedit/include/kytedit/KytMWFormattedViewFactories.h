// The body window's dialog factories: each makes its dialog with its identifier, the desktop as
// parent and the body window as owner, through the maker installed for its kind (the real dialog
// unless another is installed), enables it and its notification, initialises its part and
// announces it with newObjectCreatedId.
#pragma once

#include <loomkit/HKzVariable.h>

#include <functional>
#include <memory>

class HFrameWindow;
class HWindow;
class KytMWCheckingErrorsController;
class KytMWMessageProcessingController;

class KYT_EXPORT KytMWFormattedViewDialogFactory : public HKzFactoryPart {
public:
  using Maker = std::function<HFrameWindow*(unsigned long id, HWindow* parent, HWindow* owner)>;

  unsigned long dialogId() const { return dialogId_; }
  void setDialogId(unsigned long id) { dialogId_ = id; }
  HWindow* ownerWindow() const { return owner_; }
  void setOwnerWindow(HWindow* owner) { owner_ = owner; }
  // The dialog deletes itself when it closes; null when no maker is installed.
  HFrameWindow* create();

protected:
  explicit KytMWFormattedViewDialogFactory(const Maker* installed) : installed_(installed) {}
  // What the kind gives its dialog before it is enabled.
  virtual void prepare(HFrameWindow&) {}

private:
  unsigned long dialogId_ = 0;
  HWindow* owner_ = nullptr;
  const Maker* installed_;
};

class KYT_EXPORT KytMWFormattedViewWindowcheckingErrorsFactoryFactory : public KytMWFormattedViewDialogFactory {
public:
  KytMWFormattedViewWindowcheckingErrorsFactoryFactory();
  ~KytMWFormattedViewWindowcheckingErrorsFactoryFactory() override;
  // The controller whose body errors the dialog lists.
  void setController(KytMWMessageProcessingController* controller) { controller_ = controller; }
  // The maker for every body window; returns the one it replaces.
  static Maker install(Maker maker);

protected:
  void prepare(HFrameWindow& dialog) override;

private:
  KytMWMessageProcessingController* controller_ = nullptr;
  std::unique_ptr<KytMWCheckingErrorsController> access_;
};

class KYT_EXPORT KytMWFormattedViewWindowpromptFactory : public KytMWFormattedViewDialogFactory {
public:
  KytMWFormattedViewWindowpromptFactory();
  static Maker install(Maker maker);
};

class KYT_EXPORT KytMWFormattedViewWindowdeleteInsertFactory : public KytMWFormattedViewDialogFactory {
public:
  KytMWFormattedViewWindowdeleteInsertFactory();
  static Maker install(Maker maker);
};
