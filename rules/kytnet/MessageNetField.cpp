// The field entry of a network layout.
#include "FieldReadBack.h"
#include "NetLoading.h"

#include <kytnet/FieldNet.h>
#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageId.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/Literals.h>
#include <kytprim/RuleText.h>
#include <kytprim/RulesLoadCount.h>
#include <kytprim/ShortText.h>
#include <kytprim/RulesFoundSlots.h>
#include <kytprim/ThreadTable.h>

#include <array>
#include <cstddef>
#include <cstdint>

using kytnet::beginsWith;
using kytnet::converted;
using kytnet::convertedView;
using kytnet::mappingError;
using kytnet::number;

namespace {

int length(const HString& s) { return static_cast<int>(s.length()); }

// A start separator with option, split at its first option placeholder.
struct OptionSeparator {
  explicit OptionSeparator(std::string_view separator) : before(separator) {
    const std::size_t at = separator.find("\\O");
    if (at == std::string_view::npos) return;
    before = separator.substr(0, at);
    after = separator.substr(at + 2);
    placeholder = true;
  }
  // The separator with the letter in its placeholder, onto the text.
  void appendTo(HString& text, std::string_view letter) const {
    text += before;
    if (!placeholder) return;
    text += letter;
    text += after;
  }
  // The same made in out's own storage.
  void write(std::string_view letter, HString& out) const {
    out.std().clear();
    appendTo(out, letter);
  }

  std::string_view before;
  std::string_view after;
  bool placeholder = false;
};

// The separator with option, its first option placeholder replaced by the letter, onto the text.
void appendWithLetter(HString& text, std::string_view separator, std::string_view letter) {
  OptionSeparator(separator).appendTo(text, letter);
}

// The layout's release character as it stands unless it holds an escape; decoded is the room
// for the decoded one.
const HString& releaseOf(const HString& layoutRelease, HString& decoded) {
  if (layoutRelease.view().find("\\x") == std::string_view::npos) return layoutRelease;
  decoded = converted(layoutRelease);
  return decoded;
}

// Whether the text holds s at the cursor, compared in place where it lies inside the text.
bool beginsWithText(const HString& text, int cursor, std::string_view s) {
  const std::string_view have = text.view();
  if (cursor >= 1 && std::size_t(cursor) - 1 + s.size() <= have.size())
    return have.compare(std::size_t(cursor) - 1, s.size(), s) == 0;
  return beginsWith(text, cursor, HString(std::string(s)));
}

// The character at the 1-based position; the text reads as blanks outside it.
char charAt(const HString& text, int position) {
  const std::string_view have = text.view();
  return position >= 1 && std::size_t(position) <= have.size() ? have[std::size_t(position) - 1]
                                                                 : ' ';
}

// Where in letters is the first letter whose separator begins the text at the cursor;
// letters.size() when none does. The letters' separators differ at the placeholder alone, so the
// text is compared once and its character there looked up.
std::size_t letterAtCursor(const HString& text, int cursor, const OptionSeparator& separator,
                           std::string_view letters) {
  const std::size_t none = letters.size();
  if (!beginsWithText(text, cursor, separator.before)) return none;
  if (!separator.placeholder) return 0;
  const int letterAt = cursor + static_cast<int>(separator.before.size());
  if (!beginsWithText(text, letterAt + 1, separator.after)) return none;
  const std::size_t found = letters.find(charAt(text, letterAt));
  return found == std::string_view::npos ? none : found;
}

HString noLayoutEntry(const CMessageNetField& field) {
  return mappingError(kytmp::fieldNotInLayout, {field.fieldName(), number(field.fieldPosition())});
}

// The message layout's entries of the network fields this thread mapped last, by network field
// and message: every mapping of a message looks up each of its fields again.
struct NetFieldInMessage {
  const CMessageNetField* field = nullptr;
  const CMessage* message = nullptr;
  friend bool operator==(const NetFieldInMessage&, const NetFieldInMessage&) = default;
};
using FoundEntries =
    kytprim::RulesFoundSlots<NetFieldInMessage, const CMessageMessageField*, 512>;

// Out of line, so that a lookup finds the thread's table once.
[[gnu::noinline]] FoundEntries& foundEntryTable() {
  thread_local FoundEntries* table = nullptr;
  return kytprim::threadTable(table);
}

std::uint64_t mixOf(const NetFieldInMessage& key) {
  return reinterpret_cast<std::uintptr_t>(key.field) ^
         (reinterpret_cast<std::uintptr_t>(key.message) << 7);
}

} // namespace

int CMessageNetField::extractData(HString& text, int& position, HString& error,
                                  DClientRules& rules) {
  if (!skipRecordCode<CMessageNetField>(text, position)) return 0;
  setFieldNamePointer(rules.extractString(text, position));
  fieldPosition_.set(getInteger(text, position));
  setIdPointer(rules.extractString(text, position));
  setStartOfFieldSeparatorWithoutOptionPointer(rules.extractString(text, position));
  setStartOfFieldSeparatorWithOptionPointer(rules.extractString(text, position));
  setEndOfFieldSeparatorPointer(rules.extractString(text, position));
  alwaysChecked_.set(getBoolean(text, position));
  presence_.set(kytnet::getDigit(text, position));
  int read = kytnet::extractIdentifyCondition(*this, text, position, error, rules);
  if (!read) return 0;
  getLLString(text, position);
  setEmptyOptionPointer(rules.extractString(text, position));
  return 1;
}

const CMessageMessageField* CMessageNetField::messageField(const CMessage& message) const {
  const NetFieldInMessage key{this, &message};
  const std::size_t slot = FoundEntries::slotOf(mixOf(key));
  const std::uint64_t loadCount = rulesLoadCount();
  FoundEntries& found = foundEntryTable();
  if (const CMessageMessageField* const* kept = found.find(slot, key, loadCount)) return *kept;
  const CMessageMessageField* entry = findMessageField(message);
  // A field the layout lacks is looked for again: nothing is remembered of it.
  if (entry) found.keep(slot, key, entry, loadCount);
  return entry;
}

const CMessageMessageField* CMessageNetField::findMessageField(const CMessage& message) const {
  const CMessageIndex* index = message.indexEntry(fieldPosition(), fieldNameView());
  const CMessageControlList* layout = message.messageList();
  if (!index || !layout) return nullptr;
  int at = index->position();
  if (at < 1 || at > layout->count()) return nullptr;
  const CMessageControlPointer* element = layout->elementAtPosition(at);
  if (element->tag() != messageFieldTag || !element->entry()) return nullptr;
  return element->messageField();
}

int CMessageNetField::startSeparatorInNetworkBuffer(const HString& text, int cursor,
                                                    HString& separator,
                                                    const CMessageMessageField* entry,
                                                    HString& option) const {
  std::string scratch;
  const std::string_view without = convertedView(startOfFieldSeparatorWithoutOptionView(), scratch);
  bool withoutAllowed = entry->withoutOptionAllowed() != 0;
  if (withoutAllowed) {
    separator = HString(without);
    if (!without.empty() && beginsWithText(text, cursor, without)) return 1;
  }
  const std::string_view letters = entry->optionListView();
  const bool withoutEmpty = without.empty();
  std::string withScratch;
  const std::string_view with =
      letters.empty() ? std::string_view()
                      : convertedView(startOfFieldSeparatorWithOptionView(), withScratch);
  if (!with.empty()) {
    // The letters stand in turn in the separator's option placeholder; the last one tried is
    // what a missing separator is reported as.
    const OptionSeparator split(with);
    const std::size_t at = letterAtCursor(text, cursor, split, letters);
    const bool found = at < letters.size();
    if (found || presence() != 1) {
      const std::string_view letter = letters.substr(found ? at : letters.size() - 1, 1);
      split.write(letter, separator);
      option = HString(letter);
      return found ? 1 : 0;
    }
  }
  if (presence() != 1) return 0;
  // A field that need not start with a separator takes nothing from the text when none of its
  // separators is there, rather than passing over text that is not its separator.
  separator = HString();
  if (!(withoutAllowed && withoutEmpty)) option = emptyOption();
  return 1;
}

int CMessageNetField::mapFromNet(const LayoutMappingContext& context, const HString& text,
                                 int& cursor, KytAPIFieldReference& reference, int&) const {
  const CMessageMessageField* entry = messageField(context.message);
  if (!entry) {
    context.error = noLayoutEntry(*this);
    return 0;
  }
  return mapFromNet(*entry, context, text, cursor, reference);
}

int CMessageNetField::mapToNet(const LayoutMappingContext& context, HString& text,
                               KytAPIFieldReference& reference, int&) const {
  const CMessageMessageField* entry = messageField(context.message);
  if (!entry) {
    context.error = noLayoutEntry(*this);
    return 0;
  }
  return mapToNet(*entry, context, text, reference);
}

namespace {

// Lines of a text field end in CR LF and the next field begins with ":" (or the text closes with
// "-"): lines after a field of that form that begin otherwise are lines the field could not take,
// its own fault rather than the next field's. The number of those lines, 0 when there are none.
int linesLeftOver(const HString& text, int cursor, const HString& separator, const HString& end) {
  const std::string_view t = text.view();
  if (end.view() != "\r\n" || separator.view().substr(0, 1) != ":") return 0;
  std::size_t at = static_cast<std::size_t>(cursor - 1);
  int lines = 0;
  while (at < t.size() && t[at] != ':' && t[at] != '-') {
    ++lines;
    const std::size_t next = t.find("\r\n", at);
    if (next == std::string_view::npos) break;
    at = next + 2;
  }
  return lines;
}

// The lines of the text from..to (1-based, to past the last line end).
int linesIn(const HString& text, int from, int to) {
  const std::string_view t = text.view().substr(static_cast<std::size_t>(from - 1),
                                                static_cast<std::size_t>(to - from));
  int lines = 0;
  for (std::size_t at = t.find("\r\n"); at != std::string_view::npos; at = t.find("\r\n", at + 2))
    ++lines;
  return lines;
}

} // namespace

int CMessageNetField::mapFromNet(const CMessageMessageField& entry, const MappingContext& context,
                                 const HString& text, int& cursor,
                                 KytAPIFieldReference& reference) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  reference.setName(fieldName());
  reference.setPosition(fieldPosition());
  int start = cursor;
  HString separator;
  HString option;
  int code = presence();
  if (code == 0) {
    if (kytnet::hasElements(identifyExpressionList())) {
      int holds = 0;
      if (!kytnet::identified(identifyList(), *identifyExpressionList(), text, cursor, 1, services,
                              reference, holds, error))
        return 2;
      if (!holds) return 1;
    }
    if (!startSeparatorInNetworkBuffer(text, cursor, separator, &entry, option)) return 1;
  } else if (!startSeparatorInNetworkBuffer(text, cursor, separator, &entry, option)) {
    error = mappingError(kytmp::fieldStartMissing, {number(cursor), fieldName(), separator});
    return 0;
  }
  cursor += length(separator);
  int dataFound = 0;
  if (!option.isEmpty()) {
    reference.setOption(1);
    reference.setDataArea(0);
    reference.setSubfield(kytnet::wholeItem());
    int status = 0;
    KytAPIMessageManipulationReport report;
    // An option letter that was not stored would map the contents under the wrong definition.
    if (!services.write(status, reference, report, option)) {
      error = mappingError(kytmp::subfieldNotStored,
                           {number(status), reference.name(), number(0), reference.subfield()});
      return 0;
    }
    dataFound = 1;
  }
  const CField* field = entry.getFieldRule(option);
  if (!field) {
    error = mappingError(kytmp::fieldWithoutDefinition, {fieldName(), option});
    return 0;
  }
  HString end = converted(endOfFieldSeparatorView());
  int met = 0;
  int alwaysChecked = endOfFieldSeparatorAlwaysChecked();
  HString decodedRelease;
  const HString& release = releaseOf(context.releaseCharacter, decodedRelease);
  const HString network(idView());
  if (!kytnet::mapFieldFromNet(*field, MappingContext{network, services, release, error}, text,
                               cursor, reference, alwaysChecked, end, met, dataFound))
    return 0;
  if (code == 0 && dataFound == 0) {
    cursor = start;
    error = mappingError(kytmp::fieldEmpty, {reference.name()});
    return 0;
  }
  if (end.isEmpty()) return 1;
  if (!alwaysChecked && met) return 1;
  if (beginsWith(text, cursor, end)) {
    cursor += length(end);
    if (const int more = linesLeftOver(text, cursor, separator, end); more > 0) {
      const int lines = linesIn(text, start, cursor);
      error = mappingError(kytmp::fieldLinesOver, {number(start), fieldName(),
                                                   number(lines + more), number(lines)});
      return 0;
    }
    return 1;
  }
  error =
      mappingError(kytmp::fieldEndMissing, {number(cursor), fieldName(), endOfFieldSeparator()});
  return 0;
}

int CMessageNetField::mapToNet(const CMessageMessageField& entry, const MappingContext& context,
                               HString& text, KytAPIFieldReference& reference) const {
  NetMappingServices& services = context.services;
  HString& error = context.error;
  reference.setName(fieldName());
  reference.setPosition(fieldPosition());
  reference.setOption(1);
  reference.setDataArea(0);
  reference.setSubfield(kytnet::wholeItem());
  HString option;
  bool present = false;
  NetFieldCursor* straight = services.fieldCursor(reference, entry);
  if (!straight || !straight->option(option, present)) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    // A field whose option cannot be read is not written under a guessed one.
    if (!services.read(status, reference, report, option)) {
      error = mappingError(kytmp::subfieldNotStored,
                           {number(status), reference.name(), number(0), reference.subfield()});
      return 0;
    }
    present = report.fieldPresent() != 0;
  }
  int code = presence();
  if (code == 0 && !present) return 1;
  std::string startScratch;
  if (entry.withoutOptionAllowed() && option.isEmpty()) {
    text += convertedView(startOfFieldSeparatorWithoutOptionView(), startScratch);
  } else {
    const std::string_view start =
        convertedView(startOfFieldSeparatorWithOptionView(), startScratch);
    appendWithLetter(text, start, option.isEmpty() ? std::string_view(" ") : option.view());
    if (code == 1 && option.isEmpty()) option = emptyOption();
  }
  std::string endScratch;
  const HString end(convertedView(endOfFieldSeparatorView(), endScratch));
  const CField* field = entry.getFieldRule(option);
  if (!field) {
    error = mappingError(kytmp::fieldWithoutDefinition, {fieldName(), option});
    return 0;
  }
  int first = length(text) + 1;
  HString decodedRelease;
  const HString& release = releaseOf(context.releaseCharacter, decodedRelease);
  int alwaysChecked = endOfFieldSeparatorAlwaysChecked();
  int met = 0;
  const HString network(idView());
  if (straight && (!present || !straight->writtenUnder(reference, *field))) straight = nullptr;
  if (!kytnet::mapFieldToNet(*field, MappingContext{network, services, release, error, 0, straight},
                             text, reference, alwaysChecked, end, met))
    return 0;
  text += end;
  // The field must read back as written: the text it took, no more, no less.
  const std::string_view taken = text.view().substr(std::size_t(first - 1));
  const kytnet::FieldReadBackKey written{field, network,   release, alwaysChecked,
                                         end,   reference, taken};
  kytnet::FieldReadBacks& readBacks = kytnet::fieldReadBacks();
  if (readBacks.readsBack(written)) return 1;
  int cursor = first;
  int readMet = 0;
  int found = 0;
  KytAPIFieldReference copy = reference;
  HString readError;
  kytnet::WatchedServices watched(services);
  int read =
      kytnet::mapFieldFromNet(*field, MappingContext{network, watched, release, readError, 1}, text,
                              cursor, copy, alwaysChecked, end, readMet, found);
  bool fails = false;
  if (!end.isEmpty() && (alwaysChecked || readMet == 0)) {
    if (!beginsWith(text, cursor, end))
      fails = true;
    else
      cursor += length(end);
  }
  if (fails || !read || cursor != length(text) + 1) {
    error = mappingError(kytmp::fieldNotReadBack, {reference.name()});
    return 0;
  }
  readBacks.remember(watched, written);
  return 1;
}

int CMessageNetField::validateField(const HString& messageCategory, const CMessage& message,
                                    HString& error, const HString& layoutId) const {
  const CMessageMessageField* entry = messageField(message);
  if (!entry) {
    error = noLayoutEntry(*this);
    return 0;
  }
  return kytnet::validateFieldHasNetworkDefinition(*entry, messageCategory, message.messageType(),
                                                   layoutId, id(), converted(endOfFieldSeparator()),
                                                   error);
}
