// The run-time data of one message part: its data tree, the definition it follows and the
// addressing by field reference through which every layer reads, writes, queries and erases.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class CMessage;
class CMessageIndexImbeddedInSequenceList;
class CRules;
class DDataList;
class DDataElementField;
class CMessageMessageField;
struct DReadCursor;
struct DResolvedTarget;
class CMessageControlList;
class DRetypeList;
class DScreenMessage;
class HFlyOverHelpHandler;
class HFont;
class HFrameWindow;
class HViewPort;
class KytAPIMPMessageErrorList;
class KytAPIMessageProcessing;
class KytCProfile;
struct ScreenMessageMaker;
class KytMAPI;
class KytMWMessageProcessingNotification;
class RuleExits;
class CheckMessageAccess;
class SubfieldVisitor;
struct CheckContext;
class DMessage;
struct DeterminedMessageId;

// The context of the part, or one answered as without data when there is none.
KYT_EXPORT CheckContext checkContextOf(const DMessage* message);

class KYT_EXPORT DMessage {
public:
  // The part calls the rule exits of its rules storage and its checks read it through the data
  // tree's access; a part handed exits or an access of its own uses those (a copy keeps them).
  DMessage();
  explicit DMessage(const RuleExits& exits);
  DMessage(const RuleExits& exits, CheckMessageAccess& access);
  DMessage(const DMessage& other);
  DMessage& operator=(const DMessage& other);
  virtual ~DMessage();

  // Status codes of the addressing.
  enum Status {
    messageLevelUnknown = 1,
    messageLevelRSLevels = 2,
    notInIndex = 3,
    rsLevels = 4,
    insertNotRS = 12,
    noDefinition = 13,
  };

  // Discards the data and follows the definition of that category and id, with its default
  // settings applied: 0 with the text when that fails, else the creation exit's result.
  int createMessage(const HString& category, const HString& messageType, const HString& version,
                    const HString& release, HString& error);

  // Adds every checking error of the part to errors, those of fields still to be keyed again
  // first: 1 when errors is empty afterwards (errors already in it count), else 0.
  int checkMessage(KytAPIMPMessageErrorList& errors) const;
  // The screen layout of that id among the definition's screen definitions; null with the
  // error text when there is none.
  const CMessageControlList* getScreenList(const HString& layoutId, HString& error) const;
  // Appends the part's print lines through the layout ("" its default layout), then the block of
  // its checking errors when it has any: 1, or 0 with the error text.
  int print(HString& out, const HString& layoutId, int onlyFieldsWithData, HString& error) const;

  // Determines the type of the network text, follows its definition and reads the text into the
  // data tree; position comes back at the character reached. network "" is the definition's
  // default network. 0 with the error text (the data list empty), else 1 or, with callExit, the
  // mapping exit's result.
  int mapFromNet(HString network, const HString& text, HString& error, int& position, int callExit);
  // Writes the part's network text from a copy of it, checks that the text is recognised as the
  // same message and reads back; the part itself is not touched. 0 with the error text, else
  // the mapping exit's result.
  int mapToNet(HString network, HString& text, HString& error) const;

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int eraseChangedImbeddedMessages);
  // write for a caller that never reads the report (the mapping from network text): the report
  // may be left half filled.
  int writeUnreported(int& status, const KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport& scratch, const HString& data);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const;
  // Where the last read or query of the field the reference names found it, as the next read of
  // it would go straight there; null when this thread has it no more.
  const DReadCursor* rememberedRead(const KytAPIFieldReference& reference) const;
  // The field a read of the reference reaches, found straight in the top list or in an occurrence
  // of a repeatable sequence there, with its layout entry; found is false where only the read's
  // walk can tell (sequences, nested repeatable sequences, imbedded messages).
  const DDataElementField* topLevelField(const KytAPIFieldReference& reference,
                                         const CMessageMessageField*& entry, bool& found) const;
  // Whether a read asks no exit: the part's exits are the rules storage's own and their read exit
  // answers nothing for it (no processing object, or the shipped library's exit untraced). Such a
  // read of a field that topLevelField finds is answered straight from the tree.
  bool readAsksNoExit() const;
  // The subfields 1 to count of the data area the visitor's references name, read one after the
  // other as read reads them and handed to the visitor until it answers false, the field found
  // once. False, with none handed, where read would not answer them straight from the tree.
  bool readSubfieldsStraight(int count, KytAPIMessageManipulationReport& report, HString& value,
                             SubfieldVisitor& visitor) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            int eraseChangedImbeddedMessages);
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report);

  // Checks the reference against the message index of the definition at that message level.
  // At the reference's last level, found (when given) receives the entries the check found.
  static int validateNamePositionRSLevelAndFillBasicStatusInformation(
      int& status, const KytAPIFieldReference& reference, KytAPIMessageManipulationReport& report,
      const CMessage* definition, int level, DResolvedTarget* found = nullptr);
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels) const;
  int getRSNumbers(const KytAPIFieldReference& reference, HSequence<int>& numbers) const;
  // The sequences and repeatable sequences that enclose the item, from the definition of the
  // reference's message levels; null when none is known.
  const CMessageIndexImbeddedInSequenceList* getImbeddedInSequenceList(
      const KytAPIFieldReference& reference) const;
  // An alias subfield of the reference becomes its number under the field's option letter;
  // digits stay as they are. 0 when the field or the alias is unknown.
  int convertSubfieldAlias(KytAPIFieldReference& reference) const;
  HString messageTitle() const;

  // Discards the data and follows this definition, found in that category (creation and
  // mapping start here).
  void useDefinition(const HString& category, const CMessage* definition);

  // 1 when the imbedded messages whose type a change decides may keep or lose their data as
  // eraseChangedImbeddedMessages allows, 0 when the change must be taken back. The definitions'
  // re-check runs through the data tree links.
  virtual int recheckImbeddedTypes(int eraseChangedImbeddedMessages);

  // The formatted view of the part. buildView replaces the view by one built from the layout
  // ("" the definition's default) and throws HException with the error text when there is no
  // such layout or the build fails; the focus returns to the field that had it. A retype request
  // builds the retype list once. The root is made by screens.
  void buildView(const ScreenMessageMaker& screens, HFrameWindow* frame, HViewPort* viewPort,
                 unsigned long& nextWindowId, KytMWMessageProcessingNotification* notification,
                 HFlyOverHelpHandler* flyOverHelp, const HString& layoutId, int operation,
                 HFont* font, KytCProfile* profile, int onlyFieldsWithData, int expanded);
  void deleteView();
  // Without a view these do nothing.
  void setFocusByReference(const KytAPIFieldReference& reference);
  void collapseAll();
  void expandAll();
  void cut();
  void copy();
  void paste();
  // A new retype list filled by the definition.
  void buildRetypeDataList();
  DScreenMessage* screenMessage() const { return screenMessage_; }

  KytMAPI* owner() const { return owner_; }
  void setOwner(KytMAPI* owner) { owner_ = owner; }
  // The processing object that owns the part, null when none; and the part's name.
  KytAPIMessageProcessing* processing() const;
  HString partName() const;
  const RuleExits& ruleExits() const { return *exits_; }
  // What the check rules, default settings and screen walks of the part read: the part itself,
  // through the access it was handed.
  CheckContext checkContext() const;
  CRules* rules() const { return rules_; }
  void setRules(CRules* rules) { rules_ = rules; }
  const DDataList* dataList() const { return dataList_; }
  const HString& category() const { return category_; }
  const CMessage* message() const { return message_; }
  int hasChanged() const { return hasChanged_; }
  void setHasChanged(int changed) { hasChanged_ = changed; }
  int operation() const { return operation_; }
  void setOperation(int operation) { operation_ = operation; }
  int onlyFieldsWithData() const { return onlyFieldsWithData_; }
  void setOnlyFieldsWithData(int only) { onlyFieldsWithData_ = only; }
  int defaultSettingActive() const { return defaultSettingActive_; }
  void setDefaultSettingActive(int active) { defaultSettingActive_ = active; }
  int mappingFromNetActive() const { return mappingFromNetActive_; }
  // Null until a retype request builds it.
  const DRetypeList* retypeList() const { return retypeList_; }
  // The screen objects count the attempts and take out the verified entries.
  DRetypeList* retypeList() { return retypeList_; }
  void setMappingFromNetActive(int active) { mappingFromNetActive_ = active; }

private:
  int writeData(int& status, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report, const HString& data, int mode,
                int modeValue, int eraseChangedImbeddedMessages, bool reportWanted);
  // mapFromNet; a read-back (readBack) of a text that this thread last mapped from network text
  // with the same rules, definition and owner, asking no exit on the way, is known to map again
  // and is not walked a second time.
  // known: the text's determination, already made by rules that asked nothing of the part they
  // were given nor any exit, so that it would come out the same here.
  int mapFromNetText(HString network, const HString& text, HString& error, int& position,
                     int callExit, int readBack, const DeterminedMessageId* known = nullptr);

  const RuleExits* exits_;
  CheckMessageAccess* access_;
  KytMAPI* owner_ = nullptr;
  CRules* rules_ = nullptr;
  DDataList* dataList_ = nullptr;
  HString category_;
  const CMessage* message_ = nullptr;
  int hasChanged_ = 0;
  int operation_ = 0;
  int onlyFieldsWithData_ = 0;
  DRetypeList* retypeList_ = nullptr;
  int defaultSettingActive_ = 0;
  int mappingFromNetActive_ = 0;
  DScreenMessage* screenMessage_ = nullptr;
};
