// The expansion of a field's format into the checks, conditions and network rules of its data
// areas and subfields, under one network id.
#pragma once

#include "FormatNotation.h"
#include "Records.h"

#include <map>
#include <set>
#include <vector>

namespace tablegen {

// What the notation does not say: subfields (numbered from 1 across the field) that hold dates
// or code words.
struct FieldMeaning {
  std::map<int, int> dateFormats;        // subfield → date format code (27 YYMMDD, 20 CCYYMMDD)
  std::map<int, HString> codeWordTables; // subfield → code word table
  HString codeWordCategory;              // the .CDT that holds them
  int amountDecimals = 2;                // most decimals of an amount ("d")
  std::map<int, std::vector<Record>> separations; // subfield → separations the source gives
  std::set<int> retyped;                          // subfields keyed again in a retype request
};

struct SubfieldRecords {
  int status = 0; // 0 mandatory, 1 optional
  bool retype = false;
  std::vector<Record> checks;
  Record condition;
  Record network; // 531 of the network id
};

struct DataAreaRecords {
  int status = 0;
  Record network; // 531 of the network id
  std::vector<SubfieldRecords> subfields;
};

// The character set that separations scan a class by: the class's own, digits and the decimal
// comma for amounts.
inline constexpr const char* decimalSetKey = "Decimal";

// The network rules of the data areas end each area at CR LF; the field's own end separator is
// its entry's business.
std::vector<DataAreaRecords> expandField(const FieldFormat& format, const FieldMeaning& meaning,
                                         const HString& networkId);

} // namespace tablegen
