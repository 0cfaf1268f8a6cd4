// The continuation state of open message lists.
#include <kythost/KytAPIMessageListHandleEntry.h>

// Keeps the state from which a message list delivered in parts can be continued, and stores such
// entries under their handle numbers. The setters copy their argument and return the entry, so
// calls can be chained. Adding to the handle list stores a copy, so later changes have to go
// through the pointer that locate returns, not through the entry that was added.
KytAPIMessageListHandleEntry::KytAPIMessageListHandleEntry() = default;
KytAPIMessageListHandleEntry::KytAPIMessageListHandleEntry(
    const KytAPIMessageListHandleEntry& other) = default;
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::operator=(
    const KytAPIMessageListHandleEntry& other) = default;
KytAPIMessageListHandleEntry::~KytAPIMessageListHandleEntry() = default;

KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setHandle(std::uint32_t handle) {
  handle_ = handle;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setList(
    const KytAPIListOfMessageEntries& list) {
  list_ = list;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setFunctionList(
    const KytAPIItemList& functionList) {
  functionList_ = functionList;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setKeyList(
    const KytAPIListOfKeySearchItems& keyList) {
  keyList_ = keyList;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setNextKey(const HString& nextKey) {
  nextKey_ = nextKey;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setMode(const std::int32_t& mode) {
  mode_ = mode;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setSort(const std::uint16_t& sort) {
  sort_ = sort;
  return *this;
}
KytAPIMessageListHandleEntry& KytAPIMessageListHandleEntry::setDelivered(
    const std::uint32_t& delivered) {
  delivered_ = delivered;
  return *this;
}

// Any mode other than 0 prints as FIRST and 0 as LAST. Handle 5 with next key K, mode 1, sort 0
// and 20 delivered begins "(5 K FIRST 0 20 ", and the three lists follow.
HString KytAPIMessageListHandleEntry::print() const {
  return HString("(") + HString(static_cast<unsigned long>(handle_)) + " " + nextKey_ + " " +
         (mode_ ? "FIRST" : "LAST") + " " + HString(static_cast<unsigned>(sort_)) + " " +
         HString(static_cast<unsigned long>(delivered_)) + " " + functionList_.print() + " " +
         keyList_.print() + " " + list_.print() + ")";
}

const std::uint32_t& key(const KytAPIMessageListHandleEntry& entry) { return entry.key1(); }

// A handle already present keeps its old entry and the result is false: adding 7 twice leaves the
// first 7 unchanged.
bool KytAPIMessageListHandleList::add(const KytAPIMessageListHandleEntry& entry) {
  return entries_.emplace(entry.handle(), entry).second;
}

// Gives null for an unknown handle. The pointer leads to the stored entry itself, so setHandle
// through it would change the number inside but not the key under which the entry is found.
KytAPIMessageListHandleEntry* KytAPIMessageListHandleList::locate(std::uint32_t handle) {
  auto it = entries_.find(handle);
  return it == entries_.end() ? nullptr : &it->second;
}

HString KytAPIMessageListHandleList::print() const {
  HString text = "(";
  bool first = true;
  for (const auto& [handle, entry] : entries_) {
    // The blank goes in front of each entry but the first, so an empty list prints as "()" and no
    // blank is left at the end.
    if (!first) text += " ";
    text += entry.print();
    first = false;
  }
  return text + ")";
}
