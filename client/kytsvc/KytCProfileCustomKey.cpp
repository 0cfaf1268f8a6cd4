// Custom keys and key strings of the user profile and their profile values.
#include <kytsvc/KytCProfileCustomKey.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <algorithm>
#include <string>

namespace {

struct KeyDefault {
  const char* name;
  long number;
  char character;
};
// Ctrl + the character; the numbers name the keys in the settings notebook.
constexpr std::array<KeyDefault, KytCProfileCustomKeys::count> keyDefaults = {
    {{"KeyPrompt", 573, 'P'}, {"KeyExitOcc", 574, 'O'}, {"KeyExitRS", 575, 'R'}}};

std::size_t clampIndex(long index, std::size_t count) {
  if (index < 0) return 0;
  return std::min(static_cast<std::size_t>(index), count - 1);
}

std::string comboText(const KytCProfileCustomKey& key) {
  return std::string(1, key.character) + std::to_string(key.shift) + std::to_string(key.ctrl) +
         std::to_string(key.alt);
}

bool sameCombination(const KytCProfileCustomKey& a, const KytCProfileCustomKey& b) {
  return a.character == b.character && a.shift == b.shift && a.ctrl == b.ctrl && a.alt == b.alt;
}

// The character from the first item of a key, the flags from the next three; what is missing
// stays as it was (the character) or is 0 (the flags).
template <class Word> void applyKeyWords(KytCProfileCustomKey& key, std::size_t count, Word word) {
  HString first = count >= 1 ? word(1) : HString();
  if (!first.isEmpty()) key.character = first.charAt(1);
  key.shift = count >= 2 ? word(2).asInt() : 0;
  key.ctrl = count >= 3 ? word(3).asInt() : 0;
  key.alt = count >= 4 ? word(4).asInt() : 0;
}

const KytAPITree& keyStringGrammar() {
  static const KytAPITree grammar = [] {
    KytAPIParser parser;
    parser.setStream("{ ( ( %STR %NUM %NUM ) %STR %STR ) }").parseSyntax();
    return parser.tree();
  }();
  return grammar;
}

bool isComplete(const KytCProfileCustomKeyString& entry) {
  return !entry.stringName.stripped().isEmpty() && !entry.stringText.isEmpty() &&
         entry.character != KytCProfileCustomKey::noCharacter;
}

KytCProfileCustomKeyString entryOf(const KytAPITree& child) {
  KytCProfileCustomKeyString entry;
  const KytAPINodeList& parts = child.nodeListC();
  if (parts.isEmpty()) return entry;
  const KytAPINodeList& key = parts.firstElement().nodeListC();
  applyKeyWords(entry, key.numberOfElements(),
                [&](std::size_t n) { return key.elementAtPosition(n).nodeC(); });
  if (parts.numberOfElements() >= 2) entry.stringName = parts.elementAtPosition(2).nodeC();
  if (parts.numberOfElements() >= 3) entry.stringText = parts.elementAtPosition(3).nodeC();
  return entry;
}

} // namespace

KytCProfileCustomKey::KytCProfileCustomKey(const HString& name, long number, char character,
                                           int shift, int ctrl, int alt)
    : name(name), number(number), character(character), shift(shift), ctrl(ctrl), alt(alt) {}

bool KytCProfileCustomKey::operator==(const KytCProfileCustomKey& other) const {
  return sameCombination(*this, other);
}

bool KytCProfileCustomKey::operator<(const KytCProfileCustomKey& other) const {
  return comboText(*this) < comboText(other);
}

HString KytCProfileCustomKey::dump() const {
  return HString(std::string(1, character) + " " + std::to_string(shift) + " " +
                 std::to_string(ctrl) + " " + std::to_string(alt));
}

KytCProfileCustomKey& KytCProfileCustomKey::extract(const HString& text) {
  // Every word is asked for, so that a missing one counts as empty.
  applyKeyWords(*this, 4, [&](std::size_t n) { return text.word(n); });
  return *this;
}

KytCProfileCustomKeys::KytCProfileCustomKeys() {
  for (std::size_t i = 0; i < count; ++i) keys_[i] = defaultKey(static_cast<long>(i));
}

KytCProfileCustomKey KytCProfileCustomKeys::defaultKey(long index) {
  const KeyDefault& d = keyDefaults[clampIndex(index, count)];
  return KytCProfileCustomKey(d.name, d.number, d.character, 0, 1, 0);
}

KytCProfileCustomKey& KytCProfileCustomKeys::operator[](long index) {
  return keys_[clampIndex(index, count)];
}

const KytCProfileCustomKey& KytCProfileCustomKeys::operator[](long index) const {
  return keys_[clampIndex(index, count)];
}

KytCProfileCustomKeyString::KytCProfileCustomKeyString(const KytCProfileCustomKey& key,
                                                       const HString& stringName,
                                                       const HString& stringText)
    : KytCProfileCustomKey(key), stringName(stringName), stringText(stringText) {}

bool KytCProfileCustomKeyString::operator==(const KytCProfileCustomKeyString& other) const {
  return stringName == other.stringName || sameCombination(*this, other);
}

bool KytCProfileCustomKeyString::operator<(const KytCProfileCustomKeyString& other) const {
  return stringName < other.stringName;
}

bool KytCProfileCustomKeyStrings::add(const KytCProfileCustomKeyString& keyString) {
  auto at = std::lower_bound(entries_.begin(), entries_.end(), keyString);
  if (at != entries_.end() && at->stringName == keyString.stringName) return false;
  entries_.insert(at, keyString);
  return true;
}

bool KytCProfileCustomKeyStrings::remove(const HString& stringName) {
  auto at = std::find_if(entries_.begin(), entries_.end(),
                         [&](const KytCProfileCustomKeyString& e) { return e.stringName == stringName; });
  if (at == entries_.end()) return false;
  entries_.erase(at);
  return true;
}

bool KytCProfileCustomKeyStrings::contains(const KytCProfileCustomKeyString& keyString) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const KytCProfileCustomKeyString& e) { return e == keyString; });
}

bool KytCProfileCustomKeyStrings::containsDifferentKeyStringWithSameInfo(
    const KytCProfileCustomKeyString& keyString) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const KytCProfileCustomKeyString& e) {
    return e.stringName == keyString.stringName &&
           (!sameCombination(e, keyString) || e.stringText != keyString.stringText);
  });
}

HString KytCProfileCustomKeyStrings::dump() const {
  // Names and texts go in as words, so that a blank, a quote or a reserved text is quoted.
  KytAPITree root(KytAPIParser::ReservedList);
  for (const KytCProfileCustomKeyString& e : entries_) {
    KytAPITree key(KytAPIParser::ReservedList);
    key.nodeList().add(KytAPITree(HString(e.character)));
    key.nodeList().add(KytAPITree(HString(e.shift)));
    key.nodeList().add(KytAPITree(HString(e.ctrl)));
    key.nodeList().add(KytAPITree(HString(e.alt)));
    KytAPITree entry(KytAPIParser::ReservedList);
    entry.nodeList().add(std::move(key));
    entry.nodeList().add(KytAPITree(e.stringName));
    entry.nodeList().add(KytAPITree(e.stringText));
    root.nodeList().add(std::move(entry));
  }
  KytAPIParser parser;
  parser.setTree(root).build();
  return parser.stream();
}

KytCProfileCustomKeyStrings& KytCProfileCustomKeyStrings::extract(const HString& text) {
  KytAPIParser stream;
  stream.setStream(text).parseStream();
  KytAPITree tree = stream.tree();
  try {
    KytAPIMatchTrees(0).match(keyStringGrammar(), tree);
  } catch (const KytAPINoTreeMatch&) {
    tree = KytAPITree(KytAPIParser::ReservedRoot);
  }
  entries_.clear();
  if (tree.nodeListC().isEmpty()) return *this;
  for (const KytAPITree& child : tree.nodeListC().firstElement().nodeListC()) {
    KytCProfileCustomKeyString entry = entryOf(child);
    if (isComplete(entry)) add(entry);
  }
  return *this;
}

bool KytCProfileCustomKeyStrings::operator==(const KytCProfileCustomKeyStrings& other) const {
  return std::equal(entries_.begin(), entries_.end(), other.entries_.begin(), other.entries_.end(),
                    [](const KytCProfileCustomKeyString& a, const KytCProfileCustomKeyString& b) {
                      return a.stringName == b.stringName && a.stringText == b.stringText &&
                             sameCombination(a, b);
                    });
}
