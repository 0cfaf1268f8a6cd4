/*
 * Holds the steps that writes and erases in the data tree share: addressing an element, running
 * the fill exit and default settings for a new one, finding imbedded definitions and taking
 * occurrences out. Layout positions and collection positions count from 1, while message level L
 * counts from 0. Exits may change the tree while a walk is inside it, so a per-thread table
 * records what is in use. An InUse object enters an item for its own lifetime, and a list given up
 * meanwhile is deleted when the last such object for it ends.
 */
#include "DataTreeMechanisms.h"
#include "DataTreeDefaults.h"

#include <kytdata/DDataList.h>
#include <kytcheck/CheckContext.h>
#include <kytdata/DDataOccurrence.h>
#include <kytdata/DMessage.h>

#include <kytdefs/Message.h>
#include <kytdata/Rules.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/Subfield.h>
#include <kytprim/RuleExits.h>
#include <kytprim/ThreadTable.h>

#include <algorithm>
#include <vector>

namespace datatree {

int levelCount(const KytAPIFieldReference& reference) {
  return static_cast<int>(reference.messageLevel().numberOfElements());
}

// With two message levels, L = 0 gives the numbers of the first, L = 1 those of the second, and L
// = 2 or more the reference's own. The result refers into the argument, so the argument must
// outlive it.
const HSequence<int>& occurrencesAt(const KytAPIFieldReference& reference, int L) {
  if (L >= levelCount(reference)) return reference.RSLevel();
  return reference.messageLevel().elementAtPosition(static_cast<std::size_t>(L) + 1).RSLevel();
}

// Both loops also stop at what the reference holds, so a short reference gives a shorter result,
// not an error. For L = 1 and rsLevels = 2, with 3, 1, 4 as the second message level's numbers,
// the result has the first message level and the numbers 3, 1.
KytAPIFieldReference elementReference(const KytAPIFieldReference& reference, int L, int rsLevels,
                                      const HString& name, int position) {
  KytAPIFieldReference element;
  const auto& levels = reference.messageLevel();
  for (int i = 1; i <= L && i <= levelCount(reference); ++i)
    element.messageLevel().add(levels.elementAtPosition(static_cast<std::size_t>(i)));
  const HSequence<int>& occurrences = occurrencesAt(reference, L);
  for (int i = 1; i <= rsLevels && i <= static_cast<int>(occurrences.numberOfElements()); ++i)
    element.RSLevel().add(occurrences.elementAtPosition(static_cast<std::size_t>(i)));
  element.setName(name);
  element.setPosition(position);
  return element;
}

// A missing definition, a missing layout and a position outside 1..count all give null, so callers
// test the pointer and not the position.
const CMessageControlPointer* layoutAt(const CMessage* definition, int position) {
  const CMessageControlList* layout = definition ? definition->messageList() : nullptr;
  if (!layout || position < 1 || position > layout->count()) return nullptr;
  return layout->elementAtPosition(position);
}

bool automaticFillDue(int exitNumber, int guard, const DMessage* dataMessage) {
  // The fill is for data being created, so it stays off while the part is mapped from network
  // text.
  if (exitNumber <= 0 || guard || !dataMessage || dataMessage->mappingFromNetActive()) return false;
  return dataMessage->operation() == 0 || dataMessage->operation() == 5;
}

int automaticFill(int exitNumber, const HString& controlData, int& guard, DMessage* dataMessage,
                  const KytAPIFieldReference& reference, int operation, int kind,
                  const CMessage* definition, int before, int after, bool* called) {
  if (called) *called = false;
  if (!automaticFillDue(exitNumber, guard, dataMessage)) return 1;
  if (called) *called = true;
  HString error;
  // The guard is the caller's variable, held at 1 during the exit. If the exit writes to the same
  // element and arrives here with the same guard, it gets 1 with called false instead of calling
  // the exit again.
  guard = 1;
  const int result =
      dataMessage->ruleExits().automaticFillForCreate(exitNumber, controlData,
                                                      dataMessage->processing(),
                                                      dataMessage->partName(), reference, operation,
                                                      kind, error, definition, before, after);
  guard = 0;
  return result;
}

namespace {

// inside works as a stack and may hold an item more than once, when walks into it are nested.
// givenUp owns its lists until they are deleted.
struct Walks {
  std::vector<const void*> inside;
  std::vector<DDataList*> givenUp;
};

// Each thread has its own table, so a list in use on one thread does not count as in use on
// another.
Walks& walks() {
  thread_local Walks* w = nullptr;
  return kytprim::threadTable(w);
}

} // namespace

InUse::InUse(const void* item) { walks().inside.push_back(item); }

// The last entry is popped without looking at which item it is, so InUse objects must end in the
// reverse order of their creation, as scoped locals do. A list entered twice and then given up
// survives the first destructor and is deleted by the second.
InUse::~InUse() {
  Walks& w = walks();
  w.inside.pop_back();
  std::erase_if(w.givenUp, [](DDataList* list) {
    if (isInUse(list)) return false;
    delete list;
    return true;
  });
}

bool isInUse(const void* item) {
  const std::vector<const void*>& inside = walks().inside;
  return item && std::find(inside.begin(), inside.end(), item) != inside.end();
}

// Takes ownership in either case, so a list may be handed over only once and not be touched
// afterwards. Null is never in use and ends in a harmless delete.
void deleteWhenUnused(DDataList* list) {
  if (!isInUse(list)) {
    delete list;
    return;
  }
  walks().givenUp.push_back(list);
}

void removeOccurrence(DDataOccurrenceList& occurrences, int k) {
  // An exit may already have removed occurrence k, so an absent key is simply passed over.
  if (!occurrences.containsElementWithKey(k)) return;
  // The list goes out first, so that removing the occurrence frees nothing in use.
  auto& occurrence = const_cast<DDataOccurrence&>(occurrences.elementWithKey(k));
  deleteWhenUnused(occurrence.releaseDataList());
  occurrences.removeElementWithKey(k);
}

void removeAllOccurrences(DDataOccurrenceList& occurrences) {
  // Every list is released before removeAll destroys the occurrences, for the same reason as in
  // removeOccurrence.
  for (const DDataOccurrence& occurrence : occurrences)
    deleteWhenUnused(const_cast<DDataOccurrence&>(occurrence).releaseDataList());
  occurrences.removeAll();
}

void elementDefaultSetting(KytAPIMessageManipulationReport& report, const CMessage* definition,
                           int position, int occurrence, const KytAPIFieldReference& reference,
                           DMessage* dataMessage) {
  const CMessageControlList* layout = definition ? definition->messageList() : nullptr;
  if (!layout || !dataMessage || dataMessage->mappingFromNetActive()) return;
  HString error;
  int rebuild = 0;
  int performed = 0;
  const int result = datatree::elementDefaults(*layout, position, occurrence, reference,
                                               dataMessage, error, rebuild, performed);
  // Only the first failure is kept: when one report serves several elements, a later error does
  // not replace the earlier text.
  if (!result && !report.defaultSettingFailed()) {
    report.setDefaultSettingFailed(1);
    report.setDefaultSettingErrorText(error);
  }
  // These flags are raised but never cleared here, so what earlier elements reported survives.
  if (performed) report.setDefaultSettingPerformed(1);
  if (rebuild) report.setDefaultSettingRebuild(1);
}

const CMessage* determinedDefinition(const CMessageMessageImbeddedMessage& entry,
                                     const KytAPIFieldReference& reference, const DMessage* tree,
                                     HString& category, int& determined, HString& error) {
  HString messageType, version, release;
  determined = entry.determineImbeddedMessageType(reference, checkContextOf(tree), category,
                                                  messageType, version, release, error);
  if (determined != 1 || !tree || !tree->rules()) return nullptr;
  // A failed lookup keeps its text out of error, which carries only the determination's. Null with
  // determined at 1 therefore means there was no part, no rules or no definition of that type.
  HString lookupError;
  return tree->rules()->getMessageDef(category, messageType, version, release, lookupError);
}

// "Not determined" and a failed determination both leave the type unknown.
const CMessage* determinedDefinition(const CMessage& outer, int layoutPosition,
                                     const KytAPIFieldReference& reference, const DMessage* tree,
                                     HString& category) {
  const CMessageControlPointer* element = layoutAt(&outer, layoutPosition);
  // The tag is checked before the entry is taken as an imbedded message, since a layout position
  // may hold another kind of entry.
  if (!element || element->tag() != messageImbeddedMessageTag || !element->entry()) return nullptr;
  int determined = 0;
  HString error;
  return determinedDefinition(*element->messageImbeddedMessage(), reference, tree, category,
                              determined, error);
}

namespace {

// A field that is missing or has no data areas decides nothing and gives true; a single affecting
// subfield in any area gives false.
bool decidesNoImbeddedType(const CField* field) {
  const CDataAreaList* areas = field ? field->dataAreaList() : nullptr;
  if (!areas) return true;
  for (const CDataAreaEntry& area : *areas)
    if (const CSubfieldList* subfields = area.subfieldList())
      for (const CSubfieldEntry& subfield : *subfields)
        if (subfield.affectsImbeddedMessageType()) return false;
  return true;
}

} // namespace

bool decidesNoImbeddedType(const CMessageMessageField& entry) {
  // The entry's own field rule and every optional one must pass, because any of them may be the
  // rule that applies to the data.
  if (!decidesNoImbeddedType(entry.fieldRule())) return false;
  if (const CFieldRulePointerOptionList* options = entry.fieldRuleList())
    for (const CFieldRulePointerOption& option : *options)
      if (!decidesNoImbeddedType(option.fieldRule())) return false;
  return true;
}

int recheck(DMessage* dataMessage, int eraseChangedImbeddedMessages) {
  return dataMessage ? dataMessage->recheckImbeddedTypes(eraseChangedImbeddedMessages) : 1;
}

} // namespace datatree
