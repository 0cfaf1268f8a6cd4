// The element list of one level of the data tree, in key order; assignment copies the subtree.
#pragma once

#include <kytdata/DData.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <cstdint>
#include <string>
#include <string_view>

class CDataAreaList;
class CMessage;
class CMessageIndex;
class CMessageMessageField;
class DDataElementField;
class DDataList;
class DMessage;

// What the addressing found for the reference's target before a walk sets out: the definition
// whose index holds it, its index entry and, for a field, its layout entry. The walk uses them
// where it reaches that definition instead of searching the index again on every level.
// A read that asks for it learns where the walk found its field: the field, its layout entry and
// the report as the walk left it before the field's own read.
struct DReadCursor {
  const DDataElementField* field = nullptr;
  const CMessageMessageField* fieldEntry = nullptr;
  KytAPIMessageManipulationReport report;
};

// The data area rules of the letter a field held when they were last looked up, for a caller
// that reaches one field again and again: looked up again only when the field's letter changed.
struct DKeptLetterRules {
  bool known = false;
  std::string letter;
  const CDataAreaList* dataAreas = nullptr;
  int maximumDataAreas = 0;
};

// A write made while mapping from network text learns the same, with the definition that holds
// the field; nothing above the field runs after such a write, so the next write of the field
// can go straight to it. It also learns the list that held the field, with the tree's shape when
// the walk reached it and the occurrence count the levels above reported on the way, so that a
// first write of another field of that list can start there.
struct DWriteCursor {
  DDataElementField* field = nullptr;
  const CMessageMessageField* fieldEntry = nullptr;
  const CMessage* definition = nullptr;
  KytAPIMessageManipulationReport report;
  DDataList* list = nullptr;
  std::uint64_t listShape = 0;
  int occurrences = 0;
  DKeptLetterRules letterRules;
};

struct DResolvedTarget {
  const CMessage* definition = nullptr;
  const CMessageIndex* entry = nullptr;
  const CMessageMessageField* field = nullptr;
  DReadCursor* cursor = nullptr;
  DWriteCursor* written = nullptr;
};

class KYT_EXPORT DDataList : public HKeySortedSet<DData, DDataKey> {
public:
  DDataList() = default;
  DDataList(const DDataList&) = default;
  DDataList& operator=(const DDataList& other);

  // The element of that key, or null.
  DDataElement* elementWithKeyOrNull(const DDataKey& key) const;
  // The same without building a key: the name is only compared.
  DDataElement* elementWithKeyOrNull(int number, std::string_view name) const;
  // Room for that many items; the list grows past it as needed.
  void reserve(std::size_t room) { elements_.reserve(room); }
  // Adds an item of that key owning element (which must be new to the list).
  void addElement(DDataKey key, DDataElement* element);

  // The data operations, resolving the reference level by level through the message index of
  // definition: messageLevelIndex levels entered, sequenceIndex enclosing constructs passed,
  // rsLevelIndex occurrence numbers consumed.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           const CMessage* definition, int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
           const DMessage* dataMessage, const DResolvedTarget* target = nullptr) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CMessage* definition, int messageLevelIndex,
            int sequenceIndex, int rsLevelIndex, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, const DResolvedTarget* target = nullptr);
  // The field level of a write alone, in this list: the list the walk from the top reaches for
  // the target found by the validation, with the report as the levels above give it.
  int writeField(int& status, const KytAPIFieldReference& reference,
                 KytAPIMessageManipulationReport& report, const HString& data, int mode,
                 int modeValue, int& imbeddedTypesChanged, const CMessage* definition, DMessage* dataMessage,
                 int eraseChangedImbeddedMessages, const DResolvedTarget& target);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const CMessage* definition,
            int messageLevelIndex, int sequenceIndex, int rsLevelIndex, const DMessage* dataMessage,
            const DResolvedTarget* target = nullptr) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            const CMessage* definition, int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
            DMessage* dataMessage, int eraseChangedImbeddedMessages,
            const DResolvedTarget* target = nullptr);
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const CMessage* definition,
                       int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                       DMessage* dataMessage, const DResolvedTarget* target = nullptr);
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                              const DMessage* dataMessage, const CMessage* definition,
                              int messageLevelIndex, int sequenceIndex, int rsLevelIndex) const;
};
