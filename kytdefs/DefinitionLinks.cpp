// The stand-ins of the neighbouring services until their owners set them.
#include <kytdefs/DefinitionLinks.h>
#include <kytdefs/Prompt.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>
#include <kytprim/RuleText.h>

namespace {

// A shared sub-rule kept as its text: registered like a read one, so that identical fields still
// link to one object and the reader moves past the field as the real reader would.
class COpaqueRule : public CArenaObject {
public:
  const CBuffer* text() const { return text_.get(this); }
  void setText(const CBuffer* text) { text_.set(this, text); }

private:
  ArenaText text_;
};
// Pins the object to the single four-byte, unaligned text link; a virtual function or a second
// field would stop the build here.
static_assert(sizeof(COpaqueRule) == 4 && alignof(COpaqueRule) == 1);

// Looks for an identical text first and registers a new object only when there is none. It reports
// no error, since the text is kept without being interpreted.
template <class Rule, SharedKindName Kind>
int extractOpaque(Rule*& rule, HString& text, int& position, HString&, DClientRules& rules) {
  // On a hit nothing here moves position; the reader relies on the lookup having passed the field.
  if (void* found = rules.address(Kind, text, position, HString())) {
    rule = static_cast<Rule*>(found);
    return 1;
  }
  HString ruleText = takeSharedRuleText(text, position);
  auto* opaque = new COpaqueRule;
  opaque->setText(rules.getString(ruleText));
  rules.setAddress(Kind, ruleText, opaque, HString());
  // The text is taken without being stepped over, so position is moved by its length: from 14, a
  // text of 25 characters leads to 39.
  position += static_cast<int>(ruleText.length());
  // The pointer really addresses a COpaqueRule. Only its identity and whether it is null mean
  // anything; using it as a Rule would read the wrong layout.
  rule = reinterpret_cast<Rule*>(opaque);
  return 1;
}

int extractCheckList(CCheckList*& list, HString& text, int& position, HString& error,
                     DClientRules& rules) {
  return extractSharedRule(list, text, position, error, rules);
}

int runCheckList(const CCheckList& list, const HString& value, DRelatedDataList& related,
                 const KytAPIFieldReference& reference, const CheckContext& context, HString& error,
                 DResultList& results) {
  // Text positions count from 1. The check takes the position by reference, so it gets a local one
  // whose final value is dropped.
  int position = 1;
  return list.check(value, HString(), position, related, 0, reference, context, error, results);
}

int collectRelatedData(const CCheckList& list, const HString& value, DRelatedDataList& related,
                       const KytAPIFieldReference& reference, const CheckContext& context,
                       HString& error) {
  return list.getRelatedData(value, related, reference, context, error);
}
int offerNoPrompts(const CPromptList&, ScreenPromptList&, const HString&, DMessage*,
                   const KytAPIFieldReference&, HString&) {
  return 1;
}
int hasNoPrompt(const CPromptList&, DMessage*, const KytAPIFieldReference&) { return 0; }

} // namespace

DefinitionLinks defaultDefinitionLinks() {
  // The functions are matched to the members of DefinitionLinks by order alone, so a new member
  // needs its function at the same place.
  DefinitionLinks links{&extractCheckList, &extractOpaque<CPromptList, SharedKindName::promptList>,
                        &runCheckList,     &collectRelatedData,
                        &offerNoPrompts,   &hasNoPrompt};
  linkPrompts(links);
  return links;
}

// The table is built on the first call, which lets initializers in other files use it whatever
// their order. Callers get a reference, so a function they set is seen by everyone who asks later.
DefinitionLinks& definitionLinks() {
  static DefinitionLinks links = defaultDefinitionLinks();
  return links;
}
