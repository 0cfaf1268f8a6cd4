// Holds a reply tree against a grammar tree: "%NUM" and "%STR" words, sequences and repetitions.
// A mismatch throws KytAPINoTreeMatch with both trees written out.
#pragma once

#include <kytcore/KytAPITree.h>
#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class KYT_EXPORT KytAPIMatchTrees : public KytAPIValuePart {
public:
  static const Id exactMatchId;
  static const Id readyId;

  explicit KytAPIMatchTrees(int exactMatch = 0);
  KytAPIMatchTrees(const KytAPIMatchTrees& other);
  KytAPIMatchTrees& operator=(const KytAPIMatchTrees& other);
  ~KytAPIMatchTrees() override;

  // Switches notification on and announces readyId.
  virtual KytAPIMatchTrees& initializePart();

  // Nonzero: every sequence of the reply has exactly as many items as the grammar's. Zero: a reply
  // may carry more items at the end of any sequence.
  virtual int exactMatch() const { return exactMatch_; }
  // Announces exactMatchId when the value changes.
  virtual KytAPIMatchTrees& setExactMatch(const int exactMatch);

  // Grammar first, reply second, in every call. Neither tree is changed.
  KytAPIMatchTrees& match(const KytAPITree& grammar, const KytAPITree& reply);
  // 1 when the reply matches the grammar, else 0.
  int match1(const KytAPITree& grammar, const KytAPITree& reply);
  int matchNodes(const HString& grammarWord, const HString& replyWord) const;

private:
  // One pair without looking below the children: the pairs it leaves to compare are queued.
  template <class Queue>
  bool matchPair(const KytAPITree& grammar, const KytAPITree& reply, Queue& pending) const;

  int exactMatch_;
};
