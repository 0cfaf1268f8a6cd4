// The code-word reader of the free-format subfield rules: a code word is a text between two
// slashes ("/ABIC/"), its data the text behind it up to the next slash. A rule builds one
// checker on its lines for one call, walks the code words and tests their data by type and
// length. Failures fill the rule's error text with a numbered message of kytswift and return 0;
// a broken character set, a blank inside a code word and an unknown data type raise HException
// with the error text. Positions count from 1; 0 means none.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class CCharacterSet;
class KytAPIMessageProcessing;

// The kytswift texts of the code-word rules.
namespace codeword_text {
inline constexpr int ruleNotForField = 2500;     // the rule number
inline constexpr int codewordRepeated = 2501;    // the code word
inline constexpr int notACodeword = 2502;        // the code word, or the first word of the text
inline constexpr int codewordDataInvalid = 2503; // the code word
inline constexpr int specialCodewordInLayout = 2504;
inline constexpr int mandatoryCodewordMissing = 2505; // the code word
inline constexpr int codewordSplit = 2506;
inline constexpr int textBeforeCodeword = 2507; // the code word
inline constexpr int continuationOutOfPlace = 2508; // "//"
inline constexpr int codewordMissing = 2509;    // the subfield, "/codeword/"
} // namespace codeword_text

class KYT_EXPORT DXFormat {
public:
  enum DataType : int {
    SWIFT = 0,
    Numeric = 1,
    AlphabeticUpper = 2,
    AlphaNumericUpper = 3,
    Number = 4,
    Currency = 5,
    Date = 6,
    Amount = 7,
    SWIFTBIC = 8,
    CurrencyAmount = 9,
  };

  // On the caller's lines (not owned; lineCount of them): the text is a copy of the first.
  DXFormat(const KytAPIMessageProcessing& processing, const HString* lines, std::size_t lineCount,
           HString& errorText);
  // Without lines: the rule hands its texts to checkFormat.
  DXFormat(const KytAPIMessageProcessing& processing, HString& errorText);

  // The text becomes line n (from 1; none beyond the caller's lines); the search is not rewound.
  void setLine(unsigned n);
  HString getCodeword() const { return codeword_; }
  HString getBareCodeword() const { return bareCodeword_; }
  HString getCodewordData() const { return codewordData_; }
  HString getText() const { return text_; }
  std::uint32_t getStartPosition() const { return start_; }
  void restartSearch() { end_ = 0; }
  void setCodewordAndData(const HString& codeword, const HString& data);

  // 1 when a code word was found. The first one's data is the whole rest of the text; the
  // format finders end it at the next slash, except that "/OCMT/" and "/CHGS/" keep their
  // closing slash. Without a code word the data is the whole text.
  int findFirstCodeword();
  int findFirstCodewordFormat();
  int findNextCodewordFormat();

  // The code-word structure of the first count lines: the text must open with a code word, none
  // may repeat, be split over two lines or lack its closing slash. On success the text becomes
  // the lines joined without separator. maxLineLength is not used.
  int preCheck(unsigned count, unsigned maxLineLength);
  // Whether the piece of length characters from start of source (of the code-word data when
  // source is empty; blank-filled past its end; to the end for length 0) is valid for the type
  // within min and max characters. A failure sets 2503 naming the current code word.
  int checkFormat(unsigned min, unsigned max, DataType type, unsigned start, unsigned length,
                  const HString& source);
  // The code word, without its slashes when bare is nonzero; a blank in it raises.
  HString getCheckedCodeword(int bare);
  // 1 with 2506 set when the code word holds a line break.
  int checkCodewordSpansALine();

private:
  int findFormat(std::uint32_t from);
  int fail(int number, const HString& insert);
  int failPlain(int number);
  // 1 with valid set; a set that reports failure raises with its text. 0 when the rules have
  // no set of the key.
  int inSet(const char* key, const HString& piece, int& valid);
  int currencyKnown(const HString& code, int& valid, int& decimals);
  // Without a host to ask a currency is not valid.
  int isValid(DataType type, unsigned max, const HString& piece);

  const KytAPIMessageProcessing& processing_;
  std::uint32_t start_ = 0;
  std::uint32_t end_ = 0;
  std::uint32_t dataLength_ = 0;
  HString codeword_;
  HString bareCodeword_;
  HString codewordData_;
  HString& errorText_;
  HString text_;
  const HString* lines_ = nullptr;
  std::size_t lineCount_ = 0;
};

// The data a code word of a rule's vocabulary requires: its type and length bounds.
struct DXCodewordFormat {
  const char* codeword;
  DXFormat::DataType type;
  unsigned min;
  unsigned max;
};

// The entry of the code word in the table, or null.
template <std::size_t N>
const DXCodewordFormat* formatOf(const DXCodewordFormat (&table)[N], const HString& codeword) {
  for (const DXCodewordFormat& entry : table)
    if (codeword == entry.codeword) return &entry;
  return nullptr;
}

// Whether the code word is one of the list's entries, written one after the other
// ("/ACLT//ADIS/").
KYT_EXPORT bool isCodewordOfList(const HString& list, const HString& codeword);

// The character set of the key in the rules of the message; null when the rules have none.
KYT_EXPORT const CCharacterSet* rulesCharacterSet(const KytAPIMessageProcessing& processing,
                                                  const char* key);
