// Maps arbitrary network text through a whole message definition: a field, an optional
// sequence, nested repeatable sequences and an imbedded message of the same type (so nesting
// runs to its limit). Fields are one letter or digit each, kept by the occurrence and message
// level their reference names. Where the text maps, the message is written back; the written
// text must map again to its end and write back unchanged, with every RS level closed.
#include <kytnet/NetLayoutWalk.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/RuleRecordBuilder.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::RuleRecordBuilder;

// Stays active in builds with NDEBUG, unlike assert; the abort is what the fuzzer records as a
// finding.
void check(bool condition) {
  if (!condition) std::abort();
}

std::vector<int> numbers(const HSequence<int>& levels) {
  return std::vector<int>(levels.begin(), levels.end());
}

// The message levels as (position, RS levels) pairs, outermost first.
using Levels = std::vector<std::pair<int, std::vector<int>>>;

Levels messageLevels(const KytAPIFieldReference& reference) {
  Levels levels;
  for (const KytAPIFieldReference::MessageLevel& level : reference.messageLevel())
    levels.emplace_back(level.position(), numbers(level.RSLevel()));
  return levels;
}

template <class T>
bool startsWith(const std::vector<T>& whole, const std::vector<T>& part) {
  // The size test comes first so that std::equal never reads past the end of whole. An empty part
  // is a prefix of everything.
  return whole.size() >= part.size() && std::equal(part.begin(), part.end(), whole.begin());
}

struct Key {
  Levels levels;
  std::vector<int> rs;
  int field;
  // Compares message levels first, then RS levels, then the exit number. All three must take part:
  // fields that differ in just one of them would otherwise overwrite each other in the map.
  bool operator<(const Key& o) const {
    return std::tie(levels, rs, field) < std::tie(o.levels, o.rs, o.field);
  }
};

// The fields of the message by the network edit exit number that stands for them: 1 at the
// top, 2 in RS 1, 3 in RS 2, 4 in the sequence.
class Services : public NetMappingServices {
public:
  explicit Services(const CMessage& self) : self_(self) {}
  std::map<Key, char> fields;

  int read(int&, const KytAPIFieldReference&, KytAPIMessageManipulationReport&, HString&) override {
    return 0;
  }
  int write(int&, const KytAPIFieldReference&, KytAPIMessageManipulationReport&,
            const HString&) override {
    return 0;
  }
  // Presence is not stored anywhere but worked out from the fields read so far, by scanning them
  // all. With no fields, everything is reported absent and the number of occurrences is 0.
  int query(int& status, const KytAPIFieldReference& r,
            KytAPIMessageManipulationReport& report) override {
    status = 0;
    report = KytAPIMessageManipulationReport();
    Levels levels = messageLevels(r);
    std::vector<int> rs = numbers(r.RSLevel());
    std::vector<int> occurrences;
    for (const auto& [key, value] : fields) {
      if (r.name() == "message") {
        Levels nested = levels;
        // The imbedded message's own level is added to the levels around it. A prefix match then
        // also counts fields nested deeper, so a message that holds nothing but another filled
        // message is still present.
        nested.emplace_back(r.position(), rs);
        if (startsWith(key.levels, nested)) report.setMessagePresent(1);
        continue;
      }
      // Sequences and RS levels need exactly the same message levels, so a field of an imbedded
      // message never makes a sequence or occurrence of the outer one present.
      if (key.levels != levels) continue;
      if (r.name() == "sequence" && key.field == 4 && startsWith(key.rs, rs))
        report.setSequencePresent(1);
      if (r.name() == "rs" && startsWith(key.rs, rs)) {
        if (!rs.empty()) report.setOccurrencePresent(1);
        // The number after the matched prefix is the occurrence at the next RS level down. For a
        // field with RS levels {2, 3}, a query at {} collects 2, a query at {2} collects 3 and a
        // query at {2, 3} collects none.
        if (key.rs.size() > rs.size()) occurrences.push_back(key.rs[rs.size()]);
      }
    }
    // Takes the highest occurrence number, not a count, so occurrences 1 and 3 give 3 and the gap
    // at 2 is kept. Several fields in one occurrence do no harm.
    int most = 0;
    for (int n : occurrences) most = std::max(most, n);
    report.setNumberOfOccurrences(most);
    return 1;
  }
  int networkEditFromNet(int exit, const HString&, const HString&, const HString& text, int& cursor,
                         KytAPIFieldReference r, HString& error) override {
    // The cursor counts from 1, so length + 1 is the end of the text; that test must come before
    // the character is fetched. A refusal leaves the cursor and the stored fields as they were.
    if (cursor > static_cast<int>(text.length()) ||
        !std::isalnum(static_cast<unsigned char>(text.view()[std::size_t(cursor - 1)]))) {
      error = "no field";
      return 0;
    }
    fields[{messageLevels(r), numbers(r.RSLevel()), exit}] = text.view()[std::size_t(cursor - 1)];
    ++cursor;
    return 1;
  }
  int networkEditToNet(int exit, const HString&, const HString&, HString& text,
                       KytAPIFieldReference r, HString&) override {
    auto found = fields.find({messageLevels(r), numbers(r.RSLevel()), exit});
    // A field that was never read adds no text and is still a success, so absence does not stop
    // the writing.
    if (found != fields.end()) text += HString(std::string(1, found->second));
    return 1;
  }
  int edit(int, const HString&, int, HString&, const KytAPIFieldReference&, HString&) override {
    return 1;
  }
  int separate(int, const HString&, const HString&, const HString&, int&, int&,
               HString& text) override {
    text = "no separation exit";
    return 0;
  }
  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage*,
                                    const KytAPIFieldReference&, int& determined,
                                    HString&) override {
    // Each imbedded message resolves to the same definition, which is what lets the layout contain
    // itself.
    determined = 1;
    return &self_;
  }
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList&) override {
    return &self_;
  }

private:
  const CMessage& self_;
};

RuleRecordBuilder condition() {
  return RuleRecordBuilder().shared(RuleRecordBuilder("110").integer(0));
}
RuleRecordBuilder checks() {
  return RuleRecordBuilder().shared(RuleRecordBuilder("120").integer(0));
}
RuleRecordBuilder field(int exit) { return RuleRecordBuilder("548").integer(exit).lines({}); }
RuleRecordBuilder literal(const HString& text) { return RuleRecordBuilder("544").text(text); }

RuleRecordBuilder beginRS(int position, int end, const char* s, const char* e, const char* o,
                          const char* eo) {
  return RuleRecordBuilder("542")
      .integer(position)
      .integer(end)
      .text(s)
      .text(e)
      .text(o)
      .text(eo)
      .raw("0")
      .record(checks())
      .text("")
      .record(condition())
      .text("")
      .record(checks())
      .text("")
      .record(condition())
      .text("");
}

// The block, sequences and report lists are declared before the rules that are built with them, so
// they are destroyed after them. Keep that order.
struct World {
  std::vector<char> block = std::vector<char>(1 << 20);
  HSequence<HString> groups, groupFiles;
  DSortedDataList reports[7];
  std::unique_ptr<DClientRules> rules;
  CMessage* message = nullptr;
  const CMessageControlList* layout = nullptr;

  World() {
    SEnvironment(block.data(), block.size());
    rules = std::make_unique<DClientRules>(HString("."), &groups, &groupFiles, &reports[0],
                                           &reports[1], &reports[2], &reports[3], &reports[4],
                                           &reports[5], &reports[6], nullptr);
    // Entries refer to each other by place, counted from 1. The 546 entry is number 2 and names 5,
    // where the 547 entry names 2 in return; likewise the RS entries pair 6 with 11 and 8 with 10.
    // Inserting or removing an entry means renumbering these.
    std::vector<RuleRecordBuilder> entries = {
        field(1),
        RuleRecordBuilder("546")
            .integer(1)
            .integer(5)
            .text("{")
            .text("}")
            .raw("0")
            .record(checks())
            .text("")
            .record(condition())
            .text(""),
        field(4),
        literal("-"),
        RuleRecordBuilder("547").integer(1).integer(2),
        beginRS(1, 11, "[", "]", "(", ")"),
        field(2),
        beginRS(2, 10, "<", ">", "'", ";"),
        field(3),
        RuleRecordBuilder("543").integer(2).integer(8),
        RuleRecordBuilder("543").integer(1).integer(6),
        RuleRecordBuilder("545")
            .integer(1)
            .boolean(false)
            .text("N")
            .text("!")
            .text(".")
            .raw("0")
            .record(checks())
            .text("")
            .record(condition()),
    };
    RuleRecordBuilder layoutRecord("510");
    layoutRecord.raw(" ").boolean(false).text("").integer(static_cast<int>(entries.size()));
    for (const RuleRecordBuilder& e : entries) layoutRecord.shared(e);
    // The id "N" must be the same here, in the lookup below, in the imbedded message entry and in
    // the calls that map the text.
    HString ids = RuleRecordBuilder("531")
                      .integer(1)
                      .code("530")
                      .text("N")
                      .integer(0)
                      .boolean(false)
                      .record(layoutRecord)
                      .integer(0);
    int position = 1;
    HString error;
    auto* list = new CNetworkIdList;
    // Aborts during set-up if the records no longer parse; otherwise the fuzzer would run without
    // a usable layout.
    check(list->extractData(ids, position, error, *rules) == 1);
    message = new CMessage;
    message->setNetworkIdList(list);
    layout = list->elementWithKey("N")->messageNetworkList();
    check(layout != nullptr);
  }
};

World& world() {
  static World w;
  return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  World& w = world();
  HString text(std::string(reinterpret_cast<const char*>(data), size));
  // Each call starts with empty services, so what is written can come only from the text just
  // read, not from an earlier pass.
  auto roundTrip = [&](const HString& in, HString& out, bool mustRead) {
    Services services(*w.message);
    KytAPIFieldReference reference;
    HString error;
    int cursor = 1;
    int read = kytnet::mapLayoutFromNet(*w.layout, "N", in, cursor, services, reference, error,
                                        *w.message);
    // Holds for failed reads too, hence its place before the result is looked at. For a text of 3
    // characters the cursor may be 1 to 4, where 4 means all was taken.
    check(cursor >= 1 && cursor <= static_cast<int>(in.length()) + 1);
    if (read != 1) {
      check(!mustRead);
      return false;
    }
    check(reference.RSLevel().isEmpty());
    // Writing gets a fresh reference, so nothing the read left behind can steer it.
    KytAPIFieldReference writing;
    int written = kytnet::mapLayoutToNet(*w.layout, "N", out, services, writing, error, *w.message);
    check(writing.RSLevel().isEmpty());
    return written == 1;
  };
  HString first;
  if (!roundTrip(text, first, false)) return 0;
  HString second;
  check(roundTrip(first, second, true));
  // The first written text is compared, not the input, because an accepted input need not be in
  // the form the writer produces.
  check(first == second);
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A real byte gives the string constructor a valid pointer even though the size is 0.
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
