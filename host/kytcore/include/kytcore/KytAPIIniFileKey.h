// One key of a profile application with its value, and the key set of an application.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIIniFileKey {
public:
  KytAPIIniFileKey(const HString& name, const HString& value);
  KytAPIIniFileKey(const KytAPIIniFileKey& other);

  // Equality and order compare the names only.
  virtual bool operator==(const KytAPIIniFileKey& other) const;
  virtual bool operator<(const KytAPIIniFileKey& other) const;
  virtual KytAPIIniFileKey& operator=(const KytAPIIniFileKey& other);
  virtual ~KytAPIIniFileKey();

  const HString& name() const { return name_; }
  const HString& value() const { return value_; }

private:
  HString name_;
  HString value_;
};

KYT_EXPORT const HString& key(const KytAPIIniFileKey& element);

// Unique names in ascending byte order; plain adding keeps the element already there.
using KytAPIIniFileKeys = HKeySortedSet<KytAPIIniFileKey, HString>;
