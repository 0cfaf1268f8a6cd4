// Taken as a walk starts: tells whether the rules were loaded or an exit of the rules storage was
// asked since, for what remembers a walk that depended on nothing else.
#pragma once

#include <kytprim/RuleExits.h>
#include <kytprim/RulesLoadCount.h>

#include <cstdint>

class RulesWatch {
public:
  RulesWatch() : loadCount_(rulesLoadCount()), exitCalls_(rulesStorageExitCalls()) {}
  bool unchanged() const {
    return exitCalls_ == rulesStorageExitCalls() && loadCount_ == rulesLoadCount();
  }
  std::uint64_t loadCount() const { return loadCount_; }

private:
  std::uint64_t loadCount_;
  std::uint64_t exitCalls_;
};
