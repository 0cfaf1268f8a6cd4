// The elements of a condition in the rule arena: operands that name check results and the three
// operators. Arena objects have no virtual functions, so a condition holds each element through
// a tagged reference, which creates the element by its record code and runs it by visit.
// This is the worked example of a tagged arena class.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Buffer.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordKind.h>

#include <halden/HStack.h>
#include <halden/HString.h>

class DClientRules;
class DResultList;

// The tags: the order of the alternatives of CExpressionPointer, fixed by the record codes
// "111" to "114".
enum CExpressionTag : int {
  expressionAndTag = 0,
  expressionIdTag = 1,
  expressionNotTag = 2,
  expressionOrTag = 3
};

// Pops two values, pushes their bitwise AND. Takes one byte of its own in the arena.
class KYT_EXPORT CExpressionAnd : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"111"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pops two values, pushes their bitwise OR.
class KYT_EXPORT CExpressionOr : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"114"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pops one value, pushes 1 for 0 and 0 for anything else.
class KYT_EXPORT CExpressionNot : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"113"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;
};

// Pushes the value of the check result it names; a false result lends its text to a text that is
// still empty.
class KYT_EXPORT CExpressionId : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"112"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Pushes 0 when the results hold no result of this id.
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const;

  HString id() const { return id_.text(this); }
  std::string_view idView() const { return id_.view(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* id) { id_.set(this, id); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(id_); }

private:
  ArenaText id_;
};

// One position of a condition: the element's tag and a reference to it. extractData reads a
// shared field: 1 read or shared with an identical element read before, 0 for a code other than
// "111" to "114" or a field too short for its code (position and tag unchanged).
class KYT_EXPORT CExpressionPointer
    : public CTaggedRecordRef<CExpressionPointer, CExpressionAnd, CExpressionId, CExpressionNot,
                              CExpressionOr> {
public:
  static constexpr SharedKindName sharedKind = SharedKindName::expression;

  // Runs the element of the tag; a tag outside 0..3 or a missing element does nothing.
  void evaluate(HStack<int>& stack, const DResultList& results, HString& text) const {
    visit([&](const auto& element) { element.evaluate(stack, results, text); });
  }

  CExpressionAnd* expressionAnd() const { return get<CExpressionAnd>(); }
  CExpressionId* expressionId() const { return get<CExpressionId>(); }
  CExpressionNot* expressionNot() const { return get<CExpressionNot>(); }
  CExpressionOr* expressionOr() const { return get<CExpressionOr>(); }
};

static_assert(sizeof(CExpressionAnd) == 1 && sizeof(CExpressionOr) == 1 &&
              sizeof(CExpressionNot) == 1);
static_assert(sizeof(CExpressionId) == 4 && alignof(CExpressionId) == 1);
static_assert(sizeof(CExpressionPointer) == 8 && alignof(CExpressionPointer) == 1);
