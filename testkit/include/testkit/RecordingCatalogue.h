// Text catalogues whose texts record how they were asked for: each text of a library stands for
// its library, number and inserts, so a test of a layer above reads back which message it raised
// and with what. The catalogues sit in a directory that DPATH names while the object lives.
#pragma once

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace testkit {

class RecordingCatalogue {
public:
  struct Message {
    std::string library;
    int number = 0;
    // Up to the last insert given: the text service shows an insert not given as "_", so
    // trailing "_" inserts are dropped.
    std::vector<std::string> inserts;
    bool operator==(const Message&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const Message& m) {
      out << m.library << ' ' << m.number << " [";
      for (std::size_t i = 0; i < m.inserts.size(); ++i) out << (i ? "|" : "") << m.inserts[i];
      return out << ']';
    }
  };
  // The numbers each library is to answer.
  using Libraries = std::vector<std::pair<std::string, std::vector<int>>>;

  explicit RecordingCatalogue(const Libraries& libraries) : dpath_("DPATH", dir_.path().c_str()) {
    for (const auto& [library, numbers] : libraries) {
      std::ofstream out(dir_.file(library + ".msg"), std::ios::binary);
      out << "# recording texts\n";
      for (int number : numbers)
        out << number << '\t' << marker << library << ':' << number
            << "[%1|%2|%3|%4|%5|%6|%7|%8|%9]\n";
    }
  }

  // The message a text of these catalogues stands for; nothing for any other text.
  static std::optional<Message> decode(const std::string& text) {
    if (text.rfind(marker, 0) != 0) return std::nullopt;
    std::size_t colon = text.find(':');
    std::size_t open = text.find('[', colon);
    if (colon == std::string::npos || open == std::string::npos || text.back() != ']')
      return std::nullopt;
    Message m;
    m.library = text.substr(1, colon - 1);
    m.number = std::stoi(text.substr(colon + 1, open - colon - 1));
    std::string rest = text.substr(open + 1, text.size() - open - 2);
    for (std::size_t start = 0;;) {
      std::size_t bar = rest.find('|', start);
      m.inserts.push_back(
          rest.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
      if (bar == std::string::npos) break;
      start = bar + 1;
    }
    while (!m.inserts.empty() && m.inserts.back() == notGiven) m.inserts.pop_back();
    return m;
  }

private:
  static constexpr const char* marker = "@";
  static constexpr const char* notGiven = "_";

  TempDir dir_;
  ScopedEnv dpath_;
};

} // namespace testkit
