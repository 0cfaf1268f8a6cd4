// A sequence of a message on the formatted screen: a framed block around the objects of its
// layout entries. An optional sequence without data does not ask for its mandatory fields.
#pragma once

#include <kytscreen/DScreenBlock.h>

class CMessage;
class CMessageScreenBeginSequence;

class KYT_EXPORT DScreenSequence : public DScreenBlock {
public:
  DScreenSequence(DScreenMessage* owner, DScreenList* parent, int position,
                  const KytAPIFieldReference& reference, int y, int height, int width,
                  const CMessage* message, const CMessageScreenBeginSequence* entry,
                  DScreenList* children, const HString& title);

  int currentControlMustBeFilled(int occurrence) const override;
  int setFocusToControlByReference(const KytAPIFieldReference& reference, int expansionPosition,
                                   const CMessageIndexImbeddedInSequenceList* index,
                                   int messageLevels, int indexEntries, int rsLevels,
                                   HSequence<int>& candidateLines, int& column, int& line,
                                   int focusInside, int acceptReadOnly) override;

protected:
  const char* blockName() const override { return "sequence"; }

private:
  const CMessage* message_;
  const CMessageScreenBeginSequence* screenBeginSequence_;
};
