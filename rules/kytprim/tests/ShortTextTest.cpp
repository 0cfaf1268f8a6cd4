// The in-place compares of short texts order and match exactly as the library's compare does.
#include <kytprim/ShortText.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

int sign(int c) { return (c > 0) - (c < 0); }

// Texts of every length around the word sizes, each with one byte lowered or raised at every
// place, so that a difference falls in the first word, the last word and where both overlap.
std::vector<std::string> texts() {
  std::vector<std::string> all = {"",
                                  "rs",
                                  "sequence",
                                  "SW20",
                                  "SW2",
                                  "SW20A",
                                  "\x80",
                                  "\xff",
                                  "a\xff",
                                  std::string("A\0B", 3),
                                  std::string("A\0", 2)};
  for (std::size_t length = 1; length <= 18; ++length) {
    const std::string base(length, 'M');
    all.push_back(base);
    for (std::size_t at = 0; at < length; ++at)
      for (char byte : {'L', 'N', '\x90'}) {
        std::string changed = base;
        changed[at] = byte;
        all.push_back(changed);
      }
  }
  return all;
}

TEST(ShortText, OrdersAndMatchesAsTheLibrarysCompare) {
  const std::vector<std::string> all = texts();
  for (const std::string& x : all)
    for (const std::string& y : all) {
      const std::string_view a = x;
      const std::string_view b = y;
      ASSERT_EQ(kytprim::compareText(a, b), sign(a.compare(b))) << x << " against " << y;
      ASSERT_EQ(kytprim::sameText(a, b), a == b) << x << " against " << y;
    }
}

} // namespace
