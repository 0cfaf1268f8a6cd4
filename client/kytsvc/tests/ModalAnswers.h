// Answers the modal windows a test expects, in turn: each answer acts on the next modal window
// that comes up, and what came up is written down (a message box by its identifier, the
// location dialog as "location"). A window that is still up after its answer is not answered
// twice; modal windows that come after the last answer are closed and noted as unexpected.
#pragma once

#include <kytsvc/KytCProfileLocationView.h>

#include <haldenui/HFrameWindow.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class ModalAnswers {
public:
  using Answer = std::function<void(QWidget*)>;

  explicit ModalAnswers(std::vector<Answer> answers) : answers_(std::move(answers)) {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
    clock_.start();
    timer_.start();
  }

  const std::vector<std::string>& seen() const { return seen_; }
  bool allAnswered() const { return next_ == answers_.size(); }

  // The location dialog: types the text (when not null) and presses the button.
  static Answer location(const char* text, bool ok = true) {
    return [text, ok](QWidget* modal) {
      auto* view = dynamic_cast<KytCProfileLocationView*>(HWindow::windowFor(modal));
      if (!view) return;
      if (text) QTest::keyClicks(view->pathEntryField().widget(), text);
      (ok ? view->okButton() : view->cancelButton()).click();
    };
  }
  static Answer close() {
    return [](QWidget* modal) { modal->close(); };
  }

private:
  static std::string describe(QWidget* modal) {
    if (dynamic_cast<KytCProfileLocationView*>(HWindow::windowFor(modal))) return "location";
    for (QLabel* label : modal->findChildren<QLabel*>())
      if (label->text().startsWith("KYT")) return label->text().left(8).toStdString();
    return "other";
  }

  void tick() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_) {
      if (clock_.elapsed() > 10000) timer_.stop();
      return;
    }
    last_ = modal;
    clock_.restart();
    seen_.push_back(describe(modal));
    if (next_ < answers_.size()) {
      answers_[next_++](modal);
      return;
    }
    seen_.back() += " (unexpected)";
    if (auto* frame = dynamic_cast<HFrameWindow*>(HWindow::windowFor(modal)))
      frame->dismiss(0);
    else
      modal->close();
  }

  std::vector<Answer> answers_;
  std::size_t next_ = 0;
  std::vector<std::string> seen_;
  QPointer<QWidget> last_;
  QTimer timer_;
  QElapsedTimer clock_;
};
