// Trees as plain values. Every walk over a tree keeps its own stack on the heap: replies come from
// the network and are handled on worker threads whose stacks are small.
#include <kytcore/KytAPITree.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view reservedTexts[] = {"ROOT", "LIST", "LIST0", "LIST1", "ELIST"};

bool isReserved(const char* text, std::size_t length) {
  // Every reserved text is 4 or 5 bytes long and begins with "L", "R" or "E".
  if (length < 4 || length > 5 || (text[0] != 'L' && text[0] != 'R' && text[0] != 'E'))
    return false;
  for (std::string_view reserved : reservedTexts) {
    if (reserved == std::string_view(text, length)) return true;
  }
  return false;
}

void appendNodeTrace(const HString& node, HString& out) {
  std::string& s = out.std();
  for (char c : node.view()) {
    bool hidden = c == ' ' || c == '\n' || c == '\r' || static_cast<unsigned char>(c) == 0xFF;
    s += hidden ? '_' : c;
  }
}

} // namespace

KytAPITree::Kind KytAPITree::kindOfText(const HString& text) {
  if (!isReservedText(text)) return Kind::word;
  const char* t = text.data();
  if (text.length() == 4) return t[0] == 'R' ? Kind::root : Kind::list;
  if (t[0] == 'E') return Kind::elist;
  return t[4] == '0' ? Kind::list0 : Kind::list1;
}

KytAPITree::KytAPITree(const HString& node) : node_(node), structure_(false), kind_(Kind::word) {}

KytAPITree::KytAPITree(HString&& node)
    : node_(std::move(node)), structure_(false), kind_(Kind::word) {}

KytAPITree::KytAPITree(const KytAPIReservedText& node)
    : node_(node), structure_(true), kind_(kindOfText(node_)) {}

KytAPITree::KytAPITree(const char* node)
    : node_(node), structure_(isReservedText(node_)), kind_(kindOfText(node_)) {}

KytAPITree KytAPITree::structure(const HString& node) {
  KytAPITree tree(node);
  tree.structure_ = isReservedText(node);
  tree.kind_ = kindOfText(node);
  return tree;
}

KytAPITree::KytAPITree(const KytAPITree& other)
    : node_(other.node_), structure_(other.structure_), kind_(other.kind()) {
  copyChildrenFrom(other);
}

KytAPITree& KytAPITree::operator=(const KytAPITree& other) {
  if (this == &other) return *this;
  // Copy first: other may live inside this tree.
  KytAPITree copy(other);
  return *this = std::move(copy);
}

KytAPITree& KytAPITree::operator=(KytAPITree&& other) noexcept {
  if (this == &other) return *this;
  // Take other over first: it may be one of the children about to be destroyed.
  KytAPITree taken(std::move(other));
  destroyChildren();
  node_ = std::move(taken.node_);
  structure_ = taken.structure_;
  // textHandedOut_ stays: a reference that node() gave out still reaches this node's text.
  kind_ = taken.kind();
  children_.items_ = std::move(taken.children_.items_);
  return *this;
}

namespace {

// Frees the child lists below items, innermost first, so that no tree destroyed here has
// children left and no destructor recurses. The walk recurses a few levels, as deep as replies
// nest, and hands what lies deeper to a list on the heap.
constexpr unsigned releaseDepth = 32;

} // namespace

void KytAPITree::destroyChildren() noexcept {
  std::vector<KytAPINodeList::Trees> deeper;
  struct Release {
    std::vector<KytAPINodeList::Trees>& deeper;
    void operator()(KytAPINodeList::Trees& items, unsigned depth) const {
      for (KytAPITree& child : items) {
        KytAPINodeList::Trees& below = child.children_.items_;
        if (below.empty()) continue;
        if (depth == releaseDepth) {
          deeper.push_back(std::move(below));
          below.clear();
          continue;
        }
        (*this)(below, depth + 1);
        KytAPINodeList::Trees().swap(below);
      }
    }
  } release{deeper};
  release(children_.items_, 0);
  KytAPINodeList::Trees().swap(children_.items_);
  while (!deeper.empty()) {
    KytAPINodeList::Trees current = std::move(deeper.back());
    deeper.pop_back();
    release(current, 0);
  }
}

void KytAPITree::copyChildrenFrom(const KytAPITree& other) {
  struct Step {
    const KytAPITree* from;
    KytAPITree* to;
  };
  std::vector<Step> steps{{&other, this}};
  while (!steps.empty()) {
    Step step = steps.back();
    steps.pop_back();
    const KytAPINodeList::Trees& from = step.from->children_.items_;
    KytAPINodeList::Trees& to = step.to->children_.items_;
    // Reserved to size, so the addresses taken below stay valid while the copy goes on.
    to.reserve(from.size());
    for (const KytAPITree& child : from) {
      to.push_back(KytAPITree(child, Shallow::copy));
      if (!child.children_.items_.empty()) steps.push_back({&child, &to.back()});
    }
  }
}

bool KytAPITree::operator==(const KytAPITree& other) const {
  std::vector<std::pair<const KytAPITree*, const KytAPITree*>> pairs{{this, &other}};
  while (!pairs.empty()) {
    auto [a, b] = pairs.back();
    pairs.pop_back();
    if (a->isStructure() != b->isStructure() || !(a->node_ == b->node_)) return false;
    const KytAPINodeList::Trees& as = a->children_.items_;
    const KytAPINodeList::Trees& bs = b->children_.items_;
    if (as.size() != bs.size()) return false;
    for (std::size_t i = 0; i < as.size(); ++i) pairs.emplace_back(&as[i], &bs[i]);
  }
  return true;
}

KytAPITree& KytAPITree::setNode(const HString& node) {
  node_ = node;
  structure_ = false;
  kind_ = Kind::word;
  return *this;
}

KytAPITree& KytAPITree::setNode(const KytAPIReservedText& node) {
  node_ = node;
  structure_ = true;
  kind_ = kindOfText(node_);
  return *this;
}

KytAPITree& KytAPITree::setNode(const char* node) {
  node_ = node;
  structure_ = isReservedText(node_);
  kind_ = kindOfText(node_);
  return *this;
}

KytAPITree& KytAPITree::setNodeList(const KytAPINodeList& nodeList) {
  KytAPINodeList copy(nodeList);
  destroyChildren();
  children_ = std::move(copy);
  return *this;
}

bool KytAPITree::isStructure(const char* reservedText) const {
  return isStructure() && node_ == reservedText;
}

bool KytAPITree::isReservedText(const HString& text) {
  return isReserved(text.data(), text.length());
}

HString KytAPITree::print() const {
  HString text;
  appendNodeTrace(node_, text);
  appendTrace(children_, text);
  return text;
}

void KytAPITree::appendTrace(const KytAPINodeList& list, HString& out) {
  if (list.items_.empty()) return;
  struct Frame {
    const KytAPINodeList* list;
    std::size_t next;
  };
  std::vector<Frame> frames{{&list, 0}};
  out += '<';
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.list->items_.size()) {
      out += '>';
      frames.pop_back();
      continue;
    }
    const KytAPITree& tree = frame.list->items_[frame.next];
    if (frame.next > 0) out += ' ';
    ++frame.next;
    appendNodeTrace(tree.node_, out);
    if (!tree.children_.items_.empty()) {
      out += '<';
      frames.push_back({&tree.children_, 0}); // frame is not used after this
    }
  }
}
