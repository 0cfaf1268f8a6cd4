// Matching of a reply tree against a grammar tree. Every rule is a conjunction of matches of child
// pairs, so the pairs are kept in a work list instead of on the call stack: a reply from the
// network cannot exhaust a worker thread's stack however it nests.
#include <kytcore/KytAPIMatchTrees.h>

#include "KytAPIParserTexts.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>

#include <string_view>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<const KytAPITree*, const KytAPITree*>;

} // namespace

const KytAPIMatchTrees::Id KytAPIMatchTrees::exactMatchId = "KytAPIMatchTrees::exactMatch";
const KytAPIMatchTrees::Id KytAPIMatchTrees::readyId = "KytAPIMatchTrees::readyId";

KytAPIMatchTrees::KytAPIMatchTrees(int exactMatch) : exactMatch_(exactMatch) {}

KytAPIMatchTrees::KytAPIMatchTrees(const KytAPIMatchTrees& other)
    : KytAPIValuePart(other), exactMatch_(other.exactMatch_) {}

KytAPIMatchTrees& KytAPIMatchTrees::operator=(const KytAPIMatchTrees& other) {
  exactMatch_ = other.exactMatch_;
  return *this;
}

KytAPIMatchTrees::~KytAPIMatchTrees() = default;

KytAPIMatchTrees& KytAPIMatchTrees::initializePart() {
  initialize(readyId);
  return *this;
}

KytAPIMatchTrees& KytAPIMatchTrees::setExactMatch(const int exactMatch) {
  changeAttribute(exactMatch_, exactMatch, exactMatchId);
  return *this;
}

KytAPIMatchTrees& KytAPIMatchTrees::match(const KytAPITree& grammar, const KytAPITree& reply) {
  if (match1(grammar, reply)) return *this;
  // Both trees written out, so that a log shows what was expected beside what came.
  KytAPIParser writer;
  HString text = kytapi_language::failureText(KytAPINoTreeMatch::GeneralError);
  text += " | ";
  text += kytapi_language::failureText(KytAPINoTreeMatch::MatchTree, "Syntax",
                                       writer.printTree(grammar));
  text += " | ";
  text +=
      kytapi_language::failureText(KytAPINoTreeMatch::MatchTree, "Stream", writer.printTree(reply));
  KytAPINoTreeMatch failure(text.c_str(), KytAPINoTreeMatch::GeneralError, HException::recoverable);
  failure.setErrorCodeGroup(KytAPINoTreeMatch::MatchErr);
  throw failure;
}

int KytAPIMatchTrees::match1(const KytAPITree& grammar, const KytAPITree& reply) {
  std::vector<Pair> pending{{&grammar, &reply}};
  while (!pending.empty()) {
    auto [g, r] = pending.back();
    pending.pop_back();
    if (!matchPair(*g, *r, pending)) return 0;
  }
  return 1;
}

template <class Queue>
bool KytAPIMatchTrees::matchPair(const KytAPITree& g, const KytAPITree& r, Queue& pending) const {
  const KytAPINodeList& gs = g.nodeListC();
  const KytAPINodeList& rs = r.nodeListC();

  // Kinds were decided when the nodes were made.
  using Kind = KytAPITree::Kind;
  const Kind gk = g.kind();
  const Kind rk = r.kind();
  if (gk == Kind::elist && rk == Kind::elist) return true;
  if (gk == Kind::root && rk == Kind::root && gs.isEmpty() && rs.isEmpty()) return true;
  if (gk == Kind::list0 && rk == Kind::elist) return true;

  // Sequence: the grammar's items in order; without exactMatch the reply may have more.
  if ((gk == Kind::root && rk == Kind::root) || (gk == Kind::list && rk == Kind::list)) {
    if (gs.isEmpty() || rs.isEmpty()) return false;
    if (exactMatch_ ? gs.size() != rs.size() : gs.size() > rs.size()) return false;
    // Queued last first, so that the pairs are taken in the order the reply holds them, the
    // order in which its nodes lie in memory.
    for (std::size_t i = gs.size(); i-- > 0;)
      pending.emplace_back(&*(gs.begin() + i), &*(rs.begin() + i));
    return true;
  }

  // Repetition: every item of the reply list matches the grammar's first child.
  if ((gk == Kind::list0 || gk == Kind::list1) && rk == Kind::list) {
    if (gs.isEmpty()) return false;
    if (rs.isEmpty()) return gk == Kind::list0;
    const KytAPITree& element = *gs.begin();
    for (auto item = rs.end(); item != rs.begin();) pending.emplace_back(&element, &*--item);
    return true;
  }

  if (!gs.isEmpty() || !rs.isEmpty()) return false;
  // Structure matches only the same structure; a value whose text is reserved is a word, and
  // only "%STR" takes an empty reply list in a word's place.
  if (gk != Kind::word && rk != Kind::word) return gk == rk;
  if (gk != Kind::word) return false;
  if (rk != Kind::word) return g.nodeC().view() == std::string_view("%STR");
  return matchNodes(g.nodeC(), r.nodeC()) != 0;
}

int KytAPIMatchTrees::matchNodes(const HString& grammarWord, const HString& replyWord) const {
  // Compared as views: the placeholders are tested on nearly every word of a reply.
  constexpr std::string_view num("%NUM"), str("%STR");
  const std::string_view g = grammarWord.view();
  if (g.empty()) return 0;
  if (g[0] != '%' || !(g == num || g == str)) return g == replyWord.view() ? 1 : 0;
  if (g == str) return 1;
  const std::string_view r = replyWord.view();
  const char first = r.empty() ? '\0' : r[0];
  if (first == '+' || first == '-' || (first >= '0' && first <= '9')) return 1;
  return r == num ? 1 : 0;
}
