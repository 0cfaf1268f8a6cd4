// The outcome of one check and the results of a check run, keyed by check id; the conditions
// are evaluated over them.
#pragma once

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class KYT_EXPORT DResult {
public:
  DResult(HString id, int value, DeferredText text, KytAPIFieldReference fieldReference)
      : id_(std::move(id)), value_(value), text_(std::move(text)),
        fieldReference_(std::move(fieldReference)) {}

  const HString& id() const { return id_; }
  // 1 the check's condition held; 0 it did not, was skipped or failed.
  int value() const { return value_; }
  // Made when first read.
  const HString& text() const { return text_.text(); }
  const KytAPIFieldReference& fieldReference() const { return fieldReference_; }

private:
  HString id_;
  int value_;
  DeferredText text_;
  KytAPIFieldReference fieldReference_;
};

inline const HString& key(const DResult& result) { return result.id(); }

// At most one result per id, in ascending id order; adding a present id changes nothing.
class KYT_EXPORT DResultList : public HKeySortedSet<DResult, HString> {
public:
  DResultList() = default;
  DResultList(const DResultList&) = default;
  // Removes all results, then adds a copy of each of the other list.
  DResultList& operator=(const DResultList& other);
  using HKeySortedSet<DResult, HString>::add;
  // Adds the result unless its id is present, moving it in rather than copying it.
  bool add(DResult&& result);
  // The result of that id, or null; one search, the id only compared.
  const DResult* resultWithId(std::string_view id) const;
  // Adds a copy of each result of other whose id is not present; present ids keep their result.
  DResultList& unionWith(const DResultList& other);
};
