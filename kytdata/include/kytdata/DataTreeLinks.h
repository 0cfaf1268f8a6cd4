// The services of neighbouring layers that the data tree calls while data changes but that are
// built elsewhere: the rule exits of a part (the read exit, the automatic fill for create, the
// creation exit), the default settings of the definitions and the determination of imbedded
// message types. Each is a replaceable function; the layer that owns the service sets it. By
// default the read and creation exits of the part's processing object run (none without one),
// and the default settings of the message, of its layout and of an element a write created run
// over the part's data tree; the network mapping walks the definition's network layout over the
// data tree, with the mapping exits of the processing object; the automatic fill runs as with no
// exit.
#pragma once

#include <kytproc/KytAPIFieldReference.h>
#include <kytproc/KytAPIMessageManipulationReport.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageControlList;
class DMessage;

struct DataTreeLinks {
  // The read exit of the part: nonzero when the exit supplied the value.
  int (*readExit)(const DMessage* message, int& status, const KytAPIFieldReference& reference,
                  KytAPIMessageManipulationReport& report, HString& data);
  // The automatic fill for create exit: kind 0 repeatable sequence, 1 sequence, 2 occurrence,
  // 3 field; operation 1 after a write, 0 after an erase; the counts of entries before and after.
  int (*automaticFillForCreate)(int exitNumber, const HString& controlData, DMessage* message,
                                KytAPIFieldReference reference, int operation, int kind,
                                HString& error, const CMessage* definition, int before, int after);
  // The creation exit, once a new part holds its default settings: its result is the creation's.
  int (*creationCompleted)(DMessage* message, const HString& category, const HString& messageType,
                           const HString& version, const HString& release, HString& error);
  // The default settings of a message just created (first argument 0 of the definition's run).
  int (*messageDefaultSetting)(const CMessage& definition, const HString& category,
                               DMessage* message, HString& error);
  // The default settings of the layout entries first..last (mode as the entries take it) at the
  // reference; rebuild and performed come back set as the rules asked.
  int (*layoutDefaultSetting)(const CMessageControlList& layout, int first, int last, int mode,
                              const KytAPIFieldReference& reference, DMessage* message,
                              HString& error, int& rebuild, int& performed);
  // The default settings of the layout entry at position for an element just created at the
  // reference (occurrence: the new occurrence's number, else 0).
  int (*elementDefaultSetting)(const CMessageControlList& layout, int position, int occurrence,
                               const KytAPIFieldReference& reference, DMessage* message,
                               HString& error, int& rebuild, int& performed);
  // The type of the imbedded message whose layout entry is at position of definition's layout,
  // determined from the data: 1 with the category and id, else 0.
  int (*determineImbeddedMessageType)(const CMessage& definition, int position,
                                      const KytAPIFieldReference& reference,
                                      const DMessage* message, HString& category,
                                      HString& messageType, HString& version, HString& release,
                                      HString& error);
  // The definition of that category and id for the part (its rules' getMessageDef): null with
  // the error text when there is none.
  const CMessage* (*findMessageDefinition)(const DMessage* message, const HString& category,
                                           const HString& messageType, const HString& version,
                                           const HString& release, HString& error);
  // Determines every imbedded message of the part again; one that holds data under another type
  // is erased, or with refuse set the change is refused (0).
  int (*deleteChangedImbeddedMessages)(DMessage* message, int refuse);
  // The definition's mapping of the part from the network text along its network layout: the
  // data is written through the part's write and position moves past what was taken. 1, or 0
  // with the error text.
  int (*mapMessageFromNet)(const CMessage& definition, const HString& network,
                           const HString& text, int& position, DMessage* message, HString& error);
  // The definition's network text of the part (appended to text): 1, or 0 with the error text.
  int (*mapMessageToNet)(const CMessage& definition, const HString& network, HString& text,
                         DMessage* message, HString& error);
  // The exit once a part was mapped from network text: 1 the mapping stands, 0 it fails with the
  // error text.
  int (*mappingFromNetCompleted)(DMessage* message, const HString& network, const HString& text,
                                 const HString& category, const HString& messageType,
                                 const HString& version, const HString& release, HString& error);
};

// The links in force.
KYT_EXPORT DataTreeLinks& dataTreeLinks();
KYT_EXPORT DataTreeLinks defaultDataTreeLinks();
