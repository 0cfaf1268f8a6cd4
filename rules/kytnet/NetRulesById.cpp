// The network rules of a list's elements under one id, remembered per list by this thread.
#include "NetRulesById.h"

#include <kytnet/FieldNet.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Subfield.h>

#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/ThreadTable.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kytnet {

// The rules of one list's elements in order. The list is a rules object known by its address
// alone, so what was found is trusted only under the rules load count it was found under.
struct FoundNetRules {
  std::uint64_t loadCount = 0;
  const void* list = nullptr;
  std::string networkId;
  std::vector<const void*> rules;
  // Which filling of the table this is: a lookup that kept the entry sees it refilled.
  std::uint64_t fill = 0;
};

} // namespace kytnet

namespace {

using kytnet::FoundNetRules;

// Lists in sets of four: a field's lists land on one slot often enough that a slot of its own
// for each would see two of them push each other out at every call.
constexpr std::size_t ways = 4;
constexpr std::size_t sets = 128;
struct FoundNetRulesTable {
  std::array<FoundNetRules, ways * sets> entries;
  std::array<unsigned char, sets> next{};
  std::uint64_t fills = 0;
};

[[gnu::noinline]] FoundNetRulesTable& foundNetRulesTable() {
  thread_local FoundNetRulesTable* table = nullptr;
  return kytprim::threadTable(table);
}

const void* rulesOf(const CDataArea& area, const HString& networkId) {
  return kytnet::dataAreaNet(area, networkId);
}
const void* rulesOf(const CSubfield& subfield, const HString& networkId) {
  return kytnet::subfieldNet(subfield, networkId);
}

} // namespace

namespace kytnet {

template <class List, class Rules>
NetRulesOfList<List, Rules>::NetRulesOfList(const List& list, const HString& networkId)
    : list_(list), networkId_(networkId) {
  find();
}

template <class List, class Rules>
const Rules* NetRulesOfList<List, Rules>::at(int position) {
  if (found_->fill != fill_) find();
  // Outside the list there is no element, as the list's own lookup answers.
  if (position < 1 || std::size_t(position) > found_->rules.size()) return nullptr;
  return static_cast<const Rules*>(found_->rules[std::size_t(position) - 1]);
}

template <class List, class Rules>
void NetRulesOfList<List, Rules>::find() {
  const std::uint64_t loadCount = rulesLoadCount();
  FoundNetRulesTable& table = foundNetRulesTable();
  const std::size_t set = kytprim::mixedSlot(reinterpret_cast<std::uintptr_t>(&list_), sets);
  FoundNetRules* first = &table.entries[set * ways];
  const std::string_view id = networkId_.view();
  for (FoundNetRules* e = first; e != first + ways; ++e) {
    if (e->list != &list_ || e->loadCount != loadCount || e->networkId != id) continue;
    found_ = e;
    fill_ = e->fill;
    return;
  }
  FoundNetRules& e = first[table.next[set]];
  table.next[set] = static_cast<unsigned char>((table.next[set] + 1) % ways);
  e.rules.clear();
  for (int n = 1; n <= list_.count(); ++n)
    e.rules.push_back(rulesOf(*list_.elementAtPosition(n), networkId_));
  e.list = &list_;
  e.networkId.assign(id);
  e.loadCount = loadCount;
  e.fill = ++table.fills;
  found_ = &e;
  fill_ = e.fill;
}

template class KYT_EXPORT NetRulesOfList<CDataAreaList, CDataAreaNet>;
template class KYT_EXPORT NetRulesOfList<CSubfieldList, CSubfieldNet>;

} // namespace kytnet
