// Character sets and the character set table of one category: the reader with its messages and
// reports, the lookup by key and the check of a text against a set.
#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>
#include <kytprim/RulesFoundSlots.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/SortedData.h>
#include <kytprim/TableFile.h>

#include <fileio/SafeFile.h>
#include <fileio/TextLines.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <sstream>
#include <istream>
#include <string>

namespace {

constexpr int characterSetTableKind = 7;
constexpr int characterSetCheckingLiteral = 386;

const TableKind& characterSetTable() { return *tableKind(characterSetTableKind); }

HString tableFormatError(const HString& category) {
  return getErrorMessage("kytmtg", kytmtg::characterSetTableFormat,
                         {category + characterSetTable().extension});
}

// The line of a set in the unused-character-set report.
DSortedData unusedLine(const CCharacterSet& set) {
  DSortedData line(0);
  line.setKey1(set.key());
  line.setData1(set.description());
  return line;
}

// The characters of a set as a table, remembered per thread for the last sets checked: a text
// is checked one lookup per character.
constexpr std::size_t memberTables = 16;
using MemberTables =
    kytprim::RulesFoundSlots<const CCharacterSet*, std::bitset<256>, memberTables>;

// Found once per check: every use of a thread-local in this library asks the loader for it, and
// the call to read the change count would have it asked again.
[[gnu::noinline]] MemberTables& rememberedMembers() {
  thread_local MemberTables remembered;
  return remembered;
}

const std::bitset<256>& memberTable(const CCharacterSet* set, std::string_view characters) {
  MemberTables& tables = rememberedMembers();
  // A few sets at a time, each a record of its own: the address alone spreads them.
  const std::size_t slot = (reinterpret_cast<std::uintptr_t>(set) >> 3) % memberTables;
  const std::uint64_t loadCount = rulesLoadCount();
  if (const std::bitset<256>* kept = tables.find(slot, set, loadCount)) return *kept;
  std::bitset<256> members;
  for (char c : characters) members.set(static_cast<unsigned char>(c));
  return tables.keep(slot, set, members, loadCount);
}

} // namespace

int CCharacterSet::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CCharacterSet>(text, position)) return 0;
  setKeyPointer(rules.extractString(text, position));
  userExit_.set(getInteger(text, position));
  setDescriptionPointer(rules.extractString(text, position));
  if (!isUserExit()) {
    setCharacterSetPointer(rules.extractString(text, position));
    return 1;
  }
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  DSortedDataList* report = rules.exitReport();
  if (!report) return 1;
  DSortedData line(0);
  line.setKey1(getLiteral(characterSetCheckingLiteral));
  line.setKey2(HString(exitNumber()).rightJustify(5, '0'));
  if (!report->contains(line)) report->add(line);
  return 1;
}

int CCharacterSet::check(const HString& text, int& valid, HString& errorText,
                         const RuleExits& exits) const {
  if (isUserExit())
    return exits.characterSetCheck(exitNumber(), exitControlData(), text, valid, errorText);
  const std::bitset<256>& members = memberTable(this, characterSet_.view(this));
  valid = 1;
  for (char c : text.view())
    if (!members[static_cast<unsigned char>(c)]) {
      valid = 0;
      break;
    }
  return 1;
}

int CCharacterSetList::loadTable(const HString& category, HString& error, DClientRules& rules) {
  HString fileName = tableFileName(rules.path(), category, characterSetTable());
  fileio::FileError failure;
  std::optional<std::string> content =
      fileio::readRegularFile(fileName.std(), fileio::kReadLimit, failure);
  if (!content) {
    error = getErrorMessage("kytmtg", kytmtg::characterSetTableOpen, {fileName});
    return 0;
  }
  std::istringstream file(std::move(*content));
  return get(category, file, error, rules);
}

int CCharacterSetList::get(const HString& category, std::istream& file, HString& error,
                           DClientRules& rules) {
  DSortedDataList* unusedReport = rules.characterSetUnusedReport();
  std::string line;
  fileio::readLine(file, line);
  HString text(std::move(line));
  int position = 1;
  switch (checkTableHeader(characterSetTable(), text, position, category, error,
                           rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongFormatLevel:
      return 0; // error holds the format level message
    case TableHeaderResult::wrongMarker:
    case TableHeaderResult::wrongTableCode:
      error = tableFormatError(category);
      return 0;
  }
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  for (int i = 1; i <= n; ++i) {
    CCharacterSet* set = elementAtPosition(i);
    if (!set->extractData(text, position, error, rules)) {
      error = tableFormatError(category);
      return 0;
    }
    if (unusedReport) unusedReport->add(unusedLine(*set));
  }
  return 1;
}

const CCharacterSet* CCharacterSetList::getCharacterSetWithKey(const HString& key) const {
  for (int i = 1; i <= count(); ++i) {
    const CCharacterSet* set = elementAtPosition(i);
    const CBuffer* setKey = set->keyPointer();
    std::string_view bytes = setKey ? setKey->view() : std::string_view();
    if (bytes == key.view()) return set;
  }
  return nullptr;
}
