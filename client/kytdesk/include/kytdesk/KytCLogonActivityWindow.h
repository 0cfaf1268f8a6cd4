// The busy window of a local logon: two fixed texts and a line of dots that grows at each tick of
// its timer, from one to 21 dots and again from one. From its ready event on it shows the wait
// pointer and is disabled, so it takes no input.
#pragma once

#include <haldenui/HCanvas.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HTextControl.h>
#include <kytsvc/KytCTimer.h>

class KYT_EXPORT KytCLogonActivityWindow : public HFrameWindow, public HObserver {
public:
  static const HNotificationId readyId;
  static constexpr const char* classId = "KytCLogonActivityWindow";
  static constexpr unsigned long canvasId = 32776;
  static constexpr unsigned long windowId = 14900;
  static constexpr unsigned long tickInterval = 500;

  KytCLogonActivityWindow(unsigned long id, HWindow* parent, HWindow* owner,
                          const HRectangle& rect = defaultFramingSpec(), const HStyle& style = defaultStyle(),
                          const char* title = nullptr);
  ~KytCLogonActivityWindow() override;

  static HRectangle defaultFramingSpec();
  static HStyle defaultStyle();
  static HString defaultTitle();

  virtual KytCLogonActivityWindow& initializePart();

  HStaticText& dotLine() { return dots_; }
  HStaticText& firstText() { return first_; }
  HStaticText& secondText() { return second_; }
  KytCTimer& timer() { return timer_; }
  unsigned long instanceNumber() const { return instanceNumber_; }
  static unsigned long classCounter() { return classCounter_; }

  HObserver& dispatchNotificationEvent(const HNotificationEvent& event) override;

private:
  void advanceDots();

  HMultiCellCanvas canvas_;
  HStaticText first_;
  HStaticText dots_;
  HStaticText second_;
  KytCTimer timer_;
  unsigned long instanceNumber_;
  static unsigned long classCounter_;
};
