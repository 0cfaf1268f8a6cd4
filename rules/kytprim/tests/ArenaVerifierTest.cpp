// The load-time walk of an image: it stops at the first place found wrong and names it, and
// garbage that reads as many long lists over the same bytes is refused after a number of steps
// bounded by the image's size, while a sound image of the same lists passes.
#include <kytprim/ArenaList.h>
#include <kytprim/ArenaVerifier.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Integers = CArenaList<ArenaSigned>;
using Root = CReferenceList<Integers>;

void put(std::vector<unsigned char>& image, std::size_t at, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) image[at + std::size_t(i)] = static_cast<unsigned char>(v >> (8 * i));
}

// A root of lists references, each of the lists holding run integers; the references are
// relative to the root, which starts the image.
std::vector<unsigned char> rootOf(int lists, std::size_t size) {
  std::vector<unsigned char> image(size, 0);
  put(image, 0, lists);
  return image;
}
std::size_t behindRoot(int lists) { return 4 + 4 * std::size_t(lists); }

bool verify(const std::vector<unsigned char>& image, ArenaVerifier& verifier) {
  return verifier.verifyImage(*reinterpret_cast<const Root*>(image.data()));
}

std::size_t budget(const std::vector<unsigned char>& image) { return 8 * (image.size() + 1); }

TEST(ArenaVerifier, ListsOverTheSameBytesAreRefusedWithinABoundedNumberOfSteps) {
  constexpr int lists = 3000, run = 3000;
  // Every list starts one word further into one long run of words that all read run.
  std::vector<unsigned char> image = rootOf(lists, behindRoot(lists) + 4 * std::size_t(lists + run));
  for (int i = 0; i < lists; ++i)
    put(image, 4 + 4 * std::size_t(i), std::int32_t(behindRoot(lists) + 4 * std::size_t(i)));
  for (std::size_t at = behindRoot(lists); at + 4 <= image.size(); at += 4)
    put(image, at, run);
  ArenaVerifier verifier(image.data(), image.size());
  EXPECT_FALSE(verify(image, verifier));
  EXPECT_EQ(verifier.failures(), 1);
  EXPECT_LE(verifier.steps(), budget(image));
  EXPECT_GE(verifier.firstBadOffset(), behindRoot(lists));
  EXPECT_LT(verifier.firstBadOffset(), image.size());
}

TEST(ArenaVerifier, TheSameListsSideBySidePass) {
  constexpr int lists = 3000, run = 30;
  const std::size_t listSize = 4 + 4 * std::size_t(run);
  std::vector<unsigned char> image = rootOf(lists, behindRoot(lists) + lists * listSize);
  for (int i = 0; i < lists; ++i) {
    const std::size_t at = behindRoot(lists) + std::size_t(i) * listSize;
    put(image, 4 + 4 * std::size_t(i), std::int32_t(at));
    put(image, at, run);
  }
  ArenaVerifier verifier(image.data(), image.size());
  EXPECT_TRUE(verify(image, verifier));
  EXPECT_LE(verifier.steps(), budget(image));
}

// The second reference leads out of the image and the first to a list with a negative count:
// the walk names the first it meets and walks nothing behind it.
TEST(ArenaVerifier, TheWalkStopsAtTheFirstPlaceFoundWrong) {
  std::vector<unsigned char> image = rootOf(2, behindRoot(2) + 8);
  put(image, 4, std::int32_t(behindRoot(2)));
  put(image, 8, 1 << 20);
  put(image, behindRoot(2), -1);
  ArenaVerifier verifier(image.data(), image.size());
  EXPECT_FALSE(verify(image, verifier));
  EXPECT_EQ(verifier.failures(), 1);
  EXPECT_EQ(verifier.firstBadOffset(), 8u);
}

} // namespace
