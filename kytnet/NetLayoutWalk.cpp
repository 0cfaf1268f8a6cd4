// The walk of a network layout over the entries whose network mapping is built.
#include "NetLoading.h"

#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/MessageControl.h>

namespace {

// One entry's outcome; an element of a kind without network mapping here fails the walk
// rather than passing over text it would have taken.
template <class Call>
int dispatch(const CMessageControlPointer& element, int index, HString& error, Call&& call) {
  const void* entry = element.entry();
  if (entry) {
    switch (element.tag()) {
      case netFieldTag:
        return call(*static_cast<const CMessageNetField*>(entry));
      case netLiteralTag:
        return call(*static_cast<const CMessageNetLiteral*>(entry));
      case netEditTag:
        return call(*static_cast<const CMessageNetEdit*>(entry));
      case netBeginSequenceTag:
        return call(*static_cast<const CMessageNetBeginSequence*>(entry));
      case netEndSequenceTag:
        return call(*static_cast<const CMessageNetEndSequence*>(entry));
      case netBeginRSTag:
        return call(*static_cast<const CMessageNetBeginRS*>(entry));
      case netEndRSTag:
        return call(*static_cast<const CMessageNetEndRS*>(entry));
      case netImbeddedMessageTag:
        return call(*static_cast<const CMessageNetImbeddedMessage*>(entry));
      default:
        break;
    }
  }
  error = kytnet::mappingError(kytmp::entryNotMapped,
                               {kytnet::number(index), kytnet::number(element.tag())});
  return 0;
}

// Pointer or reference to the message, as each entry kind takes it.
const CMessage& messageFor(const CMessageNetField&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetBeginSequence&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetEndSequence&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetBeginRS&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetEndRS&, const CMessage& m) { return m; }
const CMessage& messageFor(const CMessageNetImbeddedMessage&, const CMessage& m) { return m; }
const CMessage* messageFor(const CMessageNetLiteral&, const CMessage& m) { return &m; }
const CMessage* messageFor(const CMessageNetEdit&, const CMessage& m) { return &m; }

} // namespace

namespace kytnet {

int walkLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                      const HString& text, int& cursor, NetMappingServices& services,
                      KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  HString release = converted(layout.releaseCharacter());
  for (int index = 1; index <= layout.count(); ++index) {
    int at = index;
    int outcome = dispatch(*layout.elementAtPosition(index), at, error, [&](const auto& entry) {
      return entry.mapFromNet(networkId, text, cursor, services, reference, error,
                              messageFor(entry, message), index, &layout, release);
    });
    if (outcome == 0) return 0;
  }
  return 1;
}

int mapLayoutFromNet(const CMessageControlList& layout, const HString& networkId,
                     const HString& text, int& cursor, NetMappingServices& services,
                     KytAPIFieldReference& reference, HString& error, const CMessage& message) {
  if (!walkLayoutFromNet(layout, networkId, text, cursor, services, reference, error, message))
    return 0;
  if (cursor <= static_cast<int>(text.length())) {
    error = mappingError(kytmp::textLeftOver, {number(cursor)});
    return 0;
  }
  return 1;
}

int mapLayoutToNet(const CMessageControlList& layout, const HString& networkId, HString& text,
                   NetMappingServices& services, KytAPIFieldReference& reference, HString& error,
                   const CMessage& message) {
  HString release = converted(layout.releaseCharacter());
  for (int index = 1; index <= layout.count(); ++index) {
    int at = index;
    int outcome = dispatch(*layout.elementAtPosition(index), at, error, [&](const auto& entry) {
      return entry.mapToNet(networkId, text, services, reference, error, messageFor(entry, message),
                            index, &layout, release);
    });
    if (outcome == 0) return 0;
  }
  return 1;
}

} // namespace kytnet
