// Per-function settings of the user profile.
#include <kytsvc/KytCProfileForFunction.h>

#include "KytCProfileValues.h"

#include <kytcore/KytAPIProfile.h>

using namespace kytc_profile;

#define KYTC_PFF_ID(name) const HNotificationId KytCProfileForFunction::name##Id = "KytCProfileForFunction::" #name
const HNotificationId KytCProfileForFunction::readyId = "KytCProfileForFunction::readyId";
KYTC_PFF_ID(mpEnvPos);
KYTC_PFF_ID(mpMrdPos);
KYTC_PFF_ID(mpFmwPos);
KYTC_PFF_ID(filterText);
KYTC_PFF_ID(sortAscending);
KYTC_PFF_ID(fvPos);
KYTC_PFF_ID(id);
KYTC_PFF_ID(createMessageApplicationIndex);
KYTC_PFF_ID(createMessageCategoryIndex);
KYTC_PFF_ID(createMessageTypeIndex);
KYTC_PFF_ID(createTemplateTypeIndex);
KYTC_PFF_ID(createTemplateCategoryIndex);
KYTC_PFF_ID(createTemplateApplicationIndex);
KYTC_PFF_ID(selectMoveToIndex);
KYTC_PFF_ID(selectCopyToPrintIndex);
KYTC_PFF_ID(createFromMessageType);
KYTC_PFF_ID(smtPos);
#undef KYTC_PFF_ID

KytCProfileForFunction::KytCProfileForFunction() : HKzPart(readyId) { init(); }

KytCProfileForFunction::~KytCProfileForFunction() { term(); }

KytCProfileForFunction& KytCProfileForFunction::initializePart() {
  HKzPart::initializePart();
  return *this;
}

void KytCProfileForFunction::init() {}
void KytCProfileForFunction::term() {}

template <class T>
KytCProfileForFunction& KytCProfileForFunction::change(T& stored, const T& value,
                                                       HNotificationId id) {
  if (stored == value) return *this;
  stored = value;
  notifyObservers(id);
  return *this;
}

#define KYTC_PFF_VALUE(Type, getter, setter, member, Arg)                                        \
  Type KytCProfileForFunction::getter() const { return member; }                                 \
  KytCProfileForFunction& KytCProfileForFunction::setter(Arg value) {                            \
    return change(member, static_cast<Type>(value), getter##Id);                                 \
  }
KYTC_PFF_VALUE(HRectangle, mpEnvPos, setMpEnvPos, mpEnvPos_, const HRectangle&)
KYTC_PFF_VALUE(HRectangle, mpMrdPos, setMpMrdPos, mpMrdPos_, const HRectangle&)
KYTC_PFF_VALUE(HRectangle, mpFmwPos, setMpFmwPos, mpFmwPos_, const HRectangle&)
KYTC_PFF_VALUE(HString, filterText, setFilterText, filterText_, const HString&)
KYTC_PFF_VALUE(HRectangle, fvPos, setFvPos, fvPos_, const HRectangle&)
KYTC_PFF_VALUE(HString, id, setId, id_, const HString&)
KYTC_PFF_VALUE(long, createMessageApplicationIndex, setCreateMessageApplicationIndex, createMessageApplicationIndex_, long)
KYTC_PFF_VALUE(long, createMessageCategoryIndex, setCreateMessageCategoryIndex, createMessageCategoryIndex_, long)
KYTC_PFF_VALUE(long, createMessageTypeIndex, setCreateMessageTypeIndex, createMessageTypeIndex_, long)
KYTC_PFF_VALUE(long, createTemplateTypeIndex, setCreateTemplateTypeIndex, createTemplateTypeIndex_, long)
KYTC_PFF_VALUE(long, createTemplateCategoryIndex, setCreateTemplateCategoryIndex, createTemplateCategoryIndex_, long)
KYTC_PFF_VALUE(long, createTemplateApplicationIndex, setCreateTemplateApplicationIndex, createTemplateApplicationIndex_, long)
KYTC_PFF_VALUE(long, selectMoveToIndex, setSelectMoveToIndex, selectMoveToIndex_, long)
KYTC_PFF_VALUE(long, selectCopyToPrintIndex, setSelectCopyToPrintIndex, selectCopyToPrintIndex_, long)
KYTC_PFF_VALUE(HRectangle, smtPos, setSmtPos, smtPos_, const HRectangle&)
#undef KYTC_PFF_VALUE

const HString& KytCProfileForFunction::idAsRef() const { return id_; }

bool KytCProfileForFunction::isSortAscending() const { return sortAscending_; }
KytCProfileForFunction& KytCProfileForFunction::enableSortAscending(bool on) {
  return change(sortAscending_, on, sortAscendingId);
}

bool KytCProfileForFunction::isCreateFromMessageType() const { return createFromMessageType_; }
KytCProfileForFunction& KytCProfileForFunction::enableCreateFromMessageType(bool on) {
  return change(createFromMessageType_, on, createFromMessageTypeId);
}

namespace {

// The numbered keys in the order they are written; the copy-to-print index has its own name.
struct IndexKey {
  const char* key;
  long (KytCProfileForFunction::*get)() const;
  KytCProfileForFunction& (KytCProfileForFunction::*set)(long);
};
using F = KytCProfileForFunction;
const IndexKey indexKeys[] = {
    {"SelectMoveToIndex", &F::selectMoveToIndex, &F::setSelectMoveToIndex},
    {"SelectCopyToPrintToIndex", &F::selectCopyToPrintIndex, &F::setSelectCopyToPrintIndex},
    {"CreateMessageApplicationIndex", &F::createMessageApplicationIndex, &F::setCreateMessageApplicationIndex},
    {"CreateMessageCategoryIndex", &F::createMessageCategoryIndex, &F::setCreateMessageCategoryIndex},
    {"CreateMessageTypeIndex", &F::createMessageTypeIndex, &F::setCreateMessageTypeIndex},
    {"CreateTemplateApplicationIndex", &F::createTemplateApplicationIndex, &F::setCreateTemplateApplicationIndex},
    {"CreateTemplateCategoryIndex", &F::createTemplateCategoryIndex, &F::setCreateTemplateCategoryIndex},
    {"CreateTemplateTypeIndex", &F::createTemplateTypeIndex, &F::setCreateTemplateTypeIndex}};

struct RectKey {
  const char* stem;
  HRectangle (KytCProfileForFunction::*get)() const;
  KytCProfileForFunction& (KytCProfileForFunction::*set)(const HRectangle&);
};
const RectKey rectKeys[] = {{"MpFmwPos", &F::mpFmwPos, &F::setMpFmwPos},
                            {"MpEnvPos", &F::mpEnvPos, &F::setMpEnvPos},
                            {"MpMrdPos", &F::mpMrdPos, &F::setMpMrdPos},
                            {"FvPos", &F::fvPos, &F::setFvPos},
                            {"SmtPos", &F::smtPos, &F::setSmtPos}};

} // namespace

void KytCProfileForFunction::writeKeys(KytAPIProfile& file, long n) const {
  const HString suffix(n);
  for (const RectKey& r : rectKeys) writeRect(file, r.stem, (this->*r.get)(), suffix);
  writeNumber(file, "SortAscending" + suffix, sortAscending_ ? 1 : 0);
  writeText(file, "FilterText" + suffix, filterText_);
  writeText(file, "FunctionId" + suffix, id_);
  for (const IndexKey& k : indexKeys) writeNumber(file, k.key + suffix, (this->*k.get)());
  writeNumber(file, "CreateFromMessageType" + suffix, createFromMessageType_ ? 1 : 0);
}

void KytCProfileForFunction::readKeys(KytAPIProfile& file, long n) {
  const HString suffix(n);
  for (const RectKey& r : rectKeys) (this->*r.set)(readRect(file, r.stem, suffix));
  enableSortAscending(readNumber(file, "SortAscending" + suffix) != 0);
  setFilterText(readText(file, "FilterText" + suffix));
  setId(readText(file, "FunctionId" + suffix));
  for (const IndexKey& k : indexKeys) (this->*k.set)(readNumber(file, k.key + suffix));
  enableCreateFromMessageType(readNumber(file, "CreateFromMessageType" + suffix) != 0);
}

const HString& key(KytCProfileForFunction* const& settings) { return settings->idAsRef(); }
