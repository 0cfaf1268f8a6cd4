// The record of one qualifier group in use: its count and its qualifiers.
#include <kytrulex/DGroupFound.h>

namespace {

// Room for the qualifiers of the largest group of the tables.
constexpr std::size_t qualifierRoom = 100;

} // namespace

DGroupFound::DGroupFound(int group, const HString& qualifier)
    : group(group), count(1), qualifiers(qualifierRoom) {
  qualifiers.add(qualifier);
}

DGroupFound::DGroupFound(const DGroupFound& other)
    : group(other.group), count(other.count), qualifiers(qualifierRoom) {
  for (const HString& qualifier : other.qualifiers) qualifiers.add(qualifier);
}

DGroupFound& DGroupFound::operator=(const DGroupFound& other) {
  if (this == &other) return *this;
  group = other.group;
  count = other.count;
  // The set's contents are replaced one by one, in the other record's order.
  qualifiers.removeAll();
  for (const HString& qualifier : other.qualifiers) qualifiers.add(qualifier);
  return *this;
}

void DGroupFound::addQualifier(const HString& qualifier) { qualifiers.add(qualifier); }
