// Maps arbitrary network text through one field of a network layout. Where the text maps, the
// field is written back; where that succeeds, the written text must map again to its end and
// write back unchanged (the text of the first reading may differ only where several texts mean
// the same data). The first byte chooses the field definition.
#include <kytnet/FieldNet.h>
#include <kytnet/MappingContext.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/NetMapping.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageMessageField.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/SortedData.h>

#include <testkit/CheckRecords.h>
#include <testkit/FakeMessageTree.h>
#include <testkit/RuleRecordBuilder.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using testkit::RuleRecordBuilder;

// Unlike assert, this also works in builds with NDEBUG, and the abort is what makes the fuzzer
// report the input.
void check(bool condition) {
  if (!condition) std::abort();
}

// The tree; no exits.
class Services : public NetMappingServices {
public:
  // Only a reference is kept, so the tree must outlive the services; roundTrip declares it first
  // for that reason.
  explicit Services(testkit::FakeMessageTree& tree) : tree_(tree) {}
  int read(int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport& report,
           HString& data) override {
    return tree_.read(status, r, report, data, 0, 0);
  }
  int write(int& status, const KytAPIFieldReference& r, KytAPIMessageManipulationReport& report,
            const HString& data) override {
    return tree_.write(status, r, report, data, 0, 0, 0);
  }
  int query(int& status, const KytAPIFieldReference& r,
            KytAPIMessageManipulationReport& report) override {
    return tree_.query(status, r, report);
  }
  int networkEditFromNet(int, const HString&, const HString&, const HString&, int&,
                         KytAPIFieldReference, HString&) override {
    return -1;
  }
  int networkEditToNet(int, const HString&, const HString&, HString&, KytAPIFieldReference,
                       HString&) override {
    return -1;
  }
  // Reports success and leaves the value alone. The subfields built below have exit number 0, so
  // their mapping does not call it.
  int edit(int, const HString&, int, HString&, const KytAPIFieldReference&, HString&) override {
    return 1;
  }
  int separate(int, const HString&, const HString&, const HString&, int&, int&,
               HString& text) override {
    text = "no separation exit";
    return 0;
  }

private:
  testkit::FakeMessageTree& tree_;
};

RuleRecordBuilder shared(const RuleRecordBuilder& r) { return RuleRecordBuilder().shared(r); }

// The expression names the check LINE that checks adds, so both have to be called with the same
// flag.
RuleRecordBuilder condition(bool line) {
  RuleRecordBuilder c("110");
  c.integer(line ? 1 : 0);
  if (line) c.shared(RuleRecordBuilder("112").text("LINE"));
  return shared(c);
}

// The identify checks of a line: it holds unless the text at the cursor starts a new field (":").
RuleRecordBuilder checks(bool line = false) {
  std::vector<RuleRecordBuilder> list;
  if (line) list.push_back(testkit::checks::textAtCursor("LINE", ":", testkit::checks::notEqualTo));
  return shared(testkit::checks::checkListRecord(list));
}

// Builds a list of one separation. An empty upTo chooses the kind that takes no separator text.
RuleRecordBuilder separations(const HString& upTo) {
  RuleRecordBuilder kind =
      upTo.isEmpty() ? RuleRecordBuilder("104") : RuleRecordBuilder("102").text(upTo).raw("0");
  kind.record(checks()).text("").record(condition(false));
  RuleRecordBuilder list("100");
  // The record's length goes in front of it, so kind must be complete before it is added here.
  list.integer(1).record(RuleRecordBuilder().integer(static_cast<int>(kind.length())).record(kind));
  return list;
}

// A fixed of 0 means variable length; upTo is used only then and goes to separations.
struct Sub {
  HString start, end;
  int presence;
  int fixed;
  HString upTo;
};
// One rule covers the data areas from first to last. With line set, it gets the identify check on
// the start of a new field.
struct Area {
  int first, last;
  HString start, end;
  int presence;
  bool line;
  std::vector<Sub> subfields;
};

// Wraps a rule as the single entry for network N, the network that roundTrip maps for.
RuleRecordBuilder ids(const RuleRecordBuilder& rule, int kind) {
  return RuleRecordBuilder("531")
      .integer(1)
      .code("530")
      .text("N")
      .integer(kind)
      .boolean(false)
      .record(rule)
      .integer(0);
}

// The first record holds the entries in the order in which CSubfieldNet::extractData reads them,
// so a change there has to be made here too. The second puts that rule into the surrounding
// subfield entry, with its other lists empty.
RuleRecordBuilder subfield(const Sub& s) {
  RuleRecordBuilder b("011");
  b.text(s.start).text(s.end).raw(std::to_string(s.presence)).boolean(s.fixed > 0);
  // A fixed length is followed by seven more entries, from justification to the trailing
  // character. The padding must not be empty, or loading the rule fails.
  if (s.fixed > 0)
    b.integer(s.fixed)
        .boolean(false)
        .text(" ")
        .boolean(false)
        .boolean(false)
        .text("")
        .boolean(false)
        .text("");
  else
    b.shared(separations(s.upTo));
  b.boolean(false).record(checks()).text("").record(condition(false)).integer(0).lines({});
  RuleRecordBuilder none("015");
  none.integer(0);
  return RuleRecordBuilder("009")
      .shared(none)
      .text("")
      .raw("0")
      .boolean(false)
      .boolean(true)
      .boolean(false)
      .shared(ids(b, 2))
      .shared(RuleRecordBuilder("120").integer(0))
      .text("")
      .shared(RuleRecordBuilder("110").integer(0))
      .text("")
      .integer(0)
      .shared(none)
      .text("")
      .shared(RuleRecordBuilder().raw("-"))
      .shared(RuleRecordBuilder("120").integer(0))
      .integer(0)
      .lines({});
}

// Nests the whole layout: the list holds data areas, each with its own network rule and its
// subfields. The counts are written first, so they have to match the number of records that
// follow.
HString areaList(const std::vector<Area>& areas) {
  RuleRecordBuilder r("002");
  r.integer(static_cast<int>(areas.size()));
  for (const Area& a : areas) {
    RuleRecordBuilder rule("003");
    rule.text(a.start)
        .text(a.end)
        .boolean(false)
        .raw(std::to_string(a.presence))
        .boolean(false)
        .record(checks(a.line))
        .text("")
        .record(condition(a.line));
    RuleRecordBuilder subs("010");
    subs.integer(static_cast<int>(a.subfields.size()));
    for (const Sub& s : a.subfields) subs.shared(subfield(s));
    r.shared(RuleRecordBuilder("001")
                 .integer(a.first)
                 .integer(a.last)
                 .raw("0")
                 .shared(ids(rule, 1))
                 .shared(subs));
  }
  return RuleRecordBuilder().shared(r);
}

// The pointers are not freed here: definitions live in the static World and are used for each
// input.
struct Definition {
  CMessageNetField* net = nullptr;
  CMessageMessageField* entry = nullptr;
  HString release;
};

// Holds the rules and the field definitions shared by all inputs. The lists and reports are
// declared before rules because it is given their addresses, and so they are also destroyed after
// it.
struct World {
  std::vector<char> block = std::vector<char>(1 << 20);
  HSequence<HString> groups, groupFiles;
  DSortedDataList reports[7];
  std::unique_ptr<DClientRules> rules;
  std::vector<Definition> definitions;
  std::shared_ptr<testkit::MessageShape> shape = std::make_shared<testkit::MessageShape>();

  World() {
    SEnvironment(block.data(), block.size());
    rules = std::make_unique<DClientRules>(HString("."), &groups, &groupFiles, &reports[0],
                                           &reports[1], &reports[2], &reports[3], &reports[4],
                                           &reports[5], &reports[6], nullptr);
    testkit::MessageShape::Item item = testkit::MessageShape::field("20");
    item.options = "AB";
    item.emptyOptionAllowed = true;
    // Nine data areas are allowed for each option, more than the highest number used by the
    // definitions below, which is 4.
    for (const char* o : {"", "A", "B"}) item.maximumDataAreas[o] = 9;
    shape->items.push_back(item);
    const HString crlf = "\\x0D\\x0A";
    // Multi-line lines of a text field.
    add({{1, 4, "", crlf, 2, true, {{"", "", 3, 0, ""}}}}, ":20:", "", crlf, 3);
    // Options, subfields split at "/", an optional data area by its start separator, a fixed
    // length, and a field that need not start with its separator.
    add({{1, 1, "", "|", 3, false, {{"", "/", 3, 0, "/"}, {"", "", 3, 0, ""}}},
         {2, 2, "(", "", 1, false, {{"", "", 3, 3, ""}}}},
        "", ":20\\O:", crlf, 3);
    // The only definition with a release character: its data areas end with -, so data containing
    // - is written with ? in front. In the other two such data is refused.
    add({{1, 2, "", "-", 2, false, {{"", "", 3, 0, ""}}}}, "", "/\\O/", "", 1);
    definitions.back().release = "?";
  }

  // Builds one field definition by loading records, so the loading code is used as well as the
  // mapping. The data area list is read first, then the network field, and last the message entry
  // that ties them to options.
  void add(const std::vector<Area>& areas, const HString& without, const HString& with,
           const HString& end, int presence) {
    HString text = areaList(areas);
    int position = 1;
    HString error;
    CDataAreaList* list = nullptr;
    // A definition that does not load aborts at once; otherwise the inputs would run against a
    // broken layout.
    check(extractSharedRule(list, text, position, error, *rules) == 1);
    auto* field = new CField;
    field->setDataAreaList(list);
    RuleRecordBuilder record("541");
    record.text("20")
        .integer(1)
        .text("N")
        .text(without)
        .text(with)
        .text(end)
        .boolean(false)
        .raw(std::to_string(presence))
        .record(checks())
        .text("")
        .record(condition(false))
        .text("")
        .text(with.isEmpty() ? "" : "B");
    HString r = record;
    // The second record is a new text, so reading starts again at its first character.
    position = 1;
    auto* net = new CMessageNetField;
    check(net->extractData(r, position, error, *rules) == 1);
    auto* entry = new CMessageMessageField;
    entry->setFieldNamePointer(rules->getString("20"));
    entry->setOptionListPointer(rules->getString(with.isEmpty() ? "" : "AB"));
    entry->setEmptyOptionPointer(rules->getString(with.isEmpty() ? "" : "B"));
    // A field may come without an option when it has a start text for that case or has no options
    // at all.
    entry->setWithoutOptionAllowed(!without.isEmpty() || with.isEmpty());
    entry->setFieldRule(field);
    auto* options = new CFieldRulePointerOptionList;
    options->allocateElements(with.isEmpty() ? 0 : 2);
    for (int i = 1; i <= options->count(); ++i) {
      options->elementAtPosition(i)->setOptionPointer(rules->getString(i == 1 ? "A" : "B"));
      // Options A and B and the entry itself share one CField, so the data areas are the same
      // whichever option is read.
      options->elementAtPosition(i)->setFieldRule(field);
    }
    entry->setFieldRuleList(options);
    definitions.push_back({net, entry, HString()});
  }
};

World& world() {
  // Built at the first call and kept until the process ends, so the rules are loaded once and not
  // for each input.
  static World w;
  return w;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first byte is needed to choose the definition, and the upper limit keeps single runs
  // short.
  if (size < 1 || size > 4096) return 0;
  World& w = world();
  // The remainder makes each byte value valid: with three definitions, 4 chooses index 1, the
  // second one.
  const Definition& d = w.definitions[data[0] % w.definitions.size()];
  HString text(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  // Reads in into a new tree and writes that tree to out. The result is true only when both
  // succeed. With mustRead set, a text that does not map, or not to its end, aborts instead of
  // giving false.
  auto roundTrip = [&](const HString& in, HString& out, bool mustRead) {
    // A new tree for each call, so the second reading cannot find data left by the first.
    testkit::FakeMessageTree tree(w.shape);
    Services services(tree);
    KytAPIFieldReference reference;
    HString error;
    int cursor = 1;
    const HString network = "N";
    int read = d.net->mapFromNet(*d.entry, MappingContext{network, services, d.release, error}, in,
                                 cursor, reference);
    check(read >= 0 && read <= 2);
    // Whatever the outcome, the cursor must stay within the text or directly behind it, from 1 to
    // the length plus 1.
    check(cursor >= 1 && cursor <= static_cast<int>(in.length()) + 1);
    if (read != 1) {
      check(!mustRead);
      return false;
    }
    // Arbitrary input may have text left over behind the field, but text written by mapToNet must
    // be used up completely.
    if (mustRead) check(cursor == static_cast<int>(in.length()) + 1);
    // Writing starts with its own reference, so it takes over no position or option from the
    // reading.
    KytAPIFieldReference writing;
    return d.net->mapToNet(*d.entry, MappingContext{network, services, d.release, error}, out,
                           writing) == 1;
  };
  HString first;
  // Input that does not map or cannot be written back is an ordinary outcome, not a failure.
  if (!roundTrip(text, first, false)) return 0;
  HString second;
  check(roundTrip(first, second, true));
  // The comparison is with the first written text, not with the input. If several spellings mean
  // the same data, the first pass settles on one and the second has to repeat it.
  check(first == second);
  return 0;
}

// The empty input first, before the fuzzing starts: what it sets up once (rules, tables, a
// server) then does not count against the per-input time-out.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::uint8_t none = 0;
  LLVMFuzzerTestOneInput(&none, 0);
  return 0;
}
