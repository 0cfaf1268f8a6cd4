// The window layer includes its own windows.
#include <haldenui/HFrame.h>
#include <halden/HString.h>
