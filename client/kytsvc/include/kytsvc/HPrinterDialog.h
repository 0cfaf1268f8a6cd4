// The "Select Printer" window: the queues (but those printing to "FILE:") in a list, the queue
// of the handler selected; OK makes the selected one the queue name. Modal.
#pragma once

#include <kytsvc/HPrinterQueueHandler.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HHandler.h>

#include <memory>

class HListBox;
class HMultiCellCanvas;
class HPushButton;
class HSetCanvas;

class KYT_EXPORT HPrinterDialog : public HFrameWindow,
                                  public HCommandHandler,
                                  public HSelectHandler,
                                  public HPrinterQueueHandler {
public:
  static constexpr unsigned long windowId = 5000;
  static constexpr unsigned long canvasId = 5100;
  static constexpr unsigned long buttonCanvasId = 5110;
  static constexpr unsigned long listId = 5200;
  static constexpr unsigned long okId = 1;
  static constexpr unsigned long cancelId = 2;

  HPrinterDialog(HWindow* owner, HString queueName, HPrintSpooler& spooler = HPrintSpooler::system());
  ~HPrinterDialog() override;

  // Fills the list, centres the window over its owner and shows it modally; the value it was
  // dismissed with (1 OK, 2 Cancel, 0 closed otherwise).
  unsigned long showModally();
  void addPrinters();
  // 1 after OK (and before any choice), 0 after Cancel.
  int dialogResult() const { return result_; }

  bool enter(HControlEvent& event) override;
  bool command(HCommandEvent& event) override;

  HListBox* listBox() const { return list_.get(); }

private:
  std::unique_ptr<HMultiCellCanvas> canvas_;
  std::unique_ptr<HListBox> list_;
  std::unique_ptr<HSetCanvas> buttons_;
  std::unique_ptr<HPushButton> ok_;
  std::unique_ptr<HPushButton> cancel_;
  // The queue index of each list item.
  std::vector<long> itemQueue_;
  int result_ = 1;
};
