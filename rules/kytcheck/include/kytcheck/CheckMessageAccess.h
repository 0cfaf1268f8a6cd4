// What the check rules ask of the data tree of the message part they check and of the processing
// object that owns it. The data layer implements it over its DMessage and the part facade and
// hands it down in a CheckContext; this base answers as a message without data, without
// processing object and without exits would.
#pragma once

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageCategoryList;
class DMessage;
class KytAPIMessageManipulationReport;
class KytAPIMPMessageErrorList;
class KytAPIMessageProcessing;
class RuleExits;
struct CheckContext;

// What reads the subfields of a data area one after the other is handed each of them by.
class KYT_EXPORT SubfieldVisitor {
public:
  virtual ~SubfieldVisitor() = default;
  // The reference naming subfield n of the area, read next.
  virtual const KytAPIFieldReference& subfield(int n) = 0;
  // Subfield n as it was read; false ends the reading.
  virtual bool take(int n, const KytAPIMessageManipulationReport& report, const HString& value) = 0;
};

class KYT_EXPORT CheckMessageAccess {
public:
  // The return code the default answers for a read or query: there is no data tree.
  static constexpr int noMessage = 1;

  virtual ~CheckMessageAccess();

  // The access that answers as for a message without data, shared: it keeps no state.
  static CheckMessageAccess& none();

  // The numbers of the repeatable sequences that enclose the item reference addresses, outermost
  // first (DMessage::getRSNumbers).
  virtual void getRSNumbers(const DMessage* message, const KytAPIFieldReference& reference,
                            HSequence<int>& numbers);
  // The number of occurrences of the repeatable sequence "rs" reference addresses
  // (DMessage::query): nonzero with count set, or 0 with returnCode.
  virtual int occurrences(const DMessage* message, const KytAPIFieldReference& reference,
                          int& returnCode, int& count);
  // The value at reference (DMessage::read with both options 0): nonzero, or 0 with returnCode.
  virtual int read(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
                   HString& data);
  // What exists at reference (DMessage::query) into report, which it clears first: nonzero, or 0
  // with returnCode.
  virtual int query(const DMessage* message, const KytAPIFieldReference& reference, int& returnCode,
                    KytAPIMessageManipulationReport& report);
  // What the message definitions read and query, with the item's report (cleared first); the read
  // keeps the reference's option. 1 done, 0 refused; without a data tree 1 with nothing present
  // (the read gives what read answers).
  virtual int readWithReport(const DMessage* message, const KytAPIFieldReference& reference,
                             KytAPIMessageManipulationReport& report, HString& value);
  virtual int queryItem(const DMessage* message, const KytAPIFieldReference& reference,
                        KytAPIMessageManipulationReport& report);
  // The subfields 1 to count of a data area, each read as readWithReport reads it at the
  // visitor's reference into report and value and handed to the visitor, until it answers false.
  virtual void readSubfields(const DMessage* message, int count,
                             KytAPIMessageManipulationReport& report, HString& value,
                             SubfieldVisitor& visitor);
  // Erases the data at reference (DMessage::erase, options 0): nonzero, or 0 with returnCode.
  virtual int erase(DMessage* message, const KytAPIFieldReference& reference, int& returnCode);
  // The definition that governs the message at levels (DMessage::messageRule): null when no
  // imbedded message is there.
  virtual const CMessage* messageRule(const DMessage* message,
                                      const KytAPIFieldReference::MessageLevelList& levels);
  // The message categories of the rules storage the message was built on; null when none.
  virtual const CMessageCategoryList* messageCategories(const DMessage* message);
  // What the message's screen asks of it: the request the message is shown for (3 retype) and
  // its only-fields-with-data indicator; 0 without a message.
  virtual int requestType(const DMessage* message);
  virtual int onlyFieldsWithData(const DMessage* message);
  // What a field's screen controls read while they are built: the item at reference by mode and
  // mode value (value stays empty when nothing is read), and the item's place in the retype list
  // (0 for none).
  virtual void readLines(const DMessage* message, const KytAPIFieldReference& reference, int mode,
                         int modeValue, HString& value);
  virtual int retypePosition(const DMessage* message, const KytAPIFieldReference& reference);

  // The processing object that owns the message part, null when none; and the part's name.
  virtual KytAPIMessageProcessing* processing(const DMessage* message);
  virtual HString partName(const DMessage* message);
  // The processing object's queue related data; null when it has none.
  virtual const HSet<HString>* queueRelatedData(const DMessage* message);
  // The signed-on user's id (0), name (1) or origin (2): true with value set; false for another
  // selector or without a user.
  virtual bool userAttribute(const DMessage* message, int selector, HString& value);

  // The rule exits of the rules storage the message was built on; by default the storage's
  // own, through the customer exit library.
  virtual const RuleExits& ruleExits(const DMessage* message);

  // The cross-field rule exit: 0 failed (text holds why); else returnCode nonzero when the rule's
  // condition holds, text the exit's text, reference moved to the data concerned if the exit
  // wishes. The text is made only when it is read.
  virtual int crossFieldCheck(int exitNumber, const HString& controlData,
                              KytAPIMessageProcessing* processing, const HString& partName,
                              int& returnCode, DeferredText& text, KytAPIFieldReference& reference);
  // The numbered subfield check rule on value: 0 failed to run (text holds why); else valid
  // nonzero when the value passes, text whatever the rule gave.
  virtual int subfieldCheck(int ruleNumber, const HString& controlData,
                            KytAPIMessageProcessing* processing, const HString& partName,
                            const HString& value, KytAPIFieldReference reference, int& valid,
                            HString& text);
  // The message check exit, after the tables' checks of a part: appends its findings to errors.
  // Without the rule exits it adds nothing.
  virtual void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                            KytAPIMPMessageErrorList& errors);
};

// The texts that name the structures of a message in check results, which only the message
// definitions know: defined with them, found through messageRule of the context's access.
// The text naming the imbedded message that messageReference ("message", its position and levels)
// designates in the message at its message levels; empty without a definition.
KYT_EXPORT HString definitionImbeddedMessageText(const CheckContext& context,
                                                 const KytAPIFieldReference& messageReference);
// The text naming the sequence (name "sequence") or repeatable sequence ("rs") number in the
// message at the reference's message levels; overridden tells whether the definition gives its own
// text in place of the number.
KYT_EXPORT HString definitionStretchText(const CheckContext& context,
                                         const KytAPIFieldReference& reference, const HString& name,
                                         int number, bool& overridden);
