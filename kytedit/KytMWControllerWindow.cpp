/*
 * Gives the controller's windows the ids of their closed and minimize notifications.
 */
#include <kytedit/KytMWControllerWindow.h>

const HNotificationId KytMWControllerWindow::closedId = "KytMWControllerWindow::closed";
const HNotificationId KytMWControllerWindow::minimizeEventId = "KytMWControllerWindow::minimizeEvent";

KytMWControllerWindow::~KytMWControllerWindow() = default;
