// The message definition records, in the readers' field order.
#include "MessageRecords.h"

#include <algorithm>
#include <tuple>

namespace tablegen {

namespace {

constexpr int messageTableDigit = 2;

Record emptyList(const char* code) { return Record(code).integer(0); }

} // namespace

Record messageKey(const HString& type, const HString& version, const HString& release) {
  return Record("501").boolean(true).boolean(false).text(type).text(version).text(release);
}

Record layoutFieldEntry(const LayoutField& f) {
  Record r("511");
  r.text(f.fieldCategory).text(f.name).integer(f.position).boolean(f.withoutOption).text(f.options);
  r.text("").text("").boolean(f.optional).boolean(false);
  r.shared(stringPairList({}));          // default setting rules
  return r.integer(0).lines({}).integer(0).boolean(false);
}

Record messageIndex(const std::vector<LayoutField>& fields) {
  struct Entry {
    int number;
    HString name;
    int layoutPosition;
  };
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < fields.size(); ++i)
    entries.push_back({fields[i].position, fields[i].name, static_cast<int>(i + 1)});
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return std::tie(a.number, a.name) < std::tie(b.number, b.name); });
  Record r("504");
  r.integer(static_cast<int>(entries.size()));
  for (const Entry& e : entries) {
    r.code("503").code("014").integer(e.number).text(e.name);
    r.code("507").integer(0); // top level: no enclosing sequences
    r.integer(e.layoutPosition);
  }
  return r;
}

Record messageLayout(const std::vector<LayoutField>& fields) {
  Record r("510");
  r.raw(" ").boolean(false).text("").integer(static_cast<int>(fields.size()));
  for (const LayoutField& f : fields) r.shared(layoutFieldEntry(f));
  return r;
}

Record networkField(const HString& name, int position, const HString& networkId, const HString& startWithoutOption,
                    const HString& startWithOption, const HString& end, int presence) {
  Record r("541");
  r.text(name).integer(position).text(networkId).text(startWithoutOption).text(startWithOption).text(end);
  r.boolean(true).raw(std::to_string(presence));
  r.shared(checkList({})).text("").shared(condition({}));
  return r.text("").text("");
}

Record networkLiteral(const HString& literal) { return Record("544").text(literal); }

Record screenField(const HString& name, int position, const HString& screenId) {
  return Record("521").text(name).integer(position).text(screenId).shared(stringList({}));
}

Record messageDefinitionEntry(const MessageDefinition& m, const HString& screenLayout, const HString& networkId) {
  Record data;
  data.text(m.title).boolean(false).boolean(m.dataEntry);
  for (int i = 0; i < 5; ++i) data.text("");
  data.record(messageIndex(m.fields)).record(messageLayout(m.fields));
  data.record(emptyList("201").integer(0)).text(screenLayout).integer(0);
  data.record(emptyList("531").integer(0)).text(networkId);
  data.shared(checkList({})).shared(checkList({})).shared(emptyList("571")).shared(emptyList("573"));
  data.shared(stringPairList(m.defaultSettings)).boolean(false).boolean(false);
  Record body;
  body.raw("---").record(messageKey(m.type, m.version, m.release)).record(data).integer(0); // no aliases
  Record entry;
  return entry.boolean(true).integer(static_cast<int>(body.length())).record(body);
}

HString messageDefinitionTable(const std::string& stamp, std::vector<MessageDefinition> messages,
                               const HString& title, const HString& screenLayout, const HString& networkId) {
  std::stable_sort(messages.begin(), messages.end(), [](const MessageDefinition& a, const MessageDefinition& b) {
    return std::tie(a.type, a.version, a.release) < std::tie(b.type, b.version, b.release);
  });
  std::vector<Record> keys;
  for (const MessageDefinition& m : messages) keys.push_back(messageKey(m.type, m.version, m.release));
  Record r;
  r.raw(testkit::tableText(messageTableDigit, stamp, keys).view());
  r.integer(static_cast<int>(messages.size()));
  for (const MessageDefinition& m : messages) r.record(messageDefinitionEntry(m, screenLayout, networkId));
  return r.text(title).shared(stringPairList({})).str();
}

} // namespace tablegen
