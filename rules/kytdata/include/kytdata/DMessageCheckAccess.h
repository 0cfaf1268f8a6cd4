// The check rules' access to a message part, answered from its DMessage: the RS numbers, the
// number of occurrences of a repeatable sequence, single values, what exists at a reference,
// erasing, the definition at message levels and the message categories of its rules storage;
// from the processing object that owns the part's facade: the part name, the queue related data
// and the signed-on user; and the subfield, cross-field and message check rule exits, called
// through that processing object. Without a message or a processing object it answers as the
// check rules' default does. Every part is handed the shared one unless it is made with its own.
#pragma once

#include <kytcheck/CheckMessageAccess.h>

#include <kyt/Export.h>

class KYT_EXPORT DMessageCheckAccess : public CheckMessageAccess {
public:
  // The access every part is handed unless it is given its own; it keeps no state.
  static DMessageCheckAccess& dataTree();

  void getRSNumbers(const DMessage* message, const KytAPIFieldReference& reference,
                    HSequence<int>& numbers) override;
  int occurrences(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
                  int& count) override;
  int read(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
           HString& data) override;
  int query(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
            KytAPIMessageManipulationReport& report) override;
  int readWithReport(const DMessage* message, const KytAPIFieldReference& reference,
                     KytAPIMessageManipulationReport& report, HString& value) override;
  int queryItem(const DMessage* message, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report) override;
  void readSubfields(const DMessage* message, int count, KytAPIMessageManipulationReport& report,
                     HString& value, SubfieldVisitor& visitor) override;
  int erase(DMessage* message, const KytAPIFieldReference& reference, int& returnCode) override;
  const CMessage* messageRule(const DMessage* message,
                              const KytAPIFieldReference::MessageLevelList& levels) override;
  const CMessageCategoryList* messageCategories(const DMessage* message) override;
  int requestType(const DMessage* message) override;
  int onlyFieldsWithData(const DMessage* message) override;
  void readLines(const DMessage* message, const KytAPIFieldReference& reference, int mode,
                 int modeValue, HString& value) override;
  int retypePosition(const DMessage* message, const KytAPIFieldReference& reference) override;
  KytAPIMessageProcessing* processing(const DMessage* message) override;
  HString partName(const DMessage* message) override;
  const HSet<HString>* queueRelatedData(const DMessage* message) override;
  bool userAttribute(const DMessage* message, int selector, HString& value) override;
  // The exits the part was handed.
  const RuleExits& ruleExits(const DMessage* message) override;
  int crossFieldCheck(int exitNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& text, KytAPIFieldReference& reference) override;
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, const HString& value, KytAPIFieldReference reference,
                    int& valid, HString& text) override;
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) override;
};
