#include <kytdesk/KytCDialogParts.h>

#include "DialogConnections.h"

#include <kytsvc/KytCObjectTrace.h>

namespace {

const HStyle outsideTabs = HPushButton::defaultStyle() & ~(HWindow::tabStop | HWindow::group);

} // namespace

KytCDialogButtonBar::KytCDialogButtonBar(unsigned long id, HWindow* canvas, const HStyle& okStyle)
    : HSetCanvas(id, canvas, canvas),
      ok(id + 1, this, this, HRectangle(), HPushButton::defaultStyle() | HWindow::group | HWindow::tabStop | okStyle),
      cancel(id + 2, this, this, HRectangle(), outsideTabs),
      help(id + 3, this, this, HRectangle(), outsideTabs | HPushButton::help | HButton::noPointerFocus) {
  setDeckCount(1).setMargin(HSize(5, 5)).setPad(HSize(8, 0));
}

KytCDialogButtonBar& KytCDialogButtonBar::setTexts(const Texts& texts) {
  ok.setText(kytdesk_detail::mnemonicText(texts.okText)).setHelpId(texts.okHelp);
  cancel.setText(kytdesk_detail::mnemonicText(texts.cancelText)).setHelpId(texts.cancelHelp);
  help.setText(kytdesk_detail::resourceText(texts.helpText)).setHelpId(texts.helpHelp);
  return *this;
}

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
