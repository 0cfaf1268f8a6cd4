// Message lists in portions by start key, with key searches.
#include "QorFixture.h"

#include <cstring>
#include <string>
#include <vector>

using namespace qortest;

namespace {

// Lists messages through XKDMsgList and compares each portion's references, headers, keys and
// total with the expected ones. The start key in the fixture is the shared state: a test sets it,
// and each successful call moves it on, so repeated calls to list walk through the queue. Portion
// holds copies, because the entry chain is freed before list returns.
struct Portion {
  int32_t rc = -1;
  uint32_t found = 0;
  std::vector<std::string> references; // info 2 of each entry
  std::string headers;
  std::string firstKeys;
};

class MessageListTest : public SignedOnFixture {
protected:
  void SetUp() override {
    SignedOnFixture::SetUp();
    std::memset(key_, 0, sizeof key_);
  }
  // Bytes of 0x01 ask for a start at the first message and bytes of 0xFF for one at the last.
  void from(char byte) { std::memset(key_, byte, 42); }
  Portion list(const char* function, uint16_t mode, int32_t maximum, PSKEYSEARCH keys = nullptr) {
    SQUEUENAME name{};
    std::snprintf(name.name, sizeof name.name, "%s", function);
    Portion p;
    char headers[XKD_HEADERS_SIZE];
    PSMSGLISTENTRY entries = nullptr;
    p.rc = XKDMsgList(function ? &name : nullptr, keys, mode, 0, key_, maximum, &p.found, headers,
                      &entries);
    // The headers are read only after success, as the buffer has no initial value. They are five
    // columns of 21 bytes, so the third starts at byte 42.
    if (p.rc == 0)
      for (int i = 0; i < 5; ++i) p.headers += std::string(headers + 21 * i) + "|";
    for (PSMSGLISTENTRY e = entries; e; e = e->next) {
      p.references.push_back(e->info[1]);
      if (e == entries)
        for (PSKEYVALUE v = e->keys; v; v = v->next)
          p.firstKeys += std::to_string(v->keyId) + "=" + v->value + ";";
    }
    XKDFreeMsgList(entries);
    return p;
  }
  char key_[XKD_START_KEY_SIZE];
};

// Both wildcards are set for every search, so a case can use them just by writing ? or * in its
// value.
SKEYSEARCH search(int16_t id, const char* value, const char* op) {
  SKEYSEARCH k{};
  k.keyId = id;
  std::snprintf(k.value, sizeof k.value, "%s", value);
  std::snprintf(k.operation, sizeof k.operation, "%s", op);
  k.singleWildcard = '?';
  k.multipleWildcard = '*';
  return k;
}

} // namespace

TEST_F(MessageListTest, PortionsFromTheFirstContinueAtTheStartKey) {
  from('\x01');
  Portion first = list("REPAIR", 1, 2);
  ASSERT_EQ(first.rc, 0);
  // found counts all matches, not the portion: 3 here, though only 2 entries fit.
  EXPECT_EQ(first.found, 3u);
  EXPECT_EQ(first.references, (std::vector<std::string>{"REF0001", "REF0002"}));
  EXPECT_EQ(first.headers, "Type|Reference|Amount|Created|Origin|");
  EXPECT_EQ(first.firstKeys, "0=103;1=REF0001;2=EUR1250,00;3=261221;");
  Portion second = list("REPAIR", 1, 2);
  EXPECT_EQ(second.references, (std::vector<std::string>{"COV0001"}));
  EXPECT_EQ(second.found, 3u);
  // Reading past the end succeeds with no entries, which is how a caller knows it is done.
  Portion third = list("REPAIR", 1, 2);
  EXPECT_EQ(third.rc, 0);
  EXPECT_TRUE(third.references.empty());
}

TEST_F(MessageListTest, FromTheLastGoesBackwards) {
  from('\xFF');
  Portion p = list("REPAIR", 0, 2);
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.references, (std::vector<std::string>{"COV0001", "REF0002"}));
  // The key is not set again, so this call goes on backwards from REF0002.
  EXPECT_EQ(list("REPAIR", 0, 2).references, (std::vector<std::string>{"REF0001"}));
}

TEST_F(MessageListTest, NoFunctionChainListsAllOfTheUsersFunctions) {
  Portion p = list(nullptr, 5, 100); // mode 5, all-zero start key: from the first
  ASSERT_EQ(p.rc, 0);
  EXPECT_EQ(p.found, 12u);
  EXPECT_EQ(p.references.size(), 12u);
}

TEST_F(MessageListTest, KeySearches) {
  // Dates are written year, month, day: REF0001 has 261221, so a search from 261222 drops it.
  const struct {
    const char* name;
    SKEYSEARCH key;
    std::vector<std::string> expected;
  } cases[] = {
      {"equal reference", search(1, "REF0002", "="), {"REF0002"}},
      {"multiple wildcard", search(1, "REF*", "="), {"REF0001", "REF0002"}},
      {"single wildcard", search(1, "COV000?", "="), {"COV0001"}},
      {"not equal", search(0, "103", "<>"), {"COV0001"}},
      {"value date from", search(3, "261222", ">="), {"REF0002"}},
      {"literal percent is no wildcard", search(1, "REF%", "="), {}},
  };
  for (const auto& c : cases) {
    // The previous case moved the start key, so each one must begin again at the first message.
    from('\x01');
    SKEYSEARCH k = c.key;
    Portion p = list("REPAIR", 1, 10, &k);
    EXPECT_EQ(p.rc, 0) << c.name;
    EXPECT_EQ(p.references, c.expected) << c.name;
    EXPECT_EQ(p.found, c.expected.size()) << c.name;
  }
}

TEST_F(MessageListTest, Refusals) {
  from('\x01');
  EXPECT_EQ(list("NOSUCH", 1, 10).rc, XKD_RC_UNKNOWN_FUNCTION);
  // LK is not among the operators that XKDGetKeyOperators lists.
  SKEYSEARCH k = search(1, "REF", "LK");
  EXPECT_EQ(list("REPAIR", 1, 10, &k).rc, XKD_RC_INVALID_SEARCH);
  std::strcpy(key_, "garbage");
  EXPECT_EQ(list("REPAIR", 1, 10).rc, XKD_RC_INVALID_SEARCH);
  // Twenty nines exceed 9223372036854775807, the largest SQLite row number, so the key must be
  // refused rather than wrap around.
  std::strcpy(key_, "P99999999999999999999"); // past the largest row
  EXPECT_EQ(list("REPAIR", 1, 10).rc, XKD_RC_INVALID_SEARCH);
}
