// Printing a field by the controls of its screen definition: each control places its text at its
// column on its print line; the lines come out in line order.
#include <kytdefs/FieldScreen.h>
#include <kytdefs/FieldScreenList.h>

#include <kytdefs/ScreenObjects.h>

#include <kytcheck/CheckContext.h>
#include <kytcheck/CheckMessageAccess.h>
#include <kytprim/BufferList.h>
#include <kytprim/RuleExits.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <string>

namespace {

// Turns the controls of a field screen into printed text. The list's print hands one PrintLines
// collection to its controls in turn; the pointer entry picks the typed control by kind, and that
// control fetches its text and appends it through addLine or addLines. Lines are keyed by number,
// so controls may come in any line order, but within one line texts follow each other in control
// order. The field reference is shared as well, and controls that read data address it anew before
// reading. A control that returns 0 ends the print before the output string is touched.
constexpr std::string_view lineEnd = "\r\n";

// Read modes of a text edit's item kinds: a subfield, its lines, the data area's lines.
int readMode(int itemKind) {
  if (itemKind == itemSubfieldLines) return 2;
  if (itemKind == itemDataAreaLines) return 1;
  return 0;
}

// The stored value at the reference; an item that cannot be read prints as empty.
HString readValue(const CheckContext& context, const KytAPIFieldReference& reference, int mode,
                  int modeValue) {
  HString value;
  context.access.readLines(context.message, reference, mode, modeValue, value);
  return value;
}

// Data that is being keyed again for verification never prints.
HString maskRetyped(const CheckContext& context, const KytAPIFieldReference& reference,
                    HString value) {
  CheckMessageAccess& access = context.access;
  const DMessage* tree = context.message;
  // Empty values pass as they are, so a field without data shows no question mark.
  if (value.isEmpty() || access.requestType(tree) != retypeRequest) return value;
  // One question mark stands for the whole value, so not even its length can be seen on paper.
  if (access.retypePosition(tree, reference)) return HString("?");
  return value;
}

// Needed before each read because the controls share one reference; without it a control would
// read the item that the control before it addressed.
void addressItem(KytAPIFieldReference& reference, int dataArea, const HString& subfield) {
  reference.setOption(0);
  reference.setDataArea(dataArea);
  reference.setSubfield(subfield);
}

} // namespace

void CFieldScreen::addLine(PrintLines& lines, const HString& text, int column,
                           int printLine) const {
  // Returns before the line is created. A line that no control writes to is missing from the
  // collection, so gaps in the line numbers do not come out as blank lines.
  if (text.isEmpty()) return;
  const int number = printLine + 1;
  if (!lines.containsElementWithKey(number)) lines.add(DPrintOutput(number, HString()));
  HString& line = lines.elementWithKey(number).text();
  // With column 10 and four characters on the line, the line is first filled up to 10. A line that
  // already reaches the column is left alone, and the text then starts right at its end.
  if (column > 0 && line.length() < std::size_t(column)) line.leftJustify(std::size_t(column));
  line += text;
}

void CFieldScreen::addLines(PrintLines& lines, const HString& value, int column,
                            int printLine) const {
  std::size_t start = 0;
  const std::string& s = value.std();
  for (int line = printLine; start < s.size(); ++line) {
    std::size_t end = s.find(lineEnd, start);
    if (end == std::string::npos) end = s.size();
    addLine(lines, HString(s.substr(start, end - start)), column, line);
    start = end + lineEnd.size();
  }
}

int CFieldScreenLiteral::print(PrintLines& lines, const CheckContext&, KytAPIFieldReference&,
                               HString&, const CBufferList* literals, const HString&) const {
  HString text = literal();
  // The literal list counts from 1. A missing list or an index outside it gives an empty text, and
  // the control then succeeds without printing.
  if (fromLiteralList())
    text = literals && literalIndex() >= 1 && literalIndex() <= literals->count()
               ? literals->elementAtPosition(literalIndex())
               : HString();
  if (text.isEmpty()) return 1;
  const int n = int(text.length());
  int at = column();
  // Alignment 1 centres and 2 sets to the right. With column 5, width 10 and a text of 4, the text
  // starts at 8 (5 + 5 - 2) or at 11 (5 + 10 - 4).
  if (width() > n) {
    if (alignment() == 1) at = column() + width() / 2 - n / 2;
    if (alignment() == 2) at = column() + width() - n;
  } else if (width() >= 0) {
    // The text is at least as long as the width here and is cut to it; width 0 leaves nothing to
    // print. A negative width skips both branches, so the text prints uncut.
    text = text.subString(1, std::size_t(width()));
  }
  addLine(lines, text, at, printLine());
  return 1;
}

int CFieldScreenTextEdit::print(PrintLines& lines, const CheckContext& context,
                                KytAPIFieldReference& reference, HString&, const CBufferList*,
                                const HString& option) const {
  // The option letter comes from the caller, so this kind reads nothing and leaves the reference
  // and the edit exit alone.
  if (itemKind() == itemOption) {
    addLine(lines, option, column(), printLine());
    return 1;
  }
  addressItem(reference, dataArea(),
              itemKind() == itemDataAreaLines ? HString("1") : HString(std::to_string(subfield())));
  HString value = readValue(context, reference, readMode(itemKind()), modeValue());
  CheckMessageAccess& access = context.access;
  DMessage* tree = context.message;
  KytAPIMessageProcessing* processing = access.processing(tree);
  // The exit works on a copy, so anything it wrote before failing does not reach the print.
  if (editExit() != 0 && processing) {
    HString edited = value;
    HString exitError;
    int refill = 0;
    int rebuild = 0;
    // A failing edit shows the stored value; the print goes on.
    if (access.ruleExits(tree).edit(editExit(), editExitControlData(), processing,
                                    access.partName(tree), 0, edited, reference, height(), width(),
                                    exitError, refill, rebuild))
      value = edited;
  }
  // Masking follows the exit, which therefore gets the real value and never the question mark. If
  // the exit empties the value, no mark prints either.
  addLines(lines, maskRetyped(context, reference, value), column(), printLine());
  return 1;
}

int CFieldScreenListBox::print(PrintLines& lines, const CheckContext& context,
                               KytAPIFieldReference& reference, HString&, const CBufferList*,
                               const HString&) const {
  addressItem(reference, dataArea(), HString(std::to_string(subfield())));
  addLines(lines, maskRetyped(context, reference, readValue(context, reference, 0, 0)), column(),
           printLine());
  return 1;
}

int CFieldScreenExpansion::print(PrintLines& lines, const CheckContext& context,
                                 KytAPIFieldReference& reference, HString& error,
                                 const CBufferList*, const HString&) const {
  addressItem(reference, dataArea(), HString(std::to_string(subfield())));
  HString text;
  // Unlike a failing edit exit, a failing expansion ends the print of the whole field.
  if (!getExpansionData(reference, context, text, error)) return 0;
  addLines(lines, text, column(), printLine());
  return 1;
}

int CFieldScreenPointer::print(PrintLines& lines, const CheckContext& context,
                               KytAPIFieldReference& reference, HString& error,
                               const CBufferList* literals, const HString& option) const {
  switch (kind()) {
    case 0:
      if (fieldScreenLiteral())
        return fieldScreenLiteral()->print(lines, context, reference, error, literals, option);
      return 0;
    case 1:
      if (fieldScreenTextEdit())
        return fieldScreenTextEdit()->print(lines, context, reference, error, literals, option);
      return 0;
    case 2:
      if (fieldScreenExpansion())
        return fieldScreenExpansion()->print(lines, context, reference, error, literals, option);
      return 0;
    case 3:
      if (fieldScreenListBox())
        return fieldScreenListBox()->print(lines, context, reference, error, literals, option);
      return 0;
    default:
      return 0;
  }
}

int CFieldScreenList::print(HString& out, const CheckContext& context,
                            KytAPIFieldReference& reference, HString& error,
                            const CBufferList* literals, HString option) const {
  PrintLines lines;
  for (const CFieldScreenPointer& control : *this)
    if (!control.print(lines, context, reference, error, literals, option)) return 0;
  // Reached only after every control succeeded, so out never receives half a field. The text is
  // appended, and the last line ends with CR LF like the others.
  for (const DPrintOutput& line : lines) {
    out += line.text();
    out += HString(lineEnd);
  }
  return 1;
}
