// Helpers of window tests.
#include <testkit/WindowTest.h>

#include <haldenui/HFrameWindow.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <memory>

namespace testkit {

namespace {

void closeModal(QWidget* modal) {
  // A plain dialog finds its owner's frame up its parents: only a frame that is the modal
  // window itself is dismissed.
  auto* frame = dynamic_cast<HFrameWindow*>(HWindow::windowFor(modal));
  if (frame && frame->widget() && frame->widget()->window() == modal)
    frame->dismiss(0);
  else if (auto* dialog = qobject_cast<QDialog*>(modal))
    dialog->reject();
  else
    modal->close();
}

// The watch lives as long as its timer's connection holds it; the timer goes once the watch
// is over (or with the application).
struct ModalWatch {
  std::function<void(QWidget*)> action;
  std::function<bool(QWidget*)> passOver;
  int timeout = 0;
  QElapsedTimer clock;
  QPointer<QWidget> acted;
  bool hasActed = false;
  // An action that waits runs the event loop, and with it this watch's timer: the watch holds
  // still until the action is back, or it would close the window under the action's feet.
  bool inAction = false;
  QTimer* timer = nullptr;
  void finish() {
    timer->stop();
    timer->deleteLater();
  }
};

} // namespace

void whenModal(std::function<void(QWidget*)> action, int timeoutMilliseconds) {
  whenModal(std::move(action), nullptr, timeoutMilliseconds);
}

void whenModal(std::function<void(QWidget*)> action, std::function<bool(QWidget*)> passOver,
               int timeoutMilliseconds) {
  auto watch = std::make_shared<ModalWatch>();
  watch->action = std::move(action);
  watch->passOver = std::move(passOver);
  watch->timeout = timeoutMilliseconds;
  watch->clock.start();
  watch->timer = new QTimer(QCoreApplication::instance());
  watch->timer->setInterval(10);
  QObject::connect(watch->timer, &QTimer::timeout, watch->timer, [watch] {
    if (watch->inAction)
      return;
    QWidget* modal = QApplication::activeModalWidget();
    if (!watch->hasActed) {
      if (modal && modal->isVisible() && !(watch->passOver && watch->passOver(modal))) {
        watch->hasActed = true;
        watch->acted = modal;
        watch->inAction = true;
        watch->action(modal);
        watch->inAction = false;
        watch->clock.restart();
        return;
      }
      if (watch->clock.elapsed() > watch->timeout) {
        ADD_FAILURE() << "no modal window came within " << watch->timeout << " ms";
        watch->finish();
      }
      return;
    }
    if (!watch->acted || !watch->acted->isVisible() || QApplication::activeModalWidget() != watch->acted) {
      watch->finish();
      return;
    }
    if (watch->clock.elapsed() > watch->timeout) {
      ADD_FAILURE() << "the modal window was still up " << watch->timeout << " ms after the action";
      closeModal(watch->acted);
    }
  });
  watch->timer->start();
}

void answerMessageBox(int response, QString* text) {
  whenModal([response, text](QWidget* modal) {
    if (text)
      if (auto* label = modal->findChild<QLabel*>("text"))
        *text = label->text();
    if (auto* button = modal->findChild<QPushButton*>(QString::number(response)))
      button->click();
    else
      modal->close();
  });
}

HWindow* findWindow(HWindow* root, unsigned long id) {
  if (!root)
    return nullptr;
  return root->id() == id ? root : root->windowWithId(id);
}

void processPending() {
  for (int round = 0; round < 3; ++round) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

} // namespace testkit
