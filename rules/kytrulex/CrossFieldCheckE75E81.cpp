// Two settlement rules of single message types by fixed positions: the settlement fields of the
// statements of pending transactions repeat their first field 19, and the two balance types of
// a transaction statement differ in every occurrence.
#include "CrossFieldCheck.h"

#include <kytprim/Literals.h>

namespace {

constexpr int settlementDiffers = 2644;

} // namespace

// The settlement amount of the message (field 19 first, qualifier SETT) and, in each occurrence
// of the transactions, the first nested field 19 SETT must agree in sign, currency and amount.
int DXCrossFieldCheck::checkE75() {
  KytAPIFieldReference reference;
  reference.setName("message");
  reference.setOption(0);
  HString type;
  reader_.read(reference, type);
  if (type != "528" && type != "529") notThisMessageType();

  reference.setName("SW19");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  HString qualifier;
  read(reference, qualifier);
  if (qualifier != "SETT") return 1;
  HString wanted[3];
  for (int s = 0; s < 3; ++s) {
    reference.setSubfield(HString(s + 2));
    reader_.read(reference, wanted[s]);
  }

  reference.setName("rs");
  reference.setPosition(type == "528" ? 30 : 29);
  reference.setSubfield("");
  if (!reader_.query(reference)) return 1;
  const int occurrences = reader_.report().numberOfOccurrences();
  for (int i = 1; i <= occurrences; ++i) {
    reference.RSLevel().removeAll();
    reference.RSLevel().add(i);
    reference.setName("SW19");
    reference.setPosition(2);
    reference.setSubfield("1");
    bool found = false;
    for (int j = 1, nested = 1; j <= nested && !found; ++j) {
      reference.RSLevel().add(j);
      result_ = reference;
      read(reference, qualifier);
      found = qualifier == "SETT";
      if (j == 1) nested = reader_.report().numberOfOccurrences();
      if (!found) reference.RSLevel().removeLast();
    }
    if (!found) continue;
    for (int s = 0; s < 3; ++s) {
      HString value;
      reference.setSubfield(HString(s + 2));
      reader_.read(reference, value);
      if (value == wanted[s]) continue;
      reference.setSubfield("1");
      result_ = reference;
      errorText_ = DeferredText("kytswift", settlementDiffers,
                                {HString("SW19 SETT"), HString("C3"), HString("SW19 SETT")});
      return 0;
    }
  }
  return 1;
}

// Subfield 3 of the first field 93 must differ from that of field 93 in each occurrence of the
// balances; an equal one fails without a text of its own.
int DXCrossFieldCheck::checkE81MT538() {
  KytAPIFieldReference sequence = working_;
  working_.setName("SW93");
  working_.setOption(0);
  working_.setPosition(1);
  working_.setDataArea(1);
  working_.setSubfield("3");
  result_ = working_;
  HString first;
  read(working_, first);

  working_.setPosition(2);
  sequence.setName("rs");
  sequence.setOption(0);
  sequence.setPosition(14);
  sequence.setDataArea(1);
  sequence.setSubfield("");
  if (!reader_.query(sequence)) {
    result_ = sequence;
    failedAccess(reader_.returnCode(), sequence);
  }
  const int occurrences = reader_.report().numberOfOccurrences();
  for (int i = 1; i <= occurrences; ++i) {
    working_.RSLevel().add(i);
    result_ = working_;
    HString value;
    read(working_, value);
    if (value == first) return 0;
    working_.RSLevel().removeLast();
  }
  return 1;
}
