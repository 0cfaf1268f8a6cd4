// The lists of the message type list class, in the aligned records.
#include <kyttypes/TypeLists.h>

#include <kytcatalog/TitleWalk.h>

#include <kytdata/MessageTitleList.h>

namespace kyttypes {

namespace {

using kytcatalog::appendRecord;
using kytcatalog::Walk;

// Builds three chains in one walk over a title list: a tree of applications with their categories
// and types, a flat category list and a flat type list. walkTitles drives the callbacks, which
// append at remembered tails and keep the current tree parent for the level below. A parent that
// could not be allocated is null, and what lies under it then goes to the flat lists only.
class ListsBuild : public kytcatalog::TitleVisitor {
public:
  ListsBuild(TypeLists& lists, kytcatalog::Allocate allocate)
      : lists_(lists), allocate_(allocate) {}

  Walk application(const DMessageApplication& a) override {
    APPLLIST* before = applicationTail_;
    appendRecord(lists_.applications, applicationTail_, a.applicationId(), a.applicationTitle(),
                 allocate_);
    // An unchanged tail means that the append failed; taking it anyway would hang this
    // application's categories on the previous one.
    application_ = applicationTail_ != before ? applicationTail_ : nullptr;
    categoryTail_ = nullptr;
    return Walk::Go;
  }

  Walk category(const DMessageCategory& c) override {
    // Cleared first, so that types never land under an earlier category when this one gets no tree
    // record.
    category_ = nullptr;
    if (application_ != nullptr) {
      CATLIST* before = categoryTail_;
      appendRecord(application_->catList, categoryTail_, c.category(), c.categoryTitle(),
                   allocate_);
      if (categoryTail_ != before) category_ = categoryTail_;
    }
    typeTail_ = nullptr;
    // On failure the tree record appended above stays, but with no types, since the walk does not
    // descend.
    if (appendRecord(lists_.categories, flatCategoryTail_, c.category(), c.categoryTitle(),
                     allocate_) != 0)
      return Walk::EndLevel;
    return Walk::Go;
  }

  Walk messageType(const DMessageType& t) override {
    const HString& type = t.messageId().messageType();
    if (category_ != nullptr)
      appendRecord(category_->mtList, typeTail_, type, t.messageTitle(), allocate_);
    if (appendRecord(lists_.messageTypes, flatTypeTail_, type, t.messageTitle(), allocate_) != 0)
      return Walk::EndLevel;
    return Walk::Go;
  }

private:
  TypeLists& lists_;
  kytcatalog::Allocate allocate_;
  APPLLIST* applicationTail_ = nullptr;
  APPLLIST* application_ = nullptr;
  CATLIST* categoryTail_ = nullptr;
  CATLIST* category_ = nullptr;
  MTLIST* typeTail_ = nullptr;
  // Unlike the tree's tails, the flat ones are not reset, so a category under two applications is
  // listed twice.
  CATLIST* flatCategoryTail_ = nullptr;
  MTLIST* flatTypeTail_ = nullptr;
};

void freeCategories(CATLIST* list) {
  kytcatalog::freeChain(list, [](CATLIST& c) { freeTypeList(c.mtList); });
}

} // namespace

TypeLists buildTypeLists(const DMessageApplicationList& titles, kytcatalog::Allocate allocate) {
  TypeLists lists;
  ListsBuild build(lists, allocate);
  kytcatalog::walkTitles(titles, build);
  return lists;
}

void freeTypeLists(TypeLists& lists) {
  kytcatalog::freeChain(lists.applications, [](APPLLIST& a) { freeCategories(a.catList); });
  freeCategories(lists.categories);
  freeTypeList(lists.messageTypes);
  lists = TypeLists();
}

MTLIST* copyTypeList(const MTLIST* list, kytcatalog::Allocate allocate) {
  MTLIST* head = nullptr;
  MTLIST* tail = nullptr;
  for (; list != nullptr; list = list->next) {
    // A null title is copied as an empty one. An empty source also gives a null result, so null
    // alone does not prove a failure.
    if (appendRecord(head, tail, HString(list->id), HString(list->title ? list->title : ""),
                     allocate) != 0) {
      freeTypeList(head);
      return nullptr;
    }
  }
  return head;
}

void freeTypeList(MTLIST* list) { kytcatalog::freeChain(list); }

} // namespace kyttypes
