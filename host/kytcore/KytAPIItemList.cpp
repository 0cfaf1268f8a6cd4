// Item list: dump to and extract from the request/reply language.
#include <kytcore/KytAPIItemList.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

HString KytAPIItemList::dump() const {
  KytAPITree list(KytAPIParser::ReservedList);
  for (const HString& text : *this) list.nodeList().add(KytAPITree(text));
  KytAPITree root(KytAPIParser::ReservedRoot);
  root.nodeList().add(std::move(list));
  KytAPIParser parser;
  parser.setTree(root).build();
  return parser.stream();
}

int KytAPIItemList::extract(const HString& text) {
  KytAPIParser reply;
  reply.setStream(text).parseStream();
  KytAPIParser grammar;
  grammar.setStream("{ %STR }").parseSyntax();
  try {
    KytAPIMatchTrees(0).match(grammar.tree(), reply.tree());
  } catch (const KytAPINoTreeMatch&) {
    return 0;
  }
  for (const KytAPITree& member : reply.tree().nodeListC().firstElement().nodeListC())
    add(member.nodeC());
  return 1;
}
