// The tree the writer reads: the part itself until an exit that may reach it is asked.
#include "WritingTree.h"

#include "DataTreeMechanisms.h"
#include "TreeNetServices.h"

#include <kytdata/DDataElements.h>
#include <kytdata/DMessageCheckAccess.h>
#include <kytdata/KytMAPI.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/Field.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/Subfield.h>

#include <kytnet/NetMapping.h>

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/RuleExits.h>

#include <cstdint>
#include <string_view>
#include <utility>

// The part's own access, over the tree the writer reads; whatever may call out of the checks takes
// the copy first.
class WritingTree::Access final : public CheckMessageAccess {
public:
  Access(WritingTree& tree, CheckMessageAccess& access) : tree_(tree), access_(access) {}
  bool* asked = nullptr;

  void getRSNumbers(const DMessage* m, const KytAPIFieldReference& r,
                    HSequence<int>& numbers) override {
    access().getRSNumbers(on(m), r, numbers);
  }
  int occurrences(const DMessage* m, const KytAPIFieldReference& r, int& code,
                  int& count) override {
    return access().occurrences(on(m), r, code, count);
  }
  int read(const DMessage* m, const KytAPIFieldReference& r, int& code, HString& data) override {
    if (tree_.readReaches()) tree_.beforeReachingThePart();
    return access().read(on(m), r, code, data);
  }
  int query(const DMessage* m, const KytAPIFieldReference& r, int& code,
            KytAPIMessageManipulationReport& report) override {
    return access().query(on(m), r, code, report);
  }
  int readWithReport(const DMessage* m, const KytAPIFieldReference& r,
                     KytAPIMessageManipulationReport& report, HString& value) override {
    if (tree_.readReaches()) tree_.beforeReachingThePart();
    return access().readWithReport(on(m), r, report, value);
  }
  int queryItem(const DMessage* m, const KytAPIFieldReference& r,
                KytAPIMessageManipulationReport& report) override {
    return access().queryItem(on(m), r, report);
  }
  int erase(DMessage* m, const KytAPIFieldReference& r, int& code) override {
    tree_.beforeReachingThePart();
    return access().erase(on(m), r, code);
  }
  const CMessage* messageRule(const DMessage* m,
                              const KytAPIFieldReference::MessageLevelList& levels) override {
    return access().messageRule(on(m), levels);
  }
  const CMessageCategoryList* messageCategories(const DMessage* m) override {
    return access().messageCategories(on(m));
  }
  int requestType(const DMessage* m) override { return access().requestType(on(m)); }
  int onlyFieldsWithData(const DMessage* m) override { return access().onlyFieldsWithData(on(m)); }
  void readLines(const DMessage* m, const KytAPIFieldReference& r, int mode, int modeValue,
                 HString& value) override {
    if (tree_.readReaches()) tree_.beforeReachingThePart();
    access().readLines(on(m), r, mode, modeValue, value);
  }
  int retypePosition(const DMessage* m, const KytAPIFieldReference& r) override {
    return access().retypePosition(on(m), r);
  }
  // What the checks hand on to exits: the part can be reached from here.
  KytAPIMessageProcessing* processing(const DMessage* m) override {
    tree_.beforeReachingThePart();
    return access().processing(on(m));
  }
  HString partName(const DMessage* m) override { return access().partName(on(m)); }
  const HSet<HString>* queueRelatedData(const DMessage* m) override {
    tree_.beforeReachingThePart();
    return access().queueRelatedData(on(m));
  }
  bool userAttribute(const DMessage* m, int selector, HString& value) override {
    return access().userAttribute(on(m), selector, value);
  }
  // The rule exits themselves reach the part only with the processing object, which is asked
  // above; the rules storage's own count every call for the watch of the determination.
  const RuleExits& ruleExits(const DMessage* m) override {
    const RuleExits& exits = access_.ruleExits(on(m));
    if (&exits != &rulesStorageExits()) {
      tree_.beforeReachingThePart();
      if (asked) *asked = true;
    }
    return exits;
  }
  int crossFieldCheck(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& text, KytAPIFieldReference& reference) override {
    tree_.beforeReachingThePart();
    return access().crossFieldCheck(exitNumber, controlData, processing, partName, returnCode, text,
                                    reference);
  }
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, const HString& value, KytAPIFieldReference reference,
                    int& valid, HString& text) override {
    tree_.beforeReachingThePart();
    return access().subfieldCheck(ruleNumber, controlData, processing, partName, value,
                                  std::move(reference), valid, text);
  }
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) override {
    tree_.beforeReachingThePart();
    access().messageCheck(processing, partName, errors);
  }

private:
  CheckMessageAccess& access() {
    if (asked) *asked = true;
    return access_;
  }
  // The part, or the copy the walk reads, is whichever the walk reads now.
  DMessage* on(const DMessage* m) {
    return m == &tree_.part() || (tree_.copied() && m == &tree_.tree())
               ? &tree_.tree()
               : const_cast<DMessage*>(m);
  }

  WritingTree& tree_;
  CheckMessageAccess& access_;
};

namespace {

// The writer's reads of one field, straight from the field element: what the public read and query
// answer there, without the validation, the report and the lookups of each call. The data areas and
// subfields are asked in ascending order, so each list is stepped through once. The cursor holds
// only while the tree read is the one it was opened on and no tree changed its shape.
class FieldCursor final : public NetFieldCursor {
public:
  explicit FieldCursor(WritingTree& tree) : tree_(tree) {}

  // A cursor for the field of the entry, where the public read would ask no exit.
  bool start(const KytAPIFieldReference& reference, const CMessageMessageField& entry) {
    field_ = nullptr;
    entry_ = &entry;
    reference_ = &reference;
    rules_ = nullptr;
    over_ = nullptr;
    return tree_.readsStraight() && !pseudoName(reference.name().view());
  }

  bool option(HString& option, bool& present) override {
    const CMessageMessageField* entry = nullptr;
    bool found = false;
    const DDataElementField* field = tree_.tree().topLevelField(*reference_, entry, found);
    if (!found || entry != entry_) return false;
    present = field != nullptr;
    option = field ? field->option() : HString();
    // What the levels above would have reported: nothing of the subfields.
    lastSubfieldOfNone_ = 0;
    hold(field);
    return true;
  }

  bool writtenUnder(const KytAPIFieldReference& reference, const CField& field) override {
    if (!held()) {
      // The option came through the public read, which left the field where the next read of
      // it goes straight.
      const DReadCursor* found = tree_.tree().rememberedRead(reference);
      if (!found || !found->field || found->fieldEntry != entry_) return false;
      lastSubfieldOfNone_ = found->report.lastSubfield();
      hold(found->field);
    }
    const DDataElementField& element = *field_;
    // A field still waiting for its letter holds nothing addressable.
    if (!entry_->optionListView().empty() && !entry_->withoutOptionAllowed() &&
        element.option().isEmpty())
      return false;
    int maximum = 0;
    if (entry_->getFieldRule(element.option(), maximum) != &field || !field.dataAreaList())
      return false;
    rules_ = field.dataAreaList();
    nextArea_ = 1;
    area_ = 0;
    subfields_ = nullptr;
    return true;
  }

  bool lastDataArea(int& last) override {
    if (!holds()) return false;
    last = field_->dataAreas().lastNumber();
    return true;
  }

  bool dataArea(int number, bool& present, int& lastSubfield) override {
    area_ = 0;
    if (!holds() || number < 1 || number > rules_->getMaximumDataAreas()) return false;
    const CDataArea* definition = rules_->definitionFor(number);
    const CSubfieldList* subfields = definition ? definition->subfieldList() : nullptr;
    subfieldCount_ = subfields ? subfields->count() : 0;
    const DDataAreaList& areas = field_->dataAreas();
    const std::size_t count = areas.numberOfElements();
    if (nextArea_ > count || areas.elementAtPosition(nextArea_).number() > number) nextArea_ = 1;
    while (nextArea_ <= count && areas.elementAtPosition(nextArea_).number() < number) ++nextArea_;
    const DDataArea* area = nextArea_ <= count && areas.elementAtPosition(nextArea_).number() ==
                                                      number
                                ? &areas.elementAtPosition(nextArea_)
                                : nullptr;
    subfields_ = area ? &area->subfields() : nullptr;
    nextSubfield_ = 1;
    present = area != nullptr;
    lastSubfield = area ? area->subfields().lastNumber() : lastSubfieldOfNone_;
    area_ = number;
    return true;
  }

  bool subfield(int dataArea, int number, const HString*& value) override {
    if (!holds() || dataArea != area_ || area_ == 0 || number < 1 || number > subfieldCount_)
      return false;
    value = nullptr;
    if (!subfields_) return true;
    const std::size_t count = subfields_->numberOfElements();
    if (nextSubfield_ > count || subfields_->elementAtPosition(nextSubfield_).number() > number)
      nextSubfield_ = 1;
    while (nextSubfield_ <= count && subfields_->elementAtPosition(nextSubfield_).number() < number)
      ++nextSubfield_;
    if (nextSubfield_ <= count && subfields_->elementAtPosition(nextSubfield_).number() == number)
      value = &subfields_->elementAtPosition(nextSubfield_).value();
    return true;
  }

private:
  // The names a read answers from the part's type or refuses, not from a field.
  static bool pseudoName(std::string_view name) {
    return name == "category" || name == "message" || name == "version" || name == "release" ||
           name == "rs" || name == "sequence";
  }
  // The field found is still where it was found, and its reads still ask no exit: a trace
  // switched on within the field sends the rest of its reads through the read exit.
  bool held() const {
    return field_ && &tree_.tree() == over_ && dataTreeShapeCount() == shape_ &&
           tree_.readsStraight();
  }
  bool holds() const { return rules_ && held(); }
  void hold(const DDataElementField* field) {
    field_ = field;
    rules_ = nullptr;
    over_ = &tree_.tree();
    shape_ = dataTreeShapeCount();
  }

  WritingTree& tree_;
  const CMessageMessageField* entry_ = nullptr;
  const KytAPIFieldReference* reference_ = nullptr;
  const DMessage* over_ = nullptr;
  std::uint64_t shape_ = 0;
  const DDataElementField* field_ = nullptr;
  const CDataAreaList* rules_ = nullptr;
  int lastSubfieldOfNone_ = 0;
  std::size_t nextArea_ = 1;
  int area_ = 0;
  int subfieldCount_ = 0;
  const DDataSubfieldList* subfields_ = nullptr;
  std::size_t nextSubfield_ = 1;
};

// The network mapping services of the writer: the data tree's own, over the tree it reads. What
// the walk writes goes to the copy: the part is never written.
class WritingServices final : public TreeNetServices {
public:
  explicit WritingServices(WritingTree& tree) : tree_(tree), cursor_(tree) {}

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override {
    if (tree_.readReaches()) tree_.beforeReachingThePart();
    return TreeNetServices::read(status, reference, report, data);
  }
  NetFieldCursor* fieldCursor(const KytAPIFieldReference& reference,
                              const CMessageMessageField& entry) override {
    return cursor_.start(reference, entry) ? &cursor_ : nullptr;
  }
  CheckContext checkContext() override { return tree_.checkContext(); }

private:
  DMessage& tree() override { return tree_.tree(); }
  const DMessage& part() const override { return tree_.part(); }
  void beforeReachingThePart() override { tree_.beforeReachingThePart(); }

  WritingTree& tree_;
  FieldCursor cursor_;
};

} // namespace

WritingTree::WritingTree(const DMessage& part, bool copyNow) : part_(part), ownExits_(!copyNow) {
  if (copyNow) copy_.emplace(part_);
}

WritingTree::~WritingTree() = default;

bool WritingTree::readReaches() const {
  return !rulesStorageReadReachesNoPart(part_.processing());
}

bool WritingTree::readsStraight() const {
  return ownExits_ && part_.readAsksNoExit();
}

std::unique_ptr<NetMappingServices> WritingTree::services() {
  return std::make_unique<WritingServices>(*this);
}

CheckContext WritingTree::checkContext(bool* asked) {
  if (copied() && !asked) return tree().checkContext();
  if (!access_) access_ = std::make_unique<Access>(*this, tree().checkContext().access);
  access_->asked = asked;
  return {*access_, &tree()};
}
