// Parser of the request/reply language: tokenizer and the parse shared by stream and syntax mode.
// The parse keeps its open lists on its own stack and bounds their depth, so no text can exhaust
// the stack of the thread that parses it, nor that of a layer that later walks the tree.
#include <kytcore/KytAPIParser.h>

#include "KytAPIParserTexts.h"

#include <kytcore/KytAPIException.h>

#include <halden/HException.h>

#include <array>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

// Bytes that end an unquoted word in stream mode.
constexpr std::array<bool, 256> makeStreamStops() {
  std::array<bool, 256> stops{};
  stops[' '] = stops['"'] = stops['('] = stops[')'] = true;
  return stops;
}
constexpr std::array<bool, 256> streamStops = makeStreamStops();

// The text of the depth refusal, which names the limit; kept apart from the bracket error 17.
constexpr unsigned long NestingTooDeep = 19;

// Trees on the working stack that a parser keeps between parses.
constexpr std::size_t keptStack = 4096;

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

const KytAPIReservedText KytAPIParser::ReservedRoot("ROOT");
const KytAPIReservedText KytAPIParser::ReservedList("LIST");
const KytAPIReservedText KytAPIParser::ReservedEList("ELIST");
const KytAPIReservedText KytAPIParser::ReservedList0("LIST0");
const KytAPIReservedText KytAPIParser::ReservedList1("LIST1");

const KytAPIParser::Id KytAPIParser::streamId = "KytAPIParser::stream";
const KytAPIParser::Id KytAPIParser::treeId = "KytAPIParser::tree";
const KytAPIParser::Id KytAPIParser::readyId = "KytAPIParser::readyId";

KytAPIParser::KytAPIParser() : tree_("ROOT") {}

KytAPIParser::KytAPIParser(const KytAPIParser& other) : KytAPIValuePart(other), tree_("ROOT") {
  *this = other;
}

KytAPIParser& KytAPIParser::operator=(const KytAPIParser& other) {
  stream_ = other.stream_;
  tree_ = other.tree_;
  mode_ = other.mode_;
  position_ = other.position_;
  errorCount_ = other.errorCount_;
  errorText_ = other.errorText_;
  tokenText_ = other.tokenText_;
  return *this;
}

KytAPIParser::~KytAPIParser() = default;

KytAPIParser& KytAPIParser::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIParser& KytAPIParser::setStream(const HString& stream) {
  stream_ = stream;
  tree_ = KytAPITree("ROOT");
  announce(streamId);
  return *this;
}

KytAPIParser& KytAPIParser::setTree(const KytAPITree& tree) {
  tree_ = tree;
  stream_ = HString();
  announce(treeId);
  return *this;
}

KytAPIParser& KytAPIParser::parseStream() {
  mode_ = Mode::stream;
  parseS();
  if (errorCount_ != 0) fail("KytAPIParser::parseStream()", __LINE__);
  return *this;
}

KytAPIParser& KytAPIParser::parseSyntax() {
  mode_ = Mode::syntax;
  parseS();
  if (errorCount_ != 0) fail("KytAPIParser::parseSyntax()", __LINE__);
  return *this;
}

void KytAPIParser::fail(const char* function, unsigned long line) {
  tree_ = KytAPITree("ROOT");
  KytAPIParseError failure(errorText_.c_str(), KytAPIParseError::GeneralError,
                           HException::recoverable);
  failure.setErrorCodeGroup(KytAPIParseError::ParseErr);
  failure.addLocation(HExceptionLocation("kytapars", function, line));
  failure.logExceptionData();
  throw failure;
}

// On return errorCount_ tells whether the parse failed; tree_ holds the result only if not.
// Trees are collected on one stack while their list is open and moved into a list of exactly
// their number when it closes, so no list regrows and nothing moves twice.
void KytAPIParser::parseS() {
  errorCount_ = 0;
  errorText_ = HString();
  position_ = 0;
  collected_.clear();
  open_.clear();
  struct Clear {
    KytAPIParser& parser;
    ~Clear() {
      parser.collected_.clear();
      parser.open_.clear();
      // A parser kept for many small texts keeps its stack; one large reply gives it back.
      if (parser.collected_.capacity() > keptStack)
        std::vector<KytAPITree>().swap(parser.collected_);
    }
  } clearAfter{*this};

  for (getToken(); token_ != Token::end && errorCount_ < MaxErrors; getToken()) {
    switch (token_) {
      case Token::word:
        // Built in its place on the stack: a word text is copied once from the text and moved once.
        collected_.emplace_back(std::move(tokenText_));
        tokenText_.std().clear();
        break;
      case Token::open:
      case Token::open0:
      case Token::open1:
        // The root counts as a level.
        if (open_.size() + 1 > MaxNesting) {
          error(NestingTooDeep, HString(static_cast<unsigned long>(MaxNesting)));
          tree_ = KytAPITree("ROOT");
          return;
        }
        open_.push_back({collected_.size(), token_});
        break;
      default: {
        Token opener = token_ == Token::close    ? Token::open
                       : token_ == Token::close0 ? Token::open0
                                                 : Token::open1;
        if (!open_.empty() && open_.back().opener == opener) {
          const HString& text = opener == Token::open    ? ReservedList
                                : opener == Token::open0 ? ReservedList0
                                                         : ReservedList1;
          const KytAPITree::Kind kind = opener == Token::open    ? KytAPITree::Kind::list
                                        : opener == Token::open0 ? KytAPITree::Kind::list0
                                                                 : KytAPITree::Kind::list1;
          KytAPITree list(HString(text), kind);
          closeList(list, open_.back().first);
          open_.pop_back();
          collected_.push_back(std::move(list));
          break;
        }
        error(KytAPIParseError::NoEndOfStream, HString());
        error(KytAPIParseError::TooManyBrackets, HString());
        tree_ = KytAPITree("ROOT");
        return;
      }
    }
  }
  // A parse stopped by the error bound did not reach the end, so the end's bracket check would
  // report brackets that may well close further on.
  if (!open_.empty() && errorCount_ < MaxErrors) {
    error(KytAPIParseError::NoEndOfStream, HString());
    error(KytAPIParseError::TooManyBrackets, HString());
  }
  if (errorCount_ != 0) {
    tree_ = KytAPITree("ROOT");
    return;
  }
  KytAPITree root(HString(ReservedRoot), KytAPITree::Kind::root);
  closeList(root, 0);
  tree_ = std::move(root);
}

void KytAPIParser::closeList(KytAPITree& list, std::size_t first) {
  auto from = collected_.begin() + static_cast<std::ptrdiff_t>(first);
  list.adoptChildren(from, collected_.end());
  collected_.erase(from, collected_.end());
}

void KytAPIParser::getToken() {
  const std::size_t length = stream_.length();
  const char* text = stream_.data();
  if (position_ == 0 && length != 0) position_ = 1;
  while (position_ != 0 && position_ <= length && text[position_ - 1] == ' ') ++position_;
  if (position_ == 0 || position_ > length) {
    token_ = Token::end;
    return;
  }

  const std::size_t start = position_; // 1-based
  const char c = text[start - 1];
  if (mode_ == Mode::stream && c == '"') {
    HString word;
    std::size_t from = start; // 0-based index of the first byte after the opening quote
    for (;;) {
      const void* found = from < length ? std::memchr(text + from, '"', length - from) : nullptr;
      if (found == nullptr) {
        position_ = start + 1;
        token_ = Token::end;
        error(KytAPIParseError::NoEndOfMsg, HString());
        return;
      }
      const std::size_t quote = static_cast<const char*>(found) - text; // 0-based
      word.std().append(text + from, quote - from);
      if (quote + 1 < length && text[quote + 1] == '"') {
        word += '"';
        from = quote + 2;
        continue;
      }
      position_ = quote + 2;
      tokenText_ = std::move(word);
      token_ = Token::word;
      return;
    }
  }

  Token bracket = Token::end;
  switch (c) {
    case '(':
      bracket = Token::open;
      break;
    case ')':
      bracket = Token::close;
      break;
    case '{':
      bracket = mode_ == Mode::syntax ? Token::open0 : Token::end;
      break;
    case '}':
      bracket = mode_ == Mode::syntax ? Token::close0 : Token::end;
      break;
    case '[':
      bracket = mode_ == Mode::syntax ? Token::open1 : Token::end;
      break;
    case ']':
      bracket = mode_ == Mode::syntax ? Token::close1 : Token::end;
      break;
    default:
      break;
  }
  if (bracket != Token::end) {
    ++position_;
    token_ = bracket;
    return;
  }

  if (!isNameStartToken(c)) {
    token_ = Token::end;
    error(KytAPIParseError::StartToken, HString(c));
    return;
  }
  std::size_t end = start; // 0-based index of the byte after the word
  if (mode_ == Mode::stream) {
    while (end < length && !streamStops[static_cast<unsigned char>(text[end])]) ++end;
  } else {
    while (end < length && isNameToken(text[end])) ++end;
  }
  tokenText_.std().assign(text + start - 1, end - start + 1);
  position_ = end + 1;
  token_ = Token::word;
  if (isReservedName(tokenText_)) error(KytAPIParseError::ReservedName, tokenText_);
}

bool KytAPIParser::isNameStartToken(char c) const {
  if (mode_ == Mode::stream) return !streamStops[static_cast<unsigned char>(c)];
  return isAsciiAlnum(c) || c == '%' || c == '+' || c == '-';
}

bool KytAPIParser::isNameToken(char c) const {
  if (mode_ == Mode::stream) return !streamStops[static_cast<unsigned char>(c)];
  return isAsciiAlnum(c) || c == '.' || c == '_';
}

bool KytAPIParser::isReservedName(const HString& text) { return KytAPITree::isReservedText(text); }

void KytAPIParser::error(unsigned long id, const HString& insert) {
  errorText_ += kytapi_language::failureText(KytAPIParseError::GeneralError,
                                             HString(static_cast<unsigned long>(position_)));
  errorText_ += ' ';
  errorText_ += kytapi_language::failureText(id, insert);
  errorText_ += " | ";
  ++errorCount_;
}
