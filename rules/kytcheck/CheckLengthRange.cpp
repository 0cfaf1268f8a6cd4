// The length, range, empty and true checks over the value their reference reads.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckLengthRange.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/Helpers.h>
#include <kytprim/IntegerList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace {

constexpr std::string_view whiteSpace = " \t\n\v\f\r";
constexpr int stringLiteral = 199;

HString stripped(const HString& value) {
  HString copy(value);
  copy.stripTrailingCharacters(whiteSpace);
  return copy;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hexadecimal digits as a 32-bit number; nothing when a character is none or the number does not
// fit, so that such a value is unreadable instead of wrapping.
std::optional<std::int32_t> readHexadecimal(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    const int d = hexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits only, as a 32-bit number; nothing when empty, another character or too large.
std::optional<std::int32_t> readDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

// A bound: leading white space, a sign, the digits up to the first other character; none gives
// 0, beyond 32 bits the nearest limit.
std::int32_t readBound(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && whiteSpace.find(text[i]) != std::string_view::npos) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max())
    return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min())
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

int readLengths(ArenaSigned& hasFixed, const CIntegerList*& fixed, ArenaSigned& minimum,
                ArenaSigned& maximum, HString& text, int& position, HString& errorText,
                DClientRules& rules) {
  hasFixed.set(getBoolean(text, position));
  if (!hasFixed.get()) {
    minimum.set(getInteger(text, position));
    maximum.set(getInteger(text, position));
    return 1;
  }
  CIntegerList* lengths = nullptr;
  const int read = extractSharedRule(lengths, text, position, errorText, rules);
  fixed = lengths;
  return read;
}

bool lengthListed(const CIntegerList* lengths, std::size_t length) {
  if (!lengths) return false;
  for (int i = 1; i <= lengths->count(); ++i)
    if (lengths->elementAtPosition(i).get() >= 0 &&
        static_cast<std::size_t>(lengths->elementAtPosition(i).get()) == length)
      return true;
  return false;
}

} // namespace

int CCheckLength::extractData(HString& text, int& position, HString& errorText,
                              DClientRules& rules) {
  if (!skipRecordCode<CCheckLength>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  const CIntegerList* lengths = nullptr;
  const int read = readLengths(hasFixedLengths_, lengths, minimumLength_, maximumLength_, text,
                               position, errorText, rules);
  setFixedLengths(lengths);
  return read;
}

// One character past the longest length that passes tells every longer value apart as well.
std::size_t CCheckLength::neededForLength() const {
  int longest = 0;
  if (!hasFixedLengths()) {
    longest = maximumLength();
  } else if (const CIntegerList* lengths = fixedLengths()) {
    for (int i = 1; i <= lengths->count(); ++i)
      longest = std::max(longest, lengths->elementAtPosition(i).get());
  }
  return static_cast<std::size_t>(std::max(longest, 0)) + 1;
}

int CCheckLength::check(const HString& data, const HString& networkText, int& position,
                        DRelatedDataList& relatedData, int direction,
                        const KytAPIFieldReference& reference, const CheckContext& context,
                        HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done, neededForLength());
  if (done) return read;
  const HString& value = *checked;
  DeferredText text;
  if (hasFixedLengths()) {
    if (!lengthListed(fixedLengths(), value.length()))
      text =
          failure(kytmp::lengthNotFixed, {fixedLengths() ? fixedLengths()->asString() : HString()});
  } else {
    const auto length = static_cast<std::int64_t>(value.length());
    if (length > maximumLength() || length < minimumLength())
      text = failure(kytmp::lengthOutside, {HString(minimumLength()), HString(maximumLength())});
  }
  const bool holds = text.isEmpty();
  record(results, holds ? 1 : 0, std::move(text), std::move(toRead));
  return holds ? checkHolds : checkFails;
}

int CCheckRange::extractData(HString& text, int& position, HString& errorText,
                             DClientRules& rules) {
  if (!skipRecordCode<CCheckRange>(text, position)) return 0;
  if (!CCheck::extractData(text, position, errorText, rules)) return 0;
  rangeType_.set(readDecimal(text, position, 1));
  ++position;
  setMinimumPointer(rules.extractString(text, position));
  setMaximumPointer(rules.extractString(text, position));
  return 1;
}

int CCheckRange::isInRange(const HString& value) const {
  switch (rangeType()) {
    case stringRange:
      return ::compare(minimum(), value) <= 0 && ::compare(value, maximum()) <= 0;
    case hexadecimalRange: {
      const auto v = readHexadecimal(value.view());
      const HString low = minimum();
      const HString high = maximum();
      const auto lo = readHexadecimal(low.view());
      const auto hi = readHexadecimal(high.view());
      if (!v || !lo || !hi) return 0;
      return *lo <= *v && *v <= *hi;
    }
    case decimalRange: {
      const auto v = readDigits(value.view());
      if (!v) return 0;
      const HString low = minimum();
      const HString high = maximum();
      return readBound(low.view()) <= *v && *v <= readBound(high.view());
    }
    default:
      return 0;
  }
}

int CCheckRange::check(const HString& data, const HString& networkText, int& position,
                       DRelatedDataList& relatedData, int direction,
                       const KytAPIFieldReference& reference, const CheckContext& context,
                       HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done, neededForPart());
  if (done) return read;
  const HString& value = *checked;
  const HString typeName = rangeType() >= stringRange && rangeType() <= decimalRange
                               ? getLiteral(stringLiteral + rangeType())
                               : HString();
  DeferredText text;
  if (partSelection() == 0) {
    const HString s = stripped(value);
    if (s.isEmpty() || !isInRange(s))
      text = failure(kytmp::rangeOutside, {typeName, minimum(), maximum()});
    else if (s.length() < value.length())
      text = failure(kytmp::trailingWhiteSpace);
  } else if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    HSequence<HString> inserts;
    const bool inside = setStartEnd(value, start, end, inserts);
    if (!inside || !isInRange(partOf(value, start, end)))
      text = failure(kytmp::rangePartOutside,
                     {inserts.elementAtPosition(1), inserts.elementAtPosition(2), typeName,
                      minimum(), maximum()});
  } else {
    return checkHolds;
  }
  const bool holds = text.isEmpty();
  record(results, holds ? 1 : 0, std::move(text), std::move(toRead));
  return holds ? checkHolds : checkFails;
}

int CCheckEmpty::extractData(HString& text, int& position, HString& errorText,
                             DClientRules& rules) {
  if (!skipRecordCode<CCheckEmpty>(text, position)) return 0;
  return CCheck::extractData(text, position, errorText, rules);
}

int CCheckEmpty::check(const HString& data, const HString& networkText, int& position,
                       DRelatedDataList& relatedData, int direction,
                       const KytAPIFieldReference& reference, const CheckContext& context,
                       HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  // Its own value is tested where the caller holds it, without a copy.
  HString room;
  const HString* checked = nullptr;
  bool done = false;
  const int read =
      readCheckedValue({data, networkText, position, relatedData, direction, context, errorText},
                       toRead, results, room, checked, done);
  if (done) return read;
  const HString& value = *checked;
  DeferredText text;
  if (kindOption() == 0) {
    if (!value.isEmpty())
      text = failure(stripped(value).isEmpty() ? kytmp::trailingWhiteSpace : kytmp::notEmpty);
  } else if (value.isEmpty()) {
    text = failure(kytmp::empty);
  }
  const bool holds = text.isEmpty();
  record(results, holds ? 1 : 0, std::move(text), std::move(toRead));
  return holds ? checkHolds : checkFails;
}

int CCheckTrue::extractData(HString& text, int& position, HString& errorText, DClientRules& rules) {
  if (!skipRecordCode<CCheckTrue>(text, position)) return 0;
  return CCheck::extractData(text, position, errorText, rules);
}

int CCheckTrue::check(const HString& data, const HString& networkText, int& position,
                      DRelatedDataList& relatedData, int direction,
                      const KytAPIFieldReference& reference, const CheckContext& context,
                      HString& errorText, DResultList& results) const {
  KytAPIFieldReference toRead(reference);
  bool absent = false;
  const int prepared =
      prepareCheck({data, networkText, position, relatedData, direction, context, errorText},
                   toRead, results, absent);
  if (prepared != checkHolds) return prepared;
  record(results, 1, HString(), std::move(toRead));
  return checkHolds;
}
