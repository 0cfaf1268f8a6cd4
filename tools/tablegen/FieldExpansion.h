// The expansion of a field's format into the checks, conditions and network rules of its data
// areas and subfields, under one network id.
#pragma once

#include "FormatNotation.h"
#include "Records.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tablegen {

// A numbered check rule that a subfield names, and its control data lines.
struct SubfieldRule {
  int rule = 0;
  std::vector<HString> control;
};

// A test of a subfield's characters when the first subfield of its data area holds a value (the
// number of a numbered line): they are a code word of a table, or a date.
struct ByLineNumber {
  HString number;
  // Not empty: the test applies to a subfield that does not begin with this (in place of the
  // number), such as a party identifier that is no account.
  HString unlessPrefix;
  HString table;   // empty: a date of dateFormat, or the literal
  HString literal; // not empty: the characters are this text
  int dateFormat = 0;
  int first = 1;
  int last = 1;
};

// What the notation does not say: subfields (numbered from 1 across the field) that hold dates
// or code words.
struct FieldMeaning {
  std::map<int, int> dateFormats;        // subfield → date format code (27 YYMMDD, 20 CCYYMMDD)
  std::map<int, HString> codeWordTables; // subfield → code word table
  std::set<int> codesNotListed;          // of them, those not chosen from a list on the screen
  HString codeWordCategory;              // the .CDT that holds them
  int amountDecimals = 2;                // most decimals of an amount ("d")
  std::map<int, std::vector<Record>> separations; // subfield → separations the source gives
  std::set<int> retyped;                          // subfields keyed again in a retype request
  // In a tagged text: the tags that open the field's later lines, each line an item of its own
  // that ends in 0xFF (the telex address lines ":FA1:" to ":FA3:" after ":FA0:").
  std::vector<HString> lineTags;
  // The error group whose texts name a refused value's fault (none: the generic text), the
  // subfields that hold a currency code, and the network's error code of a subfield where the
  // kind of its value does not give it.
  HString errorGroup;
  std::set<int> currencies;
  std::map<int, HString> networkErrors;
  // Subfields whose refusal text the table names (a subfield under a check rule, whose one text
  // must name what the rule refuses as well as its format), by its number in the error group.
  std::map<int, int> errorNumbers;
  // The network's rule that no line after the first begins with ":" or "-".
  bool linesNotTags = false;
  std::map<int, HString> codeWordLists; // subfield → its code words, for the error text
  std::map<int, std::vector<SubfieldRule>> rules; // subfield → check rules, in source order
  // Amount subfield → the subfield of its currency: the amount has no more decimals than the
  // currency, whose count the code word tables of currencyDecimalTables give (decimals → table);
  // a currency of none of them takes amountDecimals.
  std::map<int, int> currencyDecimals;
  // Subfield → the subfields (data area, subfield in it) whose numbers go up with its own, so
  // that the numbered lines of a field stand in order.
  std::map<int, std::vector<std::pair<int, int>>> inOrder;
  std::map<int, std::vector<ByLineNumber>> byLineNumber; // subfield → its tests, in source order
  std::map<int, HString> currencyDecimalTables;
};

struct SubfieldRecords {
  int status = 0; // 0 mandatory, 1 optional
  bool retype = false;
  HString errorGroup; // the override error: its group, number and inserts
  int errorNumber = 0;
  std::vector<HString> errorInserts;
  std::vector<Record> checks;
  Record condition;
  Record network; // 531 of the network id
};

struct DataAreaRecords {
  int status = 0;
  Record network; // 531 of the network id
  std::vector<SubfieldRecords> subfields;
};

// The character set that separations scan a class by: the class's own, digits and the decimal
// comma for amounts.
inline constexpr const char* decimalSetKey = "Decimal";

// Identify checks over the network text at the cursor and the condition over their results
// (postfix), for the parts of a field that have no separator of their own.
struct IdentifyCondition {
  std::vector<Record> checks;
  std::vector<HString> condition;
};
// A later line: the text does not begin with ":" (a field) or "-" (the end of the text).
IdentifyCondition lineIdentify();
// An optional line whose first subfield has a prefix: the text begins with it.
IdentifyCondition prefixIdentify(const std::string& prefix);
// An optional fixed subfield whose prefix the next one shares ("[/1!a][/34x]"): the prefix, its
// characters (letters or digits), then the prefix again, CR LF or the end of the text. None for
// other subfields.
std::optional<IdentifyCondition> sharedPrefixIdentify(const SubfieldFormat& s,
                                                      const SubfieldFormat* next);

// The override errors of the sample error group, by what a subfield holds.
namespace sampleError {
inline constexpr int date = 8001;
inline constexpr int longDate = 8002;
inline constexpr int time = 8003;
inline constexpr int amount = 8004;
inline constexpr int currency = 8005;
inline constexpr int codeWord = 8006;
inline constexpr int codeWordNotListed = 8007; // a code word of a table too long to list
inline constexpr int characters = 8010; // + 2 per class (n a c x y z), + 1 when of fixed length
inline constexpr int line = 8030;       // a later line of set X, which must not begin a tag
inline constexpr int slashes = 8040;    // a reference of set X under the network's slash rule
} // namespace sampleError

// The network rules of the data areas end each area at CR LF; the field's own end separator is
// its entry's business.
std::vector<DataAreaRecords> expandField(const FieldFormat& format, const FieldMeaning& meaning,
                                         const HString& networkId);

} // namespace tablegen
