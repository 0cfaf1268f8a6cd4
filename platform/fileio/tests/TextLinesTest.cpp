/*
 * Checks line splitting over a string view and over a stream, then unescaping against fixed texts,
 * and last escape and unescape as a round trip. The two escape sets differ only in the CR, so the
 * cases with a CR are the ones that tell them apart.
 */
#include <fileio/TextLines.h>

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using fileio::Escapes;

TEST(TextLines, LinesLoseTheirLineEndAndACarriageReturnBeforeIt) {
  // The third line is a bare CR LF and must come out as an empty line, not end the loop. The last
  // line has no LF but still loses its CR.
  std::string_view content = "one\r\ntwo\n\r\nlast\r";
  std::vector<std::string> lines;
  for (std::string_view line; fileio::nextLine(content, line);) lines.emplace_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "", "last"}));

  // A CR in the middle of a line is content and stays.
  std::istringstream in("one\r\nin\rside\n");
  std::vector<std::string> read;
  for (std::string line; fileio::readLine(in, line);) read.push_back(line);
  EXPECT_EQ(read, (std::vector<std::string>{"one", "in\rside"}));
}

TEST(TextLines, EscapesReadAsTheTextFormatGivesThem) {
  struct Case {
    const char* name;
    std::string written;
    Escapes set;
    std::string read;
  } cases[] = {
      {"line end, tab and backslash", "a\\nb\\tc\\\\d", Escapes::Text, "a\nb\tc\\d"},
      {"unknown escape stays as written", "C:\\x\\q", Escapes::Text, "C:\\x\\q"},
      {"CR escape is unknown to texts", "a\\rb", Escapes::Text, "a\\rb"},
      {"CR escape of the registry", "a\\rb", Escapes::TextAndCarriageReturn, "a\rb"},
      {"backslash at the end stays", "end\\", Escapes::Text, "end\\"},
      {"escaped backslash before n", "\\\\n", Escapes::Text, "\\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(fileio::unescape(c.written, c.set), c.read) << c.name;
}

TEST(TextLines, EscapedTextReadsBackUnchanged) {
  // The text with a backslash before n would come back with a line end in it if escape did not
  // double the backslash.
  const std::string texts[] = {"plain",          "two\nlines", "tab\there",
                               "back\\slash\\n", "cr\r\n",     "\\"};
  for (Escapes set : {Escapes::Text, Escapes::TextAndCarriageReturn})
    for (const std::string& text : texts) {
      std::string written = fileio::escape(text, set);
      // Escaped text must fit on one line of a file; a raw LF would split it.
      EXPECT_EQ(written.find('\n'), std::string::npos) << text;
      EXPECT_EQ(fileio::unescape(written, set), text) << text;
    }
  EXPECT_EQ(fileio::escape("a\rb", Escapes::TextAndCarriageReturn), "a\\rb");
}
