// What the network rules' readers share: the identify condition and its checks, the exit report
// line and the one-digit fields.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ClientRules.h>

#include <kytprim/DResult.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleText.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstddef>
#include <string_view>
#include <vector>

class CCheckList;
class NetMappingServices;

namespace kytnet {

// A stored separator or literal in the characters it stands for. The thread keeps the last
// texts with escapes it decoded.
KYT_EXPORT HString converted(HString stored);
// The same read in place from the rules; an empty one costs no copy.
KYT_EXPORT HString converted(std::string_view stored);
// The same as a view: the stored text itself when it holds no escape, else decoded into scratch.
// Most separators are empty or plain, so the decoder is called only for one with a backslash.
inline std::string_view convertedView(std::string_view stored, std::string& scratch) {
  if (stored.find('\\') == std::string_view::npos) return stored;
  return convertStringContainingHexadecimalCharacters(stored, scratch);
}
// The text at the 1-based cursor begins with s; positions past the end count as blanks.
bool beginsWith(const HString& text, int cursor, const HString& s);
HString number(int n);
// The subfield "0" of a reference to a whole field, data area or occurrence; made without
// measuring a literal, as every entry of a walk sets it.
inline HString wholeItem() { return HString(std::size_t(1), '0'); }
// A mapping message of "kytmp".
HString mappingError(int n, const std::vector<HString>& inserts);
// Whether an identify condition has elements to evaluate.
bool hasElements(const CExpressionList* condition);
// Runs the identify checks over the network text at position, in the mapping direction (1 while
// network text is read, 0 when text just written is tested), and evaluates the condition over
// their results into holds: 1, or 0 when a check ended in error (text set). The cursor is the
// caller's: the checks read the text, they do not take it. A condition naming a result not there
// does not hold.
int identified(const CCheckList* checks, const CExpressionList& condition, const HString& text,
               int position, int direction, NetMappingServices& services,
               const KytAPIFieldReference& reference, int& holds, HString& error);

// A condition as the network rules record it: the shared check list, a text not kept, and the
// shared expressions over the checks' results. 1 read; 0 when either fails (its text), the
// outputs set as far as they were read.
int extractIdentifyCondition(CCheckList*& checks, CExpressionList*& expressions, HString& text,
                             int& position, HString& error, DClientRules& rules);
// The same into an item's identify list and identify condition.
template <class Item>
int extractIdentifyCondition(Item& item, HString& text, int& position, HString& error,
                             DClientRules& rules) {
  CCheckList* checks = nullptr;
  CExpressionList* condition = nullptr;
  int read = extractIdentifyCondition(checks, condition, text, position, error, rules);
  item.setIdentifyList(checks);
  item.setIdentifyExpressionList(condition);
  return read;
}
// Adds the exit report line (literal, exit number in five digits) unless it is there.
void reportExit(DClientRules& rules, int literal, int exitNumber);
// One character as a decimal digit (another character counts as 0); the position moves by one.
int getDigit(HString& text, int& position);
// The loading context's field name, with a blank and the option when there is one.
HString loadedFieldName(const DClientRules& rules);

} // namespace kytnet
