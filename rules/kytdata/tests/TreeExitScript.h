// The rule exits a part's data tree calls, answered by functions a test sets: a read, automatic
// fill, imbedded type, creation or mapping completed exit left unset answers as without a
// processing object; the other exits are the rules storage's own.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RuleExits.h>

#include <testkit/StorageRuleExits.h>

#include <halden/HString.h>

#include <functional>

class TreeExitScript : public testkit::StorageRuleExits {
public:
  // The automatic fill for create: the exit's number and control data, the element's reference,
  // operation, kind and counts before and after.
  std::function<int(int exitNumber, const HString& controlData, KytAPIFieldReference reference,
                    int operation, int kind, int before, int after)>
      onFill;
  // The read exit: nonzero with the value when it supplies it.
  std::function<int(const KytAPIFieldReference& reference, HString& value)> onRead;
  std::function<int(const HString& category, const HString& messageType, HString& error)> onCreated;
  std::function<int(const HString& network, const HString& text, HString& error)> onMappedFromNet;
  // The type of an imbedded message: 1 determined (category and type set), 2 not determined.
  std::function<int(HString& category, HString& messageType)> onDetermine;

  int answerRead(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                 const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
                 HString& value) const override {
    return onRead
               ? onRead(reference, value)
               : RuleExits::answerRead(processing, partName, returnCode, reference, report, value);
  }
  int answerDetermineImbeddedMessageId(int exitNumber, const HString& controlData,
                                       KytAPIMessageProcessing* processing, const HString& partName,
                                       const KytAPIFieldReference& reference, HString& category,
                                       HString& messageType, HString& version, HString& release,
                                       HString& errorText) const override {
    return onDetermine ? onDetermine(category, messageType)
                       : RuleExits::answerDetermineImbeddedMessageId(
                             exitNumber, controlData, processing, partName, reference, category,
                             messageType, version, release, errorText);
  }
  int answerAutomaticFillForCreate(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   KytAPIFieldReference reference, int operation, int kind,
                                   HString& errorText, const CMessage* definition, int before,
                                   int after) const override {
    return onFill ? onFill(exitNumber, controlData, reference, operation, kind, before, after)
                  : RuleExits::answerAutomaticFillForCreate(exitNumber, controlData, processing,
                                                            partName, reference, operation, kind,
                                                            errorText, definition, before, after);
  }
  int answerCreationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                              const HString& category, const HString& messageType,
                              const HString& version, const HString& release,
                              HString& errorText) const override {
    return onCreated ? onCreated(category, messageType, errorText)
                     : RuleExits::answerCreationCompleted(processing, partName, category,
                                                          messageType, version, release, errorText);
  }
  int answerMappingFromNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                    const HString& network, const HString& text,
                                    const HString& category, const HString& messageType,
                                    const HString& version, const HString& release,
                                    HString& errorText) const override {
    return onMappedFromNet ? onMappedFromNet(network, text, errorText)
                           : RuleExits::answerMappingFromNetCompleted(processing, partName, network,
                                                                      text, category, messageType,
                                                                      version, release, errorText);
  }
};
