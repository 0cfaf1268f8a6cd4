// The network form of a message's fields, found from their names: "SW" and the tag.
#include "NetworkLayout.h"

#include <algorithm>
#include <cctype>

namespace tablegen {

namespace {

constexpr const char* crlf = "\\x0D\\x0A";
constexpr int presenceIdentified = 0; // optional: there when its start separator is

struct Separators {
  HString startWithout;
  HString startWith;
  HString end;
  bool header = false; // outside the text block
};

std::string tagOf(const HString& name) {
  std::string s = name.std();
  return s.size() > 2 && s.compare(0, 2, "SW") == 0 ? s.substr(2) : s;
}

bool allDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

Separators separatorsOf(const LayoutField& f) {
  if (f.name == "SWBH") return {"{1:", "", "}", true};
  if (f.name == "SWAH") return {"{2:", "", "}", true};
  std::string tag = tagOf(f.name);
  // Tags of three digits are the user header's fields.
  if (allDigits(tag) && tag.size() == 3) return {HString("{" + tag + ":"), "", "}", true};
  Separators s;
  if (f.withoutOption || f.options.isEmpty()) s.startWithout = HString(":" + tag + ":");
  if (!f.options.isEmpty()) s.startWith = HString(":" + tag + "\\O:");
  s.end = crlf;
  return s;
}

Record beginSequence(const LayoutEntry& e, int endEntry) {
  Record r("546");
  r.integer(e.number).integer(endEntry).text("").text("");
  r.raw(std::to_string(e.optional ? presenceIdentified : presenceAlways));
  return r.shared(checkList({})).text("").shared(condition({})).text("");
}

} // namespace

bool hasNetworkLayout(const MessageDefinition& m) {
  return std::none_of(m.entries.begin(), m.entries.end(),
                      [](const LayoutEntry& e) { return e.kind == LayoutEntry::beginRS; });
}

Record networkLayout(const MessageDefinition& m, const HString& networkId) {
  std::vector<Record> entries;
  // The open sequences: their begin entry's network index and layout entry.
  std::vector<std::pair<std::size_t, const LayoutEntry*>> openSequences;
  bool inText = false;
  auto openText = [&] {
    if (inText) return;
    entries.push_back(networkLiteral(HString("{4:") + crlf));
    inText = true;
  };
  for (const LayoutEntry& e : m.entries) {
    switch (e.kind) {
      case LayoutEntry::field: {
        const LayoutField& f = e.fieldEntry;
        Separators s = separatorsOf(f);
        if (!s.header) openText();
        int presence = f.optional ? presenceIdentified : presenceAlways;
        entries.push_back(networkField(f.name, f.position, networkId, s.startWithout, s.startWith,
                                       s.end, presence));
        break;
      }
      case LayoutEntry::beginSequence:
        openText();
        openSequences.push_back({entries.size(), &e});
        entries.push_back(Record()); // written once its end entry's index is known
        break;
      case LayoutEntry::endSequence: {
        auto [begin, beginEntry] = openSequences.back();
        openSequences.pop_back();
        entries.push_back(Record("547").integer(e.number).integer(static_cast<int>(begin + 1)));
        entries[begin] = beginSequence(*beginEntry, static_cast<int>(entries.size()));
        break;
      }
      case LayoutEntry::beginRS:
        openText();
        entries.push_back(Record("542").integer(e.number));
        break;
      case LayoutEntry::endRS:
        entries.push_back(Record("543").integer(e.number));
        break;
    }
  }
  openText();
  entries.push_back(networkLiteral("-}"));
  Record r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const Record& e : entries) r.shared(e);
  return r;
}

} // namespace tablegen
