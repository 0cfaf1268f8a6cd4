// The result list's storage: sorted, unique ids, the first results inside the list itself.
#include <kytprim/DResult.h>

#include <halden/HCollection.h>

#include <algorithm>
#include <new>
#include <type_traits>

// Shifting and growing move results; a move that could throw would leave a hole behind.
static_assert(std::is_nothrow_move_constructible_v<DResult> &&
              std::is_nothrow_move_assignable_v<DResult>);

namespace {

// Ids are a few characters: compared in place, without a call to compare the bytes.
bool sameId(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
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
  if (data_ != inlineStore()) ::operator delete(data_);
}

void DResultList::removeAll() {
  std::destroy(data_, data_ + size_);
  size_ = 0;
}

DResultList& DResultList::unionWith(const DResultList& other) {
  for (const DResult& result : other) add(result);
  return *this;
}

std::size_t DResultList::placeOf(std::string_view id, bool& present) const {
  present = false;
  if (size_ == 0) return 0;
  // Checks mostly record in id order: the last result decides most places at once.
  const int last = data_[size_ - 1].idView().compare(id);
  if (last <= 0) {
    present = last == 0;
    return present ? size_ - 1 : size_;
  }
  const DResult* at = std::lower_bound(
      begin(), end() - 1, id, [](const DResult& r, std::string_view v) { return r.idView() < v; });
  present = sameId(at->idView(), id);
  return static_cast<std::size_t>(at - begin());
}

const DResult* DResultList::resultWithId(std::string_view id) const {
  // A few results are compared one by one: a length that differs decides without the bytes.
  if (size_ <= 4) {
    for (const DResult& result : *this)
      if (sameId(result.idView(), id)) return &result;
    return nullptr;
  }
  bool present = false;
  const std::size_t at = placeOf(id, present);
  return present ? data_ + at : nullptr;
}

const DResult& DResultList::elementWithKey(const HString& id) const {
  const DResult* result = resultWithId(id.view());
  if (!result) halden_detail::throwNotContainsKey();
  return *result;
}

void DResultList::grow() {
  const std::size_t capacity = capacity_ * 2;
  auto* grown = static_cast<DResult*>(::operator new(capacity * sizeof(DResult)));
  std::uninitialized_move(data_, data_ + size_, grown);
  std::destroy(data_, data_ + size_);
  if (data_ != inlineStore()) ::operator delete(data_);
  data_ = grown;
  capacity_ = capacity;
}

template <class... Parts>
bool DResultList::insert(std::string_view id, Parts&&... parts) {
  bool present = false;
  const std::size_t at = placeOf(id, present);
  if (present) return false;
  if (at == size_) {
    if (size_ == capacity_) grow();
    ::new (static_cast<void*>(data_ + size_)) DResult(std::forward<Parts>(parts)...);
  } else {
    // Made before anything moves, so that a failure leaves the list as it was.
    DResult made(std::forward<Parts>(parts)...);
    if (size_ == capacity_) grow();
    ::new (static_cast<void*>(data_ + size_)) DResult(std::move(data_[size_ - 1]));
    std::move_backward(data_ + at, data_ + size_ - 1, data_ + size_);
    data_[at] = std::move(made);
  }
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
