/*
 * Numbers the check runs of a thread: each start takes a fresh number, leaving a nested run gives
 * its outer run another fresh one, and 0 means that no run is open.
 */
#include <kytdefs/CheckRun.h>

namespace {

struct Runs {
  std::uint64_t current = 0;
  std::uint64_t last = 0;
};

Runs& runs() {
  thread_local Runs held;
  return held;
}

} // namespace

CheckRun::CheckRun() {
  Runs& r = runs();
  outer_ = r.current;
  r.current = ++r.last;
}

CheckRun::~CheckRun() {
  Runs& r = runs();
  r.current = outer_ ? ++r.last : 0;
}

std::uint64_t CheckRun::current() { return runs().current; }
