// Writers of the one-line table records, one function per record code, composed bottom-up
// through the system's own field writers. They refuse what a table cannot hold (std::out_of_range
// from the builder for integers past 99999 and texts past 999 characters).
#pragma once

#include <halden/HString.h>
#include <testkit/RuleRecordBuilder.h>

#include <string>
#include <utility>
#include <vector>

namespace tablegen {

using Record = testkit::RuleRecordBuilder;
using StringPairs = std::vector<std::pair<HString, HString>>;

// Table kind digits of the loaded-table entry.
namespace tableDigit {
inline constexpr int application = 0;
inline constexpr int envelope = 1;
inline constexpr int codeWord = 4;
inline constexpr int determination = 5;
inline constexpr int defaultSetting = 6;
inline constexpr int characterSet = 7;
} // namespace tableDigit

// Generic records.
Record integerList(const std::vector<int>& values);             // 013
Record stringList(const std::vector<HString>& values);          // 015
Record stringPair(const HString& first, const HString& second); // 018
Record stringPairList(const StringPairs& pairs);                // 019
// 110 over postfix tokens: "AND", "OR", "NOT", anything else is a check id.
Record condition(const std::vector<HString>& postfix);
Record checkList(const std::vector<Record>& checks); // 120

// Checks (a code, the common part 121, then the kind's own fields). The common part is the one
// of a check on the value handed in: condition source 9, reference level 0, no part selection.
Record commonCheckPart(const HString& id); // 121
Record characterSetCheck(const HString& id, const HString& key, int minLength,
                         int maxLength); // 123 variable
Record characterSetCheckFixed(const HString& id, const HString& key,
                              const std::vector<int>& lengths);     // 123 fixed
Record dateCheck(const HString& id, int formatCode);                // 125
Record amountCheck(const HString& id, int maxLength, int decimals); // 122, comma notation
Record codeWordCheck(const HString& id, const HString& category, const HString& table); // 124
// 127 on another subfield of the field and data area at hand: it equals the literal.
Record literalCheckOf(const HString& id, const HString& subfield, const HString& literal);
// 124 and 125 on the characters first..last of the value at hand.
Record codeWordPartCheck(const HString& id, const HString& category, const HString& table,
                         int first, int last);
Record datePartCheck(const HString& id, int formatCode, int first, int last);
// 124 on another subfield of the field and data area at hand.
Record codeWordCheckOf(const HString& id, const HString& subfield, const HString& category,
                       const HString& table);
// 127 on the value handed in: its characters first..last compared with a literal (operator 0
// equal, 1 not equal).
Record valueLiteralCheck(const HString& id, int comparisonOperator, int first, int last,
                         const HString& literal);
// 132: a numbered check rule of the rule exits with its control data lines.
Record userCheck(const HString& id, int rule, const std::vector<HString>& control);

// Cross-field checks, for the cross-field condition list of a message: a numbered cross-field
// rule with its control data lines (139), and a test that a subfield of the message equals a
// literal (127 on the subfield's value).
Record crossFieldUserCheck(const HString& id, int rule, const std::vector<HString>& control);
// The value's characters first..last (0: the whole value) equal the literal, or the subfield is
// not there.
Record subfieldEqualsCheck(const HString& id, const HString& field, int position, int dataArea,
                           const HString& subfield, const HString& literal, int levelsUp = 0,
                           int first = 0, int last = 0);
// The same characters differ from the literal, or the subfield is not there: negated, the subfield
// is there and equals it.
Record subfieldDiffersCheck(const HString& id, const HString& field, int position, int dataArea,
                            const HString& subfield, const HString& literal, int levelsUp = 0,
                            int first = 0, int last = 0);
// 121 alone, a check whose only work is the value it collects as related data: the named
// subfield's whole value, or its characters first..last.
Record subfieldValue(const HString& id, const HString& field, int position, int dataArea,
                     const HString& subfield, int first = 0, int last = 0);
// 137: the values present of the subfields (or of their characters first..last) are all equal,
// or, different, no two of them are; an absent one takes no part.
struct SubfieldAddress {
  HString field;
  int position = 1;
  int dataArea = 1;
  HString subfield;
  int first = 0;
  int last = 0;
  // Occurrence levels to leave: 1 reads a field outside the repeatable sequence whose
  // occurrence is at hand.
  int levelsUp = 0;
};
Record subfieldComparisonCheck(const HString& id, const std::vector<SubfieldAddress>& subfields,
                               bool different);
// 137 over subfields of the field at hand, each a data area and its subfield: the numbers they
// hold go up (or stay), an absent one taking no part.
Record ascendingInFieldCheck(const HString& id, const std::vector<std::pair<int, int>>& subfields);
// 570: the condition over the cross-field results and the checking error when it is false:
// error number 0 takes the text of the result that failed, else the numbered text of the error
// group; the cursor goes to the result of cursorId.
Record crossCheckRule(const HString& name, const HString& errorGroup, int errorNumber,
                      const std::vector<HString>& inserts, const HString& cursorId,
                      const std::vector<HString>& postfix);
Record crossCheckRuleList(const std::vector<Record>& rules); // 571

// Checks on the network text at the cursor (condition source 11), for identify conditions: the
// characters first..last of the text from the cursor on (blanks past its end) compared with a
// literal (operator 0 equal, 1 not equal), between two bounds, or the length of the whole rest.
Record networkTextLiteralCheck(const HString& id, int comparisonOperator, int first, int last,
                               const HString& literal); // 127
Record networkTextRangeCheck(const HString& id, int first, int last, const HString& minimum,
                             const HString& maximum);         // 134, string range
Record networkTextLengthCheck(const HString& id, int length); // 126, fixed

// Network rules.
inline constexpr int presenceAlways = 3;
inline constexpr int presenceOptional = 1;
inline constexpr int presenceOptionalAtEnd = 2;
Record separationLength(int length); // 101
Record separationAll();              // 104
// 103: mode 1 runs while the characters are in the set (at most maximum of them); mode 2 takes
// min(rest, maximum) when positions first..last all are in it, else does not apply.
Record separationSet(int maximum, const HString& key, int mode, int first, int last);
Record separationCharacter(const HString& separator);          // 102, the separator left out
Record separationList(const std::vector<Record>& separations); // 100
// end: the literal written after it (the "//" before a sign), empty for none.
Record subfieldNetFixed(int length, int presence, const HString& start = HString(),
                        const HString& end = HString()); // 011, fixed length
Record subfieldNetRest(int presence,
                       const HString& start = HString()); // 011, the rest of the data area
// 011 up to the separator that opens the next subfield, else the rest of the data area.
Record subfieldNetUpTo(const HString& separator, int presence, const HString& start = HString());
// 011 by a list of separations.
Record subfieldNetSeparated(const std::vector<Record>& separations, int presence,
                            const HString& start = HString());
// 011 of a fixed length after its start separator, there when its identify checks say so.
Record subfieldNetFixedIdentified(int length, int presence, const HString& start,
                                  const std::vector<Record>& checks,
                                  const std::vector<HString>& condition);
Record dataAreaNet(const HString& start, const HString& end, int presence); // 003
// 003 found by its identify checks and the condition over them.
Record dataAreaNetIdentified(const HString& end, int presence, const std::vector<Record>& checks,
                             const std::vector<HString>& condition);
// 531 holding one network id whose rule kind is 1 (003) or 2 (011).
Record networkIdList(const HString& networkId, int ruleKind, const Record& rule);
// 531 of several network ids of one rule kind, each with its rule, in ascending id order.
Record networkIdList(std::vector<std::pair<HString, Record>> rules, int ruleKind);

// Tables.
Record characterSet(const HString& key, const HString& description,
                    const HString& characters); // 016
HString characterSetTable(const std::string& stamp, const std::vector<Record>& sets);
Record application(const HString& id, const HString& title,
                   const std::vector<HString>& categories); // 580
HString applicationTable(const std::string& stamp,
                         const std::vector<HString>& characterSetCategories,
                         const std::vector<Record>& applications,
                         const std::vector<HString>& determinationTables,
                         const HString& envelopeTable);
Record determinationByExit(int exitNumber, const std::vector<HString>& controlData); // 590, kind 1
// 590 by instruction: the category and type given, for a text that begins with the literal; the
// rule does not apply to any other.
Record determinationByRecognition(const HString& beginning, const HString& category,
                                  const HString& type);
HString determinationTable(const std::string& stamp, const std::vector<Record>& rules);
Record codeWordTable(const HString& name, const StringPairs& words); // 190
HString codeWordTableFile(const std::string& stamp, const std::vector<Record>& tables);

// Envelopes (".EDT"), searched by halves: the caller gives them in ascending id order.
Record envelope(const HString& id, const HString& menuTitle, const HString& category,
                const HString& type); // 550
HString envelopeTable(const std::string& stamp, const std::vector<Record>& envelopes);

// Default settings (".DST"): a literal written into a subfield when a message is created.
Record dataStringLiteral(const HString& text); // 595 of one literal 594
Record defaultSettingLiteral(const HString& field, int position, int dataArea,
                             const HString& subfield,
                             const HString& value); // 560 by expression
Record defaultSettingByExit(int exitNumber);        // 560 by the default setting exit
Record defaultSettingGroup(const HString& name, const std::vector<Record>& settings); // 561
HString defaultSettingTable(const std::string& stamp, const std::vector<Record>& groups);

} // namespace tablegen
