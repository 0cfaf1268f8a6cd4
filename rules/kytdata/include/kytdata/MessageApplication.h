// The application list of the rules: the applications with their categories, read from the
// application list table where generation starts.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/BufferList.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessageCategoryList;
class DClientRules;
class DMessageApplicationList;

class KYT_EXPORT CMessageApplication : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"580"};

  // One application record at position; loads the message tables its categories name.
  int extractData(HString& table, int& position, HString& error, DClientRules& rules);

  HString applicationId() const { return applicationId_.text(this); }
  HString applicationTitle() const { return applicationTitle_.text(this); }
  const CBuffer* applicationIdPointer() const { return applicationId_.get(this); }
  const CBuffer* applicationTitlePointer() const { return applicationTitle_.get(this); }
  void setApplicationIdPointer(const CBuffer* b) { applicationId_.set(this, b); }
  void setApplicationTitlePointer(const CBuffer* b) { applicationTitle_.set(this, b); }
  CBufferList* categoryList() const { return categoryList_.get(this); }
  void setCategoryList(CBufferList* list) { categoryList_.set(this, list); }
  int dataEntryAllowed() const { return dataEntry_.get(); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(applicationId_, applicationTitle_, categoryList_, dataEntry_);
  }

private:
  ArenaText applicationId_;
  ArenaText applicationTitle_;
  ArenaRef<CBufferList> categoryList_;
  ArenaSigned dataEntry_;
};

static_assert(sizeof(CMessageApplication) == 16 && alignof(CMessageApplication) == 1);

class KYT_EXPORT CMessageApplicationList : public CArenaList<CMessageApplication> {
public:
  // The whole application list table; fileName names it in texts and gives its category.
  int extractData(HString& table, const HString& fileName, HString& error, DClientRules& rules);
  void buildTitleList(DMessageApplicationList& list, int onlyDataEntry,
                      const CMessageCategoryList* categories) const;
};

static_assert(sizeof(CMessageApplicationList) == 4 && alignof(CMessageApplicationList) == 1);

// The category of an application list file: what follows the directory and one separator, up to
// the first "." after it.
KYT_EXPORT HString applicationListCategory(const HString& directory, const HString& fileName);
