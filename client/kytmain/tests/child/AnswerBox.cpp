// Preloaded into a child bin/kyt by the start-up tests: the text of each modal window that opens
// goes to standard error and the window is answered with OK, so that the program's own road runs
// to its end unattended.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

void answerModalWindows() {
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, [] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    if (auto* label = modal->findChild<QLabel*>("text"))
      std::fprintf(stderr, "box: %s\n", qPrintable(label->text()));
    if (auto* ok = modal->findChild<QPushButton*>("1"))
      ok->click();
    else
      modal->close();
  });
  timer->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(answerModalWindows)
