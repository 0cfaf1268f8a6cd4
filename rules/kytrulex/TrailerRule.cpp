// The trailers of an input message of the network categories: each one's code and format, and
// on the last one the order and uniqueness of them all.
#include "SubfieldCheck.h"

#include <kytcheck/CheckDateTime.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <array>

namespace {

constexpr int formHhmm = 4;
constexpr int formYYMMDD = 27;

// "SWIFTC1" passes, "SWIFTC0" and "SWIFTC10" do not. The length is tested first, so that position
// 7 exists when it is read.
bool isNetworkCategory(const HString& category) {
  return category.length() == 7 && category.startsWith("SWIFTC") && category.charAt(7) >= '1' &&
         category.charAt(7) <= '9';
}

bool hasLowerCase(const HString& text) {
  for (char c : text.std())
    if (c >= 'a' && c <= 'z') return true;
  return false;
}

// The length covers the whole trailer with its code and colon: 12 leaves 8 hex digits, 16 leaves
// 12. Lower-case letters are refused separately.
bool hexFrom5(const HString& trailer, std::size_t length) {
  return trailer.length() == length && trailer.subString(5).isHexDigits() && !hasLowerCase(trailer);
}

// The order the trailers stand in: MAC, PAC, CHK, TNG, then the others.
enum Mark { mac, pac, chk, tng, other };

Mark markOf(const HString& code) {
  if (code == "MAC") return mac;
  if (code == "PAC") return pac;
  if (code == "CHK") return chk;
  if (code == "TNG") return tng;
  return other;
}

} // namespace

// Answers 1 without looking at the trailer unless the category is a network one and the message is
// an input message. The trailer's own code and format come first, so the order is judged only once
// the last trailer is well formed itself.
int DXSubfieldCheck::checkSWIFT_Trailers() {
  KytAPIMessageManipulationReport report;
  HString item;
  KytAPIFieldReference header;
  header.setName("category");
  header.setPosition(1);
  header.setOption(0);
  read(header, report, item);
  if (!isNetworkCategory(item)) return 1;
  header.setName("SWAH");
  header.setDataArea(1);
  header.setSubfield("1");
  read(header, report, item);
  if (item != "I") return 1;

  const HString code = value_.subString(1, 3);
  if (code != "MAC" && code != "PAC" && code != "CHK" && code != "TNG" && code != "PDE")
    return fail("kytswift", 2634, {code});
  // The length test must come before the access to position 4. A bare "TNG:" with nothing behind
  // the colon passes here.
  if (value_.length() < 4 || value_.charAt(4) != ':') return fail("kytswift", 2635, {code});

  bool bad = false;
  if (code == "MAC" || code == "PAC") {
    bad = !hexFrom5(value_, 12);
  } else if (code == "CHK") {
    bad = !hexFrom5(value_, 16);
  } else {
    HString address;
    header.setName("SWBH");
    header.setSubfield("3");
    read(header, report, address);
    if (code == "TNG") {
      // TNG needs a "0" as the eighth character of the address, as in "BANKBEB0AXXX", and nothing
      // after its colon.
      if (address.subString(8, 1) != "0") return fail("kytswift", 2636, {code});
      bad = value_.length() != 4;
    } else if (value_.length() == 36) {
      bad = !CCheckDateTime::checkADateTime(value_.subString(5, 4), formHhmm) ||
            !CCheckDateTime::checkADateTime(value_.subString(9, 6), formYYMMDD) ||
            value_.subString(15, 12) != address || !value_.subString(27, 10).isDigits();
    } else {
      bad = value_.length() != 4;
    }
  }
  if (bad) return fail("kytswift", 2639, {code});

  // Order and uniqueness are judged once per field, on its last trailer.
  KytAPIFieldReference trailers(working_);
  trailers.setDataArea(1);
  HString first;
  read(trailers, report, first);
  const int last = report.lastDataArea();
  if (working_.dataArea() != last) return 1;
  // Indexed by Mark, so its size must match the number of enumerators.
  std::array<bool, 5> seen{};
  for (int i = 1; i <= last; ++i) {
    HString trailer = first;
    // The trailer under check is taken from value_ and not read again from the message.
    if (i > 1 && i == working_.dataArea()) {
      trailer = value_;
    } else if (i > 1) {
      trailers.setDataArea(i);
      read(trailers, report, trailer);
    }
    const Mark mark = markOf(trailer.subString(1, 3));
    // PDE maps to other and may repeat, but it is still marked as seen, so a MAC behind it is out
    // of order.
    bool duplicate = mark != other && seen[mark];
    bool outOfOrder = false;
    if (mark != other)
      for (int later = mark + 1; later <= other; ++later) outOfOrder = outOfOrder || seen[later];
    seen[mark] = true;
    if (duplicate) return fail("kytswift", 2637, {code});
    if (outOfOrder) return fail("kytswift", 2638, {code});
  }
  return 1;
}
