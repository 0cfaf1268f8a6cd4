// The literal and edit entries of a network layout.
#include "NetLoading.h"

#include <kytnet/MessageNetLiteral.h>
#include <kytnet/NetMapping.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {
constexpr int networkEditLiteral = 393;
}

int CMessageNetLiteral::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  // Another kind of record is refused before the literal is touched.
  if (!skipRecordCode<CMessageNetLiteral>(text, position)) return 0;
  setLiteralPointer(rules.extractString(text, position));
  return 1;
}

int CMessageNetLiteral::mapFromNet(const HString&, const HString& text, int& cursor,
                                   NetMappingServices&, KytAPIFieldReference&, HString& error,
                                   const CMessage*, int&, const CMessageControlList*,
                                   const HString&) const {
  // The rules hold the literal in its own form, so it is converted before it is compared with the
  // network text. The error text names the literal as the rules have it.
  HString converted = kytnet::converted(literal());
  if (!kytnet::beginsWith(text, cursor, converted)) {
    error = kytnet::mappingError(kytmp::literalMissing, {kytnet::number(cursor), literal()});
    return 0;
  }
  // Moves by the converted length, not that of the stored literal: from 5, three converted
  // characters lead to 8. On a mismatch the cursor stays where it was.
  cursor += static_cast<int>(converted.length());
  return 1;
}

int CMessageNetLiteral::mapToNet(const HString&, HString& text, NetMappingServices&,
                                 KytAPIFieldReference&, HString&, const CMessage*, int&,
                                 const CMessageControlList*, const HString&) const {
  // Appending needs no check, so this direction cannot fail.
  text += kytnet::converted(literal());
  return 1;
}

int CMessageNetEdit::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CMessageNetEdit>(text, position)) return 0;
  // The reads follow the order of the record: each moves the position on, so the exit number has
  // to come before its control data.
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  // An exit used by several entries is still reported once, as the report skips a line it already
  // has.
  kytnet::reportExit(rules, networkEditLiteral, exitNumber());
  return 1;
}

int CMessageNetEdit::mapFromNet(const HString& networkId, const HString& text, int& cursor,
                                NetMappingServices& services, KytAPIFieldReference& reference,
                                HString& error, const CMessage*, int&, const CMessageControlList*,
                                const HString&) const {
  int result = services.networkEditFromNet(exitNumber(), exitControlData(), networkId, text, cursor,
                                           reference, error);
  // Zero and above go back unchanged, and with zero the error text is the one the service left. A
  // negative result is turned into 0 with a text naming the exit, because the layout walk stops
  // only at 0 and would take a negative value for success.
  if (result >= 0) return result;
  error = kytnet::mappingError(kytmp::networkEditFromNet, {kytnet::number(exitNumber())});
  return 0;
}

int CMessageNetEdit::mapToNet(const HString& networkId, HString& text, NetMappingServices& services,
                              KytAPIFieldReference& reference, HString& error, const CMessage*,
                              int&, const CMessageControlList*, const HString&) const {
  int result =
      services.networkEditToNet(exitNumber(), exitControlData(), networkId, text, reference, error);
  // Same rule as in the other direction: a negative result must become 0 here or the walk would go
  // on.
  if (result >= 0) return result;
  error = kytnet::mappingError(kytmp::networkEditToNet, {kytnet::number(exitNumber())});
  return 0;
}
