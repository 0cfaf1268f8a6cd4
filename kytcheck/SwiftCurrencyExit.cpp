// The installed currency lookup; the default has no server to ask.
#include <kytcheck/SwiftCurrencyExit.h>

#include <atomic>

namespace {

SwiftCurrencyExit defaultExit;
std::atomic<SwiftCurrencyExit*> installedExit{&defaultExit};

} // namespace

SwiftCurrencyExit::~SwiftCurrencyExit() = default;

int SwiftCurrencyExit::currency(const KytAPIMessageProcessing*, const HString&, HString&, int&,
                                int&) {
  return 0;
}

SwiftCurrencyExit* setSwiftCurrencyExit(SwiftCurrencyExit* handler) {
  SwiftCurrencyExit* previous = installedExit.exchange(handler ? handler : &defaultExit);
  return previous == &defaultExit ? nullptr : previous;
}

SwiftCurrencyExit& swiftCurrencyExit() { return *installedExit.load(); }
