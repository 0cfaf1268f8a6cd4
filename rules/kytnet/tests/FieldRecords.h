// Builders of the field definitions that the network tests map: network rules of subfields and
// data areas under network ids, the data area list of a field definition, the field entry of a
// network layout, and the message layout's field entry they are read against.
#pragma once

#include "NetFixture.h"

#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetField.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageMessageField.h>

#include <optional>
#include <string>
#include <vector>

namespace nettest {

// The separations: one All entry, or one Character entry up to and with its separator.
inline RuleRecordBuilder separations(const std::vector<RuleRecordBuilder>& kinds) {
  RuleRecordBuilder list("100");
  list.integer(static_cast<int>(kinds.size()));
  for (const RuleRecordBuilder& k : kinds) {
    RuleRecordBuilder withTail = k;
    withTail.record(checkList()).text("").record(condition({}));
    list.record(RuleRecordBuilder().integer(static_cast<int>(withTail.length())).record(withTail));
  }
  return list;
}
inline RuleRecordBuilder takeAll() { return separations({RuleRecordBuilder("104")}); }
inline RuleRecordBuilder upTo(const HString& separator) {
  return separations({RuleRecordBuilder("102").text(separator).raw("0")});
}

struct SubfieldRule {
  HString start{};
  HString end{};
  int presence = 3;
  int fixedLength = 0; // 0: length by the separations
  RuleRecordBuilder separations = takeAll();
};

inline RuleRecordBuilder subfieldRule(const SubfieldRule& s) {
  RuleRecordBuilder b("011");
  b.text(s.start).text(s.end).raw(std::to_string(s.presence)).boolean(s.fixedLength > 0);
  if (s.fixedLength > 0)
    b.integer(s.fixedLength)
        .boolean(false)
        .text(" ")
        .boolean(false)
        .boolean(false)
        .text("")
        .boolean(true)
        .text(" ");
  else
    b.shared(s.separations);
  return b.boolean(false).record(checkList()).text("").record(condition({})).integer(0).lines({});
}

struct AreaRule {
  HString start{};
  HString end{};
  int presence = 3;
  bool subfieldEndsMandatory = false;
  bool alwaysWriteEnd = false;
  std::vector<HString> identify{};
  std::vector<RuleRecordBuilder> checks{};
};

inline RuleRecordBuilder areaRule(const AreaRule& a) {
  return RuleRecordBuilder("003")
      .text(a.start)
      .text(a.end)
      .boolean(a.subfieldEndsMandatory)
      .raw(std::to_string(a.presence))
      .boolean(a.alwaysWriteEnd)
      .record(checkList(a.checks))
      .text("")
      .record(condition(a.identify));
}

// Network id "N" with the rule of kind 1 (data area) or 2 (subfield), and "M" before it with
// underM when given; none at all when both are empty.
inline RuleRecordBuilder networkIds(std::optional<RuleRecordBuilder> rule, int kind,
                                    std::optional<RuleRecordBuilder> underM = std::nullopt) {
  RuleRecordBuilder r("531");
  r.integer((rule ? 1 : 0) + (underM ? 1 : 0));
  if (underM) r.code("530").text("M").integer(kind).boolean(false).record(*underM);
  if (rule) r.code("530").text("N").integer(kind).boolean(false).record(*rule);
  return r.integer(0);
}

inline RuleRecordBuilder subfieldDefinition(std::optional<SubfieldRule> rule,
                                            std::optional<SubfieldRule> underM = std::nullopt) {
  RuleRecordBuilder list("015");
  list.integer(0);
  return RuleRecordBuilder("009")
      .shared(list)
      .text("unused")
      .raw("0")
      .boolean(false)
      .boolean(true)
      .boolean(false)
      .shared(networkIds(rule ? std::optional(subfieldRule(*rule)) : std::nullopt, 2,
                         underM ? std::optional(subfieldRule(*underM)) : std::nullopt))
      .shared(RuleRecordBuilder("120").integer(0))
      .text("unused")
      .shared(RuleRecordBuilder("110").integer(0))
      .text("")
      .integer(0)
      .shared(list)
      .text("unused")
      .shared(RuleRecordBuilder().raw("skipped block"))
      .shared(RuleRecordBuilder("120").integer(0))
      .integer(0)
      .lines({});
}

struct AreaDefinition {
  int first = 1;
  int last = 1;
  std::optional<AreaRule> rule = AreaRule{};
  std::vector<std::optional<SubfieldRule>> subfields{SubfieldRule{}};
  // The rules under network id "M" as well, subfield by subfield.
  std::optional<AreaRule> ruleUnderM = std::nullopt;
  std::vector<std::optional<SubfieldRule>> subfieldsUnderM{};
};

inline RuleRecordBuilder areaList(const std::vector<AreaDefinition>& areas) {
  RuleRecordBuilder r("002");
  r.integer(static_cast<int>(areas.size()));
  for (const AreaDefinition& a : areas) {
    RuleRecordBuilder subfields("010");
    subfields.integer(static_cast<int>(a.subfields.size()));
    for (std::size_t i = 0; i < a.subfields.size(); ++i)
      subfields.shared(subfieldDefinition(
          a.subfields[i], i < a.subfieldsUnderM.size() ? a.subfieldsUnderM[i] : std::nullopt));
    r.shared(RuleRecordBuilder("001")
                 .integer(a.first)
                 .integer(a.last)
                 .raw("0")
                 .shared(networkIds(
                     a.rule ? std::optional(areaRule(*a.rule)) : std::nullopt, 1,
                     a.ruleUnderM ? std::optional(areaRule(*a.ruleUnderM)) : std::nullopt))
                 .shared(subfields));
  }
  return r;
}

struct NetField {
  HString name{"20"};
  HString startWithout{":20:"};
  HString startWith{};
  HString end{"\\x0D\\x0A"};
  bool alwaysChecked = false;
  int presence = 3;
  std::vector<HString> identify{};
  HString emptyOption{};
  std::vector<RuleRecordBuilder> checks{};
};

inline RuleRecordBuilder netField(const NetField& f) {
  return RuleRecordBuilder("541")
      .text(f.name)
      .integer(1)
      .text("N")
      .text(f.startWithout)
      .text(f.startWith)
      .text(f.end)
      .boolean(f.alwaysChecked)
      .raw(std::to_string(f.presence))
      .record(checkList(f.checks))
      .text("")
      .record(condition(f.identify))
      .text("")
      .text(f.emptyOption);
}

// A test that reads field definitions and network field entries.
class FieldNetTest : public NetTest {
protected:
  // A field definition with these data areas; null when they do not read.
  CField* field(const std::vector<AreaDefinition>& areas) {
    HString text = RuleRecordBuilder().shared(areaList(areas));
    int position = 1;
    error_ = HString();
    CDataAreaList* list = nullptr;
    if (!extractSharedRule(list, text, position, error_, rules_)) {
      ADD_FAILURE() << "data areas: " << error_.std();
      return nullptr;
    }
    auto* f = new CField;
    f->setDataAreaList(list);
    return f;
  }
  // The message layout's entry: options (one definition each) and the one without option.
  CMessageMessageField* entry(const HString& name, CField* withoutOption,
                              const HString& options = "", std::vector<CField*> perOption = {},
                              const HString& emptyOption = "") {
    auto* e = new CMessageMessageField;
    e->setFieldNamePointer(rules_.getString(name));
    e->setOptionListPointer(rules_.getString(options));
    e->setEmptyOptionPointer(rules_.getString(emptyOption));
    e->setWithoutOptionAllowed(withoutOption != nullptr);
    e->setFieldRule(withoutOption);
    auto* list = new CFieldRulePointerOptionList;
    list->allocateElements(static_cast<int>(options.length()));
    for (int i = 1; i <= list->count(); ++i) {
      CFieldRulePointerOption* o = list->elementAtPosition(i);
      o->setOptionPointer(rules_.getString(HString(options.view().substr(std::size_t(i - 1), 1))));
      o->setFieldRule(perOption[std::size_t(i - 1)]);
    }
    e->setFieldRuleList(list);
    return e;
  }
  CMessageNetField* netEntry(const NetField& f) { return read<CMessageNetField>(netField(f)); }
};

} // namespace nettest
