// The registry of record kinds, starting with kytprim's own.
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

#include <deque>
#include <mutex>

namespace {

// The mutex guards kinds, and recordKinds, addRecordKinds and findRecordKind each hold it while
// they touch the deque. The built-in kinds are placed by the member initializer, so they stand
// ahead of anything added later.
struct Registry {
  std::mutex mutex;
  // A deque keeps the entries where they are, so that a found entry stays valid.
  std::deque<RecordKindEntry> kinds{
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
};

Registry& registry() {
  // Made at the first call, whichever library's start-up code makes it, and never deleted, so that
  // entries handed out stay usable while static objects are being destroyed at exit.
  static Registry* r = new Registry;
  return *r;
}

} // namespace

std::vector<RecordKindEntry> recordKinds() {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // A copy, so the caller can walk it without the lock; kinds added later do not appear in it.
  return std::vector<RecordKindEntry>(r.kinds.begin(), r.kinds.end());
}

void addRecordKinds(std::initializer_list<RecordKindEntry> kinds) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // Names are not compared with those present: a name added twice is listed twice, and
  // findRecordKind returns the earlier entry. Each entry holds only a view of its name, so the
  // characters must outlive the registry, as string literals do.
  for (const RecordKindEntry& k : kinds) r.kinds.push_back(k);
}

const RecordKindEntry* findRecordKind(std::string_view name) {
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  // The pointer is used after the lock is released. That holds because entries are only ever
  // appended, never erased or changed.
  for (const RecordKindEntry& k : r.kinds)
    if (k.name == name) return &k;
  return nullptr;
}
