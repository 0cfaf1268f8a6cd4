// The registry of record kinds: kytprim's own, then the tables of the libraries that own the
// others.
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/ExpressionElement.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/PositionExpression.h>
#include <kytprim/RecordRegistry.h>

namespace {

// findRecordKind compares these strings exactly, so each must stay spelled as the rule data names
// the kind. The template argument and the string are not checked against each other here.
const RecordKindEntry primitiveKinds[] = {
    recordKindEntry<CIntegerList>("CIntegerList"),
    recordKindEntry<CBufferList>("CBufferList"),
    recordKindEntry<CBufferPair>("CBufferPair"),
    recordKindEntry<CBufferPairList>("CBufferPairList"),
    recordKindEntry<CCharacterSet>("CCharacterSet"),
    recordKindEntry<CCharacterSetCategoryList>("CCharacterSetCategoryList"),
    recordKindEntry<CDataStringExpression>("CDataStringExpression"),
    recordKindEntry<CDataStringExpressionList>("CDataStringExpressionList"),
    recordKindEntry<CExpressionAnd>("CExpressionAnd"),
    recordKindEntry<CExpressionId>("CExpressionId"),
    recordKindEntry<CExpressionNot>("CExpressionNot"),
    recordKindEntry<CExpressionOr>("CExpressionOr"),
    recordKindEntry<CExpressionPointer>("CExpressionPointer"),
    recordKindEntry<CExpressionList>("CExpressionList"),
    recordKindEntry<CMessageLevel>("CMessageLevel"),
    recordKindEntry<CMessageLevelList>("CMessageLevelList"),
    recordKindEntry<CMessageDeterminationPositionExpression>(
        "CMessageDeterminationPositionExpression"),
    recordKindEntry<CMessageDeterminationPositionExpressionList>(
        "CMessageDeterminationPositionExpressionList"),
};

// Built once on first use and never changed, so a found entry stays valid.
const std::vector<RecordKindEntry>& allKinds() {
  // Built inside the function, so the other libraries' tables are asked for on the first call and
  // not during static initialisation, whose order across libraries is not fixed.
  static const std::vector<RecordKindEntry> kinds = [] {
    std::vector<RecordKindEntry> all(std::begin(primitiveKinds), std::end(primitiveKinds));
    // The tables are appended in this order and duplicates are kept. Since the search returns the
    // first match, an earlier table wins when two use the same name.
    for (std::span<const RecordKindEntry> table :
         {definitionRecordKinds(), checkRecordKinds(), networkRecordKinds()})
      all.insert(all.end(), table.begin(), table.end());
    return all;
  }();
  return kinds;
}

} // namespace

// Returns a copy, so a caller may reorder or trim it without touching the registry.
std::vector<RecordKindEntry> recordKinds() { return allKinds(); }

// A linear, case-sensitive search. The pointer leads into the static vector, so the caller must
// not delete it; an unknown name gives null.
const RecordKindEntry* findRecordKind(std::string_view name) {
  for (const RecordKindEntry& k : allKinds())
    if (k.name == name) return &k;
  return nullptr;
}
