// The password mismatch dialog: the host's product password and the operator's system password,
// published as EntryZantoPasswordText and EntrySystemPasswordText. OK is enabled while both
// fields hold text; the two are not compared.
#pragma once

#include <kytdesk/KytCLogonPasswordDialog.h>

class KYT_EXPORT KytCLogonViewMismatchPW : public KytCLogonPasswordDialog {
public:
  static const HNotificationId readyId;
  static const HNotificationId EntrySystemPasswordTextId;
  static const HNotificationId EntryZantoPasswordTextId;
  static constexpr const char* classId = "KytCLogonViewMismatchPW";
  static constexpr unsigned long frameHelpId = 2300;

  KytCLogonViewMismatchPW(unsigned long id, HWindow* parent, HWindow* owner,
                          const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle());
  ~KytCLogonViewMismatchPW() override;

  static HRectangle defaultFramingSpec();

  virtual KytCLogonViewMismatchPW& initializePart();

  HString EntryZantoPasswordText() const { return firstField().text(); }
  KytCLogonViewMismatchPW& setEntryZantoPasswordText(const HString& text);
  HString EntrySystemPasswordText() const { return secondField().text(); }
  KytCLogonViewMismatchPW& setEntrySystemPasswordText(const HString& text);

  static unsigned long classCounter() { return classCounter_; }

protected:
  bool entriesComplete() const override;
  void fieldChanged(HEntryField& field) override;
  void cancelled() override;

private:
  static unsigned long classCounter_;
};
