// Reading and writing one subfield of a data area's network text.
#include "NetLoading.h"

#include <kytnet/NetMapping.h>
#include <kytnet/SubfieldNet.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::convertedView;
using kytnet::number;

namespace {

constexpr int editLiteral = 391;

using Separators = std::initializer_list<const HString*>;
using SeparatorViews = std::initializer_list<std::string_view>;

// Every from in value becomes to, scanning on behind each replacement.
void replaceAll(std::string& value, std::string_view from, std::string_view to) {
  // An empty from would be found at every position, and the loop would not end.
  if (from.empty()) return;
  for (std::size_t at = value.find(from); at != std::string::npos;
       at = value.find(from, at + to.size()))
    value.replace(at, from.size(), to);
}

// Gives the number that is compared with lastSubfieldWithData and noted for omitted or empty
// subfields: 7 gives 7 and 12 gives 12. A name that is not one or two digits goes to readDecimal.
int subfieldNumber(const KytAPIFieldReference& reference) {
  const HString& s = reference.subfield();
  // The mapping names its subfields by one or two digits.
  const std::string_view digits = s.view();
  auto digit = [&](std::size_t i) { return digits[i] >= '0' && digits[i] <= '9'; };
  if (digits.size() == 1 && digit(0)) return digits[0] - '0';
  if (digits.size() == 2 && digit(0) && digit(1)) return (digits[0] - '0') * 10 + digits[1] - '0';
  return readDecimal(s, 1, static_cast<int>(s.length()));
}

// The three inserts that place a message: field name, data area and subfield. Some callers append
// a fourth, so a change of order or number here reaches each message built on it.
std::vector<HString> where(const KytAPIFieldReference& reference) {
  return {reference.name(), number(reference.dataArea()), reference.subfield()};
}

HString message(int n, const std::vector<HString>& inserts) {
  return kytnet::mappingError(n, inserts);
}

} // namespace

SubfieldNetLookup::~SubfieldNetLookup() = default;

// Reads the record strictly in the order it is laid down, each call moving position on to the next
// entry; an entry read out of turn would shift those behind it. Returns 1 when the rule is loaded
// and 0 when a part cannot be read or accepted. Members set before a failure keep their values.
int CSubfieldNet::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CSubfieldNet>(text, position)) return 0;
  setStartSeparatorPointer(rules.extractString(text, position));
  setEndSeparatorPointer(rules.extractString(text, position));
  presence_.set(kytnet::getDigit(text, position));
  lengthIsFixed_.set(getBoolean(text, position));
  // The flag decides what the record holds next: length, justification, padding and stripping for
  // a fixed length, or a separation list for a variable one. The members of the other kind are not
  // set here.
  if (lengthIsFixed()) {
    fixedLength_.set(getInteger(text, position));
    rightJustified_.set(getBoolean(text, position));
    setPadCharacterPointer(rules.extractString(text, position));
    stripLeadingCharacters_.set(getBoolean(text, position));
    keepOneLeadingCharacter_.set(getBoolean(text, position));
    setLeadingCharacterPointer(rules.extractString(text, position));
    stripTrailingCharacters_.set(getBoolean(text, position));
    setTrailingCharacterPointer(rules.extractString(text, position));
    // A short value could not be filled up.
    if (converted(padCharacter()).isEmpty()) {
      error = getErrorMessage("kytmtg", kytmtg::padCharacterEmpty,
                              {rules.fieldCategory(), kytnet::loadedFieldName(rules)});
      return 0;
    }
  } else {
    CSeparationList* separations = nullptr;
    int read = extractSharedRule(separations, text, position, error, rules);
    // The list goes to the member before the result is looked at, so whatever the read produced is
    // held by this object even when loading ends here.
    setSeparationList(separations);
    if (!read) return 0;
  }
  alwaysWriteEndSeparator_.set(getBoolean(text, position));
  int read = kytnet::extractIdentifyCondition(*this, text, position, error, rules);
  if (!read) return 0;
  editExitNumber_.set(getInteger(text, position));
  setEditExitControlDataPointer(rules.extractMultiLineString(text, position));
  if (editExitNumber() > 0) kytnet::reportExit(rules, editLiteral, editExitNumber());
  return 1;
}

bool CSubfieldNet::hasIdentifyCondition() const {
  return kytnet::hasElements(identifyExpressionList());
}

// The expression list is dereferenced here, so callers ask hasIdentifyCondition first. The return
// value tells whether the condition could be evaluated; its outcome comes back in holds.
int CSubfieldNet::identified(const HString& text, int position, NetMappingServices& services,
                             const KytAPIFieldReference& reference, int& holds,
                             HString& error) const {
  return kytnet::identified(identifyList(), *identifyExpressionList(), text, position, 1, services,
                            reference, holds, error);
}

// Returns 0 for present, 1 for absent and 2 when the identify condition could not be evaluated.
// The mapping methods use 1 for success and 0 for failure, so the results must not be mixed up.
int CSubfieldNet::isSubfieldPresent(const HString& text, int& cursor, NetMappingServices& services,
                                    KytAPIFieldReference& reference, HString& error) const {
  // The cursor counts from 1: in a text of 5 characters, 5 is still the last one and 6 is past the
  // end.
  if (cursor > static_cast<int>(text.length())) return 1;
  // An identify condition takes the place of the start separator test; the separator is not looked
  // at as well.
  if (hasIdentifyCondition()) {
    int holds = 0;
    if (!identified(text, cursor, services, reference, holds, error)) return 2;
    return holds ? 0 : 1;
  }
  HString start = converted(startSeparatorView());
  // With neither a condition nor a start separator there is nothing to recognise the subfield by,
  // so it counts as absent.
  if (start.isEmpty()) return 1;
  return beginsWith(text, cursor, start) ? 0 : 1;
}

// Cuts the value out at the cursor and moves the cursor behind it and its end separator. The value
// is a view into text or into room, so both must outlive it and stay unchanged while it is used. A
// missing end separator is an error when mandatory; otherwise stop becomes 1 and the value still
// counts.
int CSubfieldNet::readValue(const MappingContext& context, const HString& text, int& cursor,
                            KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory,
                            int& stop, int positionOffset, std::string_view& value,
                            HString& room) const {
  HString& error = context.error;
  HString end = converted(endSeparatorView());
  int size = static_cast<int>(text.length());
  auto cut = [&](int length) {
    // Cut to the characters left; an exit's length may lie far beyond the text.
    int left = std::max(size - cursor + 1, 0);
    // With 10 characters and the cursor at 8, three are left: a length of 5 is cut to 3 and the
    // cursor ends at 11. With the cursor at 13 the count left would be -2 and is taken as 0.
    length = std::clamp(length, 0, left);
    // The value is the text's own characters; only a cursor before the text needs a copy. A
    // cursor may stand past the end, where an end separator beyond the text was passed over.
    if (length == 0) {
      // substr throws when its start lies beyond the end of the text, so a length of 0 must not
      // reach it.
      value = std::string_view();
    } else if (cursor >= 1) {
      value = text.view().substr(std::size_t(cursor) - 1, std::size_t(length));
    } else {
      room = text.subString(std::size_t(cursor), std::size_t(length));
      value = room.view();
    }
    cursor += length;
  };
  if (lengthIsFixed()) {
    cut(fixedLength());
    std::string leadingScratch;
    // convertedView works with the scratch string, so leadingScratch has to live as long as
    // leading is used.
    const std::string_view leading = convertedView(leadingCharacterView(), leadingScratch);
    auto stripLeading = [&] {
      // The leading characters are a set, not a prefix. When the value holds nothing else, find
      // gives npos, min turns that into the whole size, and the value becomes empty.
      value.remove_prefix(std::min(value.find_first_not_of(leading), value.size()));
    };
    if (stripLeadingCharacters_.get()) stripLeading();
    if (keepOneLeadingCharacter_.get()) {
      // An empty value counts as a blank: with a blank as the leading character, a value stripped
      // to nothing comes back as one blank.
      char first = value.empty() ? ' ' : value[0];
      if (leading.size() == 1 && first == leading[0]) {
        if (value.empty()) {
          room = HString(leading);
          value = room.view();
        } else {
          // What was stripped is leading characters: the last of them stands just before.
          const std::size_t kept = std::min(value.find_first_not_of(leading), value.size()) - 1;
          // For 0007 with 0 as the leading character, the first other character is at index 3, so
          // 2 are dropped and 07 stays; 000 leaves 0. The value begins with the leading character
          // here, so taking one off cannot go below zero.
          value.remove_prefix(kept);
        }
      }
    }
    if (stripTrailingCharacters_.get()) {
      std::string trailingScratch;
      const std::size_t last =
          value.find_last_not_of(convertedView(trailingCharacterView(), trailingScratch));
      // For AB and two blanks last is 1 and two characters stay. With npos the value held only
      // trailing characters and becomes empty.
      value = value.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    if (end.isEmpty()) return 1;
    // A text that ends right behind the value needs no end separator, not even a mandatory one.
    // The cursor still moves over it: from 11 in a text of 10, a separator of 2 leaves it at 13.
    // Tests for the end must therefore ask for greater than the length, not for length plus one.
    if (cursor > size) {
      cursor += static_cast<int>(end.length());
      return 1;
    }
    if (beginsWith(text, cursor, end)) {
      cursor += static_cast<int>(end.length());
      return 1;
    }
    if (subfieldEndSeparatorsMandatory) {
      error = message(kytmp::endSeparatorMissing,
                      {number(cursor + positionOffset), reference.name(),
                       number(reference.dataArea()), reference.subfield(), endSeparator()});
      return 0;
    }
    stop = 1;
    return 1;
  }
  int length = 0;
  const CSeparationList* separations = separationList();
  // Without a separation list the length stays 0 and the value is empty.
  if (separations && !separations->separate(text, cursor, context.services, reference,
                                            context.releaseCharacter, length, error))
    return 0;
  cut(length);
  if (end.isEmpty()) return 1;
  // Unlike with a fixed length, the piece cut already takes in the end separator. For AB/CD with /
  // as the end, a length of 3 cuts AB/, the cursor goes from 1 to 4, and the value is shortened to
  // AB.
  if (value.ends_with(end.view())) {
    value.remove_suffix(end.length());
    return 1;
  }
  if (subfieldEndSeparatorsMandatory) {
    // The cursor already stands behind the piece cut, so the position reported goes back by the
    // length of the separator.
    error =
        message(kytmp::endSeparatorMissing,
                {number(cursor + positionOffset - static_cast<int>(end.length())), reference.name(),
                 number(reference.dataArea()), reference.subfield(), endSeparator()});
    return 0;
  }
  stop = 1;
  return 1;
}

// Decides by the presence code whether to read, passes the start separator, lets readValue cut the
// value, takes out release characters, then runs the exit and stores the result. An absent
// subfield also returns 1, with the cursor left where it was. The separators passed in are used as
// they are, while the subfield's own go through converted.
int CSubfieldNet::mapFromNet(const MappingContext& context, const HString& text, int& cursor,
                             KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory,
                             const HString& dataAreaEndSeparator,
                             const HString& endOfFieldSeparator, int& stop, int positionOffset,
                             int& dataFound, int& emptySubfield) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const HString& releaseCharacter = context.releaseCharacter;
  int code = presence();
  // Code 0 is never read. Code 1 may be absent without effect on the rest. Code 2 may be absent
  // too, but then sets stop. With another code the subfield is read without asking whether it is
  // there.
  if (code == 0) return 1;
  if (code == 1) {
    int present = isSubfieldPresent(text, cursor, services, reference, error);
    if (present == 2) return 0;
    if (present == 1) return 1;
  } else if (code == 2) {
    // Without an end separator for the data area, the subfield has to be recognised by its own
    // condition or start separator. With one, only the end of the text counts as absent, and an
    // empty value is accepted further down.
    if (dataAreaEndSeparator.isEmpty()) {
      int present = isSubfieldPresent(text, cursor, services, reference, error);
      if (present == 2) return 0;
      if (present == 1) {
        stop = 1;
        return 1;
      }
    } else if (cursor > static_cast<int>(text.length())) {
      stop = 1;
      return 1;
    }
  }
  HString start = converted(startSeparatorView());
  // This also holds for a subfield recognised by its identify condition: the start separator must
  // still be there.
  if (!start.isEmpty()) {
    if (start.length() > text.length() || !beginsWith(text, cursor, start)) {
      error = message(kytmp::startSeparatorMissing,
                      {number(cursor + positionOffset), reference.name(),
                       number(reference.dataArea()), reference.subfield(), startSeparator()});
      return 0;
    }
    cursor += static_cast<int>(start.length());
  }
  std::string_view taken;
  HString room;
  if (!readValue(context, text, cursor, reference, subfieldEndSeparatorsMandatory, stop,
                 positionOffset, taken, room))
    return 0;
  // A read-back asks only whether there is a value: the value itself is made only to be stored.
  // Releasing separators never empties a value.
  HString value;
  if (!context.testMode && releaseCharacter.isEmpty()) value = HString(taken);
  if (!context.testMode && !releaseCharacter.isEmpty()) {
    const HString end = converted(endSeparatorView());
    std::string v(taken);
    std::string r = releaseCharacter.std();
    for (const HString* separator : Separators{&endOfFieldSeparator, &dataAreaEndSeparator, &end})
      if (!separator->isEmpty()) replaceAll(v, r + separator->std(), separator->std());
    replaceAll(v, r + r, r);
    value = HString(std::move(v));
  }
  reference.setOption(0);
  // In test mode value was not filled, so the piece taken from the text is asked instead.
  if (context.testMode ? taken.empty() : value.isEmpty()) {
    if (code == 1) {
      error = message(kytmp::subfieldEmpty, where(reference));
      return 0;
    }
    // Remembers the latest empty subfield until one with data sets it back to 0. If 2 is empty and
    // 3 has data the result is 0; if nothing with data follows 2, it stays 2.
    if (code == 2) emptySubfield = subfieldNumber(reference);
  } else {
    dataFound = 1;
    emptySubfield = 0;
  }
  // A read-back ends here: cursor, stop, dataFound and emptySubfield are set, but no exit is
  // called and nothing is written.
  if (context.testMode) return 1;
  // Decided before the exit runs, so an empty value goes through the exit but is not written to
  // the tree.
  bool store = !value.isEmpty();
  if (editExitNumber() != 0) {
    HString exitText;
    // The third argument tells the exit the direction: 1 from the network, 0 to the network as in
    // mapToNet.
    int result =
        services.edit(editExitNumber(), editExitControlData(), 1, value, reference, exitText);
    // A value the exit could not convert is never stored as it stands.
    if (result == 0) {
      error = exitText;
      return 0;
    }
  }
  if (!store) return 1;
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (!services.write(status, reference, report, value)) {
    error = message(kytmp::subfieldNotStored, {number(status), reference.name(),
                                               number(reference.dataArea()), reference.subfield()});
    return 0;
  }
  return 1;
}

// Appends start separator, value, padding and end separator to text. The value comes from the
// cursor or the tree, then passes the exit and the handling of separators. A failure returns 0 and
// does not take back what was already appended. Numbers of subfields left out are collected in
// omittedSubfields across calls.
int CSubfieldNet::mapToNet(const MappingContext& context, HString& text,
                           KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory,
                           int lastSubfieldWithData, const HString& dataAreaEndSeparator,
                           const HString& endOfFieldSeparator,
                           const SubfieldNetLookup& subfieldList,
                           HSequence<int>& omittedSubfields) const {
  const HString& networkId = context.networkId;
  NetMappingServices& services = context.services;
  HString& error = context.error;
  const HString& releaseCharacter = context.releaseCharacter;
  int n = subfieldNumber(reference);
  std::size_t lengthOnEntry = text.length();
  int code = presence();
  if (code == 0) return 1;
  // Behind the last subfield with data, codes 1 and 2 leave no trace in the text. A higher code
  // goes on with an empty value, so its start separator and padding are still written.
  if ((code == 1 || code == 2) && n > lastSubfieldWithData) return 1;
  std::string startScratch;
  std::string endScratch;
  const std::string_view start = kytnet::convertedView(startSeparatorView(), startScratch);
  const std::string_view end = kytnet::convertedView(endSeparatorView(), endScratch);
  HString value;
  // What is written: the value read, or the tree's own where the cursor reads it.
  const HString* written = &value;
  if (n <= lastSubfieldWithData) {
    reference.setOption(0);
    const HString* held = nullptr;
    bool present = false;
    // A true result with held still null means the cursor knows the subfield is absent. Only a
    // false result leads to a read from the tree.
    if (context.cursor && context.cursor->subfield(reference.dataArea(), n, held)) {
      present = held != nullptr;
      if (held) written = held;
    } else {
      int status = 0;
      KytAPIMessageManipulationReport report;
      // A value that cannot be read is not written as empty.
      if (!services.read(status, reference, report, value)) {
        error = message(kytmp::subfieldNotStored, {number(status), reference.name(),
                                                   number(reference.dataArea()),
                                                   reference.subfield()});
        return 0;
      }
      present = report.subfieldPresent() != 0;
    }
    // Only code 1 is left out in front of later data. An absent subfield of code 2 is written
    // empty, so that its separators keep its place.
    if (!present && code == 1) {
      omittedSubfields.add(n);
      return 1;
    }
  }
  if (editExitNumber() != 0) {
    // The exit converts its own copy, never the tree's value.
    if (written != &value) value = *written;
    written = &value;
    HString exitText;
    if (services.edit(editExitNumber(), editExitControlData(), 0, value, reference, exitText) ==
        0) {
      error = exitText;
      return 0;
    }
  }
  text += start;
  const SeparatorViews separators{end, dataAreaEndSeparator.view(), endOfFieldSeparator.view()};
  // The value goes to the text as it stands unless a release character marks its separators.
  std::string released;
  std::string_view v = written->view();
  // Without a release character a separator inside the value would look like a real one when the
  // text is read, so such a value is refused.
  if (releaseCharacter.isEmpty()) {
    for (const std::string_view* separator = separators.begin(); separator != separators.end();
         ++separator)
      // A data area's end is often the field's: each separator is looked for once.
      if (!separator->empty() &&
          std::find(separators.begin(), separator, *separator) == separator &&
          v.find(*separator) != std::string_view::npos) {
        error = message(kytmp::subfieldWithSeparator, where(reference));
        return 0;
      }
  } else {
    released = written->std();
    const std::string r = releaseCharacter.std();
    replaceAll(released, r, r + r);
    for (std::string_view separator : separators)
      if (!separator.empty()) replaceAll(released, separator, r + std::string(separator));
    v = released;
  }
  std::size_t missing = 0;
  char pad = ' ';
  if (lengthIsFixed()) {
    int fixed = fixedLength();
    // The size includes the release characters just added: with a fixed length of 3, a-b written
    // as a?-b has 4 characters and is too long.
    if (static_cast<int>(v.size()) > fixed) {
      std::vector<HString> inserts = where(reference);
      inserts.push_back(number(fixed));
      error = message(kytmp::subfieldTooLong, inserts);
      return 0;
    }
    std::string padScratch;
    const std::string_view padding = kytnet::convertedView(padCharacterView(), padScratch);
    if (!padding.empty()) pad = padding.front();
    missing = std::size_t(fixed) - v.size();
  }
  // Most values fill their length or have none fixed: no padding is appended then.
  const bool padFirst = rightJustified_.get() != 0;
  // With a length of 5 and 0 as padding, 42 becomes 00042 when right justified and 42000
  // otherwise.
  if (missing && padFirst) text.std().append(missing, pad);
  text += v;
  if (missing && !padFirst) text.std().append(missing, pad);
  // The separator is needed while later subfields have data. With data up to subfield 2, subfield
  // 1 gets it, and subfield 2 only when one of the other two conditions asks for it.
  if (n < lastSubfieldWithData || subfieldEndSeparatorsMandatory || alwaysWriteEndSeparator_.get())
    text += end;
  // Text written now stands where a reader looks for the subfields left out before. If 2 was
  // omitted and starts with (, a subfield 3 beginning with ( would be read as 2. While nothing is
  // appended, the list is kept for the next subfield.
  if (text.length() > lengthOnEntry && !omittedSubfields.isEmpty()) {
    int written = static_cast<int>(lengthOnEntry) + 1;
    for (int i = 1; i <= static_cast<int>(omittedSubfields.numberOfElements()); ++i) {
      int omitted = omittedSubfields.elementAtPosition(i);
      const CSubfieldNet* rules = subfieldList.subfieldNet(networkId, omitted);
      if (rules && !rules->mustNotMatch(text, written, services, reference, error, omitted))
        return 0;
    }
    // Later subfields begin behind this text, so the omitted ones need no further test.
    omittedSubfields.removeAll();
  }
  return 1;
}

// Returns 1 when a reader would not take the text at position for this omitted subfield. The test
// follows isSubfieldPresent, condition first and start separator otherwise, and has to change
// together with it. The reference names the subfield written, and omitted goes into the message as
// the fourth insert.
int CSubfieldNet::mustNotMatch(const HString& text, int position, NetMappingServices& services,
                               KytAPIFieldReference& reference, HString& error, int omitted) const {
  bool taken = false;
  if (hasIdentifyCondition()) {
    int holds = 0;
    if (!identified(text, position, services, reference, holds, error)) return 0;
    taken = holds != 0;
  } else {
    HString start = converted(startSeparator());
    taken = !start.isEmpty() && beginsWith(text, position, start);
  }
  if (!taken) return 1;
  std::vector<HString> inserts = where(reference);
  inserts.push_back(number(omitted));
  error = message(kytmp::subfieldOmittedMatch, inserts);
  return 0;
}

// endOfFieldSeparator is compared as passed in, while the subfield's own separators are converted
// first, so the caller has to give it in converted form.
int CSubfieldNet::containsStartOrEndSubfieldSeparatorEqualToEndOfFieldSeparator(
    const HString&, const HString& endOfFieldSeparator) const {
  if (endOfFieldSeparator.isEmpty()) return 0;
  return endOfFieldSeparator == converted(startSeparator()) ||
                 endOfFieldSeparator == converted(endSeparator())
             ? 1
             : 0;
}
