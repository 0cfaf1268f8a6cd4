// Function list entry.
#include <kytcore/KytAPIFunctionListEntry.h>

// Holds the id, the message count, two info texts and three lists of one entry. Each setter hands
// its field, the new value and the id of that field to changeAttribute and returns the object, so
// calls can be chained. Construction and assignment bypass changeAttribute and pass on no id. The
// print form covers all seven fields.
const KytAPIValuePart::Id KytAPIFunctionListEntry::idId = "KytAPIFunctionListEntry::id";
const KytAPIValuePart::Id KytAPIFunctionListEntry::msgCountId = "KytAPIFunctionListEntry::msgCount";
const KytAPIValuePart::Id KytAPIFunctionListEntry::info1Id = "KytAPIFunctionListEntry::info1";
const KytAPIValuePart::Id KytAPIFunctionListEntry::info2Id = "KytAPIFunctionListEntry::info2";
const KytAPIValuePart::Id KytAPIFunctionListEntry::propertiesId =
    "KytAPIFunctionListEntry::properties";
const KytAPIValuePart::Id KytAPIFunctionListEntry::keysId = "KytAPIFunctionListEntry::keys";
const KytAPIValuePart::Id KytAPIFunctionListEntry::printQueuesId =
    "KytAPIFunctionListEntry::printQueues";
const KytAPIValuePart::Id KytAPIFunctionListEntry::readyId = "KytAPIFunctionListEntry::readyId";

KytAPIFunctionListEntry::KytAPIFunctionListEntry(const HString& id, std::uint32_t msgCount,
                                                 const HString& info1, const HString& info2,
                                                 const KytAPIItemList& properties,
                                                 const KytAPIListOfKeyFields& keys,
                                                 const KytAPIItemList& printQueues)
    : id_(id),
      msgCount_(msgCount),
      info1_(info1),
      info2_(info2),
      properties_(properties),
      keys_(keys),
      printQueues_(printQueues) {}

// Only the base is copied in the initializer list; the fields are filled by operator=, which
// therefore is the one place that decides what a copy contains.
KytAPIFunctionListEntry::KytAPIFunctionListEntry(const KytAPIFunctionListEntry& other)
    : KytAPIValuePart(other) {
  *this = other;
}

// A new field must be added here, or assignment and copy construction both leave it out. The base
// assignment is not called, so the KytAPIValuePart state of the target is kept.
KytAPIFunctionListEntry& KytAPIFunctionListEntry::operator=(const KytAPIFunctionListEntry& other) {
  id_ = other.id();
  msgCount_ = other.msgCount();
  info1_ = other.info1();
  info2_ = other.info2();
  properties_ = other.properties();
  keys_ = other.keys();
  printQueues_ = other.printQueues();
  return *this;
}

KytAPIFunctionListEntry::~KytAPIFunctionListEntry() = default;

// Hands only the ready id to the base and touches no field, so values set earlier stay as they
// are.
KytAPIFunctionListEntry& KytAPIFunctionListEntry::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setId(const HString& id) {
  changeAttribute(id_, id, idId);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setMsgCount(std::uint32_t msgCount) {
  changeAttribute(msgCount_, msgCount, msgCountId);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setInfo1(const HString& info1) {
  changeAttribute(info1_, info1, info1Id);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setInfo2(const HString& info2) {
  changeAttribute(info2_, info2, info2Id);
  return *this;
}

// The list is replaced as a whole under a single id, which names the attribute but not the items
// that differ. The same holds for the keys and the print queues.
KytAPIFunctionListEntry& KytAPIFunctionListEntry::setProperties(const KytAPIItemList& properties) {
  changeAttribute(properties_, properties, propertiesId);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setKeys(const KytAPIListOfKeyFields& keys) {
  changeAttribute(keys_, keys, keysId);
  return *this;
}

KytAPIFunctionListEntry& KytAPIFunctionListEntry::setPrintQueues(
    const KytAPIItemList& printQueues) {
  changeAttribute(printQueues_, printQueues, printQueuesId);
  return *this;
}

// The order of the calls fixes the order of the fields in the text. Lists arrive already printed
// and so go through addForm, while plain values go through add. No field is skipped when it is
// empty, so the form is handed seven parts for each entry.
HString KytAPIFunctionListEntry::print() const {
  return KytAPIPrintForm()
      .add(id_)
      .add(msgCount_)
      .add(info1_)
      .add(info2_)
      .addForm(properties_.print())
      .addForm(keys_.print())
      .addForm(printQueues_.print())
      .result();
}

// A free function, so that generic code can ask for the key of an element by an unqualified call
// without knowing its class.
const HString& key(const KytAPIFunctionListEntry& entry) { return entry.key(); }
