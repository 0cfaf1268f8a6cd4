// The common reference (field 22) of treasury messages, filled after a de-edit of one of the
// fields it is made from: the party codes of sender and receiver in sorted order, and four
// digits of the rate or date between them.
#include "Edit.h"
#include "SignificantFourDigits.h"

#include <kytcheck/Check.h>

#include <kytprim/KytAPIMessageManipulationReport.h>

#include <initializer_list>

namespace {

constexpr int addressExit = 1;
constexpr int dateExit = 9;

// One group of message types: which field changes lead to a fill, where field 22 stands, and which
// subfields take the two party codes and the digits.
struct Field22Row {
  std::initializer_list<int> messageTypes;
  std::initializer_list<const char*> triggerFields;
  std::initializer_list<int> triggerPositions;
  int field22Position;
  bool optionLetter;
  const char* firstCode;
  const char* digits;
  const char* secondCode;
};

// rowFor takes the first row that lists the type, so a type belongs in one row only. Rows without
// the option letter number their subfields one higher: 305 writes its codes to 2 and 4 and its
// digits to 3.
const Field22Row field22Rows[] = {
    {{300}, {"SW36"}, {1}, 2, true, "1", "2", "3"},
    {{303}, {"SW36"}, {1, 2}, 2, true, "1", "2", "3"},
    {{305}, {"SW36"}, {1}, 1, false, "2", "3", "4"},
    {{306}, {"SW36", "SW37"}, {1, 4}, 2, true, "1", "2", "3"},
    {{320, 330}, {"SW37"}, {1}, 3, true, "1", "2", "3"},
    {{340, 341, 350}, {"SW37"}, {1}, 2, true, "1", "2", "3"},
    {{360, 361}, {"SW30"}, {3}, 2, true, "1", "2", "3"},
    {{362}, {"SW30"}, {2}, 2, true, "1", "2", "3"},
    {{364, 365}, {"SW30"}, {3}, 3, true, "1", "2", "3"},
    {{600}, {"SW33"}, {1}, 1, false, "2", "3", "4"},
    {{601}, {"SW32"}, {2}, 1, false, "2", "3", "4"},
};

const Field22Row* rowFor(int messageType) {
  for (const Field22Row& row : field22Rows)
    for (int type : row.messageTypes)
      if (type == messageType) return &row;
  return nullptr;
}

// Name and position are matched separately, so every listed name goes with every listed position:
// for 306, SW36 and SW37 each trigger at 1 and at 4.
bool triggers(const Field22Row& row, const HString& name, int position) {
  bool named = false;
  for (const char* field : row.triggerFields) named = named || name == field;
  bool placed = false;
  for (int p : row.triggerPositions) placed = placed || p == position;
  return named && placed;
}

void address(KytAPIFieldReference& reference, const char* name, int position, int dataArea,
             const char* subfield) {
  reference.setName(name);
  reference.setPosition(position);
  reference.setOption(0);
  reference.setDataArea(dataArea);
  reference.setSubfield(subfield);
}

} // namespace

void DXEdit::specialAutoFillSW22(KytAPIFieldReference& reference, HString value) {
  // Both are taken before the first address call, which turns the caller's reference to another
  // element.
  const HString name = reference.name();
  const int position = reference.position();
  KytAPIMessageManipulationReport report;
  int returnCode = 0;
  HString category;
  address(reference, "category", 0, 0, "0");
  read(partName_, reference, report, category, returnCode);
  HString messageType;
  address(reference, "message", 0, 0, "0");
  read(partName_, reference, report, messageType, returnCode);
  if (category != "SWIFTC3" && category != "SWIFTC6") return;

  // A type that is not all digits becomes -1, which no row lists, so it ends the fill like an
  // unknown number.
  const Field22Row* row = rowFor(messageType.isDigits() ? messageType.asInt() : -1);
  if (!row) return;
  if (exitNumber_ != addressExit && !triggers(*row, name, position)) return;

  // The option letter goes with the first subfield written.
  auto addressField22 = [&](const char* subfield) {
    // Option 1 is set just for writing the letter "C"; it goes back to 0 so that the caller's next
    // write puts a value into the subfield.
    address(reference, "SW22", row->field22Position, 1, subfield);
    if (!row->optionLetter) return;
    reference.setOption(1);
    write(partName_, reference, report, "C");
    reference.setOption(0);
  };

  if (name == "SWAH") {
    HString sender;
    address(reference, "SWBH", 1, 1, "3");
    read(partName_, reference, report, sender, returnCode);
    const HString receiverCode = partyCode(value);
    const HString senderCode = partyCode(sender);
    addressField22(row->firstCode);
    // A comparison that cannot be made holds: the receiver then goes second.
    const bool receiverFirst = !CCheck::compare(0, receiverCode, 0, senderCode, CCheck::greater,
                                                CCheck::alphanumericEbcdic);
    // With receiver "BBBB" and sender "AAAA" the receiver is greater, so "AAAA" goes to the first
    // code subfield and "BBBB" to the second.
    write(partName_, reference, report, receiverFirst ? receiverCode : senderCode);
    reference.setSubfield(row->secondCode);
    write(partName_, reference, report, receiverFirst ? senderCode : receiverCode);
    return;
  }

  HString digits;
  if (exitNumber_ == dateExit) {
    // "20240315" yields "2403", the four characters from the third on. A date of another length
    // leaves field 22 untouched, since nothing has been written yet.
    if (value.length() != 8) return;
    digits = value.subString(3, 4);
  } else {
    digits = significantFourDigits(value);
  }
  addressField22(row->digits);
  write(partName_, reference, report, digits);
}
