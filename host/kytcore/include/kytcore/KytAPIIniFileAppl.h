// One application of a profile file with its keys, and its conversion to and from the file's
// line: the name, then at once the keys as a list of (name value) pairs of the request/reply
// language, in ascending order of key names.
#pragma once

#include <kytcore/KytAPIIniFileKey.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIIniFileAppl {
public:
  KytAPIIniFileAppl(const HString& name, const KytAPIIniFileKeys& keys);
  KytAPIIniFileAppl(const KytAPIIniFileAppl& other);

  // The line without its line end and before line ends are encoded: ABC((Count 5) (Title "a b")).
  virtual HString dump() const;
  // Replaces name and keys from a line whose line ends are already decoded; a trailing line
  // feed and anything after the key list are ignored, and a repeated key keeps its first value.
  // Raises KytAPIMessageDataError (ProfileInvalid) for a line without a name or whose key list
  // has another shape, then with the new name and the old keys; a parse error passes unchanged.
  virtual KytAPIIniFileAppl& extract(const HString& line);
  // Equality and order compare the names only.
  virtual bool operator==(const KytAPIIniFileAppl& other) const;
  virtual bool operator<(const KytAPIIniFileAppl& other) const;
  virtual KytAPIIniFileAppl& operator=(const KytAPIIniFileAppl& other);
  virtual ~KytAPIIniFileAppl();

  const HString& name() const { return name_; }
  const KytAPIIniFileKeys& keys() const { return keys_; }

private:
  HString name_;
  KytAPIIniFileKeys keys_;
};

KYT_EXPORT const HString& key(const KytAPIIniFileAppl& element);

// Unique names in ascending byte order; plain adding keeps the element already there.
using KytAPIIniFileAppls = HKeySortedSet<KytAPIIniFileAppl, HString>;
