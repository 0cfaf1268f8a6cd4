// The checks an If instruction of a determination program runs over a text: the check rules
// install the reader and runner of their check lists here. Until they do, only a check list
// without checks is read (it runs no check), so that a program never passes a test it cannot run.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class DClientRules;
class DMessage;
class DResultList;

class KYT_EXPORT DeterminationChecks {
public:
  virtual ~DeterminationChecks();
  // Reads the shared check list field at position: 1 read (list may be null for no checks),
  // 0 refused.
  virtual int extractCheckList(const CCheckList*& list, HString& text, int& position, HString& error,
                               DClientRules& rules);
  // Runs the checks over the tested text with an empty value, position 1, no related data and
  // mapping direction 0, adding their results: 1 done, 0 error (error set).
  virtual int check(const CCheckList* list, const HString& testedText, DMessage* message, HString& error,
                    DResultList& results) const;
};

// Installs the checks (null restores the default); returns the ones replaced.
KYT_EXPORT DeterminationChecks* setDeterminationChecks(DeterminationChecks* checks);
KYT_EXPORT DeterminationChecks& determinationChecks();
