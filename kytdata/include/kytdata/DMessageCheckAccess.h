// The check rules' access to a message part, answered from its DMessage: the RS numbers, the
// number of occurrences of a repeatable sequence, single values, what exists at a reference, the
// definition at message levels, and the processing object and part name of the facade that owns
// it. Without a message it answers as the check rules' default
// does. The data tree installs one when it is loaded; a layer above may install its own.
#pragma once

#include <kytcheck/CheckMessageAccess.h>

#include <kyt/Export.h>

class KYT_EXPORT DMessageCheckAccess : public CheckMessageAccess {
public:
  void getRSNumbers(const DMessage* message, const KytAPIFieldReference& reference,
                    HSequence<int>& numbers) override;
  int occurrences(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
                  int& count) override;
  int read(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
           HString& data) override;
  int query(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
            KytAPIMessageManipulationReport& report) override;
  const CMessage* messageRule(const DMessage* message,
                              const KytAPIFieldReference::MessageLevelList& levels) override;
  KytAPIMessageProcessing* processing(const DMessage* message) override;
  HString partName(const DMessage* message) override;
};
