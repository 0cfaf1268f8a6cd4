// The host template list of one function, with the tree of applications, categories and
// templates that the type selection panel shows in place of message types.
#pragma once

#include <kytconn/KytAPITemplateList.h>

#include <kytdata/MessageTitleList.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class KYT_EXPORT KytMWTemplateList : public KytAPITemplateList {
public:
  explicit KytMWTemplateList(KytAPIServer* server);
  ~KytMWTemplateList() override;

  // Builds a new tree over titles (the rules' title lists); the tree stays owned by the list and
  // replaces the previous one. Templates whose application, category or type the titles do not
  // hold are copied to unmatched and named in errorText, which is left alone otherwise. An empty
  // host list throws (its text of kytmpeu_ 2021); the host's reply is waited for when pending.
  virtual DMessageApplicationList* createDisplayableTemplateList(
      const DMessageApplicationList* titles, HString& errorText,
      KytAPIListOfTemplateEntries& unmatched);
  // Null before the first build; invalid after the next.
  virtual DMessageApplicationList* displayableTemplateList() const { return displayable_.get(); }

private:
  std::unique_ptr<DMessageApplicationList> displayable_;
};
