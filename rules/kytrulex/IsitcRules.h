// The rules of texts with fixed sets of code words: the identification of a security (an ISIN
// line and four description lines) and the code word that opens subfield 2 of fields 57, 85, 87
// and 88. Each object lives for one rule call; 1 holds, 0 does not with the error text set.
#pragma once

#include <kytrulex/DXFormat.h>

#include <halden/HString.h>

class KytAPIMessageProcessing;

class DXIsitC8XYZ {
public:
  DXIsitC8XYZ(const KytAPIMessageProcessing& processing, const HString& line, int fieldNumber,
              HString& errorText);
  // A field other than 57, 85, 87 and 88 raises HException with 2500.
  int check();
  int checkCodewords57();
  int checkCodewords85();
  int checkCodewords87();
  int checkCodewords88();

private:
  // The field's code words after "/ABIC/"; with untested their data is not looked at.
  int checkCodewords(const DXCodewordFormat* table, std::size_t count, bool untested);

  const KytAPIMessageProcessing& processing_;
  const HString* line_;
  HString& errorText_;
  int fieldNumber_;
};

class DXIsitC35B {
public:
  // lines: the ISIN line and description lines 1 to 4.
  DXIsitC35B(const KytAPIMessageProcessing& processing, const HString* lines, HString& errorText);
  int check();
  // Description line 1 without an ISIN: an identifier code word and its data.
  int checkNonISIN();
  // count lines from firstLine (from 0) of description code words with their data.
  int checkCodewords(unsigned firstLine, unsigned count, unsigned maxLineLength);

private:
  int fail(const char* library, int number, std::initializer_list<HString> inserts);

  const KytAPIMessageProcessing& processing_;
  const HString* lines_;
  HString& errorText_;
  const HString descriptionCodewords_;
  const HString securityTypes_;
  const HString identifierCodewords_;
  const HString isinIdentifierCodeword_;
};
