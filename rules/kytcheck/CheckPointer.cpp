// The check factory and dispatcher: the record code behind the element's length chooses the kind,
// identical element texts share one object, and every operation switches on the kind.
#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckPointer.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/DResult.h>
#include <kytprim/RuleText.h>

#include <type_traits>

namespace {

template <class Kind>
concept TestingKind = requires(const Kind& k, const HString& s, int& i, DRelatedDataList& r,
                               const KytAPIFieldReference& f, const CheckContext& m, HString& e,
                               DResultList& l) {
  { k.check(s, s, i, r, 0, f, m, e, l) } -> std::convertible_to<int>;
};

} // namespace

int CCheckPointer::extractData(HString& text, int& position, HString& errorText,
                               DClientRules& rules) {
  return CTaggedRecordRef::extractData(text, position, errorText, rules);
}

int CCheckPointer::check(const HString& data, const HString& networkText, int& position,
                         DRelatedDataList& relatedData, int direction,
                         const KytAPIFieldReference& reference, const CheckContext& context,
                         HString& errorText, DResultList& results) const {
  int outcome = checkHolds;
  visit([&](const auto& kind) {
    if constexpr (TestingKind<std::decay_t<decltype(kind)>>)
      outcome = kind.check(data, networkText, position, relatedData, direction, reference, context,
                           errorText, results);
  });
  return outcome;
}

const CCheck* CCheckPointer::common() const {
  const CCheck* base = nullptr;
  visit([&](const auto& kind) { base = &static_cast<const CCheck&>(kind); });
  return base;
}

HString CCheckPointer::id() const {
  const CCheck* base = common();
  return base ? base->id() : HString();
}

int CCheckPointer::getData(HString& value, const CheckCall& call,
                           const KytAPIFieldReference& reference) const {
  const CCheck* plain = checkBase();
  if (!plain) return checkHolds;
  return plain->getData(value, call, reference);
}

int CCheckPointer::getRelatedData(const HString& data, DRelatedDataList& relatedData,
                                  const KytAPIFieldReference& reference,
                                  const CheckContext& context, HString& errorText) const {
  const CCheck* plain = checkBase();
  return plain ? plain->getRelatedData(data, relatedData, reference, context, errorText) : 0;
}

int CCheckPointer::getSubfieldListData(HSequence<HString>& values,
                                       KytAPIFieldReferenceList& references,
                                       const KytAPIFieldReference& reference,
                                       const CheckContext& context, HString& errorText) const {
  const CCheck* plain = checkBase();
  return plain ? plain->getSubfieldListData(values, references, reference, context, errorText) : 1;
}

int CCheckPointer::getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                              const KytAPIFieldReference& reference,
                                              const CheckContext& context,
                                              HString& errorText) const {
  const CCheck* plain = checkBase();
  return plain ? plain->getSubfieldListDataAndSign(values, signs, reference, context, errorText)
               : 1;
}
