// The built-in subfield check rules: one check object per call, whose methods are the numbered
// rules and which control selects by number. A rule returns 1 when the subfield holds (also when
// it does not apply) and 0 when it does not; a rule that cannot go on raises HException with
// the error text.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string>

class DXFormat;
class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;

class DXSubfieldCheck {
public:
  // The working reference is the caller's with option 0; the called-for reference keeps the
  // caller's as it came.
  DXSubfieldCheck(int ruleNumber, const HString& controlData, HString value,
                  const KytAPIMessageProcessing& processing, const HString& partName,
                  KytAPIFieldReference reference, int& returnCode, HString& errorText);

  // The rule of the number; a number without a rule fails with 2156 of kytmp.
  int control();

  // The number of a field name: the leading digits from its third character on (SW20C is 20);
  // 0 when there are none.
  KYT_EXPORT static int determineFieldId(const HString& name);

  int checkPartyFieldOptionJ();
  int checkRejtRetnX();
  int checkIsitC35B();
  int checkField72C();
  int checkFld72(int withAmountCodewords);
  int checkFld72_STP();
  int checkIsitC8XYZ();
  int checkSumOfSW68A();
  int checkGenericQualifier();
  int checkT14();
  int checkT75();
  int checkSWIFT_Trailers();
  int checkBlankLine();
  int checkAllBlanks();
  int checkSW41D();
  int checkERI_FLD(const HString separator);
  int checkField16RS();
  int checkFieldSWAHSF5();
  int checkIBAN();
  int checkAdditionalGeneric();
  int checkT26();
  int checkEnvironment();

  // The separator of the lines of a narrative field.
  static const HString lineBreak;

private:
  int rule();
  // Reads the item the reference addresses: nonzero when read. What was there is left to the
  // report.
  int read(KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
           HString& value) const;
  // Subfield "1" of data areas 1 to count of the working reference into lines: 0 at a read
  // that fails.
  int readLines(HString* lines, int count);
  // The decimal value of the message type of the part; the working reference keeps its name.
  long messageType();
  // The letter option of the called-for field, read through the working reference.
  HString letterOption();
  int checkAmountCodeword(DXFormat& format, const std::string& text, const char* codeword,
                          std::size_t from, std::size_t& next);
  int fail(const char* library, int number, std::initializer_list<HString> inserts);
  int noRule();

  int ruleNumber_;
  const HString& controlData_;
  HString value_;
  const KytAPIMessageProcessing& processing_;
  const HString& partName_;
  KytAPIFieldReference working_;
  int& returnCode_;
  HString& errorText_;
  KytAPIFieldReference calledFor_;
};
