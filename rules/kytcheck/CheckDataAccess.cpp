// The readers of the check base: the reference a check reads, derived from the caller's by the
// condition source, the reference level and the two level modes; the value at it; the related
// data and value lists of plain checks; the part of a value a check tests.
#include <kytcheck/CheckContext.h>
#include <kytcheck/Check.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/DataStringExpressionSources.h>
#include <kytprim/IntegerList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/MessageLevel.h>

#include <cstddef>
#include <string_view>
#include <vector>

namespace {

constexpr const char* messageLibrary = "kytmp";

using Levels = HSequence<int>;

// A signed count lets differences such as count(current) - up and comparisons with int loop
// indexes work without unsigned wraparound.
int count(const Levels& levels) { return static_cast<int>(levels.numberOfElements()); }

// The 1-based element, 0 outside the list.
int at(const Levels& levels, int i) {
  return i >= 1 && i <= count(levels) ? levels.elementAtPosition(i) : 0;
}

// Asking for more than the list holds just empties it.
void removeLast(Levels& levels, int n) {
  for (int i = 0; i < n && !levels.isEmpty(); ++i) levels.removeLast();
}

// T[i] = C[i] for i = 1..|C|, and also i <= |T| when bounded; an element T lacks is a mismatch.
bool prefixHolds(const Levels& target, const Levels& current, bool boundedByTarget) {
  // With current {4,7} and target {4}, the bounded form stops after the first element and holds,
  // while the unbounded form fails at the second.
  for (int i = 1; i <= count(current); ++i) {
    if (boundedByTarget && i > count(target)) break;
    if (i > count(target) || target.elementAtPosition(i) != current.elementAtPosition(i))
      return false;
  }
  return true;
}

// T[i] = C[i] for i = 1..|T|.
bool targetPrefixOfCurrent(const Levels& target, const Levels& current) {
  // An empty target holds against any current list. Target {4} holds against {4,7}, but {4,7} does
  // not hold against {4}.
  for (int i = 1; i <= count(target); ++i)
    if (i > count(current) || target.elementAtPosition(i) != current.elementAtPosition(i))
      return false;
  return true;
}

void appendAll(Levels& levels, const CIntegerList* list) {
  if (list) list->concatenateToDIntegerList(levels);
}

// Gives a copy to work on. A null list comes out empty, so its count is 0.
Levels listOf(const CIntegerList* list) {
  Levels levels;
  appendAll(levels, list);
  return levels;
}

bool isWhiteSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The inserts are the return code, name, data area and subfield of the reference that was read,
// not of the one the caller started from.
HString accessFailed(int returnCode, const KytAPIFieldReference& reference) {
  return getErrorMessage(
      messageLibrary, kytmp::messageAccessFailed,
      {HString(returnCode), reference.name(), HString(reference.dataArea()), reference.subfield()});
}

} // namespace

// Rewrites reference in place and gives 1 when it can be read. A 0 means either an error, with
// errorText set, or an item that cannot exist, with absent set to 1 and no text. Absent is never
// reset here, so callers start it at 0. The reference may be half changed on failure, which is why
// callers pass a copy.
int CCheck::getReferenceToRead(const CheckContext& context, DRelatedDataList& relatedData,
                               KytAPIFieldReference& reference, HString& errorText,
                               int& absent) const {
  const int source = conditionSource();
  if (source == relatedDataSource) {
    const HString item = relatedId();
    // Looked up first, so that a missing item ends in a message naming it and this check. The
    // stored reference then replaces the caller's completely, and the level modes below do not
    // apply.
    if (!relatedData.containsElementWithKey(item)) {
      errorText = getErrorMessage(messageLibrary, kytmp::relatedDataMissing, {item, id()});
      return 0;
    }
    reference = relatedData.elementWithKey(item).fieldReference();
    return 1;
  }
  // These two sources do not read a message field, so name and position are cleared and the level
  // handling is skipped.
  if (source == networkBuffer || source == userRecordVariable) {
    reference.setName(HString());
    reference.setPosition(0);
    return 1;
  }

  // Attributes of the message as a whole have no sequence levels, so they skip the level matching,
  // but the message level mode at the end still applies to them.
  const bool messageAttribute = source == messageCategory || source == messagePresent ||
                                source == messageType || source == versionSource ||
                                source == releaseSource;
  if (messageAttribute) {
    reference.setName(source == messageCategory ? "category"
                      : source == versionSource ? "version"
                      : source == releaseSource ? "release"
                                                : "message");
    reference.setPosition(0);
  } else {
    const int mode = RSLevelMode();
    // The levels hang on the name and position alone: while neither moves, the target's are the
    // current ones. Then a same-level check of a present item fits whatever the levels are, so
    // they are not looked up at all.
    const bool moved =
        source == occurrencesInRS ? mode != 0 : source == sequencePresent || referenceLevel() == 1;
    // When this is false, neither level list is looked up, and the reference is only moved by its
    // reference level.
    const bool levelsDecide =
        moved || mode != 0 || source == occurrencesInRS || source == fieldPresentInOccurrences;
    // Within the caller's field, by its reference level.
    const auto moveToLevel = [&] {
      // The cases fall through on purpose: level 1 replaces name, position, data area and
      // subfield, level 2 keeps name and position, level 3 replaces the subfield alone, and any
      // other level changes nothing.
      switch (referenceLevel()) {
        case 1:
          reference.setName(fieldName());
          reference.setPosition(fieldPosition());
          [[fallthrough]];
        case 2:
          reference.setDataArea(dataArea());
          [[fallthrough]];
        case 3:
          reference.setSubfield(subfield());
          break;
        default:
          break;
      }
    };
    // Only the end of a repeatable sequence, read as the sequence, leaves its level in place.
    if (!levelsDecide && reference.name().view() != "end-rs") {
      moveToLevel();
      reference.setOption(source == optionSource ? 1 : 0);
    } else {
      CheckMessageAccess& access = context.access;
      // Taken before "end-rs" is renamed on the next line, so only a reference that came in as
      // "rs" counts as one level deeper.
      const bool currentIsRS = reference.name() == "rs";
      if (reference.name() == "end-rs") reference.setName("rs");
      const bool explicitLevels = explicitRSLevels() != 0;
      const int up = RSLevelsUp();
      Levels current;
      // Must come before the name and position are rewritten below, because it asks for the
      // sequences around the caller's place.
      if (levelsDecide) access.getRSNumbers(context.message, reference, current);
      const int c = count(current) + (currentIsRS ? 1 : 0);

      if (source == occurrencesInRS) {
        // In mode 0 the name and position stay the caller's, and so the target's levels are the
        // current ones.
        if (mode != 0) {
          int rs = RSNumber();
          // Going up without an explicit list picks the sequence from the current ones, counted
          // from the innermost. With current {4,7}, up 0 gives 7, up 1 gives 4, and up 2 or more
          // gives 0.
          if (mode == 1 && !explicitLevels)
            rs = up >= count(current) ? 0 : at(current, count(current) - up);
          reference.setPosition(rs);
          reference.setName("rs");
          reference.setDataArea(0);
          reference.setSubfield("0");
        }
      } else if (source == sequencePresent) {
        // Presence of a sequence is asked of the sequence itself, so data area and subfield are
        // set to zero.
        reference.setName("sequence");
        reference.setPosition(RSNumber());
        reference.setDataArea(0);
        reference.setSubfield("0");
      } else {
        moveToLevel();
      }

      Levels elsewhere;
      // Looked up only now, since the reference must already name the target.
      if (moved) access.getRSNumbers(context.message, reference, elsewhere);
      const Levels& target = moved ? elsewhere : current;
      // A repeatable sequence counts as a level of its own, just as for c.
      const int t = count(target) + (reference.name() == "rs" ? 1 : 0);
      // An alias into the reference: the edits below change what will be read. It holds occurrence
      // numbers, while target and current hold sequence numbers, so it is changed only once the
      // sequences are found to fit.
      Levels& occurrences = reference.RSLevel();
      const Levels explicitList = listOf(explicitRSLevel());
      const int e = count(explicitList);
      bool fits = true;
      // For counts the target may lie at a different depth than the current place, so the tests
      // here are inequalities, where the other sources below need equal depths.
      if (source == occurrencesInRS || source == fieldPresentInOccurrences) {
        switch (mode) {
          case 0:
            // The bound matters when the target is itself a sequence: its own number is then
            // counted in t but need not be in the list.
            fits = c <= t && t != 0 && prefixHolds(target, current, true);
            break;
          case 1:
            if (explicitLevels) {
              // The explicit occurrences continue the caller's, so the target must lie inside all
              // current sequences and be at least e levels deeper.
              fits = t >= c + e && t != 0 && prefixHolds(target, current, false);
              if (fits) appendAll(occurrences, explicitRSLevel());
            } else {
              // With current {4,7}, up 0 and target {4} named "rs", c and t are both 2 and the
              // prefix matches. One occurrence is removed, so {3,5} becomes {3}, and the count is
              // taken within occurrence 3 of sequence 4.
              fits = c <= t + up && t != 0 && targetPrefixOfCurrent(target, current);
              if (fits) removeLast(occurrences, up + 1);
            }
            break;
          case 2:
            // The explicit list replaces the caller's occurrences, so the current sequences play
            // no part in the test.
            fits = t >= e && t != 0;
            if (fits) occurrences = explicitList;
            break;
          default:
            break;
        }
        // The count is of the target itself, so its own occurrence is not named.
        if (fits && count(occurrences) == t) removeLast(occurrences, 1);
      } else {
        switch (mode) {
          case 0:
            // Equal counts can come from lists of different length: target {4} named "rs" and
            // current {4,7} both count 2. The bound keeps the comparison to the elements the
            // target has.
            fits = t == c && prefixHolds(target, current, true);
            break;
          case 1:
            if (explicitLevels) {
              // Here the depth must match exactly. With current {4}, target {4,7} and explicit
              // {2}, caller occurrences {3} become {3,2}.
              fits = t == c + e && prefixHolds(target, current, false);
              if (fits) appendAll(occurrences, explicitRSLevel());
            } else {
              // Each step up drops one innermost occurrence. With current {4,7}, target {4} and up
              // 1, occurrences {3,5} become {3}.
              fits = c == t + up && targetPrefixOfCurrent(target, current);
              if (fits) removeLast(occurrences, up);
            }
            break;
          case 2:
            // An absolute address: it needs one explicit occurrence for each level of the target,
            // whatever the caller's place is.
            fits = t == e;
            if (fits) occurrences = explicitList;
            break;
          case 3:
            // The target must lie strictly deeper than the current place, and the sequences both
            // share must be the same. The first mismatch ends the loop through fits.
            fits = count(target) > count(current);
            for (int i = 1; fits && i <= count(target); ++i) {
              if (i > count(current))
                occurrences.add(1);
              else
                fits = target.elementAtPosition(i) == current.elementAtPosition(i);
            }
            if (fits) occurrences.add(1);
            break;
          default:
            break;
        }
      }
      if (!fits) {
        errorText = getErrorMessage(messageLibrary, kytmp::referenceMisfit, {reference.name()});
        return 0;
      }
      // Set in both branches for fields, so an option carried in by the caller's reference does
      // not survive unless this source asks for it.
      reference.setOption(source == optionSource ? 1 : 0);
    }
  }

  // Reached by attributes and fields alike. This part moves between nested messages, independently
  // of the sequence levels settled above.
  KytAPIFieldReference::MessageLevelList& levels = reference.messageLevel();
  const CMessageLevelList* explicitLevels = explicitMessageLevel();
  switch (messageLevelMode()) {
    case 1:
      // Explicit levels are added below the caller's, while mode 2 puts them in place of the
      // caller's.
      if (explicitMessageLevels()) {
        if (explicitLevels)
          for (const KytAPIFieldReference::MessageLevel& level :
               KytAPIFieldReference::MessageLevelList(*explicitLevels))
            levels.add(level);
        break;
      }
      for (int i = 0; i < messageLevelsUp(); ++i) {
        // Running out of levels is absence, not an error. With two levels, two steps up end at the
        // empty list and are fine, but a third sets absent and gives 0 without a text.
        if (levels.isEmpty()) {
          absent = 1;
          return 0;
        }
        levels.removeLast();
      }
      break;
    case 2:
      // Cleared first, so that a null explicit list means no message levels at all.
      levels.removeAll();
      if (explicitLevels) levels = KytAPIFieldReference::MessageLevelList(*explicitLevels);
      break;
    default:
      break;
  }
  return 1;
}

// The result tells about the read alone: checkHolds means that value can be tested, not that the
// check passed. The caller's reference stays unchanged, as a copy is resolved.
int CCheck::getData(HString& value, const CheckCall& call, const KytAPIFieldReference& reference,
                    std::size_t needed) const {
  const int source = conditionSource();
  const bool readsItem = !checksOwnValue() && source != networkBuffer &&
                         source != relatedDataSource && source != userRecordVariable;
  // These sources take nothing from the message at the reference, so resolving it could only add
  // needless lookups or errors.
  if (!readsItem) return getDataAt(value, call, reference, needed);
  KytAPIFieldReference toRead(reference);
  int absent = 0;
  if (!getReferenceToRead(call.context, call.relatedData, toRead, call.errorText, absent)) {
    if (!absent) return checkError;
    // A sequence that cannot exist occurs zero times. For the other sources value is left as the
    // caller passed it.
    if (source == occurrencesInRS) value = "0";
    return checkHolds;
  }
  return getDataAt(value, call, toRead, needed);
}

// Expects a reference already resolved by getReferenceToRead. The limit needed applies to the
// network text alone, and the other sources give the whole value.
int CCheck::getDataAt(HString& value, const CheckCall& call, const KytAPIFieldReference& toRead,
                      std::size_t needed) const {
  const HString& data = call.data;
  const HString& networkText = call.networkText;
  const int& position = call.position;
  DRelatedDataList& relatedData = call.relatedData;
  const CheckContext& context = call.context;
  HString& errorText = call.errorText;
  const int source = conditionSource();
  if (checksOwnValue()) {
    value = data;
    return checkHolds;
  }
  if (source == networkBuffer) {
    // The characters left from the 1-based position. For a text of 10 and position 8 this is 3,
    // and with needed 2 characters 8 and 9 are taken. At position 11 it is 0 and value is not
    // touched.
    const long n = static_cast<long>(networkText.length()) - position + 1;
    // No more than what is left from position: taken straight from the text, never padded.
    if (n > 0 && position >= 1)
      value = HString(
          networkText.view().substr(std::size_t(position) - 1, std::min(std::size_t(n), needed)));
    return checkHolds;
  }
  if (source == relatedDataSource) {
    const HString item = relatedId();
    if (!relatedData.containsElementWithKey(item)) {
      errorText = getErrorMessage(messageLibrary, kytmp::relatedDataMissing, {item, id()});
      return checkError;
    }
    value = relatedData.elementWithKey(item).value();
    return checkHolds;
  }
  CheckMessageAccess& access = context.access;
  if (source == userRecordVariable) {
    access.userAttribute(context.message, userVariableSelector(), value);
    return checkHolds;
  }
  int returnCode = 0;
  if (source == occurrencesInRS) {
    int n = 0;
    if (!access.occurrences(context.message, toRead, returnCode, n)) {
      errorText = accessFailed(returnCode, toRead);
      return checkError;
    }
    // The count is handed on as text, so that it can be tested like any other value.
    value = HString(n);
    return checkHolds;
  }
  if (!access.read(context.message, toRead, returnCode, value)) {
    errorText = accessFailed(returnCode, toRead);
    return checkError;
  }
  return checkHolds;
}

// Stores the value under this check's id, where a check with the related data source finds it
// through its relatedId. It therefore has to run before that check.
int CCheck::getRelatedData(const HString& data, DRelatedDataList& relatedData,
                           const KytAPIFieldReference& reference, const CheckContext& context,
                           HString& errorText) const {
  KytAPIFieldReference toRead(reference);
  int absent = 0;
  if (!getReferenceToRead(context, relatedData, toRead, errorText, absent)) {
    if (!absent) return 0;
    // An empty entry is stored even for an absent item, so a later lookup finds it instead of
    // ending in the missing-data message.
    relatedData.add(DRelatedData(id(), toRead, HString()));
    return 1;
  }
  HString value;
  // There is no network text here. With an empty text and position 1 nothing is left to take, so a
  // network source yields an empty value.
  int position = 1;
  if (getDataAt(value, {data, HString(), position, relatedData, 0, context, errorText}, toRead) ==
      checkError)
    return 0;
  // A part that lies outside the value is stored as empty, and this is not an error.
  if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    const int length = static_cast<int>(value.length());
    value = partBounds(length, start, end) ? partOf(value, start, end) : HString();
  }
  relatedData.add(DRelatedData(id(), toRead, value));
  return 1;
}

int CCheck::readValueAt(const KytAPIFieldReference& reference, const CheckContext& context,
                        HString& value, HString& errorText) const {
  int returnCode = 0;
  if (context.access.read(context.message, reference, returnCode, value)) return 1;
  errorText = accessFailed(returnCode, reference);
  return 0;
}

// Gives 1 for positive and 0 for negative, so 0 in sign is not a failure; failure is the return
// value. Without the sign flag nothing is read.
int CCheck::readSign(const KytAPIFieldReference& reference, const CheckContext& context, int& sign,
                     HString& errorText) const {
  sign = 1;
  if (signFlag() != 1) return 1;
  // The sign stands in the same field and occurrence as the amount, so only the subfield differs.
  KytAPIFieldReference signReference(reference);
  signReference.setSubfield(sumOfSignSubfield());
  HString text;
  if (!readValueAt(signReference, context, text, errorText)) return 0;
  // Only the exact negative text turns the sign; any other text leaves it positive.
  if (text == sumOfSignNegativeSign()) sign = 0;
  return 1;
}

// Values and references stay in step: the n-th reference tells where the n-th value came from.
// Empty values and parts outside the value are skipped in both lists, and the result is still 1.
int CCheck::appendListValue(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                            const KytAPIFieldReference& reference, const CheckContext& context,
                            HString& errorText) const {
  HString value;
  if (!readValueAt(reference, context, value, errorText)) return 0;
  if (partSelection() == 1) {
    int start = 0;
    int end = 0;
    if (!partBounds(static_cast<int>(value.length()), start, end)) return 1;
    value = partOf(value, start, end);
  }
  if (!value.isEmpty()) {
    values.add(value);
    references.add(reference);
  }
  return 1;
}

// Both reads come before both adds, so a failure cannot leave one list longer than the other.
// Unlike appendListValue, it also keeps empty values.
int CCheck::appendSignedValue(HSequence<HString>& values, HSequence<int>& signs,
                              const KytAPIFieldReference& reference, const CheckContext& context,
                              HString& errorText) const {
  HString value;
  if (!readValueAt(reference, context, value, errorText)) return 0;
  int sign = 1;
  if (!readSign(reference, context, sign, errorText)) return 0;
  values.add(value);
  signs.add(sign);
  return 1;
}

namespace {

// Walks every occurrence of the repeatable sequences rsNumbers names below the levels reference
// holds, calling leaf at each innermost occurrence: 1, or 0 at the first failure.
template <class Leaf>
int walkOccurrences(KytAPIFieldReference& reference, const CheckContext& context,
                    HString& errorText, const HSequence<int>& rsNumbers, Leaf leaf) {
  // An alias to the occurrences in reference, so each add below is visible to leaf and to the
  // deeper calls.
  Levels& levels = reference.RSLevel();
  const int k = count(levels) + 1;
  // No sequence is left below the given levels, so the reference already names a single place.
  if (k > count(rsNumbers)) return leaf(reference);
  KytAPIFieldReference rs(reference);
  rs.setName("rs");
  // This copy carries the occurrences chosen so far, so the count is of the next sequence within
  // them only.
  rs.setPosition(rsNumbers.elementAtPosition(std::size_t(k)));
  rs.setDataArea(0);
  rs.setSubfield("0");
  int returnCode = 0;
  int n = 0;
  if (!context.access.occurrences(context.message, rs, returnCode, n)) {
    errorText = accessFailed(returnCode, rs);
    return 0;
  }
  // For sequences {4,7} with two occurrences of 4, holding three and one of 7, leaf sees {1,1},
  // {1,2}, {1,3} and {2,1}. No occurrences at all is a success with no call.
  for (int o = 1; o <= n; ++o) {
    levels.add(o);
    const int done = k == count(rsNumbers)
                         ? leaf(reference)
                         : walkOccurrences(reference, context, errorText, rsNumbers, leaf);
    // Removed before the result is tested, so the caller gets its levels back after a failure too.
    levels.removeLast();
    if (!done) return 0;
  }
  return 1;
}

} // namespace

int CCheck::getSubfieldListDataForAllInRS(HSequence<HString>& values,
                                          KytAPIFieldReferenceList& references,
                                          KytAPIFieldReference& reference,
                                          const CheckContext& context, HString& errorText,
                                          const HSequence<int>& rsNumbers) const {
  return walkOccurrences(reference, context, errorText, rsNumbers,
                         [&](const KytAPIFieldReference& at) {
                           return appendListValue(values, references, at, context, errorText);
                         });
}

int CCheck::getSubfieldListDataAndSignForAllInRS(HSequence<HString>& values, HSequence<int>& signs,
                                                 KytAPIFieldReference& reference,
                                                 const CheckContext& context, HString& errorText,
                                                 const HSequence<int>& rsNumbers) const {
  return walkOccurrences(reference, context, errorText, rsNumbers,
                         [&](const KytAPIFieldReference& at) {
                           return appendSignedValue(values, signs, at, context, errorText);
                         });
}

// Returns 1 without adding anything when the item is absent, so an empty list is a valid outcome.
int CCheck::getSubfieldListData(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                                const KytAPIFieldReference& reference, const CheckContext& context,
                                HString& errorText) const {
  KytAPIFieldReference toRead(reference);
  // No related data is at hand here, so a related data source ends in the missing-data message.
  DRelatedDataList none;
  int absent = 0;
  if (!getReferenceToRead(context, none, toRead, errorText, absent)) return absent ? 1 : 0;
  if (RSLevelMode() == 3) {
    HSequence<int> rsNumbers;
    context.access.getRSNumbers(context.message, toRead, rsNumbers);
    // Resolving in mode 3 filled the occurrences down to the target with ones. The walk has to
    // start from the caller's levels, or it would find no sequence left to go through.
    toRead.RSLevel() = reference.RSLevel();
    return getSubfieldListDataForAllInRS(values, references, toRead, context, errorText, rsNumbers);
  }
  return appendListValue(values, references, toRead, context, errorText);
}

int CCheck::getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                       const KytAPIFieldReference& reference,
                                       const CheckContext& context, HString& errorText) const {
  KytAPIFieldReference toRead(reference);
  DRelatedDataList none;
  int absent = 0;
  if (!getReferenceToRead(context, none, toRead, errorText, absent)) return absent ? 1 : 0;
  if (RSLevelMode() == 3) {
    HSequence<int> rsNumbers;
    context.access.getRSNumbers(context.message, toRead, rsNumbers);
    // The caller's occurrences are put back for the same reason as in getSubfieldListData.
    toRead.RSLevel() = reference.RSLevel();
    return getSubfieldListDataAndSignForAllInRS(values, signs, toRead, context, errorText,
                                                rsNumbers);
  }
  return appendSignedValue(values, signs, toRead, context, errorText);
}

// Counted from the end, bounds 3 and 0 on a length of 10 give 7 to 10, the last four characters.
// An end before the start is not refused here; partOf then gives an empty part.
int CCheck::partBounds(int length, int& start, int& end) const {
  start = fromTheEnd() ? length - this->start() : this->start();
  end = fromTheEnd() ? length - this->end() : this->end();
  return start >= 1 && end <= length ? 1 : 0;
}

// The two texts are added even when the part lies outside, as the failure message needs them:
// first the start, then the end.
int CCheck::setStartEnd(const HString& value, int& start, int& end,
                        HSequence<HString>& inserts) const {
  const int inside = partBounds(static_cast<int>(value.length()), start, end);
  inserts.add(boundText(this->start(), start));
  inserts.add(boundText(this->end(), end));
  return inside;
}

// From the front it gives the computed position. From the end it gives the literal, followed by
// "-3" for bound 3 and by nothing for bound 0, so the text does not depend on the value's length.
HString CCheck::boundText(int bound, int at) const {
  if (!fromTheEnd()) return HString(at);
  HString fromEnd = getLiteral(1001);
  if (bound != 0) fromEnd += HString("-" + HString(bound).std());
  return fromEnd;
}

std::size_t CCheck::neededForPart() const {
  // Counted from the end, the part depends on the whole length.
  if (partSelection() != 1 || fromTheEnd() || end() < 0) return std::string_view::npos;
  // A part that ends at position 5 needs only the first five characters.
  return static_cast<std::size_t>(end());
}

// Positions 3 to 5 of "ABCDEFG" give "CDE". Of "ABCD" they give "CD" and one blank, so the part
// keeps its full length.
HString CCheck::partOf(const HString& value, int start, int end) {
  if (start < 1 || end < start) return HString();
  const std::size_t from = std::size_t(start) - 1;
  const std::size_t length = std::size_t(end - start + 1);
  // A part inside the value, as most are, is taken straight from it: only one that reaches past
  // the end needs the blanks.
  if (from + length <= value.length()) return HString(value.view().substr(from, length));
  return value.subString(std::size_t(start), length);
}

// For length 5, "ABCDE" gives 0, "ABCDEF" gives 1, and "ABCDE" with trailing blanks gives 2. A
// value that is too short also gives 2.
int CCheck::checkExcessData(HString value, int length) const {
  std::string_view v = value.view();
  if (static_cast<long>(v.size()) == length) return 0;
  while (!v.empty() && isWhiteSpace(v.back())) v.remove_suffix(1);
  return static_cast<long>(v.size()) > length ? 1 : 2;
}
