// The change-password dialog of the logon window.
#include <kytdesk/KytCLogonViewChangePW.h>

#include <haldenui/HWindowSystem.h>

namespace {

constexpr KytCLogonPasswordDialog::Resources resources{900, 901, 902, 903, 904, 905, 906, 907, 908,
                                                       1102, 1104, KytCLogonViewChangePW::frameHelpId, 9};

} // namespace

const HNotificationId KytCLogonViewChangePW::readyId = "KytCLogonViewChangePW::readyId";
const HNotificationId KytCLogonViewChangePW::EntryNewPasswordTextId = "KytCLogonViewChangePW::EntryNewPasswordText";
unsigned long KytCLogonViewChangePW::classCounter_ = 0;

KytCLogonViewChangePW::KytCLogonViewChangePW(unsigned long id, HWindow* parent, HWindow* owner,
                                             const HRectangle& rect, const HStyle& style)
    : KytCLogonPasswordDialog(classId, classCounter_, resources, id, parent, owner, rect, style) {
  flyOverOffOnClose_ = true;
}

KytCLogonViewChangePW::~KytCLogonViewChangePW() = default;

HRectangle KytCLogonViewChangePW::defaultFramingSpec() {
  const HPoint desktop = HWindowSystem::desktopWindow()->rect().topLeft();
  return HRectangle(HPoint(desktop.x() + 31, desktop.y() + 31), HSize(329, 238));
}

KytCLogonViewChangePW& KytCLogonViewChangePW::initializePart() {
  initializeDialog(readyId);
  return *this;
}

KytCLogonViewChangePW& KytCLogonViewChangePW::setEntryNewPasswordText(const HString& text) {
  firstField().setText(text);
  return *this;
}

bool KytCLogonViewChangePW::entriesComplete() const {
  const HString entered = firstField().text();
  return !entered.isEmpty() && entered == secondField().text();
}

void KytCLogonViewChangePW::fieldChanged(HEntryField& field) {
  if (&field == &firstField())
    notify(EntryNewPasswordTextId, HEventData(field.text()));
}

void KytCLogonViewChangePW::cancelled() { firstField().setText(""); }
