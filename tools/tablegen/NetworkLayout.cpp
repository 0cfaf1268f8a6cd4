// The network form of a message's fields, found from their names: "SW" and the tag.
#include "NetworkLayout.h"

#include <cctype>

namespace tablegen {

namespace {

constexpr const char* crlf = "\\x0D\\x0A";
constexpr const char* itemEnd = "\\xFF";
constexpr int presenceIdentified = 0;  // optional: there when its start separator is
constexpr int presenceNoSeparator = 1; // takes nothing when its separator is not there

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

template <class Test>
bool allOf(const std::string& s, Test is) {
  if (s.empty()) return false;
  for (char c : s)
    if (!is(static_cast<unsigned char>(c))) return false;
  return true;
}

bool isDigit(unsigned char c) { return std::isdigit(c) != 0; }
bool isCapital(unsigned char c) { return std::isupper(c) != 0; }

Separators separatorsOf(const LayoutField& f) {
  if (f.name == "SWBH") return {"{1:", "", "}", true};
  if (f.name == "SWAH") return {"{2:", "", "}", true};
  std::string tag = tagOf(f.name);
  // Tags of three digits are the user header's fields, of three capitals the trailer's.
  if (tag.size() == 3 && (allOf(tag, isDigit) || allOf(tag, isCapital)))
    return {HString("{" + tag + ":"), "", "}", true};
  Separators s;
  if (f.withoutOption || f.options.isEmpty()) s.startWithout = HString(":" + tag + ":");
  if (!f.options.isEmpty()) s.startWith = HString(":" + tag + "\\O:");
  s.end = crlf;
  return s;
}

// An optional sequence without a block of its own is there when the tag of its first field is
// (":50" for the cover part of MT 202, whatever its option letter).
// The text an entry begins with, as the records write it (escaped), and its length in the text.
struct Literal {
  HString text;
  int length = 0;
};

Literal literalOf(const HString& plain) { return {plain, static_cast<int>(plain.length())}; }

// The identify check that the text at the cursor begins with the literal; none for an empty one.
void identifiedBy(Record& r, const Literal& literal) {
  if (literal.text.isEmpty()) {
    r.shared(checkList({})).text("").shared(condition({})).text("");
    return;
  }
  const int equalTo = 0;
  Record first = networkTextLiteralCheck("FT", equalTo, 1, literal.length, literal.text);
  r.shared(checkList({first})).text("").shared(condition({"FT"})).text("");
}

// What the text of a field-16 block begins with: the opener and the block's whole name, so that
// SETPRTY is not taken for SETPRTY1.
Literal blockStart(const LayoutEntry& e) {
  if (e.block.isEmpty()) return {};
  return {HString(":16R:") + e.block + crlf, static_cast<int>(e.block.length()) + 7};
}

Record beginSequence(const LayoutEntry& e, int endEntry, const HString& start, const HString& end,
                     const HString& firstTag = HString()) {
  Record r("546");
  r.integer(e.number).integer(endEntry).text(start).text(end);
  r.raw(std::to_string(e.optional ? presenceIdentified : presenceAlways));
  identifiedBy(r, !e.optional          ? Literal()
                  : !e.block.isEmpty() ? blockStart(e)
                                       : literalOf(firstTag));
  return r;
}

// The tag that opens the first field of the sequence that begins at layout index i, ":" and the
// tag without an option letter; empty when the sequence does not begin with a body field. A
// mandatory field of exactly one letter gives its whole start (":15C:"), so that sequences opened
// by the same tag tell each other apart.
HString firstFieldTag(const MessageDefinition& m, std::size_t i) {
  if (i + 1 >= m.entries.size() || m.entries[i + 1].kind != LayoutEntry::field) return HString();
  const LayoutField& f = m.entries[i + 1].fieldEntry;
  if (separatorsOf(f).header) return HString();
  if (!f.optional && !f.withoutOption && f.options.length() == 1)
    return HString(":" + tagOf(f.name) + f.options.std() + ":");
  return HString(":" + tagOf(f.name));
}

// The field that opens each occurrence of the repeatable sequence that begins at layout index
// i: its first entry, mandatory and of one tag, without option letters or with exactly one and
// not without it. Its start separator becomes the occurrence's own, so that the walk can tell
// one more occurrence from what follows.
const LayoutField* occurrenceField(const MessageDefinition& m, std::size_t i) {
  if (i + 1 >= m.entries.size()) return nullptr;
  const LayoutEntry& first = m.entries[i + 1];
  if (first.kind != LayoutEntry::field) return nullptr;
  const LayoutField& f = first.fieldEntry;
  Separators s = separatorsOf(f);
  if (f.optional || s.header) return nullptr;
  bool oneLetter = f.options.length() == 1 && !f.withoutOption;
  if (!oneLetter && (!s.startWith.isEmpty() || s.startWithout.isEmpty())) return nullptr;
  return &f;
}

// The start separator of each occurrence that the field opens: its own, with its one letter.
HString occurrenceStart(const LayoutField& f) {
  Separators s = separatorsOf(f);
  if (f.options.isEmpty()) return s.startWithout;
  return HString(":" + tagOf(f.name) + f.options.std() + ":");
}

// identifies tells each occurrence by the text it begins with, beyond its start separator (the
// block of a field-16 opener, the tag of a field of several letters).
Record beginRS(const LayoutEntry& e, int endEntry, const HString& occurrenceStart,
               const Literal& identifies) {
  Record r("542");
  r.integer(e.number).integer(endEntry).text("").text("").text(occurrenceStart).text("");
  // Every occurrence is there when its start separator is, whatever the minimum: a sequence that
  // is always there would take another occurrence up to its maximum.
  bool always = occurrenceStart.isEmpty() && identifies.text.isEmpty() && e.minimum > 0;
  r.raw(std::to_string(always ? presenceAlways : presenceIdentified));
  for (int i = 0; i < 2; ++i) identifiedBy(r, identifies);
  return r;
}

// The field that opens each occurrence of the repeatable sequence that begins at layout index i
// with a field of several letters: mandatory, in the text block. Its tag tells an occurrence.
const LayoutField* taggedOccurrenceField(const MessageDefinition& m, std::size_t i) {
  if (i + 1 >= m.entries.size() || m.entries[i + 1].kind != LayoutEntry::field) return nullptr;
  const LayoutField& f = m.entries[i + 1].fieldEntry;
  if (f.optional || f.withoutOption || f.options.length() < 2 || separatorsOf(f).header)
    return nullptr;
  return &f;
}

// Whether the sequence that begins at layout index i holds header fields only (the user header
// or trailer fields): it then stands as a block of its own, "{3:", "{5:" or "{S:" ... "}".
bool isHeaderBlock(const MessageDefinition& m, std::size_t i) {
  bool any = false;
  for (std::size_t j = i + 1; j < m.entries.size(); ++j) {
    const LayoutEntry& e = m.entries[j];
    if (e.kind == LayoutEntry::endSequence && e.number == m.entries[i].number) return any;
    if (e.kind != LayoutEntry::field || !separatorsOf(e.fieldEntry).header) return false;
    any = true;
  }
  return false;
}

Record layoutOf(const std::vector<Record>& entries) {
  Record r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const Record& e : entries) r.shared(e);
  return r;
}

// Items keep no order of their own in the text that the readers need; the layout's order is the
// order the local server writes them in, so that a text comes back as it was.
Record taggedLayout(const MessageDefinition& m, const HString& networkId) {
  std::vector<Record> entries;
  // A field whose tag is the header holds the kind word; else the header is a literal.
  bool headerField = false;
  for (const LayoutEntry& e : m.entries)
    headerField =
        headerField || (e.kind == LayoutEntry::field && e.fieldEntry.itemTag == ":ZANTO:");
  if (!headerField) entries.push_back(networkLiteral(":ZANTO:" + m.taggedText + itemEnd));
  for (const LayoutEntry& e : m.entries) {
    if (e.kind != LayoutEntry::field) continue;
    const LayoutField& f = e.fieldEntry;
    entries.push_back(networkField(f.name, f.position, networkId, f.itemTag, "", itemEnd,
                                   f.optional ? presenceIdentified : presenceAlways));
  }
  return layoutOf(entries);
}

} // namespace

bool hasNetworkLayout(const MessageDefinition& m) {
  if (!m.taggedText.isEmpty()) return true;
  for (std::size_t i = 0; i < m.entries.size(); ++i)
    if (m.entries[i].kind == LayoutEntry::beginRS && !occurrenceField(m, i) &&
        !taggedOccurrenceField(m, i))
      return false;
  return true;
}

Record networkLayout(const MessageDefinition& m, const HString& networkId, bool textOnly) {
  if (!m.taggedText.isEmpty()) return taggedLayout(m, networkId);
  std::vector<Record> entries;
  // The open sequences: their begin entry's network index and layout entry.
  std::vector<std::pair<std::size_t, const LayoutEntry*>> openSequences;
  // The block each open sequence stands for ("{3:", "{5:", "{S:"), empty for none.
  std::vector<HString> openBlocks;
  bool inText = false;
  bool textClosed = false;     // the trailer follows the text block
  bool trailerWritten = false; // a second block after the text is the system trailer
  auto openText = [&] {
    if (inText || textClosed) return;
    if (!textOnly) entries.push_back(networkLiteral(HString("{4:") + crlf));
    inText = true;
  };
  auto closeText = [&] {
    if (textClosed) return;
    openText();
    if (!textOnly) entries.push_back(networkLiteral("-}"));
    inText = false;
    textClosed = true;
  };
  const LayoutField* opensOccurrence = nullptr;
  for (std::size_t i = 0; i < m.entries.size(); ++i) {
    const LayoutEntry& e = m.entries[i];
    switch (e.kind) {
      case LayoutEntry::field: {
        const LayoutField& f = e.fieldEntry;
        Separators s = separatorsOf(f);
        if (s.header && textOnly) break;
        if (!s.header) openText();
        int presence = f.optional ? presenceIdentified : presenceAlways;
        // The occurrence's start separator stands for the field's own, and its letter is the
        // field's option.
        HString emptyOption;
        if (&f == opensOccurrence) {
          s.startWithout = HString();
          s.startWith = HString();
          presence = presenceNoSeparator;
          emptyOption = f.options;
        }
        entries.push_back(networkField(f.name, f.position, networkId, s.startWithout, s.startWith,
                                       s.end, presence, emptyOption));
        break;
      }
      case LayoutEntry::beginSequence:
      case LayoutEntry::beginRS: {
        HString block;
        if (textOnly && e.kind == LayoutEntry::beginSequence && isHeaderBlock(m, i)) {
          i = static_cast<std::size_t>(e.partner - 1); // past its end entry
          break;
        }
        if (e.kind == LayoutEntry::beginSequence && isHeaderBlock(m, i) &&
            !e.networkBlock.isEmpty()) {
          // A service message's block 4 holds header fields in place of the text.
          block = "{" + e.networkBlock + ":";
          textClosed = true;
        } else if (e.kind == LayoutEntry::beginSequence && isHeaderBlock(m, i)) {
          // Before the text it is the user header; after the body, the trailer, and after the
          // trailer the system trailer.
          if (!inText && !textClosed) {
            block = "{3:";
          } else {
            block = trailerWritten ? "{S:" : "{5:";
            trailerWritten = true;
            closeText();
          }
        } else {
          openText();
        }
        openBlocks.push_back(block);
        openSequences.push_back({entries.size(), &e});
        entries.push_back(Record()); // written once its end entry's index is known
        if (e.kind == LayoutEntry::beginRS) opensOccurrence = occurrenceField(m, i);
        break;
      }
      case LayoutEntry::imbeddedMessage: {
        // In the text between its separators; an optional one is there when its start is.
        openText();
        Record r("545");
        const HString& network = e.imbedded.network;
        r.integer(e.number).boolean(network.isEmpty()).text(network);
        r.text(e.imbedded.networkStart).text(e.imbedded.networkEnd);
        r.raw(std::to_string(e.optional ? presenceIdentified : presenceAlways));
        r.shared(checkList({})).text("").shared(condition({}));
        entries.push_back(r);
        break;
      }
      case LayoutEntry::endSequence:
      case LayoutEntry::endRS: {
        auto [begin, beginEntry] = openSequences.back();
        openSequences.pop_back();
        HString block = openBlocks.back();
        openBlocks.pop_back();
        const char* code = e.kind == LayoutEntry::endRS ? "543" : "547";
        entries.push_back(Record(code).integer(e.number).integer(static_cast<int>(begin + 1)));
        int end = static_cast<int>(entries.size());
        if (e.kind == LayoutEntry::endSequence) {
          std::size_t layoutIndex = static_cast<std::size_t>(beginEntry - &m.entries[0]);
          entries[begin] =
              beginSequence(*beginEntry, end, block, block.isEmpty() ? HString() : HString("}"),
                            block.isEmpty() ? firstFieldTag(m, layoutIndex) : HString());
          break;
        }
        std::size_t layoutIndex = static_cast<std::size_t>(beginEntry - &m.entries[0]);
        if (const LayoutField* f = occurrenceField(m, layoutIndex)) {
          entries[begin] = beginRS(*beginEntry, end, occurrenceStart(*f), blockStart(*beginEntry));
        } else {
          const LayoutField* tagged = taggedOccurrenceField(m, layoutIndex);
          entries[begin] =
              beginRS(*beginEntry, end, HString(),
                      tagged ? literalOf(HString(":" + tagOf(tagged->name))) : Literal());
        }
        break;
      }
    }
  }
  closeText();
  return layoutOf(entries);
}

} // namespace tablegen
