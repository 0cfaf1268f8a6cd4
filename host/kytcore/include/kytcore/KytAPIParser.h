// Converts between the text of the request/reply language and trees: stream mode for requests and
// replies, syntax mode for reply grammars, and the writer from tree back to text.
#pragma once

#include <kytcore/KytAPITree.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <vector>

class KYT_EXPORT KytAPIParser : public KytAPIValuePart {
public:
  // The reserved node texts: a tree made from one of these is structure.
  static const KytAPIReservedText ReservedRoot;
  static const KytAPIReservedText ReservedList;
  static const KytAPIReservedText ReservedEList;
  static const KytAPIReservedText ReservedList0;
  static const KytAPIReservedText ReservedList1;

  static const Id streamId;
  static const Id treeId;
  static const Id readyId;

  // Deepest nesting of brackets a text may have. Replies come from the network and every layer
  // above walks them; real replies nest a handful of levels.
  static constexpr std::size_t MaxNesting = 64;
  // Errors recorded before a parse gives up reading. A guard against hostile replies: each error
  // costs two text look-ups, and such a text could otherwise hold hundreds of thousands of them.
  // What the bound cuts off is not reported, nor the end-of-text check it never reached.
  static constexpr unsigned long MaxErrors = 100;

  KytAPIParser();
  KytAPIParser(const KytAPIParser& other);
  KytAPIParser& operator=(const KytAPIParser& other);
  ~KytAPIParser() override;

  // Switches notification on and announces readyId.
  virtual KytAPIParser& initializePart();

  virtual const HString& stream() const { return stream_; }
  // Stores the text and resets the tree to an empty "ROOT"; announces streamId on every call.
  virtual KytAPIParser& setStream(const HString& stream);
  virtual KytAPITree& tree() { return tree_; }
  const KytAPITree& tree() const { return tree_; }
  // Stores a copy of the tree and empties the text; announces treeId on every call.
  virtual KytAPIParser& setTree(const KytAPITree& tree);

  // Parse the text into the tree; on any fault the tree is an empty "ROOT" and KytAPIParseError
  // (GeneralError) is thrown listing every error found.
  KytAPIParser& parseStream();
  KytAPIParser& parseSyntax();

  // Writes the tree as request text into the stream.
  KytAPIParser& build();
  HString printTree() const;
  HString printTree(const KytAPITree& tree) const;
  // The children's texts separated by one blank.
  HString printSubTree(const KytAPINodeList& nodeList) const;

private:
  enum class Mode { stream, syntax };
  enum class Token { end, word, open, close, open0, close0, open1, close1 };
  // A list not yet closed: where its children begin on the stack of collected trees.
  struct OpenList {
    std::size_t first;
    Token opener;
  };
  void closeList(KytAPITree& list, std::size_t first);

  void parseS();
  void getToken();
  bool isNameStartToken(char c) const;
  bool isNameToken(char c) const;
  static bool isReservedName(const HString& text);
  void error(unsigned long id, const HString& insert);
  [[noreturn]] void fail(const char* function, unsigned long line);

  HString stream_;
  KytAPITree tree_;
  Mode mode_ = Mode::stream;
  std::size_t position_ = 0;
  Token token_ = Token::end;
  HString tokenText_;
  unsigned long errorCount_ = 0;
  HString errorText_;
  // Working stacks of a parse, kept for the next: the trees of the lists still open, and the lists.
  std::vector<KytAPITree> collected_;
  std::vector<OpenList> open_;
};
