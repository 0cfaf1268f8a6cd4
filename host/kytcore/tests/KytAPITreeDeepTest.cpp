// Deep trees on a thread with the small stack of the host API's workers: copying, comparing,
// printing, writing, matching and destroying must not recurse along the depth.
#include "KytAPITreeTestSupport.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>

namespace {

// Bytes, not levels: 200000 levels on 100000 bytes leave half a byte per level, so a recursion
// with one stack frame per level overflows and ends the whole test process instead of failing an
// expectation.
constexpr std::size_t workerStack = 100000;

// Runs work on a pthread with the workers' stack size and reports whether it finished.
bool onWorkerStack(const std::function<void()>& work) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, workerStack);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  // Passing the address of work is enough because the join below keeps the caller's frame alive;
  // the const_cast only satisfies the void* parameter, and run restores the const.
  bool started =
      pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) return false;
  // The work writes its results into the caller's variables by reference, so they may be read only
  // after the join.
  pthread_join(thread, nullptr);
  return true;
}

// A "ROOT" holding lists nested depth deep around the word leaf.
KytAPITree chain(std::size_t depth, const char* kind, const char* leaf) {
  // Built from the inside out by moves, so that no level copies the levels below it. chain(2,
  // "LIST", "a") gives ROOT<LIST<LIST<a>>>.
  KytAPITree inner(leaf);
  for (std::size_t i = 0; i < depth; ++i) {
    KytAPITree outer(kind);
    outer.nodeList().add(std::move(inner));
    inner = std::move(outer);
  }
  KytAPITree top("ROOT");
  top.nodeList().add(std::move(inner));
  return top;
}

} // namespace

TEST(KytAPITreeDeep, HandBuiltTreeOnWorkerStack) {
  constexpr std::size_t depth = 200000;
  // Each result starts with a value that its expectation rejects, so a step that was not reached
  // cannot pass.
  bool equal = false, unequal = true, matched = false;
  std::size_t printed = 0, written = 0;
  // All trees are local to the work, so their destruction also runs on the small stack.
  ASSERT_TRUE(onWorkerStack([&] {
    KytAPITree reply = chain(depth, "LIST", "a");
    KytAPITree copy(reply);
    equal = copy == reply;
    // The two trees differ only in the innermost word, below 200000 equal levels.
    unequal = copy == chain(depth, "LIST", "b");
    printed = reply.print().length();
    KytAPIParser writer;
    written = writer.printTree(reply).length();
    KytAPIMatchTrees matcher(0);
    matched = matcher.match1(chain(depth, "LIST", "%STR"), reply) == 1;
    KytAPITree assigned("x");
    // The first assignment fills a shallow tree with a deep one; the second also has to discard
    // the deep tree just assigned.
    assigned = copy;
    assigned = std::move(copy);
  }));
  EXPECT_TRUE(equal);
  EXPECT_FALSE(unequal);
  EXPECT_TRUE(matched);
  EXPECT_EQ(printed, 4 + 2 + depth * 6 + 1); // "ROOT<" ">", "LIST<" ">" per level, "a"
  // Each LIST is written as an opening and a closing character, the word adds one, and ROOT adds
  // nothing: 400001 in all.
  EXPECT_EQ(written, 2 * depth + 1);
}

TEST(KytAPITreeDeep, ReplyAtTheLimitAndBeyondOnWorkerStack) {
  const std::size_t limit = KytAPIParser::MaxNesting;
  bool atLimitParsed = false, atLimitMatched = false, beyondRejected = false, hugeRejected = false;
  ASSERT_TRUE(onWorkerStack([&] {
    KytAPIParser parser;
    // A stream of nested parentheses becomes nested LIST nodes under one ROOT, which is why the
    // result can be compared with chain of the same depth.
    parser.setStream(HString(limit, '(') + "a" + HString(limit, ')')).parseStream();
    atLimitParsed = parser.tree() == chain(limit, "LIST", "a");
    KytAPIParser grammar;
    grammar.setStream(HString(limit, '{') + "%STR" + HString(limit, '}')).parseSyntax();
    KytAPIMatchTrees matcher(0);
    atLimitMatched = matcher.match1(grammar.tree(), parser.tree()) == 1;
    // The exceptions are caught inside the work, since one that left the thread's start function
    // would terminate the process.
    try {
      parser.setStream(HString(limit + 1, '(') + "a" + HString(limit + 1, ')')).parseStream();
    } catch (const KytAPIParseError&) {
      beyondRejected = true;
    }
    try {
      // A million openings without one closing must also end in the parse error, not in an
      // exhausted stack.
      parser.setStream(HString(1000000, '(')).parseStream();
    } catch (const KytAPIParseError&) {
      hugeRejected = true;
    }
  }));
  EXPECT_TRUE(atLimitParsed);
  EXPECT_TRUE(atLimitMatched);
  EXPECT_TRUE(beyondRejected);
  EXPECT_TRUE(hugeRejected);
}
