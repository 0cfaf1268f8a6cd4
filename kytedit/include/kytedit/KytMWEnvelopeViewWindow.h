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

private:
  std::unique_ptr<HNotebook> notebook_;
};
