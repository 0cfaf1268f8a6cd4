// The shared-rule address map of one kind of sub-rule: which arena object was built from which
// rule text during the current load, so that a repeated sub-rule exists once in the arena.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <set>
#include <string_view>

// One entry: the shared rule key (length, rule text, extra text), the object and a name.
class KYT_EXPORT DPreviousRule {
public:
  DPreviousRule(const HString& dumpedRule, void* addressOfRule, const HString& name)
      : dumpedRule_(dumpedRule), addressOfRule_(addressOfRule), name_(name) {}

  const HString& dumpedRule() const { return dumpedRule_; }
  void* addressOfRule() const { return addressOfRule_; }
  const HString& name() const { return name_; }

private:
  HString dumpedRule_;
  void* addressOfRule_;
  HString name_;
};

// Entries sorted by key, one per key.
class KYT_EXPORT DPreviousRuleList {
public:
  // The object registered under the key, or null.
  void* address(const HString& key) const;
  // The key of the first entry in key order whose object is this one, or empty.
  HString getDumpedRuleForAddress(const void* object) const;
  // The name of the entry with the key, or empty.
  HString name(const HString& key) const;
  // False when the key is present already; the entry there stays as it was.
  bool add(const DPreviousRule& entry);
  std::size_t numberOfElements() const { return entries_.size(); }

private:
  struct KeyOrder {
    using is_transparent = void;
    bool operator()(const DPreviousRule& a, const DPreviousRule& b) const {
      return a.dumpedRule() < b.dumpedRule();
    }
    bool operator()(const DPreviousRule& a, const HString& b) const { return a.dumpedRule() < b; }
    bool operator()(const HString& a, const DPreviousRule& b) const { return a < b.dumpedRule(); }
  };
  using RulesByKey = std::set<DPreviousRule, KeyOrder>;

  RulesByKey entries_;
};
