// Resolution of a reference through the element lists, and the data operations on it: read, write,
// query, erase, insert of an occurrence and the definition that governs a message level.
#include "DataTreeMechanisms.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DDataList.h>
#include <kytdata/DMessage.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/Subfield.h>

#include <memory>
#include <string_view>
#include <vector>

namespace {

// One walk serves all five operations; the switches on this value decide what happens at each
// construct it passes.
enum class Op { read, write, query, erase, insert };

// Status for a write into an imbedded message whose type the present data does not determine.
constexpr int imbeddedUndetermined = 14;
// Status when datatree::recheck() refuses an erase, after which the erased data is put back.
constexpr int imbeddedTypeRefused = 15;

using datatree::decidesNoImbeddedType;
using datatree::layoutAt;
using datatree::levelCount;

// The name a reference ends in, told apart once per operation rather than at every level.
enum class Name { field, message, category, version, release, rs, sequence };

// Any name not listed here counts as a field name.
Name nameKind(const HString& name) {
  const std::string_view n = name.view();
  if (n == "message") return Name::message;
  if (n == "category") return Name::category;
  if (n == "version") return Name::version;
  if (n == "release") return Name::release;
  if (n == "rs") return Name::rs;
  if (n == "sequence") return Name::sequence;
  return Name::field;
}

bool isMessagePseudoName(Name name) {
  return name == Name::category || name == Name::message || name == Name::version ||
         name == Name::release;
}

// The entry a read or query of an imbedded message's own type names.
HString typePart(Name name, const HString& category, const CMessage& definition) {
  return name == Name::category  ? category
         : name == Name::message ? definition.messageType()
         : name == Name::version ? definition.version()
                                 : definition.release();
}

// State of one operation, passed by reference through the whole recursion. status, reference and
// report refer to the caller's objects, so an Access must not outlive the call that made it. out
// is set for a read only, in and imbeddedTypesChanged for a write only, and the walk uses them in
// those cases alone.
struct Access {
  Op op;
  int& status;
  const KytAPIFieldReference& reference;
  KytAPIMessageManipulationReport& report;
  Name name = nameKind(reference.name());
  // Filled by the validation of the target's message level; empty until then.
  DResolvedTarget target{};
  HString* out = nullptr;
  const HString* in = nullptr;
  int mode = 0;
  int modeValue = 0;
  int* imbeddedTypesChanged = nullptr;
  DMessage* dataMessage = nullptr;
  int eraseChanged = 0;
  // A write made a sequence, repeatable sequence or imbedded message on its way down.
  bool createdAbove = false;
};

// The imbedded message at message level L (counted from 1) of the levels, without data: its
// reference, and the definition its type leads to now, or null.
struct Undetermined {
  KytAPIFieldReference reference;
  const CMessageIndex* entry = nullptr;
  HString category;
  const CMessage* definition = nullptr;
};

// Builds the reference that names the imbedded message itself: the levels before L stay message
// levels, while level L's position and occurrence numbers move to the reference's end. For L = 2
// the first level is copied and the second becomes the "message" target. Without an index entry
// the definition stays null, so a definition found means that entry is set too.
Undetermined determineAbsent(const KytAPIFieldReference::MessageLevelList& levels,
                             const CMessage* outer, int L, const DMessage* dataMessage) {
  Undetermined d;
  const auto& level = levels.elementAtPosition(static_cast<std::size_t>(L));
  for (int i = 1; i < L; ++i)
    d.reference.messageLevel().add(levels.elementAtPosition(static_cast<std::size_t>(i)));
  for (int n : level.RSLevel()) d.reference.RSLevel().add(n);
  d.reference.setName("message");
  d.reference.setPosition(level.position());
  d.entry = outer ? outer->indexEntry(level.position(), "message") : nullptr;
  if (!d.entry) return d;
  d.definition =
      datatree::determinedDefinition(*outer, d.entry->position(), d.reference, dataMessage, d.category);
  return d;
}

// Declared ahead because the walk is recursive: accessList() hands over to the functions below,
// which come back to it one construct deeper.
int accessList(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R);

// An element that a write or an erase further up is inside of, or whose fill runs, stays.
bool removable(const DDataElement* element) {
  // Removing an element in use would destroy an object that a caller further up still works on.
  if (datatree::isInUse(element)) return false;
  if (auto* field = dynamic_cast<const DDataElementField*>(element))
    return !field->automaticFillActive();
  if (auto* sequence = dynamic_cast<const DDataElementSequence*>(element))
    return !sequence->automaticFillActive();
  if (auto* rs = dynamic_cast<const DDataElementRS*>(element)) return !rs->automaticFillActive();
  return true;
}

// Empties a list whose element an exit erased while a walk is inside it: what is in use stays.
void emptyExceptInUse(DDataList& list) {
  // Keys are gathered first, as removing items inside the loop would change the list being walked.
  std::vector<DDataKey> gone;
  for (const DData& item : list)
    if (removable(item.element())) gone.push_back(item.key());
  for (const DDataKey& key : gone) list.removeElementWithKey(key);
}

// Where the caller asks, the field reached and the report as the walk left it. Only where the
// validation set the field's own entry does that report not depend on what it held before.
void remember(Access& a, const DDataElementField* field, const CMessageMessageField* fieldEntry) {
  if (a.target.cursor && fieldEntry && fieldEntry == a.target.field) {
    a.target.cursor->field = field;
    a.target.cursor->fieldEntry = fieldEntry;
    a.target.cursor->report = a.report;
  }
}

// The field lies inside a sequence, a repeatable sequence or an imbedded message.
bool enclosed(const Access& a, const CMessageIndex& entry) {
  const CMessageIndexImbeddedInSequenceList* sequences = entry.sequence();
  return levelCount(a.reference) > 0 || (sequences && sequences->count() > 0);
}

int accessField(Access& a, DDataList& list, const CMessage* definition,
                const CMessageIndex* entry) {
  const CMessageMessageField* fieldEntry = nullptr;
  // The entry found by the validation saves the layout lookup. Otherwise a layout item that is no
  // field leaves fieldEntry null, and the field is handled without one.
  if (entry == a.target.entry) {
    fieldEntry = a.target.field;
  } else if (const CMessageControlPointer* layout = layoutAt(definition, entry->position());
             layout && layout->tag() == messageFieldTag) {
    fieldEntry = layout->messageField();
  }
  auto* field = dynamic_cast<DDataElementField*>(
      list.elementWithKeyOrNull(entry->number(), entry->nameView()));
  switch (a.op) {
    case Op::read:
      // An absent field is a success with the present flag left as it was, so the report, not the
      // result, tells the caller that there is no data.
      if (!field) return 1;
      a.report.setFieldPresent(1);
      remember(a, field, fieldEntry);
      return field->read(a.status, a.reference, a.report, *a.out, a.mode, a.modeValue, fieldEntry);
    case Op::query:
      if (!field) return 1;
      a.report.setFieldPresent(1);
      remember(a, field, fieldEntry);
      return field->query(a.status, a.reference, a.report, fieldEntry);
    case Op::insert:
      return 1;
    case Op::write: {
      // The key is built only where the list changes.
      const auto key = [entry] { return DDataKey(*entry); };
      // The list as the walk reached it, for a later first write of another field of it.
      const std::uint64_t shapeReached = a.target.written ? dataTreeShapeCount() : 0;
      const int occurrencesReported = a.report.numberOfOccurrences();
      // The report as a write of the field already there starts, where the levels above gave it
      // as they would again.
      DWriteCursor* noting = a.target.written && fieldEntry && fieldEntry == a.target.field &&
                                     !a.createdAbove && !a.report.occurrenceCreated() &&
                                     (!enclosed(a, *entry) || decidesNoImbeddedType(*fieldEntry))
                                 ? a.target.written
                                 : nullptr;
      // The copy is made before the write, so it holds none of its effects. fieldPresent is set
      // because a later write will find the field there, even if this one has to create it.
      if (noting) {
        noting->report = a.report;
        noting->report.setFieldPresent(1);
      }
      bool created = false;
      if (!field) {
        // The list held no item of the key, so it holds this one now.
        field = new DDataElementField;
        list.addElement(key(), field);
        a.report.setFieldCreated(1);
        created = true;
      } else if (a.reference.option() == 1 && a.dataMessage->defaultSettingActive()) {
        // A default setting does not overwrite a field that is already there.
        return 1;
      }
      a.report.setFieldPresent(1);
      if (!field->write(a.status, a.reference, a.report, *a.in, a.mode, a.modeValue,
                        *a.imbeddedTypesChanged, definition, fieldEntry, a.dataMessage,
                        a.eraseChanged)) {
        // A field that was there before stays in the list; only an item made by this call is taken
        // back.
        if (created) {
          list.removeElementWithKey(key());
          a.report.setFieldCreated(0);
        }
        return 0;
      }
      // An exit that emptied the field while its fill ran left the item to this write.
      field = dynamic_cast<DDataElementField*>(
          list.elementWithKeyOrNull(entry->number(), entry->nameView()));
      // A write can leave the field empty, and an empty field is not kept as an item: absence is
      // how the list shows that there is no data.
      if (field && field->isEmpty()) {
        list.removeElementWithKey(key());
      } else if (field && a.target.written && levelCount(a.reference) == 0) {
        // Noted only where the field is outside any imbedded message. writeField() can start at
        // such a list without walking down to it again.
        a.target.written->list = &list;
        a.target.written->listShape = shapeReached;
        a.target.written->occurrences = occurrencesReported;
      }
      if (noting && field && !field->isEmpty()) {
        noting->field = field;
        noting->fieldEntry = fieldEntry;
        noting->definition = definition;
        // What the cursor knew of letter rules may belong to the field it named before.
        noting->letterRules.known = false;
      }
      // Defaults run last, once the field is settled in the list, and only if this call made it.
      if (created)
        datatree::elementDefaultSetting(a.report, definition, entry->position(), 0, a.reference,
                                        a.dataMessage);
      return 1;
    }
    case Op::erase: {
      if (!field) return 1;
      const DDataKey key(*entry);
      // Copied before the erase, because the recheck can refuse only after the data is gone.
      DDataElementField kept = *field;
      if (!field->erase(a.status, a.reference, a.report, a.mode, a.modeValue, definition,
                        fieldEntry, a.dataMessage, a.eraseChanged)) {
        a.report.setFieldPresent(1);
        return 0;
      }
      // The exit may have changed the list: find the field again.
      field = dynamic_cast<DDataElementField*>(list.elementWithKeyOrNull(key));
      // A field whose fill runs is in use further up: it is emptied, not removed.
      const bool removed = field && field->isEmpty() && !field->automaticFillActive();
      if (removed) {
        list.removeElementWithKey(key);
        a.report.setFieldErased(1);
      } else {
        a.report.setFieldPresent(1);
      }
      // Only an erase of the whole field leads to the recheck here: option 1, or data area 0
      // together with subfield "0". Erasing just data area 2 returns without it.
      const bool whole = a.reference.option() == 1 ||
                         (a.reference.dataArea() == 0 && a.reference.subfield() == "0");
      if (whole) {
        if (!datatree::recheck(a.dataMessage, a.eraseChanged)) {
          // If the item is gone, a clone of the copy goes back under the cleared key. If it stayed
          // in the list, its contents are overwritten in place, so that pointers to it held
          // further up remain good.
          if (removed || !field) {
            list.removeElementWithKey(key);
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

// The target is a sequence, a repeatable sequence or an imbedded message itself.
int accessWholeElement(Access& a, DDataList& list, const CMessage* definition, const DDataKey& key,
                       int L, int S, int R) {
  DDataElement* element = list.elementWithKeyOrNull(key);
  auto* rs = dynamic_cast<DDataElementRS*>(element);
  const int have = static_cast<int>(a.reference.RSLevel().numberOfElements());
  // More numbers than R means that one occurrence is addressed and not the whole repeatable
  // sequence: with R = 0, a reference to "rs" with one number means that occurrence, and one with
  // no number means all of them.
  const bool oneOccurrence = a.name == Name::rs && have > R;
  switch (a.op) {
    // A construct has no value of its own to read or write, so both succeed without effect.
    case Op::read:
    case Op::write:
      return 1;
    case Op::query:
      if (!element) return 1;
      if (a.name == Name::message) {
        a.report.setMessagePresent(1);
        return 1;
      }
      a.report.setSequencePresent(1);
      if (rs)
        return rs->query(a.status, a.reference, a.report, definition, L, S, R + 1, a.dataMessage,
                         &a.target);
      return 1;
    case Op::insert:
      if (!rs) return 1;
      return rs->insertOccurrence(a.status, a.reference, a.report, definition, L, S + 1, R + 1,
                                  a.dataMessage, &a.target);
    case Op::erase:
      break;
  }
  if (!element) return 1;
  if (oneOccurrence) {
    if (!rs) return 1;
    // The repeatable sequence does the renumbering and its own recheck; what is left here is to
    // drop it once it has no occurrence.
    if (!rs->erase(a.status, a.reference, a.report, a.mode, a.modeValue, definition, L, S + 1,
                   R + 1, a.dataMessage, a.eraseChanged, &a.target))
      return 0;
    // A repeatable sequence that a write in progress is inside of stays, empty, until it ends.
    if (rs->numberOfOccurrences() == 0 && !datatree::isInUse(rs)) list.removeElementWithKey(key);
    return 1;
  }
  auto* sequence = dynamic_cast<DDataElementSequence*>(element);
  if ((sequence && (sequence->automaticFillActive() || datatree::isInUse(sequence))) ||
      (rs && (rs->automaticFillActive() || datatree::isInUse(rs)))) {
    // Its fill runs further up, which still uses it: it is emptied, and goes when that ends.
    std::unique_ptr<DDataElement, void (*)(DDataElement*)> kept(
        element->clone(), [](DDataElement* e) { e->destroy(); });
    if (sequence)
      emptyExceptInUse(sequence->dataList());
    else
      datatree::removeAllOccurrences(rs->occurrences());
    if (!datatree::recheck(a.dataMessage, a.eraseChanged)) {
      if (sequence)
        *sequence = *static_cast<DDataElementSequence*>(kept.get());
      else
        *rs = *static_cast<DDataElementRS*>(kept.get());
      a.status = imbeddedTypeRefused;
      return 0;
    }
  } else {
    // The item leaves the list before the recheck, so that the check sees the tree without it; the
    // copy puts it back on a refusal.
    DData kept = list.elementWithKey(key);
    list.removeElementWithKey(key);
    if (!datatree::recheck(a.dataMessage, a.eraseChanged)) {
      list.add(kept);
      a.status = imbeddedTypeRefused;
      return 0;
    }
  }
  // Reached only when the recheck accepted the erase. The message pointer is used without a test,
  // so an erase needs a message.
  a.dataMessage->setHasChanged(1);
  // Erasing the whole repeatable sequence takes its last occurrence too, so both flags are set.
  if (a.name == Name::rs) {
    a.report.setOccurrenceErased(1);
    a.report.setLastOccurrenceErased(1);
  }
  return 1;
}

int accessRS(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R,
             int number) {
  // The key is built only where the list changes.
  const auto key = [number] { return DDataKey(number, "rs"); };
  auto* rs = dynamic_cast<DDataElementRS*>(list.elementWithKeyOrNull(number, "rs"));
  switch (a.op) {
    case Op::read:
      if (!rs) return 1;
      // S + 1 marks this construct as entered and R + 1 selects the next occurrence number.
      // accessSequence() raises S alone, since a plain sequence takes no number.
      return rs->read(a.status, a.reference, a.report, *a.out, a.mode, a.modeValue, definition, L,
                      S + 1, R + 1, a.dataMessage, &a.target);
    case Op::query:
      if (!rs) return 1;
      return rs->query(a.status, a.reference, a.report, definition, L, S + 1, R + 1, a.dataMessage,
                       &a.target);
    case Op::insert:
      if (!rs) return 1;
      return rs->insertOccurrence(a.status, a.reference, a.report, definition, L, S + 1, R + 1,
                                  a.dataMessage, &a.target);
    case Op::write: {
      bool created = false;
      if (!rs) {
        const CMessageIndex* entry = definition->indexEntry(number, "rs");
        const CMessageControlPointer* layout =
            entry ? layoutAt(definition, entry->position()) : nullptr;
        const CMessageMessageBeginRS* begin = layout ? layout->messageBeginRS() : nullptr;
        // Without a layout item the number alone makes the element. Its write() then finds a
        // maximum of 0 and refuses, and the new element is removed again below.
        list.addElement(key(), begin ? new DDataElementRS(begin) : new DDataElementRS(number));
        rs = static_cast<DDataElementRS*>(list.elementWithKeyOrNull(number, "rs"));
        created = true;
        // Stops accessField() from noting a cursor, since its report would now tell of a creation
        // that a repeated write does not make.
        a.createdAbove = true;
      }
      if (!rs->write(a.status, a.reference, a.report, *a.in, a.mode, a.modeValue,
                     *a.imbeddedTypesChanged, definition, L, S + 1, R + 1, a.dataMessage,
                     a.eraseChanged, &a.target)) {
        if (created) list.removeElementWithKey(key());
        return 0;
      }
      // Looked up again, as an exit can remove or replace the element during the write.
      rs = dynamic_cast<DDataElementRS*>(list.elementWithKeyOrNull(number, "rs"));
      // No occurrence may be left when an exit erased what the write put there. The empty
      // repeatable sequence then goes, unless a fill or a walk further up still uses it.
      if (rs && rs->numberOfOccurrences() == 0 && !rs->automaticFillActive() &&
          !datatree::isInUse(rs))
        list.removeElementWithKey(key());
      return 1;
    }
    case Op::erase:
      if (!rs) return 1;
      if (!rs->erase(a.status, a.reference, a.report, a.mode, a.modeValue, definition, L, S + 1,
                     R + 1, a.dataMessage, a.eraseChanged, &a.target))
        return 0;
      rs = dynamic_cast<DDataElementRS*>(list.elementWithKeyOrNull(number, "rs"));
      if (rs && rs->numberOfOccurrences() == 0 && !rs->automaticFillActive() &&
          !datatree::isInUse(rs))
        list.removeElementWithKey(key());
      return 1;
  }
  return 0;
}

int accessSequence(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R,
                   int number) {
  auto* sequence =
      dynamic_cast<DDataElementSequence*>(list.elementWithKeyOrNull(number, "sequence"));
  // Only a write makes a sequence; the other operations succeed on an absent one.
  if (!sequence && a.op != Op::write) return 1;
  // Reads, queries and inserts skip the exit and the clean-up below, which belong to writes and
  // erases.
  if (a.op != Op::write && a.op != Op::erase)
    return accessList(a, sequence->dataList(), definition, L, S + 1, R);
  const DDataKey key(number, "sequence");
  bool created = false;
  const CMessageIndex* entry = definition->indexEntry(number, "sequence");
  if (!sequence) {
    const CMessageControlPointer* layout =
        entry ? layoutAt(definition, entry->position()) : nullptr;
    list.addElement(key,
                    new DDataElementSequence(layout ? layout->messageBeginSequence() : nullptr));
    sequence = static_cast<DDataElementSequence*>(list.elementWithKeyOrNull(key));
    created = true;
    a.createdAbove = true;
  }
  const int before = static_cast<int>(sequence->dataList().numberOfElements());
  int result = 0;
  {
    // Keeps the sequence in place through the nested call, in which an exit may erase it:
    // accessWholeElement() then empties it instead. The pointer is therefore still good right
    // after the block.
    const datatree::InUse inside(sequence);
    result = accessList(a, sequence->dataList(), definition, L, S + 1, R);
  }
  if (!result) {
    if (created) list.removeElementWithKey(key);
    return 0;
  }
  const CMessageMessageBeginSequence* begin = sequence->definition();
  // The sequence's own reference, built only for an exit or a default setting that receives it.
  auto reference = [&] {
    return datatree::elementReference(a.reference, L, R, "sequence", number);
  };
  // Stays 1 when no exit is due; otherwise the result of the fill becomes the result of the whole
  // operation.
  int fill = 1;
  if (begin && datatree::automaticFillDue(begin->automaticFillForCreateExitNumber(),
                                          sequence->automaticFillGuard(), a.dataMessage)) {
    // Operation is 1 for a write and 0 for an erase, and the 1 after it is the kind for a plain
    // sequence. The two counts show what changed: the first field of a new sequence gives 0 and 1,
    // unless another exit added more.
    fill = datatree::automaticFill(
        begin->automaticFillForCreateExitNumber(), begin->automaticFillForCreateExitControlData(),
        sequence->automaticFillGuard(), a.dataMessage, reference(), a.op == Op::write ? 1 : 0, 1,
        definition, before, static_cast<int>(sequence->dataList().numberOfElements()));
  }
  if (a.op == Op::write) {
    // The exit may have erased the sequence, so the pointer from before it is not used again.
    sequence = dynamic_cast<DDataElementSequence*>(list.elementWithKeyOrNull(key));
    if (sequence && sequence->dataList().isEmpty() && removable(sequence))
      list.removeElementWithKey(key);
    // A sequence made by this write gets its defaults after the fill exit, but not while data is
    // being mapped from the net.
    if (created && entry && a.dataMessage && !a.dataMessage->mappingFromNetActive())
      datatree::elementDefaultSetting(a.report, definition, entry->position(), 0, reference(),
                                      a.dataMessage);
    return fill;
  }
  sequence = dynamic_cast<DDataElementSequence*>(list.elementWithKeyOrNull(key));
  if (sequence && sequence->dataList().isEmpty() && removable(sequence))
    list.removeElementWithKey(key);
  return fill;
}

// Goes from message level L into the next one. Levels count from 0 for the outermost message and
// positions in the list from 1, so L + 1 is both the position of the level entered and the new L:
// from L = 0 it takes position 1 and goes on with level 1. There S and R start again at 0, as
// constructs and occurrence numbers are counted per message.
int accessImbedded(Access& a, DDataList& list, const CMessage* definition, int L, int n) {
  const KytAPIFieldReference::MessageLevelList& levels = a.reference.messageLevel();
  const int position = levels.elementAtPosition(static_cast<std::size_t>(L) + 1).position();
  const DDataKey key(position, "message");
  const Name name = a.name;
  auto* imbedded =
      dynamic_cast<DDataElementImbeddedMessage*>(list.elementWithKeyOrNull(position, "message"));
  const int inner = L + 1;
  if (!imbedded) {
    switch (a.op) {
      case Op::erase:
      case Op::insert:
        return 1;
      case Op::read: {
        // Without data only the type of the absent message can be answered: its category, type,
        // version or release, as the present data determines them. Any other target has no value,
        // and the read still succeeds.
        if (!(inner == n && isMessagePseudoName(name))) return 1;
        Undetermined d = determineAbsent(levels, definition, inner, a.dataMessage);
        if (!d.definition) return 1;
        *a.out = typePart(name, d.category, *d.definition);
        return 1;
      }
      case Op::query: {
        if (name == Name::message) return 1;
        Undetermined d = determineAbsent(levels, definition, inner, a.dataMessage);
        if (!d.definition) return 1;
        // No data is there, but the determined definition still lets the validation check the rest
        // of the reference and fill the report.
        return DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
            a.status, a.reference, a.report, d.definition, inner, &a.target);
      }
      case Op::write: {
        Undetermined d = determineAbsent(levels, definition, inner, a.dataMessage);
        // Without a definition there is nothing to lay the new list out by, so the write stops
        // before anything is added.
        if (!d.definition) {
          a.status = imbeddedUndetermined;
          return 0;
        }
        list.addElement(key, new DDataElementImbeddedMessage(d.category, d.definition));
        imbedded = static_cast<DDataElementImbeddedMessage*>(list.elementWithKeyOrNull(key));
        a.createdAbove = true;
        // Validation comes first because it fills a.target for this level, from which accessList()
        // can take its entry. If either step fails, the message just added is removed again.
        if (!DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
                a.status, a.reference, a.report, d.definition, inner, &a.target) ||
            !accessList(a, imbedded->dataList(), d.definition, inner, 0, 0)) {
          list.removeElementWithKey(key);
          return 0;
        }
        // d.entry is set whenever d.definition is, so its position can be read here.
        datatree::elementDefaultSetting(a.report, definition, d.entry->position(), 0, d.reference,
                                        a.dataMessage);
        return 1;
      }
    }
    return 0;
  }
  const CMessage* own = imbedded->definition();
  if (!own) return 1;
  if (a.op == Op::query && name == Name::message && inner == n) {
    a.report.setMessagePresent(1);
    return 1;
  }
  switch (a.op) {
    case Op::read:
      // Answered from the category and definition the element holds, not determined anew from the
      // data as for an absent message.
      if (inner == n && isMessagePseudoName(name)) {
        *a.out = typePart(name, imbedded->category(), *own);
        return 1;
      }
      break;
    case Op::erase:
    case Op::insert:
    case Op::query:
    case Op::write:
      break;
  }
  if (!DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
          a.status, a.reference, a.report, own, inner, &a.target))
    return 0;
  int result = 0;
  {
    const datatree::InUse inside(imbedded);
    result = accessList(a, imbedded->dataList(), own, inner, 0, 0);
  }
  // Here only an erase drops a message that became empty. It is looked up again because exits can
  // change the list, and one still in use stays for the walk inside it.
  if (a.op == Op::erase) {
    imbedded = dynamic_cast<DDataElementImbeddedMessage*>(list.elementWithKeyOrNull(key));
    if (imbedded && imbedded->dataList().isEmpty() && !datatree::isInUse(imbedded))
      list.removeElementWithKey(key);
  }
  return result;
}

// One step of the walk. S counts the constructs around the target already entered in this message,
// R the occurrence numbers used. For a field in a sequence inside a repeatable sequence, count is
// 2: S = 0 leads to accessRS(), S = 1 with R = 1 to accessSequence(), and S = 2 to the field
// itself. Above the target's level, what is sought is the next imbedded message.
int accessList(Access& a, DDataList& list, const CMessage* definition, int L, int S, int R) {
  const int n = levelCount(a.reference);
  const Name name = a.name;
  // Category, version and release are parts of a message's type, so they are looked up under the
  // index name "message".
  const bool pseudoTop = name == Name::category || name == Name::version || name == Name::release;
  const CMessageIndex* entry = nullptr;
  // A resolved entry holds only for the definition it was found in, hence the comparison.
  if (L == n && a.target.entry && a.target.definition == definition)
    entry = a.target.entry;
  else if (L == n)
    entry = definition->indexEntry(a.reference.position(), pseudoTop ? std::string_view("message")
                                                                     : a.reference.name().view());
  else
    entry = definition->indexEntry(
        a.reference.messageLevel().elementAtPosition(static_cast<std::size_t>(L) + 1).position(),
        "message");
  if (!entry) return 1;
  const CMessageIndexImbeddedInSequenceList* enclosing = entry->sequence();
  const int count = enclosing ? enclosing->count() : 0;

  if (S < count) {
    const CMessageIndexImbeddedInSequence* construct = enclosing->elementAtPosition(S + 1);
    if (construct->repeatable()) return accessRS(a, list, definition, L, S, R, construct->number());
    return accessSequence(a, list, definition, L, S, R, construct->number());
  }
  if (L == n) {
    if (name == Name::message || name == Name::sequence || name == Name::rs)
      return accessWholeElement(a, list, definition, DDataKey(*entry), L, S, R);
    if (a.op == Op::insert) return 1;
    return accessField(a, list, definition, entry);
  }
  return accessImbedded(a, list, definition, L, n);
}

} // namespace

int DDataList::read(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
                    const CMessage* definition, int messageLevelIndex, int sequenceIndex,
                    int rsLevelIndex, const DMessage* dataMessage,
                    const DResolvedTarget* target) const {
  Access a{Op::read, status, reference, report};
  // The target is copied, so validations at deeper levels change the copy and not the caller's.
  // cursor and written are pointers in it, and what the walk notes through them does reach the
  // caller.
  if (target) a.target = *target;
  a.out = &data;
  a.mode = mode;
  a.modeValue = modeValue;
  // The walk takes a non-const list and message because writes share it. Its read cases add and
  // remove no item, which these casts rely on.
  a.dataMessage = const_cast<DMessage*>(dataMessage);
  return accessList(a, const_cast<DDataList&>(*this), definition, messageLevelIndex, sequenceIndex,
                    rsLevelIndex);
}

int DDataList::write(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, const HString& data, int mode,
                     int modeValue, int& imbeddedTypesChanged, const CMessage* definition,
                     int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                     DMessage* dataMessage, int eraseChangedImbeddedMessages,
                     const DResolvedTarget* target) {
  Access a{Op::write, status, reference, report};
  if (target) a.target = *target;
  a.in = &data;
  a.mode = mode;
  a.modeValue = modeValue;
  a.imbeddedTypesChanged = &imbeddedTypesChanged;
  a.dataMessage = dataMessage;
  a.eraseChanged = eraseChangedImbeddedMessages;
  return accessList(a, *this, definition, messageLevelIndex, sequenceIndex, rsLevelIndex);
}

// Skips the walk: the caller must pass the very list that holds, or is to hold, the field, and a
// target whose entry is not null. As nothing is entered on the way, no enclosing construct is
// created, filled by an exit or removed when empty.
int DDataList::writeField(int& status, const KytAPIFieldReference& reference,
                          KytAPIMessageManipulationReport& report, const HString& data,
                          int mode, int modeValue, int& imbeddedTypesChanged,
                          const CMessage* definition, DMessage* dataMessage,
                          int eraseChangedImbeddedMessages, const DResolvedTarget& target) {
  Access a{Op::write, status, reference, report};
  a.target = target;
  a.in = &data;
  a.mode = mode;
  a.modeValue = modeValue;
  a.imbeddedTypesChanged = &imbeddedTypesChanged;
  a.dataMessage = dataMessage;
  a.eraseChanged = eraseChangedImbeddedMessages;
  return accessField(a, *this, definition, target.entry);
}

int DDataList::query(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, const CMessage* definition,
                     int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                     const DMessage* dataMessage, const DResolvedTarget* target) const {
  Access a{Op::query, status, reference, report};
  if (target) a.target = *target;
  // As in read(), the walk's query cases add and remove no item.
  a.dataMessage = const_cast<DMessage*>(dataMessage);
  return accessList(a, const_cast<DDataList&>(*this), definition, messageLevelIndex, sequenceIndex,
                    rsLevelIndex);
}

int DDataList::erase(int& status, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, int mode, int modeValue,
                     const CMessage* definition, int messageLevelIndex, int sequenceIndex,
                     int rsLevelIndex, DMessage* dataMessage, int eraseChangedImbeddedMessages,
                     const DResolvedTarget* target) {
  // in, out and imbeddedTypesChanged stay null, as no erase case uses them.
  Access a{Op::erase, status, reference, report};
  if (target) a.target = *target;
  a.mode = mode;
  a.modeValue = modeValue;
  a.dataMessage = dataMessage;
  a.eraseChanged = eraseChangedImbeddedMessages;
  return accessList(a, *this, definition, messageLevelIndex, sequenceIndex, rsLevelIndex);
}

int DDataList::insertOccurrence(int& status, const KytAPIFieldReference& reference,
                                KytAPIMessageManipulationReport& report, const CMessage* definition,
                                int messageLevelIndex, int sequenceIndex, int rsLevelIndex,
                                DMessage* dataMessage, const DResolvedTarget* target) {
  // eraseChanged stays 0, since no insert case runs a recheck.
  Access a{Op::insert, status, reference, report};
  if (target) a.target = *target;
  a.dataMessage = dataMessage;
  return accessList(a, *this, definition, messageLevelIndex, sequenceIndex, rsLevelIndex);
}

// Follows the levels by the same steps as accessList(), with S and R counted alike, and gives the
// definition in force at the last one. Imbedded messages that hold data answer with their own
// definition; where there is none, only the last level can still be determined from the data.
const CMessage* DDataList::messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                                       const DMessage* dataMessage, const CMessage* definition,
                                       int messageLevelIndex, int sequenceIndex,
                                       int rsLevelIndex) const {
  const int n = static_cast<int>(levels.numberOfElements());
  const int L = messageLevelIndex;
  // With no level left, the definition reached is the answer, so an empty list of levels gives
  // back the definition passed in.
  if (L >= n || !definition) return L == n ? definition : nullptr;
  const auto& next = levels.elementAtPosition(static_cast<std::size_t>(L) + 1);
  const CMessageIndex* entry = definition->indexEntry(next.position(), "message");
  if (!entry) return nullptr;
  const CMessageIndexImbeddedInSequenceList* enclosing = entry->sequence();
  const int count = enclosing ? enclosing->count() : 0;
  if (sequenceIndex < count) {
    const CMessageIndexImbeddedInSequence* construct =
        enclosing->elementAtPosition(sequenceIndex + 1);
    // An imbedded message of the last level inside a sequence without data still has the type
    // that the data determines now; deeper levels have none.
    auto undetermined = [&]() -> const CMessage* {
      return L + 1 == n ? determineAbsent(levels, definition, L + 1, dataMessage).definition
                        : nullptr;
    };
    if (construct->repeatable()) {
      auto* rs =
          dynamic_cast<const DDataElementRS*>(elementWithKeyOrNull({construct->number(), "rs"}));
      if (!rs) return undetermined();
      const HSequence<int>& numbers = next.RSLevel();
      const int R = rsLevelIndex + 1;
      // An absent number becomes 0, which is not treated as a gap: it goes on to the repeatable
      // sequence, which answers null.
      const int k = R <= static_cast<int>(numbers.numberOfElements())
                        ? numbers.elementAtPosition(static_cast<std::size_t>(R))
                        : 0;
      if (k >= 1 && !rs->occurrences().dataListOf(k)) return undetermined();
      return rs->messageRule(levels, dataMessage, definition, L, sequenceIndex + 1, R);
    }
    auto* sequence = dynamic_cast<const DDataElementSequence*>(
        elementWithKeyOrNull({construct->number(), "sequence"}));
    return sequence ? sequence->dataList().messageRule(levels, dataMessage, definition, L,
                                                       sequenceIndex + 1, rsLevelIndex)
                    : undetermined();
  }
  auto* imbedded = dynamic_cast<const DDataElementImbeddedMessage*>(
      elementWithKeyOrNull({next.position(), "message"}));
  if (imbedded) {
    const CMessage* own = imbedded->definition();
    if (L + 1 == n) return own;
    if (!own) return nullptr;
    const auto& deeper = levels.elementAtPosition(static_cast<std::size_t>(L) + 2);
    const CMessageIndex* deeperEntry = own->indexEntry(deeper.position(), "message");
    // The level after the next must carry as many occurrence numbers as its entry has repeatable
    // sequences around it. With two around it and one number given, the search ends in null.
    if (!deeperEntry ||
        deeperEntry->getRSNumbers().numberOfElements() != deeper.RSLevel().numberOfElements())
      return nullptr;
    return imbedded->dataList().messageRule(levels, dataMessage, own, L + 1, 0, 0);
  }
  // A deeper level would need the data of this imbedded message, which is not there.
  if (L + 1 < n) return nullptr;
  return determineAbsent(levels, definition, L + 1, dataMessage).definition;
}
