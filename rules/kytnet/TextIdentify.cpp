// Identify outcomes kept by the network characters that alone decide them.
#include "TextIdentify.h"

#include <kytcheck/CheckList.h>

#include <kytprim/ExpressionList.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/ThreadTable.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

// Longer reads are rare and would make the kept texts long.
constexpr std::size_t longestKeptRead = 16;

// One kept outcome with all that it depends on. In an unused slot checks is null, which no lookup
// can match, as lookups pass the address of a real list.
struct KeptIdentify {
  const CCheckList* checks = nullptr;
  const CExpressionList* condition = nullptr;
  int direction = 0;
  bool beforeText = false;
  int holds = 0;
  std::uint64_t loads = 0;
  std::string seen;
};
constexpr std::size_t keptIdentifies = 256;
using KeptIdentifyTable = std::array<KeptIdentify, keptIdentifies>;

// Each thread has its own table pointer, so slots are read and overwritten without a lock.
[[gnu::noinline]] KeptIdentifyTable& keptTable() {
  thread_local KeptIdentifyTable* table = nullptr;
  return kytprim::threadTable(table);
}

KeptIdentify& slotFor(const CCheckList& checks, const CExpressionList& condition, int direction,
                      bool beforeText, std::string_view seen) {
  // The key only picks a slot. Different questions may share one, the later replacing the earlier,
  // so a lookup has to compare all the parts and not rely on the key.
  const std::uint64_t key = reinterpret_cast<std::uintptr_t>(&checks) ^
                            (reinterpret_cast<std::uintptr_t>(&condition) << 7) ^
                            (std::uint64_t(direction) << 3) ^ std::uint64_t(beforeText) ^
                            (std::uint64_t(std::hash<std::string_view>{}(seen)) << 1);
  return keptTable()[kytprim::mixedSlot(key, keptIdentifies)];
}

} // namespace

namespace kytnet {

std::size_t textReadBy(const CCheckList& checks) {
  std::size_t read = 0;
  for (const CCheckPointer& element : checks) {
    const CCheckLiteral* literal = element.checkLiteral();
    if (!literal || literal->conditionSource() != CCheck::networkBuffer)
      return std::string_view::npos;
    const CExpressionList* only = literal->performOnlyWhenExpressionList();
    if (only && only->count() > 0) return std::string_view::npos;
    // An open part (the whole rest, counted from the end) depends on all the text left.
    const std::size_t needed = literal->neededForPart();
    if (needed > longestKeptRead) return std::string_view::npos;
    // The longest read decides: checks that need 3 and 5 characters give 5. An empty list gives 0.
    read = std::max(read, needed);
  }
  return read;
}

// Null means that nothing is kept, not that the condition fails. The result points into the slot,
// so use it before this thread keeps another outcome.
const int* keptIdentified(const CCheckList& checks, const CExpressionList& condition, int direction,
                          bool beforeText, std::string_view seen) {
  const KeptIdentify& slot = slotFor(checks, condition, direction, beforeText, seen);
  // The load count rules out outcomes from before a reload, when the same addresses may belong to
  // other rules.
  if (slot.checks != &checks || slot.condition != &condition || slot.direction != direction ||
      slot.beforeText != beforeText || slot.seen != seen || slot.loads != rulesLoadCount())
    return nullptr;
  return &slot.holds;
}

// Take both counts before evaluating the condition; taken afterwards, they would hide a reload or
// an exit call that happened meanwhile.
void keepIdentified(const CCheckList& checks, const CExpressionList& condition, int direction,
                    bool beforeText, std::string_view seen, int holds, std::uint64_t watchedLoads,
                    std::uint64_t watchedExitCalls) {
  // An outcome that asked an exit, or came from rules that moved meanwhile, is not kept.
  if (watchedLoads != rulesLoadCount() || watchedExitCalls != rulesStorageExitCalls()) return;
  KeptIdentify& slot = slotFor(checks, condition, direction, beforeText, seen);
  slot.checks = &checks;
  slot.condition = &condition;
  slot.direction = direction;
  slot.beforeText = beforeText;
  slot.holds = holds;
  slot.loads = watchedLoads;
  // The characters are copied, because seen is only a view and the slot outlives the text behind
  // it.
  slot.seen.assign(seen);
}

} // namespace kytnet
