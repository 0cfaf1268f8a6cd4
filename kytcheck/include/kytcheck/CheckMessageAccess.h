// What the check rules ask of the data tree of the message part they check and of the processing
// object that owns it. The data layer installs the handler that answers from its DMessage and
// the part facade; until then there is no message to read, and the default answers as a message
// without data, without processing object and without exits would.
#pragma once

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <set>

class DMessage;
class KytAPIMessageProcessing;

class KYT_EXPORT CheckMessageAccess {
public:
  // The return code the default answers for a read or query: there is no data tree.
  static constexpr int noMessage = 1;

  virtual ~CheckMessageAccess();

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

  // The processing object that owns the message part, null when none; and the part's name.
  virtual KytAPIMessageProcessing* processing(const DMessage* message);
  virtual HString partName(const DMessage* message);
  // The processing object's queue related data; null when it has none.
  virtual const std::set<HString>* queueRelatedData(const DMessage* message);
  // The signed-on user's id (0), name (1) or origin (2): true with value set; false for another
  // selector or without a user.
  virtual bool userAttribute(const DMessage* message, int selector, HString& value);

  // The cross-field rule exit: 0 failed (text holds why); else returnCode nonzero when the rule's
  // condition holds, text the exit's text, reference moved to the data concerned if the exit
  // wishes.
  virtual int crossFieldCheck(int exitNumber, const HString& controlData,
                              KytAPIMessageProcessing* processing, const HString& partName,
                              int& returnCode, HString& text, KytAPIFieldReference& reference);
  // The numbered subfield check rule on value: 0 failed to run (text holds why); else valid
  // nonzero when the value passes, text whatever the rule gave.
  virtual int subfieldCheck(int ruleNumber, const HString& controlData,
                            KytAPIMessageProcessing* processing, const HString& partName,
                            const HString& value, KytAPIFieldReference reference, int& valid,
                            HString& text);
};

// Installs the handler (null restores the default); returns the one it replaces.
KYT_EXPORT CheckMessageAccess* setCheckMessageAccess(CheckMessageAccess* handler);
KYT_EXPORT CheckMessageAccess& checkMessageAccess();
