#include <kytedit/KytMWControllerWindow.h>

#include <haldenui/HFrameWindow.h>

const HNotificationId KytMWControllerWindow::closedId = "KytMWControllerWindow::closed";
const HNotificationId KytMWControllerWindow::minimizeEventId = "KytMWControllerWindow::minimizeEvent";
const HNotificationId KytMWControllerWindow::deferSetFocusId = "KytMWControllerWindow::deferSetFocus";

KytMWControllerWindow::~KytMWControllerWindow() = default;

void KytMWControllerWindow::setFocusToCurrentControl() { frame().setFocus(); }
