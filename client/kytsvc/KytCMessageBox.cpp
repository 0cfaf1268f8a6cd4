// The client's message box: the style and help panel taken from the text's identifier, and the
// answer of a box closed without a button mapped to what its buttons mean.
#include <kytsvc/KytCMessageBox.h>

#include <haldenui/HHelpWindow.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytsvc/KytCObjectTrace.h>

#include <halden/HException.h>

#include <typeinfo>

unsigned long KytCMessageBox::classCounter_ = 0;

KytCMessageBox::KytCMessageBox(HWindow* owner)
    : HMessageBox(owner), instanceNumber_(++classCounter_),
      hasHelpWindow_(HHelpWindow::hasHelpWindow(owner)) {
  KytCObjectTrace::write(KytCObjectTrace::created, classId, instanceNumber_);
}

KytCMessageBox::~KytCMessageBox() {
  KytCObjectTrace::write(KytCObjectTrace::destroyed, classId, instanceNumber_);
}

namespace {

bool hasAnyFlag(const HMessageBox::Style& style) {
  return style.containsAny(HMessageBox::buttonMask) || style.containsAny(HMessageBox::iconMask) ||
         style.containsAny(HMessageBox::defaultButtonMask);
}

// The style of a text shown without one: the severity letter ending its first word.
HMessageBox::Style styleOfIdentifier(const HString& text) {
  const HString first = text.word(1);
  const char severity = first.isEmpty() ? ' ' : first.charAt(first.length());
  switch (severity) {
  case 'A': return HMessageBox::yesNoButton | HMessageBox::queryIcon;
  case 'W': return HMessageBox::yesNoButton | HMessageBox::warningIcon | HMessageBox::defButton2;
  case 'E': return HMessageBox::okButton | HMessageBox::errorIcon;
  default: return HMessageBox::okButton | HMessageBox::informationIcon;
  }
}

// "KYTnnnnX ..." has help panel 20000 + nnnn.
unsigned long helpIdOfIdentifier(const HString& text) {
  if (!text.word(1).includes("KYT"))
    return 0;
  const HString digits = text.subString(4, 4);
  return digits.isDigits() ? 20000 + static_cast<unsigned long>(digits.asLong()) : 0;
}

HMessageBox::Response answerOfCancel(const HMessageBox::Style& style) {
  if (style.contains(HMessageBox::abortRetryIgnoreButton))
    return HMessageBox::abort;
  if (style.contains(HMessageBox::enterButton))
    return HMessageBox::enter;
  if (style.contains(HMessageBox::okButton))
    return HMessageBox::ok;
  if (style.contains(HMessageBox::yesNoButton))
    return style.containsAny(HMessageBox::defButton2 | HMessageBox::defButton3) ? HMessageBox::no
                                                                                : HMessageBox::yes;
  return HMessageBox::cancel;
}

} // namespace

HString KytCMessageBox::applyIdentifierRule(const HString& text) {
  if (!text.word(2).includes("KYT"))
    return text;
  HString rest = text;
  rest.stripLeading();
  const HString::Position gap = rest.indexOfAnyOf(" \t\n\r\v\f");
  rest.remove(1, gap - 1);
  return rest.stripLeading();
}

HMessageBox::Response KytCMessageBox::show(const char* text, const Style& style, unsigned long helpId) {
  const HString shown = text ? text : "";
  const Style used = hasAnyFlag(style) ? style : styleOfIdentifier(shown);
  if (helpId == 0)
    helpId = helpIdOfIdentifier(shown);
  if (!hasHelpWindow_)
    helpId = 0;
  const Response answer = HMessageBox::show(shown.c_str(), used | moveable, helpId);
  return answer == cancel ? answerOfCancel(used) : answer;
}

HMessageBox::Response KytCMessageBox::show(const KytAPIMessageText& text, unsigned long helpId) {
  HString copy = const_cast<KytAPIMessageText&>(text).text();
  return show(applyIdentifierRule(copy).c_str(), Style(), helpId);
}

// Exact classes only: a derived kind that the table does not name takes the general row.
HMessageBox::Response KytCMessageBox::show(const HException& exception, unsigned long helpId) {
  const std::type_info& kind = typeid(exception);
  if (kind == typeid(KytAPICommError))
    return show(static_cast<const KytAPICommError&>(exception), helpId);
  if (kind == typeid(KytAPIParseError))
    return show(static_cast<const KytAPIParseError&>(exception), helpId);
  if (kind == typeid(KytAPINoTreeMatch))
    return show(static_cast<const KytAPINoTreeMatch&>(exception), helpId);
  if (kind == typeid(KytAPIException) || kind == typeid(KytAPIServerError) ||
      kind == typeid(KytAPIUserError) || kind == typeid(KytAPIMsgListError) ||
      kind == typeid(KytAPITmpListError) || kind == typeid(KytAPITemplateError) ||
      kind == typeid(KytAPIUserExitError))
    return show(static_cast<const KytAPIException&>(exception), helpId);
  if (kind == typeid(KytAPIMessageError))
    return show(static_cast<const KytAPIMessageError&>(exception), helpId);
  if (kind == typeid(KytAPIExecError))
    return show(static_cast<const KytAPIExecError&>(exception), helpId);
  transformGeneral(exception, helpId);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPIException& exception, unsigned long) {
  transformExceptionText(exception);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPICommError& exception, unsigned long) {
  transformExceptionText(exception);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPIMessageError& exception, unsigned long) {
  transformExceptionText(exception);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPIParseError&, unsigned long helpId) {
  transformParse(helpId);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPINoTreeMatch& exception, unsigned long helpId) {
  transformNoTreeMatch(exception, helpId);
  return showKept();
}

HMessageBox::Response KytCMessageBox::show(const KytAPIExecError&, unsigned long helpId) {
  transformExec(helpId);
  return showKept();
}

HMessageBox::Response KytCMessageBox::showKept() { return show(text_.c_str(), Style(), helpId_); }

HString KytCMessageBox::keep(const HString& text, unsigned long helpId) {
  text_ = applyIdentifierRule(text);
  helpId_ = helpId;
  return text_;
}
