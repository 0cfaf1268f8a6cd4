// Reading and writing one data area of a field's network text.
#include "NetLoading.h"

#include <kytnet/DataAreaNet.h>
#include <kytnet/FieldNet.h>
#include <kytnet/MappingContext.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Subfield.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::mappingError;
using kytnet::number;

namespace {

// Positions in this file are 1-based ints, so lengths are brought to int once here to keep signed
// comparisons such as cursor > length(text) correct.
int length(const HString& s) { return static_cast<int>(s.length()); }

// The first position at or after from where s occurs, or 0.
int find(const HString& text, const HString& s, int from) {
  // An empty s counts as not found, so an unset separator does not match at every position.
  if (s.isEmpty() || from > length(text)) return 0;
  // The view counts from 0 and callers count from 1, hence the shift both ways: "/" in "AB/CD" is
  // at index 2 and comes back as 3. That leaves 0 free to mean absent.
  std::size_t at = text.view().find(s.view(), std::size_t(from - 1));
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

} // namespace

// The reads follow the order of the values in the rule text, and each one moves position on to the
// next, so they cannot be reordered. A record code that does not fit ends the load with 0 before
// any member is set.
int CDataAreaNet::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CDataAreaNet>(text, position)) return 0;
  setStartOfDataAreaSeparatorPointer(rules.extractString(text, position));
  setEndOfDataAreaSeparatorPointer(rules.extractString(text, position));
  subfieldEndSeparatorsMandatory_.set(getBoolean(text, position));
  presence_.set(kytnet::getDigit(text, position));
  alwaysWriteEnd_.set(getBoolean(text, position));
  int read = kytnet::extractIdentifyCondition(*this, text, position, error, rules);
  return read;
}

bool CDataAreaNet::hasIdentifyCondition() const {
  return kytnet::hasElements(identifyExpressionList());
}

// The result is 0 for present, 1 for absent and 2 for a failed check with error set, the reverse
// of the 1-for-success used by the other methods. An identify condition decides alone; the start
// separator counts only without one. With neither, the data area is taken as absent.
int CDataAreaNet::isDataAreaPresent(const HString& text, int& cursor, NetMappingServices& services,
                                    KytAPIFieldReference& reference, HString& error) const {
  if (cursor > length(text)) return 1;
  if (hasIdentifyCondition()) {
    int holds = 0;
    if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, cursor, 1, services,
                            reference, holds, error))
      return 2;
    return holds ? 0 : 1;
  }
  HString start = converted(startOfDataAreaSeparatorView());
  if (start.isEmpty()) return 1;
  return beginsWith(text, cursor, start) ? 0 : 1;
}

// Without a subfield list this succeeds and leaves local and found as they were, so the caller
// sees no data and nothing consumed.
int CDataAreaNet::readSubfields(const DataAreaReadCall& call, const HString& sub, int& local,
                                KytAPIFieldReference& reference, const CSubfieldList* subfields,
                                const HString& end, int positionOffset, int& found) const {
  if (!subfields) return 1;
  return kytnet::mapSubfieldsFromNet(*subfields, call.context, sub, local, reference,
                                     subfieldEndSeparatorsMandatory(), end,
                                     call.endOfFieldSeparator, positionOffset, found);
}

// Reads one data area at cursor and carries its outcome to the next one in state. Presence code 0
// reads nothing, codes 1 and 2 first test whether the data area is there, and other codes go
// straight to reading it. Returns 0 only with an error.
int CDataAreaNet::mapFromNet(const DataAreaReadCall& call, int& cursor,
                             KytAPIFieldReference& reference, const CSubfieldList* subfields,
                             DataAreaReading& state) const {
  HString& error = call.context.error;
  const HString& text = call.text;
  const HString& fieldEnd = call.endOfFieldSeparator;
  int alwaysChecked = call.endOfFieldSeparatorAlwaysChecked;
  // Kept from the previous data area, because endSeparatorMet is overwritten below before
  // hasDataBeenFound needs the old value.
  int met = state.endSeparatorMet;
  int code = presence();
  if (code == 0) return 1;
  if (code == 1 || code == 2) {
    int present = isDataAreaPresent(text, cursor, call.context.services, reference, error);
    if (present == 2) return 0;
    // An absent data area leaves cursor alone. With code 1 the next data area may still match the
    // same text; with code 2 the field ends here.
    if (present == 1) {
      if (code == 2) state.stop = 1;
      return 1;
    }
  }
  // An earlier empty data area put its error off because its end separator could also have been
  // the end of the field. Reaching a further data area shows that the field went on, so the error
  // is raised now, at the earlier position.
  if (state.deferredErrorCursor > 0) {
    cursor = state.deferredErrorCursor;
    error = state.deferredError;
    return 0;
  }
  // The same postponement for code 2: the number becomes pending once the field is seen to
  // continue. A number already pending is kept, so the first one is reported.
  if (state.pendingNumber == 0 && state.deferredNumber != 0) {
    state.pendingNumber = state.deferredNumber;
    state.pendingCursor = state.deferredCursor;
  }
  HString start = converted(startOfDataAreaSeparatorView());
  HString end = converted(endOfDataAreaSeparatorView());
  // Captures by reference, so the message carries the cursor as it stands when the lambda is
  // called, not where the data area began.
  auto endMissing = [&] {
    error = mappingError(
        kytmp::dataAreaEndMissing,
        {number(cursor), reference.name(), number(reference.dataArea()), endOfDataAreaSeparator()});
    return 0;
  };
  auto hasDataBeenFound = [&](int found) {
    return mapFromNetHasDataBeenFound(cursor, reference, error, alwaysChecked, fieldEnd, met, state,
                                      found, end);
  };
  if (!start.isEmpty()) {
    if (!beginsWith(text, cursor, start)) {
      error = mappingError(kytmp::dataAreaStartMissing,
                           {number(cursor), reference.name(), number(reference.dataArea()),
                            startOfDataAreaSeparator()});
      return 0;
    }
    cursor += length(start);
  }
  // No separator bounds the data area, so the subfields read the full text and move cursor
  // themselves; the offset is 0 because no slice is cut.
  if (end.isEmpty() && fieldEnd.isEmpty()) {
    state.endSeparatorMet = 0;
    int found = 0;
    if (!readSubfields(call, text, cursor, reference, subfields, end, 0, found)) return 0;
    return hasDataBeenFound(found);
  }
  state.endSeparatorMet = !end.isEmpty() && end == fieldEnd ? 1 : 0;
  int size = length(text);
  // L is the length of the contents, and 0 means that no end has been found yet. Contents that are
  // really empty therefore have to return at once in the branches below.
  int L = 0;
  const HString& release = call.context.releaseCharacter;
  if (!release.isEmpty()) {
    for (int p = cursor; L == 0 && p <= size;) {
      // Skips the release character and the one after it, so a released separator does not end the
      // data area. With release "?" and end "+", "A?+B+" read from 1 jumps from 2 to 4 and stops
      // at 5, giving L = 4.
      if (beginsWith(text, p, release)) {
        p += length(release) + 1;
        continue;
      }
      // Tested before the end of field, so when both separators are equal the match counts as the
      // end of the data area and stop stays unset.
      if (!end.isEmpty() && beginsWith(text, p, end)) {
        L = p - cursor;
        if (L == 0) {
          if (!hasDataBeenFound(0)) return 0;
          cursor += length(end);
          return 1;
        }
      } else if (alwaysChecked == 0 && !fieldEnd.isEmpty() && beginsWith(text, p, fieldEnd)) {
        // The end of field is not stepped over: cursor stays in front of it and stop keeps further
        // data areas from being read.
        state.stop = 1;
        L = p - cursor;
        if (L == 0) return hasDataBeenFound(0);
      }
      ++p;
    }
  } else {
    if (int at = find(text, end, cursor)) {
      L = at - cursor;
      if (L == 0) {
        if (!hasDataBeenFound(0)) return 0;
        cursor += length(end);
        return 1;
      }
    }
    if (alwaysChecked == 0) {
      int q = find(text, fieldEnd, cursor);
      // With no separator found and no end of field defined, the rest of the text belongs to this
      // data area: size 10 and cursor 4 give L = 7.
      if (L == 0 && fieldEnd.isEmpty()) {
        L = size - cursor + 1;
        // The nearer separator wins. With cursor 5, an end at 12 gives L = 7, and an end of field
        // at 9 cuts it to 4 and sets stop. At equal distance the end of the data area stands.
        state.stop = 1;
      } else if (q && (L == 0 || L > q - cursor)) {
        state.stop = 1;
        L = q - cursor;
        if (L == 0) return hasDataBeenFound(0);
      }
    }
  }
  // Nothing closed the data area. That is an error if it has an end separator of its own;
  // otherwise reading stops with the remaining text untouched.
  if (L == 0) {
    if (!end.isEmpty()) return endMissing();
    state.stop = 1;
    return 1;
  }
  HString& sub = state.dataAreaText;
  if (cursor >= 1 && std::size_t(cursor) - 1 + std::size_t(L) <= text.length())
    sub.std().assign(text.view().substr(std::size_t(cursor) - 1, std::size_t(L)));
  else
    sub = text.subString(std::size_t(cursor), std::size_t(L));
  // The subfields see only the slice and count from 1 in it. The offset cursor - 1 turns a slice
  // position into a text position: 3 in a slice cut at 10 is 12.
  int local = 1;
  int found = 0;
  if (!readSubfields(call, sub, local, reference, subfields, end, cursor - 1, found)) return 0;
  if (!hasDataBeenFound(found)) return 0;
  cursor += local - 1;
  // The slice was used up. Its end separator is skipped only if that is what closed it; an end of
  // field stays for the caller.
  if (local > L) {
    if (state.stop == 0) cursor += length(end);
    return 1;
  }
  // Text is left over. Without an end separator the next data area goes on from cursor, so stop is
  // cleared even if the end of field had set it; with one, the leftover means the end is not where
  // it should be.
  if (end.isEmpty()) {
    state.stop = 0;
    return 1;
  }
  return endMissing();
}

// Judges a data area after its subfields were read. Data clears a pending number. Without data,
// code 1 is an error and code 2 only notes the number, leaving the verdict to mapFieldFromNet.
int CDataAreaNet::mapFromNetHasDataBeenFound(int& cursor, KytAPIFieldReference& reference,
                                             HString& error, int endOfFieldSeparatorAlwaysChecked,
                                             const HString& endOfFieldSeparator, int metOnEntry,
                                             DataAreaReading& state, int subfieldsFoundData,
                                             const HString& endOfDataAreaSeparator) const {
  // True when this data area's end may equally be the field's end, in which case an empty one is
  // held back until another data area is read.
  bool endsField = endOfFieldSeparatorAlwaysChecked == 0 && metOnEntry == 0 &&
                   endOfDataAreaSeparator == endOfFieldSeparator;
  if (subfieldsFoundData) {
    state.dataFound = 1;
    state.pendingNumber = 0;
    return 1;
  }
  int code = presence();
  if (code == 1) {
    HString text =
        mappingError(kytmp::dataAreaNoValue, {reference.name(), number(reference.dataArea())});
    if (!endsField) {
      error = text;
      return 0;
    }
    state.deferredErrorCursor = cursor;
    state.deferredError = text;
    return 1;
  }
  if (code == 2 && state.pendingNumber == 0) {
    if (!endsField) {
      state.pendingNumber = reference.dataArea();
      state.pendingCursor = cursor;
    } else {
      state.deferredNumber = reference.dataArea();
      state.deferredCursor = cursor;
    }
  }
  return 1;
}

// Writes data areas first to last of one definition. For 2 to 5 with data up to 3, code 1 writes 2
// and 3 where present, code 2 writes both even if empty, and codes other than 0, 1 and 2 write all
// four.
int CDataAreaNet::mapToNet(const DataAreaWriteCall& call, HString& text,
                           KytAPIFieldReference& reference, int first, int last,
                           const CSubfieldList* subfields, int& endSeparatorMet,
                           HSequence<int>& omittedDataAreas) const {
  NetMappingServices& services = call.context.services;
  HString& error = call.context.error;
  std::size_t lengthOnEntry = text.length();
  int code = presence();
  if (code == 0) return 1;
  int lastNumber = last;
  bool alwaysWritten = true;
  if (code == 1 || code == 2) {
    lastNumber = std::min(last, call.lastDataAreaWithData);
    alwaysWritten = code == 2;
  }
  // The scratch strings back the converted views, so they must live as long as start is used in
  // the loop.
  std::string startScratch;
  std::string endScratch;
  const std::string_view start =
      kytnet::convertedView(startOfDataAreaSeparatorView(), startScratch);
  const HString end(kytnet::convertedView(endOfDataAreaSeparatorView(), endScratch));
  for (int n = first; n <= lastNumber; ++n) {
    reference.setDataArea(n);
    std::size_t before = text.length();
    // Writing subfields leaves the last subfield number in the reference, so it is set back to the
    // whole data area before the next query.
    reference.setOption(0);
    reference.setSubfield(kytnet::wholeItem());
    bool present = false;
    int lastSubfield = 0;
    if (!call.context.cursor || !call.context.cursor->dataArea(n, present, lastSubfield)) {
      int status = 0;
      KytAPIMessageManipulationReport report;
      // A data area whose presence cannot be told is not written as absent.
      if (!services.query(status, reference, report)) {
        error = mappingError(kytmp::subfieldNotStored,
                             {number(status), reference.name(), number(n), reference.subfield()});
        return 0;
      }
      present = report.dataAreaPresent() != 0;
      lastSubfield = report.lastSubfield();
    }
    if (present || alwaysWritten) {
      text += start;
      if (subfields &&
          !kytnet::mapSubfieldsToNet(*subfields, call.context, text, reference,
                                     subfieldEndSeparatorsMandatory(), lastSubfield, end,
                                     call.endOfFieldSeparator))
        return 0;
    }
    bool grown = text.length() > before;
    // The end separator is left off after the last data area with data unless one of the two flags
    // asks for it. An empty data area of code 1 gets none, since it is to leave no trace in the
    // text.
    bool endDue = !end.isEmpty() && (grown || code != 1) &&
                  (n < call.lastDataAreaWithData || call.endOfFieldSeparatorAlwaysChecked ||
                   alwaysWriteEndOfDataAreaSeparator());
    if (!grown && !endDue) {
      if (code == 1) omittedDataAreas.add(n);
      continue;
    }
    if (endDue) text += end;
    int written = static_cast<int>(before) + 1;
    // The text just written must be recognised as this data area when it is read back.
    if (hasIdentifyCondition()) {
      int holds = 0;
      if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, written, 0, services,
                              reference, holds, error))
        return 0;
      if (!holds) {
        error = mappingError(kytmp::dataAreaNotIdentified, {reference.name(), number(n)});
        return 0;
      }
    }
    // Omitted data areas are checked against the first one written after them: if the rules of an
    // omitted one fit this text, reading would assign it to the wrong number. The list is then
    // emptied, as the text written separates them from what follows.
    if (!omittedDataAreas.isEmpty()) {
      for (int i = 1; i <= static_cast<int>(omittedDataAreas.numberOfElements()); ++i) {
        int omitted = omittedDataAreas.elementAtPosition(i);
        const CDataArea* area = call.dataAreas ? call.dataAreas->definitionFor(omitted) : nullptr;
        const CDataAreaNet* rules =
            area ? kytnet::dataAreaNet(*area, call.context.networkId) : nullptr;
        if (rules && !rules->mustNotMatch(text, written, services, reference, error, omitted))
          return 0;
      }
      omittedDataAreas.removeAll();
    }
  }
  endSeparatorMet = end == call.endOfFieldSeparator && text.length() > lengthOnEntry ? 1 : 0;
  return 1;
}

// Returns 1 when the text does not look like this data area, using the same evidence as
// isDataAreaPresent: the identify condition if there is one, else a non-empty start separator.
int CDataAreaNet::mustNotMatch(const HString& text, int position, NetMappingServices& services,
                               KytAPIFieldReference& reference, HString& error, int omitted) const {
  bool taken = false;
  if (hasIdentifyCondition()) {
    int holds = 0;
    if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, position, 1, services,
                            reference, holds, error))
      return 0;
    taken = holds != 0;
  } else {
    HString start = converted(startOfDataAreaSeparator());
    taken = !start.isEmpty() && beginsWith(text, position, start);
  }
  if (!taken) return 1;
  // The reference still names the data area just written; omitted is the one it would be mistaken
  // for.
  error = mappingError(kytmp::dataAreaOmittedMatch,
                       {reference.name(), number(reference.dataArea()), number(omitted)});
  return 0;
}
