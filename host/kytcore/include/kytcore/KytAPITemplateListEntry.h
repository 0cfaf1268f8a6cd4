// One template as the host lists it, and the template list keyed by id.
#pragma once

#include <kytcore/KytAPIValueList.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPITemplateListEntry : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(id);
  KYTAPI_ATTRIBUTE_ID(info);
  KYTAPI_ATTRIBUTE_ID(origin);
  KYTAPI_ATTRIBUTE_ID(application);
  KYTAPI_ATTRIBUTE_ID(category);
  KYTAPI_ATTRIBUTE_ID(type);
  static const Id readyId;

  // origin starts empty.
  KytAPITemplateListEntry(const HString& id, const HString& info, const HString& application,
                          const HString& category, const HString& type);
  KytAPITemplateListEntry(const KytAPITemplateListEntry& other);
  KytAPITemplateListEntry& operator=(const KytAPITemplateListEntry& other);
  ~KytAPITemplateListEntry() override;

  virtual KytAPITemplateListEntry& initializePart();
  virtual const HString& id() const { return id_; }
  virtual KytAPITemplateListEntry& setId(const HString& id);
  virtual const HString& info() const { return info_; }
  virtual KytAPITemplateListEntry& setInfo(const HString& info);
  virtual const HString& origin() const { return origin_; }
  virtual KytAPITemplateListEntry& setOrigin(const HString& origin);
  virtual const HString& application() const { return application_; }
  virtual KytAPITemplateListEntry& setApplication(const HString& application);
  virtual const HString& category() const { return category_; }
  virtual KytAPITemplateListEntry& setCategory(const HString& category);
  virtual const HString& type() const { return type_; }
  virtual KytAPITemplateListEntry& setType(const HString& type);
  virtual HString print() const;

  int operator==(const KytAPITemplateListEntry& other) const { return id_ == other.id_; }
  const HString& key() const { return id_; }

private:
  HString id_;
  HString info_;
  HString origin_;
  HString application_;
  HString category_;
  HString type_;
};

KYT_EXPORT const HString& key(const KytAPITemplateListEntry& entry);

struct KytAPITemplateEntryKey {
  const HString& operator()(const KytAPITemplateListEntry& entry) const { return key(entry); }
};

// Template entries keyed by id, ascending, one per id.
class KYT_EXPORT KytAPIListOfTemplateEntries
    : public KytAPISortedList<KytAPITemplateListEntry, KytAPITemplateEntryKey> {};
