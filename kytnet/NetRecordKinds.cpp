// The network rules' record kinds, added to the record registry when the rules library loads.
#include <kytnet/NetworkId.h>
#include <kytnet/Separation.h>
#include <kytnet/SubfieldNet.h>

#include <kytprim/RecordRegistry.h>

namespace {

const bool registered = [] {
  addRecordKinds({recordKindEntry<CSeparationList>("CSeparationList"),
                  recordKindEntry<CSubfieldNet>("CSubfieldNet"),
                  recordKindEntry<CNetworkIdList>("CNetworkIdList")});
  return true;
}();

} // namespace
