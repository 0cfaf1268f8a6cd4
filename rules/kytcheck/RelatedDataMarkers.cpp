/*
 * Replaces each marker, a percent sign and a name, by the value of the related data item with that
 * name, in one walk from left to right.
 */
#include <kytcheck/RelatedDataMarkers.h>

#include <kytprim/DRelatedData.h>

#include <cctype>
#include <string>

namespace {

// The cast matters: the character tests are undefined for negative char values.
bool isNameCharacter(char c, MarkerName name) {
  const auto u = static_cast<unsigned char>(c);
  return name == MarkerName::digits ? std::isdigit(u) != 0 : std::isalnum(u) != 0;
}

} // namespace

HString replaceRelatedDataMarkers(const HString& text, const DRelatedDataList& related,
                                  MarkerName name) {
  std::string s = text.std();
  std::size_t at = s.find('%');
  while (at != std::string::npos) {
    // The longest run counts as the name: with digits, "%12a" looks up 12 and leaves the "a".
    std::size_t length = 0;
    while (at + 1 + length < s.size() && isNameCharacter(s[at + 1 + length], name)) ++length;
    const HString key(s.substr(at + 1, length));
    std::size_t next = at + 1;
    if (length > 0 && related.containsElementWithKey(key)) {
      const std::string& data = related.elementWithKey(key).value().std();
      s.replace(at, length + 1, data);
      // Going on behind the data keeps a percent sign inside it from being read as a marker.
      next = at + data.size();
    }
    at = s.find('%', next);
  }
  return HString(s);
}
