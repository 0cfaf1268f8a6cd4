// The tree a part is written to network text from. The writer must leave the part as it is and
// write what the part held when it began, even where an exit changes the part through its
// processing object on the way. Until something that can reach the part is asked, the part itself
// is read; just before the first such call, a copy is taken and the rest of the walk reads the
// copy, so that only a walk that asks such an exit pays for the copy.
#pragma once

#include <kytdata/DMessage.h>

#include <kytnet/NetMapping.h>

#include <kyt/Export.h>

#include <memory>
#include <optional>

class NetMappingServices;

// Exported for its tests.
class KYT_EXPORT WritingTree {
public:
  // copyNow: the part's exits or access are not the rules storage's own, which could reach
  // anything: the copy is taken at once, as the writer always did.
  WritingTree(const DMessage& part, bool copyNow);
  ~WritingTree();
  WritingTree(const WritingTree&) = delete;
  WritingTree& operator=(const WritingTree&) = delete;

  // What the walk reads: the copy once taken, else the part.
  DMessage& tree() { return copy_ ? *copy_ : const_cast<DMessage&>(part_); }
  const DMessage& part() const { return part_; }
  // Before anything that may reach the part through its processing object.
  void beforeReachingThePart() {
    if (!copy_) copy_.emplace(part_);
  }
  bool copied() const { return copy_.has_value(); }
  // Whether the read exit can reach the part: a customer's read exit can, a part without a
  // processing object or the shipped library's exit cannot.
  bool readReaches() const;
  // Whether the tree may be read straight, without the public read: the part's exits and access
  // are the rules storage's own and its read exit is not called (no processing object, or the
  // shipped library's exit untraced).
  bool readsStraight() const;

  // The mapping services of the walk over this tree.
  std::unique_ptr<NetMappingServices> services();
  // The check context over this tree: reads go to the tree, anything else takes the copy first.
  // asked, when given, is set at the first call of the access.
  CheckContext checkContext(bool* asked = nullptr);

private:
  const DMessage& part_;
  bool ownExits_;
  std::optional<DMessage> copy_;
  class Access;
  std::unique_ptr<Access> access_;
};
