// The record writers; field order as the readers take it.
#include "Records.h"

#include <algorithm>

#include <testkit/DeterminationRecords.h>

#include <stdexcept>

namespace tablegen {

namespace {

// An empty list is still written in full, as its code and a count of 0 ("120" and 0 here, "110"
// and 0 for the condition), because a record's fields are told apart by their place and a slot
// left out would shift those behind it.
Record emptyCheckList() { return checkList({}); }
Record emptyCondition() { return condition({}); }

// Trailer of a check or network rule: perform-only-when checks, condition text, condition.
Record& noCondition(Record& r) {
  // Appends to the caller's record and hands back the same reference, so it can stand as a
  // statement or end a return. Callers that return its result do so by value, which copies their
  // local record out; a reference return there would dangle.
  return r.shared(emptyCheckList()).text("").shared(emptyCondition());
}

// The common part goes first and whole; callers then chain just the fields that belong to their
// own code.
Record check(const char* code, const HString& id) {
  Record r(code);
  return r.record(commonCheckPart(id));
}

// 011 head up to the length choice.
Record subfieldNetHead(int presence, const HString& start, const HString& end = HString()) {
  // What follows must be the boolean that makes the length choice: true and a fixed length in
  // subfieldNetFixed, false and a separation list in subfieldNetSeparated.
  Record r("011");
  return r.text(start).text(end).raw(std::to_string(presence));
}

// 011 tail: always-write-end, identify checks, condition, edit exit, its control data.
Record& subfieldNetTail(Record& r) {
  // subfieldNetFixedIdentified writes this same tail by hand, with real identify checks where
  // noCondition stands here, so a change of order has to be made in both places.
  r.boolean(false);
  noCondition(r);
  return r.integer(0).lines({});
}

// The condition's text as the table's readers show it: its tokens in order.
HString conditionText(const std::vector<HString>& postfix) {
  // Tokens are joined by one blank and stay in postfix order: {"A", "B", "AND"} becomes "A B AND".
  // An empty list gives an empty text.
  std::string text;
  for (const HString& token : postfix) text += (text.empty() ? "" : " ") + token.std();
  return HString(text);
}

// Fills the same three slots as noCondition. Text and condition are derived from one token list,
// so what is displayed cannot drift from what is evaluated. The operands in postfix must be ids of
// the checks passed along.
Record& identifiedBy(Record& r, const std::vector<Record>& checks,
                     const std::vector<HString>& postfix) {
  return r.shared(checkList(checks)).text(conditionText(postfix)).shared(condition(postfix));
}

// 121 over the network text at the cursor: part selection 1 (characters first..last) or 0 (all).
Record partCheck(const char* code, const HString& id, int source, int part, int comparisonOperator,
                 int first, int last) {
  Record common("121");
  common.text(id).integer(source);
  // This slot exists for source 9 alone. With source 11, as networkTextCheck uses, the part
  // selection follows the source at once: id, 11, "1", operator, false, 1, 4 for the first four
  // characters. Writing a level there would push every later field one place on.
  if (source == 9) common.raw("0"); // reference level: the value handed in
  common.raw(std::to_string(part)).raw(std::to_string(comparisonOperator));
  common.boolean(false).integer(first).integer(last);
  noCondition(common);
  common.integer(0).integer(0); // sign flag, user variable selector
  Record r(code);
  return r.record(common);
}

Record networkTextCheck(const char* code, const HString& id, int part, int comparisonOperator,
                        int first, int last) {
  return partCheck(code, id, 11, part, comparisonOperator, first, last);
}

} // namespace

// The count comes first, so {3, 5} is written as 013, 2, 3, 5.
Record integerList(const std::vector<int>& values) {
  Record r("013");
  r.integer(static_cast<int>(values.size()));
  for (int v : values) r.integer(v);
  return r;
}

Record stringList(const std::vector<HString>& values) {
  Record r("015");
  r.integer(static_cast<int>(values.size()));
  for (const HString& v : values) r.text(v);
  return r;
}

Record stringPair(const HString& first, const HString& second) {
  return Record("018").text(first).text(second);
}

// Pairs go out in the caller's order, neither sorted nor rid of duplicates; a table that needs an
// order must get its pairs already in it.
Record stringPairList(const StringPairs& pairs) {
  Record r("019");
  r.integer(static_cast<int>(pairs.size()));
  for (const auto& [first, second] : pairs) r.record(stringPair(first, second));
  return r;
}

// Writes one entry per token, operators included in the count: {"A", "B", "AND"} gives 3, then 112
// with A, 112 with B, and 111. Operands must precede their operator; the tokens are written as
// they come, with no test that they balance.
Record condition(const std::vector<HString>& postfix) {
  Record r("110");
  r.integer(static_cast<int>(postfix.size()));
  for (const HString& token : postfix) {
    // The three operator words are reserved: a check whose id is AND, OR or NOT could not be named
    // in a condition, as its id would be written as the operator.
    if (token == "AND")
      r.shared(Record("111"));
    else if (token == "OR")
      r.shared(Record("114"));
    else if (token == "NOT")
      r.shared(Record("113"));
    else
      r.shared(Record("112").text(token));
  }
  return r;
}

Record checkList(const std::vector<Record>& checks) {
  Record r("120");
  r.integer(static_cast<int>(checks.size()));
  for (const Record& c : checks) r.shared(c);
  return r;
}

// Yields the same fields as the common record in partCheck for source 9 with part, operator, first
// and last all 0. Whatever is added to the layout of 121 has to go into both, and into the other
// functions here that build a 121 themselves.
Record commonCheckPart(const HString& id) {
  Record r("121");
  r.text(id).integer(9);
  r.raw("0");                                               // reference level: the value handed in
  r.raw("0").raw("0").boolean(false).integer(0).integer(0); // no part selection
  noCondition(r);
  return r.integer(0).integer(0); // sign flag, user variable selector
}

Record characterSetCheck(const HString& id, const HString& key, int minLength, int maxLength) {
  // The false picks a minimum and maximum length; characterSetCheckFixed writes true and a list of
  // allowed lengths in the same place.
  return check("123", id).text(key).boolean(false).integer(minLength).integer(maxLength);
}

Record characterSetCheckFixed(const HString& id, const HString& key,
                              const std::vector<int>& lengths) {
  return check("123", id).text(key).boolean(true).shared(integerList(lengths));
}

Record dateCheck(const HString& id, int formatCode) { return check("125", id).integer(formatCode); }

Record amountCheck(const HString& id, int maxLength, int decimals) {
  return check("122", id).raw("0").integer(maxLength).boolean(true).integer(decimals).text("");
}

Record codeWordCheck(const HString& id, const HString& category, const HString& table) {
  return check("124", id).text(category).text(table);
}

namespace {

// Like commonCheckPart but with part selection "1", so the check sees a stretch of the value.
// Characters count from 1 and both ends belong to it: first 1 and last 6 take six characters.
Record partOfValue(const HString& id, int first, int last) {
  constexpr int subfieldSource = 9;
  Record common("121");
  common.text(id).integer(subfieldSource);
  common.raw("0");                                                      // the value handed in
  common.raw("1").raw("0").boolean(false).integer(first).integer(last); // its characters
  noCondition(common);
  return common.integer(0).integer(0);
}

} // namespace

Record literalCheckOf(const HString& id, const HString& subfield, const HString& literal) {
  constexpr int subfieldSource = 9;
  constexpr int equalTo = 0;
  Record common("121");
  common.text(id).integer(subfieldSource);
  // The digit after source 9 settles which address fields follow it: "0" none, "1" a full address
  // (see namedSubfield), "2" two fields (see ascendingInFieldCheck), "3" a subfield name. Digit
  // and fields must be changed together.
  common.raw("3").text(subfield);
  common.raw("0").raw(std::to_string(equalTo)).boolean(false).integer(0).integer(0);
  noCondition(common);
  common.integer(0).integer(0);
  Record r("127");
  r.record(common);
  // The literal goes out twice, as plain text and as a data string, and both must be built from
  // the same value. The other 127 writers end the same way.
  return r.integer(0).text(literal).shared(dataStringLiteral(literal));
}

Record codeWordPartCheck(const HString& id, const HString& category, const HString& table,
                         int first, int last) {
  return Record("124").record(partOfValue(id, first, last)).text(category).text(table);
}

Record datePartCheck(const HString& id, int formatCode, int first, int last) {
  return Record("125").record(partOfValue(id, first, last)).integer(formatCode);
}

// Builds the same common part as literalCheckOf, so a change to how another subfield is addressed
// belongs in both.
Record codeWordCheckOf(const HString& id, const HString& subfield, const HString& category,
                       const HString& table) {
  constexpr int subfieldSource = 9;
  Record common("121");
  common.text(id).integer(subfieldSource);
  common.raw("3").text(subfield); // the field's own, another subfield
  common.raw("0").raw("0").boolean(false).integer(0).integer(0); // no part selection
  noCondition(common);
  common.integer(0).integer(0);
  return Record("124").record(common).text(category).text(table);
}

Record valueLiteralCheck(const HString& id, int comparisonOperator, int first, int last,
                         const HString& literal) {
  // Part selection is fixed at 1 here, so first and last have to be given even when the whole
  // value is meant. The operator travels in the common part, ahead of the literal.
  Record r = partCheck("127", id, 9, 1, comparisonOperator, first, last);
  return r.integer(0).text(literal).shared(dataStringLiteral(literal));
}

Record userCheck(const HString& id, int rule, const std::vector<HString>& control) {
  return check("132", id).integer(rule).lines(control);
}

namespace {

// The common part of a check of the cross-field exit, with no condition.
Record crossFieldUserCommon(const HString& id) {
  // Source 16 is followed directly by the trailer: no level, no address, no part selection and no
  // operator, unlike source 9. The exit gets its rule number and control lines from the record
  // around this part.
  constexpr int crossFieldUserExit = 16;
  Record common("121");
  common.text(id).integer(crossFieldUserExit);
  noCondition(common);
  common.integer(0).integer(0); // sign flag, user variable selector
  return common;
}

} // namespace

Record crossFieldUserCheck(const HString& id, int rule, const std::vector<HString>& control) {
  Record r("139");
  return r.record(crossFieldUserCommon(id)).integer(rule).lines(control);
}

namespace {

// A named subfield of the message, in the repeatable-sequence levels at hand or levelsUp levels
// outside them.
Record& namedSubfield(Record& common, const HString& field, int position, int dataArea,
                      const HString& subfield, int levelsUp) {
  common.raw("1").text(field).integer(position).integer(dataArea).text(subfield);
  // The digit tells whether the levels at hand are left, and the number of steps is written in
  // either case: levelsUp 0 gives "0", 0, false, 0 and levelsUp 2 gives "1", 0, false, 2.
  return common.raw(levelsUp > 0 ? "1" : "0").integer(0).boolean(false).integer(levelsUp);
}

// The common part of a check on a named subfield of the message: the whole value, or its
// characters first..last, compared with the operator given.
Record namedSubfieldCommon(const HString& id, const HString& field, int position, int dataArea,
                           const HString& subfield, int first = 0, int last = 0, int levelsUp = 0,
                           int comparisonOperator = 0) {
  constexpr int subfieldSource = 9;
  Record common("121");
  common.text(id).integer(subfieldSource);
  namedSubfield(common, field, position, dataArea, subfield, levelsUp);
  // Since characters count from 1, a first of 0 is free to mean the whole value. First 3 and last
  // 5 write "1", the operator, false, 3, 5; the defaults write "0", the operator, false, 0, 0.
  common.raw(first > 0 ? "1" : "0").raw(std::to_string(comparisonOperator));
  common.boolean(false).integer(first).integer(last);
  noCondition(common);
  common.integer(0).integer(0);
  return common;
}

// 127 on the named subfield. The literal check holds on a subfield that is not there, whatever
// the operator, and reads the subfield once.
Record subfieldLiteralCheck(const HString& id, const HString& field, int position, int dataArea,
                            const HString& subfield, const HString& literal, int levelsUp,
                            int first, int last, int comparisonOperator) {
  Record r("127");
  r.record(namedSubfieldCommon(id, field, position, dataArea, subfield, first, last, levelsUp,
                               comparisonOperator));
  return r.integer(0).text(literal).shared(dataStringLiteral(literal));
}

} // namespace

Record subfieldEqualsCheck(const HString& id, const HString& field, int position, int dataArea,
                           const HString& subfield, const HString& literal, int levelsUp, int first,
                           int last) {
  constexpr int equalTo = 0;
  return subfieldLiteralCheck(id, field, position, dataArea, subfield, literal, levelsUp, first,
                              last, equalTo);
}

// Not the opposite of subfieldEqualsCheck: with the subfield absent both hold, so NOT over one
// cannot replace the other, and neither proves that the subfield is there.
Record subfieldDiffersCheck(const HString& id, const HString& field, int position, int dataArea,
                            const HString& subfield, const HString& literal, int levelsUp,
                            int first, int last) {
  constexpr int notEqualTo = 1;
  return subfieldLiteralCheck(id, field, position, dataArea, subfield, literal, levelsUp, first,
                              last, notEqualTo);
}

// Returns a bare 121, with no check code around it, for places that need a value and not a
// verdict. It takes no levelsUp, so the address stays in the levels at hand.
Record subfieldValue(const HString& id, const HString& field, int position, int dataArea,
                     const HString& subfield, int first, int last) {
  return namedSubfieldCommon(id, field, position, dataArea, subfield, first, last);
}

Record subfieldComparisonCheck(const HString& id, const std::vector<SubfieldAddress>& subfields,
                               bool different) {
  constexpr int stringComparison = 0;
  // The comparison has no value of its own, hence the common part without an address; what it
  // compares is found through the list below.
  const Record common = crossFieldUserCommon(id);
  // The list only addresses the values: each entry is a plain check naming its subfield.
  std::vector<Record> addresses;
  for (std::size_t i = 0; i < subfields.size(); ++i) {
    const SubfieldAddress& a = subfields[i];
    // Each address gets an id derived from the check's: id "X" with two subfields gives "XS1" and
    // "XS2".
    addresses.push_back(namedSubfieldCommon(id + "S" + HString(std::to_string(i + 1)), a.field,
                                            a.position, a.dataArea, a.subfield, a.first, a.last,
                                            a.levelsUp));
  }
  Record r("137");
  r.record(common);
  // The last integer is a comparison operator with the numbering used above, 0 for equal and 1 for
  // not equal, and it stands after the kind of comparison.
  return r.shared(checkList(addresses)).integer(stringComparison).integer(different ? 1 : 0);
}

// Equal values pass, as the operator is less-or-equal. Comparing as decimal numbers matters: 9
// comes before 10, while as strings "10" would come before "9".
Record ascendingInFieldCheck(const HString& id, const std::vector<std::pair<int, int>>& subfields) {
  constexpr int subfieldSource = 9;
  constexpr int decimalNumber = 2;
  constexpr int lessOrEqual = 3;
  const Record common = crossFieldUserCommon(id);
  std::vector<Record> addresses;
  for (std::size_t i = 0; i < subfields.size(); ++i) {
    Record a("121");
    a.text(id + "S" + HString(std::to_string(i + 1))).integer(subfieldSource);
    // The pair's first number is written as an integer and its second as text, the way
    // namedSubfield writes a data area and a subfield. No field is named in this form.
    a.raw("2").integer(subfields[i].first).text(HString(std::to_string(subfields[i].second)));
    a.raw("0").raw("0").boolean(false).integer(0).integer(0);
    noCondition(a);
    addresses.push_back(a.integer(0).integer(0));
  }
  Record r("137");
  r.record(common);
  return r.shared(checkList(addresses)).integer(decimalNumber).integer(lessOrEqual);
}

Record crossCheckRule(const HString& name, const HString& errorGroup, int errorNumber,
                      const std::vector<HString>& inserts, const HString& cursorId,
                      const std::vector<HString>& postfix) {
  Record r("570");
  // The empty texts and the 0 in this record are slots that this writer leaves unused; they still
  // have to be written to keep the others in place. The operands in postfix are ids from the
  // condition list that accompanies the rules.
  r.text(name).boolean(true).text("").text(errorGroup).integer(errorNumber);
  r.shared(stringList(inserts)).text("").integer(0).text("").text(cursorId);
  return r.shared(condition(postfix)).text("");
}

Record crossCheckRuleList(const std::vector<Record>& rules) {
  Record r("571");
  r.integer(static_cast<int>(rules.size()));
  // Every rule is preceded by its number, counted from 1 in list order, so a rule put in the
  // middle renumbers those behind it.
  for (std::size_t i = 0; i < rules.size(); ++i)
    r.integer(static_cast<int>(i + 1)).record(rules[i]);
  return r;
}

// first and last count characters of the network text, not of the literal as written.
// NetworkLayout passes escaped literals for that reason with a separate length: a block named ABCD
// begins with ":16R:ABCD" and CR LF, 5 + 4 + 2 = 11 characters, although the escaped literal is 17
// long.
Record networkTextLiteralCheck(const HString& id, int comparisonOperator, int first, int last,
                               const HString& literal) {
  Record r = networkTextCheck("127", id, 1, comparisonOperator, first, last);
  return r.integer(0).text(literal).shared(dataStringLiteral(literal));
}

Record networkTextRangeCheck(const HString& id, int first, int last, const HString& minimum,
                             const HString& maximum) {
  Record r = networkTextCheck("134", id, 1, 0, first, last);
  return r.raw("0").text(minimum).text(maximum);
}

// Uses part 0, the whole text, so first and last stay 0. The true with a list is the fixed-length
// form that characterSetCheckFixed also writes, here with a single length.
Record networkTextLengthCheck(const HString& id, int length) {
  Record r = networkTextCheck("126", id, 0, 0, 0, 0);
  return r.boolean(true).shared(integerList({length}));
}

Record separationLength(int length) {
  Record r("101");
  r.integer(length);
  return noCondition(r);
}

Record separationSet(int maximum, const HString& key, int mode, int first, int last) {
  Record r("103");
  r.integer(maximum).text(key).raw(std::to_string(mode)).integer(first).integer(last);
  return noCondition(r);
}

Record separationAll() {
  Record r("104");
  return noCondition(r);
}

Record separationCharacter(const HString& separator) {
  Record r("102");
  r.text(separator).raw("1");
  return noCondition(r);
}

Record separationList(const std::vector<Record>& separations) {
  Record r("100");
  r.integer(static_cast<int>(separations.size()));
  // Each separation is preceded by the length of its finished record, so it must be complete,
  // trailer included, before it gets here; a field appended later would make the length wrong.
  for (const Record& s : separations) r.integer(static_cast<int>(s.length())).record(s);
  return r;
}

Record subfieldNetFixed(int length, int presence, const HString& start, const HString& end) {
  Record r = subfieldNetHead(presence, start, end);
  // Everything from the true to the last empty text belongs to the fixed-length choice.
  // subfieldNetFixedIdentified repeats this run and has to stay in step with it.
  r.boolean(true).integer(length).boolean(false).text(" ").boolean(false).boolean(false).text("");
  r.boolean(false).text("");
  return subfieldNetTail(r);
}

Record subfieldNetSeparated(const std::vector<Record>& separations, int presence,
                            const HString& start) {
  Record r = subfieldNetHead(presence, start);
  r.boolean(false).shared(separationList(separations));
  return subfieldNetTail(r);
}

Record subfieldNetFixedIdentified(int length, int presence, const HString& start,
                                  const std::vector<Record>& checks,
                                  const std::vector<HString>& condition) {
  Record r = subfieldNetHead(presence, start);
  r.boolean(true).integer(length).boolean(false).text(" ").boolean(false).boolean(false).text("");
  r.boolean(false).text("");
  // This is the always-write-end flag that subfieldNetTail would write. The parameter named
  // condition hides the function of that name in this body, so the condition is written through
  // identifiedBy.
  r.boolean(false);
  identifiedBy(r, checks, condition);
  return r.integer(0).lines({});
}

Record subfieldNetRest(int presence, const HString& start) {
  return subfieldNetSeparated({separationAll()}, presence, start);
}

Record subfieldNetUpTo(const HString& separator, int presence, const HString& start) {
  // The list keeps the order given: the separator first, the separation that takes everything
  // second.
  return subfieldNetSeparated({separationCharacter(separator), separationAll()}, presence, start);
}

Record dataAreaNet(const HString& start, const HString& end, int presence) {
  Record r("003");
  r.text(start).text(end).boolean(false).raw(std::to_string(presence)).boolean(false);
  return noCondition(r);
}

Record dataAreaNetIdentified(const HString& end, int presence, const std::vector<Record>& checks,
                             const std::vector<HString>& condition) {
  Record r("003");
  // The start separator is written empty, as the checks tell whether the area is there. Apart from
  // that and the trailer, the fields are those of dataAreaNet.
  r.text("").text(end).boolean(false).raw(std::to_string(presence)).boolean(false);
  return identifiedBy(r, checks, condition);
}

Record networkIdList(const HString& networkId, int ruleKind, const Record& rule) {
  // The extra braces make a list of one (id, rule) pair and so pick the overload below, which
  // alone knows the layout of 531.
  return networkIdList({{networkId, rule}}, ruleKind);
}

// Taken by value because it is sorted here, leaving the caller's list as it was. The sort is
// stable and drops nothing: rules with the same id all go out, in the order given. One rule kind
// holds for the whole list.
Record networkIdList(std::vector<std::pair<HString, Record>> rules, int ruleKind) {
  // The readers want the ids in ascending order.
  std::stable_sort(rules.begin(), rules.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  Record r("531");
  r.integer(static_cast<int>(rules.size()));
  for (const auto& [networkId, rule] : rules)
    r.code("530").text(networkId).integer(ruleKind).boolean(false).record(rule);
  return r.integer(0); // no alias groups
}

Record characterSet(const HString& key, const HString& description, const HString& characters) {
  return Record("016").text(key).integer(0).text(description).text(characters);
}

HString characterSetTable(const std::string& stamp, const std::vector<Record>& sets) {
  return testkit::tableText(tableDigit::characterSet, stamp, sets);
}

Record application(const HString& id, const HString& title,
                   const std::vector<HString>& categories) {
  return Record("580").text(id).text(title).shared(stringList(categories));
}

HString applicationTable(const std::string& stamp,
                         const std::vector<HString>& characterSetCategories,
                         const std::vector<Record>& applications,
                         const std::vector<HString>& determinationTables,
                         const HString& envelopeTable) {
  // The category lists are counted entries whose count is read and not used.
  const TableKind* kind = tableKind(tableDigit::application);
  // Written by hand, not through testkit::tableText as the other tables are, because two category
  // lists and the envelope table name stand around the applications. The kind is dereferenced at
  // once, so tableKind must know the application digit.
  Record r;
  r.raw(kind->marker).integer(tableFormatLevel).raw(stamp).raw(kind->code);
  // The number of applications belongs to the table's head and comes before the character set
  // categories, not next to the applications it counts.
  r.integer(static_cast<int>(applications.size()));
  r.integer(0).record(stringList(characterSetCategories));
  for (const Record& a : applications) r.record(a);
  r.integer(0).record(stringList(determinationTables));
  return r.text(envelopeTable).str();
}

Record determinationByExit(int exitNumber, const std::vector<HString>& controlData) {
  // The 1 marks the form that names an exit; defaultSettingByExit starts with the same 1, empty
  // text and exit number.
  return Record("590").integer(1).text("").integer(exitNumber).lines(controlData);
}

Record determinationByRecognition(const HString& beginning, const HString& category,
                                  const HString& type) {
  namespace d = testkit::determination;
  // An empty beginning would ask for characters 1 to 0, so it is refused before a record is built.
  if (beginning.isEmpty()) throw std::out_of_range("a recognised beginning is not empty");
  const int notEqualTo = 1;
  // The test is turned round: the check holds when the text does not begin as expected, and the
  // program then answers not applicable. For "{1:" it compares characters 1 to 3. The length is
  // counted from the string itself, so the beginning must be given without escapes; "\x0D" would
  // count as four characters.
  Record differs = checkList({networkTextLiteralCheck(
      "RB", notEqualTo, 1, static_cast<int>(beginning.length()), beginning)});
  const int notApplicable = 1;
  // The "RB" in the condition has to match the id of the check above, since that is how the
  // instruction finds it.
  Record program = d::program({d::ifChecks(1, "", {"RB"}, notApplicable, 0, differs)});
  return d::byInstruction(beginning, d::dataString({{0, category}}), d::dataString({{0, type}}),
                          d::dataString({}), d::dataString({}), program);
}

HString determinationTable(const std::string& stamp, const std::vector<Record>& rules) {
  return testkit::tableText(tableDigit::determination, stamp, rules);
}

Record codeWordTable(const HString& name, const StringPairs& words) {
  return Record("190").text(name).shared(stringPairList(words));
}

HString codeWordTableFile(const std::string& stamp, const std::vector<Record>& tables) {
  return testkit::tableText(tableDigit::codeWord, stamp, tables);
}

Record envelope(const HString& id, const HString& menuTitle, const HString& category,
                const HString& type) {
  return Record("550").text(id).text(menuTitle).text(category).text(type);
}

HString envelopeTable(const std::string& stamp, const std::vector<Record>& envelopes) {
  return testkit::tableText(tableDigit::envelope, stamp, envelopes);
}

Record dataStringLiteral(const HString& text) {
  Record r("595");
  // A data string is a counted list of parts. This one has a single part, whose 0 marks literal
  // text, as in the parts that determinationByRecognition passes.
  return r.integer(1).code("594").integer(0).text(text);
}

Record defaultSettingLiteral(const HString& field, int position, int dataArea,
                             const HString& subfield, const HString& value) {
  Record r("560");
  // The 0 marks a setting with an address and a value; defaultSettingByExit writes 1 and an exit
  // number instead. Both forms close with the empty condition and a false.
  r.integer(0)
      .text("")
      .boolean(false)
      .text(field)
      .integer(position)
      .boolean(false)
      .integer(dataArea)
      .text(subfield);
  // Header fields stand outside every repeatable sequence: explicitly no levels, which a group
  // that a message or a category names may use (the caller's levels it may not).
  r.raw("2").boolean(false).integer(0).shared(integerList({}));
  r.raw("0"); // and its message levels
  r.text("").shared(dataStringLiteral(value));
  noCondition(r);
  return r.boolean(false);
}

Record defaultSettingByExit(int exitNumber) {
  Record r("560");
  r.integer(1).text("").integer(exitNumber).lines({});
  noCondition(r);
  return r.boolean(false);
}

Record defaultSettingGroup(const HString& name, const std::vector<Record>& settings) {
  Record r("561");
  // Settings keep the order given. The group ends with a check list alone, with no condition text
  // or condition after it, so noCondition does not fit here.
  r.text(name).integer(static_cast<int>(settings.size()));
  for (const Record& s : settings) r.record(s);
  return r.shared(checkList({}));
}

HString defaultSettingTable(const std::string& stamp, const std::vector<Record>& groups) {
  return testkit::tableText(tableDigit::defaultSetting, stamp, groups);
}

} // namespace tablegen
