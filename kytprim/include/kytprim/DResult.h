// The outcome of one check and the results of a check run, keyed by check id; the conditions
// are evaluated over them.
#pragma once

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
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
  // A text its check no longer needs is moved in with its inserts.
  DResult(RulesImageId id, int value, DeferredText&& text, KytAPIFieldReference&& fieldReference)
      : idView_(id.text.data() ? id.text : std::string_view("", 0)),
        value_(value),
        text_(std::move(text)),
        fieldReference_(std::move(fieldReference)) {}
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

// At most one result per id, in ascending id order; adding a present id changes nothing. Most
// lists of a check run hold one or two results: those stay inside the list, without allocating.
class KYT_EXPORT DResultList {
public:
  using const_iterator = const DResult*;

  DResultList() = default;
  DResultList(const DResultList& other);
  // Removes all results, then adds a copy of each of the other list.
  DResultList& operator=(const DResultList& other);
  ~DResultList();

  std::size_t numberOfElements() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }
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

  // Where a result of that id stands or belongs; present tells which.
  std::size_t placeOf(std::string_view id, bool& present) const;
  template <class... Parts>
  bool insert(std::string_view id, Parts&&... parts);
  DResult* inlineStore() { return reinterpret_cast<DResult*>(inline_); }
  void grow();

  alignas(DResult) unsigned char inline_[inlineResults * sizeof(DResult)];
  DResult* data_ = inlineStore();
  std::size_t size_ = 0;
  std::size_t capacity_ = inlineResults;
};
