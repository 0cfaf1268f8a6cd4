// The network rules of a data area list's definitions and of a subfield list's subfields under one
// network id, found once per list: every mapping of a field looks up each of its data areas and
// subfields again, by halving over their ids.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class CDataArea;
class CDataAreaList;
class CDataAreaNet;
class CSubfieldList;
class CSubfieldNet;

namespace kytnet {

struct FoundNetRules;

// The rules of the list's elements under the id, as dataAreaNet and subfieldNet answer them (null
// where an element has none). Whatever the calls between two lookups map, a lookup answers from
// rules found for this list and id. Exported for its tests.
template <class List, class Rules>
class KYT_EXPORT NetRulesOfList {
public:
  NetRulesOfList(const List& list, const HString& networkId);
  // The rules of the element at position, 1 to the list's count; null outside the list.
  const Rules* at(int position);

private:
  void find();

  const List& list_;
  const HString& networkId_;
  FoundNetRules* found_ = nullptr;
  std::uint64_t fill_ = 0;
};

using DataAreaNetRules = NetRulesOfList<CDataAreaList, CDataAreaNet>;
using SubfieldNetRules = NetRulesOfList<CSubfieldList, CSubfieldNet>;

} // namespace kytnet
