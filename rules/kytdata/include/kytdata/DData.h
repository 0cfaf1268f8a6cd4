// One level of the message data tree: items keyed by number and name, each owning one element
// (a field, a sequence, a repeatable sequence or an imbedded message).
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <utility>

class CDataKey;

// What changes a data tree, told to the one hook below by the tree's own mutators, and counted
// over all trees: a shape change (an element destroyed or replaced, an occurrence added, removed,
// renumbered or given up; a new element alone changes nothing found before) and a write or erase
// of a field. Where an element was found stays true only while the shape count is the same; what
// was read of a field, only while both counts are.
enum class DataTreeChange { shape, write };
KYT_EXPORT void dataTreeChanged(DataTreeChange change);
KYT_EXPORT std::uint64_t dataTreeShapeCount();
KYT_EXPORT std::uint64_t dataTreeWriteCount();

class KYT_EXPORT DDataKey {
public:
  DDataKey() = default;
  DDataKey(int number, HString name) : number_(number), name_(std::move(name)) {}
  explicit DDataKey(const CDataKey& key);

  int number() const { return number_; }
  const HString& name() const { return name_; }

  friend bool operator<(const DDataKey& a, const DDataKey& b) {
    if (a.number_ != b.number_) return a.number_ < b.number_;
    return a.name_.view() < b.name_.view();
  }
  friend bool operator==(const DDataKey& a, const DDataKey& b) {
    return a.number_ == b.number_ && a.name_ == b.name_;
  }

private:
  int number_ = 0;
  HString name_;
};

// The common base of the element kinds: a deep copy and the deletion.
class KYT_EXPORT DDataElement {
public:
  virtual DDataElement* clone() const = 0;
  virtual void destroy() { delete this; }

protected:
  virtual ~DDataElement() = default;
};

class KYT_EXPORT DData {
public:
  explicit DData(DDataKey key = DDataKey()) : key_(std::move(key)) {}
  explicit DData(const CDataKey& key) : key_(key) {}
  DData(const DData& other)
      : key_(other.key_), element_(other.element_ ? other.element_->clone() : nullptr) {}
  DData(DData&& other) noexcept
      : key_(std::move(other.key_)), element_(std::exchange(other.element_, nullptr)) {}
  DData& operator=(const DData& other);
  DData& operator=(DData&& other) noexcept;
  ~DData();

  const DDataKey& key() const { return key_; }
  DDataElement* element() const { return element_; }
  // Does not destroy the element set before: the caller decides.
  void setElement(DDataElement* element) {
    if (element_) dataTreeChanged(DataTreeChange::shape);
    element_ = element;
  }

private:
  DDataKey key_;
  DDataElement* element_ = nullptr;
};

inline const DDataKey& key(const DData& item) { return item.key(); }
