// The printer selection window.
#include <kytsvc/HPrinterDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HCanvas.h>
#include <haldenui/HListControls.h>
#include <haldenui/HWindowSystem.h>

#include <QCoreApplication>

namespace {
constexpr const char* filePort = "FILE:";
} // namespace

HPrinterDialog::HPrinterDialog(HWindow* owner, HString queueName, HPrintSpooler& spooler)
    : HFrameWindow(windowId, HWindowSystem::desktopWindow(), owner, HRectangle(HSize(320, 240)),
                   titleBar | systemMenu | dialogBorder, "Select Printer"),
      HPrinterQueueHandler(std::move(queueName), HString(), spooler) {
  canvas_ = std::make_unique<HMultiCellCanvas>(canvasId, this, this);
  list_ = std::make_unique<HListBox>(listId, canvas_.get(), canvas_.get());
  buttons_ = std::make_unique<HSetCanvas>(buttonCanvasId, canvas_.get(), canvas_.get());
  ok_ = std::make_unique<HPushButton>(okId, buttons_.get(), buttons_.get(),
                                      HRectangle(), HPushButton::defaultStyle() | HPushButton::defaultButton);
  ok_->setText("&Ok");
  cancel_ = std::make_unique<HPushButton>(cancelId, buttons_.get(), buttons_.get());
  cancel_->setText("&Cancel");
  canvas_->addToCell(list_.get(), 2, 2, 3);
  canvas_->addToCell(buttons_.get(), 2, 4, 3);
  const unsigned long heights[] = {10, 40, 10, 10, 10};
  const unsigned long widths[] = {10, 25, 40, 20, 10};
  for (unsigned long i = 0; i < 5; ++i) {
    canvas_->setRowHeight(i + 1, heights[i], i + 1 == 2);
    canvas_->setColumnWidth(i + 1, widths[i], i + 1 >= 2 && i + 1 <= 4);
  }
  setClient(canvas_.get());
  // The caller reads the choice after the window has closed; its widgets go with the object.
  setDestroyOnClose(false);
  HCommandHandler::handleEventsFor(this);
  HSelectHandler::handleEventsFor(this);
}

HPrinterDialog::~HPrinterDialog() = default;

unsigned long HPrinterDialog::showModally() {
  addPrinters();
  list_->setFocus();
  const HWindow* over = HWindow::isValid(owner()) ? owner() : HWindowSystem::desktopWindow();
  if (over) {
    const HRectangle outer = over->rect();
    const HSize own = size();
    moveSizeTo(HRectangle(HPoint(outer.left() + (outer.width() - own.width()) / 2,
                                 outer.top() + (outer.height() - own.height()) / 2),
                          own));
  }
  return HFrameWindow::showModally();
}

void HPrinterDialog::addPrinters() {
  list_->removeAll();
  itemQueue_.assign(queueCount(), -1);
  if (!queueName().isEmpty() &&
      findQueue(queueName().c_str(), queueInfo(), static_cast<unsigned int>(queueCount())) < 0)
    getDefaultSystemQueue();
  unsigned long toSelect = 0;
  for (unsigned long i = 0; i < queueCount(); ++i) {
    const HPrintQueueInfo& queue = queueInfo()[i];
    if (queue.portName == filePort)
      continue;
    const unsigned long item = list_->addAsLast(queue.comment.isEmpty() ? queue.printerName.c_str() : queue.comment.c_str());
    itemQueue_[item] = static_cast<long>(i);
    if (queue.printerName == queueName())
      toSelect = item;
  }
  list_->select(toSelect);
}

bool HPrinterDialog::command(HCommandEvent& event) {
  switch (event.commandId()) {
  case okId: {
    const unsigned long item = list_->selection();
    if (item < itemQueue_.size() && itemQueue_[item] >= 0)
      setQueueName(queueInfo()[itemQueue_[item]].printerName);
    result_ = 1;
    dismiss(1);
    return true;
  }
  case cancelId:
    result_ = 0;
    dismiss(2);
    return true;
  default:
    return false;
  }
}

// Enter and a double click on an item are the OK command, sent once the event is over.
bool HPrinterDialog::enter(HControlEvent&) {
  const Guard self = guard();
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [self] {
        if (auto* window = self.get()) {
          HCommandEvent ok(okId, HCommandEvent::other, window);
          window->sendEvent(ok);
        }
      },
      Qt::QueuedConnection);
  return true;
}
