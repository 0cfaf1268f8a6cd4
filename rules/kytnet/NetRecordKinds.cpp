// The network rules' record kinds in the registry of record kinds.
#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetworkId.h>
#include <kytnet/Separation.h>
#include <kytnet/SubfieldNet.h>

#include <kytprim/RecordRegistry.h>

// Pairs twelve record classes of the network rules, from separation lists to embedded messages,
// with the names they are registered under, and hands the table to the caller as a span. The table
// is a local static, built at the first call and kept from then on, so the span stays valid after
// the return and no entry is copied.
std::span<const RecordKindEntry> networkRecordKinds() {
  static const RecordKindEntry kinds[] = {
      recordKindEntry<CSeparationList>("CSeparationList"),
      recordKindEntry<CSubfieldNet>("CSubfieldNet"),
      recordKindEntry<CNetworkIdList>("CNetworkIdList"),
      recordKindEntry<CDataAreaNet>("CDataAreaNet"),
      recordKindEntry<CMessageNetField>("CMessageNetField"),
      recordKindEntry<CMessageNetLiteral>("CMessageNetLiteral"),
      recordKindEntry<CMessageNetEdit>("CMessageNetEdit"),
      recordKindEntry<CMessageNetBeginSequence>("CMessageNetBeginSequence"),
      recordKindEntry<CMessageNetEndSequence>("CMessageNetEndSequence"),
      recordKindEntry<CMessageNetBeginRS>("CMessageNetBeginRS"),
      recordKindEntry<CMessageNetEndRS>("CMessageNetEndRS"),
      recordKindEntry<CMessageNetImbeddedMessage>("CMessageNetImbeddedMessage")};
  return kinds;
}
