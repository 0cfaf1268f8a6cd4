// Notation to records: each subfield gets the character set (or amount) check of its class and
// length, the date or code word check its meaning adds, a condition that all of them hold, and
// network rules that find it by length or by the separator of what follows it.
#include "FieldExpansion.h"

#include <algorithm>
#include <utility>

namespace tablegen {

namespace {

constexpr int subfieldRuleKind = 2;
constexpr int dataAreaRuleKind = 1;
const HString lineEnd = "\\x0D\\x0A";
const HString itemEnd = "\\xFF";

constexpr int equalTo = 0;
constexpr int notEqualTo = 1;

// An optional subfield with a prefix is there when its prefix is; a prefix written whatever the
// subfield holds is always there.
int presenceOf(const SubfieldFormat& s) {
  return s.optional && !s.prefixAlways ? presenceOptional : presenceAlways;
}

// The sign "N" is there when the text begins with it and, before a currency, when the currency
// then still ends in a letter: "NOK1" is a currency and an amount, "NNOK1" a negative one.
IdentifyCondition signIdentify(const SubfieldFormat* next) {
  IdentifyCondition out{{networkTextLiteralCheck("SN", equalTo, 1, 1, "N")}, {"SN"}};
  if (next && next->charClass == 'a' && next->fixed && next->prefix.empty()) {
    const int last = next->length + 1;
    out.checks.push_back(networkTextRangeCheck("SC", last, last, "A", "Z"));
    out.condition.insert(out.condition.end(), {"SC", "AND"});
  }
  return out;
}

// The check rule of the network's slash rule for references (T26).
constexpr int slashRule = 26;

bool namesRule(const FieldMeaning& meaning, int subfield, int rule) {
  auto rules = meaning.rules.find(subfield);
  if (rules == meaning.rules.end()) return false;
  for (const SubfieldRule& r : rules->second)
    if (r.rule == rule) return true;
  return false;
}

// The override error that names what is wrong with a refused value: its number and inserts (the
// network's error code and a space, the length, the decimals). One override text stands for every
// check of the subfield, so a subfield under a check rule says what that rule refuses too.
void overrideError(SubfieldRecords& out, const SubfieldFormat& s, int number, bool laterLine,
                   const FieldMeaning& meaning) {
  if (meaning.errorGroup.isEmpty()) return;
  static const std::string classes = "nacxyz";
  HString code;
  int error = 0;
  if (auto date = meaning.dateFormats.find(number); date != meaning.dateFormats.end()) {
    error = date->second == 27  ? sampleError::date
            : date->second == 4 ? sampleError::time
                                : sampleError::longDate;
    code = "T50";
  } else if (s.charClass == 'd') {
    error = sampleError::amount;
    code = "T40";
  } else if (meaning.currencies.count(number)) {
    error = sampleError::currency;
    code = "T52";
  } else if (meaning.codeWordTables.count(number)) {
    error = meaning.codesNotListed.count(number) ? sampleError::codeWordNotListed
                                                 : sampleError::codeWord;
  } else if (laterLine && s.charClass == 'x') {
    error = sampleError::line;
  } else if (s.charClass == 'x' && !s.fixed && namesRule(meaning, number, slashRule)) {
    error = sampleError::slashes;
    code = "T26";
  } else if (std::size_t c = classes.find(s.charClass); c != std::string::npos) {
    error = sampleError::characters + 2 * static_cast<int>(c) + (s.fixed ? 1 : 0);
  } else {
    return;
  }
  if (auto given = meaning.networkErrors.find(number); given != meaning.networkErrors.end())
    code = given->second;
  if (auto named = meaning.errorNumbers.find(number); named != meaning.errorNumbers.end())
    error = named->second;
  out.errorGroup = meaning.errorGroup;
  out.errorNumber = error;
  out.errorInserts = {code.isEmpty() ? HString() : code + ": ", HString(std::to_string(s.length)),
                      HString(std::to_string(meaning.amountDecimals))};
}

SubfieldRecords expandSubfield(const SubfieldFormat& s, const SubfieldFormat* next, int number,
                               bool laterLine, const FieldMeaning& meaning,
                               const HString& networkId) {
  SubfieldRecords out;
  out.status = s.optional ? 1 : 0;
  out.retype = meaning.retyped.count(number) != 0;
  std::vector<HString> ids;
  // With its currency's decimals: the format's check takes the most any currency has, then the
  // currency's table (or, in none, the field's own count) limits them.
  std::vector<HString> extraCondition;
  auto currency = meaning.currencyDecimals.find(number);
  if (s.charClass == 'd' && currency != meaning.currencyDecimals.end()) {
    int most = meaning.amountDecimals;
    for (const auto& [decimals, table] : meaning.currencyDecimalTables)
      most = std::max(most, decimals);
    out.checks.push_back(amountCheck("AM", s.length, most));
    ids.push_back("AM");
    const HString of(std::to_string(currency->second));
    std::vector<HString> inNone;
    for (const auto& [decimals, table] : meaning.currencyDecimalTables) {
      const HString digits(std::to_string(decimals));
      out.checks.push_back(codeWordCheckOf("C" + digits, of, meaning.codeWordCategory, table));
      out.checks.push_back(amountCheck("A" + digits, s.length, decimals));
      extraCondition.insert(extraCondition.end(), {"C" + digits, "NOT", "A" + digits, "OR", "AND"});
      inNone.insert(inNone.end(), {"C" + digits});
      if (inNone.size() > 1) inNone.push_back("OR");
    }
    out.checks.push_back(amountCheck("AO", s.length, meaning.amountDecimals));
    if (inNone.empty()) {
      extraCondition.insert(extraCondition.end(), {"AO", "AND"});
    } else {
      extraCondition.insert(extraCondition.end(), inNone.begin(), inNone.end());
      extraCondition.insert(extraCondition.end(), {"AO", "OR", "AND"});
    }
  } else if (s.charClass == 'd') {
    out.checks.push_back(amountCheck("AM", s.length, meaning.amountDecimals));
    ids.push_back("AM");
  } else if (s.fixed) {
    out.checks.push_back(characterSetCheckFixed("CS", characterSetKeyOf(s.charClass), {s.length}));
    ids.push_back("CS");
  } else {
    out.checks.push_back(characterSetCheck("CS", characterSetKeyOf(s.charClass), 1, s.length));
    ids.push_back("CS");
  }
  if (auto date = meaning.dateFormats.find(number); date != meaning.dateFormats.end()) {
    out.checks.push_back(dateCheck("DT", date->second));
    ids.push_back("DT");
  }
  if (auto codes = meaning.codeWordTables.find(number); codes != meaning.codeWordTables.end()) {
    out.checks.push_back(codeWordCheck("CW", meaning.codeWordCategory, codes->second));
    ids.push_back("CW");
  }
  if (auto order = meaning.inOrder.find(number); order != meaning.inOrder.end()) {
    out.checks.push_back(ascendingInFieldCheck("IO", order->second));
    ids.push_back("IO");
  }
  // By the line's number: the number's literal test, then the characters' test when it holds.
  if (auto tests = meaning.byLineNumber.find(number); tests != meaning.byLineNumber.end())
    for (std::size_t i = 0; i < tests->second.size(); ++i) {
      const ByLineNumber& t = tests->second[i];
      const HString n("N" + std::to_string(i + 1));
      const HString v("V" + std::to_string(i + 1));
      out.checks.push_back(t.unlessPrefix.isEmpty()
                               ? literalCheckOf(n, "1", t.number)
                               : valueLiteralCheck(n, notEqualTo, 1,
                                                   static_cast<int>(t.unlessPrefix.length()),
                                                   t.unlessPrefix));
      if (!t.literal.isEmpty())
        out.checks.push_back(valueLiteralCheck(v, equalTo, t.first, t.last, t.literal));
      else
        out.checks.push_back(t.table.isEmpty() ? datePartCheck(v, t.dateFormat, t.first, t.last)
                                               : codeWordPartCheck(v, meaning.codeWordCategory,
                                                                   t.table, t.first, t.last));
      extraCondition.insert(extraCondition.end(), {n, "NOT", v, "OR", "AND"});
    }
  if (auto rules = meaning.rules.find(number); rules != meaning.rules.end())
    for (std::size_t i = 0; i < rules->second.size(); ++i) {
      const HString id("R" + std::to_string(i + 1));
      out.checks.push_back(userCheck(id, rules->second[i].rule, rules->second[i].control));
      ids.push_back(id);
    }
  // A line after the first that began with ":" or "-" would read as a field or the text's end.
  if (laterLine && meaning.linesNotTags) {
    out.checks.push_back(valueLiteralCheck("LC", notEqualTo, 1, 1, ":"));
    out.checks.push_back(valueLiteralCheck("LH", notEqualTo, 1, 1, "-"));
    ids.insert(ids.end(), {"LC", "LH"});
  }
  overrideError(out, s, number, laterLine, meaning);
  if (out.errorNumber == sampleError::codeWord)
    if (auto words = meaning.codeWordLists.find(number); words != meaning.codeWordLists.end())
      out.errorInserts[1] = words->second;
  std::vector<HString> postfix{ids.front()};
  for (std::size_t i = 1; i < ids.size(); ++i) {
    postfix.push_back(ids[i]);
    postfix.push_back("AND");
  }
  postfix.insert(postfix.end(), extraCondition.begin(), extraCondition.end());
  out.condition = condition(postfix);

  int presence = presenceOf(s);
  HString start(s.prefix);
  HString scanKey = s.charClass == 'd' ? decimalSetKey : characterSetKeyOf(s.charClass);
  // Nothing before it tells whether an optional subfield is there: its separations decide, and
  // an absent one is an empty value. At the end of its data area it is there when text is left.
  bool foundByCharacters = s.optional && s.prefix.empty();
  if (foundByCharacters) presence = presenceAlways;
  if (auto given = meaning.separations.find(number); given != meaning.separations.end()) {
    out.network = networkIdList(networkId, subfieldRuleKind,
                                subfieldNetSeparated(given->second, presence, start));
    return out;
  }
  if (s.sign) {
    IdentifyCondition identify = signIdentify(next);
    out.network =
        networkIdList(networkId, subfieldRuleKind,
                      subfieldNetFixedIdentified(1, presenceOptional, start, identify.checks,
                                                 identify.condition));
    return out;
  }
  if (s.fixed && foundByCharacters) {
    out.network =
        networkIdList(networkId, subfieldRuleKind,
                      subfieldNetSeparated(
                          {separationSet(s.length, scanKey, 2, 1, s.length), separationLength(0)},
                          presence, start));
    return out;
  }
  if (auto identify = s.fixed ? sharedPrefixIdentify(s, next) : std::nullopt) {
    out.network = networkIdList(networkId, subfieldRuleKind,
                                subfieldNetFixedIdentified(s.length, presence, start,
                                                           identify->checks, identify->condition));
    return out;
  }
  if (s.fixed) {
    out.network = networkIdList(networkId, subfieldRuleKind,
                                subfieldNetFixed(s.length, presence, start, HString(s.end)));
    return out;
  }
  if (!next) {
    out.network = networkIdList(networkId, subfieldRuleKind, subfieldNetRest(presence, start));
    return out;
  }
  // Without a separator before the next subfield this one runs as long as its class does.
  if (next->prefix.empty()) {
    out.network = networkIdList(
        networkId, subfieldRuleKind,
        subfieldNetSeparated({separationSet(s.length, scanKey, 1, 0, 0), separationAll()}, presence,
                             start));
    return out;
  }
  out.network = networkIdList(networkId, subfieldRuleKind,
                              subfieldNetUpTo(HString(next->prefix), presence, start));
  return out;
}

} // namespace

IdentifyCondition lineIdentify() {
  return {{networkTextLiteralCheck("NF", notEqualTo, 1, 1, ":"),
           networkTextLiteralCheck("NE", notEqualTo, 1, 1, "-")},
          {"NF", "NE", "AND"}};
}

IdentifyCondition prefixIdentify(const std::string& prefix) {
  int n = static_cast<int>(prefix.size());
  return {{networkTextLiteralCheck("PX", equalTo, 1, n, HString(prefix))}, {"PX"}};
}

namespace {

// The bounds of one character of a class, where a range tells it; empty for the others.
std::pair<HString, HString> characterBounds(char charClass) {
  if (charClass == 'a') return {"A", "Z"};
  if (charClass == 'n') return {"0", "9"};
  return {};
}

} // namespace

std::optional<IdentifyCondition> sharedPrefixIdentify(const SubfieldFormat& s,
                                                      const SubfieldFormat* next) {
  auto [low, high] = characterBounds(s.charClass);
  if (!s.optional || !s.fixed || s.prefix.empty() || !next || next->prefix != s.prefix ||
      low.isEmpty())
    return std::nullopt;
  int p = static_cast<int>(s.prefix.size());
  int after = p + s.length + 1;
  IdentifyCondition out = prefixIdentify(s.prefix);
  for (int i = 1; i <= s.length; ++i) {
    HString id("C" + std::to_string(i));
    out.checks.push_back(networkTextRangeCheck(id, p + i, p + i, low, high));
    out.condition.insert(out.condition.end(), {id, "AND"});
  }
  out.checks.push_back(
      networkTextLiteralCheck("NP", equalTo, after, after + p - 1, HString(s.prefix)));
  out.checks.push_back(networkTextLiteralCheck("EL", equalTo, after, after + 1, lineEnd));
  out.checks.push_back(networkTextLengthCheck("ET", after - 1));
  out.condition.insert(out.condition.end(), {"NP", "EL", "OR", "ET", "OR", "AND"});
  return out;
}

std::vector<DataAreaRecords> expandField(const FieldFormat& format, const FieldMeaning& meaning,
                                         const HString& networkId) {
  std::vector<DataAreaRecords> areas;
  int number = 0;
  for (const DataAreaFormat& area : format.dataAreas) {
    DataAreaRecords out;
    out.status = area.status;
    int presence = area.status == 0   ? presenceAlways
                   : area.status == 1 ? presenceOptional
                                      : presenceOptionalAtEnd;
    // A line end separates the data areas; the last one ends with the field.
    HString end = &area == &format.dataAreas.back() ? HString() : lineEnd;
    if (!meaning.lineTags.empty()) {
      // Each line is an item: it ends in 0xFF, and a later one is there when its tag is.
      std::size_t line = areas.size();
      if (!end.isEmpty()) end = itemEnd;
      HString start = line == 0 ? HString() : meaning.lineTags.at(line - 1);
      out.network = networkIdList(networkId, dataAreaRuleKind, dataAreaNet(start, end, presence));
    } else if (area.status == 0 || area.subfields.empty()) {
      out.network = networkIdList(networkId, dataAreaRuleKind, dataAreaNet("", end, presence));
    } else {
      // An optional line has no separator of its own: its identify checks find it.
      const std::string& prefix = area.subfields.front().prefix;
      IdentifyCondition identify = prefix.empty() ? lineIdentify() : prefixIdentify(prefix);
      out.network =
          networkIdList(networkId, dataAreaRuleKind,
                        dataAreaNetIdentified(end, presence, identify.checks, identify.condition));
    }
    for (std::size_t i = 0; i < area.subfields.size(); ++i) {
      const SubfieldFormat* next = i + 1 < area.subfields.size() ? &area.subfields[i + 1] : nullptr;
      bool laterLine = i == 0 && !areas.empty();
      out.subfields.push_back(
          expandSubfield(area.subfields[i], next, ++number, laterLine, meaning, networkId));
    }
    areas.push_back(std::move(out));
  }
  return areas;
}

} // namespace tablegen
