// The ordered children of a request/reply tree: tree values kept in the order they were added.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <vector>

class KytAPITree;

class KYT_EXPORT KytAPINodeList {
public:
  using Trees = std::vector<KytAPITree>;
  using iterator = Trees::iterator;
  using const_iterator = Trees::const_iterator;

  // Walks a list from its first element to its last.
  class KYT_EXPORT Cursor {
  public:
    explicit Cursor(const KytAPINodeList& list) : list_(&list) {}
    bool setToFirst();
    bool setToNext();
    bool isValid() const;
    void invalidate();
    std::size_t index() const { return index_; }

  private:
    const KytAPINodeList* list_;
    std::size_t index_ = static_cast<std::size_t>(-1);
  };

  KytAPINodeList();
  KytAPINodeList(const KytAPINodeList& other);
  KytAPINodeList(KytAPINodeList&& other) noexcept;
  KytAPINodeList& operator=(const KytAPINodeList& other);
  KytAPINodeList& operator=(KytAPINodeList&& other) noexcept;
  ~KytAPINodeList();

  // Stores a copy of the tree (or takes it over) at the end.
  KytAPINodeList& add(const KytAPITree& tree);
  KytAPINodeList& add(KytAPITree&& tree);
  KytAPINodeList& addAsLast(const KytAPITree& tree) { return add(tree); }
  void removeAll();

  bool isEmpty() const;
  std::size_t numberOfElements() const;
  std::size_t size() const;
  // 1-based, as the class library counts; throws HPreconditionViolation outside 1..count.
  const KytAPITree& elementAtPosition(std::size_t position) const;
  KytAPITree& elementAtPosition(std::size_t position);
  const KytAPITree& elementAt(const Cursor& cursor) const;
  KytAPITree& elementAt(const Cursor& cursor);
  const KytAPITree& firstElement() const;
  const KytAPITree& lastElement() const;

  iterator begin();
  iterator end();
  const_iterator begin() const;
  const_iterator end() const;

  // Element-wise equality: same count and equal trees at each place.
  bool operator==(const KytAPINodeList& other) const;
  // Trace form: empty for no children, else "<" the children's trace forms ">".
  HString print() const;

private:
  friend class KytAPITree;
  Trees items_;
};

// The one-line bodies above need the complete tree; they follow its class.
#include <kytcore/KytAPITree.h>
