// While the message check goes through the occurrences of one field: which groups of its
// qualifier table have been used, how often, and with which qualifiers.
#pragma once

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT DGroupFound {
public:
  // The first occurrence met with a qualifier of the group: count 1, that qualifier held.
  DGroupFound(int group, const HString& qualifier);
  DGroupFound(const DGroupFound& other);
  DGroupFound& operator=(const DGroupFound& other);

  // A qualifier already held is not held twice.
  void addQualifier(const HString& qualifier);

  // The group number, 1 for the table's first group.
  int group;
  // The field occurrences met so far with a qualifier of the group.
  int count;
  // The distinct qualifiers of the group met so far, in ascending order.
  HSortedSet<HString> qualifiers;
};

inline int key(const DGroupFound& found) { return found.group; }

// The groups used by the occurrences of one field, by group number.
using DGroupFoundSet = HKeySortedSet<DGroupFound, int>;
