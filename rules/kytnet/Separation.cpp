// Reading and applying separation rules.
#include "NetLoading.h"

#include <kytnet/NetMapping.h>
#include <kytnet/Separation.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Literals.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>

#include <algorithm>

namespace {

// The literal that reportExit looks up for the first key of a separation exit's line in the exit
// report.
constexpr int separationLiteral = 397;

} // namespace

// Reads the condition that ends the record of every separation kind; the derived readers take
// their own fields first and then call this. Both references are set even when the reading fails,
// with null for a part that was not reached.
int CSeparation::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  CCheckList* checks = nullptr;
  CExpressionList* condition = nullptr;
  int read = kytnet::extractIdentifyCondition(checks, condition, text, position, error, rules);
  performOnlyWhenList_.set(this, checks);
  performOnlyWhenExpressionList_.set(this, condition);
  return read;
}

// Turns the outcome of performTest into what separate must return. True means go on and separate.
// False means return answer at once: 0 for a check that ended in error, or 1 with performed 0 when
// the condition does not hold, which lets the list try its next entry. On true, answer and
// performed are left alone.
bool CSeparation::applies(const SeparationCall& call, int& performed, HString& error,
                          int& answer) const {
  switch (performTest(call, error)) {
    case 2:
      answer = 0;
      return false;
    case 1:
      performed = 0;
      answer = 1;
      return false;
  }
  return true;
}

// Gives 0 to perform, 1 to pass over and 2 for an error. Without condition elements the separation
// is performed unconditionally and its checks are not run. The checks get the whole network text
// with the start position, not just the remaining text.
int CSeparation::performTest(const SeparationCall& call, HString& error) const {
  const CExpressionList* condition = performOnlyWhenExpressionList();
  if (!kytnet::hasElements(condition)) return 0;
  int holds = 0;
  if (!kytnet::identified(performOnlyWhenList(), *condition, call.networkText, call.start, 1,
                          call.services, call.reference, holds, error))
    return 2;
  return holds ? 0 : 1;
}

int CSeparationLength::extractData(HString& text, int& position, HString& error,
                                   DClientRules& rules) {
  if (!skipRecordCode<CSeparationLength>(text, position)) return 0;
  fixedLength_.set(getInteger(text, position));
  return CSeparation::extractData(text, position, error, rules);
}

int CSeparationLength::separate(const SeparationCall& call, int& length, int& performed,
                                HString& error) const {
  if (int answer = 0; !applies(call, performed, error, answer)) return answer;
  // The remaining text is not measured: a fixed length of 10 with 4 characters left still gives
  // 10.
  length = fixedLength();
  performed = 1;
  return 1;
}

int CSeparationCharacter::extractData(HString& text, int& position, HString& error,
                                      DClientRules& rules) {
  if (!skipRecordCode<CSeparationCharacter>(text, position)) return 0;
  setSeparationStringPointer(rules.extractString(text, position));
  excludeSeparationString_.set(kytnet::getDigit(text, position));
  return CSeparation::extractData(text, position, error, rules);
}

// Looks for the first separator in the remaining text that no release character covers. When there
// is none the call succeeds with performed 0 and length untouched.
int CSeparationCharacter::separate(const SeparationCall& call, int& length, int& performed,
                                   HString& error) const {
  if (int answer = 0; !applies(call, performed, error, answer)) return answer;
  // Must live as long as s, which may point into it when the stored separator holds an escape.
  std::string scratch;
  const std::string_view s = kytnet::convertedView(separationString_.view(this), scratch);
  std::string_view rest = call.remainingText;
  std::string_view release = call.releaseCharacter.view();
  performed = 0;
  // Also keeps the unsigned subtraction below from wrapping when the separator is longer than the
  // text.
  if (s.size() > rest.size()) return 1;
  std::size_t last = rest.size() - s.size();
  for (std::size_t i = 0; i <= last;) {
    // A release character takes the character after it out of the search, so both are stepped
    // over. This is tested before the separator, and only when the release character is exactly
    // one character long.
    if (release.size() == 1 && rest[i] == release[0]) {
      i += 2;
      continue;
    }
    if (rest.compare(i, s.size(), s) == 0) {
      std::size_t at = i + 1;
      // With separator "+" and release character "?", the text "a?+b+" skips the first "+" and
      // matches at i = 4, so at is 5: the length is 5 with the separator counted, or 4 when
      // excludeSeparationString is not 0.
      length = static_cast<int>(excludeSeparationString() == 0 ? at + s.size() - 1 : at - 1);
      performed = 1;
      return 1;
    }
    ++i;
  }
  return 1;
}

int CSeparationSet::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CSeparationSet>(text, position)) return 0;
  maximumLength_.set(getInteger(text, position));
  HString name = getLLString(text, position);
  setMode_.set(kytnet::getDigit(text, position));
  firstPosition_.set(getInteger(text, position));
  lastPosition_.set(getInteger(text, position));
  // The name is resolved while loading, so a set that the rules do not know fails the load here,
  // not a later mapping.
  const CCharacterSet* set = rules.characterSet(name);
  if (!set) {
    error = getErrorMessage("kytmtg", kytmtg::separationCharacterSet,
                            {rules.fieldCategory(), kytnet::loadedFieldName(rules), name});
    return 0;
  }
  setCharacterSet(set);
  return CSeparation::extractData(text, position, error, rules);
}

// Tests one character, placed in the caller's room so that a loop over the text reuses one string.
// Without a character set no character is in it. The return value 0 means the check itself failed;
// membership is answered in inSet.
int CSeparationSet::contains(char c, HString& room, int& inSet, HString& error,
                             const RuleExits& exits) const {
  const CCharacterSet* set = characterSet();
  if (!set) {
    inSet = 0;
    return 1;
  }
  room.std().assign(1, c);
  return set->check(room, inSet, error, exits);
}

// Mode 0 takes the text before the first character in the set, mode 1 the text before the first
// one outside it, and mode 2 the whole rest if the characters at firstPosition to lastPosition are
// all in the set. Another mode returns 0 without setting an error text.
int CSeparationSet::separate(const SeparationCall& call, int& length, int& performed,
                             HString& error) const {
  if (int answer = 0; !applies(call, performed, error, answer)) return answer;
  std::string_view rest = call.remainingText;
  int remaining = static_cast<int>(rest.size());
  int maximum = maximumLength();
  performed = 0;
  int mode = setMode();
  if (mode == 0 || mode == 1) {
    int wanted = mode == 0 ? 1 : 0;
    // Asked once, and only when there is text to test.
    const RuleExits* exits = nullptr;
    HString character;
    for (int i = 1; i <= remaining; ++i) {
      int inSet = 0;
      if (!exits) exits = &call.services.ruleExits();
      if (!contains(rest[std::size_t(i - 1)], character, inSet, error, *exits)) return 0;
      if (inSet == wanted) {
        // The character that stops the scan is not counted. In mode 1 with a set of digits,
        // "123AB" stops at i = 4, giving 3, or 2 if the maximum is 2. A stop at the first
        // character performs with length 0.
        length = std::min(i - 1, maximum);
        performed = 1;
        return 1;
      }
    }
    // Running to the end without a stopping character does not perform: in mode 1, "123" made only
    // of digits is left to the next entry.
    return 1;
  }
  if (mode != 2) return 0;
  // The positions tested must form a range from 1 on, and there must be text to take.
  int first = firstPosition();
  int last = lastPosition();
  if (remaining == 0 || first < 1 || last < first) return 1;
  const RuleExits& exits = call.services.ruleExits();
  HString character;
  for (int i = first; i <= last; ++i) {
    int inSet = 0;
    // Positions past the end are tested as blanks, so "AB" with positions 1 to 3 passes only if
    // the set also holds the blank.
    char c = i <= remaining ? rest[std::size_t(i - 1)] : ' ';
    if (!contains(c, character, inSet, error, exits)) return 0;
    if (!inSet) return 1;
  }
  // The range only decides whether to separate; the length comes from the whole rest. With 10
  // characters left, positions 1 to 3 tested and a maximum of 8, it is 8.
  length = std::min(remaining, maximum);
  performed = 1;
  return 1;
}

int CSeparationAll::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CSeparationAll>(text, position)) return 0;
  return CSeparation::extractData(text, position, error, rules);
}

int CSeparationAll::separate(const SeparationCall& call, int& length, int& performed,
                             HString& error) const {
  if (int answer = 0; !applies(call, performed, error, answer)) return answer;
  // Performs even when nothing remains, with length 0, so entries after this one are reached only
  // when its condition does not hold.
  length = static_cast<int>(call.remainingText.size());
  performed = 1;
  return 1;
}

int CSeparationUser::extractData(HString& text, int& position, HString& error,
                                 DClientRules& rules) {
  if (!skipRecordCode<CSeparationUser>(text, position)) return 0;
  exitNumber_.set(getInteger(text, position));
  setExitControlDataPointer(rules.extractMultiLineString(text, position));
  // Noted while loading, so the report lists the exit whether or not a mapping ever calls it.
  kytnet::reportExit(rules, separationLiteral, exitNumber());
  return CSeparation::extractData(text, position, error, rules);
}

int CSeparationUser::separate(const SeparationCall& call, int& length, int& performed,
                              HString& error) const {
  if (int answer = 0; !applies(call, performed, error, answer)) return answer;
  // The exit decides length and performed itself, and its return value is passed on unchanged. The
  // list sets performed to 0 beforehand, so an exit that leaves it alone counts as not performed.
  return call.services.separate(exitNumber(), exitControlData(), HString(call.remainingText),
                                call.releaseCharacter, length, performed, error);
}

namespace {

template <class Kind>
int readKind(CSeparationPointer& entry, int kind, HString& text, int& position, HString& error,
             DClientRules& rules) {
  auto* separation = new Kind;
  // Kind and object are recorded together, before the reading, because separate picks the typed
  // accessor by the kind alone.
  entry.setSeparation(kind, separation);
  return separation->extractData(text, position, error, rules);
}

} // namespace

int CSeparationPointer::extractData(HString& text, int& position, HString& error,
                                    DClientRules& rules) {
  // A copy of the cursor looks ahead; position moves only once a known record is recognized, and
  // stays where it was when the result is 0 for an unknown one.
  int at = position;
  getInteger(text, at); // the entry's length, not needed
  int kind = isRecordAt<CSeparationLength>(text, at)      ? length
             : isRecordAt<CSeparationCharacter>(text, at) ? character
             : isRecordAt<CSeparationSet>(text, at)       ? set
             : isRecordAt<CSeparationAll>(text, at)       ? all
             : isRecordAt<CSeparationUser>(text, at)      ? user
                                                          : -1;
  if (kind < 0) return 0;
  position = at;
  switch (kind) {
    case length:
      return readKind<CSeparationLength>(*this, kind, text, position, error, rules);
    case character:
      return readKind<CSeparationCharacter>(*this, kind, text, position, error, rules);
    case set:
      return readKind<CSeparationSet>(*this, kind, text, position, error, rules);
    case all:
      return readKind<CSeparationAll>(*this, kind, text, position, error, rules);
  }
  return readKind<CSeparationUser>(*this, kind, text, position, error, rules);
}

int CSeparationPointer::separate(const SeparationCall& call, int& taken, int& performed,
                                 HString& error) const {
  // An entry to which no separation was attached is a failure, not a separation passed over.
  if (!separation_.get(this)) return 0;
  switch (separationKind()) {
    case length:
      return separationLength()->separate(call, taken, performed, error);
    case character:
      return separationCharacter()->separate(call, taken, performed, error);
    case set:
      return separationSet()->separate(call, taken, performed, error);
    case all:
      return separationAll()->separate(call, taken, performed, error);
    case user:
      return separationUser()->separate(call, taken, performed, error);
  }
  return 0;
}

// Tries the entries in list order and stops at the first that performs, so their order is their
// priority; an entry that fails ends the search with 0.
int CSeparationList::separate(const HString& networkText, int start, NetMappingServices& services,
                              const KytAPIFieldReference& reference,
                              const HString& releaseCharacter, int& length, HString& error) const {
  std::string_view remaining;
  // For "AB+CD" a start of 3 leaves "+CD". A start outside the text leaves nothing, yet the
  // entries are still tried on the empty rest.
  if (start >= 1 && std::size_t(start) <= networkText.length())
    remaining = networkText.view().substr(std::size_t(start) - 1);
  SeparationCall call{networkText, start, services, reference, remaining, releaseCharacter};
  for (const CSeparationPointer& entry : *this) {
    int performed = 0;
    if (!entry.separate(call, length, performed, error)) return 0;
    if (performed) return 1;
  }
  // No entry performed: the call succeeds with length 0, which the caller cannot tell from an
  // entry that performed with length 0.
  length = 0;
  return 1;
}
