// Title lists: ordering, pattern selection and narrowing to the user's message types.
#include <kytdata/MessageTitleList.h>

#include <kytcore/KytAPIMsgTypeAppEntry.h>

#include <utility>
#include <vector>

bool matchesTitlePattern(const HString& text, const HString& pattern) {
  std::string_view t = text.view();
  std::string_view p = pattern.view();
  std::size_t ti = 0, pi = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && p[pi] == t[ti]))) {
      ++ti;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      resume = ti;
    } else if (star != std::string_view::npos) {
      pi = star + 1;
      ti = ++resume;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

bool DMessageId::operator<(const DMessageId& other) const {
  if (messageType_ != other.messageType_) return messageType_ < other.messageType_;
  if (version_ != other.version_) return version_ < other.version_;
  return release_ < other.release_;
}

bool DMessageId::operator==(const DMessageId& other) const {
  return messageType_ == other.messageType_ && version_ == other.version_ &&
         release_ == other.release_;
}

DMessageTypeList DMessageTypeList::unificationsOf(const HString& pattern) const {
  DMessageTypeList result;
  for (const DMessageType& type : *this)
    if (matchesTitlePattern(type.messageId().messageType(), pattern)) result.add(type);
  return result;
}

DMessageApplicationList::DMessageApplicationList(const DMessageApplicationList& other)
    : HKeySortedSet(other), categoryList_(other.categoryList_) {}

DMessageApplicationList& DMessageApplicationList::operator=(const DMessageApplicationList& other) {
  if (this == &other) return *this;
  HKeySortedSet::operator=(other);
  categoryList_ = other.categoryList_;
  return *this;
}

DMessageApplicationList::~DMessageApplicationList() = default;

void DMessageApplicationList::removeReference() {
  if (--references_ <= 0) delete this;
}

namespace {

struct MergedCategory {
  HString name;
  std::vector<HString> patterns;
};

MergedCategory* findMerged(std::vector<MergedCategory>& merged, const HString& name) {
  for (MergedCategory& m : merged)
    if (m.name == name) return &m;
  return nullptr;
}

} // namespace

DMessageApplicationList DMessageApplicationList::filter(
    const KytAPIListOfMsgTypeAppEntries& entries) const {
  std::vector<MergedCategory> merged;
  for (const KytAPIMsgTypeAppEntry& application : entries)
    for (const KytAPIMsgTypeCatEntry& category : application.categories()) {
      MergedCategory* m = findMerged(merged, category.category());
      if (!m) {
        merged.push_back({category.category(), {}});
        m = &merged.back();
      }
      for (const HString& pattern : category.types()) m->patterns.push_back(pattern);
    }
  DMessageCategoryList categories;
  for (const DMessageCategory& category : categoryList_) {
    MergedCategory* m = findMerged(merged, category.category());
    if (!m) continue;
    DMessageTypeList types;
    for (const HString& pattern : m->patterns)
      types.addAllFrom(category.messageList().unificationsOf(pattern));
    DMessageCategory kept;
    kept.setCategory(category.category())
        .setCategoryTitle(category.categoryTitle())
        .setMessageList(types);
    categories.add(kept);
  }
  DMessageApplicationList result;
  result.setCategoryList(categories);
  for (const KytAPIMsgTypeAppEntry& entry : entries) {
    if (!containsElementWithKey(entry.application())) continue;
    const DMessageApplication& own = elementWithKey(entry.application());
    DMessageApplication kept;
    kept.setApplicationId(own.applicationId()).setApplicationTitle(own.applicationTitle());
    for (const KytAPIMsgTypeCatEntry& category : entry.categories())
      if (categories.containsElementWithKey(category.category()))
        kept.categoryListReference().add(category.category());
    result.add(kept);
  }
  return result;
}
