// A message application of the catalogue with its categories, and the catalogue itself.
#pragma once

#include <kytcore/KytAPIMsgTypeCatEntry.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

class KYT_EXPORT KytAPIMsgTypeAppEntry : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(application);
  KYTAPI_ATTRIBUTE_ID(categories);
  static const Id readyId;

  KytAPIMsgTypeAppEntry();
  KytAPIMsgTypeAppEntry(const KytAPIMsgTypeAppEntry& other);
  KytAPIMsgTypeAppEntry& operator=(const KytAPIMsgTypeAppEntry& other);
  ~KytAPIMsgTypeAppEntry() override;

  virtual KytAPIMsgTypeAppEntry& initializePart();
  virtual const HString& application() const { return application_; }
  virtual KytAPIMsgTypeAppEntry& setApplication(const HString& application);
  virtual const KytAPIListOfMsgTypeCatEntries& categories() const { return categories_; }
  // Announces on every call, also with the present list.
  virtual KytAPIMsgTypeAppEntry& setCategories(const KytAPIListOfMsgTypeCatEntries& categories);

  HString print() const;
  int operator==(const KytAPIMsgTypeAppEntry& other) const {
    return application_ == other.application_;
  }
  int operator<(const KytAPIMsgTypeAppEntry& other) const {
    return application_ < other.application_;
  }

private:
  HString application_;
  KytAPIListOfMsgTypeCatEntries categories_;
};

struct KytAPIMsgTypeAppEntryKey {
  const HString& operator()(const KytAPIMsgTypeAppEntry& entry) const {
    return entry.application();
  }
};

// The message-type catalogue: application entries by name, ascending, one per name.
class KYT_EXPORT KytAPIListOfMsgTypeAppEntries
    : public KytAPISortedList<KytAPIMsgTypeAppEntry, KytAPIMsgTypeAppEntryKey> {
public:
  virtual ~KytAPIListOfMsgTypeAppEntries();
  // Rebuilds the catalogue from reply text "( (app ( (cat (type ...)) ...)) ...)": 1 when the text
  // matched (the list replaced), 0 when not (the list unchanged). Parse errors pass to the caller.
  virtual int extract(const HString& text);
};
