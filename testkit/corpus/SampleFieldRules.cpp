// The sample field catalogue loaded for its network rules: the tables compiled in a scratch
// directory, the character sets and field tables read through the definition readers, and the
// subfield rules of one data area run one after the other as the field's mapping runs them.
#include <testkit/SampleFieldRules.h>

#include "Compiler.h"
#include "SourceError.h"

#include <kytcheck/CodeWordTable.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/Subfield.h>

#include <kytnet/MappingContext.h>
#include <kytnet/NetMapping.h>
#include <kytnet/NetworkId.h>
#include <kytnet/SubfieldNet.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytprim/CharacterSetCategory.h>
#include <kytprim/ClientRules.h>
#include <kytprim/Environment.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testkit::corpus {

namespace {

CCharacterSetCategoryList* loadedCharacterSets = nullptr;
CFieldCategoryList* loadedFieldCategories = nullptr;

// One data area's subfields by number; no edit or separation exits.
class SubfieldValues : public NetMappingServices {
public:
  std::map<int, std::string> values;

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    // The number comes as text, so "3" finds the value under 3. A missing number is no failure:
    // data is emptied, the report says not present, and status is 0 with a return of 1.
    auto found = values.find(std::atoi(reference.subfield().std().c_str()));
    report.setSubfieldPresent(found != values.end());
    data = found == values.end() ? HString() : HString(found->second);
    status = 0;
    return 1;
  }
  int write(int& status, const KytAPIFieldReference& reference, KytAPIMessageManipulationReport&,
            const HString& data) override {
    values[std::atoi(reference.subfield().std().c_str())] = data.std();
    status = 0;
    return 1;
  }
  int edit(int, const HString&, int, HString&, const KytAPIFieldReference&, HString&) override {
    return 1;
  }
  int separate(int, const HString&, const HString&, const HString&, int&, int&,
               HString& text) override {
    text = "no separation exit in the sample tables";
    return 0;
  }
};

class NoSubfieldNets : public SubfieldNetLookup {
public:
  const CSubfieldNet* subfieldNet(const HString&, int) const override { return nullptr; }
};

} // namespace

struct SampleFieldRules::State {
  std::string scratch;
  // Working memory of 4,194,304 bytes handed to SEnvironment. It has to outlive that use, so the
  // destructor clears SEnvironment before the members are destroyed.
  std::vector<char> block = std::vector<char>(1 << 22);
  DSortedDataList exits, overrides, usage, fieldUnused, codewordUnused, defaultUnused,
      characterSetUnused;
  std::vector<tablegen::SourceDocument> documents;
  tablegen::ErrorGroups groups;
  std::unique_ptr<DClientRules> rules;
  bool loaded = false;
  std::string error;

  // A std::exception from the loading steps ends up in error with loaded still false, so the
  // object exists either way and the caller has to ask loaded().
  explicit State(const std::string& sourceDir) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "kyt-field-rules-XXXXXX").string();
    // mkdtemp rewrites the X's of pattern in place, so it needs this writable string. scratch is
    // set only once the directory exists, which keeps the destructor from removing a path that was
    // not made.
    if (!::mkdtemp(pattern.data())) {
      error = "no scratch directory for the tables";
      return;
    }
    scratch = pattern;
    SEnvironment(block.data(), block.size());
    try {
      std::vector<std::string> files;
      for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(sourceDir) /
                                                               "sample" / "tables"))
        if (e.path().extension() == ".yaml") files.push_back(e.path().string());
      documents = tablegen::loadSources(files);
      groups = tablegen::errorGroupsOf(documents);
      rules = std::make_unique<DClientRules>(HString(scratch), &groups.names, &groups.files, &exits,
                                             &overrides, &usage, &fieldUnused, &codewordUnused,
                                             &defaultUnused, &characterSetUnused, nullptr);
      load();
    } catch (const std::exception& e) {
      error = e.what();
    }
  }

  void load() {
    // Each stream is a temporary that closes at the end of the statement, so the files are
    // complete before the definitions are read below. Binary mode keeps the line ends as compiled.
    for (const tablegen::CompiledTable& t : tablegen::compileTables(documents))
      std::ofstream(std::filesystem::path(scratch) / t.fileName, std::ios::binary) << t.text.std();
    HString charsetRecord = "0000001500001008CHARSETS";
    int position = 1;
    HString text;
    loadedCharacterSets = new CCharacterSetCategoryList;
    if (!loadedCharacterSets->extractData(charsetRecord, position, text, *rules)) {
      error = text.std();
      return;
    }
    loadedFieldCategories = new CFieldCategoryList;
    rules->setCharacterSetCategories(loadedCharacterSets);
    rules->setFieldCategories(loadedFieldCategories);
    rules->setCodeWordCategories(new CCodeWordTableCategoryList);
    rules->setFieldCategory("SWIFTF");
    if (!loadedFieldCategories->loadTable("SWIFTF", text, *rules)) {
      error = text.std();
      return;
    }
    // Reached only when both the character sets and the field table were read; each earlier return
    // leaves its text in error.
    loaded = true;
  }

  // rules goes first, while the lists it was given by address still exist. SEnvironment is cleared
  // next, before block is freed, which happens after this body.
  ~State() {
    rules.reset();
    SEnvironment().clear();
    // The overload with an error code reports a failed removal instead of throwing; an exception
    // leaving a destructor would end the program.
    std::error_code ignored;
    if (!scratch.empty()) std::filesystem::remove_all(scratch, ignored);
  }
};

SampleFieldRules::SampleFieldRules(const std::string& sourceDir)
    : state_(std::make_unique<State>(sourceDir)) {}

SampleFieldRules::~SampleFieldRules() = default;

bool SampleFieldRules::loaded() const { return state_->loaded; }

const std::string& SampleFieldRules::error() const { return state_->error; }

// Reads line into the subfields of data area 1, then writes them back from the same tree. True
// means both directions were accepted; it does not mean that back equals line, which is left to
// the caller to compare.
bool SampleFieldRules::roundTripFirstLine(const std::string& field, const std::string& option,
                                          const std::string& line,
                                          std::map<int, std::string>& values, std::string& back,
                                          std::string& error) const {
  if (!state_->loaded) {
    error = "the sample tables did not load: " + state_->error;
    return false;
  }
  DFieldKey key;
  key.fieldName = HString(field);
  key.option = HString(option);
  const CField* definition =
      loadedFieldCategories->getFieldDef(*state_->rules, "SWIFTF", key.view());
  // A null at one step carries through to subfields, so an unknown field or option and a field
  // without a first data area end in the same error text.
  const CDataAreaList* areas = definition ? definition->dataAreaList() : nullptr;
  const CDataArea* area = areas ? areas->definitionFor(1) : nullptr;
  const CSubfieldList* subfields = area ? area->subfieldList() : nullptr;
  if (!subfields) {
    error = "no subfields of " + field + option + " in the sample field table";
    return false;
  }
  SubfieldValues tree;
  NoSubfieldNets noNets;
  HString text(line);
  auto referenceTo = [&](int n) {
    KytAPIFieldReference reference;
    reference.setName(HString(field));
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield(HString(std::to_string(n)));
    return reference;
  };
  try {
    const HString swift("SWIFT"), none{};
    int cursor = 1, stop = 0, dataFound = 0, emptySubfield = 0;
    std::vector<const CSubfieldNet*> nets;
    // The rules of all subfields are collected before any text is read, so a gap is reported
    // without a partial read. Positions count from 1 and nets from 0: subfield 1 is nets[0], hence
    // the + 1 in the loops below.
    for (int n = 1; n <= subfields->count(); ++n) {
      const CNetworkIdList* ids = subfields->elementAtPosition(n)->networkIdList();
      const CNetworkId* id = ids ? ids->elementWithKey("SWIFT") : nullptr;
      if (!id || !id->subfieldNet()) {
        error = "subfield " + std::to_string(n) + " has no network rules";
        return false;
      }
      nets.push_back(id->subfieldNet());
    }
    // cursor is shared by the calls, so each rule starts where the one before left it. A rule that
    // sets stop ends the reading, and the subfields after it are not read.
    for (std::size_t i = 0; i < nets.size() && !stop; ++i) {
      KytAPIFieldReference reference = referenceTo(static_cast<int>(i) + 1);
      HString why;
      if (!nets[i]->mapFromNet(MappingContext{swift, tree, none, why}, text, cursor, reference, 0,
                               none, none, stop, 0, dataFound, emptySubfield)) {
        error = "subfield " + std::to_string(i + 1) + ": " + why.std();
        return false;
      }
    }
    // cursor counts from 1: a line of 16 characters is used up at 17, while 16 means the last
    // character was not taken.
    if (cursor <= static_cast<int>(text.length())) {
      error = "text left after the last subfield at " + std::to_string(cursor);
      return false;
    }
    // The caller's map is changed only from here on; a failed read leaves it as it was.
    values.clear();
    // The map runs in rising order, so last ends as the highest number with a value: 1 "A", 2 "",
    // 3 "B" gives 3 and leaves 2 out of values. The writing rules below receive it.
    int last = 0;
    for (const auto& [n, v] : tree.values)
      if (!v.empty()) {
        values[n] = v;
        last = n;
      }
    HString written;
    HSequence<int> omitted;
    for (std::size_t i = 0; i < nets.size(); ++i) {
      KytAPIFieldReference reference = referenceTo(static_cast<int>(i) + 1);
      HString why;
      if (!nets[i]->mapToNet(MappingContext{swift, tree, none, why}, written, reference, 0, last,
                             none, none, noNets, omitted)) {
        error = "writing subfield " + std::to_string(i + 1) + ": " + why.std();
        return false;
      }
    }
    back = written.std();
    return true;
  } catch (const HException& e) {
    error = e.what();
    return false;
  }
}

} // namespace testkit::corpus
