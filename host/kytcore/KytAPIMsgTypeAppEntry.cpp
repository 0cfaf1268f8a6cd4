// Message application entry of the catalogue.
#include <kytcore/KytAPIMsgTypeAppEntry.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

const KytAPIValuePart::Id KytAPIMsgTypeAppEntry::applicationId =
    "KytAPIMsgTypeAppEntry::application";
const KytAPIValuePart::Id KytAPIMsgTypeAppEntry::categoriesId = "KytAPIMsgTypeAppEntry::categories";
const KytAPIValuePart::Id KytAPIMsgTypeAppEntry::readyId = "KytAPIMsgTypeAppEntry::readyId";

KytAPIMsgTypeAppEntry::KytAPIMsgTypeAppEntry() = default;

KytAPIMsgTypeAppEntry::KytAPIMsgTypeAppEntry(const KytAPIMsgTypeAppEntry& other)
    : KytAPIValuePart(other) {
  *this = other;
}

KytAPIMsgTypeAppEntry& KytAPIMsgTypeAppEntry::operator=(const KytAPIMsgTypeAppEntry& other) {
  application_ = other.application();
  categories_ = other.categories();
  return *this;
}

KytAPIMsgTypeAppEntry::~KytAPIMsgTypeAppEntry() = default;

KytAPIMsgTypeAppEntry& KytAPIMsgTypeAppEntry::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIMsgTypeAppEntry& KytAPIMsgTypeAppEntry::setApplication(const HString& application) {
  changeAttribute(application_, application, applicationId);
  return *this;
}

KytAPIMsgTypeAppEntry& KytAPIMsgTypeAppEntry::setCategories(
    const KytAPIListOfMsgTypeCatEntries& categories) {
  replaceAttribute(categories_, categories, categoriesId);
  return *this;
}

HString KytAPIMsgTypeAppEntry::print() const {
  return KytAPIPrintForm().add(application_).addForm(categories_.print()).result();
}

KytAPIListOfMsgTypeAppEntries::~KytAPIListOfMsgTypeAppEntries() = default;

namespace {

// Switches exception logging off for the life of the object and restores the old setting, also
// when a parse error leaves extract.
class ExceptionLoggingOff {
public:
  ExceptionLoggingOff() : saved_(KytAPILog::exceptionLogging()) {
    KytAPILog::setExceptionLogging(0);
  }
  ~ExceptionLoggingOff() { KytAPILog::setExceptionLogging(saved_); }
  ExceptionLoggingOff(const ExceptionLoggingOff&) = delete;
  ExceptionLoggingOff& operator=(const ExceptionLoggingOff&) = delete;

private:
  int saved_;
};

bool matchesCatalogue(const KytAPITree& reply) {
  KytAPIParser grammar;
  grammar.setStream("{ ( %STR [ ( %STR [ %STR ] ) ] ) }").parseSyntax();
  try {
    KytAPIMatchTrees(0).match(grammar.tree(), reply);
  } catch (const KytAPINoTreeMatch&) {
    return false;
  }
  return true;
}

KytAPIMsgTypeCatEntry categoryFrom(const KytAPITree& group) {
  KytAPIMsgTypeCatEntry category;
  category.setCategory(group.nodeListC().elementAtPosition(1).nodeC());
  KytAPIItemList types;
  for (const KytAPITree& type : group.nodeListC().elementAtPosition(2).nodeListC())
    types.add(type.nodeC());
  category.setTypes(types);
  return category;
}

} // namespace

int KytAPIListOfMsgTypeAppEntries::extract(const HString& text) {
  ExceptionLoggingOff loggingOff;
  KytAPIParser reply;
  reply.setStream(text).parseStream();
  if (!matchesCatalogue(reply.tree())) return 0;
  removeAll();
  // A repeated name is not merged: the first group of that name stays, later ones are dropped.
  for (const KytAPITree& group : reply.tree().nodeListC().firstElement().nodeListC()) {
    KytAPIMsgTypeAppEntry application;
    application.setApplication(group.nodeListC().elementAtPosition(1).nodeC());
    KytAPIListOfMsgTypeCatEntries categories;
    for (const KytAPITree& categoryGroup : group.nodeListC().elementAtPosition(2).nodeListC())
      categories.add(categoryFrom(categoryGroup));
    application.setCategories(categories);
    add(application);
  }
  return 1;
}
