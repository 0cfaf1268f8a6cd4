// One host function as the function list window shows it: the host's entry with an in-use flag
// (the function is open) and the icon that tells open, closed and find-results functions apart;
// and the container object that shows one entry.
#pragma once

#include <haldenui/HKzContainerControl.h>
#include <haldenui/HResourceId.h>
#include <kytcore/KytAPIFunctionListEntry.h>

#include <vector>

class KYT_EXPORT KytCFunctionListEntry : public KytAPIFunctionListEntry {
public:
  static const HNotificationId readyId;
  static const HNotificationId inUseId;
  static const HNotificationId iconId;
  static constexpr const char* classId = "KytCFunctionListEntry";
  static constexpr unsigned long closedIcon = 601;
  static constexpr unsigned long openIcon = 600;
  static constexpr unsigned long openResultsIcon = 602;
  // The text of the user resource library that find-results functions' ids begin with.
  static constexpr unsigned long resultsPrefixText = 525;

  KytCFunctionListEntry();
  explicit KytCFunctionListEntry(const KytAPIFunctionListEntry& entry);
  KytCFunctionListEntry(const KytCFunctionListEntry& other);
  KytCFunctionListEntry& operator=(const KytCFunctionListEntry&) = delete;
  ~KytCFunctionListEntry() override;

  KytCFunctionListEntry& initializePart() override;
  virtual bool isInUse() const { return inUse_; }
  virtual KytCFunctionListEntry& enableInUse(int on = 1);
  // The number of the icon that icon() loads.
  virtual unsigned long iconNumber() const;
  virtual HIcon icon() const;
  // The id begins with the find-results prefix (case counts).
  static bool isResultsId(const HString& id);
  unsigned long instanceNumber() const { return instanceNumber_; }

private:
  void init();
  void term();

  unsigned long instanceNumber_ = 0;
  bool inUse_ = false;
  static unsigned long classCounter_;
};

using KytCFunctionListSequence = std::vector<KytCFunctionListEntry*>;

// The container object of one entry: the icon, the id (also the icon text), the first
// information text and the message count.
class KYT_EXPORT KytCFunctionListViewContainerFunctionListCnrObj : public HKzContainerObject {
public:
  enum Column : std::size_t { iconColumn = 0, idColumn = 1, infoColumn = 2, countColumn = 3 };
  explicit KytCFunctionListViewContainerFunctionListCnrObj(KytCFunctionListEntry* entry) : entry_(entry) {}
  void refreshFromObject() override;
  void updateToObject() override;
  KytCFunctionListEntry* entry() const { return entry_; }
  const HString& id() const { return id_; }
  const HString& info1() const { return info1_; }
  unsigned long msgCount() const { return msgCount_; }

private:
  KytCFunctionListEntry* entry_;
  HString info1_;
  unsigned long msgCount_ = 0;
  HString id_;
};
