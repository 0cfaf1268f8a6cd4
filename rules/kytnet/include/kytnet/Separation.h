// Separation rules: how many characters of the network text, from a subfield's first character,
// belong to it when its length is not fixed. A list of entries, tried in order; each entry is a
// tagged reference to one of five kinds, each with a perform-only-when condition.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class NetMappingServices;
class RuleExits;

// The arguments every separation kind is asked with.
struct SeparationCall {
  const HString& networkText;
  int start;
  NetMappingServices& services;
  const KytAPIFieldReference& reference;
  // The text from the start on, read in place; a separation exit gets its own copy.
  std::string_view remainingText;
  const HString& releaseCharacter;
};

// The part every kind begins with: the perform-only-when checks and the condition over their
// results.
class KYT_EXPORT CSeparation : public CArenaObject {
public:
  // Reads the common tail: check list, a text not kept, condition.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 0 perform, 1 do not perform, 2 error with text set.
  int performTest(const SeparationCall& call, HString& error) const;
  // Whether the separation runs: when not, answer is what separate() returns (0 after an error,
  // 1 with performed set to 0 when the condition holds it back).
  bool applies(const SeparationCall& call, int& performed, HString& error, int& answer) const;

  const CCheckList* performOnlyWhenList() const { return performOnlyWhenList_.get(this); }
  void setPerformOnlyWhenList(const CCheckList* list) { performOnlyWhenList_.set(this, list); }
  const CExpressionList* performOnlyWhenExpressionList() const {
    return performOnlyWhenExpressionList_.get(this);
  }
  void setPerformOnlyWhenExpressionList(const CExpressionList* list) {
    performOnlyWhenExpressionList_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(performOnlyWhenList_, performOnlyWhenExpressionList_);
  }

private:
  ArenaRef<const CCheckList> performOnlyWhenList_;
  ArenaRef<const CExpressionList> performOnlyWhenExpressionList_;
};

class KYT_EXPORT CSeparationLength : public CSeparation {
public:
  static constexpr RecordCode recordCode{"101"};
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;
  int fixedLength() const { return fixedLength_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CSeparation::arenaMembers(), std::tie(fixedLength_));
  }

private:
  ArenaSigned fixedLength_;
};

class KYT_EXPORT CSeparationCharacter : public CSeparation {
public:
  static constexpr RecordCode recordCode{"102"};
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;
  HString separationString() const { return separationString_.text(this); }
  const CBuffer* separationStringPointer() const { return separationString_.get(this); }
  void setSeparationStringPointer(const CBuffer* buffer) { separationString_.set(this, buffer); }
  int excludeSeparationString() const { return excludeSeparationString_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CSeparation::arenaMembers(),
                          std::tie(separationString_, excludeSeparationString_));
  }

private:
  ArenaText separationString_;
  ArenaSigned excludeSeparationString_;
};

class KYT_EXPORT CSeparationSet : public CSeparation {
public:
  static constexpr RecordCode recordCode{"103"};
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;
  const CCharacterSet* characterSet() const { return characterSet_.get(this); }
  void setCharacterSet(const CCharacterSet* set) { characterSet_.set(this, set); }
  int maximumLength() const { return maximumLength_.get(); }
  int setMode() const { return setMode_.get(); }
  int firstPosition() const { return firstPosition_.get(); }
  int lastPosition() const { return lastPosition_.get(); }

private:
  // 1 with inSet, or 0 with error set when the set's exit fails. The character is checked as
  // the text in room, which a scan hands to every character in turn.
  int contains(char c, HString& room, int& inSet, HString& error, const RuleExits& exits) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CSeparation::arenaMembers(),
        std::tie(maximumLength_, characterSet_, setMode_, firstPosition_, lastPosition_));
  }

private:
  ArenaSigned maximumLength_;
  ArenaRef<const CCharacterSet> characterSet_;
  ArenaSigned setMode_;
  ArenaSigned firstPosition_;
  ArenaSigned lastPosition_;
};

class KYT_EXPORT CSeparationAll : public CSeparation {
public:
  static constexpr RecordCode recordCode{"104"};
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;
};

class KYT_EXPORT CSeparationUser : public CSeparation {
public:
  static constexpr RecordCode recordCode{"105"};
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;
  int exitNumber() const { return exitNumber_.get(); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setExitControlDataPointer(const CBuffer* buffer) { exitControlData_.set(this, buffer); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CSeparation::arenaMembers(), std::tie(exitNumber_, exitControlData_));
  }

private:
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
};

// One entry: its kind (0 length, 1 character, 2 set, 3 all, 4 user exit) and the separation.
class KYT_EXPORT CSeparationPointer : public CArenaObject {
public:
  enum Kind { length = 0, character = 1, set = 2, all = 3, user = 4 };

  // Entry length, record code, own fields, common tail. 0 for another code, no text.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int separate(const SeparationCall& call, int& length, int& performed, HString& error) const;

  int separationKind() const { return separationKind_.get(); }
  const CSeparationLength* separationLength() const { return as<CSeparationLength>(length); }
  const CSeparationCharacter* separationCharacter() const {
    return as<CSeparationCharacter>(character);
  }
  const CSeparationSet* separationSet() const { return as<CSeparationSet>(set); }
  const CSeparationAll* separationAll() const { return as<CSeparationAll>(all); }
  const CSeparationUser* separationUser() const { return as<CSeparationUser>(user); }
  void setSeparation(int kind, void* separation) {
    separationKind_.set(kind);
    separation_.set(this, separation);
  }

private:
  template <class T>
  const T* as(int kind) const {
    return separationKind() == kind ? static_cast<const T*>(separation_.get(this)) : nullptr;
  }

  ArenaSigned separationKind_;
  ArenaReference separation_;
};

class KYT_EXPORT CSeparationList : public CRecordList<CSeparationList, CSeparationPointer> {
public:
  static constexpr RecordCode recordCode{"100"};
  static constexpr SharedKindName sharedKind = SharedKindName::separationList;

  CSeparationList() { init(); }
  void init() {}
  // 1 with length (from start; not cut to the text) or length 0 when no entry applies;
  // 0 when a check, set check or exit failed (text set) or a table fault (text unchanged).
  int separate(const HString& networkText, int start, NetMappingServices& services,
               const KytAPIFieldReference& reference, const HString& releaseCharacter, int& length,
               HString& error) const;
};

static_assert(sizeof(CSeparation) == 8 && alignof(CSeparation) == 1);
static_assert(sizeof(CSeparationLength) == 12);
static_assert(sizeof(CSeparationCharacter) == 16);
static_assert(sizeof(CSeparationSet) == 28);
static_assert(sizeof(CSeparationAll) == 8);
static_assert(sizeof(CSeparationUser) == 16);
static_assert(sizeof(CSeparationPointer) == 8 && alignof(CSeparationPointer) == 1);
static_assert(sizeof(CSeparationList) == 4);
