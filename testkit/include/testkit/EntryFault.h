// Test seam of the C entries' boundary: makes the body of one named entry throw, so that a test
// sees what the entry turns the exception into. One source file of a test program defines the
// hook with TESTKIT_DEFINE_ENTRY_FAULT; the program is linked with its symbols exported, so that
// plug-ins loaded later find it too.
#pragma once

#include <kyt/Export.h>

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

namespace testkit {

inline std::atomic<const char*> gFaultyEntry{nullptr};
inline std::atomic<std::thread::id> gFaultyThread{};

// While it lives, the named entry throws std::runtime_error("fake failure in <entry>") when the
// creating thread calls it; peers serving on threads of their own are left alone.
class ThrowInside {
public:
  explicit ThrowInside(const char* entry) {
    gFaultyThread.store(std::this_thread::get_id());
    gFaultyEntry.store(entry);
  }
  ~ThrowInside() { gFaultyEntry.store(nullptr); }
  ThrowInside(const ThrowInside&) = delete;
  ThrowInside& operator=(const ThrowInside&) = delete;
};

inline std::string fakeFailureText(const char* entry) {
  return std::string("fake failure in ") + entry;
}

} // namespace testkit

#define TESTKIT_DEFINE_ENTRY_FAULT                                     \
  extern "C" KYT_EXPORT void kytEntryFault(const char* entry) {        \
    const char* faulty = testkit::gFaultyEntry.load();                 \
    if (faulty != nullptr && std::strcmp(faulty, entry) == 0 &&        \
        testkit::gFaultyThread.load() == std::this_thread::get_id()) { \
      throw std::runtime_error(testkit::fakeFailureText(entry));       \
    }                                                                  \
  }
