// The window that screen code hands on to the window layer: a widget of the client's window
// toolkit, null in batch programs and tests. Only the window layer looks inside it.
#pragma once

class HWindow;
