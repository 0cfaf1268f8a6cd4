// The guard of every call: whatever its body throws becomes the store's failure code, and the
// library stays usable (its lock released, the session as it was).
#include "QorFixture.h"

#include <testkit/EntryFault.h>

TESTKIT_DEFINE_ENTRY_FAULT

using namespace qortest;

TEST_F(SignedOnFixture, ACallThatThrowsFailsAsTheStoreAndLeavesTheSession) {
  uint32_t count = 0;
  struct Case {
    const char* entry;
    std::function<int32_t()> call;
  } cases[] = {
      {"XKDQueryQueue", [&] { return XKDQueryQueue("REPAIR", &count); }},
      {"XKDCheckServer", [] { return XKDCheckServer(); }},
      {"XKDSignOff", [] { return XKDSignOff(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    {
      testkit::ThrowInside fault(c.entry);
      EXPECT_EQ(c.call(), XKD_RC_STORAGE);
    }
    EXPECT_EQ(XKDQueryQueue("REPAIR", &count), XKD_RC_OK);
  }
}
