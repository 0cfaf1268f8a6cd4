// The stand-ins of the neighbouring services until their owners set them.
#include <kytdefs/DefinitionLinks.h>

#include <kytprim/ClientRules.h>
#include <kytprim/RecordKind.h>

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
static_assert(sizeof(COpaqueRule) == 4 && alignof(COpaqueRule) == 1);

template <class Rule, SharedKindName Kind>
int extractOpaque(Rule*& rule, HString& text, int& position, HString&, DClientRules& rules) {
  if (void* found = rules.address(Kind, text, position, HString())) {
    rule = static_cast<Rule*>(found);
    return 1;
  }
  HString ruleText = takeSharedRuleText(text, position);
  auto* opaque = new COpaqueRule;
  opaque->setText(rules.getString(ruleText));
  rules.setAddress(Kind, ruleText, opaque, HString());
  position += static_cast<int>(ruleText.length());
  rule = reinterpret_cast<Rule*>(opaque);
  return 1;
}

int passCheckList(const CCheckList&, const KytAPIFieldReference&, DMessage*, HString&, DResultList&) { return 1; }
int offerNoPrompts(const CPromptList&, ScreenPromptList&, const HString&, DMessage*, const KytAPIFieldReference&,
                   HString&) {
  return 1;
}
int hasNoPrompt(const CPromptList&, DMessage*, const KytAPIFieldReference&) { return 0; }
int refuseLayout(CMessageControlList*&, HString&, int&, HString&, DClientRules&) { return 0; }
int acceptLayout(const CMessageControlList&, const HString&, const CMessage&, HString&, const HString&) { return 1; }
int loadNoDefaultSettings(const CBufferPairList&, int, int, HString&, DClientRules&) { return 1; }
CFieldCategoryList* noFieldCategories(DClientRules&) { return nullptr; }
const CCharacterSetCategoryList* noCharacterSets(DClientRules&) { return nullptr; }
int failComparison(int, const HString&, const HString&, const HString&, int&, HString&) { return 0; }
int failExpansion(int, const HString&, DMessage*, const HString&, const KytAPIFieldReference&, HSequence<HString>&,
                  HString&) {
  return 0;
}
void readNothing(DMessage*, const KytAPIFieldReference&, int, int, HString&) {}

} // namespace

DefinitionLinks defaultDefinitionLinks() {
  return {&extractOpaque<CCheckList, SharedKindName::checkList>,
          &extractOpaque<CNetworkIdList, SharedKindName::networkIdList>,
          &extractOpaque<CPromptList, SharedKindName::promptList>,
          &passCheckList,
          &offerNoPrompts,
          &hasNoPrompt,
          &refuseLayout,
          &acceptLayout,
          &loadNoDefaultSettings,
          &noFieldCategories,
          &noCharacterSets,
          &failComparison,
          &failExpansion,
          &readNothing};
}

DefinitionLinks& definitionLinks() {
  static DefinitionLinks links = defaultDefinitionLinks();
  return links;
}
