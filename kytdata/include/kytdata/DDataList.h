// The element list of one level of the data tree, in key order; assignment copies the subtree.
#pragma once

#include <kytdata/DData.h>

#include <kytproc/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessageManipulationReport.h>

class CMessage;
class DMessage;

class KYT_EXPORT DDataList : public HKeySortedSet<DData, DDataKey> {
public:
  DDataList() = default;
  DDataList(const DDataList&) = default;
  DDataList& operator=(const DDataList& other);

  // The element of that key, or null.
  DDataElement* elementWithKeyOrNull(const DDataKey& key) const;
  // Adds an item of that key owning element (which must be new to the list).
  void addElement(const DDataKey& key, DDataElement* element);

  // The data operations, resolving the reference level by level through the message index of
  // definition: messageLevelIndex levels entered, sequenceIndex enclosing constructs passed,
  // rsLevelIndex occurrence numbers consumed.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           const CMessage* definition, int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
           const DMessage* dataMessage) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CMessage* definition, int messageLevelIndex,
            int sequenceIndex, int rsLevelIndex, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const CMessage* definition,
            int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
            const DMessage* dataMessage) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            const CMessage* definition, int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
            DMessage* dataMessage, int eraseChangedImbeddedMessages);
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const CMessage* definition,
                       int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                       DMessage* dataMessage);
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                              const DMessage* dataMessage, const CMessage* definition,
                              int messageLevelIndex, int sequenceIndex, int rsLevelIndex) const;
};
