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

const DResult* DResultList::resultWithId(std::string_view id) const {
  const auto at =
      std::lower_bound(elements_.begin(), elements_.end(), id,
                       [](const DResult& r, std::string_view v) { return r.id().view() < v; });
  return at != elements_.end() && at->id().view() == id ? &*at : nullptr;
}

bool DResultList::add(DResult&& result) {
  const std::size_t at = lowerBound(result.id());
  if (at < elements_.size() && !keyLess(result.id(), elements_[at].id())) return false;
  // A check list records a few results: room for them at once spares the early regrowths.
  if (elements_.empty()) elements_.reserve(4);
  // Moved into place: the results behind it shift by one move each.
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), std::move(result));
  return true;
}
