// The editor notification part of one formatted window: the screen objects say through it which
// editing commands apply now (cut, copy, paste, delete and insert of an occurrence) and ask the
// window for a prompt or a reject after a failed retype; the window observes its events. It knows
// neither windows nor screen objects.
#pragma once

#include <loomkit/HKzConnectionList.h>

#include <kyt/Export.h>

class KYT_EXPORT KytMWMessageProcessingNotification : public HKzPart {
public:
  static const HNotificationId readyId;
  static const HNotificationId disableCutId;
  static const HNotificationId enableCutId;
  static const HNotificationId disableCopyId;
  static const HNotificationId enableCopyId;
  static const HNotificationId disablePasteId;
  static const HNotificationId enablePasteId;
  static const HNotificationId retypeFailedId;
  static const HNotificationId disableDeleteId;
  static const HNotificationId enableDeleteId;
  static const HNotificationId disableInsertId;
  static const HNotificationId enableInsertId;
  static const HNotificationId openPromptId;

  KytMWMessageProcessingNotification();
  ~KytMWMessageProcessingNotification() override;
  KytMWMessageProcessingNotification(const KytMWMessageProcessingNotification&) = delete;
  KytMWMessageProcessingNotification& operator=(const KytMWMessageProcessingNotification&) = delete;

  // The two flags of a pair always hold opposite values once either setter has run; a setter
  // announces only its own flag, and only when the value changes.
  virtual int isDisableCut() const { return disableCut_; }
  virtual void enableDisableCut(int value);
  virtual int isEnableCut() const { return enableCut_; }
  virtual void enableEnableCut(int value);
  virtual int isDisableCopy() const { return disableCopy_; }
  virtual void enableDisableCopy(int value);
  virtual int isEnableCopy() const { return enableCopy_; }
  virtual void enableEnableCopy(int value);
  virtual int isDisablePaste() const { return disablePaste_; }
  virtual void enableDisablePaste(int value);
  virtual int isEnablePaste() const { return enablePaste_; }
  virtual void enableEnablePaste(int value);
  // Pulses: every nonzero value raises one event and the flag reads 0 again afterwards.
  virtual int isRetypeFailed() const { return retypeFailed_; }
  virtual void enableRetypeFailed(int value);
  virtual int isDisableDelete() const { return disableDelete_; }
  virtual void enableDisableDelete(int value);
  virtual int isEnableDelete() const { return enableDelete_; }
  virtual void enableEnableDelete(int value);
  virtual int isDisableInsert() const { return disableInsert_; }
  virtual void enableDisableInsert(int value);
  virtual int isEnableInsert() const { return enableInsert_; }
  virtual void enableEnableInsert(int value);
  virtual int isOpenPrompt() const { return openPrompt_; }
  virtual void enableOpenPrompt(int value);

private:
  void init();
  void term() {}
  void setPair(int& flag, int& partner, int value, HNotificationId id);
  void pulse(int& flag, int value, HNotificationId id);

  // Cut, copy and paste start enabled; delete and insert start with both flags 0.
  int disableCut_ = 0;
  int enableCut_ = 1;
  int disableCopy_ = 0;
  int enableCopy_ = 1;
  int disablePaste_ = 0;
  int enablePaste_ = 1;
  int retypeFailed_ = 0;
  int disableDelete_ = 0;
  int enableDelete_ = 0;
  int disableInsert_ = 0;
  int enableInsert_ = 0;
  int openPrompt_ = 0;
};
