// A request, reply or grammar in memory: a node text and an ordered list of child trees.
// A node is either structure (a reserved node text: "ROOT", "LIST", ...) or a word. The two are
// kept apart so that a value whose text happens to be reserved (a user ID "LIST") stays a value:
// trees built from program constants are structure, trees built from HString data are words.
#pragma once

#include <kytcore/KytAPINodeList.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <iterator>
#include <utility>

// The type of the reserved node texts (KytAPIParser::ReservedRoot and its siblings); a tree made
// from one of them is structure.
class KYT_EXPORT KytAPIReservedText : public HString {
public:
  explicit KytAPIReservedText(const char* text) : HString(text) {}
};

class KYT_EXPORT KytAPITree {
public:
  // A word whatever its text: the form for values taken from data.
  KytAPITree(const HString& node);
  KytAPITree(HString&& node);
  // Structure: one of the reserved node texts.
  KytAPITree(const KytAPIReservedText& node);
  // Program text: structure when it is one of the reserved node texts, else a word.
  KytAPITree(const char* node);
  // Structure when the text is reserved, else a word; for code that holds a reserved text in an
  // ordinary string.
  static KytAPITree structure(const HString& node);

  KytAPITree(const KytAPITree& other);
  KytAPITree(KytAPITree&& other) noexcept = default;
  KytAPITree& operator=(const KytAPITree& other);
  KytAPITree& operator=(KytAPITree&& other) noexcept;
  // Copy, comparison, printing and destruction walk the tree with their own stack, so that a
  // deep tree cannot overflow the small stack of a worker thread. Nothing derives from a tree, so
  // its destructor is not virtual; a leaf, or a tree whose children were moved away, frees nothing.
  ~KytAPITree() {
    if (!children_.items_.empty()) destroyChildren();
  }

  bool operator==(const KytAPITree& other) const;

  // The text may be changed through the reference at any time later, so from then on the node's
  // kind is found from its text on every test.
  HString& node() {
    textHandedOut_ = true;
    return node_;
  }
  const HString& nodeC() const { return node_; }
  // An HString makes the node a word, a reserved text makes it structure; the children stay.
  KytAPITree& setNode(const HString& node);
  KytAPITree& setNode(const KytAPIReservedText& node);
  KytAPITree& setNode(const char* node);

  KytAPINodeList& nodeList() { return children_; }
  const KytAPINodeList& nodeListC() const { return children_; }
  KytAPITree& setNodeList(const KytAPINodeList& nodeList);

  // Structure when the node text is reserved and the node was not made as a word.
  bool isStructure() const {
    return textHandedOut_ ? structure_ && isReservedText(node_) : kind_ != Kind::word;
  }
  bool isWord() const { return !isStructure(); }
  // Structure with the given reserved text ("LIST" made as a word is not a list).
  bool isStructure(const char* reservedText) const;

  // Trace form for reading: blanks, line ends and 0xFF become "_", children follow in "<" ">".
  HString print() const;

  // The exact reserved node texts; "root" in lower case is a word.
  static bool isReservedText(const HString& text);

private:
  friend class KytAPINodeList;
  friend class KytAPIParser;
  friend class KytAPIMatchTrees;

  // What a node is, decided when its text is set: the parser and the matcher test it on every
  // node. A word whatever its text unless made as structure.
  enum class Kind : unsigned char { word, root, list, elist, list0, list1 };
  static Kind kindOfText(const HString& text);
  Kind kind() const {
    return !textHandedOut_ ? kind_ : structure_ ? kindOfText(node_) : Kind::word;
  }
  // A node whose kind the caller knows: the parser's words and lists.
  KytAPITree(HString&& node, Kind kind)
      : node_(std::move(node)), structure_(kind != Kind::word), kind_(kind) {}
  // Takes the trees of [first, last) over as the children, in a list of exactly their number.
  template <class Iterator>
  void adoptChildren(Iterator first, Iterator last) {
    children_.items_.assign(std::make_move_iterator(first), std::make_move_iterator(last));
  }

  // Appends the trace form of a child list ("<" ... ">", nothing when empty).
  static void appendTrace(const KytAPINodeList& list, HString& out);

  enum class Shallow { copy };
  KytAPITree(const KytAPITree& other, Shallow)
      : node_(other.node_), structure_(other.structure_), kind_(other.kind()) {}
  void copyChildrenFrom(const KytAPITree& other);
  void destroyChildren() noexcept;

  HString node_;
  KytAPINodeList children_;
  bool structure_;
  Kind kind_;
  // node() gave the text out for change.
  bool textHandedOut_ = false;
};

inline KytAPINodeList::KytAPINodeList() = default;
inline KytAPINodeList::KytAPINodeList(const KytAPINodeList& other) = default;
inline KytAPINodeList::KytAPINodeList(KytAPINodeList&& other) noexcept = default;
inline KytAPINodeList& KytAPINodeList::operator=(const KytAPINodeList& other) = default;
inline KytAPINodeList& KytAPINodeList::operator=(KytAPINodeList&& other) noexcept = default;
inline KytAPINodeList::~KytAPINodeList() = default;
inline KytAPINodeList& KytAPINodeList::add(const KytAPITree& tree) {
  items_.push_back(tree);
  return *this;
}
inline KytAPINodeList& KytAPINodeList::add(KytAPITree&& tree) {
  items_.push_back(std::move(tree));
  return *this;
}
inline bool KytAPINodeList::isEmpty() const { return items_.empty(); }
inline std::size_t KytAPINodeList::numberOfElements() const { return items_.size(); }
inline std::size_t KytAPINodeList::size() const { return items_.size(); }
inline const KytAPITree& KytAPINodeList::firstElement() const { return elementAtPosition(1); }
inline const KytAPITree& KytAPINodeList::lastElement() const {
  return elementAtPosition(items_.size());
}
inline KytAPINodeList::iterator KytAPINodeList::begin() { return items_.begin(); }
inline KytAPINodeList::iterator KytAPINodeList::end() { return items_.end(); }
inline KytAPINodeList::const_iterator KytAPINodeList::begin() const { return items_.begin(); }
inline KytAPINodeList::const_iterator KytAPINodeList::end() const { return items_.end(); }
