/*
 * Finds the corpus on disk, lists and reads its message files, and condenses the classification of
 * a loaded file into one line of text. Environment variables are read on each call, so nothing is
 * cached here. A caller takes the root, passes it to the listing, joins each relative name to the
 * root again to read the file, and hands the loaded result to outcomeOf together with the defined
 * types.
 */
#include "CorpusFiles.h"

#include <testkit/SampleTableTypes.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace testkit::corpus {

namespace fs = std::filesystem;

fs::path corpusRoot() {
  if (const char* dir = std::getenv("KYT_CORPUS_DIR")) return dir;
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  return fs::path(source ? source : ".") / ".." / "shared" / "corpus";
}

std::vector<std::string> messageFiles(const fs::path& root) {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::string name = e.path().filename().string();
    std::string ext = e.path().extension().string();
    // The LICENSE test matches a prefix, so a name such as LICENSE.txt is left out too.
    if (ext == ".md" || ext == ".json" || name.rfind("LICENSE", 0) == 0 || name == ".gitattributes")
      continue;
    // Forward slashes on every platform, so the names can serve as keys of a fixed table.
    files.push_back(fs::relative(e.path(), root).generic_string());
  }
  // Directory iteration has no guaranteed order.
  std::sort(files.begin(), files.end());
  return files;
}

std::string readFile(const fs::path& path) {
  // Binary mode keeps CR LF and lone line ends as they are on disk. A file that cannot be opened
  // gives an empty string, not an error.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> sampleTableTypes() {
  const char* source = std::getenv("KYT_TEST_SOURCE_DIR");
  return sampleTableTypes(fs::path(source ? source : "."));
}

std::string outcomeOf(const CorpusFile& file, const std::set<std::string>& definedTypes) {
  std::map<std::string, int> counts;
  for (const CorpusMessage& m : file.messages) {
    Classification c = classify(m, definedTypes);
    ++counts[c.covered() ? "covered" : c.reason];
  }
  // Without messages there is nothing to count, so the text carries a note in place of a number.
  if (file.messages.empty()) return std::string(fragmentReason) + " (no message)";
  std::string out;
  // Goes through the keys in this order, not in the map's alphabetical one; outcomes that did not
  // occur are left out.
  for (std::string_view key :
       {std::string_view("covered"), fragmentReason, typeReason, charactersReason}) {
    auto found = counts.find(std::string(key));
    if (found == counts.end()) continue;
    if (!out.empty()) out += ", ";
    out += std::string(key) + " " + std::to_string(found->second);
  }
  return out;
}

} // namespace testkit::corpus
