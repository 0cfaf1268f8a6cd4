// The one message box of every client window. It shows a plain text, a numbered text or an
// exception of the host API; for an exception it first turns the exception's kind and data into a
// numbered text of "kytcmsg" and a help panel. The buttons, icon and default button follow from
// the text's identifier ("KYTnnnnX") when the caller gives no style.
#pragma once

#include <haldenui/HMessageBox.h>
#include <halden/HString.h>

class HException;
class HWindow;
class KytAPIException;
class KytAPICommError;
class KytAPIMessageError;
class KytAPIParseError;
class KytAPINoTreeMatch;
class KytAPIExecError;
class KytAPIMessageText;

class KYT_EXPORT KytCMessageBox : public HMessageBox {
public:
  explicit KytCMessageBox(HWindow* owner);
  ~KytCMessageBox() override;

  using HMessageBox::show;
  Response show(const char* text, const Style& style, unsigned long helpId) override;
  Response show(const HException& exception, unsigned long helpId) override;
  Response show(const KytAPIException& exception, unsigned long helpId);
  Response show(const KytAPICommError& exception, unsigned long helpId);
  Response show(const KytAPIMessageError& exception, unsigned long helpId);
  Response show(const KytAPIParseError& exception, unsigned long helpId);
  Response show(const KytAPINoTreeMatch& exception, unsigned long helpId);
  Response show(const KytAPIExecError& exception, unsigned long helpId);
  Response show(const KytAPIMessageText& text, unsigned long helpId);

  HString transformExceptionText(const HException& exception);
  HString transformExceptionText(const KytAPIException& exception);
  HString transformExceptionText(const KytAPICommError& exception);
  HString transformExceptionText(const KytAPIMessageError& exception);
  HString transformExceptionText(const KytAPIParseError& exception);
  HString transformExceptionText(const KytAPINoTreeMatch& exception);
  HString transformExceptionText(const KytAPIExecError& exception);
  HString transformedExceptionText() const { return text_; }

  unsigned long instanceNumber() const { return instanceNumber_; }
  unsigned long helpId() const { return helpId_; }
  bool hasHelpWindow() const { return hasHelpWindow_; }

  static unsigned long classCounter() { return classCounter_; }
  static constexpr const char* classId = "KytCMessageBox";

  // A text whose second word holds the identifier is shown from the identifier on.
  static HString applyIdentifierRule(const HString& text);

private:
  // The transformations with the caller's help id, for the kinds whose row lets it replace the
  // chosen one; the public ones pass 0.
  HString transformGeneral(const HException& exception, unsigned long helpId);
  HString transformParse(unsigned long helpId);
  HString transformNoTreeMatch(const KytAPINoTreeMatch& exception, unsigned long helpId);
  HString transformExec(unsigned long helpId);
  // Stores the text after the identifier rule and the help id; returns the text.
  HString keep(const HString& text, unsigned long helpId);
  Response showKept();

  unsigned long instanceNumber_;
  HString text_;
  unsigned long helpId_ = 0;
  bool hasHelpWindow_ = false;

  static unsigned long classCounter_;
};
