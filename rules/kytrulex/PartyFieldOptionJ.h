// The rule of party fields in option J: up to five lines of code words naming a party, in
// layout X (a vocabulary of code words with typed data) or, for some fields, layout Y (nothing
// but "/SSIS/", or nothing but "/NETS/"). One object per rule call; 1 holds, 0 does not with the
// error text set.
#pragma once

#include <halden/HString.h>

class KytAPIMessageProcessing;

class DXPartyFldJ {
public:
  // lines: the five lines of the field.
  DXPartyFldJ(const KytAPIMessageProcessing& processing, const HString* lines, long fieldNumber,
              HString& errorText);
  // A field outside the three variants raises HException with 2500.
  int check();
  int check1();
  int check123();
  int check4();
  // option 1 wants "/ABIC/" and "/NAME/", option 4 "/NAME/"; the special code words may not
  // stand in the layout.
  int isFormatX(long option, const HString& specialCodewords);
  // Nothing but the code word, without data.
  int isFormatY(const HString& codeword);

private:
  int fail(int number, std::initializer_list<HString> inserts);

  const KytAPIMessageProcessing& processing_;
  const HString* lines_;
  HString& errorText_;
  long fieldNumber_;
};
