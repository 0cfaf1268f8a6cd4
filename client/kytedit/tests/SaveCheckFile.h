// The save-check file of a test, and the boxes its records begin with.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace kytedit_test {

// The save-check file of the test, named in ZANTO_SAVE_CHECK while the object lives.
class SaveCheckFile {
public:
  // The process number and a running number keep names apart between parallel test programs and
  // between objects of one program. In process 4711 the second object gets kyt-savecheck-4711-2.
  SaveCheckFile()
      : path_(std::filesystem::temp_directory_path() /
              ("kyt-savecheck-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_))) {
    // Removes a leftover of an earlier process with the same number, so that exists() is true only
    // if something was written since.
    std::filesystem::remove(path_);
    ::setenv("ZANTO_SAVE_CHECK", path_.c_str(), 1);
  }
  // The variable is cleared and not set back to an earlier value, so only one object should live
  // at a time.
  ~SaveCheckFile() {
    ::unsetenv("ZANTO_SAVE_CHECK");
    std::filesystem::remove(path_);
  }
  bool exists() const { return std::filesystem::exists(path_); }
  // Gives an empty string when nothing has been written yet.
  std::string text() const {
    std::ifstream in(path_, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  static std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }

private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

// Defined ahead of the two boxes, which are put together from it.
inline const std::string equals77(77, '=');
// The middle line is as wide as the rules: 35 characters of text, 41 blanks and the closing bar
// make 77.
inline const std::string networkBox = "\n" + equals77 + "\n| Message in default network format" +
                                      std::string(41, ' ') + "|\n" + equals77 + "\n";
// Here 24 characters, 52 blanks and the bar make 77. This text stops at the lower rule without a
// line end.
inline const std::string errorBox = "\n" + equals77 + "\n| Error found in message" + std::string(52, ' ') + "|\n" + equals77;

} // namespace kytedit_test
