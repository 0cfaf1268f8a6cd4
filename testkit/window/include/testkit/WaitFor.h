// Bounded waits for the state a window test asserts. The window manager answers a move, a show
// or an activation in its own time, later on a busy machine: a test waits for what it checks (the
// frame's place, the saved rectangle, a window shown or gone) instead of one round of events.
#pragma once

#include <functional>

class QWidget;

namespace testkit {

// Runs the events until condition holds, for at most milliseconds; whether it held.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000);

// Runs the events until the top-level window of window is shown, exposed, and its frame, title bar
// included, has stayed where it is for steadyMilliseconds, for at most milliseconds; whether it
// settled.
bool waitForSettledFrame(QWidget& window, int steadyMilliseconds = 300, int milliseconds = 10000);

} // namespace testkit
