#include "NetLoading.h"
#include "TextIdentify.h"

#include <kytdefs/MessageImbeddedMessage.h>

#include <kytnet/NetMapping.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/SortedData.h>
#include <kytprim/ThreadTable.h>

#include <halden/HException.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

bool holdsEscape(std::string_view stored) { return stored.find("\\x") != std::string_view::npos; }

// Stored texts with escapes in the characters they stand for, per thread, by where the stored
// text lies: a mapping decodes the same few separators for every field. A slot serves only the
// very text it was decoded from, so a text at an address that a later load or another string
// reuses is decoded afresh.
struct DecodedText {
  std::string stored;
  HString decoded;
};
constexpr std::size_t decodedTexts = 64;
using DecodedTable = std::array<DecodedText, decodedTexts>;

// Out of line, so that a lookup finds the thread's table once.
[[gnu::noinline]] DecodedTable& decodedTable() {
  thread_local DecodedTable* table = nullptr;
  return kytprim::threadTable(table);
}

const HString& decoded(std::string_view stored) {
  const std::uint64_t key = reinterpret_cast<std::uintptr_t>(stored.data()) ^ stored.size();
  DecodedText& slot = decodedTable()[kytprim::mixedSlot(key, decodedTexts)];
  if (slot.stored == stored) return slot.decoded;
  // Emptied first: a slot whose decoding fails part way matches no text.
  slot.stored.clear();
  slot.decoded = convertStringContainingHexadecimalCharacters(HString(stored));
  slot.stored.assign(stored);
  return slot.decoded;
}

} // namespace

namespace kytnet {

HString converted(HString stored) {
  // Most separators hold no escape: the accessor's copy is handed on as it is.
  if (!holdsEscape(stored.view())) return stored;
  return decoded(stored.view());
}

HString converted(std::string_view stored) {
  if (!holdsEscape(stored)) return HString(stored);
  return decoded(stored);
}

bool beginsWith(const HString& text, int cursor, const HString& s) {
  const std::string_view want = s.view();
  const std::string_view have = text.view();
  const long from = cursor;
  // Inside the text the bytes are compared in place; outside it the text reads as blanks.
  if (from >= 1 && from - 1 + static_cast<long>(want.size()) <= static_cast<long>(have.size()))
    return have.compare(static_cast<std::size_t>(from - 1), want.size(), want) == 0;
  for (std::size_t i = 0; i < want.size(); ++i) {
    const long at = from + static_cast<long>(i);
    const char c = at < 1 || at > static_cast<long>(have.size())
                       ? ' '
                       : have[static_cast<std::size_t>(at - 1)];
    if (c != want[i]) return false;
  }
  return true;
}

HString number(int n) { return HString(n); }

HString mappingError(int n, const std::vector<HString>& inserts) {
  return getErrorMessage("kytmp", n, inserts);
}

bool hasElements(const CExpressionList* condition) { return condition && condition->count() > 0; }

namespace {

// Every check run and the condition evaluated over their results.
int identifiedByChecks(const CCheckList* checks, const CExpressionList& condition,
                       const HString& text, int position, int direction,
                       NetMappingServices& services, const KytAPIFieldReference& reference,
                       int& holds, HString& error) {
  DResultList results;
  if (checks) {
    DRelatedDataList related;
    int at = position;
    if (!checks->check(HString(), text, at, related, direction, reference, services.checkContext(),
                       error, results))
      return 0;
  }
  HString discarded(" "); // not empty, so it takes no result's text
  try {
    holds = condition.evaluate(results, discarded);
  } catch (const HException&) {
    holds = 0;
  }
  return 1;
}

} // namespace

int identified(const CCheckList* checks, const CExpressionList& condition, const HString& text,
               int position, int direction, NetMappingServices& services,
               const KytAPIFieldReference& reference, int& holds, HString& error) {
  const std::size_t read = checks ? textReadBy(*checks) : std::string_view::npos;
  if (read == std::string_view::npos)
    return identifiedByChecks(checks, condition, text, position, direction, services, reference,
                              holds, error);
  // What a literal check of the network text reads: nothing before the text or past its end.
  const std::size_t at = std::size_t(position) - 1;
  const bool beforeText = position < 1;
  const std::string_view seen =
      !beforeText && at < text.length() ? text.view().substr(at, read) : std::string_view();
  if (const int* kept = keptIdentified(*checks, condition, direction, beforeText, seen)) {
    holds = *kept;
    return 1;
  }
  const std::uint64_t loads = rulesLoadCount();
  const std::uint64_t exitCalls = rulesStorageExitCalls();
  if (!identifiedByChecks(checks, condition, text, position, direction, services, reference, holds,
                          error))
    return 0;
  keepIdentified(*checks, condition, direction, beforeText, seen, holds, loads, exitCalls);
  return 1;
}

int extractIdentifyCondition(CCheckList*& checks, CExpressionList*& expressions, HString& text,
                             int& position, HString& error, DClientRules& rules) {
  expressions = nullptr;
  if (!extractSharedRule(checks, text, position, error, rules)) return 0;
  getLLString(text, position);
  return extractSharedRule(expressions, text, position, error, rules);
}

void reportExit(DClientRules& rules, int literal, int exitNumber) {
  DSortedDataList* report = rules.exitReport();
  if (!report) return;
  DSortedData line(0);
  line.setKey1(getLiteral(literal));
  line.setKey2(HString(exitNumber).rightJustify(5, '0'));
  if (!report->contains(line)) report->add(line);
}

int getDigit(HString& text, int& position) {
  HString c = fieldCharacters(text, position, 1);
  ++position;
  return c.view()[0] >= '0' && c.view()[0] <= '9' ? c.view()[0] - '0' : 0;
}

HString loadedFieldName(const DClientRules& rules) {
  HString name = rules.fieldName();
  if (!rules.option().isEmpty()) {
    name += ' ';
    name += rules.option();
  }
  return name;
}

} // namespace kytnet

NetMappingServices::~NetMappingServices() = default;

NetFieldCursor::~NetFieldCursor() = default;

NetFieldCursor* NetMappingServices::fieldCursor(const KytAPIFieldReference&,
                                                const CMessageMessageField&) {
  return nullptr;
}

int NetMappingServices::query(int& status, const KytAPIFieldReference&,
                              KytAPIMessageManipulationReport& report) {
  status = 0;
  report = KytAPIMessageManipulationReport();
  return 1;
}

const CMessage* NetMappingServices::determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                                      const KytAPIFieldReference& reference,
                                                      int& determined, HString& error) {
  HString category, messageType, version, release;
  if (!entry) return nullptr;
  determined = entry->determineImbeddedMessageType(reference, checkContext(), category, messageType,
                                                   version, release, error);
  return nullptr;
}

CheckContext NetMappingServices::checkContext() { return {CheckMessageAccess::none()}; }

const RuleExits& NetMappingServices::ruleExits() const { return rulesStorageExits(); }

const CMessage* NetMappingServices::messageRule(const KytAPIFieldReference::MessageLevelList&) {
  return nullptr;
}

int NetMappingServices::networkEditFromNet(int, const HString&, const HString&, const HString&,
                                           int&, KytAPIFieldReference, HString&) {
  return -1;
}

int NetMappingServices::networkEditToNet(int, const HString&, const HString&, HString&,
                                         KytAPIFieldReference, HString&) {
  return -1;
}
