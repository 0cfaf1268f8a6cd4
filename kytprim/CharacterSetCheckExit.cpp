// The installed character set check exit; the default finds no exit.
#include <kytprim/CharacterSetCheckExit.h>

#include <atomic>

namespace {

// Keeps one process-wide check handler in an atomic pointer that never holds null, so the accessor
// can dereference it without a test.
CharacterSetCheckExit defaultExit;
std::atomic<CharacterSetCheckExit*> installedExit{&defaultExit};

} // namespace

CharacterSetCheckExit::~CharacterSetCheckExit() = default;

int CharacterSetCheckExit::check(int, const HString&, const HString&, int&, HString&) { return 0; }

CharacterSetCheckExit* setCharacterSetCheckExit(CharacterSetCheckExit* handler) {
  CharacterSetCheckExit* previous = installedExit.exchange(handler ? handler : &defaultExit);
  // The default is reported as null, and null installs the default, so a caller can restore the
  // earlier state by passing this result back.
  return previous == &defaultExit ? nullptr : previous;
}

CharacterSetCheckExit& characterSetCheckExit() { return *installedExit.load(); }
