// The outcome of one check and the results of a check run, keyed by check id; the conditions
// are evaluated over them.
#pragma once

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

class KYT_EXPORT DResult {
public:
  // A check's id as the rules image holds it: kept as a view, since the image outlives the
  // results of every check run over it.
  struct RulesImageId {
    std::string_view text;
  };

  DResult(HString id, int value, DeferredText text, KytAPIFieldReference fieldReference)
      : ownId_(std::make_unique<const HString>(std::move(id))), idView_(ownId_->view()),
        value_(value), text_(std::move(text)), fieldReference_(std::move(fieldReference)) {}
  DResult(RulesImageId id, int value, const DeferredText& text,
          KytAPIFieldReference&& fieldReference)
      : idView_(id.text.data() ? id.text : std::string_view("", 0)), value_(value),
        fieldReference_(std::move(fieldReference)) {
    // Most checks hold and leave no text: an empty one is made, not copied.
    if (!text.isEmpty()) text_ = text;
  }
  // A text its check no longer needs is moved in with its inserts; an empty one is made.
  DResult(RulesImageId id, int value, DeferredText&& text, KytAPIFieldReference&& fieldReference)
      : idView_(id.text.data() ? id.text : std::string_view("", 0)), value_(value),
        fieldReference_(std::move(fieldReference)) {
    if (!text.isEmpty()) text_ = std::move(text);
  }
  DResult(const DResult& other);
  DResult(DResult&&) noexcept = default;
  DResult& operator=(const DResult& other);
  DResult& operator=(DResult&&) noexcept = default;
  ~DResult() = default;

  HString id() const { return HString(idView()); }
  std::string_view idView() const { return idView_; }
  // 1 the check's condition held; 0 it did not, was skipped or failed.
  int value() const { return value_; }
  // Made when first read.
  const HString& text() const { return text_.text(); }
  const KytAPIFieldReference& fieldReference() const { return fieldReference_; }

private:
  // Nearly every result's id lies in the rules image: an id of its own is held out of line, where
  // moving the result leaves it in place.
  std::unique_ptr<const HString> ownId_;
  std::string_view idView_; // into the rules image or ownId_
  int value_;
  DeferredText text_;
  KytAPIFieldReference fieldReference_;
};

inline std::string_view key(const DResult& result) { return result.idView(); }

// At most one result per id, walked in ascending id order; adding a present id changes nothing.
// Most lists of a check run hold one or two results: those stay inside the list, without
// allocating. A message's cross-field conditions record a hundred and more, mostly ahead of the
// ids already present: the results never move from where they were made and only their places
// move, in an index with room at both ends, so that a list is built in time linear in its
// results.
class KYT_EXPORT DResultList {
  // A result's place in the list with its id's first bytes, which decide most comparisons in id
  // order without reaching the result.
  struct Place {
    std::uint64_t prefix;
    DResult* result;
  };
  // Holds results made after those inside the list, each block twice the one before.
  struct Block;

public:
  // Walks the places in id order; a result is where it was made.
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = DResult;
    using difference_type = std::ptrdiff_t;
    using pointer = const DResult*;
    using reference = const DResult&;

    const_iterator() = default;
    reference operator*() const { return *place_->result; }
    pointer operator->() const { return place_->result; }
    reference operator[](difference_type n) const { return *place_[n].result; }
    const_iterator& operator++() {
      ++place_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator was = *this;
      ++place_;
      return was;
    }
    const_iterator& operator--() {
      --place_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator was = *this;
      --place_;
      return was;
    }
    const_iterator& operator+=(difference_type n) {
      place_ += n;
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      place_ -= n;
      return *this;
    }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return a.place_ - b.place_;
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.place_ == b.place_; }
    friend std::strong_ordering operator<=>(const_iterator a, const_iterator b) {
      return a.place_ <=> b.place_;
    }

  private:
    friend class DResultList;
    explicit const_iterator(const Place* place) : place_(place) {}

    const Place* place_ = nullptr;
  };

  DResultList() = default;
  DResultList(const DResultList& other);
  // Removes all results, then adds a copy of each of the other list.
  DResultList& operator=(const DResultList& other);
  ~DResultList();

  std::size_t numberOfElements() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  const_iterator begin() const { return const_iterator(order_ + first_); }
  const_iterator end() const { return const_iterator(order_ + first_ + size_); }
  void removeAll();

  bool add(const DResult& result);
  // Adds the result unless its id is present, moving it in rather than copying it.
  bool add(DResult&& result);
  // Adds the result of a check of the rules image unless its id is present, made in its place.
  bool add(DResult::RulesImageId id, int value, const DeferredText& text,
           KytAPIFieldReference&& fieldReference);
  bool add(DResult::RulesImageId id, int value, DeferredText&& text,
           KytAPIFieldReference&& fieldReference);
  bool containsElementWithKey(const HString& id) const { return resultWithId(id.view()); }
  // Raises HNotContainsKeyException when no result has the id.
  const DResult& elementWithKey(const HString& id) const;
  // The result of that id, or null; one search, the id only compared.
  const DResult* resultWithId(std::string_view id) const;
  // Adds a copy of each result of other whose id is not present; present ids keep their result.
  DResultList& unionWith(const DResultList& other);

private:
  static constexpr std::size_t inlineResults = 2;
  static constexpr std::size_t inlineOrder = 4;

  // Where in id order a result of that id stands or belongs; present tells which.
  std::size_t rankOf(std::string_view id, bool& present) const;
  std::size_t rankOf(std::string_view id, std::uint64_t prefix, bool& present) const;
  // Below zero when the id at rank comes before id, zero when they are the same.
  int compareAtRank(std::size_t rank, std::string_view id, std::uint64_t prefix) const;
  template <class... Parts>
  bool insert(std::string_view id, Parts&&... parts);
  DResult* inlineStore() { return reinterpret_cast<DResult*>(inline_); }
  // Room for the next result, in a new block when the last is full.
  DResult* nextResult();
  // Makes room in the index on the side that an insert at rank shifts.
  void makeRoomInOrder(std::size_t rank);
  void placeInOrder(std::size_t rank, Place place);

  alignas(DResult) unsigned char inline_[inlineResults * sizeof(DResult)];
  Block* blocks_ = nullptr; // the last one made, which holds the one before
  DResult* next_ = inlineStore();
  DResult* blockEnd_ = inlineStore() + inlineResults;
  std::size_t blockCapacity_ = inlineResults;
  std::size_t size_ = 0;
  // The results in ascending id order, from order_[first_]; free room on either side.
  Place inlineOrder_[inlineOrder];
  Place* order_ = inlineOrder_;
  std::size_t first_ = 0;
  std::size_t lastRank_ = 0; // where the last result added went
  std::size_t orderCapacity_ = inlineOrder;
};
