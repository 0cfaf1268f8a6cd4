// The formatted window of the envelopes: one notebook page per envelope.
#pragma once

#include <kytedit/KytMWMessagePartWindow.h>

#include <haldenui/HNotebook.h>

#include <memory>

class KYT_EXPORT KytMWEnvelopeViewWindow : public KytMWMessagePartWindow {
public:
  static constexpr unsigned long notebookId = 32776;

  KytMWEnvelopeViewWindow(unsigned long id, HWindow* parent, HWindow* owner);
  ~KytMWEnvelopeViewWindow() override;

  HNotebook& notebook() { return *notebook_; }
  // The envelope part the last check found in error, and whether the window shows that.
  const HString& messagePartInError() const { return partInError_; }
  void setMessagePartInError(const HString& part) { partInError_ = part; }
  int isCheckingErrors() const { return checkingErrors_; }
  void enableCheckingErrors(int on = 1) { checkingErrors_ = on != 0; }

private:
  HString partInError_;
  int checkingErrors_ = 0;
  std::unique_ptr<HNotebook> notebook_;
};
