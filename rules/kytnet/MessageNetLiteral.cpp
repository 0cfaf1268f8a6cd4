// The literal and edit entries of a network layout.
#include "NetLoading.h"

#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/NetMapping.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

namespace {
constexpr int networkEditLiteral = 393;
}

// Each read starts where the one before left position, so the reads must keep the order of the
// record. A record code that does not match gives 0 before anything is stored.
int CMessageNetLiteral::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CMessageNetLiteral>(text, position)) return 0;
  setLiteralPointer(rules.extractString(text, position));
  return 1;
}

// Matches the converted literal at the cursor. With the cursor at 5 and a converted literal of 3
// characters, a match moves it to 8; a mismatch leaves it at 5, the place the error text then
// reports.
int CMessageNetLiteral::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                   int& cursor, KytAPIFieldReference&, int&) const {
  HString converted = kytnet::converted(literal());
  if (!kytnet::beginsWith(text, cursor, converted)) {
    context.error =
        kytnet::mappingError(kytmp::literalMissing, {kytnet::number(cursor), literal()});
    return 0;
  }
  cursor += static_cast<int>(converted.length());
  return 1;
}

int CMessageNetLiteral::mapToNet(const LayoutMappingContext&, HString& text, KytAPIFieldReference&,
                                 int&) const {
  text += kytnet::converted(literal());
  return 1;
}

int CMessageNetEdit::extractData(HString& text, int& position, HString&, DClientRules& rules) {
  if (!skipRecordCode<CMessageNetEdit>(text, position)) return 0;
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  // Comes after the number is set, because the report takes it from this entry.
  kytnet::reportExit(rules, networkEditLiteral, exitNumber());
  return 1;
}

int CMessageNetEdit::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                int& cursor, KytAPIFieldReference& reference, int&) const {
  int result = context.services.networkEditFromNet(
      exitNumber(), exitControlData(), context.networkId, text, cursor, reference, context.error);
  // Zero and above go back unchanged, along with the text the service put in context.error. A
  // negative result must become 0 here: the layout walk stops at 0 alone and would go on after a
  // negative outcome.
  if (result >= 0) return result;
  context.error = kytnet::mappingError(kytmp::networkEditFromNet, {kytnet::number(exitNumber())});
  return 0;
}

// The service receives the network text itself and does the adding; nothing is appended here.
// Negative results are turned into 0 as in mapFromNet.
int CMessageNetEdit::mapToNet(const LayoutMappingContext& context, HString& text,
                              KytAPIFieldReference& reference, int&) const {
  int result = context.services.networkEditToNet(exitNumber(), exitControlData(), context.networkId,
                                                 text, reference, context.error);
  if (result >= 0) return result;
  context.error = kytnet::mappingError(kytmp::networkEditToNet, {kytnet::number(exitNumber())});
  return 0;
}
