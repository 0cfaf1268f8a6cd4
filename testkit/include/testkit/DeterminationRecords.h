// Record builders of message determination: position and data string expressions, the four
// instructions, programs, rules by instruction and by exit. Tables are testkit::tableText(5, ...).
#pragma once

#include <testkit/RuleRecordBuilder.h>

#include <vector>

namespace testkit::determination {

// Elements stand in postfix order, operands before their operator: {1, "P"}, {0, "1"}, {2, "+"} is
// P + 1.
struct Element {
  int kind; // position expression: 0 number, 1 result, 2 operator; data string: 0 literal, 1 result
  HString string;
};

// Writes the element count first, then code, kind and text for each element. An empty list is
// valid and leaves a record that holds just the count 0.
inline RuleRecordBuilder expression(std::string_view listCode, std::string_view elementCode,
                                    const std::vector<Element>& elements) {
  RuleRecordBuilder record(listCode);
  record.integer(static_cast<int>(elements.size()));
  for (const Element& e : elements) record.code(elementCode).integer(e.kind).text(e.string);
  return record;
}
inline RuleRecordBuilder position(const std::vector<Element>& elements) {
  return expression("597", "596", elements);
}
// The number travels as text in a single element of kind 0, like any other operand.
inline RuleRecordBuilder at(int n) { return position({{0, HString(n)}}); }
inline RuleRecordBuilder dataString(const std::vector<Element>& elements) {
  return expression("595", "594", elements);
}

// Instruction kind 0: stores a piece of the source under id, which later elements of kind 1 can
// name.
inline RuleRecordBuilder data(const HString& id, int source, const HString& sourceId,
                              const RuleRecordBuilder& start, const RuleRecordBuilder& end) {
  RuleRecordBuilder r("592");
  r.integer(0).text(id).integer(source).text(sourceId);
  // Start and end are written for sources 0 and 1 only; any other source ignores both arguments,
  // which is why literal can pass empty builders.
  if (source == 0 || source == 1) r.text("").record(start).text("").record(end);
  return r;
}
inline RuleRecordBuilder cut(const HString& id, int start, int end) {
  return data(id, 1, "", at(start), at(end));
}
// The literal itself goes into the slot that otherwise names the source.
inline RuleRecordBuilder literal(const HString& id, const HString& text) {
  return data(id, 2, text, RuleRecordBuilder(), RuleRecordBuilder());
}
// Instruction kind 3. It has a start but no end, and the start is written whatever the source is.
inline RuleRecordBuilder scan(const HString& id, int source, const HString& sourceId,
                              const RuleRecordBuilder& start, const HString& searched) {
  RuleRecordBuilder r("592");
  return r.integer(3).text(id).integer(source).text(sourceId).text("").record(start).text(searched);
}
inline RuleRecordBuilder emptyCheckList() { return RuleRecordBuilder("120").integer(0); }
// A condition that names one check result, or none (always true).
inline RuleRecordBuilder condition(const std::vector<HString>& ids) {
  // Every id becomes a plain 112 element, even "&" or "|", and nothing is written between two ids,
  // so pass one at most.
  RuleRecordBuilder r("110");
  r.integer(static_cast<int>(ids.size()));
  for (const HString& id : ids) r.shared(RuleRecordBuilder("112").text(id));
  return r;
}
// The kind must not be 2: that value announces the layout ifScan writes, with an operator and a
// position in place of checks and condition.
inline RuleRecordBuilder ifChecks(int kind, const HString& sourceId,
                                  const std::vector<HString>& conditionIds, int action, int label,
                                  const RuleRecordBuilder& checks = emptyCheckList()) {
  RuleRecordBuilder r("592");
  r.integer(1).integer(kind).text(sourceId).shared(checks).text("").shared(condition(conditionIds));
  return r.integer(action).text("").integer(label);
}
inline RuleRecordBuilder ifScan(const HString& sourceId, int op, const RuleRecordBuilder& against,
                                int action, int label) {
  RuleRecordBuilder r("592");
  r.integer(1).integer(2).text(sourceId).integer(op).text("").record(against);
  return r.integer(action).text("").integer(label);
}
// The name is not what a jump refers to: ifChecks and ifScan carry an integer.
inline RuleRecordBuilder label(const HString& name) {
  return RuleRecordBuilder("592").integer(2).text(name);
}
// Keep the order of instructions when editing, since the jump numbers in ifChecks and ifScan
// depend on it.
inline RuleRecordBuilder program(const std::vector<RuleRecordBuilder>& instructions) {
  RuleRecordBuilder r("593");
  r.integer(static_cast<int>(instructions.size()));
  for (const RuleRecordBuilder& i : instructions) r.record(i);
  return r;
}

// Kind 0 marks a rule by instruction. The four expressions go out in the fixed order category,
// type, version, release, and may use results the program stores.
inline RuleRecordBuilder byInstruction(const HString& description,
                                       const RuleRecordBuilder& category,
                                       const RuleRecordBuilder& type,
                                       const RuleRecordBuilder& version,
                                       const RuleRecordBuilder& release,
                                       const RuleRecordBuilder& instructions) {
  RuleRecordBuilder r("590");
  r.integer(0).text(description);
  // The list holds pointers so that the builders are not copied.
  for (const RuleRecordBuilder* e : {&category, &type, &version, &release}) r.text("").shared(*e);
  return r.record(instructions);
}
// Pass a kind other than 0, which would announce the layout of byInstruction.
inline RuleRecordBuilder byExit(int kind, int exitNumber,
                                const std::vector<HString>& controlData = {}) {
  return RuleRecordBuilder("590").integer(kind).text("").integer(exitNumber).lines(controlData);
}

// A table that tries, in order: a loop over every "{" that never applies, exit 1, a program
// that cuts the type behind "{2:" at a place named by the text's own digits, and exit 7.
inline HString sampleTable() {
  // P starts at "0", so the first scan begins at 1 and each later one just behind the last hit.
  // Counting instructions from 0, jump number 1 is the label "again" and 7 the instruction after
  // the label "end"; adding or removing an instruction shifts them.
  RuleRecordBuilder loop = byInstruction(
      "Loop", dataString({}), dataString({}), dataString({}), dataString({}),
      program({literal("P", "0"), label("again"),
               scan("P", 1, "", position({{1, "P"}, {0, "1"}, {2, "+"}}), "{"),
               ifScan("P", 0, at(0), 0, 7),
               data("C", 1, "", position({{1, "P"}}), position({{1, "P"}, {0, "1"}, {2, "+"}})),
               ifScan("P", 4, at(0), 0, 1), label("end"), ifScan("P", 4, at(0), 1, 0)}));
  // With "{2:I103" found at B = 30, T runs from 34 to 36, where 103 stands; T1 is then "1" and the
  // category "SWIFTC1". N is used as a number: N = 2 makes X run from 2 to 2 * 2 = 4 within T.
  RuleRecordBuilder cutting = byInstruction(
      "Cut", dataString({{0, "SWIFTC"}, {1, "T1"}}), dataString({{1, "T"}}), dataString({{1, "N"}}),
      dataString({{1, "B"}}),
      program({scan("B", 1, "", at(1), "{2:"), ifScan("B", 0, at(0), 1, 0),
               data("T", 1, "", position({{1, "B"}, {0, "4"}, {2, "+"}}),
                    position({{1, "B"}, {0, "6"}, {2, "+"}})),
               data("T1", 0, "T", at(1), at(1)), cut("N", 4, 5),
               data("X", 0, "T", position({{1, "N"}}), position({{1, "N"}, {1, "N"}, {2, "*"}}))}));
  return tableText(5, "T2024010101A", {loop, byExit(1, 1), cutting, byExit(1, 7)});
}

} // namespace testkit::determination
