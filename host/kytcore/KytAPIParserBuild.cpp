// The writer from tree to request text. A word whose text is reserved, or that holds a byte the
// stream parser reads as structure, is quoted, so the text reads back as the tree it came from.
#include <kytcore/KytAPIParser.h>

#include <vector>

namespace {

void appendWord(const HString& word, std::string& out) {
  bool quote = word.isEmpty() || KytAPITree::isReservedText(word) ||
               word.view().find_first_of("\"() ") != std::string_view::npos;
  if (!quote) {
    out += word.view();
    return;
  }
  out += '"';
  for (char c : word.view()) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void appendOpening(const KytAPITree& tree, std::string& out) {
  if (!tree.isStructure()) {
    appendWord(tree.nodeC(), out);
    return;
  }
  const HString& node = tree.nodeC();
  if (node == "LIST" || node == "ELIST")
    out += '(';
  else if (node == "LIST0")
    out += '{';
  else if (node == "LIST1")
    out += '[';
}

void appendClosing(const KytAPITree& tree, std::string& out) {
  if (!tree.isStructure()) return;
  const HString& node = tree.nodeC();
  if (node == "LIST" || node == "ELIST")
    out += ')';
  else if (node == "LIST0")
    out += '}';
  else if (node == "LIST1")
    out += ']';
}

// Written with a stack of its own: trees may be deeper than a worker thread's stack allows.
void appendTree(const KytAPITree& top, std::string& out) {
  struct Frame {
    const KytAPITree* tree;
    KytAPINodeList::const_iterator next;
  };
  appendOpening(top, out);
  std::vector<Frame> frames{{&top, top.nodeListC().begin()}};
  while (!frames.empty()) {
    Frame& frame = frames.back();
    if (frame.next == frame.tree->nodeListC().end()) {
      appendClosing(*frame.tree, out);
      frames.pop_back();
      continue;
    }
    if (frame.next != frame.tree->nodeListC().begin()) out += ' ';
    const KytAPITree& child = *frame.next++;
    appendOpening(child, out);
    frames.push_back({&child, child.nodeListC().begin()}); // frame is not used after this
  }
}

} // namespace

KytAPIParser& KytAPIParser::build() {
  errorCount_ = 0;
  stream_ = HString();
  stream_ = printTree();
  return *this;
}

HString KytAPIParser::printTree() const { return printTree(tree_); }

HString KytAPIParser::printTree(const KytAPITree& tree) const {
  HString text;
  appendTree(tree, text.std());
  return text;
}

HString KytAPIParser::printSubTree(const KytAPINodeList& nodeList) const {
  HString text;
  for (auto child = nodeList.begin(); child != nodeList.end(); ++child) {
    if (child != nodeList.begin()) text += ' ';
    appendTree(*child, text.std());
  }
  return text;
}
