// Reading screen identifier lists with their alias groups, and the choice of a screen definition.
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/ScreenId.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DResult.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/RuleText.h>

namespace {

int compareText(std::string_view a, std::string_view b) {
  // The library promises only the sign of the result, so it is brought to exactly -1, 0 or 1.
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// The kind digit; a character that is no digit reads as 0.
int getKindDigit(HString& text, int& position) {
  char d = fieldCharacters(text, position, 1).view()[0];
  ++position;
  return d >= '0' && d <= '9' ? d - '0' : 0;
}

// The record code of an alias group.
struct CScreenIdAliasGroup : CArenaObject {
  static constexpr RecordCode recordCode{"205"};
};

} // namespace

// Orders by layout, then puts entries with a sorting code before the one without, then orders by
// the code itself. For layout "A" the codes "1", "2" and empty come in that order.
// getScreenDefinition takes the first usable entry and an empty code is usable at once, so the
// entry without a code must come last to act as the fallback.
int CScreenIdId::compare(const CScreenIdId& other) const {
  int byLayout = compareText(layoutId_.view(this), other.layoutId_.view(&other));
  if (byLayout != 0) return byLayout;
  bool conditional = !sortingCode_.view(this).empty();
  bool otherConditional = !other.sortingCode_.view(&other).empty();
  if (conditional != otherConditional) return conditional ? -1 : 1;
  return compareText(sortingCode_.view(this), other.sortingCode_.view(&other));
}

int CScreenIdId::extractKey(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CScreenIdId>(text, position)) return 0;
  layoutId_.set(this, rules.extractString(text, position));
  sortingCode_.set(this, rules.extractString(text, position));
  return 1;
}

// The fields are read strictly in record order, since each read moves position on to the next. The
// kind has to be known before the screen list is reached, because it decides which type of list
// follows.
int CScreenId::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!extractKey(text, position, error, rules)) return 0;
  kind_.set(getKindDigit(text, position));
  CCheckList* checks = nullptr;
  int read = extractSharedRule(checks, text, position, error, rules);
  // Stored before the result is tested, so whatever the read handed back is attached to this entry
  // even when reading then stops.
  onlyUsedWhenList_.set(this, checks);
  if (!read) return 0;
  getLLString(text, position); // not used
  CExpressionList* condition = nullptr;
  read = extractSharedRule(condition, text, position, error, rules);
  onlyUsedWhenExpressionList_.set(this, condition);
  if (!read) return 0;
  getLLString(text, position);              // not used
  if (getBoolean(text, position)) return 1; // an alias: its group gives the screen list
  // Kind 0 is followed by a field screen list, which may be shared with other entries; any other
  // digit is followed by a message layout written out in place.
  if (kind() == 0) {
    CFieldScreenList* screens = nullptr;
    read = extractSharedRule(screens, text, position, error, rules);
    setFieldScreenList(screens);
    return read;
  }
  // A message layout of a screen is never shared.
  auto* layout = new CMessageControlList;
  // Attached before it is read, so a layout that fails halfway is already held by this entry.
  setMessageScreenList(layout);
  return layout->extractData(text, position, error, rules);
}

// One pointer serves both list types, and the kind tells which type it is. Asking for the other
// type gives null instead of a wrong cast, so the kind must not change once a list is set.
CFieldScreenList* CScreenId::fieldScreenList() const {
  return kind() == 0 ? static_cast<CFieldScreenList*>(screenList_.get(this)) : nullptr;
}

CMessageControlList* CScreenId::messageScreenList() const {
  return kind() != 0 ? static_cast<CMessageControlList*>(screenList_.get(this)) : nullptr;
}

// The list is shared, not copied. The target reads the pointer by its own kind, so both entries
// need kinds that select the same list type.
void CScreenId::addAlias(CScreenId& target) const {
  target.screenList_.set(&target, screenList_.get(this));
}

// The return value tells whether the checks could be run, and usable tells whether the entry fits.
// An entry of another layout therefore returns 1 with usable 0.
int CScreenId::usableScreenDefinition(const HString& layoutId,
                                      const KytAPIFieldReference& reference,
                                      const CheckContext& context, int& usable,
                                      HString& error) const {
  usable = 0;
  if (this->layoutId() != layoutId) return 1;
  // An entry without a sorting code is the unconditional one, and its rules are not evaluated.
  if (sortingCode().isEmpty()) {
    usable = 1;
    return 1;
  }
  DResultList results;
  DRelatedDataList related;
  int position = 1;
  // The checks fill results, which the expression below then reads, so they have to run first.
  // Without checks the expression works on an empty result list.
  if (const CCheckList* checks = onlyUsedWhenList())
    if (!checks->check(HString(), HString(), position, related, 0, reference, context, error,
                       results))
      return 0;
  const CExpressionList* condition = onlyUsedWhenExpressionList();
  HString falseText;
  // Without an expression the entry is usable as soon as its checks have run.
  usable = condition ? condition->evaluate(results, falseText) : 1;
  return 1;
}

int CScreenId::validateField(const HString& category, const CMessage& message,
                             HString& error) const {
  const CMessageControlList* layout = messageScreenList();
  // An entry that carries field screens, or no list yet, has no message layout to validate and
  // passes.
  if (!layout) return 1;
  return layout->validateField(category, message, error, layoutId());
}

int CScreenId::hasAnOptionInAScreenDefinition() const {
  const CFieldScreenList* screens = fieldScreenList();
  return screens ? screens->hasAnOptionInAScreenDefinition() : 0;
}

// Reads all identifiers before the alias groups, because a group names its entries by key and
// looks them up in the finished list.
int CScreenIdList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CScreenIdList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  for (CScreenId& id : *this)
    if (!id.extractData(text, position, error, rules)) return 0;
  int groups = readRecordCount(text, position);
  for (int g = 0; g < groups; ++g)
    if (!extractAliasGroup(text, position, error, rules)) return 0;
  // An alias that no group served would leave a field or message without its screen.
  for (const CScreenId& id : *this)
    if (!id.hasScreenList()) return 0;
  return 1;
}

// The first key of a group names the entry that has the screen list, and the remaining keys name
// the entries that borrow it. A group of 3 keys thus has one source and two targets.
int CScreenIdList::extractAliasGroup(HString& text, int& position, HString& error,
                                     DClientRules& rules) {
  if (!skipRecordCode<CScreenIdAliasGroup>(text, position)) return 0;
  int keys = readRecordCount(text, position);
  if (keys == 0) return 1;
  // The keys live in the arena like every string they point to; they are left there unused.
  auto* key = new CScreenIdId;
  if (!key->extractKey(text, position, error, rules)) return 0;
  const CScreenId* source = elementWithKey(*key);
  // A key that matches no entry makes the whole list fail to load, for the source as for a target.
  if (!source) return 0;
  // Counting starts at 2 because the source key has already been read.
  for (int k = 2; k <= keys; ++k) {
    key = new CScreenIdId;
    if (!key->extractKey(text, position, error, rules)) return 0;
    CScreenId* target = elementWithKey(*key);
    if (!target) return 0;
    source->addAlias(*target);
  }
  return 1;
}

// The search relies on the elements standing in the order that CScreenIdId::compare defines.
CScreenId* CScreenIdList::elementWithKey(const CScreenIdId& key) {
  KeyedSearchResult r =
      keyedSearch(count(), [&](int mid) { return key.compare(*elementAtPosition(mid)); });
  return r.found ? elementAtPosition(r.position) : nullptr;
}

const CScreenId* CScreenIdList::elementWithKey(const CScreenIdId& key) const {
  return const_cast<CScreenIdList*>(this)->elementWithKey(key);
}

const CScreenId* CScreenIdList::getScreenDefinition(const HString& layoutId,
                                                    const KytAPIFieldReference& reference,
                                                    const CheckContext& context,
                                                    HString& error) const {
  for (const CScreenId& id : *this) {
    int usable = 0;
    // A failed check ends the search at once, leaving its error text for the caller.
    if (!id.usableScreenDefinition(layoutId, reference, context, usable, error)) return nullptr;
    if (usable) return &id;
  }
  // The cleared error lets a caller tell "no entry fits" from a failed check, as both return null.
  error = HString();
  return nullptr;
}

int CScreenIdList::hasAnOptionInAScreenDefinition() const {
  for (const CScreenId& id : *this)
    if (id.hasAnOptionInAScreenDefinition()) return 1;
  return 0;
}

int CScreenIdList::validateField(const HString& category, const CMessage& message,
                                 HString& error) const {
  for (const CScreenId& id : *this)
    if (!id.validateField(category, message, error)) return 0;
  return 1;
}
