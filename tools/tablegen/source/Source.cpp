// YAML documents with positions: yaml-cpp marks are 0-based, the errors count from 1.
#include "Source.h"

#include <yaml-cpp/eventhandler.h>

#include <charconv>
#include <fstream>
#include <sstream>

namespace tablegen {

namespace {

constexpr int maxText = 999;
constexpr int maxInteger = 99999;

SourcePosition positionOf(const std::string& file, const YAML::Mark& mark) {
  return {file, mark.line + 1, mark.column + 1};
}

// Where each document starts; nothing else of the events is kept.
class DocumentStarts : public YAML::EventHandler {
public:
  YAML::Mark start;

  void OnDocumentStart(const YAML::Mark& mark) override { start = mark; }
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark&, YAML::anchor_t) override {}
  void OnAlias(const YAML::Mark&, YAML::anchor_t) override {}
  void OnScalar(const YAML::Mark&, const std::string&, YAML::anchor_t,
                const std::string&) override {}
  void OnSequenceStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                       YAML::EmitterStyle::value) override {}
  void OnSequenceEnd() override {}
  void OnMapStart(const YAML::Mark&, const std::string&, YAML::anchor_t,
                  YAML::EmitterStyle::value) override {}
  void OnMapEnd() override {}
};

// yaml-cpp 0.7 hands back an empty document without reading on when a document cannot begin
// where it stands (a "," outside any brackets), and its LoadAll then loops, allocating, until
// the memory is gone. A first pass finds that place: every other document reads on.
void refuseDocumentsThatCannotBegin(const std::string& text, const std::string& file) {
  std::istringstream in(text);
  YAML::Parser parser(in);
  DocumentStarts starts;
  // Offsets count from 0, so -1 matches no first document.
  int previous = -1;
  while (parser.HandleNextDocument(starts)) {
    // Two documents that start at the same offset mean that the parser took nothing in between.
    // With "," alone both start at offset 0, and the fault is named at 1:1.
    if (starts.start.pos == previous)
      throw SourceError(positionOf(file, starts.start), "no value can begin here");
    previous = starts.start.pos;
  }
}

} // namespace

std::vector<SourceDocument> parseSource(const std::string& text, const std::string& file) {
  std::vector<SourceDocument> documents;
  try {
    // This has to come before LoadAll, which would not return from such a text. It stands inside
    // the try because its parser throws YAML exceptions too; its own SourceError is no
    // YAML::Exception and passes the catch unchanged.
    refuseDocumentsThatCannotBegin(text, file);
    for (YAML::Node& root : YAML::LoadAll(text)) {
      if (root.IsNull()) continue;
      documents.push_back({file, root});
    }
  } catch (const YAML::Exception& e) {
    // e.msg is the bare reason; e.what() would already carry yaml-cpp's own line and column.
    throw SourceError(positionOf(file, e.mark), e.msg);
  }
  return documents;
}

std::vector<SourceDocument> loadSources(const std::vector<std::string>& files) {
  std::vector<SourceDocument> documents;
  for (const std::string& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw SourceError({file, 0, 0}, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    for (SourceDocument& d : parseSource(text.str(), file)) documents.push_back(std::move(d));
  }
  return documents;
}

SourcePosition SourceValue::position() const { return positionOf(*file_, node_.Mark()); }

void SourceValue::fail(const std::string& what) const { throw SourceError(position(), what); }

bool SourceValue::has(const char* key) const { return node_.IsMap() && node_[key]; }

SourceValue SourceValue::operator[](const char* key) const {
  if (!node_.IsMap()) fail("a mapping is expected");
  // node_ is const here, so looking up an absent key gives an undefined node and does not add the
  // key to the document.
  YAML::Node child = node_[key];
  if (!child) fail(std::string("\"") + key + "\" is missing");
  return SourceValue(*file_, child);
}

SourceValue SourceValue::optional(const char* key) const {
  if (!node_.IsMap()) fail("a mapping is expected");
  // For an absent key the result wraps an undefined node. Ask isNull before any other read of it,
  // as textOr does.
  return SourceValue(*file_, node_[key]);
}

std::string SourceValue::scalar() const {
  if (!node_.IsScalar()) fail("a single value is expected");
  return node_.Scalar();
}

HString SourceValue::text() const {
  std::string s = scalar();
  if (s.find_first_of("\r\n") != std::string::npos)
    fail("a table is one line: no line end in a text");
  if (s.size() > maxText) fail("a text holds at most 999 characters");
  return HString(s);
}

HString SourceValue::textOr(const char* key, const HString& fallback) const {
  SourceValue v = optional(key);
  // A key that is absent or has nothing after its colon gives the fallback; a quoted empty text is
  // a value and is returned as it is.
  return v.isNull() ? fallback : v.text();
}

int SourceValue::integer() const {
  std::string s = scalar();
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared too: "12x" is
  // refused, and so is "+5". 100000 passes here and is stopped by the range below.
  if (ec != std::errc() || end != s.data() + s.size()) fail("an integer is expected");
  if (value < -maxInteger || value > maxInteger) fail("an integer holds -99999 to 99999");
  return value;
}

std::vector<SourceValue> SourceValue::items() const {
  if (!node_.IsSequence()) fail("a list is expected");
  std::vector<SourceValue> out;
  // The values share a pointer to the file name and do not copy it, so the string has to outlive
  // them.
  for (const YAML::Node& n : node_) out.emplace_back(*file_, n);
  return out;
}

std::vector<std::pair<SourceValue, SourceValue>> SourceValue::entries() const {
  if (!node_.IsMap()) fail("a mapping is expected");
  std::vector<std::pair<SourceValue, SourceValue>> out;
  // A key written twice comes out twice, so a caller can refuse it.
  for (const auto& kv : node_)
    out.emplace_back(SourceValue(*file_, kv.first), SourceValue(*file_, kv.second));
  return out;
}

std::vector<HString> SourceValue::texts() const {
  std::vector<HString> out;
  for (const SourceValue& v : items()) out.push_back(v.text());
  return out;
}

} // namespace tablegen
