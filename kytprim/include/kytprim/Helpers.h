// Small helpers the rules side shares: three-way string order, integer sequences, sorted sets,
// and the wait pointer of a frame window (filled in by the window layer).
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <set>
#include <vector>

// -1, 0 or 1: bytes as unsigned values, a proper prefix first.
KYT_EXPORT int compare(const HString& a, const HString& b);
// The values in decimal separated by ", ".
KYT_EXPORT HString asString(const std::vector<int>& values);
// Removes from a every element that b also holds.
KYT_EXPORT void uniqueWith(std::set<HString>& a, const std::set<HString>& b);

class HFrameWindow;

// What the window layer does for the wait pointer; the default does nothing, so that the
// primitives never depend on windows.
class KYT_EXPORT WaitPointerHandler {
public:
  virtual ~WaitPointerHandler();
  virtual void setPointerToWait(HFrameWindow* frame);
  virtual void resetPointer(HFrameWindow* frame);
};

// Installs the handler (null restores the default); returns the one it replaces.
KYT_EXPORT WaitPointerHandler* setWaitPointerHandler(WaitPointerHandler* handler);
KYT_EXPORT void setPointerToWait(HFrameWindow* frame);
KYT_EXPORT void resetPointer(HFrameWindow* frame);
