// Message levels: a position with its shared repeatable-sequence levels, read from the rule text
// and turned into the levels of a field reference.
#include <kytprim/ClientRules.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RuleText.h>

int CMessageLevel::extractData(HString& text, int& position, HString& error, DClientRules& rules) {
  if (!skipRecordCode<CMessageLevel>(text, position)) return 0;
  position_.set(getInteger(text, position));
  CIntegerList* levels = nullptr;
  int read = extractSharedRule(levels, text, position, error, rules);
  setRSLevel(levels);
  return read;
}

CMessageLevelList::operator KytAPIFieldReference::MessageLevelList() const {
  KytAPIFieldReference::MessageLevelList levels;
  for (int i = 1; i <= count(); ++i) {
    const CMessageLevel* level = elementAtPosition(i);
    KytAPIFieldReference::MessageLevel converted;
    converted.setPosition(level->position());
    if (const CIntegerList* rs = level->RSLevel()) rs->copyToDIntegerList(converted.RSLevel());
    levels.add(converted);
  }
  return levels;
}
