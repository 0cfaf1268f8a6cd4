// Small shared helpers: string order, integer sequences, sorted sets.
#include <kytprim/Helpers.h>

// Gives strings a three-way order, prints integers as comma-separated text and subtracts one set
// from another in place, with no state kept between calls.
int compare(const HString& a, const HString& b) {
  int c = a.std().compare(b.std());
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

HString asString(const std::vector<int>& values) {
  HString result;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) result += ", ";
    result += HString(values[i]);
  }
  return result;
}

// Elements found only in b are ignored, never added to a.
void uniqueWith(std::set<HString>& a, const std::set<HString>& b) {
  for (const HString& e : b) a.erase(e);
}
