// The editor notification part: pair and pulse setters over twelve flags.
#include <kytdefs/KytMWMessageProcessingNotification.h>

// Tells an editor window which actions to offer and what has just happened, through flags whose
// changes go to observers under one id per flag. Cut, copy, paste, delete and insert each have a
// disable and an enable flag that setPair makes opposite; a failed retype and the opening of a
// prompt are pulses that fall back to 0. Observers are called only when a flag changes, and by
// then its new value is stored.
#define KYT_NOTIFICATION_ID(attribute) "KytMWMessageProcessingNotification::" attribute

// Only this id's text ends like its member name; the others leave out the ending Id, which matters
// when ids are compared by text.
const HNotificationId KytMWMessageProcessingNotification::readyId = KYT_NOTIFICATION_ID("readyId");
const HNotificationId KytMWMessageProcessingNotification::disableCutId =
    KYT_NOTIFICATION_ID("disableCut");
const HNotificationId KytMWMessageProcessingNotification::enableCutId =
    KYT_NOTIFICATION_ID("enableCut");
const HNotificationId KytMWMessageProcessingNotification::disableCopyId =
    KYT_NOTIFICATION_ID("disableCopy");
const HNotificationId KytMWMessageProcessingNotification::enableCopyId =
    KYT_NOTIFICATION_ID("enableCopy");
const HNotificationId KytMWMessageProcessingNotification::disablePasteId =
    KYT_NOTIFICATION_ID("disablePaste");
const HNotificationId KytMWMessageProcessingNotification::enablePasteId =
    KYT_NOTIFICATION_ID("enablePaste");
const HNotificationId KytMWMessageProcessingNotification::retypeFailedId =
    KYT_NOTIFICATION_ID("retypeFailed");
const HNotificationId KytMWMessageProcessingNotification::disableDeleteId =
    KYT_NOTIFICATION_ID("disableDelete");
const HNotificationId KytMWMessageProcessingNotification::enableDeleteId =
    KYT_NOTIFICATION_ID("enableDelete");
const HNotificationId KytMWMessageProcessingNotification::disableInsertId =
    KYT_NOTIFICATION_ID("disableInsert");
const HNotificationId KytMWMessageProcessingNotification::enableInsertId =
    KYT_NOTIFICATION_ID("enableInsert");
const HNotificationId KytMWMessageProcessingNotification::openPromptId =
    KYT_NOTIFICATION_ID("openPrompt");

#undef KYT_NOTIFICATION_ID

KytMWMessageProcessingNotification::KytMWMessageProcessingNotification() : HKzPart(readyId) {
  init();
}

KytMWMessageProcessingNotification::~KytMWMessageProcessingNotification() { term(); }

void KytMWMessageProcessingNotification::init() {
  // The flags are written directly, so the start state, with cut, copy and paste enabled, reaches
  // no observer.
  disableCut_ = disableCopy_ = disablePaste_ = 0;
  enableCut_ = enableCopy_ = enablePaste_ = 1;
  retypeFailed_ = openPrompt_ = 0;
  // Both sides of these two pairs start at 0. The first enableEnableDelete(1) therefore notifies,
  // whereas a first enableEnableCut(1) finds its flag already set and sends nothing.
  disableDelete_ = enableDelete_ = disableInsert_ = enableInsert_ = 0;
}

// On a fresh part, enableDisableCut(1) sets disableCut_ to 1, notifies under disableCutId and then
// sets enableCut_ to 0. An observer that looks at the partner during the call still sees its old
// value.
void KytMWMessageProcessingNotification::setPair(int& flag, int& partner, int value,
                                                 HNotificationId id) {
  if (value == flag) return;
  flag = value;
  notifyObservers(id);
  // The partner follows silently: the window listens to both events of a pair.
  partner = flag == 0 ? 1 : 0;
}

void KytMWMessageProcessingNotification::pulse(int& flag, int value, HNotificationId id) {
  if (value == flag) return;
  flag = value;
  notifyObservers(id);
  // The reset lets the next call with 1 notify again; a flag left at 1 would be stopped by the
  // comparison above.
  flag = 0;
}

// The argument sets the disable flag: 1 disables cutting, and 0 enables it again through the
// partner.
void KytMWMessageProcessingNotification::enableDisableCut(int value) {
  setPair(disableCut_, enableCut_, value, disableCutId);
}
// The id tells which side was set, not the resulting state: enableEnableCut(0) notifies under
// enableCutId although cutting is then disabled.
void KytMWMessageProcessingNotification::enableEnableCut(int value) {
  setPair(enableCut_, disableCut_, value, enableCutId);
}
void KytMWMessageProcessingNotification::enableDisableCopy(int value) {
  setPair(disableCopy_, enableCopy_, value, disableCopyId);
}
void KytMWMessageProcessingNotification::enableEnableCopy(int value) {
  setPair(enableCopy_, disableCopy_, value, enableCopyId);
}
void KytMWMessageProcessingNotification::enableDisablePaste(int value) {
  setPair(disablePaste_, enablePaste_, value, disablePasteId);
}
void KytMWMessageProcessingNotification::enableEnablePaste(int value) {
  setPair(enablePaste_, disablePaste_, value, enablePasteId);
}
void KytMWMessageProcessingNotification::enableRetypeFailed(int value) {
  pulse(retypeFailed_, value, retypeFailedId);
}
// Before either side of this pair has been set to 1, a call with 0 does nothing and both flags
// stay 0.
void KytMWMessageProcessingNotification::enableDisableDelete(int value) {
  setPair(disableDelete_, enableDelete_, value, disableDeleteId);
}
void KytMWMessageProcessingNotification::enableEnableDelete(int value) {
  setPair(enableDelete_, disableDelete_, value, enableDeleteId);
}
void KytMWMessageProcessingNotification::enableDisableInsert(int value) {
  setPair(disableInsert_, enableInsert_, value, disableInsertId);
}
void KytMWMessageProcessingNotification::enableEnableInsert(int value) {
  setPair(enableInsert_, disableInsert_, value, enableInsertId);
}
// The flag is 0 again on return, so an observer that wants its value must read it during the
// notification.
void KytMWMessageProcessingNotification::enableOpenPrompt(int value) {
  pulse(openPrompt_, value, openPromptId);
}
