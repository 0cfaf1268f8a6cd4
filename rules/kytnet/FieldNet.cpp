// The contents of a field in network text: data area definitions, data areas, subfields.
#include "NetLoading.h"
#include "NetRulesById.h"

#include <kytnet/DataAreaNet.h>
#include <kytnet/FieldNet.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>
#include <kytnet/SubfieldNet.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/Subfield.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>

using kytnet::mappingError;
using kytnet::number;

namespace {

// The subfields of a data area as the guard of omitted subfields looks them up.
class SubfieldListLookup : public SubfieldNetLookup {
public:
  // Keeps references only, so the list, the id and the rules must outlive the lookup.
  // mapSubfieldsToNet holds all of them for the length of its loop.
  SubfieldListLookup(const CSubfieldList& list, const HString& networkId,
                     kytnet::SubfieldNetRules& rules)
      : list_(list), networkId_(networkId), rules_(rules) {}
  const CSubfieldNet* subfieldNet(const HString& networkId, int n) const override {
    if (n < 1 || n > list_.count()) return nullptr;
    // The rules at hand were gathered for one network id, so a different id is looked up in the
    // subfield's own definition.
    if (networkId.view() != networkId_.view())
      return kytnet::subfieldNet(*list_.elementAtPosition(n), networkId);
    return rules_.at(n);
  }

private:
  const CSubfieldList& list_;
  const HString& networkId_;
  kytnet::SubfieldNetRules& rules_;
};

// A subfield's number as a reference names it; the few numbers a list has need no conversion.
HString subfieldNumber(int n) {
  // Both digits are built and a leading zero is cut off by the view: 7 gives "07" and then "7", 12
  // stays "12". Numbers outside 1 to 99 take the general conversion.
  if (n < 1 || n > 99) return HString(n);
  const char digits[2] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  return HString(n < 10 ? std::string_view(digits + 1, 1) : std::string_view(digits, 2));
}

HString withoutNetwork(const KytAPIFieldReference& reference, const HString& networkId) {
  return mappingError(kytmp::dataAreaWithoutNetwork,
                      {reference.name(), number(reference.dataArea()), networkId});
}

HString subfieldWithoutNetwork(const KytAPIFieldReference& reference, const HString& networkId) {
  return mappingError(
      kytmp::subfieldWithoutNetwork,
      {reference.name(), number(reference.dataArea()), reference.subfield(), networkId});
}

// The rules of the definition at position under the network id; null with the text when it has
// none.
const CDataAreaNet* rulesOf(kytnet::DataAreaNetRules& found, const CDataArea& area, int position,
                            const HString& networkId, KytAPIFieldReference& reference,
                            HString& error) {
  const CDataAreaNet* rules = found.at(position);
  if (!rules) {
    // No data area has been read or written under this definition yet, so the reference is pointed
    // at its first number for the message to name.
    reference.setDataArea(area.firstDataArea());
    error = withoutNetwork(reference, networkId);
  }
  return rules;
}

// Some subfield of the list has a separator equal to the end of field: 1; 0 when none has, or
// at the first subfield without rules under the id.
int subfieldSeparatorEndsField(const CSubfieldList* list, const HString& networkId,
                               const HString& endOfFieldSeparator) {
  // The order of the list matters: a subfield without rules ends the search with 0, even if a
  // later one has a matching separator.
  if (!list) return 0;
  for (const CSubfieldEntry& subfield : *list) {
    const CSubfieldNet* rules = kytnet::subfieldNet(subfield, networkId);
    if (!rules) return 0;
    if (rules->containsStartOrEndSubfieldSeparatorEqualToEndOfFieldSeparator(networkId,
                                                                             endOfFieldSeparator))
      return 1;
  }
  return 0;
}

} // namespace

namespace kytnet {

// Null covers three cases alike: the data area has no network ids, this id is not among them, or
// the id carries no data area rules. Callers decide whether that is an error.
const CDataAreaNet* dataAreaNet(const CDataArea& area, const HString& networkId) {
  const CNetworkIdList* ids = area.networkIdList();
  const CNetworkId* id = ids ? ids->elementWithKey(networkId) : nullptr;
  return id ? id->dataAreaNet() : nullptr;
}

const CSubfieldNet* subfieldNet(const CSubfield& subfield, const HString& networkId) {
  const CNetworkIdList* ids = subfield.networkIdList();
  const CNetworkId* id = ids ? ids->elementWithKey(networkId) : nullptr;
  return id ? id->subfieldNet() : nullptr;
}

// Reads the subfields in list order from text, each continuing at the cursor the previous one
// left. dataFound is passed through to the rules, so the caller's starting value counts. Returns 0
// only with error set.
int mapSubfieldsFromNet(const CSubfieldList& list, const MappingContext& context,
                        const HString& text, int& cursor, KytAPIFieldReference& reference,
                        int subfieldEndSeparatorsMandatory, const HString& dataAreaEndSeparator,
                        const HString& endOfFieldSeparator, int positionOffset, int& dataFound) {
  const HString& networkId = context.networkId;
  HString& error = context.error;
  int stop = 0;
  int emptySubfield = 0;
  SubfieldNetRules found(list, networkId);
  for (int n = 1; n <= list.count(); ++n) {
    // Set before the rules are looked up, because the message about missing rules takes the
    // subfield number from the reference.
    reference.setSubfield(subfieldNumber(n));
    const CSubfieldNet* rules = found.at(n);
    if (!rules) {
      error = subfieldWithoutNetwork(reference, networkId);
      return 0;
    }
    if (!rules->mapFromNet(context, text, cursor, reference, subfieldEndSeparatorsMandatory,
                           dataAreaEndSeparator, endOfFieldSeparator, stop, positionOffset,
                           dataFound, emptySubfield))
      return 0;
    // The rules report an empty subfield by number while themselves returning success, so this has
    // to be tested apart from their result. The message names the reported number, not n.
    if (emptySubfield > 0) {
      error = mappingError(kytmp::subfieldEmpty,
                           {reference.name(), number(reference.dataArea()), number(emptySubfield)});
      return 0;
    }
    // The rules saw the end of the data: the remaining subfields are not read, and that is no
    // error.
    if (stop) return 1;
  }
  return 1;
}

// Offers every subfield to its rules, including those after lastSubfieldWithData; that number is
// handed on so the rules can take it into account. On failure, text keeps what was already
// appended.
int mapSubfieldsToNet(const CSubfieldList& list, const MappingContext& context, HString& text,
                      KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory,
                      int lastSubfieldWithData, const HString& dataAreaEndSeparator,
                      const HString& endOfFieldSeparator) {
  const HString& networkId = context.networkId;
  HString& error = context.error;
  SubfieldNetRules found(list, networkId);
  SubfieldListLookup lookup(list, networkId, found);
  // Shared by all subfields of this data area and new for each call, so omissions do not carry
  // over into the next data area.
  HSequence<int> omitted;
  for (int n = 1; n <= list.count(); ++n) {
    reference.setSubfield(subfieldNumber(n));
    const CSubfieldNet* rules = found.at(n);
    if (!rules) {
      error = subfieldWithoutNetwork(reference, networkId);
      return 0;
    }
    if (!rules->mapToNet(context, text, reference, subfieldEndSeparatorsMandatory,
                         lastSubfieldWithData, dataAreaEndSeparator, endOfFieldSeparator, lookup,
                         omitted))
      return 0;
  }
  return 1;
}

// Reads the data areas of a field in order of definition and number, with one state carrying stop,
// pending numbers and postponed errors between them. A field without data areas succeeds and
// changes nothing.
int mapFieldFromNet(const CField& field, const MappingContext& context, const HString& text,
                    int& cursor, KytAPIFieldReference& reference,
                    int endOfFieldSeparatorAlwaysChecked, const HString& endOfFieldSeparator,
                    int& endSeparatorMet, int& dataFound) {
  const HString& networkId = context.networkId;
  HString& error = context.error;
  const CDataAreaList* areas = field.dataAreaList();
  if (!areas) return 1;
  DataAreaReading state;
  state.endSeparatorMet = endSeparatorMet;
  state.dataFound = dataFound;
  DataAreaReadCall call{context, text, endOfFieldSeparatorAlwaysChecked, endOfFieldSeparator};
  // Copies the results back to the caller's variables. Each return after this point goes through
  // it, so they are updated on failure too.
  auto finish = [&](int result) {
    endSeparatorMet = state.endSeparatorMet;
    dataFound = state.dataFound;
    return result;
  };
  DataAreaNetRules found(*areas, networkId);
  // stop is tested in both loops: it has to end the numbers of this definition and also keep the
  // next definition from starting.
  for (int i = 1; i <= areas->count() && state.stop == 0; ++i) {
    const CDataArea& area = *areas->elementAtPosition(i);
    const CDataAreaNet* rules = rulesOf(found, area, i, networkId, reference, error);
    if (!rules) return finish(0);
    // One definition can cover a range of data areas: with first 2 and last 4 the same rules are
    // applied three times, at cursors that move on.
    for (int d = area.firstDataArea(); d <= area.lastDataArea() && state.stop == 0; ++d) {
      // Follows the cursor only while nothing is pending; after that it must keep the position of
      // the empty data area for the message below.
      if (state.pendingNumber == 0) state.pendingCursor = cursor;
      reference.setDataArea(d);
      if (!rules->mapFromNet(call, cursor, reference, area.subfieldList(), state)) return finish(0);
    }
  }
  // A data area that stayed without a value is an error only for fields whose name starts with
  // "SW"; for others it is accepted. A number or error still deferred here is not raised, because
  // no further data area was read and the separator did end the field.
  if (state.pendingNumber != 0 && reference.name().startsWith("SW")) {
    cursor = state.pendingCursor;
    error = mappingError(kytmp::dataAreaNoValue, {reference.name(), number(state.pendingNumber)});
    return finish(0);
  }
  return finish(1);
}

// Finds the last data area that has data, then lets each definition append its own range to text.
// That number is needed beforehand because it limits which data areas are written and which get an
// end separator.
int mapFieldToNet(const CField& field, const MappingContext& context, HString& text,
                  KytAPIFieldReference& reference, int endOfFieldSeparatorAlwaysChecked,
                  const HString& endOfFieldSeparator, int& endSeparatorMet) {
  const HString& networkId = context.networkId;
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const CDataAreaList* areas = field.dataAreaList();
  if (!areas) return 1;
  // Option 0, data area 0 and the whole item make the reference stand for the complete field, so
  // that the query answers for the field and not for whatever was handled before.
  reference.setOption(0);
  reference.setDataArea(0);
  reference.setSubfield(kytnet::wholeItem());
  int lastDataArea = 0;
  // The context's cursor is asked first; the query runs only if there is none or it cannot answer.
  if (!context.cursor || !context.cursor->lastDataArea(lastDataArea)) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    if (!services.query(status, reference, report)) {
      error = mappingError(kytmp::subfieldNotStored,
                           {number(status), reference.name(), number(0), reference.subfield()});
      return 0;
    }
    lastDataArea = report.lastDataArea();
  }
  DataAreaWriteCall call{context, endOfFieldSeparatorAlwaysChecked, endOfFieldSeparator,
                         lastDataArea, areas};
  // Lives across all definitions, so a data area omitted at the end of one is still checked
  // against the first one written by the next.
  HSequence<int> omitted;
  DataAreaNetRules found(*areas, networkId);
  for (int i = 1; i <= areas->count(); ++i) {
    const CDataArea& area = *areas->elementAtPosition(i);
    const CDataAreaNet* rules = rulesOf(found, area, i, networkId, reference, error);
    if (!rules) return 0;
    if (!rules->mapToNet(call, text, reference, area.firstDataArea(), area.lastDataArea(),
                         area.subfieldList(), endSeparatorMet, omitted))
      return 0;
  }
  return 1;
}

// Checks a field, or each of its options, for rules under the network id and for subfield
// separators that would clash with the end of field. Only the first data area definition is
// examined. Stops at the first failure, with its text in error.
int validateFieldHasNetworkDefinition(const CMessageMessageField& entry,
                                      const HString& messageCategory, const HString& messageType,
                                      const HString& layoutId, const HString& networkId,
                                      const HString& endOfFieldSeparator, HString& error) {
  auto check = [&](const CField* field, const HString& option) {
    const CDataAreaList* areas = field ? field->dataAreaList() : nullptr;
    // A field without a rule or without data areas has nothing to map, so it passes.
    if (!areas || areas->count() == 0) return 1;
    std::vector<HString> inserts{messageCategory, messageType, layoutId, entry.fieldName()};
    // The inserts are positional: the option goes in before the network id, which shifts the id by
    // one. That is why fields with an option use messages of their own.
    if (!option.isEmpty()) inserts.push_back(option);
    inserts.push_back(networkId);
    const CDataArea& first = *areas->elementAtPosition(1);
    if (!dataAreaNet(first, networkId)) {
      error = getErrorMessage(
          "kytmtg",
          option.isEmpty() ? kytmtg::fieldWithoutNetwork : kytmtg::fieldOptionWithoutNetwork,
          inserts);
      return 0;
    }
    // Such a separator would make the end of a subfield look like the end of the field when the
    // text is read.
    if (subfieldSeparatorEndsField(first.subfieldList(), networkId, endOfFieldSeparator)) {
      error = getErrorMessage("kytmtg",
                              option.isEmpty() ? kytmtg::subfieldSeparatorEndsField
                                               : kytmtg::subfieldOptionSeparatorEndsField,
                              inserts);
      return 0;
    }
    return 1;
  };
  const CFieldRulePointerOptionList* options = entry.fieldRuleList();
  // Without options the entry's own field rule is checked, and the empty option selects the
  // messages that have no option insert.
  if (entry.optionList().isEmpty() || !options) return check(entry.fieldRule(), HString());
  // Every option letter, not only the first.
  for (const CFieldRulePointerOption& option : *options)
    if (!check(option.fieldRule(), option.option())) return 0;
  return 1;
}

} // namespace kytnet
