// Reading back what a test printed: a file's bytes, and the text pdftotext (Debian
// poppler-utils) finds in a PDF, with a form feed after each page.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace testkit {

inline std::string fileContents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// textFile receives the text on the way; a pdftotext that fails gives "(pdftotext failed)".
inline std::string pdfText(const std::string& pdf, const std::string& textFile) {
  if (std::system(("pdftotext -layout '" + pdf + "' '" + textFile + "'").c_str()) != 0)
    return "(pdftotext failed)";
  return fileContents(textFile);
}

} // namespace testkit
