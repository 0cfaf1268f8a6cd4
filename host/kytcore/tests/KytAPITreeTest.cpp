// Trees as values: equality, copies, node and child replacement, and the trace form.
#include "KytAPITreeTestSupport.h"

#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <memory>

using kyttest::list;
using kyttest::node;
using kyttest::root;
using kyttest::word;

// Angle brackets appear only around existing children, and a blank separates siblings. Blanks,
// line ends and 0xFF inside a text are printed as an underscore, so "USER 1" becomes USER_1 and
// cannot be taken for two nodes. The literal with 0xFF is split before the d because a hex escape
// takes in every hex digit that follows.
TEST(KytAPITree, TraceForm) {
  struct Case {
    const char* name;
    KytAPITree tree;
    const char* printed;
  } cases[] = {
      {"new root", KytAPITree(KytAPIParser::ReservedRoot), "ROOT"},
      {"sign-on request", root({word("SIGNON"), word("USER 1"), list({word("a"), word("b")})}),
       "ROOT<SIGNON USER_1 LIST<a b>>"},
      {"empty list", list(), "LIST"},
      {"line ends and 0xFF",
       word("a\nb\rc\xff"
            "d"),
       "a_b_c_d"},
      {"word with children", node("w", {word("a"), word("b")}), "w<a b>"},
      {"nested empty lists", root({list({list()}), list()}), "ROOT<LIST<LIST> LIST>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.tree.print(), c.printed) << c.name;
  // A node list brings its own brackets, and an empty one prints nothing; this is why a childless
  // LIST prints without "<>".
  EXPECT_EQ(root({word("a")}).nodeListC().print(), "<a>");
  EXPECT_EQ(root().nodeListC().print(), "");
}

// The underscore exists in the printed form alone: nodeC() still returns the line end.
TEST(KytAPITree, PrintChangesOnlyTheText) {
  KytAPITree tree = word("a\nb");
  EXPECT_EQ(tree.print(), "a_b");
  EXPECT_EQ(tree.nodeC(), "a\nb");
}

// Two trees are equal when text, kind and children agree, the children in order. The last case has
// equal texts and differs in kind alone: word() passes an HString and makes a word, while list()
// passes a plain literal and makes a structure.
TEST(KytAPITree, Equality) {
  struct Case {
    const char* name;
    KytAPITree a;
    KytAPITree b;
    bool equal;
  } cases[] = {
      {"same words", root({word("a"), word("b")}), root({word("a"), word("b")}), true},
      {"order matters", root({word("a"), word("b")}), root({word("b"), word("a")}), false},
      {"extra element", root({word("a")}), root({word("a"), word("b")}), false},
      {"empty lists", list(), list(), true},
      {"LIST and ELIST", list(), node("ELIST"), false},
      {"case", word("a"), word("A"), false},
      {"trailing blank", word("a"), word("a "), false},
      {"nested difference", root({list({word("a"), list({word("b")})})}),
       root({list({word("a"), list({word("c")})})}), false},
      {"value LIST is not structure LIST", word("LIST"), list(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.name;
}

// The argument's type selects the kind. A plain text is checked against the reserved texts, with
// case ("root" is not one), an HString gives a word, and structure() makes a structure even from
// an HString.
TEST(KytAPITree, ReservedTextsAndKinds) {
  EXPECT_TRUE(KytAPITree(KytAPIParser::ReservedList).isStructure());
  EXPECT_TRUE(KytAPITree("ELIST").isStructure("ELIST"));
  EXPECT_FALSE(KytAPITree("root").isStructure());
  // Data stays data: an HString makes a word whatever it holds.
  HString userId("LIST");
  EXPECT_TRUE(KytAPITree(userId).isWord());
  EXPECT_TRUE(KytAPITree::structure(userId).isStructure("LIST"));
  KytAPITree tree("x");
  tree.setNode(KytAPIParser::ReservedList0);
  EXPECT_TRUE(tree.isStructure("LIST0"));
  // The text stays "LIST0"; only the argument's type differs from the call before, and that alone
  // turns the structure into a word.
  tree.setNode(HString("LIST0"));
  EXPECT_TRUE(tree.isWord());
}

// A text changed through node() decides the kind as it would have when the node was made.
TEST(KytAPITree, TextChangedThroughNodeDecidesTheKind) {
  const struct {
    const char* name;
    KytAPITree made;
    const char* changedTo;
    // The expected kind after the text of a copy of made was changed through the reference from
    // node().
    bool structure;
    bool structureOnceAList; // after the node is assigned a list and changed again
  } cases[] = {
      {"list renamed to a value", KytAPITree("LIST"), "x", false, false},
      {"structure made from a plain text, renamed to a list", KytAPITree(KytAPIReservedText("X")),
       "LIST1", true, true},
      {"list renamed to a repetition", KytAPITree("LIST"), "LIST0", true, true},
      {"word renamed to a reserved text", KytAPITree(HString("a")), "LIST", false, true},
  };
  // The kind depends on the present text and on how the node was made. A word made from an HString
  // stays a word when its text becomes "LIST"; once KytAPITree("LIST") has been assigned to it,
  // the same change yields a structure.
  for (const auto& c : cases) {
    KytAPITree tree(c.made);
    HString& text = tree.node();
    text = c.changedTo;
    EXPECT_EQ(tree.isStructure(), c.structure) << c.name;
    EXPECT_EQ(KytAPITree(tree).isStructure(), c.structure) << c.name << ": copy";
    // Replaced by assignment, then changed again through the reference given out before.
    tree = KytAPITree("LIST");
    // This needs assignment to keep the text object in place: if the tree replaced it, the
    // reference would dangle here.
    text = c.changedTo;
    EXPECT_EQ(tree.isStructure(), c.structureOnceAList) << c.name << ": assigned";
  }

  KytAPITree grammar = root({list({word("%STR")})});
  // The pattern becomes ROOT<LIST0<%STR>>. The matcher has to see the renamed node as a
  // repetition, so that the single %STR covers a, b and c.
  grammar.nodeList().elementAtPosition(1).node() = "LIST0";
  KytAPIMatchTrees matcher(0);
  EXPECT_EQ(matcher.match1(grammar, root({list({word("a"), word("b"), word("c")})})), 1);
}

TEST(KytAPITree, CopiesAreIndependent) {
  // Held by pointer so that the original can be destroyed while the copy is still in use.
  auto original = std::make_unique<KytAPITree>(root({list({word("a")})}));
  KytAPITree copy(*original);
  copy.nodeList().add(word("b"));
  // A change one level down shows that the nested lists are independent too, not just the top one.
  copy.nodeList().elementAtPosition(1).nodeList().add(word("c"));
  EXPECT_EQ(*original, root({list({word("a")})}));
  original.reset();
  EXPECT_EQ(copy, root({list({word("a"), word("c")}), word("b")}));

  KytAPITree assigned("x");
  assigned = copy;
  EXPECT_EQ(assigned, copy);
}

TEST(KytAPITree, AssignFromOwnChild) {
  KytAPITree tree = root({list({word("a"), list({word("b")})})});
  // The source lies inside the target, so an assignment that released the old children first would
  // read a destroyed tree.
  tree = tree.nodeListC().firstElement();
  EXPECT_EQ(tree, list({word("a"), list({word("b")})}));
  // The same hazard with a move. Positions count from 1, so position 2 of LIST<a LIST<b>> is
  // LIST<b>.
  tree = std::move(tree.nodeList().elementAtPosition(2));
  EXPECT_EQ(tree, list({word("b")}));
}

TEST(KytAPITree, SetNodeKeepsChildrenSetNodeListReplacesThem) {
  KytAPITree tree = root({word("a"), word("b")});
  // Only the root's text and kind change; a and b stay below it.
  tree.setNode(KytAPIParser::ReservedList);
  EXPECT_EQ(tree, list({word("a"), word("b")}));
  tree.setNodeList(KytAPINodeList());
  EXPECT_EQ(tree, list());
  KytAPINodeList items;
  items.add(word("c"));
  tree.setNodeList(items);
  // Adding to items after the call must not reach the tree, which still holds c alone.
  items.add(word("d"));
  EXPECT_EQ(tree, list({word("c")}));
}

TEST(KytAPITree, CursorWalksInOrder) {
  KytAPITree tree = root({word("a"), word("b"), word("a")});
  HString seen;
  // The cursor goes by position, not by value: the word a at positions 1 and 3 is visited twice,
  // giving "aba".
  KytAPINodeList::Cursor cursor(tree.nodeListC());
  for (cursor.setToFirst(); cursor.isValid(); cursor.setToNext())
    seen += tree.nodeListC().elementAt(cursor).nodeC();
  EXPECT_EQ(seen, "aba");
  // The loop has left the cursor invalid, and reading through it throws rather than returning some
  // element.
  EXPECT_THROW(tree.nodeListC().elementAt(cursor), HPreconditionViolation);
  // Valid positions for three children are 1 to 3, so 0 and 4 are the nearest ones outside.
  EXPECT_THROW(tree.nodeListC().elementAtPosition(0), HPreconditionViolation);
  EXPECT_THROW(tree.nodeListC().elementAtPosition(4), HPreconditionViolation);
}
