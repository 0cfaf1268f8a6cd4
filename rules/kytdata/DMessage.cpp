#include <kytdata/DMessage.h>

#include "DataTreeDefaults.h"
#include "DataTreeMechanisms.h"
#include "RulesTexts.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DDataList.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/Rules.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytprim/DRetype.h>

#include <kytdefs/Field.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/ScreenObjects.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/ThreadTable.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Unrolled over its names, so that each compare is a length test and, only at the same length, an
// inline compare of the bytes: a read asks this of every field name.
template <class... Names>
bool isOneOf(const HString& name, Names... names) {
  const std::string_view n = name.view();
  return ((n == std::string_view(names)) || ...);
}

bool isPseudoName(const HString& name) {
  return isOneOf(name, "message", "category", "version", "release", "rs", "sequence");
}

const CMessageControlPointer* layoutEntry(const CMessage* definition, const CMessageIndex* entry) {
  const CMessageControlList* layout = definition ? definition->messageList() : nullptr;
  if (!layout || entry->position() < 1 || entry->position() > layout->count()) return nullptr;
  return layout->elementAtPosition(entry->position());
}

// What validating a reference at its last message level learns from the definition alone: the
// outcome and what it fills in, so that it can be handed out again without the lookups.
struct RememberedValidation {
  std::uint64_t loadCount = 0;
  const CMessage* definition = nullptr;
  int position = 0;
  std::size_t rsLevels = 0;
  std::string name;
  bool used = false;
  // Which learning this is: a slot learnt again for another reference has another.
  std::uint64_t learnt = 0;

  int status = 0;
  const CMessageIndex* entry = nullptr;
  const CMessageMessageField* field = nullptr;
  HSequence<int> rsNumbers;
  bool fieldFacts = false;
  int maximumDataAreas = 0;
  HString optionList;
  bool sequenceMandatory = false;
  bool rs = false;
  int minimumOccurrences = 0;
  int maximumOccurrences = 0;
};

void learnValidation(RememberedValidation& facts, const CMessage* definition,
                     const KytAPIFieldReference& reference) {
  facts.status = 0;
  facts.entry = nullptr;
  facts.field = nullptr;
  facts.rsNumbers.removeAll();
  facts.fieldFacts = facts.sequenceMandatory = facts.rs = false;
  const HString& name = reference.name();
  const std::string_view lookup =
      isOneOf(name, "category", "version", "release") ? std::string_view("message") : name.view();
  const CMessageIndex* entry = definition->indexEntry(reference.position(), lookup);
  if (!entry) {
    facts.status = DMessage::notInIndex;
    return;
  }
  facts.entry = entry;
  if (const CMessageIndexImbeddedInSequenceList* sequences = entry->sequence())
    sequences->buildRSNumbers(facts.rsNumbers);
  const std::size_t have = reference.RSLevel().numberOfElements();
  const std::size_t need = facts.rsNumbers.numberOfElements();
  if (have != need && !(name == "rs" && have == need + 1)) {
    facts.status = DMessage::rsLevels;
    return;
  }
  const CMessageControlPointer* layout = layoutEntry(definition, entry);
  // Only a field entry may be read as one: other entries may stand at a field's position.
  facts.field = layout && layout->tag() == messageFieldTag ? layout->messageField() : nullptr;
  if (facts.field && !isPseudoName(name)) {
    facts.fieldFacts = true;
    facts.maximumDataAreas = facts.field->getMaximumDataAreas(HString());
    facts.optionList = facts.field->optionList();
  }
  if (name == "sequence") {
    const CMessageMessageBeginSequence* sequence =
        layout ? layout->messageBeginSequence() : nullptr;
    facts.sequenceMandatory = sequence && !sequence->optional();
  }
  const CMessageMessageBeginRS* rs = nullptr;
  if (name == "rs") {
    rs = layout ? layout->messageBeginRS() : nullptr;
  } else if (need > 0) {
    const CMessageIndex* innermost = definition->indexEntry(facts.rsNumbers.lastElement(), "rs");
    const CMessageControlPointer* rsLayout =
        innermost ? layoutEntry(definition, innermost) : nullptr;
    rs = rsLayout ? rsLayout->messageBeginRS() : nullptr;
  }
  if (rs) {
    facts.rs = true;
    facts.minimumOccurrences = rs->minimumOccurrences();
    facts.maximumOccurrences = rs->maximumOccurrences();
  }
}

// Per thread, by definition, position, name and number of repeatable-sequence levels; trusted
// only under the rules storage's load count it was learnt under, as a definition is known by its
// address alone and a later image may put another one there.
constexpr std::size_t validationSlots = 256;

// Out of line, so that a validation finds the thread's table once: every use of a thread-local
// in this library asks the loader for its address.
[[gnu::noinline]] RememberedValidation* validationTable() {
  thread_local std::array<RememberedValidation, validationSlots>* remembered = nullptr;
  return kytprim::threadTable(remembered).data();
}

const RememberedValidation& rememberedValidation(const CMessage* definition,
                                                 const KytAPIFieldReference& reference) {
  constexpr std::size_t slots = validationSlots;
  RememberedValidation* const remembered = validationTable();
  const std::string_view name = reference.name().view();
  const int position = reference.position();
  const std::size_t rsLevels = reference.RSLevel().numberOfElements();
  std::size_t h = reinterpret_cast<std::uintptr_t>(definition) >> 3;
  h = h * 31 + static_cast<unsigned>(position);
  h = h * 31 + rsLevels;
  h = h * 31 + kytprim::hashText(name);
  RememberedValidation& slot = remembered[kytprim::mixedSlot(h, slots)];
  const std::uint64_t loadCount = rulesLoadCount();
  if (slot.used && slot.loadCount == loadCount && slot.definition == definition &&
      slot.position == position && slot.rsLevels == rsLevels && kytprim::sameText(slot.name, name))
    return slot;
  slot.used = false;
  learnValidation(slot, definition, reference);
  static std::atomic<std::uint64_t> learnings{0};
  slot.learnt = learnings.fetch_add(1, std::memory_order_relaxed) + 1;
  slot.loadCount = loadCount;
  slot.definition = definition;
  slot.position = position;
  slot.rsLevels = rsLevels;
  slot.name.assign(name);
  slot.used = true;
  return slot;
}

// What validating a reference at its last message level tells the report beyond the RS numbers,
// as the walk down starts from it.
void reportValidation(const RememberedValidation& facts, KytAPIMessageManipulationReport& report) {
  if (facts.fieldFacts) {
    report.setMaximumDataAreas(facts.maximumDataAreas);
    report.setOptionList(facts.optionList);
  }
  if (facts.sequenceMandatory) report.setSequenceMandatory(1);
  if (facts.rs) {
    report.setMinimumOccurrences(facts.minimumOccurrences);
    report.setMaximumOccurrences(facts.maximumOccurrences);
  }
}

// A field found straight, by where its reference points: the validation's facts, the repeatable
// sequence and occurrence list that hold it and the field itself. Only a field that holds data is
// noted, since a field added at the end of a list leaves the tree's shape as it was; trusted while
// no tree has changed its shape and the rules are the same, as the check reads the subfields of a
// field one after the other.
struct StraightFound {
  std::uint64_t shape = 0;
  std::uint64_t loadCount = 0;
  const CMessage* definition = nullptr;
  const DDataList* top = nullptr;
  int position = 0;
  int occurrence = 0;
  std::string name;
  std::size_t rsLevels = 0;
  // The validation's facts as long as their slot holds what it learnt then.
  const RememberedValidation* facts = nullptr;
  std::uint64_t learnt = 0;
  const DDataElementRS* rs = nullptr;
  const DDataList* list = nullptr;
  const DDataElementField* field = nullptr;
  DKeptLetterRules letterRules;
};
constexpr std::size_t straightSlots = 32;

[[gnu::noinline]] StraightFound* straightTable() {
  thread_local std::array<StraightFound, straightSlots>* found = nullptr;
  return kytprim::threadTable(found).data();
}

// The occurrence number a reference inside one repeatable sequence names, 0 for none.
int occurrenceOf(const KytAPIFieldReference& reference) {
  const auto& rs = reference.RSLevel();
  return rs.numberOfElements() == 1 ? rs.elementAtPosition(1) : 0;
}

// By name too: nearly every field of a message is the first of its name.
StraightFound& straightSlot(const KytAPIFieldReference& reference) {
  std::size_t h = kytprim::hashText(reference.name().view());
  h = h * 31 + static_cast<unsigned>(reference.position());
  h = h * 31 + static_cast<unsigned>(occurrenceOf(reference));
  return straightTable()[kytprim::mixedSlot(h, straightSlots)];
}

// Whether the reference may name a field found straight: one of the message's own level.
bool mayBeStraight(const KytAPIFieldReference& reference) {
  return reference.messageLevel().isEmpty() && !isPseudoName(reference.name());
}

// The field a reference of the message's own level reaches, found straight in the top list or in
// an occurrence of a repeatable sequence there, with its layout entry (field null where it has no
// data); false where only the walk can tell: sequences, nested repeatable sequences, imbedded
// messages, a reference the validation refuses or an occurrence number below 1. report, when
// given, receives what the validation and the walk down leave in it at the field, as the read and
// query find it there; it is touched only where the answer is true.
// noted, when given, comes back with the field's note, or null where the field is not noted.
bool straightField(const CMessage* definition, const DDataList* top,
                   const KytAPIFieldReference& reference, const DDataElementField*& field,
                   const CMessageMessageField*& entry, KytAPIMessageManipulationReport* report,
                   StraightFound** noted = nullptr) {
  field = nullptr;
  entry = nullptr;
  if (noted) *noted = nullptr;
  if (!definition || !top || !mayBeStraight(reference)) return false;
  // The field the writer's cursor locates is read again by the checks of what it wrote.
  StraightFound* const slot = &straightSlot(reference);
  const std::uint64_t shape = dataTreeShapeCount();
  const std::uint64_t loadCount = rulesLoadCount();
  const RememberedValidation* facts = nullptr;
  const DDataElementRS* rs = nullptr;
  const DDataList* list = top;
  if (slot->field && slot->shape == shape && slot->loadCount == loadCount &&
      slot->definition == definition && slot->top == top && slot->position == reference.position() &&
      slot->occurrence == occurrenceOf(reference) &&
      slot->rsLevels == reference.RSLevel().numberOfElements() &&
      slot->facts->learnt == slot->learnt && kytprim::sameText(slot->name, reference.name().view())) {
    facts = slot->facts;
    rs = slot->rs;
    list = slot->list;
    field = slot->field;
  } else {
    facts = &rememberedValidation(definition, reference);
    if (facts->status || !facts->entry || !facts->field) return false;
    if (const CMessageIndexImbeddedInSequenceList* enclosing = facts->entry->sequence();
        enclosing && enclosing->count() > 0) {
      const CMessageIndexImbeddedInSequence* construct = enclosing->elementAtPosition(1);
      if (enclosing->count() != 1 || !construct->repeatable() ||
          reference.RSLevel().numberOfElements() != 1)
        return false;
      const int k = reference.RSLevel().elementAtPosition(1);
      if (k < 1) return false;
      rs = dynamic_cast<const DDataElementRS*>(
          top->elementWithKeyOrNull(construct->number(), "rs"));
      list = rs ? rs->occurrences().dataListOf(k) : nullptr;
    }
    if (list)
      field = dynamic_cast<const DDataElementField*>(
          list->elementWithKeyOrNull(facts->entry->number(), facts->entry->nameView()));
    if (field) {
      slot->field = nullptr;
      slot->rsLevels = reference.RSLevel().numberOfElements();
      slot->facts = facts;
      slot->learnt = facts->learnt;
      slot->shape = shape;
      slot->loadCount = loadCount;
      slot->definition = definition;
      slot->top = top;
      slot->position = reference.position();
      slot->occurrence = occurrenceOf(reference);
      slot->name.assign(reference.name().view());
      slot->rs = rs;
      slot->list = list;
      slot->letterRules.known = false;
      slot->field = field;
    }
  }
  if (noted && field) *noted = slot;
  entry = facts->field;
  if (!report) return true;
  report->setRSNumbers(facts->rsNumbers);
  reportValidation(*facts, *report);
  // What the repeatable sequence reports on the way down: its count, and the occurrence.
  if (rs) report->setNumberOfOccurrences(rs->numberOfOccurrences());
  if (rs && list) report->setOccurrencePresent(1);
  if (field) report->setFieldPresent(1);
  return true;
}

// A query of a sequence or repeatable sequence that lies in the top list itself, answered as the
// walk down answers it there; false where only the walk can tell: a reference the validation
// refuses or a construct inside another one.
bool straightConstructQuery(const DMessage* message, const CMessage* definition,
                            const DDataList* top, int& status,
                            const KytAPIFieldReference& reference,
                            KytAPIMessageManipulationReport& report, int& result) {
  const RememberedValidation& facts = rememberedValidation(definition, reference);
  if (facts.status || !facts.entry) return false;
  const CMessageIndexImbeddedInSequenceList* enclosing = facts.entry->sequence();
  if (enclosing && enclosing->count() > 0) return false;
  report.setRSNumbers(facts.rsNumbers);
  reportValidation(facts, report);
  result = 1;
  const DDataElement* element =
      top->elementWithKeyOrNull(facts.entry->number(), facts.entry->nameView());
  if (!element) return true;
  report.setSequencePresent(1);
  const auto* rs = dynamic_cast<const DDataElementRS*>(element);
  if (!rs) return true;
  const DResolvedTarget target{definition, facts.entry, facts.field};
  result = rs->query(status, reference, report, definition, 0, 0, 1, message, &target);
  return true;
}

// The rules of the letter the field holds, looked up again only when its letter changed.
DDataElementField::LetterRules letterRulesOf(DKeptLetterRules& kept, const DDataElementField& field,
                                             const CMessageMessageField* entry) {
  if (!kept.known || !kytprim::sameText(kept.letter, field.option().view())) {
    const DDataElementField::LetterRules rules = field.letterRules(entry);
    kept.dataAreas = rules.dataAreas;
    kept.maximumDataAreas = rules.maximumDataAreas;
    kept.letter.assign(field.option().view());
    kept.known = true;
  }
  return {kept.dataAreas, kept.maximumDataAreas};
}

// The same for a field found straight, where it is noted.
DDataElementField::LetterRules letterRulesOf(StraightFound* noted, const DDataElementField& field,
                                             const CMessageMessageField* entry) {
  return noted ? letterRulesOf(noted->letterRules, field, entry) : field.letterRules(entry);
}

// Status 0 and a cleared report on entry; 13 without a definition.
bool begin(int& status, KytAPIMessageManipulationReport& report, const CMessage* definition) {
  status = 0;
  report.clear();
  if (definition) return true;
  status = DMessage::noDefinition;
  return false;
}

// The fields this thread read, queried or wrote last, by where their references point. The same
// field again (another subfield, data area or option) is reached without the walk while no data
// tree has changed its shape and the message keeps its definition. A read and a query walk down
// to a field alike and leave the same report there, so each finds the field the other noted.
template <class Cursor>
struct RememberedField {
  const DMessage* message = nullptr;
  const CMessage* definition = nullptr;
  std::uint64_t shape = 0;
  KytAPIFieldReference reference;
  Cursor* cursor = nullptr;
};
constexpr std::size_t rememberedFields = 16;

// The thread's cursors: each is held by one remembered slot or one nesting level of a walk in
// progress (where the walk notes the field it reaches; deeper walks note nothing). A walk's field
// is remembered by trading its cursor for the slot's, so its report is not copied again.
template <class Cursor>
struct ThreadCursors {
  static constexpr std::size_t levels = 4;
  ThreadCursors() {
    for (std::size_t i = 0; i < rememberedFields; ++i) slots[i].cursor = &held[i];
    for (std::size_t i = 0; i < levels; ++i) walking[i] = &held[rememberedFields + i];
  }
  ThreadCursors(const ThreadCursors&) = delete;
  ThreadCursors& operator=(const ThreadCursors&) = delete;

  std::array<Cursor, rememberedFields + levels> held;
  std::array<RememberedField<Cursor>, rememberedFields> slots;
  std::array<Cursor*, levels> walking{};
  std::size_t depth = 0;
};

template <class Cursor>
ThreadCursors<Cursor>& threadCursors() {
  thread_local ThreadCursors<Cursor>* cursors = nullptr;
  return kytprim::threadTable(cursors);
}

template <class Cursor>
RememberedField<Cursor>& rememberedSlot(ThreadCursors<Cursor>& cursors,
                                        const KytAPIFieldReference& reference) {
  std::size_t h = static_cast<std::size_t>(static_cast<unsigned>(reference.position()));
  for (int n : reference.RSLevel()) h = h * 31 + static_cast<unsigned>(n);
  return cursors.slots[h % rememberedFields];
}

// The thread's cursors are handed in where a caller has found them already: every use of a
// thread-local in this library asks the loader for its address.
template <class Cursor>
Cursor* rememberedField(ThreadCursors<Cursor>& cursors, const DMessage* message,
                              const CMessage* definition, const KytAPIFieldReference& reference,
                              std::uint64_t shape) {
  const RememberedField<Cursor>& slot = rememberedSlot(cursors, reference);
  if (slot.message == message && slot.definition == definition && slot.shape == shape &&
      slot.cursor->field && slot.reference.isSameFieldAs(reference))
    return slot.cursor;
  return nullptr;
}

template <class Cursor>
Cursor* rememberedField(const DMessage* message, const CMessage* definition,
                              const KytAPIFieldReference& reference, std::uint64_t shape) {
  return rememberedField(threadCursors<Cursor>(), message, definition, reference, shape);
}

// A walk in progress on this thread: the cursor of its nesting level.
template <class Cursor>
class CursorInUse {
public:
  CursorInUse() : CursorInUse(threadCursors<Cursor>()) {}
  explicit CursorInUse(ThreadCursors<Cursor>& cursors) : cursors_(cursors), level_(cursors_.depth) {
    if (level_ < ThreadCursors<Cursor>::levels) {
      cursor_ = cursors_.walking[level_];
      cursor_->field = nullptr;
      if constexpr (requires { cursor_->list; }) cursor_->list = nullptr;
    }
    ++cursors_.depth;
  }
  ~CursorInUse() { --cursors_.depth; }
  CursorInUse(const CursorInUse&) = delete;
  CursorInUse& operator=(const CursorInUse&) = delete;
  Cursor* get() const { return cursor_; }

  // Remembered only when nothing changed the shape of a tree since the walk set out.
  void remember(const DMessage* message, const CMessage* definition,
                const KytAPIFieldReference& reference, std::uint64_t shape,
                const Cursor* found) const {
    if (!found || found != cursor_ || !found->field || dataTreeShapeCount() != shape) return;
    RememberedField<Cursor>& slot = rememberedSlot(cursors_, reference);
    slot.message = message;
    slot.definition = definition;
    slot.shape = shape;
    slot.reference = reference;
    std::swap(slot.cursor, cursors_.walking[level_]);
  }

private:
  ThreadCursors<Cursor>& cursors_;
  std::size_t level_;
  Cursor* cursor_ = nullptr;
};

// The lists this thread's network walks reached for fields inside sequences or repeatable
// sequences, by the path to them: the enclosing constructs and the occurrence numbers. While a
// message maps from network text, the walk down such a path changes nothing once the list is
// there and reports only the innermost occurrence count, so a first write of another field of
// the list (or a write of a field that could not be noted) starts at the list. Trusted only while
// no tree has changed its shape, the message keeps its definition and the rules are the same.
struct ListPath {
  static constexpr int most = 8;
  int constructs = 0;
  int rsLevels = 0;
  std::array<int, most> path{};
  std::array<int, most> numbers{};
  std::size_t hash = 0;
};

struct RememberedList {
  const DMessage* message = nullptr;
  const CMessage* definition = nullptr;
  std::uint64_t shape = 0;
  std::uint64_t loadCount = 0;
  DDataList* list = nullptr;
  int occurrences = 0;
  ListPath path;
};
constexpr std::size_t rememberedLists = 8;

// The path of a field written while mapping, when its list may be remembered: inside at least
// one construct, at the message's own level, and its write rechecks no imbedded message.
bool listPath(const KytAPIFieldReference& reference, const DResolvedTarget& target,
              ListPath& p) {
  if (!target.entry || !target.field || !reference.messageLevel().isEmpty()) return false;
  const CMessageIndexImbeddedInSequenceList* enclosing = target.entry->sequence();
  const int count = enclosing ? enclosing->count() : 0;
  const auto& rs = reference.RSLevel();
  if (count < 1 || count > ListPath::most ||
      rs.numberOfElements() > static_cast<std::size_t>(ListPath::most))
    return false;
  p.constructs = count;
  p.rsLevels = static_cast<int>(rs.numberOfElements());
  std::size_t h = static_cast<std::size_t>(count);
  for (int i = 1; i <= count; ++i) {
    const CMessageIndexImbeddedInSequence* c = enclosing->elementAtPosition(i);
    p.path[static_cast<std::size_t>(i - 1)] = c->number() * 2 + (c->repeatable() ? 1 : 0);
    h = h * 31 + static_cast<std::size_t>(p.path[static_cast<std::size_t>(i - 1)]);
  }
  int i = 0;
  for (int n : rs) {
    p.numbers[static_cast<std::size_t>(i++)] = n;
    h = h * 31 + static_cast<unsigned>(n);
  }
  p.hash = h;
  return datatree::decidesNoImbeddedType(*target.field);
}

// A field of the message's own level outside every construct lies in the top list itself: the
// walk down to it passes no level and changes nothing, so a write starts at the field.
bool atTopList(const KytAPIFieldReference& reference, const DResolvedTarget& target,
               const CMessage* definition) {
  if (!target.entry || target.definition != definition || !reference.messageLevel().isEmpty())
    return false;
  const CMessageIndexImbeddedInSequenceList* enclosing = target.entry->sequence();
  return !enclosing || enclosing->count() == 0;
}

[[gnu::noinline]] RememberedList* listTable() {
  thread_local RememberedList remembered[rememberedLists];
  return remembered;
}

bool samePath(const ListPath& a, const ListPath& b) {
  if (a.hash != b.hash || a.constructs != b.constructs || a.rsLevels != b.rsLevels) return false;
  for (int i = 0; i < a.constructs; ++i)
    if (a.path[static_cast<std::size_t>(i)] != b.path[static_cast<std::size_t>(i)]) return false;
  for (int i = 0; i < a.rsLevels; ++i)
    if (a.numbers[static_cast<std::size_t>(i)] != b.numbers[static_cast<std::size_t>(i)])
      return false;
  return true;
}

const RememberedList* rememberedList(const DMessage* message, const CMessage* definition,
                                     const ListPath& p, std::uint64_t shape) {
  const RememberedList& slot = listTable()[p.hash % rememberedLists];
  if (slot.list && slot.message == message && slot.definition == definition &&
      slot.shape == shape && slot.loadCount == rulesLoadCount() && samePath(slot.path, p))
    return &slot;
  return nullptr;
}

// Remembered only when nothing changed the shape of a tree since the walk reached the list.
void rememberList(const DMessage* message, const CMessage* definition, const ListPath& p,
                  const DWriteCursor& found) {
  if (!found.list || dataTreeShapeCount() != found.listShape) return;
  listTable()[p.hash % rememberedLists] = {message,     definition,        found.listShape,
                                            rulesLoadCount(), found.list, found.occurrences, p};
}

// The part name a message without an owner hands its exits.
const HString& noPartName() {
  static const HString none;
  return none;
}

} // namespace

DMessage::DMessage() : DMessage(rulesStorageExits()) {}

DMessage::DMessage(const RuleExits& exits) : DMessage(exits, DMessageCheckAccess::dataTree()) {}

DMessage::DMessage(const RuleExits& exits, CheckMessageAccess& access)
    : exits_(&exits), access_(&access), dataList_(new DDataList) {}

DMessage::DMessage(const DMessage& other) : exits_(other.exits_), access_(other.access_) {
  *this = other;
}

DMessage& DMessage::operator=(const DMessage& other) {
  if (this == &other) return *this;
  exits_ = other.exits_;
  access_ = other.access_;
  owner_ = other.owner_;
  rules_ = other.rules_;
  category_ = other.category_;
  message_ = other.message_;
  hasChanged_ = other.hasChanged_;
  DDataList* copy = other.dataList_ ? new DDataList(*other.dataList_) : nullptr;
  delete dataList_;
  dataList_ = copy;
  // A copy is never in the middle of a nested call of its source.
  defaultSettingActive_ = 0;
  mappingFromNetActive_ = 0;
  return *this;
}

DMessage::~DMessage() {
  if (screenMessage_) screenMessage_->destroy();
  delete dataList_;
  delete retypeList_;
}

void DMessage::useDefinition(const HString& category, const CMessage* definition) {
  // The view shows the data being discarded.
  deleteView();
  operation_ = 0;
  hasChanged_ = 0;
  delete retypeList_;
  retypeList_ = nullptr;
  if (dataList_)
    dataList_->removeAll();
  else
    dataList_ = new DDataList;
  category_ = category;
  message_ = definition;
}

KytAPIMessageProcessing* DMessage::processing() const {
  return owner_ ? owner_->messageProcessing() : nullptr;
}

HString DMessage::partName() const { return owner_ ? owner_->partName() : HString(); }

int DMessage::recheckImbeddedTypes(int eraseChangedImbeddedMessages) {
  return datatree::deleteChangedImbeddedMessages(this, eraseChangedImbeddedMessages ? 0 : 1);
}

int DMessage::createMessage(const HString& category, const HString& messageType,
                            const HString& version, const HString& release, HString& error) {
  useDefinition(HString(), nullptr);
  const CMessage* definition =
      rules_ ? rules_->createMessage(category, messageType, version, release, error) : nullptr;
  if (!definition) {
    if (!rules_) error = getErrorMessage("kytmp", kytmp::categoryNotLoaded, {category});
    return 0;
  }
  category_ = category;
  message_ = definition;
  HString defaultsError;
  if (!datatree::messageDefaults(*definition, category, this, defaultsError)) {
    error = getErrorMessage("kytmp", kytmp::newMessageDefaultSetting, {defaultsError});
    return 0;
  }
  return exits_->creationCompleted(processing(), partName(), category, messageType, version,
                                   release, error);
}

int DMessage::validateNamePositionRSLevelAndFillBasicStatusInformation(
    int& status, const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
    const CMessage* definition, int level, DResolvedTarget* found) {
  const auto& levels = reference.messageLevel();
  if (static_cast<int>(levels.numberOfElements()) != level) {
    const auto& next = levels.elementAtPosition(static_cast<std::size_t>(level) + 1);
    const CMessageIndex* entry = definition->indexEntry(next.position(), "message");
    if (!entry) {
      status = messageLevelUnknown;
      return 0;
    }
    if (entry->getRSNumbers().numberOfElements() != next.RSLevel().numberOfElements()) {
      status = messageLevelRSLevels;
      return 0;
    }
    return 1;
  }
  const RememberedValidation& facts = rememberedValidation(definition, reference);
  if (facts.status == notInIndex) {
    status = notInIndex;
    return 0;
  }
  report.setRSNumbers(facts.rsNumbers);
  if (facts.status) {
    status = facts.status;
    return 0;
  }
  if (found) {
    found->definition = definition;
    found->entry = facts.entry;
    found->field = facts.field;
  }
  reportValidation(facts, report);
  return 1;
}

int DMessage::read(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report, HString& data, int mode,
                   int modeValue) const {
  // Emptied in place: a value read per field keeps its room.
  data.std().clear();
  if (!begin(status, report, message_)) return 0;
  const HString& name = reference.name();
  if (isOneOf(name, "rs", "sequence")) {
    status = notInIndex;
    return 0;
  }
  // A field that lies straight in the top list or an occurrence there is read without the walk
  // where the read exit would answer nothing. The names the walk answers itself are told first.
  if (mayBeStraight(reference) && readAsksNoExit()) {
    const DDataElementField* field = nullptr;
    const CMessageMessageField* entry = nullptr;
    StraightFound* noted = nullptr;
    if (straightField(message_, dataList_, reference, field, entry, &report, &noted))
      return field ? field->read(status, reference, report, data, mode, modeValue, entry,
                                 letterRulesOf(noted, *field, entry))
                   : 1;
  }
  // Every read hands the exit the part's name: the owner's own, not a copy.
  const HString& part = owner_ ? owner_->partName() : noPartName();
  if (exits_->read(processing(), part, status, reference, report, data)) return 1;
  if (reference.messageLevel().isEmpty()) {
    // Compared as views: a field's name differs in length and costs no compare of its text.
    const std::string_view n = name.view();
    if (n == "category") {
      data = category_;
      return 1;
    }
    if (n == "message") {
      data = message_->messageType();
      return 1;
    }
    if (n == "version") {
      data = message_->version();
      return 1;
    }
    if (n == "release") {
      data = message_->release();
      return 1;
    }
  }
  // The report as the read exit left it: where it holds something, the walk runs as it always did.
  const bool clear = report.isClear();
  const std::uint64_t shape = dataTreeShapeCount();
  ThreadCursors<DReadCursor>& cursors = threadCursors<DReadCursor>();
  if (const DReadCursor* cursor =
          clear ? rememberedField(cursors, this, message_, reference, shape) : nullptr) {
    report = cursor->report;
    const DDataElementField* field = cursor->field;
    return field->read(status, reference, report, data, mode, modeValue, cursor->fieldEntry);
  }
  const CursorInUse<DReadCursor> found(cursors);
  DResolvedTarget target;
  if (clear) target.cursor = found.get();
  if (!validateNamePositionRSLevelAndFillBasicStatusInformation(status, reference, report, message_,
                                                                0, &target))
    return 0;
  const int result = dataList_->read(status, reference, report, data, mode, modeValue, message_, 0,
                                     0, 0, this, &target);
  found.remember(this, message_, reference, shape, target.cursor);
  return result;
}

int DMessage::write(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, const HString& data, int mode,
                    int modeValue, int eraseChangedImbeddedMessages) {
  return writeData(status, reference, report, data, mode, modeValue, eraseChangedImbeddedMessages,
                   true);
}

int DMessage::writeUnreported(int& status, const KytAPIFieldReference& reference,
                              KytAPIMessageManipulationReport& scratch, const HString& data) {
  return writeData(status, reference, scratch, data, 0, 0, 0, false);
}

int DMessage::writeData(int& status, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report, const HString& data, int mode,
                        int modeValue, int eraseChangedImbeddedMessages, bool reportWanted) {
  // Default settings never write an empty value.
  if (data.isEmpty() && defaultSettingActive_) {
    status = 0;
    report.clear();
    return 1;
  }
  if (!begin(status, report, message_)) return 0;
  if (isPseudoName(reference.name())) {
    status = notInIndex;
    return 0;
  }
  // The network walk writes a field's parts one after the other. While it maps, no fill and no
  // default setting runs above a field, so a field written again is written in place.
  const bool mapping = mappingFromNetActive_ && !defaultSettingActive_ && mode == 0 &&
                       !data.isEmpty();
  const std::uint64_t shape = mapping ? dataTreeShapeCount() : 0;
  if (DWriteCursor* cursor =
          mapping ? rememberedField<DWriteCursor>(this, message_, reference, shape)
                  : nullptr) {
    // The field's own write only sets the report: a caller that never reads it needs no copy of
    // what the levels above gave it.
    if (reportWanted) report = cursor->report;
    int typesChanged = 0;
    if (reference.option() == 1)
      return cursor->field->write(status, reference, report, data, mode, modeValue, typesChanged,
                                  cursor->definition, cursor->fieldEntry, this,
                                  eraseChangedImbeddedMessages);
    // The letter's rules are looked up once for the field's parts.
    return cursor->field->write(status, reference, report, data, mode, modeValue, typesChanged,
                                cursor->definition, cursor->fieldEntry, this,
                                eraseChangedImbeddedMessages,
                                letterRulesOf(cursor->letterRules, *cursor->field,
                                              cursor->fieldEntry));
  }
  // Other writes leave the thread's cursors alone.
  std::optional<CursorInUse<DWriteCursor>> found;
  DResolvedTarget target;
  if (mapping) target.written = found.emplace().get();
  if (!validateNamePositionRSLevelAndFillBasicStatusInformation(status, reference, report, message_,
                                                                0, &target))
    return 0;
  int imbeddedTypesChanged = 0;
  ListPath path;
  const bool inList = mapping && target.written && listPath(reference, target, path);
  if (const RememberedList* place =
          inList ? rememberedList(this, message_, path, shape) : nullptr) {
    // What the repeatable sequences above report on the way down: only the innermost counts.
    if (place->path.rsLevels) {
      report.setNumberOfOccurrences(place->occurrences);
      report.setOccurrencePresent(1);
    }
    if (!place->list->writeField(status, reference, report, data, mode, modeValue,
                                 imbeddedTypesChanged, message_, this,
                                 eraseChangedImbeddedMessages, target))
      return 0;
  } else if (atTopList(reference, target, message_)) {
    if (!dataList_->writeField(status, reference, report, data, mode, modeValue,
                               imbeddedTypesChanged, message_, this, eraseChangedImbeddedMessages,
                               target))
      return 0;
  } else if (!dataList_->write(status, reference, report, data, mode, modeValue,
                               imbeddedTypesChanged, message_, 0, 0, 0, this,
                               eraseChangedImbeddedMessages, &target)) {
    return 0;
  } else if (inList) {
    rememberList(this, message_, path, *target.written);
  }
  if (mapping) found->remember(this, message_, reference, shape, target.written);
  const CMessageControlList* layout = message_->messageList();
  if (imbeddedTypesChanged && !mappingFromNetActive_ && layout) {
    // The types of imbedded messages may have changed: their default settings run again.
    HString error;
    int rebuild = 0;
    int performed = 0;
    if (!datatree::layoutDefaults(*layout, 1, layout->count(), 1, KytAPIFieldReference(), this,
                                  error, rebuild, performed) &&
        !report.defaultSettingFailed()) {
      report.setDefaultSettingFailed(1);
      report.setDefaultSettingErrorText(error);
    }
    if (performed) report.setDefaultSettingPerformed(1);
    if (rebuild) report.setDefaultSettingRebuild(1);
  }
  return 1;
}

int DMessage::query(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report) const {
  if (!begin(status, report, message_)) return 0;
  if (isOneOf(reference.name(), "category", "version", "release")) {
    status = notInIndex;
    return 0;
  }
  // As a read: a part with exits of its own is walked, so both answers stay at hand side by side.
  if (mayBeStraight(reference) && readAsksNoExit()) {
    const DDataElementField* field = nullptr;
    const CMessageMessageField* entry = nullptr;
    StraightFound* noted = nullptr;
    if (straightField(message_, dataList_, reference, field, entry, &report, &noted))
      return field ? field->query(status, reference, report, entry,
                                  letterRulesOf(noted, *field, entry))
                   : 1;
  }
  if (reference.messageLevel().isEmpty() && isOneOf(reference.name(), "rs", "sequence") &&
      readAsksNoExit()) {
    int result = 0;
    if (straightConstructQuery(this, message_, dataList_, status, reference, report, result))
      return result;
  }
  const std::uint64_t shape = dataTreeShapeCount();
  ThreadCursors<DReadCursor>& cursors = threadCursors<DReadCursor>();
  if (const DReadCursor* cursor = rememberedField(cursors, this, message_, reference, shape)) {
    report = cursor->report;
    const DDataElementField* field = cursor->field;
    return field->query(status, reference, report, cursor->fieldEntry);
  }
  const CursorInUse<DReadCursor> found(cursors);
  DResolvedTarget target;
  target.cursor = found.get();
  if (!validateNamePositionRSLevelAndFillBasicStatusInformation(status, reference, report, message_,
                                                                0, &target))
    return 0;
  const int result = dataList_->query(status, reference, report, message_, 0, 0, 0, this, &target);
  found.remember(this, message_, reference, shape, target.cursor);
  return result;
}

const DReadCursor* DMessage::rememberedRead(const KytAPIFieldReference& reference) const {
  if (!message_) return nullptr;
  return rememberedField(threadCursors<DReadCursor>(), this, message_, reference,
                         dataTreeShapeCount());
}

const DDataElementField* DMessage::topLevelField(const KytAPIFieldReference& reference,
                                                 const CMessageMessageField*& entry,
                                                 bool& found) const {
  const DDataElementField* field = nullptr;
  found = straightField(message_, dataList_, reference, field, entry, nullptr);
  return field;
}

bool DMessage::readAsksNoExit() const {
  return exits_ == &rulesStorageExits() &&
         (!processing() || rulesStorageExitsAnswerFromTheirArguments());
}

// Each subfield's report is the one read leaves: the facts of the field as the first read found
// them, what lies below it read again. Once the checks handed a subfield change a tree or the
// exits, the reads go the whole way again.
bool DMessage::readSubfieldsStraight(int count, KytAPIMessageManipulationReport& report,
                                     HString& value, SubfieldVisitor& visitor) const {
  if (count < 1 || !message_ || !readAsksNoExit()) return false;
  const KytAPIFieldReference& first = visitor.subfield(1);
  report.setOptionList(HString());
  report.clear();
  const DDataElementField* field = nullptr;
  const CMessageMessageField* entry = nullptr;
  StraightFound* noted = nullptr;
  if (!straightField(message_, dataList_, first, field, entry, &report, &noted)) return false;
  const DDataElementField::LetterRules rules =
      field ? letterRulesOf(noted, *field, entry) : DDataElementField::LetterRules();
  const std::uint64_t shape = dataTreeShapeCount();
  const std::uint64_t writes = dataTreeWriteCount();
  const std::uint64_t loadCount = rulesLoadCount();
  for (int n = 1; n <= count; ++n) {
    const KytAPIFieldReference& reference = n == 1 ? first : visitor.subfield(n);
    int status = 0;
    if (dataTreeShapeCount() != shape || dataTreeWriteCount() != writes ||
        rulesLoadCount() != loadCount || !readAsksNoExit()) {
      report.setOptionList(HString());
      read(status, reference, report, value, 0, 0);
    } else {
      value.std().clear();
      // What the field's read sets below the field, as a new report has it.
      report.setDataPresent(0);
      report.setLastDataArea(0);
      report.setDataAreaPresent(0);
      report.setLastSubfield(0);
      report.setSubfieldPresent(0);
      if (field) field->read(status, reference, report, value, 0, 0, entry, rules);
    }
    if (!visitor.take(n, report, value)) break;
  }
  return true;
}

int DMessage::erase(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, int mode, int modeValue,
                    int eraseChangedImbeddedMessages) {
  if (!begin(status, report, message_)) return 0;
  if (isOneOf(reference.name(), "category", "version", "release")) {
    status = notInIndex;
    return 0;
  }
  DResolvedTarget target;
  if (!validateNamePositionRSLevelAndFillBasicStatusInformation(status, reference, report, message_,
                                                                0, &target))
    return 0;
  return dataList_->erase(status, reference, report, mode, modeValue, message_, 0, 0, 0, this,
                          eraseChangedImbeddedMessages, &target);
}

int DMessage::insertOccurrence(int& status, const KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report) {
  if (!begin(status, report, message_)) return 0;
  if (!(reference.name() == "rs")) {
    status = insertNotRS;
    return 0;
  }
  DResolvedTarget target;
  if (!validateNamePositionRSLevelAndFillBasicStatusInformation(status, reference, report, message_,
                                                                0, &target))
    return 0;
  if (dataList_->insertOccurrence(status, reference, report, message_, 0, 0, 0, this, &target)) {
    hasChanged_ = 1;
    return 1;
  }
  // At the maximum, or before no occurrence: nothing moved, and that is no failure.
  return status == 0 ? 1 : 0;
}

const CMessage* DMessage::messageRule(const KytAPIFieldReference::MessageLevelList& levels) const {
  if (levels.isEmpty()) return message_;
  if (!message_) return nullptr;
  const auto& first = levels.firstElement();
  const CMessageIndex* entry = message_->indexEntry(first.position(), "message");
  if (!entry || entry->getRSNumbers().numberOfElements() != first.RSLevel().numberOfElements())
    return nullptr;
  return dataList_->messageRule(levels, this, message_, 0, 0, 0);
}

int DMessage::getRSNumbers(const KytAPIFieldReference& reference, HSequence<int>& numbers) const {
  const CMessage* definition = messageRule(reference.messageLevel());
  if (!definition) return 0;
  return definition->getRSNumbers({reference.position(), reference.name()}, numbers);
}

const CMessageIndexImbeddedInSequenceList* DMessage::getImbeddedInSequenceList(
    const KytAPIFieldReference& reference) const {
  const CMessage* definition = messageRule(reference.messageLevel());
  return definition
             ? definition->getImbeddedInSequenceList({reference.position(), reference.name()})
             : nullptr;
}

int DMessage::convertSubfieldAlias(KytAPIFieldReference& reference) const {
  if (reference.subfield().indexOfAnyBut("0123456789") == 0) return 1;
  const CMessage* definition = messageRule(reference.messageLevel());
  const CMessageIndex* entry =
      definition ? definition->indexEntry(reference.position(), reference.name().view()) : nullptr;
  const CMessageControlPointer* layout = entry ? layoutEntry(definition, entry) : nullptr;
  const CMessageMessageField* field =
      layout && layout->tag() == messageFieldTag ? layout->messageField() : nullptr;
  if (!field) return 0;
  KytAPIFieldReference letter = reference;
  letter.setOption(1);
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString option;
  read(status, letter, report, option, 0, 0);
  const CField* rule = field->getFieldRule(option);
  return DDataElementField::convertSubfieldAliasCheckDataareaAndSubfieldNumber(
      status, rule ? rule->dataAreaList() : nullptr, reference, 1);
}

HString DMessage::messageTitle() const { return message_ ? message_->messageTitle() : HString(); }
