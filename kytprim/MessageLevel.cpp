// Message levels: a position with its shared repeatable-sequence levels, read from the rule text
// and turned into the levels of a field reference.
#include <kytprim/ClientRules.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RuleText.h>

namespace {

// Reads message levels from the rule text into linked objects and converts them to the value types
// of a field reference. A level record gives a position and then an integer list, which is shared
// with other rules of the load that have the same text. The conversion copies those integers, so
// the result does not depend on the loaded rules.
constexpr const char* messageLevelCode = "020";

} // namespace

CMessageLevel::CMessageLevel() {
  position_.set(0);
  rsLevel_.clear();
}

const CIntegerList* CMessageLevel::RSLevel() const { return static_cast<const CIntegerList*>(rsLevel_.get(this)); }

int CMessageLevel::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != messageLevelCode) return 0;
  position += 3;
  position_.set(getInteger(text, position));
  CIntegerList* levels = nullptr;
  int read = extractSharedRule(levels, "IdIntegerList", text, position, error, rules);
  // The link is set whether or not the read succeeded; the caller learns of a failure from the
  // return value alone.
  setRSLevel(levels);
  return read;
}

int CMessageLevelList::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (fieldCharacters(text, position, 3) != messageLevelCode) return 0;
  position += 3;
  // A negative count gives an empty list.
  int n = std::max(getInteger(text, position), 0);
  allocateElements(n);
  for (int i = 1; i <= n; ++i)
    if (!elementAtPosition(i)->extractData(text, position, error, rules)) return 0;
  return 1;
}

CMessageLevelList::operator KytAPIFieldReference::MessageLevelList() const {
  KytAPIFieldReference::MessageLevelList levels;
  for (int i = 1; i <= count(); ++i) {
    const CMessageLevel* level = elementAtPosition(i);
    KytAPIFieldReference::MessageLevel converted;
    converted.setPosition(level->position());
    // A level without an integer list is still added, with its position and the levels a new
    // MessageLevel starts with.
    if (const CIntegerList* rs = level->RSLevel()) rs->copyToDIntegerList(converted.RSLevel());
    levels.add(converted);
  }
  return levels;
}
