// The message definition records, in the readers' field order.
#include "MessageRecords.h"
#include "NetworkLayout.h"
#include "ScreenLayout.h"

#include <algorithm>
#include <tuple>

namespace tablegen {

namespace {

// Writes message definitions as nested records and joins them into one sorted table. For each
// message, the same list of layout entries gives both the index and the layout, and the index
// refers to the layout by position, so the two must be built from the same unchanged list. Screen
// layouts, network layouts and checks follow, and the finished body is wrapped with its length.
// The table puts the keys of all messages before their entries, both in the same order.
constexpr int messageTableDigit = 2;
constexpr int networkLayoutKind = 0;

Record emptyList(const char* code) { return Record(code).integer(0); }

// 595 of literal (0) and related data (1) elements.
Record expression(const std::vector<std::pair<int, HString>>& elements) {
  // The element count goes first, then a 594 for each element. An empty list gives a count of 0,
  // which is how version and release are left without an expression.
  Record r("595");
  r.integer(static_cast<int>(elements.size()));
  for (const auto& [kind, text] : elements) r.code("594").integer(kind).text(text);
  return r;
}

// 516 by expressions: the related data are the type field's subfield and its first character.
Record imbeddedMessageEntry(const LayoutEntry& e) {
  const ImbeddedEntry& m = e.imbedded;
  Record r("516");
  r.integer(0).integer(e.number);
  // "TYPE" and "FIRST" are the names by which the expressions below pick up these values, so they
  // must be spelled alike in both places. A type field holding 103 gives the type 103 and a
  // category of the prefix followed by 1.
  r.shared(checkList({subfieldValue("TYPE", m.typeField, 1, 1, "1"),
                      subfieldValue("FIRST", m.typeField, 1, 1, "1", 1, 1)}));
  r.text("").shared(expression({{0, m.categoryPrefix}, {1, "FIRST"}}));
  r.text("").shared(expression({{1, "TYPE"}}));
  r.text("").shared(expression({})); // version
  r.text("").shared(expression({})); // release
  r.boolean(e.optional).boolean(m.mandatoryFieldsOptional).boolean(m.noCrossFieldChecks);
  return r.boolean(false).text("").integer(0); // retyped, no override of its name
}

// 573 of 572: per repeatable sequence its conditions, no related data and its rules.
Record rsCrossCheckList(const std::vector<MessageDefinition::RSCrossChecks>& lists) {
  Record r("573");
  r.integer(static_cast<int>(lists.size()));
  for (std::size_t i = 0; i < lists.size(); ++i) {
    const MessageDefinition::RSCrossChecks& l = lists[i];
    // The running number starts at 1 and is the place in this list; l.rs is the number of the
    // repeatable sequence that the checks belong to.
    r.integer(static_cast<int>(i + 1)).code("572").integer(l.rs);
    r.shared(checkList(l.conditions)).shared(checkList({})).shared(crossCheckRuleList(l.rules));
  }
  return r;
}

} // namespace

// Used for the table's key list and again inside each entry, so a change here alters both
// together.
Record messageKey(const HString& type, const HString& version, const HString& release) {
  return Record("501").boolean(true).boolean(false).text(type).text(version).text(release);
}

Record layoutFieldEntry(const LayoutField& f, int autoFillExit,
                        const std::vector<HString>& autoFillControl) {
  Record r("511");
  r.text(f.fieldCategory).text(f.name).integer(f.position).boolean(f.withoutOption).text(f.options);
  // A field with option letters and none that it may stand without is shown and printed by its
  // first letter's definition while it holds no letter.
  HString emptyOption =
      f.withoutOption || f.options.isEmpty() ? HString() : f.options.subString(1, 1);
  // Options "AK" with no bare form give "A" here; a field that may stand without a letter, or has
  // no letters, gives an empty text.
  r.text(emptyOption).text("").boolean(f.optional).boolean(f.retype);
  r.shared(stringPairList({})); // default setting rules
  return r.integer(autoFillExit).lines(autoFillControl).integer(0).boolean(false);
}

// Sets nothing but the field, so the kind, enclosing sequences and auto-fill exit stay as a new
// LayoutEntry has them. The order of the fields is kept.
std::vector<LayoutEntry> topLevel(const std::vector<LayoutField>& fields) {
  std::vector<LayoutEntry> entries;
  for (const LayoutField& f : fields) {
    LayoutEntry e;
    e.fieldEntry = f;
    entries.push_back(e);
  }
  return entries;
}

// A begin entry carries its limits and auto-fill exit, an end entry only its own number and its
// partner's, which ties the two together.
Record layoutEntry(const LayoutEntry& e) {
  switch (e.kind) {
    case LayoutEntry::field:
      return layoutFieldEntry(e.fieldEntry, e.autoFillExit, e.autoFillControl);
    case LayoutEntry::beginRS: {
      Record r("512");
      r.integer(e.number).integer(e.partner).integer(e.minimum).integer(e.maximum).text("");
      r.boolean(false).shared(stringPairList({})).integer(e.autoFillExit).lines(e.autoFillControl);
      r.integer(0).text("");
      // Six flags end a 512 but seven end a 514 below, so the two loops must keep their own
      // counts.
      for (int i = 0; i < 6; ++i) r.boolean(false);
      return r;
    }
    case LayoutEntry::beginSequence: {
      Record r("514");
      r.integer(e.number).integer(e.partner).boolean(e.optional).text("");
      r.boolean(false).shared(stringPairList({})).integer(e.autoFillExit).lines(e.autoFillControl);
      r.integer(0).text("");
      for (int i = 0; i < 7; ++i) r.boolean(false);
      return r;
    }
    case LayoutEntry::endRS:
      return Record("513").integer(e.number).integer(e.partner);
    case LayoutEntry::endSequence:
      return Record("515").integer(e.number).integer(e.partner);
    case LayoutEntry::imbeddedMessage:
      return imbeddedMessageEntry(e);
  }
  // Reached only when kind holds none of the listed values; the result is then a record with
  // nothing added.
  return Record();
}

// Begin entries, fields and imbedded messages are indexed; end entries are not, though they still
// count as positions. For field, begin, field, end, field the layout positions are 1, 2, 3 and 5.
Record messageIndex(const std::vector<LayoutEntry>& layout) {
  struct Entry {
    int number;
    HString name;
    const LayoutEntry* entry;
    int layoutPosition;
  };
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    // Must stay a reference: the index keeps the address of e until the records are written, and a
    // local copy would be gone by then.
    const LayoutEntry& e = layout[i];
    int at = static_cast<int>(i + 1);
    if (e.kind == LayoutEntry::field)
      entries.push_back({e.fieldEntry.position, e.fieldEntry.name, &e, at});
    if (e.kind == LayoutEntry::beginRS) entries.push_back({e.number, "rs", &e, at});
    if (e.kind == LayoutEntry::beginSequence) entries.push_back({e.number, "sequence", &e, at});
    if (e.kind == LayoutEntry::imbeddedMessage) entries.push_back({e.number, "message", &e, at});
  }
  // Sorting changes the order of the index only. layoutPosition was taken beforehand and still
  // points to the entry's place in the layout.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.number, a.name) < std::tie(b.number, b.name);
  });
  Record r("504");
  r.integer(static_cast<int>(entries.size()));
  for (const Entry& e : entries) {
    r.code("503").code("014").integer(e.number).text(e.name);
    // The sequences around the entry, each as a flag for repeatable and a number. An entry with
    // none around it writes a count of 0.
    r.code("507").integer(static_cast<int>(e.entry->enclosing.size()));
    for (const auto& [repeatable, number] : e.entry->enclosing)
      r.code("506").boolean(repeatable).integer(number);
    r.integer(e.layoutPosition);
  }
  return r;
}

// Keeps the order given, since messageIndex counts its positions in that same order.
Record messageLayout(const std::vector<LayoutEntry>& entries) {
  Record r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
  for (const LayoutEntry& e : entries) r.shared(layoutEntry(e));
  return r;
}

Record networkField(const HString& name, int position, const HString& networkId,
                    const HString& startWithoutOption, const HString& startWithOption,
                    const HString& end, int presence, const HString& emptyOption) {
  Record r("541");
  r.text(name)
      .integer(position)
      .text(networkId)
      .text(startWithoutOption)
      .text(startWithOption)
      .text(end);
  // Not always checked: the last data area ends where the field end separator stands.
  r.boolean(false).raw(std::to_string(presence));
  // An empty check list and an empty condition: presence alone is written for the field, with
  // nothing it depends on.
  r.shared(checkList({})).text("").shared(condition({}));
  return r.text("").text(emptyOption);
}

Record networkLiteral(const HString& literal) { return Record("544").text(literal); }

Record screenField(const HString& name, int position, const HString& screenId) {
  return Record("521").text(name).integer(position).text(screenId).shared(stringList({}));
}

Record messageDefinitionEntry(const MessageDefinition& m, const HString& screenLayout,
                              const HString& networkId, const HString& copyNetwork) {
  Record data;
  data.text(m.title).boolean(false).boolean(m.dataEntry);
  for (int i = 0; i < 5; ++i) data.text("");
  data.record(messageIndex(m.entries)).record(messageLayout(m.entries));
  // The parameter screenLayout hides the function of the same name, so the call needs the
  // namespace in front.
  data.record(messageScreenIdList(screenLayout, tablegen::screenLayout(m, screenLayout)));
  data.text(screenLayout).integer(0);
  // Two layouts are written only if a copy network is named and the message has no tagged text;
  // the second is built with the extra true argument. With tagged text, or no copy network, there
  // is one layout, and a message without a network layout gets an empty 531 list.
  if (hasNetworkLayout(m) && !copyNetwork.isEmpty() && m.taggedText.isEmpty())
    data.record(networkIdList({{networkId, networkLayout(m, networkId)},
                               {copyNetwork, networkLayout(m, networkId, true)}},
                              networkLayoutKind));
  else if (hasNetworkLayout(m))
    data.record(networkIdList(networkId, networkLayoutKind, networkLayout(m, networkId)));
  else
    data.record(emptyList("531").integer(0));
  // Written in all three cases, even when the list before it is empty.
  data.text(networkId);
  data.shared(checkList(m.crossFieldChecks))
      .shared(checkList({}))
      .shared(crossCheckRuleList(m.crossCheckRules))
      .shared(rsCrossCheckList(m.rsCrossChecks));
  data.shared(stringPairList(m.defaultSettings)).boolean(false).boolean(false);
  Record body;
  body.raw("---")
      .record(messageKey(m.type, m.version, m.release))
      .record(data)
      .integer(0); // no aliases
  Record entry;
  // The length covers the body alone, without the flag and the length itself, so the body must be
  // complete before this line.
  return entry.boolean(true).integer(static_cast<int>(body.length())).record(body);
}

HString messageDefinitionTable(const std::string& stamp, std::vector<MessageDefinition> messages,
                               const HString& title, const HString& screenLayout,
                               const HString& networkId, const HString& copyNetwork) {
  // Sorts the function's own copy, so the caller's list keeps its order. Messages with equal type,
  // version and release are all written, in the order they came.
  std::stable_sort(
      messages.begin(), messages.end(), [](const MessageDefinition& a, const MessageDefinition& b) {
        return std::tie(a.type, a.version, a.release) < std::tie(b.type, b.version, b.release);
      });
  // Collected after the sort, so that the keys run in the same order as the entries written below.
  std::vector<Record> keys;
  for (const MessageDefinition& m : messages)
    keys.push_back(messageKey(m.type, m.version, m.release));
  Record r;
  r.raw(testkit::tableText(messageTableDigit, stamp, keys).view());
  r.integer(static_cast<int>(messages.size()));
  for (const MessageDefinition& m : messages)
    r.record(messageDefinitionEntry(m, screenLayout, networkId, copyNetwork));
  return r.text(title).shared(stringPairList({})).str();
}

} // namespace tablegen
