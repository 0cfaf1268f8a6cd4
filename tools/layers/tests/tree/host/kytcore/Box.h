// A window from the host side.
#include <haldenui/HMessageBox.h>
