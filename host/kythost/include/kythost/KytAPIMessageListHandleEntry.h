// What the server program keeps of one open message list between its requests, under the handle
// that the client names it by, and the executor's list of them.
#pragma once

#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIMessageListEntry.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>
#include <map>

class KYT_EXPORT KytAPIMessageListHandleEntry {
public:
  KytAPIMessageListHandleEntry();
  KytAPIMessageListHandleEntry(const KytAPIMessageListHandleEntry& other);
  KytAPIMessageListHandleEntry& operator=(const KytAPIMessageListHandleEntry& other);
  ~KytAPIMessageListHandleEntry();
  // Entries are equal when their handles are.
  bool operator==(const KytAPIMessageListHandleEntry& other) const {
    return handle_ == other.handle_;
  }

  std::uint32_t handle() const { return handle_; }
  KytAPIMessageListHandleEntry& setHandle(std::uint32_t handle);
  const KytAPIListOfMessageEntries& list() const { return list_; }
  KytAPIMessageListHandleEntry& setList(const KytAPIListOfMessageEntries& list);
  const KytAPIItemList& functionList() const { return functionList_; }
  KytAPIMessageListHandleEntry& setFunctionList(const KytAPIItemList& functionList);
  const KytAPIListOfKeySearchItems& keyList() const { return keyList_; }
  KytAPIMessageListHandleEntry& setKeyList(const KytAPIListOfKeySearchItems& keyList);
  const HString& nextKey() const { return nextKey_; }
  KytAPIMessageListHandleEntry& setNextKey(const HString& nextKey);
  std::int32_t mode() const { return mode_; }
  KytAPIMessageListHandleEntry& setMode(const std::int32_t& mode);
  std::uint16_t sort() const { return sort_; }
  KytAPIMessageListHandleEntry& setSort(const std::uint16_t& sort);
  std::uint32_t delivered() const { return delivered_; }
  KytAPIMessageListHandleEntry& setDelivered(const std::uint32_t& delivered);

  // The key of the handle list.
  const std::uint32_t& key1() const { return handle_; }
  // A text form for diagnosis.
  HString print() const;

private:
  std::uint32_t handle_ = 0;
  KytAPIListOfMessageEntries list_;
  KytAPIItemList functionList_;
  KytAPIListOfKeySearchItems keyList_;
  HString nextKey_ = "0";
  std::int32_t mode_ = 1;
  std::uint16_t sort_ = 0;
  std::uint32_t delivered_ = 0;
};

KYT_EXPORT const std::uint32_t& key(const KytAPIMessageListHandleEntry& entry);

// The open message lists of one executor, by handle in ascending order; entries are held by value.
class KYT_EXPORT KytAPIMessageListHandleList {
public:
  // False (list unchanged) when an entry with the handle is held already.
  bool add(const KytAPIMessageListHandleEntry& entry);
  KytAPIMessageListHandleEntry* locate(std::uint32_t handle);
  bool containsKey(std::uint32_t handle) const { return entries_.count(handle) != 0; }
  bool removeKey(std::uint32_t handle) { return entries_.erase(handle) != 0; }
  std::size_t numberOfElements() const { return entries_.size(); }
  HString print() const;

private:
  std::map<std::uint32_t, KytAPIMessageListHandleEntry> entries_;
};
