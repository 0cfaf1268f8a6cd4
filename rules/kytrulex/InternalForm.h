// The conversion of an amount or decimal number between its notations, on the value of an edit
// object: a from-step brings it into a common form (digits, "." as the decimal mark, no grouping
// separators), a to-step writes it in a notation. The shorthand 12T / 5M for thousands and
// millions is taken only on de-edit.
#pragma once

#include <halden/HString.h>

class DXEdit;

class DXInternalForm {
public:
  // Notations by index: European, European with separators, American, American with separators.
  enum Notation : int {
    european = 0,
    europeanWithSeparators = 1,
    american = 2,
    americanWithSeparators = 3
  };

  explicit DXInternalForm(DXEdit& edit);

  // 1 done; 0 with the amount check's text in the edit object's error text.
  int fromEuropean();
  int fromEuropeanWithSeparators();
  int fromAmerican();
  int fromAmericanWithSeparators();
  int fromDisplayedEuropean();
  int fromDisplayedEuropeanWithSeparators();
  int fromDisplayedAmerican();
  int fromDisplayedAmericanWithSeparators();
  // Always 1.
  int toEuropean();
  int toEuropeanWithSeparators();
  int toAmerican();
  int toAmericanWithSeparators();

  // By notation index.
  int from(int notation);
  int fromDisplayed(int notation);
  int to(int notation);

  void preCheckTM();
  // 1 when the value is written in the shorthand, ok telling whether it is valid (the common
  // form filled) or not (error text set); 0 when it is not the shorthand.
  int checkTM(int& ok);

  const HString& commonForm() const { return commonForm_; }

private:
  int check(int code, HString& errorText) const;
  int fromDisplayedWithSeparators(int plainCode, int separatedCode, char separator,
                                  bool europeanMark);
  int toSeparated(char decimalMark, char separator);
  int shorthand(char letter, const char* zeros, int& ok);

  int tCount_ = 0;
  int mCount_ = 0;
  int letterCount_ = 0;
  HString commonForm_;
  HString& value_;
  DXEdit& edit_;
};
