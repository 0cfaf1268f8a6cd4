// Copying and merging the results of a check run.
#include <kytprim/DResult.h>

#include <algorithm>

DResultList& DResultList::operator=(const DResultList& other) {
  if (this == &other) return *this;
  removeAll();
  addAllFrom(other);
  return *this;
}

DResultList& DResultList::unionWith(const DResultList& other) {
  addAllFrom(other);
  return *this;
}

std::size_t DResultList::placeOf(std::string_view id, bool& present) const {
  const auto at = std::lower_bound(
      elements_.begin(), elements_.end(), id,
      [](const DResult& r, std::string_view v) { return r.idView() < v; });
  present = at != elements_.end() && at->idView() == id;
  return static_cast<std::size_t>(at - elements_.begin());
}

const DResult* DResultList::resultWithId(std::string_view id) const {
  bool present = false;
  const std::size_t at = placeOf(id, present);
  return present ? &elements_[at] : nullptr;
}

const DResult& DResultList::elementWithKey(const HString& id) const {
  const DResult* result = resultWithId(id.view());
  if (!result) halden_detail::throwNotContainsKey();
  return *result;
}

bool DResultList::add(DResult&& result) {
  bool present = false;
  const std::size_t at = placeOf(result.idView(), present);
  if (present) return false;
  // A check list records a few results: room for them at once spares the early regrowths.
  if (elements_.empty()) elements_.reserve(4);
  // Moved into place: the results behind it shift by one move each.
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), std::move(result));
  return true;
}

bool DResultList::add(DResult::RulesImageId id, int value, const DeferredText& text,
                      KytAPIFieldReference&& fieldReference) {
  bool present = false;
  const std::size_t at = placeOf(id.text, present);
  if (present) return false;
  if (elements_.empty()) elements_.reserve(4);
  elements_.emplace(elements_.begin() + static_cast<std::ptrdiff_t>(at), id, value, text,
                    std::move(fieldReference));
  return true;
}
