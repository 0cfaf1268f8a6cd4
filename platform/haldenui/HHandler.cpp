// Handlers: attaching to windows and taking the events of their kind apart.
#include <haldenui/HHandler.h>
#include <haldenui/HWindow.h>

#include <algorithm>

HHandler::HHandler() = default;

HHandler::~HHandler() {
  for (HWindow* window : windows_)
    window->removeHandler(this);
}

HHandler& HHandler::handleEventsFor(HWindow* window) {
  if (!window || isHandling(window))
    return *this;
  window->addHandler(this);
  windows_.push_back(window);
  return *this;
}

HHandler& HHandler::stopHandlingEventsFor(HWindow* window) {
  if (!isHandling(window))
    return *this;
  window->removeHandler(this);
  forget(window);
  return *this;
}

bool HHandler::dispatchHandlerEvent(HEvent&) { return false; }

bool HHandler::isHandling(const HWindow* window) const {
  return std::find(windows_.begin(), windows_.end(), window) != windows_.end();
}

void HHandler::forget(HWindow* window) {
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

bool HCommandHandler::dispatchHandlerEvent(HEvent& event) {
  auto* command = dynamic_cast<HCommandEvent*>(&event);
  if (!command)
    return false;
  return command->isSystemCommand() ? systemCommand(*command) : this->command(*command);
}
bool HCommandHandler::command(HCommandEvent&) { return false; }
bool HCommandHandler::systemCommand(HCommandEvent&) { return false; }

bool HKeyboardHandler::dispatchHandlerEvent(HEvent& event) {
  auto* keyEvent = dynamic_cast<HKeyboardEvent*>(&event);
  if (!keyEvent)
    return false;
  bool consumed = false;
  if (keyEvent->isVirtual())
    consumed = virtualKeyPress(*keyEvent);
  else if (keyEvent->isCharacter())
    consumed = characterKeyPress(*keyEvent);
  return consumed || key(*keyEvent);
}
bool HKeyboardHandler::key(HKeyboardEvent&) { return false; }
bool HKeyboardHandler::characterKeyPress(HKeyboardEvent&) { return false; }
bool HKeyboardHandler::virtualKeyPress(HKeyboardEvent&) { return false; }

bool HMouseClickHandler::dispatchHandlerEvent(HEvent& event) {
  auto* mouse = dynamic_cast<HMouseClickEvent*>(&event);
  return mouse && mouseClicked(*mouse);
}
bool HMouseClickHandler::mouseClicked(HMouseClickEvent&) { return false; }

bool HSelectHandler::dispatchHandlerEvent(HEvent& event) {
  auto* control = dynamic_cast<HControlEvent*>(&event);
  if (!control)
    return false;
  if (control->kind() == HControlEvent::selected)
    return selected(*control);
  if (control->kind() == HControlEvent::enter)
    return enter(*control);
  return false;
}
bool HSelectHandler::selected(HControlEvent&) { return false; }
bool HSelectHandler::enter(HControlEvent&) { return false; }

bool HFrameHandler::dispatchHandlerEvent(HEvent& event) {
  auto* frame = dynamic_cast<HFrameEvent*>(&event);
  if (!frame)
    return false;
  return frame->isActivated() ? activated(*frame) : deactivated(*frame);
}
bool HFrameHandler::activated(HFrameEvent&) { return false; }
bool HFrameHandler::deactivated(HFrameEvent&) { return false; }

bool HResizeHandler::dispatchHandlerEvent(HEvent& event) {
  auto* resize = dynamic_cast<HResizeEvent*>(&event);
  return resize && windowResize(*resize);
}
bool HResizeHandler::windowResize(HResizeEvent&) { return false; }

bool HSpinHandler::dispatchHandlerEvent(HEvent& event) {
  auto* control = dynamic_cast<HControlEvent*>(&event);
  if (!control)
    return false;
  switch (control->kind()) {
  case HControlEvent::arrowUp: return arrowUp(*control);
  case HControlEvent::arrowDown: return arrowDown(*control);
  case HControlEvent::spinEnded: return spinEnded(*control);
  default: return false;
  }
}
bool HSpinHandler::arrowUp(HControlEvent&) { return false; }
bool HSpinHandler::arrowDown(HControlEvent&) { return false; }
bool HSpinHandler::spinEnded(HControlEvent&) { return false; }
