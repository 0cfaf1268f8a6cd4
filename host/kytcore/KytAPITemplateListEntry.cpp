// Template list entry.
#include <kytcore/KytAPITemplateListEntry.h>

// Implements a list entry of six texts whose setters all go through changeAttribute, handing it
// the member, the new value and one of the ids below, so each kind of change is reported under its
// own id. Construction and assignment write the members directly instead. The setters return the
// entry itself, so calls can be chained.
const KytAPIValuePart::Id KytAPITemplateListEntry::idId = "KytAPITemplateListEntry::id";
const KytAPIValuePart::Id KytAPITemplateListEntry::infoId = "KytAPITemplateListEntry::info";
const KytAPIValuePart::Id KytAPITemplateListEntry::originId = "KytAPITemplateListEntry::origin";
const KytAPIValuePart::Id KytAPITemplateListEntry::applicationId =
    "KytAPITemplateListEntry::application";
const KytAPIValuePart::Id KytAPITemplateListEntry::categoryId = "KytAPITemplateListEntry::category";
const KytAPIValuePart::Id KytAPITemplateListEntry::typeId = "KytAPITemplateListEntry::type";
const KytAPIValuePart::Id KytAPITemplateListEntry::readyId = "KytAPITemplateListEntry::readyId";

// There is no parameter for the origin, so it starts out as a default HString until setOrigin or
// an assignment fills it.
KytAPITemplateListEntry::KytAPITemplateListEntry(const HString& id, const HString& info,
                                                 const HString& application,
                                                 const HString& category, const HString& type)
    : id_(id), info_(info), application_(application), category_(category), type_(type) {}

// The base is copied first, then the six texts start as default strings and are filled by the
// assignment operator; a new member has to be added there to be copied here too.
KytAPITemplateListEntry::KytAPITemplateListEntry(const KytAPITemplateListEntry& other)
    : KytAPIValuePart(other) {
  *this = other;
}

// Takes over the six texts only and does not call the base class's assignment. Assigning an entry
// to itself just assigns each text to itself.
KytAPITemplateListEntry& KytAPITemplateListEntry::operator=(const KytAPITemplateListEntry& other) {
  id_ = other.id();
  info_ = other.info();
  origin_ = other.origin();
  application_ = other.application();
  category_ = other.category();
  type_ = other.type();
  return *this;
}

KytAPITemplateListEntry::~KytAPITemplateListEntry() = default;

// Passes readyId, the one id that belongs to no text, to the inherited initialize.
KytAPITemplateListEntry& KytAPITemplateListEntry::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setId(const HString& id) {
  changeAttribute(id_, id, idId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setInfo(const HString& info) {
  changeAttribute(info_, info, infoId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setOrigin(const HString& origin) {
  changeAttribute(origin_, origin, originId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setApplication(const HString& application) {
  changeAttribute(application_, application, applicationId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setCategory(const HString& category) {
  changeAttribute(category_, category, categoryId);
  return *this;
}

KytAPITemplateListEntry& KytAPITemplateListEntry::setType(const HString& type) {
  changeAttribute(type_, type, typeId);
  return *this;
}

// The texts are added in a fixed order, with origin third although the constructor does not take
// it.
HString KytAPITemplateListEntry::print() const {
  return KytAPIPrintForm()
      .add(id_)
      .add(info_)
      .add(origin_)
      .add(application_)
      .add(category_)
      .add(type_)
      .result();
}

// Passes on the reference that the entry's own key() gives, so the result must not be used after
// the string behind it is gone.
const HString& key(const KytAPITemplateListEntry& entry) { return entry.key(); }
