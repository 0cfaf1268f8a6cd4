// Report lines and reports of a rules load, and the EBCDIC-like order of their first key.
#include <kytprim/Helpers.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

namespace {

// 0 sorts first: small letters and above, then capitals and the signs before them, then digits,
// blanks and control characters, as in EBCDIC.
int ebcdicClass(unsigned char c) {
  // Bytes from 0x80 up land here too, which is why the parameter is unsigned: a signed char would
  // make them negative and put them in the last class.
  if (c >= 0x5B) return 0;
  if (c >= 0x3A) return 1;
  return 2;
}

} // namespace

// The first differing byte decides, by class and then by value. "aB" sorts before "a1", because B
// is in class 1 and 1 in class 2, although plain byte order has it the other way.
int compareEbcdicString(const HString& a, const HString& b) {
  std::size_t n = std::min(a.length(), b.length());
  for (std::size_t i = 0; i < n; ++i) {
    auto x = static_cast<unsigned char>(a.data()[i]);
    auto y = static_cast<unsigned char>(b.data()[i]);
    if (x == y) continue;
    int cx = ebcdicClass(x);
    int cy = ebcdicClass(y);
    if (cx != cy) return cx < cy ? -1 : 1;
    return x < y ? -1 : 1;
  }
  // With no difference in the common part, the shorter string comes first.
  if (a.length() == b.length()) return 0;
  return a.length() < b.length() ? -1 : 1;
}

DSortedData::DSortedData(int flag) : flag_(flag) {}

int DSortedData::compareKey1(const DSortedData& other) const {
  return flag_ != 0 ? compareEbcdicString(key1_, other.key1_) : compare(key1_, other.key1_);
}

int DSortedData::compareKey(const DSortedData& other) const {
  if (int c = compareKey1(other)) return c;
  if (int c = compare(key2_, other.key2_)) return c;
  return compare(key3_, other.key3_);
}

// Only the left line's flag chooses the order of the first key, so the lines of one list need the
// same flag or the binary searches fail.
int DSortedData::operator<(const DSortedData& other) const {
  if (int c = compareKey(other)) return c < 0;
  for (auto field : {&DSortedData::data1_, &DSortedData::data2_, &DSortedData::data3_})
    if (int c = compare(this->*field, other.*field)) return c < 0;
  return compare(data4_, other.data4_) < 0;
}

int DSortedData::operator==(const DSortedData& other) const {
  return key1_ == other.key1_ && key2_ == other.key2_ && key3_ == other.key3_ &&
         data1_ == other.data1_ && data2_ == other.data2_ && data3_ == other.data3_ &&
         data4_ == other.data4_;
}

// Gives the 1-based position of the first line not less than the given one, or size plus 1 when
// there is none. Callers must check for that before they index.
std::size_t DSortedDataList::lowerBound(const DSortedData& line) const {
  std::size_t lo = 0;
  std::size_t hi = lines_.size();
  while (lo < hi) {
    std::size_t mid = lo + (hi - lo) / 2;
    if (lines_[mid] < line)
      lo = mid + 1;
    else
      hi = mid;
  }
  return lo + 1;
}

bool DSortedDataList::contains(const DSortedData& line) const {
  std::size_t p = lowerBound(line);
  return p <= lines_.size() && !(line < lines_[p - 1]);
}

bool DSortedDataList::add(const DSortedData& line) {
  std::size_t p = lowerBound(line);
  // lowerBound already ensures the found line is not less, so if the new one is not less either
  // they are equal and the duplicate is refused.
  if (p <= lines_.size() && !(line < lines_[p - 1])) return false;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(p - 1), line);
  return true;
}

bool DSortedDataList::remove(const DSortedData& line) {
  std::size_t p = lowerBound(line);
  if (p > lines_.size() || line < lines_[p - 1]) return false;
  lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(p - 1));
  return true;
}

// Compares keys without data, so several lines may match, and the one hit first is returned: of
// three lines with one key it is position 2. 0 means none.
std::size_t DSortedDataList::positionWithKey(const DSortedData& key) const {
  std::size_t lo = 0;
  std::size_t hi = lines_.size() + 1;
  while (hi > lo + 1) {
    std::size_t mid = (lo + hi) / 2;
    int c = lines_[mid - 1].compareKey(key);
    if (c == 0) return mid;
    if (c < 0)
      lo = mid;
    else
      hi = mid;
  }
  return 0;
}

int DSortedDataList::containsElementWithKey(const DSortedData& key) const {
  return positionWithKey(key) != 0;
}

const DSortedData& DSortedDataList::elementWithKey(const DSortedData& key) const {
  std::size_t p = positionWithKey(key);
  if (p == 0) throw HException("element not found");
  return lines_[p - 1];
}

// Changing a key or data field through this reference can break the sort order that the searches
// need.
DSortedData& DSortedDataList::elementWithKey(const DSortedData& key) {
  return const_cast<DSortedData&>(static_cast<const DSortedDataList&>(*this).elementWithKey(key));
}
