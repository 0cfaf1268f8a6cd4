// Resolution of a reference through the element lists, and the four data operations on it.
#include <kytdata/DDataElements.h>
#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageSequenceEntries.h>

namespace {

enum class Op { read, write, query, erase };

constexpr int messageLevelOccurrence = 5;
constexpr int occurrenceRange = 6;
constexpr int imbeddedUndetermined = 14;
constexpr int imbeddedTypeRefused = 15;

struct Access {
  Op op;
  int& status;
  const KytAPIFieldReference& reference;
  KytAPIMessageManipulationReport& report;
  HString* out = nullptr;
  const HString* in = nullptr;
  int mode = 0;
  int modeValue = 0;
  int* imbeddedTypesChanged = nullptr;
  DMessage* dataMessage = nullptr;
  int eraseChanged = 0;
};

int levelCount(const KytAPIFieldReference& r) {
  return static_cast<int>(r.messageLevel().numberOfElements());
}

const CMessageControlPointer* layoutAt(const CMessage* definition, int position) {
  const CMessageControlList* layout = definition->messageList();
  if (!layout || position < 1 || position > layout->count()) return nullptr;
  return layout->elementAtPosition(position);
}

// The occurrence numbers that address repeatable sequences at this level of the reference.
const HSequence<int>& occurrencesAt(const KytAPIFieldReference& r, int L) {
  if (L == levelCount(r)) return r.RSLevel();
  return r.messageLevel().elementAtPosition(static_cast<std::size_t>(L) + 1).RSLevel();
}

int rsMaximum(const CMessage* definition, int rsNumber) {
  const CMessageIndex* entry = definition->indexEntry({rsNumber, "rs"});
  const CMessageControlPointer* layout = entry ? layoutAt(definition, entry->position()) : nullptr;
  const CMessageMessageBeginRS* rs = layout ? layout->messageBeginRS() : nullptr;
  return rs ? rs->maximumOccurrences() : 0;
}

int accessList(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R);

// Bounds of occurrence k of repeatable sequence number rsNumber: 1, or 0 with the status set.
bool occurrenceInBounds(Access& a, const CMessage* definition, int L, int rsNumber, int k) {
  if (k >= 1 && (a.op != Op::write || k <= rsMaximum(definition, rsNumber))) return true;
  a.status = L == levelCount(a.reference) ? occurrenceRange : messageLevelOccurrence;
  return false;
}

int accessField(Access& a, DDataList& list, const CMessage* definition,
                const CMessageIndex* entry) {
  const DDataKey key(*entry);
  const CMessageControlPointer* layout = layoutAt(definition, entry->position());
  const CMessageMessageField* fieldEntry =
      layout && layout->tag() == messageFieldTag ? layout->messageField() : nullptr;
  auto* field = dynamic_cast<DDataElementField*>(list.elementWithKeyOrNull(key));
  switch (a.op) {
    case Op::read:
      if (!field) return 1;
      a.report.setFieldPresent(1);
      return field->read(a.status, a.reference, a.report, *a.out, a.mode, a.modeValue, fieldEntry);
    case Op::query:
      if (!field) return 1;
      a.report.setFieldPresent(1);
      return field->query(a.status, a.reference, a.report, fieldEntry);
    case Op::write: {
      bool created = false;
      if (!field) {
        list.addElement(key, new DDataElementField);
        field = static_cast<DDataElementField*>(list.elementWithKeyOrNull(key));
        a.report.setFieldCreated(1);
        created = true;
      } else if (a.reference.option() == 1 && a.dataMessage->defaultSettingActive()) {
        return 1;
      }
      a.report.setFieldPresent(1);
      if (!field->write(a.status, a.reference, a.report, *a.in, a.mode, a.modeValue,
                        *a.imbeddedTypesChanged, definition, fieldEntry, a.dataMessage,
                        a.eraseChanged)) {
        if (created) {
          list.removeElementWithKey(key);
          a.report.setFieldCreated(0);
        }
        return 0;
      }
      return 1;
    }
    case Op::erase: {
      if (!field) return 1;
      DDataElementField kept = *field;
      if (!field->erase(a.status, a.reference, a.report, a.mode, a.modeValue, definition,
                        fieldEntry, a.dataMessage, a.eraseChanged)) {
        a.report.setFieldPresent(1);
        return 0;
      }
      const bool removed = field->isEmpty();
      if (removed) {
        list.removeElementWithKey(key);
        a.report.setFieldErased(1);
      } else {
        a.report.setFieldPresent(1);
      }
      const bool whole = a.reference.option() == 1 ||
                         (a.reference.dataArea() == 0 && a.reference.subfield() == "0");
      if (whole) {
        if (!a.dataMessage->recheckImbeddedTypes(a.eraseChanged)) {
          if (removed) {
            list.addElement(key, kept.clone());
          } else {
            *field = kept;
          }
          a.report.setFieldErased(0);
          a.report.setFieldPresent(1);
          a.status = imbeddedTypeRefused;
          return 0;
        }
        a.dataMessage->setHasChanged(1);
      }
      return 1;
    }
  }
  return 0;
}

// A whole sequence, repeatable sequence or imbedded message at the target level.
int accessWholeElement(Access& a, DDataList& list, const DDataKey& key, int R) {
  DDataElement* element = list.elementWithKeyOrNull(key);
  const HString& name = a.reference.name();
  auto* rs = dynamic_cast<DDataElementRS*>(element);
  const int have = static_cast<int>(a.reference.RSLevel().numberOfElements());
  const bool oneOccurrence = name == "rs" && have > R;
  if (a.op == Op::query) {
    if (!element) return 1;
    if (name == "message") {
      a.report.setMessagePresent(1);
      return 1;
    }
    a.report.setSequencePresent(1);
    if (rs) {
      a.report.setNumberOfOccurrences(rs->numberOfOccurrences());
      if (oneOccurrence && rs->occurrences().count(a.reference.RSLevel().elementAtPosition(
                               static_cast<std::size_t>(R) + 1)))
        a.report.setOccurrencePresent(1);
    }
    return 1;
  }
  if (a.op != Op::erase || !element) return 1;
  if (oneOccurrence) {
    const int k = a.reference.RSLevel().elementAtPosition(static_cast<std::size_t>(R) + 1);
    if (k < 1) {
      a.status = occurrenceRange;
      return 0;
    }
    auto found = rs->occurrences().find(k);
    if (found == rs->occurrences().end()) return 1;
    const bool last = k == rs->numberOfOccurrences();
    rs->occurrences().erase(found);
    a.report.setOccurrenceErased(1);
    if (last) a.report.setLastOccurrenceErased(1);
    if (rs->occurrences().empty()) list.removeElementWithKey(key);
    a.dataMessage->setHasChanged(1);
    return 1;
  }
  DData kept = list.elementWithKey(key);
  list.removeElementWithKey(key);
  if (!a.dataMessage->recheckImbeddedTypes(a.eraseChanged)) {
    list.add(kept);
    a.status = imbeddedTypeRefused;
    return 0;
  }
  a.dataMessage->setHasChanged(1);
  if (name == "rs") {
    a.report.setOccurrenceErased(1);
    a.report.setLastOccurrenceErased(1);
  }
  return 1;
}

int accessList(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R) {
  const int n = levelCount(a.reference);
  const HString& name = a.reference.name();
  const bool pseudoTop = name == "category" || name == "version" || name == "release";
  const CMessageIndex* entry =
      L == n
          ? definition->indexEntry({a.reference.position(), pseudoTop ? HString("message") : name})
          : definition->indexEntry({a.reference.messageLevel()
                                        .elementAtPosition(static_cast<std::size_t>(L) + 1)
                                        .position(),
                                    "message"});
  if (!entry) return 1;
  const CMessageIndexImbeddedInSequenceList* enclosing = entry->sequence();
  const int count = enclosing ? enclosing->count() : 0;

  if (S < count) {
    const CMessageIndexImbeddedInSequence* construct = enclosing->elementAtPosition(S + 1);
    if (construct->repeatable()) {
      const DDataKey key(construct->number(), "rs");
      const HSequence<int>& occurrences = occurrencesAt(a.reference, L);
      if (static_cast<int>(occurrences.numberOfElements()) <= R) return 1;
      const int k = occurrences.elementAtPosition(static_cast<std::size_t>(R) + 1);
      if (!occurrenceInBounds(a, definition, L, construct->number(), k)) return 0;
      auto* rs = dynamic_cast<DDataElementRS*>(list.elementWithKeyOrNull(key));
      if (!rs && a.op != Op::write) return 1;
      bool created = false;
      if (!rs) {
        list.addElement(key, new DDataElementRS(construct->number()));
        rs = static_cast<DDataElementRS*>(list.elementWithKeyOrNull(key));
        created = true;
      }
      auto found = rs->occurrences().find(k);
      if (found == rs->occurrences().end()) {
        if (a.op != Op::write) return 1;
        found = rs->occurrences().emplace(k, DDataList()).first;
        a.report.setOccurrenceCreated(1);
        if (k == rs->numberOfOccurrences()) a.report.setLastOccurrenceCreated(1);
      }
      const int result = accessList(a, found->second, definition, L, S + 1, R + 1);
      if (found->second.isEmpty()) {
        if (a.op == Op::erase) {
          a.report.setOccurrenceErased(1);
          if (k == rs->numberOfOccurrences()) a.report.setLastOccurrenceErased(1);
        }
        if (a.op == Op::write) {
          a.report.setOccurrenceCreated(0);
          a.report.setLastOccurrenceCreated(0);
        }
        rs->occurrences().erase(found);
      }
      a.report.setNumberOfOccurrences(rs->numberOfOccurrences());
      if (rs->occurrences().empty() && (created || a.op == Op::erase))
        list.removeElementWithKey(key);
      return result;
    }
    const DDataKey key(construct->number(), "sequence");
    auto* sequence = dynamic_cast<DDataElementSequence*>(list.elementWithKeyOrNull(key));
    if (!sequence && a.op != Op::write) return 1;
    bool created = false;
    if (!sequence) {
      list.addElement(key, new DDataElementSequence);
      sequence = static_cast<DDataElementSequence*>(list.elementWithKeyOrNull(key));
      created = true;
    }
    const int result = accessList(a, sequence->dataList(), definition, L, S + 1, R);
    if (sequence->dataList().isEmpty() &&
        (created || (a.op == Op::erase && !sequence->automaticFillActive())))
      list.removeElementWithKey(key);
    return result;
  }

  if (L == n) {
    if (name == "message" || name == "sequence" || name == "rs")
      return accessWholeElement(a, list, DDataKey(*entry), R);
    return accessField(a, list, definition, entry);
  }

  // An imbedded message on the way.
  const DDataKey key(
      a.reference.messageLevel().elementAtPosition(static_cast<std::size_t>(L) + 1).position(),
      "message");
  auto* imbedded = dynamic_cast<DDataElementImbeddedMessage*>(list.elementWithKeyOrNull(key));
  if (!imbedded) {
    if (a.op != Op::write) return 1;
    // The type of an imbedded message without data is not determined yet.
    a.status = imbeddedUndetermined;
    return 0;
  }
  const CMessage* inner = imbedded->definition();
  if (!inner) return 1;
  if (!DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(a.status, a.reference,
                                                                          a.report, inner, L + 1))
    return 0;
  if (L + 1 == n && a.op == Op::read &&
      (name == "category" || name == "message" || name == "version" || name == "release")) {
    *a.out = name == "category"  ? imbedded->category()
             : name == "message" ? inner->messageType()
             : name == "version" ? inner->version()
                                 : inner->release();
    return 1;
  }
  const int result = accessList(a, imbedded->dataList(), inner, L + 1, 0, 0);
  if (a.op == Op::erase && imbedded->dataList().isEmpty()) list.removeElementWithKey(key);
  return result;
}

} // namespace

int DDataList::read(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
                    const CMessage* definition, int messageLevelIndex, int sequenceIndex,
                    int rsLevelIndex, const DMessage* dataMessage) const {
  Access a{Op::read, status, reference, report};
  a.out = &data;
  a.mode = mode;
  a.modeValue = modeValue;
  a.dataMessage = const_cast<DMessage*>(dataMessage);
  return accessList(a, const_cast<DDataList&>(*this), definition, messageLevelIndex, sequenceIndex,
                    rsLevelIndex);
}

int DDataList::write(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, const HString& data, int mode,
                     int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                     int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                     DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  Access a{Op::write, status, reference, report};
  a.in = &data;
  a.mode = mode;
  a.modeValue = modeValue;
  a.imbeddedTypesChanged = &imbeddedTypesChanged;
  a.dataMessage = dataMessage;
  a.eraseChanged = eraseChangedImbeddedMessages;
  return accessList(a, *this, definition, messageLevelIndex, sequenceIndex, rsLevelIndex);
}

int DDataList::query(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, const CMessage* definition,
                     int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                     const DMessage* dataMessage) const {
  Access a{Op::query, status, reference, report};
  a.dataMessage = const_cast<DMessage*>(dataMessage);
  return accessList(a, const_cast<DDataList&>(*this), definition, messageLevelIndex, sequenceIndex,
                    rsLevelIndex);
}

int DDataList::erase(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, int mode, int modeValue,
                     const CMessage* definition, int messageLevelIndex, int sequenceIndex,
                     int rsLevelIndex, DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  Access a{Op::erase, status, reference, report};
  a.mode = mode;
  a.modeValue = modeValue;
  a.dataMessage = dataMessage;
  a.eraseChanged = eraseChangedImbeddedMessages;
  return accessList(a, *this, definition, messageLevelIndex, sequenceIndex, rsLevelIndex);
}

const CMessage* DDataList::messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                                       const DMessage*, const CMessage* definition,
                                       int messageLevelIndex, int, int) const {
  // Only imbedded messages that hold data have a determined definition here.
  const int n = static_cast<int>(levels.numberOfElements());
  if (messageLevelIndex == n) return definition;
  const DDataKey key(
      levels.elementAtPosition(static_cast<std::size_t>(messageLevelIndex) + 1).position(),
      "message");
  auto* imbedded = dynamic_cast<const DDataElementImbeddedMessage*>(elementWithKeyOrNull(key));
  if (imbedded)
    return imbedded->dataList().messageRule(levels, nullptr, imbedded->definition(),
                                            messageLevelIndex + 1, 0, 0);
  return nullptr;
}
