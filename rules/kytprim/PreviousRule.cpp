// The address map of one kind of shared sub-rule.
#include <kytprim/PreviousRule.h>

void* DPreviousRuleList::address(const HString& key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? nullptr : found->addressOfRule();
}

// Entries are looked up by key, not by object, so this walks the list and stops at the first
// matching address; an unknown object gives an empty string.
HString DPreviousRuleList::getDumpedRuleForAddress(const void* object) const {
  for (const DPreviousRule& entry : entries_)
    if (entry.addressOfRule() == object) return entry.dumpedRule();
  return HString();
}

HString DPreviousRuleList::name(const HString& key) const {
  auto found = entries_.find(key);
  return found == entries_.end() ? HString() : found->name();
}

// False means the insert was refused.
bool DPreviousRuleList::add(const DPreviousRule& entry) { return entries_.insert(entry).second; }
