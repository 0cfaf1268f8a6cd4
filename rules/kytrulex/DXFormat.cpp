/*
 * Splits field text into code words between slashes and the data behind them, and checks that data
 * against a type and a length. preCheck tests all lines together; setLine or preCheck sets the
 * text, a find method then cuts the code word and its data from it, and checkFormat checks that
 * data. The positions of the slashes stay in the object, so each search for the next code word
 * depends on the one before. Checks that fail return 0 with a message in the error text, while
 * conditions that allow no answer throw.
 */
#include <kytrulex/DXFormat.h>
#include <kytrulex/SwiftCurrency.h>

#include <kytcheck/CheckAmount.h>
#include <kytdata/MessageProcessing.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <halden/HException.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace codeword_text;

// The position of the first c at or behind from (both from 1); 0 when there is none.
std::uint32_t find(const HString& text, char c, std::uint32_t from) {
  // Positions count from 1 so that 0 can mean not found. In "/AB/" a search from 2 gives 4, and
  // one from 5 lies behind the end and gives 0.
  if (from == 0) from = 1;
  if (from > text.length()) return 0;
  const std::size_t at = text.std().find(c, from - 1);
  return at == std::string::npos ? 0 : static_cast<std::uint32_t>(at + 1);
}

// length characters from position start (from 1).
HString piece(const HString& text, std::uint32_t start, std::size_t length) {
  // This test must come first, since substr throws for a start too far behind the end. A length
  // that reaches past the end is cut there, so npos takes the rest.
  if (start == 0 || start > text.length()) return HString();
  return HString(text.std().substr(start - 1, length));
}

HString without(const HString& text, char c) {
  std::string s = text.std();
  s.erase(std::remove(s.begin(), s.end(), c), s.end());
  return HString(std::move(s));
}

bool isSpecialCodeword(const HString& candidate) {
  return candidate == "/OCMT/" || candidate == "/CHGS/";
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Both characters must exist and be digits; isDate makes sure of that before it calls.
int twoDigits(const std::string& s, std::size_t at) {
  return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// Six digits with the month in the third and fourth and the day in the last two: "240131" passes,
// "241301" fails on month 13.
bool isDate(const HString& piece) {
  const std::string& s = piece.std();
  if (s.size() != 6 || !std::all_of(s.begin(), s.end(), isDigit)) return false;
  const int month = twoDigits(s, 2);
  const int day = twoDigits(s, 4);
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}


[[noreturn]] void raise(const HString& text) {
  throw HException(text.c_str(), 0, HException::unrecoverable);
}

} // namespace

// Walks from the processing object to its live access, its storage, its rules and their character
// sets, and gives null as soon as one is missing.
const CCharacterSet* rulesCharacterSet(const KytAPIMessageProcessing& processing,
                                       const char* key) {
  const KytAPIProcessingAccess* access = liveProcessingObjects().find(&processing);
  const void* storage = access ? access->workingStorage() : nullptr;
  if (!storage) return nullptr;
  // The storage comes as an untyped pointer, so this cast holds only while workingStorage hands
  // out a CMessageProcessing.
  const CRules* rules = static_cast<const CMessageProcessing*>(storage)->rules();
  const CCharacterSetCategoryList* sets = rules ? rules->characterSetCategoryList() : nullptr;
  return sets ? sets->getCharacterSetWithKey(key) : nullptr;
}

DXFormat::DXFormat(const KytAPIMessageProcessing& processing, const HString* lines,
                   std::size_t lineCount, HString& errorText)
    : processing_(processing),
      errorText_(errorText),
      lines_(lines),
      lineCount_(lines ? lineCount : 0) {
  // A null array counts as no lines, whatever lineCount says, which keeps this line, setLine and
  // preCheck from indexing it.
  if (lineCount_ > 0) text_ = lines_[0];
}

DXFormat::DXFormat(const KytAPIMessageProcessing& processing, HString& errorText)
    : processing_(processing), errorText_(errorText) {}

// Lines count from 1, and a number out of range gives an empty text. The code word found before
// stays until the next search.
void DXFormat::setLine(unsigned n) {
  text_ = n >= 1 && n <= lineCount_ ? lines_[n - 1] : HString();
}

// Lets a caller set what checkFormat works on without a search; the text and the slash positions
// do not change.
void DXFormat::setCodewordAndData(const HString& codeword, const HString& data) {
  codeword_ = codeword;
  codewordData_ = data;
}

// Returns 0 so that a check can store its message and report failure in one return statement.
int DXFormat::fail(int number, const HString& insert) {
  errorText_ = getErrorMessage("kytswift", number, {insert});
  return 0;
}

int DXFormat::failPlain(int number) {
  errorText_ = getErrorMessage("kytswift", number, {});
  return 0;
}

// Unlike findFormat, takes all the rest as data, later slashes included: "/ABC/x/y" gives the code
// word "/ABC/" and the data "x/y". Without two slashes the whole text is data.
int DXFormat::findFirstCodeword() {
  start_ = find(text_, '/', 1);
  end_ = start_ ? find(text_, '/', start_ + 1) : 0;
  if (start_ && end_) {
    codeword_ = piece(text_, start_, end_ - start_ + 1);
    bareCodeword_ = piece(text_, start_ + 1, end_ - start_ - 1);
    codewordData_ = piece(text_, end_ + 1, std::string::npos);
    return 1;
  }
  codeword_ = HString();
  bareCodeword_ = HString();
  codewordData_ = text_;
  dataLength_ = static_cast<std::uint32_t>(text_.length());
  return 0;
}

int DXFormat::findFirstCodewordFormat() { return findFormat(1); }

// Goes on behind the last code word, so a search must have succeeded before. Stop at the first 0,
// since end_ then no longer marks a code word.
int DXFormat::findNextCodewordFormat() { return findFormat(end_ + 1); }

// Data ends before the slash that opens the next code word. In "/ABC/12/DEF/3" the slashes stand
// at 1, 5, 8 and 12, so the first data has 8 - 5 - 1 = 2 characters, "12". The next search starts
// at 6 and gives "/DEF/" with "3".
int DXFormat::findFormat(std::uint32_t from) {
  start_ = find(text_, '/', from);
  end_ = find(text_, '/', start_ ? start_ + 1 : 1);
  if (start_ == 0 || end_ == 0) {
    codeword_ = HString();
    bareCodeword_ = HString();
    codewordData_ = text_;
    return 0;
  }
  const std::uint32_t next = find(text_, '/', end_ + 1);
  dataLength_ = next == 0 ? static_cast<std::uint32_t>(text_.length()) - end_ : next - end_ - 1;
  // Line ends are taken out first, so that a special code word is known even when broken over two
  // lines.
  const HString candidate = without(piece(text_, start_, end_ - start_ + 1), '\n');
  if (isSpecialCodeword(candidate)) {
    // The amount behind these ends with its closing slash, which opens no code word.
    codeword_ = candidate;
    if (next != 0) {
      // For "/OCMT/USD5,/" next is 12 and end_ is 6, so the data is the six characters "USD5,/".
      // Moving end_ to 12 keeps the next search from taking that slash as an opening one.
      dataLength_ = next - end_;
      codewordData_ = piece(text_, end_ + 1, dataLength_);
      end_ = next;
    } else {
      codewordData_ = piece(text_, end_ + 1, std::string::npos);
    }
  } else {
    codeword_ = piece(text_, start_, end_ - start_ + 1);
    codewordData_ = piece(text_, end_ + 1, dataLength_);
  }
  bareCodeword_ = without(codeword_, '/');
  return 1;
}

// Returns 1 when there is an error, the reverse of the other checks. It needs a text joined with
// line ends, as preCheck builds it.
int DXFormat::checkCodewordSpansALine() {
  if (!codeword_.includes("\n")) return 0;
  failPlain(codewordSplit);
  return 1;
}

int DXFormat::preCheck(unsigned count, unsigned) {
  const std::size_t lines = std::min<std::size_t>(count, lineCount_);
  if (lines == 0) {
    text_ = HString();
    return 1;
  }
  // The line ends go in so that a code word broken over two lines shows; without them the halves
  // would join unnoticed.
  text_ = HString();
  for (std::size_t i = 0; i < lines; ++i) text_ += HString((i ? "\n" : "") + lines_[i].std());
  if (findFirstCodewordFormat()) {
    if (checkCodewordSpansALine()) return 0;
    if (start_ != 1) return fail(textBeforeCodeword, codeword_);
    std::vector<HString> seen;
    do {
      if (checkCodewordSpansALine()) return 0;
      if (std::find(seen.begin(), seen.end(), codeword_) != seen.end())
        return fail(codewordRepeated, codeword_);
      seen.push_back(codeword_);
    } while (findNextCodewordFormat());
    // The last search found an opening slash but no closing one, as in "/ABC/1/2", where the slash
    // at 7 stays open.
    if (start_ != 0 && end_ == 0) return failPlain(codewordSplit);
  } else {
    // No code word was found: the first line that is not empty is reported by its first word, and
    // if all are empty the check passes.
    for (std::size_t i = 0; i < lines; ++i) {
      if (lines_[i].isEmpty()) continue;
      HString word = lines_[i].word(1);
      if (lines_[i].length() > word.length()) word += " ...";
      return fail(notACodeword, word);
    }
  }
  // Joined again without line ends for the searches that follow. The loop's last search left no
  // code word, so callers must search anew.
  text_ = HString();
  for (std::size_t i = 0; i < lines; ++i) text_ += lines_[i];
  return 1;
}

// Gives two answers: the return value tells whether the set exists, valid whether the text fits
// it. A check that cannot be carried out throws.
int DXFormat::inSet(const char* key, const HString& text, int& valid) {
  const CCharacterSet* set = rulesCharacterSet(processing_, key);
  if (!set) return 0;
  if (!set->check(text, valid, errorText_, rulesStorageExits())) raise(errorText_);
  return 1;
}

int DXFormat::currencyKnown(const HString& code, int& valid, int& decimals) {
  valid = 0;
  return KytXSWIFT_Currency(processing_, code, errorText_, valid, decimals);
}

int DXFormat::isValid(DataType type, unsigned max, const HString& text) {
  int valid = 0;
  switch (type) {
    case SWIFT:
      return inSet("SWIFT", text, valid) && valid;
    case Numeric:
      return inSet("Numeric", text, valid) && valid;
    case AlphabeticUpper:
      return inSet("AlphabeticUpper", text, valid) && valid;
    case AlphaNumericUpper:
      return inSet("AlphaNumericUpper", text, valid) && valid;
    case Number:
    case Amount:
      return CCheckAmount::checkAmount(text, CCheckAmount::european, int(max), int(max),
                                       errorText_) != 0;
    case Date:
      return isDate(text);
    case Currency: {
      int decimals = 0;
      return currencyKnown(text, valid, decimals) && valid;
    }
    case CurrencyAmount: {
      int decimals = 0;
      if (!currencyKnown(text.subString(1, 3), valid, decimals) || !valid) return 0;
      // max counts the currency code too, so 18 leaves 15 for the amount. The test keeps the
      // unsigned subtraction from wrapping when max is below 3.
      const int amountLength = max > 3 ? int(max - 3) : 0;
      return CCheckAmount::checkAmount(text.subString(4), CCheckAmount::european, amountLength,
                                       decimals, errorText_) != 0;
    }
    case SWIFTBIC: {
      // Both sets are asked for first because the returns of inSet are not looked at below. The
      // last test turns away lengths 9 and 10, which the limits in checkFormat let through.
      if (!rulesCharacterSet(processing_, "AlphabeticUpper") ||
          !rulesCharacterSet(processing_, "AlphaNumericUpper"))
        return 0;
      int bank = 0;
      int rest = 0;
      inSet("AlphabeticUpper", text.subString(1, 6), bank);
      inSet("AlphaNumericUpper", text.subString(7), rest);
      return bank && rest && (text.length() == 8 || text.length() == 11);
    }
  }
  return 0;
}

int DXFormat::checkFormat(unsigned min, unsigned max, DataType type, unsigned start,
                          unsigned length, const HString& source) {
  // Relies on SWIFT being the first and CurrencyAmount the last enumerator; a type added outside
  // them would throw here.
  if (type < SWIFT || type > CurrencyAmount) {
    errorText_ = "Exception - File: " + HString(__FILE_NAME__) + " Line: " + HString(__LINE__);
    raise(errorText_);
  }
  // An empty source stands for the data of the current code word, so an empty text cannot be
  // checked by passing it in.
  const HString& base = source.isEmpty() ? codewordData_ : source;
  const std::uint32_t from = start == 0 ? 1 : start;
  const HString text =
      length == 0 ? piece(base, from, std::string::npos) : base.subString(from, length, ' ');
  // These types have fixed lengths, which replace the caller's min and max.
  switch (type) {
    case Currency:
      min = max = 3;
      break;
    case Date:
      min = max = 6;
      break;
    case SWIFTBIC:
      min = 8;
      max = 11;
      break;
    default:
      break;
  }
  // Blanks alone fail whatever the type. The length is tested before isValid, and fail then
  // replaces a message isValid may have left.
  const bool blanksOnly = !text.isEmpty() && text.std().find_first_not_of(' ') == std::string::npos;
  if (text.length() >= min && text.length() <= max && !blanksOnly && isValid(type, max, text))
    return 1;
  // Without a host to ask the currency stays unverified; the text still names the code word.
  return fail(codewordDataInvalid, codeword_);
}

// Throws for a code word with a blank in it, so a caller that gets a return value need not test
// for one.
HString DXFormat::getCheckedCodeword(int bare) {
  if (codeword_.includes(" ")) {
    fail(notACodeword, codeword_);
    raise(errorText_);
  }
  return bare ? bareCodeword_ : codeword_;
}

// Entries carry their own slashes, as does codeword: in "/AB//CD/" the search goes on behind each
// closing slash and finds both. In "/AB/CD/" the middle slash closes the first entry, so "/CD/" is
// not found.
bool isCodewordOfList(const HString& list, const HString& codeword) {
  const std::string& entries = list.std();
  for (std::size_t at = entries.find('/'); at != std::string::npos;) {
    const std::size_t close = entries.find('/', at + 1);
    if (close == std::string::npos) break;
    if (entries.compare(at, close - at + 1, codeword.std()) == 0) return true;
    at = entries.find('/', close + 1);
  }
  return false;
}
