// The password mismatch dialog of the logon window.
#include <kytdesk/KytCLogonViewMismatchPW.h>

#include <haldenui/HWindowSystem.h>

namespace {

constexpr KytCLogonPasswordDialog::Resources resources{2200, 2201, 2202, 2203, 2204, 2205, 2206, 2207, 2208,
                                                       2302, 2303, KytCLogonViewMismatchPW::frameHelpId, 10};

} // namespace

const HNotificationId KytCLogonViewMismatchPW::readyId = "KytCLogonViewMismatchPW::readyId";
const HNotificationId KytCLogonViewMismatchPW::EntrySystemPasswordTextId =
    "KytCLogonViewMismatchPW::EntrySystemPasswordText";
const HNotificationId KytCLogonViewMismatchPW::EntryZantoPasswordTextId =
    "KytCLogonViewMismatchPW::EntryZantoPasswordText";
unsigned long KytCLogonViewMismatchPW::classCounter_ = 0;

KytCLogonViewMismatchPW::KytCLogonViewMismatchPW(unsigned long id, HWindow* parent, HWindow* owner,
                                                 const HRectangle& rect, const HStyle& style)
    : KytCLogonPasswordDialog(classId, classCounter_, resources, id, parent, owner, rect, style) {
  // Neither Cancel nor Help is a tab stop here.
  cancelButton().enableTabStop(false);
  helpButton().enableTabStop(false);
}

KytCLogonViewMismatchPW::~KytCLogonViewMismatchPW() = default;

HRectangle KytCLogonViewMismatchPW::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 26, desktop.y() + 27), HSize(409, 230));
}

KytCLogonViewMismatchPW& KytCLogonViewMismatchPW::initializePart() {
  initializeDialog(readyId);
  return *this;
}

KytCLogonViewMismatchPW& KytCLogonViewMismatchPW::setEntryZantoPasswordText(const HString& text) {
  firstField().setText(text);
  return *this;
}

KytCLogonViewMismatchPW& KytCLogonViewMismatchPW::setEntrySystemPasswordText(const HString& text) {
  secondField().setText(text);
  return *this;
}

bool KytCLogonViewMismatchPW::entriesComplete() const {
  return !firstField().text().isEmpty() && !secondField().text().isEmpty();
}

void KytCLogonViewMismatchPW::fieldChanged(HEntryField& field) {
  notify(&field == &firstField() ? EntryZantoPasswordTextId : EntrySystemPasswordTextId, HEventData(field.text()));
}

void KytCLogonViewMismatchPW::cancelled() {
  firstField().setText("");
  secondField().setText("");
}
