// Reading the network ids of a message, data area or subfield and finding one by halving.
#include <kytnet/DataAreaNet.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>

#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageScreenNetCond.h>

#include <kytprim/Helpers.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/ShortText.h>

#include <vector>

namespace {

// Each rule is made in the arena and reads its own record in place.
template <class Rule>
int readRule(ArenaReference& ref, const void* holder, HString& text, int& position, HString& error,
             DClientRules& rules) {
  auto* rule = new Rule;
  // Attached to its holder before it is read, so a rule whose reading fails part way still hangs
  // on the holder and is not lost.
  ref.set(holder, rule);
  return rule->extractData(text, position, error, rules);
}

} // namespace

// Reads only the record code and the id; the list calls extractData next, which goes on from the
// position left here. A record code that does not match gives 0 with no error text.
int CNetworkId::extractKey(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CNetworkId>(text, position)) return 0;
  setIdPointer(rules.extractString(text, position));
  return 1;
}

// Reads what follows the key: the rule kind, the alias flag and, unless the flag is set, the rule
// itself. An alias has no rule in its record, so rule_ stays unset here and the caller learns
// through alias that a group must supply it later.
int CNetworkId::extractData(HString& text, int& position, HString& error, DClientRules& rules,
                            int* alias) {
  ruleKind_.set(getInteger(text, position));
  int isAlias = getBoolean(text, position);
  if (alias) *alias = isAlias;
  if (isAlias) return 1;
  switch (ruleKind()) {
    case subfield: {
      auto* net = new CSubfieldNet;
      rule_.set(this, net);
      return net->extractData(text, position, error, rules);
    }
    case messageLayout:
      return readRule<CMessageControlList>(rule_, this, text, position, error, rules);
    case dataArea:
      return readRule<CDataAreaNet>(rule_, this, text, position, error, rules);
  }
  // A kind other than the three above carries no rule and still counts as read.
  return 1;
}

// Gives the other element this element's rule by reference, so both ids share one object and a
// change to it shows under both. The kind tested is this element's; for a kind without a rule the
// other is left as it was.
void CNetworkId::addAlias(CNetworkId& other) const {
  switch (ruleKind()) {
    case messageLayout:
    case dataArea:
    case subfield:
      other.rule_.set(&other, rule_.get(this));
  }
}

namespace {

// A condition may branch to any entry of its layout or just past the last one; the walk would
// otherwise run off the layout's ends.
int validateBranches(const CMessageControlList& layout, HString& error) {
  for (int i = 1; i <= layout.count(); ++i) {
    const CMessageControlPointer* element = layout.elementAtPosition(i);
    if (element->tag() != screenNetCondTag || !element->entry()) continue;
    int target = static_cast<const CMessageScreenNetCond*>(element->entry())->targetPosition();
    // With 5 entries, targets 1 to 6 pass, 6 meaning just past the last one; 0 and 7 are refused.
    if (target >= 1 && target <= layout.count() + 1) continue;
    error = getErrorMessage("kytmp", kytmp::branchOutsideLayout, {HString(i), HString(target)});
    return 0;
  }
  return 1;
}

} // namespace

// An element without a message layout has nothing to validate and passes. Branch targets are
// checked first, and the layout's own validation runs only once they all lie in range.
int CNetworkId::validateField(const HString& category, const CMessage& message,
                              HString& error) const {
  const CMessageControlList* layout = messageNetworkList();
  if (!layout) return 1;
  if (!validateBranches(*layout, error)) return 0;
  return layout->validateField(category, message, error, id());
}

// Stops at the first element that fails, so the error is that element's; an empty list passes.
int CNetworkIdList::validateField(const HString& category, const CMessage& message,
                                  HString& error) const {
  for (const CNetworkId& element : *this)
    if (!element.validateField(category, message, error)) return 0;
  return 1;
}

CNetworkId* CNetworkIdList::find(const HString& networkId) const {
  auto* self = const_cast<CNetworkIdList*>(this);
  // Compared in place by words: a lookup per subfield and data area copies no id and calls out
  // for no compare of its few bytes.
  const std::string_view key = networkId.view();
  // This comparison must order ids the same way as the check in extractData, or the halving would
  // turn away from an id that is there.
  KeyedSearchResult r = keyedSearch(count(), [&](int mid) {
    return kytprim::compareText(key, self->elementAtPosition(mid)->idView());
  });
  return r.found ? self->elementAtPosition(r.position) : nullptr;
}

// Works in three passes: the elements with their own rules, then the alias groups that share rules
// out, then a check that no alias was left without one. The groups name elements by id, so all
// elements must have been read before them.
int CNetworkIdList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CNetworkIdList>(text, position)) return 0;
  allocateElements(readRecordCount(text, position));
  std::vector<int> aliases;
  for (int i = 1; i <= count(); ++i) {
    CNetworkId* element = elementAtPosition(i);
    int alias = 0;
    if (!element->extractKey(text, position, error, rules)) return 0;
    if (!element->extractData(text, position, error, rules, &alias)) return 0;
    if (alias) aliases.push_back(i);
    // The lookups halve over the ids, so the table must hold them in ascending order.
    if (i > 1 && compare(elementAtPosition(i - 1)->id(), element->id()) >= 0) {
      // Equal ids fail as well as descending ones: A, B, B stops at the third element.
      error = getErrorMessage("kytmtg", kytmtg::networkIdsUnsorted,
                              {element->id(), elementAtPosition(i - 1)->id()});
      return 0;
    }
  }
  int groups = readRecordCount(text, position);
  for (int g = 0; g < groups; ++g) {
    // Each group opens with this record code, followed by its member count and ids; another code
    // ends the reading with no error text.
    if (fieldCharacters(text, position, 3) != HString("532")) return 0;
    position += 3;
    int members = readRecordCount(text, position);
    CNetworkId* shared = nullptr;
    for (int m = 0; m < members; ++m) {
      HString id = getLLString(text, position);
      CNetworkId* element = elementWithKey(id);
      if (!element) {
        error = getErrorMessage("kytmtg", kytmtg::aliasIdMissing, {id});
        return 0;
      }
      // The first member is the source for the rest: in a group A, B, C the rule of A is handed to
      // B and then to C.
      if (m == 0)
        shared = element;
      else
        shared->addAlias(*element);
    }
  }
  for (int i : aliases) {
    const CNetworkId* element = elementAtPosition(i);
    // The range test relies on the order of the enumeration, with messageLayout as the lowest and
    // subfield as the highest kind that needs a rule.
    if (element->ruleKind() >= CNetworkId::messageLayout &&
        element->ruleKind() <= CNetworkId::subfield && !element->hasRule()) {
      error = getErrorMessage("kytmtg", kytmtg::aliasWithoutGroup, {element->id()});
      return 0;
    }
  }
  return 1;
}
