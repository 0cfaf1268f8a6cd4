// The sequence entries of a network layout.
#include "NetLoading.h"

#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::mappingError;
using kytnet::number;

namespace {

// Used for error texts only; it names the sequence as the message definition does.
HString sequenceName(const CMessage& message, int position) {
  return message.sequenceStringForMessages(HString("sequence"), position);
}

} // namespace

// Reads two entry numbers' worth of position first, then the separators, the presence and the
// condition. The order is that of the record, since each read continues where the last one
// stopped.
int CMessageNetBeginSequence::extractData(HString& text, int& position, HString& error,
                                          DClientRules& rules) {
  if (!skipRecordCode<CMessageNetBeginSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  endEntryIndex_.set(getInteger(text, position));
  setStartSeparatorPointer(rules.extractString(text, position));
  setEndSeparatorPointer(rules.extractString(text, position));
  presence_.set(kytnet::getDigit(text, position));
  int read = kytnet::extractIdentifyCondition(*this, text, position, error, rules);
  if (!read) return 0;
  // Moves position past the string after the condition; the value is dropped.
  getLLString(text, position);
  return 1;
}

// Takes the start separator, or passes an optional sequence over. Unlike a repeatable sequence
// this one adds no RS level, so skipping needs nothing but the new index.
int CMessageNetBeginSequence::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                         int& cursor, KytAPIFieldReference& reference,
                                         int& index) const {
  HString start = converted(startSeparator());
  bool atCursor = beginsWith(text, cursor, start);
  if (presence() == 0) {
    if (kytnet::hasElements(identifyExpressionList())) {
      int holds = 0;
      if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, cursor, 1,
                              context.services, reference, holds, context.error))
        return 2;
      if (!holds) {
        // The walk adds one to index, so it resumes behind the end entry. That entry never runs
        // for a skipped sequence, and so its end separator is not demanded. The cursor has not
        // moved.
        index = endEntryIndex();
        return 1;
      }
    }
    // Even when the condition holds, or there is none, an optional sequence whose start separator
    // is not at the cursor counts as absent. The same finding for a mandatory sequence is an
    // error.
    if (!atCursor) {
      index = endEntryIndex();
      return 1;
    }
  }
  if (!atCursor) {
    context.error =
        mappingError(kytmp::sequenceStartMissing,
                     {number(cursor), sequenceName(context.message, position()), startSeparator()});
    return 0;
  }
  cursor += static_cast<int>(start.length());
  return 1;
}

// Writes the start separator. An optional sequence that the query reports as not present is
// skipped whole: neither separators nor inner entries reach the text.
int CMessageNetBeginSequence::mapToNet(const LayoutMappingContext& context, HString& text,
                                       KytAPIFieldReference& reference, int& index) const {
  if (presence() == 0) {
    // The reference may still describe the entry mapped before, so each part of the address is set
    // before the query.
    reference.setName(HString("sequence"));
    reference.setPosition(position());
    reference.setOption(0);
    reference.setDataArea(0);
    reference.setSubfield(kytnet::wholeItem());
    int status = 0;
    KytAPIMessageManipulationReport report;
    context.services.query(status, reference, report);
    if (!report.sequencePresent()) {
      index = endEntryIndex();
      return 1;
    }
  }
  text += converted(startSeparator());
  return 1;
}

int CMessageNetEndSequence::extractData(HString& text, int& position, HString&, DClientRules&) {
  if (!skipRecordCode<CMessageNetEndSequence>(text, position)) return 0;
  position_.set(getInteger(text, position));
  beginEntryIndex_.set(getInteger(text, position));
  return 1;
}

// Turns the stored index into the begin entry, or null when it lies outside 1 to the layout's
// count or the element there has another tag. The cast relies on that tag test.
const CMessageNetBeginSequence* CMessageNetEndSequence::beginEntry(
    const CMessageControlList* layout) const {
  int at = beginEntryIndex();
  if (!layout || at < 1 || at > layout->count()) return nullptr;
  const CMessageControlPointer* element = layout->elementAtPosition(at);
  if (element->tag() != netBeginSequenceTag) return nullptr;
  return static_cast<const CMessageNetBeginSequence*>(element->entry());
}

// Takes the end separator, which is stored in the begin entry only. With the cursor at 20 and a
// converted separator of 2 characters it ends at 22; on a mismatch it stays at 20 and the walk
// fails.
int CMessageNetEndSequence::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                       int& cursor, KytAPIFieldReference&, int&) const {
  const CMessageNetBeginSequence* begin = beginEntry(&context.layout);
  // A layout whose end entry names no begin entry cannot say where the sequence ends.
  if (!begin) {
    context.error = mappingError(kytmp::sequenceBeginMissing, {number(beginEntryIndex())});
    return 0;
  }
  HString end = converted(begin->endSeparator());
  if (!beginsWith(text, cursor, end)) {
    context.error = mappingError(
        kytmp::sequenceEndMissing,
        {number(cursor), sequenceName(context.message, position()), begin->endSeparator()});
    return 0;
  }
  cursor += static_cast<int>(end.length());
  return 1;
}

// Reached only when the sequence was entered, so the separator can be added without asking again
// whether the sequence is present.
int CMessageNetEndSequence::mapToNet(const LayoutMappingContext& context, HString& text,
                                     KytAPIFieldReference&, int&) const {
  const CMessageNetBeginSequence* begin = beginEntry(&context.layout);
  if (!begin) {
    context.error = mappingError(kytmp::sequenceBeginMissing, {number(beginEntryIndex())});
    return 0;
  }
  text += converted(begin->endSeparator());
  return 1;
}
