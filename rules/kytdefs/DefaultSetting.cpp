// Default setting tables: reading a category's groups once, finding the groups a definition
// names, and refusing settings that cannot work where they are named.
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/ExitUsage.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckList.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytcheck/CheckMessages.h>

#include <kytprim/DRelatedData.h>

#include <kytprim/ClientRules.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/DResult.h>
#include <kytprim/IntegerList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/Literals.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>
#include <kytprim/TableFile.h>

#include <vector>

namespace {

constexpr int defaultTableKind = 6;
constexpr int defaultSettingExitLiteral = 388;

// Reduces the comparison to exactly -1, 0 or 1, since the library promises only the sign.
int compareText(std::string_view a, std::string_view b) {
  int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

HString formatError(const HString& category) {
  return getErrorMessage("kytmtg", kytmtg::defaultTableFormat, {category + ".DST"});
}

// The category becomes part of a file name. A slash or two dots could make that name point outside
// the table directory, so readTable refuses such a category before opening anything.
bool leavesTableDirectory(const HString& category) {
  std::string_view v = category.view();
  return v.find('/') != std::string_view::npos || v.find("..") != std::string_view::npos;
}

template <class Rule>
int readShared(ArenaRef<const Rule>& ref, const void* holder, HString& text, int& position,
               HString& errorText, DClientRules& rules) {
  Rule* rule = nullptr;
  const int read = extractSharedRule(rule, text, position, errorText, rules);
  // The reference is set before the caller sees the result, so it holds whatever the read
  // delivered even when the read failed.
  ref.set(holder, rule);
  return read;
}

// One digit of a level mode; a character that is no digit gives 0.
int readModeDigit(HString& text, int& position) {
  const HString c = fieldCharacters(text, position, 1);
  // The position moves on by one whether or not a digit was found, which keeps the following
  // fields in step.
  position += 1;
  const std::string_view v = c.view();
  return (!v.empty() && v[0] >= '0' && v[0] <= '9') ? v[0] - '0' : 0;
}

// The perform-only-when test of a setting: 1 applies, 0 does not, -1 a check ended in error.
int performOnlyWhen(const CCheckList* checks, const CExpressionList* condition,
                    const KytAPIFieldReference& reference, DefaultSettingTree& tree,
                    DRelatedDataList& related, HString& errorText) {
  // The checks fill these results and the condition is then evaluated on them, so the checks must
  // run first. Without checks the condition sees an empty list.
  DResultList results;
  if (checks) {
    int position = 1;
    if (!checks->check(HString(), HString(), position, related, 0, reference, tree.checkContext(),
                       errorText, results))
      return -1;
  }
  // With no condition the setting applies, whatever results the checks gave; only a check ending
  // in error can still stop it.
  if (!condition || condition->count() == 0) return 1;
  HString text;
  return condition->evaluate(results, text) ? 1 : 0;
}

// Builds one message for two cases: a write that failed, with the status it gave, and a table that
// drops more levels than there are, with status 1.
HString accessFailed(int status, const KytAPIFieldReference& target) {
  return getErrorMessage("kytmp", kytmp::messageAccessFailed,
                         {HString(std::to_string(status)), target.name(),
                          HString(std::to_string(target.dataArea())), target.subfield()});
}

} // namespace

// Several fields stand in the text only for certain modes, so the modes must be read and stored
// before the tests that depend on them. A test that differs from the table's layout would misplace
// every later field.
int CDefaultSettingByExpression::extractData(HString& text, int& position, HString& errorText,
                                             DClientRules& rules) {
  getLLString(text, position);
  useCurrentField_.set(getBoolean(text, position));
  fieldName_.set(this, rules.extractString(text, position));
  fieldPosition_.set(getInteger(text, position));
  option_.set(getBoolean(text, position));
  dataArea_.set(getInteger(text, position));
  subfield_.set(this, rules.extractString(text, position));
  rsLevelMode_.set(readModeDigit(text, position));
  appendExplicitRSLevel_.set(getBoolean(text, position));
  rsLevelsToRemove_.set(getInteger(text, position));
  // The explicit levels follow in the text for mode 2, or for mode 1 with the append flag. For
  // mode 1 without the flag, or for mode 0, the next character is already the message level mode.
  if ((rsLevelMode() == 2 || (rsLevelMode() == 1 && appendExplicitRSLevel() == 1)) &&
      !readShared(explicitRSLevel_, this, text, position, errorText, rules))
    return 0;
  messageLevelMode_.set(readModeDigit(text, position));
  // Unlike the RS levels above, whose flag and count are read for every mode, these two fields
  // stand in the text only for mode 1, and the count only when nothing is appended.
  if (messageLevelMode() == 1) {
    appendExplicitMessageLevel_.set(getBoolean(text, position));
    if (appendExplicitMessageLevel() == 0) messageLevelsToRemove_.set(getInteger(text, position));
  }
  if ((messageLevelMode() == 2 || (messageLevelMode() == 1 && appendExplicitMessageLevel() == 1)) &&
      !readShared(explicitMessageLevel_, this, text, position, errorText, rules))
    return 0;
  // The string read here is dropped; the call is needed to bring position to the rule behind it.
  getLLString(text, position);
  if (!readShared(setWithExpression_, this, text, position, errorText, rules)) return 0;
  if (!readShared(performOnlyWhenList_, this, text, position, errorText, rules)) return 0;
  getLLString(text, position);
  if (!readShared(performOnlyWhenExpressionList_, this, text, position, errorText, rules)) return 0;
  rebuildView_.set(getBoolean(text, position));
  return 1;
}

// Judges the setting against the place that names it, so the same setting can pass for one naming
// and be refused for another. Levels without a case here are accepted.
int CDefaultSettingByExpression::validateDefinition(const DefaultNaming& n,
                                                    HString& errorText) const {
  const HString entry(std::to_string(n.entry));
  // The current field has to come from the place of naming. A category, a message or a sequence
  // names no field, so each of them is refused with its own message.
  if (useCurrentField() == 1) {
    switch (n.level) {
      case namedByCategory:
        errorText = getErrorMessage("kytmtg", kytmtg::currentFieldAtCategory,
                                    {n.messageCategory, n.category, n.group});
        return 0;
      case namedByMessage:
        errorText = getErrorMessage("kytmtg", kytmtg::currentFieldAtMessage,
                                    {n.messageType, n.messageCategory, n.category, n.group});
        return 0;
      // Both kinds of sequence take the same message values and differ only in the message chosen.
      case namedBySequence:
      case namedByRepeatableSequence:
        errorText = getErrorMessage("kytmtg",
                                    n.level == namedBySequence ? kytmtg::currentFieldAtSequence
                                                               : kytmtg::currentFieldAtRepeatable,
                                    {entry, n.messageType, n.messageCategory, n.category, n.group});
        return 0;
      default:
        break;
    }
  }
  // Modes 0 and 1 build on the RS levels of the reference, so they are refused for a category or a
  // message. Mode 2 replaces the levels and passes; a sequence passes with any mode.
  if (rsLevelMode() == 0 || rsLevelMode() == 1) {
    if (n.level == namedByCategory) {
      errorText = getErrorMessage("kytmtg", kytmtg::currentLevelsAtCategory,
                                  {n.messageCategory, n.category, n.group});
      return 0;
    }
    if (n.level == namedByMessage) {
      errorText = getErrorMessage("kytmtg", kytmtg::currentLevelsAtMessage,
                                  {n.messageType, n.messageCategory, n.category, n.group});
      return 0;
    }
  }
  return 1;
}

// Works out the value, then the target reference, and writes last, so a fault in the levels is
// reported before this setting has written anything. A setting that does not apply returns 1 and
// leaves applied and rebuild as they were.
int CDefaultSettingByExpression::defaultSetting(const KytAPIFieldReference& reference,
                                                DefaultSettingTree& tree, DRelatedDataList& related,
                                                HString& errorText, int& rebuild,
                                                int& applied) const {
  const int performs = performOnlyWhen(performOnlyWhenList(), performOnlyWhenExpressionList(),
                                       reference, tree, related, errorText);
  if (performs < 0) return 0;
  if (performs == 0) return 1;
  // Set as soon as the conditions hold, so it stays 1 even when the levels or the write fail
  // afterwards.
  applied = 1;
  // Without an expression the value stays empty, and the empty value is still written.
  HString value;
  if (const CDataStringExpressionList* expression = setWithExpression())
    expression->evaluate(value, errorText, related);
  // All changes go to a copy, so the next setting of the list starts again from the caller's
  // reference.
  KytAPIFieldReference target(reference);
  if (useCurrentField() != 1) {
    target.setName(fieldName());
    target.setPosition(fieldPosition());
  }
  target.setOption(option());
  // With any other option the data area and subfield stay those of the caller's reference.
  if (option() == 0) {
    target.setDataArea(dataArea());
    target.setSubfield(subfield());
  }
  // This is the target's own list, so the changes below take effect without setting it back. From
  // levels 2, 1: appending 3 gives 2, 1, 3; removing one gives 2; mode 2 with 3 gives just 3; mode
  // 0 keeps 2, 1.
  HSequence<int>& rs = target.RSLevel();
  if (rsLevelMode() == 1 && appendExplicitRSLevel() == 1) {
    if (const CIntegerList* levels = explicitRSLevel())
      for (const ArenaSigned& l : *levels) rs.add(l.get());
  } else if (rsLevelMode() == 1) {
    // More levels to drop than the reference has is a fault of the table, not an empty list.
    for (int i = 0; i < rsLevelsToRemove(); ++i) {
      // With two levels and three to remove, the third round finds the list empty and fails here.
      if (rs.numberOfElements() == 0) {
        errorText = accessFailed(1, target);
        return 0;
      }
      rs.removeLast();
    }
  } else if (rsLevelMode() == 2) {
    // Emptied first, so with no explicit levels the target ends up with none rather than with
    // those of the reference.
    rs = HSequence<int>();
    if (const CIntegerList* levels = explicitRSLevel())
      for (const ArenaSigned& l : *levels) rs.add(l.get());
  }
  KytAPIFieldReference::MessageLevelList& messageLevels = target.messageLevel();
  // Copies each message level with its position and its own inner RS levels. Appending and
  // replacing share it; replacing empties the list beforehand.
  auto appendExplicit = [&] {
    if (const CMessageLevelList* levels = explicitMessageLevel())
      for (const CMessageLevel& l : *levels) {
        KytAPIFieldReference::MessageLevel level;
        level.setPosition(l.position());
        if (const CIntegerList* inner = l.RSLevel())
          for (const ArenaSigned& r : *inner) level.RSLevel().add(r.get());
        messageLevels.add(level);
      }
  };
  if (messageLevelMode() == 1 && appendExplicitMessageLevel() == 1) {
    appendExplicit();
  } else if (messageLevelMode() == 1) {
    for (int i = 0; i < messageLevelsToRemove(); ++i) {
      if (messageLevels.numberOfElements() == 0) {
        errorText = accessFailed(1, target);
        return 0;
      }
      // Levels are dropped from the end, the same way as the RS levels above.
      messageLevels.removeLast();
    }
  } else if (messageLevelMode() == 2) {
    messageLevels = KytAPIFieldReference::MessageLevelList();
    appendExplicit();
  }
  int status = 0;
  // Both answers count: a status other than 0 is a failure even if the write itself reported
  // success.
  if (!tree.write(status, target, value) || status != 0) {
    errorText = accessFailed(status, target);
    return 0;
  }
  // A 0 is not passed on, so the caller's value is left alone when this setting asks for no
  // rebuild.
  if (rebuildView() != 0) rebuild = rebuildView();
  return 1;
}

int CDefaultSettingByUserExit::defaultSetting(const KytAPIFieldReference& reference,
                                              DefaultSettingTree& tree, DRelatedDataList& related,
                                              HString& errorText, int& rebuild,
                                              int& applied) const {
  const int performs = performOnlyWhen(performOnlyWhenList(), performOnlyWhenExpressionList(),
                                       reference, tree, related, errorText);
  if (performs < 0) return 0;
  if (performs == 0) return 1;
  applied = 1;
  // The exit works on a copy, so whatever it does to the reference does not reach the settings
  // after it.
  KytAPIFieldReference copy(reference);
  return tree.defaultSettingExit(exitNumber(), exitControlData(), copy, errorText, rebuild);
}

// Passes the call to whichever kind the pointer holds. A pointer holding neither does nothing and
// counts as success.
int CDefaultSettingPointer::defaultSetting(const KytAPIFieldReference& reference,
                                           DefaultSettingTree& tree, DRelatedDataList& related,
                                           HString& errorText, int& rebuild, int& applied) const {
  if (const CDefaultSettingByExpression* byExpression = defaultSettingByExpression())
    return byExpression->defaultSetting(reference, tree, related, errorText, rebuild, applied);
  if (const CDefaultSettingByUserExit* byExit = defaultSettingByUserExit())
    return byExit->defaultSetting(reference, tree, related, errorText, rebuild, applied);
  return 1;
}

int CDefaultSettingList::defaultSetting(const KytAPIFieldReference& reference,
                                        DefaultSettingTree& tree, HString& errorText, int& rebuild,
                                        int& applied) const {
  rebuild = 0;
  // Related data is fetched once and shared by all settings of the list. If fetching fails, no
  // setting has run yet.
  DRelatedDataList related;
  if (const CCheckList* checks = relatedList())
    if (!checks->getRelatedData(HString(), related, reference, tree.checkContext(), errorText))
      return 0;
  // The mode found on entry is put back on failure as well as at the end, so a list run while
  // another is active does not switch off the outer one's mark.
  const int mode = tree.defaultSettingActive();
  tree.setDefaultSettingActive(1);
  for (int i = 1; i <= count(); ++i) {
    // Each setting starts with its own 0, and only another value is taken over. The last setting
    // asking for a rebuild decides, and a later 0 does not cancel it.
    int local = 0;
    if (!elementAtPosition(i)->defaultSetting(reference, tree, related, errorText, local,
                                              applied)) {
      tree.setDefaultSettingActive(mode);
      return 0;
    }
    if (local != 0) rebuild = local;
  }
  tree.setDefaultSettingActive(mode);
  return 1;
}

int CDefaultSettingCategoryList::defaultSetting(const CBufferPairList* pairs,
                                                const KytAPIFieldReference& reference,
                                                DefaultSettingTree& tree, HString& errorText,
                                                int& rebuild, int& applied) const {
  // A place that names no groups has nothing to set, which is success.
  if (!pairs) return 1;
  for (const CBufferPair& pair : *pairs) {
    const CDefaultSettingCategory* found = group(pair.string1(), pair.string2());
    if (!found || !found->defaultSettingList()) continue; // the load refuses a missing group
    // Groups run in the order they are named, and the first failure keeps the later ones from
    // running.
    if (!found->defaultSettingList()->defaultSetting(reference, tree, errorText, rebuild, applied))
      return 0;
  }
  return 1;
}

int CDefaultSettingByUserExit::extractData(HString& text, int& position, HString& errorText,
                                           DClientRules& rules) {
  getLLString(text, position);
  exitNumber_.set(getInteger(text, position));
  exitControlData_.set(this, rules.extractMultiLineString(text, position));
  // The exit is recorded while the table is read, so its use is known even if the setting is never
  // applied.
  recordExitUsage(rules, defaultSettingExitLiteral, exitNumber());
  if (!readShared(performOnlyWhenList_, this, text, position, errorText, rules)) return 0;
  getLLString(text, position);
  if (!readShared(performOnlyWhenExpressionList_, this, text, position, errorText, rules)) return 0;
  rebuildView_.set(getBoolean(text, position));
  return 1;
}

int CDefaultSettingPointer::extractData(HString& text, int& position, HString& errorText,
                                        DClientRules& rules) {
  if (!skipRecordCode<CDefaultSettingPointer>(text, position)) return 0;
  kind_.set(getInteger(text, position));
  // Kind 0 is a setting by expression; any other number is read as a user exit.
  if (kind() == 0) {
    auto* setting = new CDefaultSettingByExpression;
    // Attached before its fields are read, so the pointer holds the setting even when reading it
    // fails.
    setting_.set(this, setting);
    return setting->extractData(text, position, errorText, rules);
  }
  auto* setting = new CDefaultSettingByUserExit;
  setting_.set(this, setting);
  return setting->extractData(text, position, errorText, rules);
}

// Only settings by expression have rules about where they may be named; a user exit passes
// everywhere.
int CDefaultSettingPointer::validateDefinition(const DefaultNaming& naming,
                                               HString& errorText) const {
  const CDefaultSettingByExpression* byExpression = defaultSettingByExpression();
  return byExpression ? byExpression->validateDefinition(naming, errorText) : 1;
}

int CDefaultSettingList::extractData(HString& text, int& position, HString& errorText,
                                     DClientRules& rules) {
  const int n = readRecordCount(text, position);
  // The elements lie directly behind the list object, where elementAtPosition looks for them.
  // Their slots must therefore be claimed before anything is read into them, and the list cannot
  // be copied on its own.
  allocateArenaSlots<CDefaultSettingPointer>(n, this + 1);
  // Must be set before the loop, because elementAtPosition returns null for positions above the
  // count.
  count_.set(n);
  for (int i = 1; i <= n; ++i)
    if (!const_cast<CDefaultSettingPointer*>(elementAtPosition(i))
             ->extractData(text, position, errorText, rules))
      return 0;
  CCheckList* related = nullptr;
  const int read = extractSharedRule(related, text, position, errorText, rules);
  relatedList_.set(this, related);
  return read;
}

// Positions run from 1 to the count; 0 and anything beyond give null, which callers looping over
// that range need not test.
const CDefaultSettingPointer* CDefaultSettingList::elementAtPosition(int i) const {
  if (i < 1 || i > count()) return nullptr;
  return reinterpret_cast<const CDefaultSettingPointer*>(this + 1) + (i - 1);
}

int CDefaultSettingList::validateDefinition(const DefaultNaming& naming, HString& errorText) const {
  for (int i = 1; i <= count(); ++i)
    if (!elementAtPosition(i)->validateDefinition(naming, errorText)) return 0;
  return 1;
}

CDefaultSettingCategory::CDefaultSettingCategory(const CBuffer* category, const CBuffer* group,
                                                 const CDefaultSettingList* list) {
  category_.set(this, category);
  group_.set(this, group);
  list_.set(this, list);
}

// The category is cut or filled with blanks to eight characters and the group follows. "ABC" with
// "G1" gives "ABC", five blanks and "G1". The fixed width keeps "A" with "BC" apart from "AB" with
// "C", but "CUSTOMER1" and "CUSTOMER2" share their keys.
std::string CDefaultSettingCategory::makeKey(std::string_view category, std::string_view group) {
  std::string key(category.substr(0, 8));
  key.resize(8, ' ');
  key += group;
  return key;
}

// The sign tells where the given key stands relative to this element: -1 means that the key sorts
// before it.
int CDefaultSettingCategory::compare(const std::string& key) const {
  return compareText(key, getKey());
}

// Every reference is moved with both its new and its old holder, so a member added to the class
// needs its own line here.
void CDefaultSettingCategory::move(CDefaultSettingCategory& source) {
  category_.moveFrom(this, source.category_, &source);
  group_.moveFrom(this, source.group_, &source);
  list_.moveFrom(this, source.list_, &source);
}

// Compares the full category name, not the eight characters used in keys. A category is found only
// through a group kept in the list, so one that left no group there counts as not loaded.
int CDefaultSettingCategoryList::categoryLoaded(std::string_view category) const {
  for (int i = 1; i <= count(); ++i)
    if (elementAtPosition(i)->category().view() == category) return 1;
  return 0;
}

// Looks up by the shortened key, so characters of the category behind the eighth play no part.
const CDefaultSettingCategory* CDefaultSettingCategoryList::group(const HString& category,
                                                                  const HString& group) const {
  return elementWithKey(CDefaultSettingCategory::makeKey(category.view(), group.view()));
}

int CDefaultSettingCategoryList::readTable(const HString& category, HString& errorText,
                                           DClientRules& rules) {
  const HString fileName = tableFileName(rules.path(), category, *tableKind(defaultTableKind));
  HString line;
  // The name test stands first, so a refused category is never opened. It gives the same message
  // as a file that cannot be read.
  if (leavesTableDirectory(category) || !readTableLine(fileName, line)) {
    // An empty message type means that the table is named by the category itself, so the message
    // leaves the type out.
    errorText = rules.messageType().isEmpty()
                    ? getErrorMessage("kytmtg", kytmtg::defaultTableOpenForCategory,
                                      {rules.messageCategory(), fileName})
                    : getErrorMessage("kytmtg", kytmtg::defaultTableOpenForMessage,
                                      {rules.messageType(), rules.messageCategory(), fileName});
    return 0;
  }
  return readTableText(category, line, errorText, rules);
}

// Expects a header, the number of groups, then the groups one after another. Position runs through
// all of it, so one group read wrongly ends the table.
int CDefaultSettingCategoryList::readTableText(const HString& category, HString& line,
                                               HString& errorText, DClientRules& rules) {
  int position = 1;
  switch (checkTableHeader(*tableKind(defaultTableKind), line, position, category, errorText,
                           rules.loadedTables())) {
    case TableHeaderResult::ok:
      break;
    case TableHeaderResult::wrongFormatLevel:
      // Keeps the error text as the header check left it; the other failures get the general
      // format message.
      return 0;
    default:
      errorText = formatError(category);
      return 0;
  }
  // Groups are kept by the first eight characters of their category: a category that agrees
  // with one loaded before in them shares its keys, so its groups of the same names are dropped
  // and looking them up finds the first category's.
  DSortedDataList* unused = rules.defaultUnusedReport();
  // Collects the groups that nobody names. Each group is entered when its table is read, and
  // loadTable takes it out once a definition names it. The list may be null, and then nothing is
  // collected.
  DSortedData line1(0);
  line1.setKey1(category);
  const int groups = readRecordCount(line, position);
  for (int g = 0; g < groups; ++g) {
    if (fieldCharacters(line, position, 3) != "561") {
      errorText = formatError(category);
      return 0;
    }
    // Looking at the characters does not move the position, so the record code just compared is
    // stepped over here.
    position += 3;
    const HString name = getLLString(line, position);
    line1.setKey2(name);
    if (unused) unused->add(line1);
    auto* list = new CDefaultSettingList;
    if (!list->extractData(line, position, errorText, rules)) {
      // Replaces any more exact text from the list with the general message that names the table.
      errorText = formatError(category);
      return 0;
    }
    auto* element =
        new CDefaultSettingCategory(rules.getString(category), rules.getString(name), list);
    addByMoving(*element);
  }
  return 1;
}

int CDefaultSettingCategoryList::loadTable(int namingLevel, int entry, const CBufferPairList* pairs,
                                           HString& errorText, DClientRules& rules) {
  if (!pairs) return 1;
  DSortedDataList* unused = rules.defaultUnusedReport();
  for (const CBufferPair& pair : *pairs) {
    const HString category = pair.string1();
    const HString name = pair.string2();
    // The table is read when its category is first needed; further pairs of the category use the
    // groups already held.
    if (!categoryLoaded(category.view()) && !readTable(category, errorText, rules)) return 0;
    // Looked up only after loading, so a null here means that the table has no such group, not
    // that it is still unread.
    const CDefaultSettingCategory* found = group(category, name);
    if (!found) {
      errorText =
          rules.messageType().isEmpty()
              ? getErrorMessage("kytmtg", kytmtg::defaultGroupMissingForCategory,
                                {rules.messageCategory(), category, name})
              : getErrorMessage("kytmtg", kytmtg::defaultGroupMissingForMessage,
                                {rules.messageType(), rules.messageCategory(), category, name});
      return 0;
    }
    const DefaultNaming naming{
        rules.messageCategory(), rules.messageType(), category, name, namingLevel, entry};
    // Checked for each naming rather than once when the table is read, because the answer depends
    // on the level that names the group.
    if (found->defaultSettingList() &&
        !found->defaultSettingList()->validateDefinition(naming, errorText))
      return 0;
    DSortedData line(0);
    line.setKey1(category);
    line.setKey2(name);
    // Reached only when the group exists and suits this place, so a refused naming leaves it in
    // the report.
    if (unused) unused->remove(line);
  }
  return 1;
}

int loadDefaultSettingTables(const CBufferPairList& pairs, int ownerKind, int position,
                             HString& error, DClientRules& rules) {
  CDefaultSettingCategoryList* categories = rules.defaultSettingCategories();
  // Rules that keep no categories have nothing to load, which counts as success. The owner's kind
  // is handed on as the naming level, and the position as the entry number shown in messages.
  return categories ? categories->loadTable(ownerKind, position, &pairs, error, rules) : 1;
}
