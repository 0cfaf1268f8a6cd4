// The edit object: one conversion of a value by the built-in rule of an exit number. Created by
// the edit exit for one call; the exits change the value in place.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

class KytAPIMessageManipulationReport;
class KytAPIMessageProcessing;
class KytAPIMPUserExitAnchorList;
class KytAPIProcessingAccess;

// The setting that lets a nickname give its whole BIC in any field ("YES"), read once.
const HString& autoFillBicSetting();

// Subfield 1 of the field at position 1, option 0, in the data area.
KytAPIFieldReference firstSubfieldOf(const HString& name, int dataArea = 1);

class DXEdit {
public:
  DXEdit(int exitNumber, KytAPIMessageProcessing& processing, const HString& partName,
         int direction, HString& value, const KytAPIFieldReference& reference, int height,
         int width, HString& errorText);

  // Runs the exit of the exit number in the direction: 1 done, 0 failed with the error text set.
  int control();

  // The common reference fill from a de-edited value; reference is that of the edited field.
  void specialAutoFillSW22(KytAPIFieldReference& reference, HString value);

  int exitNumber() const { return exitNumber_; }
  int height() const { return height_; }
  int width() const { return width_; }
  HString& value() { return value_; }
  HString& errorText() { return errorText_; }

  int editExit1();
  int deEditExit1();
  int editExit3();
  int deEditExit3();
  int editExit4();
  int deEditExit4();
  int editExit5();
  int deEditExit5();
  int editExit6();
  int deEditExit6();
  int editExit7();
  int deEditExit7();
  int editExit8();
  int deEditExit8();
  int editExit9();
  int deEditExit9();
  int editExit10();
  int deEditExit10();
  int editExit30();
  int deEditExit30();
  // The amount and number notations: exit 11 + 5 * internal + displayed.
  int editExit11();
  int deEditExit11();
  int editExit12();
  int deEditExit12();
  int editExit13();
  int deEditExit13();
  int editExit14();
  int deEditExit14();
  int editExit16();
  int deEditExit16();
  int editExit17();
  int deEditExit17();
  int editExit18();
  int deEditExit18();
  int editExit19();
  int deEditExit19();
  int editExit21();
  int deEditExit21();
  int editExit22();
  int deEditExit22();
  int editExit23();
  int deEditExit23();
  int editExit24();
  int deEditExit24();
  int editExit26();
  int deEditExit26();
  int editExit27();
  int deEditExit27();
  int editExit28();
  int deEditExit28();
  int editExit29();
  int deEditExit29();

private:
  int editNotation(int internal, int displayed);
  int deEditNotation(int internal, int displayed);
  // Data access through the processing object; 0 when it is not a live one.
  int read(const HString& partName, KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int& returnCode);
  int write(const HString& partName, KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data);
  int query(const HString& partName, KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report);
  int erase(const HString& partName, KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report);
  // The relationship of the sender's and the receiver's terminals, warned of when missing.
  int checkAuthentication(KytAPIProcessingAccess& target, KytAPIMPUserExitAnchorList& anchors);
  KytAPIProcessingAccess* access() const;

  int exitNumber_;
  KytAPIMessageProcessing& processing_;
  const HString& partName_;
  int direction_;
  HString& value_;
  KytAPIFieldReference reference_;
  int height_;
  int width_;
  HString& errorText_;
};
