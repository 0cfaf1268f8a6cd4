// Damaged copies of the generated sample rules file, as a batch program meets them: cut short,
// one byte flipped, four bytes overwritten. Each is refused at load with a text, or loads, and
// then the sample MT 103 maps and checks without a crash and every failure says why.
#include "RulesFileRun.h"

#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

namespace {

// A file that can't be opened gives an empty string here, not an error, so the callers assert on
// the size before they use the bytes.
std::string fileBytes(const std::string& path) {
  std::stringstream text;
  text << std::ifstream(path, std::ios::binary).rdbuf();
  return text.str();
}

enum class Damage { truncated, byteFlipped, fourBytesOverwritten };

// Works on a copy of the sound bytes and draws place and value from the caller's generator, so
// successive calls damage different places. The sound text needs at least four bytes, or the
// subtraction for the four-byte case wraps around.
std::string damaged(const std::string& sound, Damage damage, std::mt19937& random) {
  std::string bytes = sound;
  std::uniform_int_distribution<std::size_t> at(0, sound.size() - 1);
  std::uniform_int_distribution<int> value(1, 255);
  switch (damage) {
    case Damage::truncated:
      // The new length is at most size - 1, so at least one byte is lost; length 0, an empty file,
      // is possible too.
      bytes.resize(at(random));
      break;
    case Damage::byteFlipped:
      // The mask is 1 to 255, never 0, so the XOR is sure to change the byte.
      bytes[at(random)] ^= static_cast<char>(value(random));
      break;
    case Damage::fourBytesOverwritten: {
      // Pulls a late start back so that four bytes fit: with 100 bytes, a draw of 98 becomes 96
      // and bytes 96 to 99 are overwritten.
      std::size_t from = std::min(at(random), sound.size() - 4);
      for (std::size_t i = 0; i < 4; ++i) bytes[from + i] = static_cast<char>(value(random));
      break;
    }
  }
  return bytes;
}

TEST(DamagedRulesFile, EveryDamagedCopyIsRefusedWithATextOrMapsAndChecks) {
  const std::string tables =
      std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/TABLES";
  const std::string sound = fileBytes(tables + "/VOVIVIDU.QXB");
  const std::string mt103 =
      fileBytes(std::string(std::getenv("KYT_TEST_SOURCE_DIR")) + "/sample/messages/MT103.fin");
  ASSERT_GT(sound.size(), 100u);
  ASSERT_FALSE(mt103.empty());

  rulesfilerun::Outcome original = rulesfilerun::run(tables, "VOVIVIDU.QXB", mt103);
  ASSERT_TRUE(original.mapped) << original.refusal;

  testkit::TempDir dir;
  // The fixed seed repeats the same damage on each run with the same standard library. All three
  // kinds share the generator, so an extra draw changes every later copy.
  std::mt19937 random(114);
  struct Count {
    int refused = 0, mappedAsSound = 0, mappedOtherwise = 0, mapRefused = 0;
  };
  // Indexed by the value of Damage, so the order must match the enumerators.
  const char* names[] = {"truncated", "one byte flipped", "four bytes overwritten"};
  for (Damage damage : {Damage::truncated, Damage::byteFlipped, Damage::fourBytesOverwritten}) {
    Count count;
    for (int copy = 0; copy < 100; ++copy) {
      // The temporary stream closes at the end of this statement, so the whole copy is on disk
      // before the run reads it. Opening truncates, so nothing of a longer previous copy remains.
      std::ofstream(dir.file("R.QXB"), std::ios::binary) << damaged(sound, damage, random);
      rulesfilerun::Outcome outcome = rulesfilerun::run(dir.path().string(), "R.QXB", mt103);
      EXPECT_EQ(outcome.silentFailure, "") << names[int(damage)] << " copy " << copy;
      if (!outcome.loaded)
        ++count.refused;
      else if (outcome.mapped && outcome.mappedBack == original.mappedBack &&
               outcome.checkPassed == original.checkPassed)
        ++count.mappedAsSound;
      else if (outcome.mapped)
        ++count.mappedOtherwise;
      else
        ++count.mapRefused;
    }
    std::cout << names[int(damage)] << ": " << count.refused << " refused at load, "
              << count.mappedAsSound << " mapped and checked as over the sound file, "
              << count.mappedOtherwise << " mapped or checked otherwise, " << count.mapRefused
              << " refused the mapping with a text\n";
  }
}

} // namespace
