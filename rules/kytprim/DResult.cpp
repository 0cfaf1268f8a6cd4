// The result list's storage: unique ids, results where they were made and their places in id
// order beside them, the first results inside the list itself.
#include <kytprim/DResult.h>

#include <halden/HCollection.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

struct DResultList::Block {
  Block* previous;
};

// A block's results follow its header in memory as new hands it out.
static_assert(alignof(DResult) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

namespace {

// Ids are a few characters: compared in place, without a call to compare the bytes.
bool sameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The first eight bytes of an id, the first one highest and zeros after a shorter id: of two ids
// of different prefixes, the smaller prefix is the smaller id.
std::uint64_t prefixOf(std::string_view id) {
  if constexpr (std::endian::native == std::endian::little) {
    // Loads whose bytes are turned so that the first is highest: one for eight bytes and more,
    // two overlapping ones for four to seven, three single bytes below, without a loop.
    const std::size_t n = id.size();
    const char* p = id.data();
    std::uint64_t bytes = 0;
    if (n >= 8) {
      std::memcpy(&bytes, p, 8);
    } else if (n >= 4) {
      std::uint32_t low = 0;
      std::uint32_t high = 0;
      std::memcpy(&low, p, 4);
      std::memcpy(&high, p + n - 4, 4);
      bytes = low | std::uint64_t(high) << (8 * (n - 4));
    } else if (n > 0) {
      const auto at = [p](std::size_t i) {
        return std::uint64_t(static_cast<unsigned char>(p[i]));
      };
      bytes = at(0) | at(n / 2) << (8 * (n / 2)) | at(n - 1) << (8 * (n - 1));
    }
    return __builtin_bswap64(bytes);
  }
  std::uint64_t prefix = 0;
  const std::size_t n = std::min<std::size_t>(id.size(), 8);
  for (std::size_t i = 0; i < n; ++i)
    prefix |= std::uint64_t(static_cast<unsigned char>(id[i])) << (56 - 8 * i);
  return prefix;
}

// Two ids of the same prefix: the bytes after it decide, then the length.
int compareIds(std::string_view a, std::string_view b) {
  const int rest = a.substr(std::min<std::size_t>(a.size(), 8))
                       .compare(b.substr(std::min<std::size_t>(b.size(), 8)));
  if (rest != 0) return rest;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

} // namespace

DResult::DResult(const DResult& other)
    : ownId_(other.ownId_ ? std::make_unique<const HString>(*other.ownId_) : nullptr),
      idView_(ownId_ ? ownId_->view() : other.idView_), value_(other.value_),
      text_(other.text_), fieldReference_(other.fieldReference_) {}

DResult& DResult::operator=(const DResult& other) {
  if (this != &other) *this = DResult(other);
  return *this;
}

DResultList::DResultList(const DResultList& other) { unionWith(other); }

DResultList& DResultList::operator=(const DResultList& other) {
  if (this == &other) return *this;
  removeAll();
  return unionWith(other);
}

DResultList::~DResultList() {
  removeAll();
  if (order_ != inlineOrder_) delete[] order_;
}

void DResultList::removeAll() {
  for (std::size_t i = 0; i < size_; ++i) std::destroy_at(order_[first_ + i].result);
  while (blocks_) {
    Block* previous = blocks_->previous;
    ::operator delete(blocks_);
    blocks_ = previous;
  }
  next_ = inlineStore();
  blockEnd_ = inlineStore() + inlineResults;
  blockCapacity_ = inlineResults;
  size_ = 0;
  first_ = 0;
  lastRank_ = 0;
}

DResultList& DResultList::unionWith(const DResultList& other) {
  for (const DResult& result : other) add(result);
  return *this;
}

int DResultList::compareAtRank(std::size_t rank, std::string_view id, std::uint64_t prefix) const {
  const Place& place = order_[first_ + rank];
  if (place.prefix != prefix) return place.prefix < prefix ? -1 : 1;
  return compareIds(place.result->idView(), id);
}

std::size_t DResultList::rankOf(std::string_view id, bool& present) const {
  return rankOf(id, prefixOf(id), present);
}

std::size_t DResultList::rankOf(std::string_view id, std::uint64_t prefix, bool& present) const {
  present = false;
  if (size_ == 0) return 0;
  // Checks record mostly in id order or against it: the last and the first result decide most
  // places at once.
  const int last = compareAtRank(size_ - 1, id, prefix);
  if (last <= 0) {
    present = last == 0;
    return present ? size_ - 1 : size_;
  }
  const int first = compareAtRank(0, id, prefix);
  if (first >= 0) {
    present = first == 0;
    return 0;
  }
  // Between them the checks of one field or rule follow each other: most belong just after the
  // result added last.
  std::size_t low = 1;
  std::size_t high = size_ - 1; // the last comes after id
  if (lastRank_ > 0 && lastRank_ < high) {
    const int atLast = compareAtRank(lastRank_, id, prefix);
    if (atLast == 0) {
      present = true;
      return lastRank_;
    }
    if (atLast < 0) {
      const int next = compareAtRank(lastRank_ + 1, id, prefix);
      if (next >= 0) {
        present = next == 0;
        return lastRank_ + 1;
      }
      low = lastRank_ + 2;
    } else {
      high = lastRank_;
    }
  }
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    const int c = compareAtRank(middle, id, prefix);
    if (c == 0) {
      present = true;
      return middle;
    }
    if (c < 0)
      low = middle + 1;
    else
      high = middle;
  }
  return low;
}

const DResult* DResultList::resultWithId(std::string_view id) const {
  // A few results are compared one by one: a length that differs decides without the bytes.
  if (size_ <= 4) {
    for (std::size_t i = 0; i < size_; ++i)
      if (const DResult* result = order_[first_ + i].result; sameId(result->idView(), id))
        return result;
    return nullptr;
  }
  bool present = false;
  const std::size_t rank = rankOf(id, present);
  return present ? order_[first_ + rank].result : nullptr;
}

const DResult& DResultList::elementWithKey(const HString& id) const {
  const DResult* result = resultWithId(id.view());
  if (!result) halden_detail::throwNotContainsKey();
  return *result;
}

DResult* DResultList::nextResult() {
  if (next_ != blockEnd_) return next_;
  constexpr std::size_t header =
      (sizeof(Block) + alignof(DResult) - 1) / alignof(DResult) * alignof(DResult);
  const std::size_t capacity = blockCapacity_ * 2;
  void* memory = ::operator new(header + capacity * sizeof(DResult));
  blocks_ = ::new (memory) Block{blocks_};
  next_ = reinterpret_cast<DResult*>(static_cast<unsigned char*>(memory) + header);
  blockEnd_ = next_ + capacity;
  blockCapacity_ = capacity;
  return next_;
}

void DResultList::makeRoomInOrder(std::size_t rank) {
  // The shorter side moves, into the room on its own side.
  const bool front = rank < size_ - rank;
  if (front ? first_ > 0 : first_ + size_ < orderCapacity_) return;
  // Out of room on that side: the places are set in the middle again, in a larger index when
  // less than half of it would be free. Either way as many inserts follow at each end as half
  // the places present before this happens again, so the moves stay linear.
  std::size_t capacity = orderCapacity_;
  if (capacity < 2 * size_ + inlineOrder)
    capacity = std::max(2 * capacity, 2 * size_ + inlineOrder);
  Place* order = order_;
  if (capacity != orderCapacity_) order = new Place[capacity];
  const std::size_t first = (capacity - size_) / 2;
  std::memmove(order + first, order_ + first_, size_ * sizeof(Place));
  if (order != order_) {
    if (order_ != inlineOrder_) delete[] order_;
    order_ = order;
    orderCapacity_ = capacity;
  }
  first_ = first;
}

void DResultList::placeInOrder(std::size_t rank, Place place) {
  Place* from = order_ + first_;
  if (rank < size_ - rank) {
    std::memmove(from - 1, from, rank * sizeof(Place));
    --first_;
  } else {
    std::memmove(from + rank + 1, from + rank, (size_ - rank) * sizeof(Place));
  }
  order_[first_ + rank] = place;
}

template <class... Parts>
bool DResultList::insert(std::string_view id, Parts&&... parts) {
  bool present = false;
  const std::uint64_t prefix = prefixOf(id);
  const std::size_t rank = rankOf(id, prefix, present);
  if (present) return false;
  // Room first and then the result: a failure leaves the list as it was.
  DResult* room = nextResult();
  makeRoomInOrder(rank);
  DResult* made = ::new (static_cast<void*>(room)) DResult(std::forward<Parts>(parts)...);
  ++next_;
  placeInOrder(rank, Place{prefix, made});
  lastRank_ = rank;
  ++size_;
  return true;
}

bool DResultList::add(const DResult& result) { return insert(result.idView(), result); }

bool DResultList::add(DResult&& result) { return insert(result.idView(), std::move(result)); }

bool DResultList::add(DResult::RulesImageId id, int value, const DeferredText& text,
                      KytAPIFieldReference&& fieldReference) {
  return insert(id.text, id, value, text, std::move(fieldReference));
}

bool DResultList::add(DResult::RulesImageId id, int value, DeferredText&& text,
                      KytAPIFieldReference&& fieldReference) {
  return insert(id.text, id, value, std::move(text), std::move(fieldReference));
}
