// Report lines collected while the definition tables load (user exits, unused and used rules),
// and the reports that hold them in order without duplicates. Plain heap objects.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <vector>

// -1, 0 or 1 in an EBCDIC-like order: small letters and above, then capitals and the signs
// between digits and capitals, then digits, blanks and control characters.
KYT_EXPORT int compareEbcdicString(const HString& a, const HString& b);

class KYT_EXPORT DSortedData {
public:
  explicit DSortedData(int flag);

  int flag() const { return flag_; }
  const HString& key1() const { return key1_; }
  const HString& key2() const { return key2_; }
  const HString& key3() const { return key3_; }
  const HString& data1() const { return data1_; }
  const HString& data2() const { return data2_; }
  const HString& data3() const { return data3_; }
  const HString& data4() const { return data4_; }
  void setKey1(const HString& s) { key1_ = s; }
  void setKey2(const HString& s) { key2_ = s; }
  void setKey3(const HString& s) { key3_ = s; }
  void setData1(const HString& s) { data1_ = s; }
  void setData2(const HString& s) { data2_ = s; }
  void setData3(const HString& s) { data3_ = s; }
  void setData4(const HString& s) { data4_ = s; }

  int operator<(const DSortedData& other) const;
  int compareKey(const DSortedData& other) const;
  // All seven texts equal; the flag is not compared.
  int operator==(const DSortedData& other) const;

private:
  int compareKey1(const DSortedData& other) const;

  int flag_;
  HString key1_, key2_, key3_;
  HString data1_, data2_, data3_, data4_;
};

// One report: lines in ascending order, positions 1..n, no two lines where neither is less.
class KYT_EXPORT DSortedDataList {
public:
  using Lines = std::vector<DSortedData>;

  DSortedDataList() { lines_.reserve(100); }

  // False when an equal line is present already.
  bool add(const DSortedData& line);
  // False when no equal line is present.
  bool remove(const DSortedData& line);
  bool contains(const DSortedData& line) const;
  void removeAll() { lines_.clear(); }
  std::size_t numberOfElements() const { return lines_.size(); }
  bool isEmpty() const { return lines_.empty(); }
  const DSortedData& elementAtPosition(std::size_t position) const {
    return lines_.at(position - 1);
  }
  Lines::const_iterator begin() const { return lines_.begin(); }
  Lines::const_iterator end() const { return lines_.end(); }

  int containsElementWithKey(const DSortedData& key) const;
  // Raise HException "element not found" when no line has the key.
  const DSortedData& elementWithKey(const DSortedData& key) const;
  DSortedData& elementWithKey(const DSortedData& key);

private:
  // Position of the first line not less than line (1-based, n + 1 when none).
  std::size_t lowerBound(const DSortedData& line) const;
  // 0 when no line has the key.
  std::size_t positionWithKey(const DSortedData& key) const;

  Lines lines_;
};
