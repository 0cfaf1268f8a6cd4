// The check of a message under way on this thread, numbered: what one rule of a check keeps for
// the next holds only within the run that kept it. A check nested in another is a run of its own,
// and the outer one goes on under a new number.
#pragma once

#include <kyt/Export.h>

#include <cstdint>

class KYT_EXPORT CheckRun {
public:
  CheckRun();
  ~CheckRun();
  CheckRun(const CheckRun&) = delete;
  CheckRun& operator=(const CheckRun&) = delete;

  // The number of the run under way on this thread; 0 outside any.
  static std::uint64_t current();

private:
  std::uint64_t outer_;
};
