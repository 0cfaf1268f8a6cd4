// One message of an opened function's list as its window keeps it: the host's entry with the key
// values shown in the key columns, whether the operator may work on it right after its last
// worker, whether it is hidden or open in an editor, and the state icon those flags give; and
// the container object that shows one entry.
#pragma once

#include <haldenui/HKzContainerControl.h>
#include <haldenui/HResourceId.h>
#include <kytcore/KytAPIMessageListEntry.h>

#include <array>
#include <vector>

class KYT_EXPORT KytCMessageListEntry : public KytAPIMessageListEntry {
public:
  static const HNotificationId readyId;
  static const HNotificationId KeyValue1InfoId;
  static const HNotificationId KeyValue2InfoId;
  static const HNotificationId KeyValue3InfoId;
  static const HNotificationId KeyValue4InfoId;
  static const HNotificationId KeyValue5InfoId;
  static const HNotificationId SequentialOperationAllowedId;
  static const HNotificationId HiddenId;
  static const HNotificationId inUseId;
  static const HNotificationId iconId;
  static constexpr const char* classId = "KytCMessageListEntry";
  static constexpr std::size_t keyValues = 5;

  explicit KytCMessageListEntry(const KytAPIMessageListEntry& entry);
  KytCMessageListEntry(const KytCMessageListEntry& other);
  KytCMessageListEntry(const HString& functionId, const HString& messageId);
  KytCMessageListEntry& operator=(const KytCMessageListEntry&) = delete;
  ~KytCMessageListEntry() override;

  KytCMessageListEntry& initializePart() override;
  // Key value n (1 to 5); another number reads empty and sets nothing.
  virtual HString keyValueInfo(std::size_t n) const;
  virtual KytCMessageListEntry& setKeyValueInfo(std::size_t n, const HString& text);
  HString KeyValue1Info() const { return keyValueInfo(1); }
  HString KeyValue2Info() const { return keyValueInfo(2); }
  HString KeyValue3Info() const { return keyValueInfo(3); }
  HString KeyValue4Info() const { return keyValueInfo(4); }
  HString KeyValue5Info() const { return keyValueInfo(5); }
  virtual bool isSequentialOperationAllowed() const { return sequential_; }
  virtual KytCMessageListEntry& enableSequentialOperationAllowed(int on = 1);
  virtual bool isHidden() const { return hidden_; }
  virtual KytCMessageListEntry& enableHidden(int on = 1);
  virtual bool isInUse() const { return inUse_; }
  virtual KytCMessageListEntry& enableInUse(int on = 1);
  // The number of the state icon, and the icon.
  virtual unsigned long iconNumber() const;
  virtual HIcon icon() const;
  unsigned long instanceNumber() const { return instanceNumber_; }

private:
  void init();
  void term();
  void setFlag(bool& flag, int on, HNotificationId id);

  std::array<HString, keyValues> keys_;
  bool sequential_ = false;
  bool hidden_ = false;
  bool inUse_ = false;
  unsigned long instanceNumber_ = 0;
  static unsigned long classCounter_;
};

using KytCMessageListSequence = std::vector<KytCMessageListEntry*>;

// The container object of one message: the state icon, the function, the five information
// texts and four key values; the message id is its icon text.
class KYT_EXPORT KytCFunctionViewContainerMessageListCnrObj : public HKzContainerObject {
public:
  enum Column : std::size_t {
    iconColumn = 0, functionColumn = 1, firstInfoColumn = 2, lastInfoColumn = 6, firstKeyColumn = 7,
    lastKeyColumn = 10, columns = 11
  };
  explicit KytCFunctionViewContainerMessageListCnrObj(KytCMessageListEntry* entry);
  void refreshFromObject() override;
  void updateToObject() override;
  KytCMessageListEntry* entry() const { return entry_; }
  const HString& messageId() const { return messageId_; }
  const HString& functionId() const { return functionId_; }
  // Information text n (1 to 5) and key value n (1 to 4) as of the last refresh.
  const HString& info(std::size_t n) const { return info_.at(n - 1); }
  const HString& key(std::size_t n) const { return keys_.at(n - 1); }

private:
  KytCMessageListEntry* entry_;
  HString messageId_;
  HString functionId_;
  std::array<HString, 5> info_;
  std::array<HString, 4> keys_;
};
