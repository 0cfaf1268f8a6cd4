// Text catalogues: file format, file names, search order and reloading of a changed file.
#include "TraceLogFixture.h"

#include <kytcore/TextCatalogue.h>

#include <filesystem>

namespace {

using kyttest::ScopedEnv;
using kyttest::writeFile;

// Checks how text catalogues are parsed, named, searched for and reloaded, working on strings and
// on files in temporary directories. The search tests put files of one name but different texts in
// several directories, so the text that comes back shows which place won. DPATH and PATH are
// changed through scoped objects that put the old values back when their block ends. The last test
// reads the installed catalogues and compares their numbers and sizes with fixed lists.
TEST(TextCatalogueTest, ParsesNumberTabTextWithEscapesAndComments) {
  TextCatalogue catalogue = TextCatalogue::parse(
      "# a comment\n"
      "1\tplain\r\n"
      "2\ttwo\\nlines\\tand a tab, a \\\\ backslash\n"
      "\n"
      "x3\tnot a number\n"
      "4 no tab\n"
      "\tno number\n"
      "5\t\n"
      "6\tfirst\n"
      "6\tsecond\n"
      "7\tlast line without line feed");
  // An absent number and an empty text are different results: the line for 5 has nothing after its
  // tab and yields "", while "x3" and "4 no tab" yield no entry at all. The number 6 occurs twice
  // and keeps its first text.
  struct {
    unsigned long number;
    std::optional<std::string> expected;
  } const cases[] = {
      {1, "plain"},
      {2, "two\nlines\tand a tab, a \\ backslash"},
      {3, std::nullopt},
      {4, std::nullopt},
      {5, ""},
      {6, "first"},
      {7, "last line without line feed"},
  };
  for (const auto& c : cases) EXPECT_EQ(catalogue.text(c.number), c.expected) << c.number;
  // The five are 1, 2, 5, 6 and 7: the repeated 6 counts once, and the comment, the blank line and
  // the three malformed lines do not count.
  EXPECT_EQ(catalogue.size(), 5u);
}

// The file part alone is lowered: "/Some/Dir/KYTX.dll" keeps the capitals of its directory. The
// ending is dropped in either case, and a name without one, such as "kytmtg", still gets ".msg".
TEST(TextCatalogueTest, FileNameIsTheLowerCaseStemWithoutDll) {
  struct {
    const char* library;
    const char* file;
  } const cases[] = {
      {"kytaexcp.dll", "kytaexcp.msg"},
      {"KYTCMSG.DLL", "kytcmsg.msg"},
      {"kytmtg", "kytmtg.msg"},
      {"KytMpEu_.dll", "kytmpeu_.msg"},
      {"/Some/Dir/KYTX.dll", "/Some/Dir/kytx.msg"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextCatalogue::fileNameFor(c.library), c.file) << c.library;
}

// Lays out the directories for the search tests. dpathA starts without a catalogue, dpath and path
// both hold kyttest.msg with different texts, kytpath.msg lies in path alone, and textDir starts
// empty.
class TextSearchTest : public ::testing::Test {
protected:
  TextSearchTest() {
    std::filesystem::create_directories(dpathA.path());
    writeFile(dpath.file("kyttest.msg"), "1\tfrom DPATH\n");
    writeFile(path.file("kyttest.msg"), "1\tfrom PATH\n");
    writeFile(path.file("kytpath.msg"), "1\tonly on PATH\n");
  }
  testkit::TempDir dpathA, dpath, path, textDir;
};

TEST_F(TextSearchTest, TextDirectoryIsTheOnlyPlaceWhenSet) {
  ScopedEnv d("DPATH", dpath.path().string());
  ScopedEnv p("PATH", path.path().string());
  std::string dir = textDir.path().string() + "/";
  // textDir holds no such file while DPATH and PATH both do, so with a directory given the name is
  // built without looking whether the file exists.
  EXPECT_EQ(TextCatalogue::locate("kyttest.dll", dir), dir + "kyttest.msg");
  // Joined without a separator when the directory has none.
  EXPECT_EQ(TextCatalogue::locate("kyttest.dll", textDir.path().string()),
            textDir.path().string() + "kyttest.msg");
}

TEST_F(TextSearchTest, DpathComesBeforePathThenInstallationThenBareName) {
  // The search has to get past a missing directory, one without the file and an empty element
  // between two colons before it reaches the directory that holds the file.
  ScopedEnv d("DPATH", "/nonexistent:" + dpathA.path().string() + "::" + dpath.path().string());
  ScopedEnv p("PATH", path.path().string());
  // The library name is given in capitals but the file is in small letters, so the lowering of
  // fileNameFor also applies to the search.
  EXPECT_EQ(TextCatalogue::locate("KYTTEST.DLL", ""), dpath.file("kyttest.msg"));
  EXPECT_EQ(TextCatalogue::locate("kytpath.dll", ""), path.file("kytpath.msg"));
  // A library found nowhere gives its bare file name, not an empty string.
  EXPECT_EQ(TextCatalogue::locate("kytnosuchlib.dll", ""), "kytnosuchlib.msg");
  // The installation's own catalogues are found when no search path holds them.
  const std::string& installed = TextCatalogue::installationTextDirectory();
  // The directory is put straight in front of the file name below, so it has to end with its
  // separator.
  ASSERT_FALSE(installed.empty());
  EXPECT_EQ(TextCatalogue::locate("kytaexcp.dll", ""), installed + "kytaexcp.msg");
}

TEST_F(TextSearchTest, ChangedFileIsReadAgain) {
  std::string file = textDir.file("kytchg.msg");
  writeFile(file, "1\tbefore\n");
  auto first = TextCatalogue::load(file);
  // Has to stop the test here, since the next lines use the pointer.
  ASSERT_TRUE(first);
  EXPECT_EQ(first->text(1), "before");
  EXPECT_EQ(TextCatalogue::load(file), first); // unchanged: the same catalogue
  // The second text is longer than the first, so the file differs in size even if both writes fall
  // within one tick of its time stamp.
  writeFile(file, "1\tafter, and longer\n");
  EXPECT_EQ(TextCatalogue::load(file)->text(1), "after, and longer");
  EXPECT_FALSE(TextCatalogue::load(textDir.file("missing.msg")));
  EXPECT_FALSE(TextCatalogue::load(textDir.path().string())); // a directory is no catalogue
}

// A found catalogue is remembered for its search path: a copy put earlier on the same path is
// not looked at, a changed DPATH searches again, and a catalogue not found is looked for again.
TEST_F(TextSearchTest, FoundCatalogueIsRememberedForItsSearchPath) {
  ScopedEnv p("PATH", path.path().string());
  {
    ScopedEnv d("DPATH", dpathA.path().string());
    // This miss comes before the file exists. The same call succeeds two lines later with
    // unchanged settings, which shows that a miss is not kept.
    EXPECT_FALSE(TextCatalogue::find("kytlater.dll", "").catalogue);
    writeFile(path.file("kytlater.msg"), "1\ton PATH\n");
    TextCatalogue::Found found = TextCatalogue::find("kytlater.dll", "");
    ASSERT_TRUE(found.catalogue);
    EXPECT_EQ(found.path, path.file("kytlater.msg"));
    // dpathA comes before path in the search, so a fresh search would now answer "on DPATH". The
    // old text shows that the remembered place was used.
    writeFile(dpathA.file("kytlater.msg"), "1\ton DPATH\n");
    EXPECT_EQ(TextCatalogue::find("kytlater.dll", "").catalogue->text(1), "on PATH");
  }
  // The added colon makes DPATH a different string while its one named directory stays the same.
  // That alone is enough for a new search, which now finds the copy in dpathA.
  ScopedEnv d("DPATH", dpathA.path().string() + ":");
  TextCatalogue::Found again = TextCatalogue::find("kytlater.dll", "");
  EXPECT_EQ(again.path, dpathA.file("kytlater.msg"));
  EXPECT_EQ(again.catalogue->text(1), "on DPATH");
  // A text directory overrides what was remembered for the empty one, and the path names a file in
  // textDir although none was written there.
  EXPECT_EQ(TextCatalogue::find("kytlater.dll", textDir.path().string() + "/").path,
            textDir.file("kytlater.msg"));
}

// The thread's kept answer follows a changed DPATH, PATH or text directory at once.
TEST_F(TextSearchTest, KeptLookupFollowsTheSearchSettings) {
  writeFile(dpathA.file("kytkept.msg"), "1\ton DPATH\n");
  writeFile(path.file("kytkept.msg"), "1\ton PATH\n");
  writeFile(textDir.file("kytkept.msg"), "1\tin the text directory\n");
  ScopedEnv p("PATH", path.path().string());
  // Copies the text out at once, so nothing holds on to the reference that findKept returns.
  // Number 1 must exist in any catalogue found, because its text is dereferenced unchecked.
  auto textOf = [](std::string_view directory) {
    const TextCatalogue::Found& found = TextCatalogue::findKept("kytkept.dll", directory);
    return found.catalogue ? *found.catalogue->text(1) : std::string("none");
  };
  {
    ScopedEnv d("DPATH", dpath.path().string());
    EXPECT_EQ(textOf(""), "on PATH");
    // The second call has the same settings as the first, so a kept answer may serve it, and it
    // must be the same answer.
    EXPECT_EQ(textOf(""), "on PATH");
    // Here the environment stays as it was and just the directory argument changes, so the
    // argument has to count as one of the settings too.
    EXPECT_EQ(textOf(textDir.path().string() + "/"), "in the text directory");
  }
  {
    ScopedEnv d("DPATH", dpathA.path().string());
    EXPECT_EQ(textOf(""), "on DPATH");
    // PATH changes while DPATH still leads to a match, so the answer must stay "on DPATH".
    ScopedEnv q("PATH", dpath.path().string());
    EXPECT_EQ(textOf(""), "on DPATH");
  }
  // Both inner variables have been put back by now, so DPATH has its value from before the test.
  // PATH leads to dpath, which holds no kytkept.msg.
  ScopedEnv q("PATH", dpath.path().string());
  EXPECT_EQ(textOf(""), "none");
  // Without a catalogue the entry still carries a path, the bare file name, as locate gives it.
  EXPECT_EQ(TextCatalogue::findKept("kytkept.dll", "").path, "kytkept.msg");
}

// Every number that the exceptions raise has its text in the delivered catalogue.
TEST(TextCatalogueTest, DeliveredCataloguesHoldEveryNumber) {
  const std::string& installed = TextCatalogue::installationTextDirectory();
  auto exceptions = TextCatalogue::load(installed + "kytaexcp.msg");
  auto traces = TextCatalogue::load(installed + "kytatrce.msg");
  ASSERT_TRUE(exceptions);
  ASSERT_TRUE(traces);
  // Both ends of a range belong to it, so {40, 40} stands for one number.
  const std::pair<unsigned long, unsigned long> exceptionRanges[] = {
      {1, 8},     {10, 13},   {15, 19},   {30, 31},   {40, 40},   {50, 59},
      {61, 83},   {85, 95},   {101, 111}, {121, 124}, {126, 175}, {181, 183},
      {190, 197}, {510, 513}, {550, 562}, {800, 801}};
  std::size_t count = 0;
  for (auto [from, to] : exceptionRanges)
    for (unsigned long n = from; n <= to; ++n, ++count)
      EXPECT_TRUE(exceptions->text(n)) << "kytaexcp " << n;
  // The loop finds numbers that are missing, and this comparison finds extra ones. The ranges add
  // up to 159, so a new text in the catalogue needs its number in the table above.
  EXPECT_EQ(exceptions->size(), count);
  for (unsigned long n : {800ul, 801ul, 804ul, 805ul, 806ul, 816ul, 817ul, 818ul, 820ul, 821ul})
    EXPECT_TRUE(traces->text(n)) << "kytatrce " << n;
  // Each number here stands for a pair, itself and the next one: 810 also checks 811.
  for (unsigned long s :
       {810ul, 812ul, 814ul, 822ul, 824ul, 830ul, 832ul, 834ul, 840ul, 842ul, 844ul,
        850ul, 854ul, 856ul, 858ul, 860ul, 862ul, 864ul, 866ul, 868ul, 870ul, 872ul,
        874ul, 876ul, 878ul, 880ul, 882ul, 884ul, 886ul, 888ul, 900ul, 910ul, 912ul}) {
    EXPECT_TRUE(traces->text(s)) << "kytatrce " << s;
    EXPECT_TRUE(traces->text(s + 1)) << "kytatrce " << s + 1;
  }
  // Ten single numbers and 33 pairs make 10 + 66 = 76, so a text added to the catalogue has to be
  // added to one of the lists as well.
  EXPECT_EQ(traces->size(), 76u);
}

} // namespace
