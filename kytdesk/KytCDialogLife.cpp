/*
 * Marks a dialog class active while its dialog lives and traces numbered starts and ends, ignoring
 * an end without a start or a repeated one.
 */
#include <kytdesk/KytCDialogLife.h>

#include <kytsvc/KytCObjectTrace.h>

void KytCDialogLife::start(Class& of) {
  class_ = &of;
  number_ = ++of.counter;
  of.active = 1;
  ended_ = false;
  KytCObjectTrace::write(KytCObjectTrace::created, of.id, number_);
}

void KytCDialogLife::end() {
  if (!class_ || ended_)
    return;
  ended_ = true;
  class_->active = 0;
  KytCObjectTrace::write(KytCObjectTrace::destroyed, class_->id, number_);
}
