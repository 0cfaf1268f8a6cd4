// The network mapping services over a data tree: reads and writes go to the tree, the edit,
// separation and network edit exits to the rule exits of the part's processing object, and
// imbedded messages are determined from the tree's rules. The writer's services read a tree that
// may be a copy of the part, and take the copy before anything that could reach the part.
#pragma once

#include <kytnet/NetMapping.h>

class DMessage;
class KytAPIMessageProcessing;

class TreeNetServices : public NetMappingServices {
public:
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) override;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data) override;
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) override;
  int networkEditFromNet(int exitNumber, const HString& controlData, const HString& networkId,
                         const HString& text, int& cursor, KytAPIFieldReference reference,
                         HString& error) override;
  int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                       HString& text, KytAPIFieldReference reference, HString& error) override;
  int edit(int exitNumber, const HString& controlData, int direction, HString& value,
           const KytAPIFieldReference& reference, HString& text) override;
  int separate(int exitNumber, const HString& controlData, const HString& remainingText,
               const HString& releaseCharacter, int& length, int& performed,
               HString& text) override;
  const CMessage* determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                    const KytAPIFieldReference& reference, int& determined,
                                    HString& error) override;
  const RuleExits& ruleExits() const override;
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels) override;

protected:
  // What is read and written.
  virtual DMessage& tree() = 0;
  // Whose processing object's exits are called.
  virtual const DMessage& part() const = 0;
  // Before a write or an exit, either of which may reach the part.
  virtual void beforeReachingThePart() {}

private:
  KytAPIMessageProcessing* processingOf() const;
};
