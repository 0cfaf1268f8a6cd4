// The message box: a modal dialog of our own, so that closing it without a button is told apart
// from every button (it answers cancel).
#include <haldenui/HMessageBox.h>
#include <haldenui/HWindow.h>

#include "HaldenQt.h"

#include <halden/HException.h>
#include <loomkit/HKzMnemonicString.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

using haldenui::layerText;
using haldenui::toQt;

namespace {

using Responses = std::vector<HMessageBox::Response>;

struct ButtonSet {
  HStyle flag;
  Responses responses;
};

const std::vector<ButtonSet>& buttonSets() {
  using M = HMessageBox;
  static const std::vector<ButtonSet> sets = {
      {M::okButton, {M::ok}},
      {M::okCancelButton, {M::ok, M::cancel}},
      {M::cancelButton, {M::cancel}},
      {M::enterButton, {M::enter}},
      {M::enterCancelButton, {M::enter, M::cancel}},
      {M::retryCancelButton, {M::retry, M::cancel}},
      {M::abortRetryIgnoreButton, {M::abort, M::retry, M::ignore}},
      {M::yesNoButton, {M::yes, M::no}},
      {M::yesNoCancelButton, {M::yes, M::no, M::cancel}}};
  return sets;
}

// The texts mark their mnemonic with "~", as every resource text does.
HString buttonText(HMessageBox::Response response);
QString buttonLabel(HMessageBox::Response response) {
  return toQt(HKzMnemonicString::translateMnemonic(buttonText(response)));
}

HString buttonText(HMessageBox::Response response) {
  using M = HMessageBox;
  switch (response) {
  case M::ok: return layerText(haldenui::textOk);
  case M::cancel: return layerText(haldenui::textCancel);
  case M::abort: return layerText(haldenui::textAbort);
  case M::retry: return layerText(haldenui::textRetry);
  case M::ignore: return layerText(haldenui::textIgnore);
  case M::yes: return layerText(haldenui::textYes);
  case M::no: return layerText(haldenui::textNo);
  default: return layerText(haldenui::textEnter);
  }
}

QStyle::StandardPixmap iconFor(const HStyle& style, bool* any) {
  *any = true;
  if (style.contains(HMessageBox::errorIcon))
    return QStyle::SP_MessageBoxCritical;
  if (style.contains(HMessageBox::warningIcon))
    return QStyle::SP_MessageBoxWarning;
  if (style.contains(HMessageBox::queryIcon))
    return QStyle::SP_MessageBoxQuestion;
  if (style.contains(HMessageBox::informationIcon))
    return QStyle::SP_MessageBoxInformation;
  *any = false;
  return QStyle::SP_MessageBoxInformation;
}

} // namespace

HMessageBox::HMessageBox(HWindow* owner) : owner_(owner) {}
HMessageBox::~HMessageBox() = default;

HMessageBox& HMessageBox::setTitle(const char* title) {
  title_ = title ? title : "";
  return *this;
}

HMessageBox::Style HMessageBox::styleFor(Severity severity) {
  switch (severity) {
  case information: return okButton | informationIcon;
  case warning: return okButton | warningIcon;
  case actionable: return okButton | warningIcon;
  default: return okButton | errorIcon;
  }
}

HMessageBox::Response HMessageBox::show(const char* text, const Style& style, unsigned long helpId) {
  lastHelpId_ = helpId;
  Responses responses = {ok};
  for (const ButtonSet& set : buttonSets())
    if (style.contains(set.flag)) {
      responses = set.responses;
      break;
    }
  std::size_t defaultAt = 0;
  if (style.contains(defButton2))
    defaultAt = 1;
  else if (style.contains(defButton3))
    defaultAt = 2;
  defaultAt = std::min(defaultAt, responses.size() - 1);

  QWidget* parent = HWindow::isValid(owner_) ? owner_->widget()->window() : nullptr;
  // A box is answered, not minimised or resized: its frame has a title and a close button only.
  auto* dialog = new QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  dialog->setObjectName("HMessageBox");
  // A box given no title of its own carries its owner's, so that the window manager shows no
  // program name in its place.
  dialog->setWindowTitle(!title_.isEmpty() || !parent ? toQt(title_) : parent->windowTitle());
  dialog->setModal(true);
  auto* layout = new QVBoxLayout(dialog);
  auto* message = new QHBoxLayout;
  bool hasIcon = false;
  const QStyle::StandardPixmap pixmap = iconFor(style, &hasIcon);
  if (hasIcon) {
    auto* icon = new QLabel(dialog);
    icon->setObjectName("icon");
    icon->setProperty("haldenui.icon", static_cast<int>(pixmap));
    icon->setPixmap(dialog->style()->standardIcon(pixmap).pixmap(32, 32));
    message->addWidget(icon, 0, Qt::AlignTop);
  }
  auto* label = new QLabel(toQt(text), dialog);
  label->setObjectName("text");
  label->setWordWrap(true);
  message->addWidget(label, 1);
  layout->addLayout(message);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (std::size_t i = 0; i < responses.size(); ++i) {
    auto* button = new QPushButton(buttonLabel(responses[i]), dialog);
    button->setObjectName(QString::number(responses[i]));
    button->setAutoDefault(false);
    const int response = responses[i];
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, response] { dialog->done(response); });
    if (i == defaultAt) {
      button->setDefault(true);
      button->setFocus();
    }
    row->addWidget(button);
  }
  row->addStretch(1);
  layout->addLayout(row);
  // The window manager shortens a title that its frame has no room for, so the box is as wide
  // as its title (in the title bar's bolder letters, beside its buttons), as far as the screen
  // allows.
  QFont titleFont = dialog->font();
  titleFont.setBold(true);
  const QFontMetrics title(titleFont);
  const QScreen* screen =
      parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
  const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 1000;
  dialog->setMinimumWidth(
      std::min(room, title.horizontalAdvance(dialog->windowTitle()) + 4 * title.height()));
  const int answer = haldenui::runDialog(dialog).value_or(cancel);
  // Escape, the window's close and a dialog gone with its owner all end with no button: cancel.
  return answer >= ok && answer <= enter ? static_cast<Response>(answer) : cancel;
}

HMessageBox::Response HMessageBox::show(const char* text, Severity severity) {
  return show(text, styleFor(severity), 0);
}

HMessageBox::Response HMessageBox::show(const HResourceId& text, const Style& style, unsigned long helpId) {
  return show(text.string().c_str(), style, helpId);
}

HMessageBox::Response HMessageBox::show(const HResourceId& text, Severity severity) {
  return show(text.string().c_str(), styleFor(severity), 0);
}

HMessageBox::Response HMessageBox::show(const HException& exception, unsigned long helpId) {
  return show(exception.text(0), okButton | errorIcon, helpId);
}
