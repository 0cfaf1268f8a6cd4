// The rule exits that the rules call: the character-set check of a set that names an exit, the
// currency lookup of the amount and currency checks, the create exits of a screen's text edit, the
// comparison of retyped data, the expansion of a field's value, the prompts of a field, the
// type determination of an imbedded message, the type determination of a network text, the
// check exits (cross-field, subfield, message), the network mapping's exits (network edits,
// edit, separation), the default-setting exit, and the exits of a part's data tree (the read
// exit, the automatic fill for create, the creation and the mapping completed exits). The rule
// exit layer implements them over the customer exit library and binds them to the rules storage;
// every caller is handed the exits with its call, so tests hand scripted ones.
#pragma once

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/ScreenPrompt.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <cstdint>

class CMessage;
class KytAPIMessageManipulationReport;
class KytAPIMPMessageErrorList;
class KytAPIMessageProcessing;

class KYT_EXPORT RuleExits {
public:
  virtual ~RuleExits();

  // 1: done, valid set (not 0: the text is acceptable); 0: not done, errorText holds why.
  int characterSetCheck(int exitNumber, const HString& controlData, const HString& text, int& valid,
                        HString& errorText) const;
  // 0: no server to ask (nothing set). 1: asked; found is 1 with the currency's number of
  // decimals in decimals when the host knows the code, else 0.
  int currency(const KytAPIMessageProcessing* processing, const HString& code, HString& errorText,
               int& found, int& decimals) const;
  // The create exits of a text edit of the part partName: whether its automatic fill is active,
  // and the literal it shows. 1 done, 0 failed with errorText. Without a processing object there
  // is no exit to ask: the fill is not active and the literal stays, as these defaults answer.
  int automaticFillForCreateActive(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   const KytAPIFieldReference& reference, int& active,
                                   HString& errorText) const;
  int literalDisplayedInCreate(int exitNumber, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               const KytAPIFieldReference& reference, const HString& optionLetters,
                               HString& literal, HString& errorText) const;
  // Whether data keyed again agrees with the data the message holds: 1 done with equal set (1
  // agree), 0 failed with errorText. Without the rule exit layer no comparison exists, as this
  // default answers.
  int comparison(int exitNumber, const HString& controlData, const HString& first,
                 const HString& second, int& equal, HString& errorText) const;
  // The lines that expand the value of the field at reference in the part partName, appended to
  // lines: 1 done, 0 failed with errorText. Without a processing object there is no exit to ask:
  // no lines, as for an empty value, as this default answers.
  int expansion(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                const HString& partName, const HString& value,
                const KytAPIFieldReference& reference, HSequence<HString>& lines,
                HString& errorText) const;
  // The prompts of the field at reference in the part partName, appended to prompts: 1 done, 0
  // failed with errorText. Without a processing object there is no exit to ask: nothing is added,
  // as this default answers.
  int prompt(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
             const HString& partName, const KytAPIFieldReference& reference,
             ScreenPromptList& prompts, HString& errorText) const;
  // The type of the imbedded message at reference in the part partName: 0 failed (errorText set),
  // 1 determined, 2 not determined. Without a processing object there is no exit to ask: the
  // type stays undetermined, as this default answers.
  int determineImbeddedMessageId(int exitNumber, const HString& controlData,
                                 KytAPIMessageProcessing* processing, const HString& partName,
                                 const KytAPIFieldReference& reference, HString& category,
                                 HString& messageType, HString& version, HString& release,
                                 HString& errorText) const;
  // The edit exit: converts value in place between the form the part holds and the form shown
  // (direction 1 de-edits, any other value edits), for a control of height and width in the part
  // partName. 1 done, 0 failed with errorText; refill and rebuild as the exit sets them. Without a
  // processing object there is no exit to ask: nothing is done (0), as this default answers.
  int edit(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
           const HString& partName, int direction, HString& value,
           const KytAPIFieldReference& reference, int height, int width, HString& errorText,
           int& refill, int& rebuild) const;

  // The type of a whole network text: 0 failed (errorText says why where the exit layer can
  // tell), 1 determined, 2 not determined by this rule. Without the rule exit layer no exit
  // determines it, as this default answers.
  int determineMessageId(int exitNumber, const HString& controlData, const HString& networkText,
                         HString& category, HString& messageType, HString& version,
                         HString& release, HString& errorText) const;
  // The check exits of the part partName. Without a processing object there is no exit to ask,
  // as these defaults answer: every cross-field rule is unknown (0, errorText says so), every
  // subfield rule is unknown and rejects the value (1 with valid 0), the message check adds
  // nothing.
  // crossFieldCheck: 0 failed; else returnCode nonzero when the rule's condition holds, reference
  // moved to the data concerned if the exit wishes. Its text is kept unmade: most rules that do
  // not hold explain why to a result nobody reads.
  int crossFieldCheck(int ruleNumber, const HString& controlData,
                      KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
                      DeferredText& errorText, KytAPIFieldReference& reference) const;
  // subfieldCheck: 0 failed to run; else valid nonzero when the value passes.
  int subfieldCheck(int ruleNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                    const HString& partName, const HString& value,
                    const KytAPIFieldReference& reference, int& valid, HString& errorText) const;
  // messageCheck: only ever appends to errors.
  void messageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                    KytAPIMPMessageErrorList& errors) const;
  // The network mapping's exits of the part partName. Without a processing object there is no
  // exit to ask, as these defaults answer: no network edit exit of the number exists (-1), the
  // separation fails (0) with errorText naming the exit.
  // networkEdit...: 1 done, 0 failed with errorText; from network text the exit may move
  // position, to it change the text.
  int networkEditFromNet(int exitNumber, const HString& controlData,
                         KytAPIMessageProcessing* processing, const HString& partName,
                         const HString& networkId, const HString& networkText, int& position,
                         const KytAPIFieldReference& reference, HString& errorText) const;
  int networkEditToNet(int exitNumber, const HString& controlData,
                       KytAPIMessageProcessing* processing, const HString& partName,
                       const HString& networkId, HString& networkText,
                       const KytAPIFieldReference& reference, HString& errorText) const;
  // separation: how many characters of remainingText the subfield takes (length) and whether
  // this rule decided (applied); 1 done, 0 failed with errorText.
  int separation(int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
                 const HString& partName, const HString& remainingText,
                 const HString& releaseCharacter, int& length, int& applied,
                 HString& errorText) const;
  // The default-setting exit of a default setting group at reference: 1 done, 0 failed with
  // errorText; returnCode is only the customer's. Without a processing object exit 2 (the
  // signed-on user's origin) has no user and sets nothing (1); every other exit fails as an
  // unknown one, as this default answers.
  int defaultSetting(int exitNumber, const HString& controlData,
                     KytAPIMessageProcessing* processing, const HString& partName,
                     const KytAPIFieldReference& reference, HString& errorText,
                     int& returnCode) const;

  // The exits of the data tree of the part partName. Without a processing object there is no
  // exit to ask, as these defaults answer: the tree reads the item itself (read gives 0), the
  // automatic fill, creation and mapping completed stand (1).
  // read: 1 when the exit supplied the value and its return code.
  int read(KytAPIMessageProcessing* processing, const HString& partName, int& returnCode,
           const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
           HString& value) const;
  // kind 0 repeatable sequence, 1 sequence, 2 occurrence, 3 field; operation 1 after a write, 0
  // after an erase; the counts of entries before and after.
  int automaticFillForCreate(int exitNumber, const HString& controlData,
                             KytAPIMessageProcessing* processing, const HString& partName,
                             KytAPIFieldReference reference, int operation, int kind,
                             HString& errorText, const CMessage* definition, int before,
                             int after) const;
  // Once a new part holds its default settings: its result is the creation's.
  int creationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                        const HString& category, const HString& messageType, const HString& version,
                        const HString& release, HString& errorText) const;
  // Once a part was mapped from or to network text: 1 the mapping stands, 0 it fails with
  // errorText; to network the exit may change the text.
  int mappingFromNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                              const HString& network, const HString& text, const HString& category,
                              const HString& messageType, const HString& version,
                              const HString& release, HString& errorText) const;
  int mappingToNetCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                            const HString& network, HString& text, const HString& category,
                            const HString& messageType, const HString& version,
                            const HString& release, HString& errorText) const;

protected:
  // What each exit answers, asked by its entry above once the call is counted: an implementation
  // overrides these, so that no call of it goes uncounted. The defaults are those described above.
  virtual int answerCharacterSetCheck(int exitNumber, const HString& controlData,
                                      const HString& text, int& valid,
                                      HString& errorText) const = 0;
  virtual int answerCurrency(const KytAPIMessageProcessing* processing, const HString& code,
                             HString& errorText, int& found, int& decimals) const = 0;
  virtual int answerAutomaticFillForCreateActive(int exitNumber, const HString& controlData,
                                                 KytAPIMessageProcessing* processing,
                                                 const HString& partName,
                                                 const KytAPIFieldReference& reference, int& active,
                                                 HString& errorText) const;
  virtual int answerLiteralDisplayedInCreate(int exitNumber, const HString& controlData,
                                             KytAPIMessageProcessing* processing,
                                             const HString& partName,
                                             const KytAPIFieldReference& reference,
                                             const HString& optionLetters, HString& literal,
                                             HString& errorText) const;
  virtual int answerComparison(int exitNumber, const HString& controlData, const HString& first,
                               const HString& second, int& equal, HString& errorText) const;
  virtual int answerExpansion(int exitNumber, const HString& controlData,
                              KytAPIMessageProcessing* processing, const HString& partName,
                              const HString& value, const KytAPIFieldReference& reference,
                              HSequence<HString>& lines, HString& errorText) const;
  virtual int answerPrompt(int exitNumber, const HString& controlData,
                           KytAPIMessageProcessing* processing, const HString& partName,
                           const KytAPIFieldReference& reference, ScreenPromptList& prompts,
                           HString& errorText) const;
  virtual int answerDetermineImbeddedMessageId(
      int exitNumber, const HString& controlData, KytAPIMessageProcessing* processing,
      const HString& partName, const KytAPIFieldReference& reference, HString& category,
      HString& messageType, HString& version, HString& release, HString& errorText) const;
  virtual int answerEdit(int exitNumber, const HString& controlData,
                         KytAPIMessageProcessing* processing, const HString& partName,
                         int direction, HString& value, const KytAPIFieldReference& reference,
                         int height, int width, HString& errorText, int& refill,
                         int& rebuild) const;
  virtual int answerDetermineMessageId(int exitNumber, const HString& controlData,
                                       const HString& networkText, HString& category,
                                       HString& messageType, HString& version, HString& release,
                                       HString& errorText) const;
  virtual int answerCrossFieldCheck(int ruleNumber, const HString& controlData,
                                    KytAPIMessageProcessing* processing, const HString& partName,
                                    int& returnCode, DeferredText& errorText,
                                    KytAPIFieldReference& reference) const;
  virtual int answerSubfieldCheck(int ruleNumber, const HString& controlData,
                                  KytAPIMessageProcessing* processing, const HString& partName,
                                  const HString& value, const KytAPIFieldReference& reference,
                                  int& valid, HString& errorText) const;
  virtual void answerMessageCheck(KytAPIMessageProcessing* processing, const HString& partName,
                                  KytAPIMPMessageErrorList& errors) const;
  virtual int answerNetworkEditFromNet(int exitNumber, const HString& controlData,
                                       KytAPIMessageProcessing* processing, const HString& partName,
                                       const HString& networkId, const HString& networkText,
                                       int& position, const KytAPIFieldReference& reference,
                                       HString& errorText) const;
  virtual int answerNetworkEditToNet(int exitNumber, const HString& controlData,
                                     KytAPIMessageProcessing* processing, const HString& partName,
                                     const HString& networkId, HString& networkText,
                                     const KytAPIFieldReference& reference,
                                     HString& errorText) const;
  virtual int answerSeparation(int exitNumber, const HString& controlData,
                               KytAPIMessageProcessing* processing, const HString& partName,
                               const HString& remainingText, const HString& releaseCharacter,
                               int& length, int& applied, HString& errorText) const;
  virtual int answerDefaultSetting(int exitNumber, const HString& controlData,
                                   KytAPIMessageProcessing* processing, const HString& partName,
                                   const KytAPIFieldReference& reference, HString& errorText,
                                   int& returnCode) const;
  virtual int answerRead(KytAPIMessageProcessing* processing, const HString& partName,
                         int& returnCode, const KytAPIFieldReference& reference,
                         KytAPIMessageManipulationReport& report, HString& value) const;
  virtual int answerAutomaticFillForCreate(int exitNumber, const HString& controlData,
                                           KytAPIMessageProcessing* processing,
                                           const HString& partName, KytAPIFieldReference reference,
                                           int operation, int kind, HString& errorText,
                                           const CMessage* definition, int before, int after) const;
  virtual int answerCreationCompleted(KytAPIMessageProcessing* processing, const HString& partName,
                                      const HString& category, const HString& messageType,
                                      const HString& version, const HString& release,
                                      HString& errorText) const;
  virtual int answerMappingFromNetCompleted(KytAPIMessageProcessing* processing,
                                            const HString& partName, const HString& network,
                                            const HString& text, const HString& category,
                                            const HString& messageType, const HString& version,
                                            const HString& release, HString& errorText) const;
  virtual int answerMappingToNetCompleted(KytAPIMessageProcessing* processing,
                                          const HString& partName, const HString& network,
                                          HString& text, const HString& category,
                                          const HString& messageType, const HString& version,
                                          const HString& release, HString& errorText) const;
};

// The exits of the rules storage, answered through the customer exit library. The rule exit
// layer defines them, so a build without that layer does not link.
KYT_EXPORT const RuleExits& rulesStorageExits();
// Whether their read exit, asked for a part of processing, can reach no part: without a processing
// object, or while the customer library bound has the shipped read exit, which does nothing.
KYT_EXPORT bool rulesStorageReadReachesNoPart(const KytAPIMessageProcessing* processing);
// Whether those exits, called without a processing object, answer from their arguments alone:
// while every exit of the customer library bound that the shipped one leaves to the rules is the
// shipped form, and its calls are not traced.
KYT_EXPORT bool rulesStorageExitsAnswerFromTheirArguments();
// How many calls this thread has made of the rule exits so far, the rules storage's among them:
// each exit's entry counts it, whatever answers.
KYT_EXPORT std::uint64_t rulesStorageExitCalls();
