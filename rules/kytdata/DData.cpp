/*
 * Holds keyed elements by ownership and counts changes to the data trees. A DData owns its
 * element: copying clones it, moving takes it over, and destruction calls its destroy. DDataList
 * keeps such items in key order, so lookups and inserts can use a binary search.
 */
#include <kytdata/DData.h>
#include <kytdata/DDataList.h>

#include <kytdefs/MessageIndex.h>
#include <kytprim/ShortText.h>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<std::uint64_t> shapeChanges{1};
std::atomic<std::uint64_t> writes{1};

} // namespace

// The counters are shared by all threads. Relaxed order keeps the counts exact but orders no tree
// data between threads.
void dataTreeChanged(DataTreeChange change) {
  (change == DataTreeChange::shape ? shapeChanges : writes).fetch_add(1, std::memory_order_relaxed);
}

std::uint64_t dataTreeShapeCount() { return shapeChanges.load(std::memory_order_relaxed); }

std::uint64_t dataTreeWriteCount() { return writes.load(std::memory_order_relaxed); }

DDataKey::DDataKey(const CDataKey& key) : number_(key.number()), name_(key.name()) {}

DData& DData::operator=(const DData& other) {
  if (this == &other) return *this;
  if (element_) dataTreeChanged(DataTreeChange::shape);
  key_ = other.key_;
  // Cloned before the old element is destroyed, so other may sit inside the tree being replaced.
  DDataElement* copy = other.element_ ? other.element_->clone() : nullptr;
  if (element_) element_->destroy();
  element_ = copy;
  return *this;
}

DData& DData::operator=(DData&& other) noexcept {
  if (this == &other) return *this;
  if (element_) dataTreeChanged(DataTreeChange::shape);
  key_ = std::move(other.key_);
  if (element_) element_->destroy();
  element_ = std::exchange(other.element_, nullptr);
  return *this;
}

DData::~DData() {
  if (!element_) return;
  dataTreeChanged(DataTreeChange::shape);
  element_->destroy();
}

DDataList& DDataList::operator=(const DDataList& other) {
  // On self-assignment removeAll would empty the source before the loop reads it.
  if (this == &other) return *this;
  removeAll();
  for (const DData& item : other) add(item);
  return *this;
}

DDataElement* DDataList::elementWithKeyOrNull(const DDataKey& key) const {
  // One search: contains and elementWithKey would take two.
  const std::size_t at = find(key);
  return at == numberOfElements() ? nullptr : elementAtPosition(at + 1).element();
}

DDataElement* DDataList::elementWithKeyOrNull(int number, std::string_view name) const {
  // The order must match the list's own: number first, name only between equal numbers. The 0 is a
  // dummy, as the lambda compares with the captured arguments.
  const auto at =
      std::lower_bound(elements_.begin(), elements_.end(), 0, [&](const DData& item, int) {
        const DDataKey& k = item.key();
        return k.number() != number ? k.number() < number
                                    : kytprim::compareText(k.name().view(), name) < 0;
      });
  if (at == elements_.end() || at->key().number() != number ||
      !kytprim::sameText(at->key().name().view(), name))
    return nullptr;
  return at->element();
}

void DDataList::addElement(DDataKey key, DDataElement* element) {
  DData item(std::move(key));
  item.setElement(element);
  // Moved in, so that the element itself is held rather than a copy of it.
  const std::size_t at = lowerBound(item.key());
  // A duplicate key leaves the stored item in place; the new element is destroyed with item.
  if (at < elements_.size() && !keyLess(item.key(), elements_[at].key())) return;
  elements_.insert(elements_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
}
