// One application of a profile file and its line in the request/reply language.
#include <kytcore/KytAPIIniFileAppl.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>

namespace {

// Turns a profile application, a name with its keys, into one line and back. dump writes the name
// followed by a list of name and value pairs; extract parses such a line and matches it against
// this grammar, which is built on first use and then shared by later calls. Applications compare
// by name alone, whatever their keys.
const KytAPITree& keyListGrammar() {
  static const KytAPITree grammar = [] {
    KytAPIParser parser;
    parser.setStream("{ ( %STR %STR ) }").parseSyntax();
    return parser.tree();
  }();
  return grammar;
}

// The class is the message data error, but the group is reset to that of the basic errors, so a
// handler that looks at the group sees "KYTApiBasics".
[[noreturn]] void throwInvalid() {
  KytAPIMessageText text(KytAPIBasicError::ProfileInvalid, "kytaexcp.dll");
  KytAPIMessageDataError error(text.text().c_str(), KytAPIBasicError::ProfileInvalid,
                               HException::recoverable, 0, "no text available");
  error.setErrorCodeGroup(KytAPIBasicError::BasicErr);
  throw error;
}

} // namespace

KytAPIIniFileAppl::KytAPIIniFileAppl(const HString& name, const KytAPIIniFileKeys& keys)
    : name_(name), keys_(keys) {}

KytAPIIniFileAppl::KytAPIIniFileAppl(const KytAPIIniFileAppl& other) = default;

HString KytAPIIniFileAppl::dump() const {
  // Keys and values go in as words, so a value whose text is reserved ("LIST") is quoted.
  KytAPITree list(KytAPIParser::ReservedList);
  for (const KytAPIIniFileKey& entry : keys_) {
    KytAPITree pair(KytAPIParser::ReservedList);
    pair.nodeList().add(KytAPITree(entry.name()));
    pair.nodeList().add(KytAPITree(entry.value()));
    list.nodeList().add(std::move(pair));
  }
  KytAPIParser parser;
  parser.setTree(list).build();
  // The name is put in front without passing through the parser, because extract takes everything
  // before the first parenthesis as the name.
  return name_ + parser.stream();
}

KytAPIIniFileAppl& KytAPIIniFileAppl::extract(const HString& line) {
  HString::Position open = line.indexOf('(');
  // Position 0 means no parenthesis and 1 means nothing in front of it, so no name. For "APP((A
  // B))" open is 4: the name is "APP" and the parser gets the text from position 4.
  if (open < 2) throwInvalid();
  name_ = line.subString(1, open - 1);

  KytAPIParser stream;
  stream.setStream(line.subString(open)).parseStream();
  const KytAPITree& tree = stream.tree();
  try {
    KytAPIMatchTrees(0).match(keyListGrammar(), tree);
  } catch (const KytAPINoTreeMatch&) {
    throwInvalid();
  }
  // These checks back the accesses below: firstElement needs a node, and positions 1 and 2 need
  // two elements in each entry.
  if (tree.nodeListC().isEmpty()) throwInvalid();
  const KytAPINodeList& entries = tree.nodeListC().firstElement().nodeListC();
  for (const KytAPITree& entry : entries)
    if (entry.nodeListC().numberOfElements() < 2) throwInvalid();

  // The old keys go only after each entry has passed, so a refused line leaves them in place.
  keys_.removeAll();
  for (const KytAPITree& entry : entries) {
    const KytAPINodeList& pair = entry.nodeListC();
    keys_.add(
        KytAPIIniFileKey(pair.elementAtPosition(1).nodeC(), pair.elementAtPosition(2).nodeC()));
  }
  return *this;
}

bool KytAPIIniFileAppl::operator==(const KytAPIIniFileAppl& other) const {
  return name_ == other.name_;
}

bool KytAPIIniFileAppl::operator<(const KytAPIIniFileAppl& other) const {
  return name_ < other.name_;
}

KytAPIIniFileAppl& KytAPIIniFileAppl::operator=(const KytAPIIniFileAppl& other) {
  name_ = other.name_;
  keys_ = other.keys_;
  return *this;
}

KytAPIIniFileAppl::~KytAPIIniFileAppl() = default;

const HString& key(const KytAPIIniFileAppl& element) { return element.name(); }
