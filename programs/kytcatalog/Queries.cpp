// The copies of a title list into the packed records of the query functions.
#include <kytcatalog/Queries.h>
#include <kytcatalog/TitleWalk.h>

#include <kytdata/MessageTitleList.h>

namespace kytcatalog {

namespace {

int stMtlsAddToApplList(APPLLIST** head, APPLLIST** tail, const HString& id, const HString& title,
                        Allocate allocate) {
  return appendRecord(*head, *tail, id, title, allocate);
}

int stMtlsAddToCatList(CATLIST** head, CATLIST** tail, const HString& id, const HString& title,
                       Allocate allocate) {
  return appendRecord(*head, *tail, id, title, allocate);
}

int stMtlsAddToMTList(MTLIST** head, MTLIST** tail, const HString& id, const HString& title,
                      Allocate allocate) {
  return appendRecord(*head, *tail, id, title, allocate);
}

// Builds the application tree; the first failed append ends the whole walk.
class TreeCopy : public TitleVisitor {
public:
  // Binds to the caller's own list pointer, which must outlive this object: records show up there
  // as they are appended, and after a failure the partial chain is still the caller's to free.
  TreeCopy(const HString* only, APPLLIST** list, Allocate allocate)
      : only_(only), head_(*list), allocate_(allocate) {}

  Walk application(const DMessageApplication& a) override {
    // For an application this skips only its categories; walkTitles goes on with the next one.
    if (only_ != nullptr && a.applicationId() != *only_) return Walk::EndLevel;
    if (stMtlsAddToApplList(&head_, &tail_, a.applicationId(), a.applicationTitle(), allocate_))
      return failed();
    // The new record has no categories yet. With the old tail, its first category would be linked
    // behind the last one of the previous application.
    categoryTail_ = nullptr;
    return Walk::Go;
  }

  Walk category(const DMessageCategory& c) override {
    // Through a local head: the packed record's member has no aligned address to hand out.
    CATLIST* head = tail_->catList;
    int rc = stMtlsAddToCatList(&head, &categoryTail_, c.category(), c.categoryTitle(), allocate_);
    // Stored before the result is looked at: when only the title ran out of memory, the record is
    // already linked and must stay reachable for freeing.
    tail_->catList = head;
    if (rc != 0) return failed();
    typeTail_ = nullptr;
    return Walk::Go;
  }

  Walk messageType(const DMessageType& t) override {
    // The walk reports a category before its types, so categoryTail_ is set here.
    MTLIST* head = categoryTail_->mtList;
    int rc = stMtlsAddToMTList(&head, &typeTail_, t.messageId().messageType(), t.messageTitle(),
                               allocate_);
    categoryTail_->mtList = head;
    return rc != 0 ? failed() : Walk::Go;
  }

  int result() const { return result_; }

private:
  Walk failed() {
    result_ = appendNoMemory;
    return Walk::Stop;
  }

  const HString* only_;
  APPLLIST*& head_;
  Allocate allocate_;
  APPLLIST* tail_ = nullptr;
  CATLIST* categoryTail_ = nullptr;
  MTLIST* typeTail_ = nullptr;
  int result_ = appendOk;
};

} // namespace

int copyApplications(const DMessageApplicationList& titles, const HString* onlyApplication,
                     APPLLIST** list, Allocate allocate) {
  TreeCopy copy(onlyApplication, list, allocate);
  // The walk's own return value is not needed, since the visitor keeps the reason for a stop.
  walkTitles(titles, copy);
  return copy.result();
}

int copyMessageTypes(const DMessageApplicationList& titles, const HString& pattern,
                     const HString& applicationId, const HString& category, MTLIST** list,
                     Allocate allocate) {
  // An unknown application, a category it does not list and a category without an entry in the
  // title list are all no error: nothing is appended and the result is 0.
  if (!titles.containsElementWithKey(applicationId)) return appendOk;
  const DMessageApplication& application = titles.elementWithKey(applicationId);
  if (!application.categoryList().contains(category)) return appendOk;
  if (!titles.categoryList().containsElementWithKey(category)) return appendOk;
  MTLIST* tail = nullptr;
  for (const DMessageType& type : titles.categoryList().elementWithKey(category).messageList()) {
    const HString& messageType = type.messageId().messageType();
    if (!messageType.isLike(pattern.view())) continue;
    // The records appended before the failure stay in the caller's chain.
    if (stMtlsAddToMTList(list, &tail, messageType, type.messageTitle(), allocate) != 0)
      return appendNoMemory;
  }
  return appendOk;
}

} // namespace kytcatalog
