// The change-password dialog: the new password typed twice. OK is enabled while both fields hold
// the same non-empty text; the new password is published as EntryNewPasswordText, which the
// logon window keeps bound to its own new-password part.
#pragma once

#include <kytdesk/KytCLogonPasswordDialog.h>

class KYT_EXPORT KytCLogonViewChangePW : public KytCLogonPasswordDialog {
public:
  static const HNotificationId readyId;
  static const HNotificationId EntryNewPasswordTextId;
  static constexpr const char* classId = "KytCLogonViewChangePW";
  static constexpr unsigned long frameHelpId = 950;

  KytCLogonViewChangePW(unsigned long id, HWindow* parent, HWindow* owner,
                        const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle());
  ~KytCLogonViewChangePW() override;

  static HRectangle defaultFramingSpec();

  virtual KytCLogonViewChangePW& initializePart();

  HString EntryNewPasswordText() const { return firstField().text(); }
  KytCLogonViewChangePW& setEntryNewPasswordText(const HString& text);

  static unsigned long classCounter() { return classCounter_; }

protected:
  bool entriesComplete() const override;
  void fieldChanged(HEntryField& field) override;
  void cancelled() override;

private:
  static unsigned long classCounter_;
};
