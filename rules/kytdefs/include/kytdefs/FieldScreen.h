// The controls of a field's screen definition: literal, text edit, expansion and list box, each a
// common part (position, print line, size, editable setting, rebuild flags, related expansions)
// followed by the fields of its kind. The screen objects read these members directly.
#pragma once

#include <kytdefs/PrintOutput.h>

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>
#include <kytprim/ScreenPrompt.h>

#include <halden/HString.h>

class CBufferList;
class CBufferPairList;
class DPrintOutput;
class CCharacterSet;
class CCheckList;
class CExpressionList;
class CPromptList;
class CRelatedExpansionControlList;
class DClientRules;
class KytAPIFieldReference;
struct CheckContext;
struct FieldViewBuild;

// Message numbers raised while the screen definitions load or run.
namespace kytmtg {
inline constexpr int characterSetNotFound = 9304;
} // namespace kytmtg
namespace kytmp {
inline constexpr int characterNotInSet = 2169;
} // namespace kytmp

// How editable a control is.
enum FieldScreenEditable : int {
  editableByRequest = 0,
  editableNever = 1,
  editableAlways = 2,
  editableConditional = 3
};

class KYT_EXPORT CFieldScreen : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"211"};

  // The common part record: 1 read, 0 another code (no text) or a failing sub-rule (its text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  int column() const { return column_.get(); }
  int line() const { return line_.get(); }
  int printLine() const { return printLine_.get(); }
  // Adds text at column of print line printLine + 1: behind blanks up to the column, or right
  // behind what the line holds already. An empty text adds nothing.
  void addLine(HKeySortedSet<DPrintOutput, int>& lines, const HString& text, int column,
               int printLine) const;
  // Adds the CR LF separated pieces of value on consecutive print lines from printLine.
  void addLines(HKeySortedSet<DPrintOutput, int>& lines, const HString& value, int column,
                int printLine) const;
  int height() const { return height_.get(); }
  int width() const { return width_.get(); }
  int editable() const { return editable_.get(); }
  int determineMessageTypeForImbeddedMessagesWhenChanged() const { return redetermine_.get(); }
  int rebuildWhenChanged() const { return rebuild_.get(); }
  CCheckList* conditionalEditableList() const { return conditionalEditableList_.get(this); }
  void setConditionalEditableList(const CCheckList* list) {
    conditionalEditableList_.set(this, list);
  }
  CExpressionList* conditionalEditableExpressionList() const {
    return conditionalEditableExpressionList_.get(this);
  }
  void setConditionalEditableExpressionList(const CExpressionList* list) {
    conditionalEditableExpressionList_.set(this, list);
  }
  CRelatedExpansionControlList* relatedExpansionControls() const {
    return relatedExpansionControls_.get(this);
  }
  void setRelatedExpansionControls(const CRelatedExpansionControlList* list) {
    relatedExpansionControls_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(column_, line_, printLine_, height_, width_, editable_,
                    conditionalEditableList_, conditionalEditableExpressionList_, redetermine_,
                    rebuild_, relatedExpansionControls_);
  }

private:
  ArenaSigned column_;
  ArenaSigned line_;
  ArenaSigned printLine_;
  ArenaSigned height_;
  ArenaSigned width_;
  ArenaSigned editable_;
  ArenaRef<CCheckList> conditionalEditableList_;
  ArenaRef<CExpressionList> conditionalEditableExpressionList_;
  ArenaSigned redetermine_;
  ArenaSigned rebuild_;
  ArenaRef<CRelatedExpansionControlList> relatedExpansionControls_;
};

class KYT_EXPORT CFieldScreenLiteral : public CFieldScreen {
public:
  static constexpr RecordCode recordCode{"212"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Appends the static text: 1.
  int buildView(FieldViewBuild& build) const;

  int fromLiteralList() const { return fromLiteralList_.get(); }
  int unusedFlag() const { return unusedFlag_.get(); }
  // 0 left, 1 centred, 2 right.
  int alignment() const { return alignment_.get(); }
  int literalIndex() const { return literalIndex_.get(); }
  HString literal() const { return literal_.text(this); }
  int print(HKeySortedSet<DPrintOutput, int>& lines, const CheckContext& context,
            KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
            const HString& option) const;
  const CBuffer* literalPointer() const { return literal_.get(this); }
  void setLiteralPointer(const CBuffer* buffer) { literal_.set(this, buffer); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CFieldScreen::arenaMembers(),
        std::tie(fromLiteralList_, unusedFlag_, alignment_, literal_, literalIndex_));
  }

private:
  ArenaSigned fromLiteralList_;
  ArenaSigned unusedFlag_;
  ArenaSigned alignment_;
  ArenaText literal_;
  ArenaSigned literalIndex_;
};

// What a text edit shows.
enum FieldScreenItemKind : int {
  itemOption = 0,
  itemSubfield = 1,
  itemSubfieldLines = 2,
  itemDataAreaLines = 3
};
// How a text edit offers prompts.
enum FieldScreenPromptKind : int { promptNone = 0, promptByList = 1, promptByExit = 2 };

class KYT_EXPORT CFieldScreenTextEdit : public CFieldScreen {
public:
  static constexpr RecordCode recordCode{"216"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int isAnOptionDefinition() const { return itemKind() == itemOption ? 1 : 0; }
  // Appends the entry field or multi-line edit: 1, or 0 with the text of a failing condition or
  // exit.
  int buildView(FieldViewBuild& build) const;
  void buildFieldReference(KytAPIFieldReference& reference) const;

  // Editing services: the typed characters (upper-cased in place where the control asks for it)
  // 1 accepted, 0 refused with error; retyped data compared (by the comparison exit of the
  // tree's rules); the prompts offered; whether any is.
  int characterKeyPress(HString& characters, HString& error) const;
  int verifyRetypeData(const CheckContext& context, const HString& first, const HString& second,
                       int& equal, HString& error) const;
  int fillPromptList(ScreenPromptList& prompts, const HString& value, const HString& optionLetters,
                     const CheckContext& context, const KytAPIFieldReference& reference,
                     HString& error) const;
  int hasAPrompt(const CheckContext& context, const KytAPIFieldReference& reference) const;
  int print(HKeySortedSet<DPrintOutput, int>& lines, const CheckContext& context,
            KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
            const HString& option) const;

  int itemKind() const { return itemKind_.get(); }
  int dataArea() const { return dataArea_.get(); }
  int subfield() const { return subfield_.get(); }
  int modeValue() const { return modeValue_.get(); }
  int editExit() const { return editExit_.get(); }
  int verifyExit() const { return verifyExit_.get(); }
  int upperCase() const { return upperCase_.get(); }
  int characterSetCheck() const { return characterSetCheck_.get(); }
  int promptKind() const { return promptKind_.get(); }
  int promptExit() const { return promptExit_.get(); }
  int promptAppends() const { return promptAppends_.get(); }
  int createFill() const { return createFill_.get(); }
  int createLiteralIndex() const { return createLiteralIndex_.get(); }
  int createLiteralExit() const { return createLiteralExit_.get(); }
  int createFillActiveExit() const { return createFillActiveExit_.get(); }

  const CCharacterSet* characterSet() const { return characterSet_.get(this); }
  void setCharacterSet(const CCharacterSet* set) { characterSet_.set(this, set); }
  CPromptList* promptList() const { return promptList_.get(this); }
  void setPromptList(const CPromptList* list) { promptList_.set(this, list); }

  HString editExitControlData() const { return editExitControlData_.text(this); }
  HString verifyExitControlData() const { return verifyExitControlData_.text(this); }
  HString promptExitControlData() const { return promptExitControlData_.text(this); }
  HString shortFlyOverHelp() const { return shortFlyOverHelp_.text(this); }
  HString longFlyOverHelp() const { return longFlyOverHelp_.text(this); }
  HString literalUsedInCreate() const { return literalUsedInCreate_.text(this); }
  HString filledInCreateLiteralIsSetByExitControlData() const {
    return createLiteralExitControlData_.text(this);
  }
  HString filledInCreateIsCustomizableByExitControlData() const {
    return createFillActiveExitControlData_.text(this);
  }

  const CBuffer* editExitControlDataPointer() const { return editExitControlData_.get(this); }
  void setEditExitControlDataPointer(const CBuffer* b) { editExitControlData_.set(this, b); }
  const CBuffer* verifyExitControlDataPointer() const { return verifyExitControlData_.get(this); }
  void setVerifyExitControlDataPointer(const CBuffer* b) { verifyExitControlData_.set(this, b); }
  const CBuffer* promptExitControlDataPointer() const { return promptExitControlData_.get(this); }
  void setPromptExitControlDataPointer(const CBuffer* b) { promptExitControlData_.set(this, b); }
  const CBuffer* shortFlyOverHelpPointer() const { return shortFlyOverHelp_.get(this); }
  void setShortFlyOverHelpPointer(const CBuffer* b) { shortFlyOverHelp_.set(this, b); }
  const CBuffer* longFlyOverHelpPointer() const { return longFlyOverHelp_.get(this); }
  void setLongFlyOverHelpPointer(const CBuffer* b) { longFlyOverHelp_.set(this, b); }
  const CBuffer* literalUsedInCreatePointer() const { return literalUsedInCreate_.get(this); }
  void setLiteralUsedInCreatePointer(const CBuffer* b) { literalUsedInCreate_.set(this, b); }
  const CBuffer* filledInCreateLiteralIsSetByExitControlDataPointer() const {
    return createLiteralExitControlData_.get(this);
  }
  void setFilledInCreateLiteralIsSetByExitControlDataPointer(const CBuffer* b) {
    createLiteralExitControlData_.set(this, b);
  }
  const CBuffer* filledInCreateIsCustomizableByExitControlDataPointer() const {
    return createFillActiveExitControlData_.get(this);
  }
  void setFilledInCreateIsCustomizableByExitControlDataPointer(const CBuffer* b) {
    createFillActiveExitControlData_.set(this, b);
  }

private:
  int extractCharacterSet(HString& text, int& position, HString& error, DClientRules& rules);
  int extractPrompt(HString& text, int& position, HString& error, DClientRules& rules);
  void extractCreateFill(HString& text, int& position, DClientRules& rules);

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(
        CFieldScreen::arenaMembers(),
        std::tie(itemKind_, dataArea_, subfield_, modeValue_, editExit_, editExitControlData_,
                 verifyExit_, verifyExitControlData_, upperCase_, characterSetCheck_, characterSet_,
                 promptKind_, promptList_, promptExit_, promptExitControlData_, promptAppends_,
                 shortFlyOverHelp_, longFlyOverHelp_, createFill_, createLiteralIndex_,
                 literalUsedInCreate_, createLiteralExit_, createLiteralExitControlData_,
                 createFillActiveExit_, createFillActiveExitControlData_));
  }

private:
  ArenaSigned itemKind_;
  ArenaSigned dataArea_;
  ArenaSigned subfield_;
  ArenaSigned modeValue_;
  ArenaSigned editExit_;
  ArenaText editExitControlData_;
  ArenaSigned verifyExit_;
  ArenaText verifyExitControlData_;
  ArenaSigned upperCase_;
  ArenaSigned characterSetCheck_;
  ArenaRef<const CCharacterSet> characterSet_;
  ArenaSigned promptKind_;
  ArenaRef<CPromptList> promptList_;
  ArenaSigned promptExit_;
  ArenaText promptExitControlData_;
  ArenaSigned promptAppends_;
  ArenaText shortFlyOverHelp_;
  ArenaText longFlyOverHelp_;
  ArenaSigned createFill_;
  ArenaSigned createLiteralIndex_;
  ArenaText literalUsedInCreate_;
  ArenaSigned createLiteralExit_;
  ArenaText createLiteralExitControlData_;
  ArenaSigned createFillActiveExit_;
  ArenaText createFillActiveExitControlData_;
};

class KYT_EXPORT CFieldScreenExpansion : public CFieldScreen {
public:
  static constexpr RecordCode recordCode{"217"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // Appends the expansion: 1.
  int buildView(FieldViewBuild& build) const;
  // The expansion text of the item the control names, at most height lines joined by CR LF; text
  // stays as passed when the exit gives no lines or no prompt matches the value.
  int getExpansionData(KytAPIFieldReference reference, const CheckContext& context, HString& text,
                       HString& error) const;
  int print(HKeySortedSet<DPrintOutput, int>& lines, const CheckContext& context,
            KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
            const HString& option) const;

  int dataArea() const { return dataArea_.get(); }
  int subfield() const { return subfield_.get(); }
  // 0 by the expansion exit, any other value by the prompt list.
  int expansionKind() const { return expansionKind_.get(); }
  int expansionExit() const { return expansionExit_.get(); }
  HString expansionExitControlData() const { return expansionExitControlData_.text(this); }
  const CBuffer* expansionExitControlDataPointer() const {
    return expansionExitControlData_.get(this);
  }
  void setExpansionExitControlDataPointer(const CBuffer* b) {
    expansionExitControlData_.set(this, b);
  }
  CPromptList* promptList() const { return promptList_.get(this); }
  void setPromptList(const CPromptList* list) { promptList_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CFieldScreen::arenaMembers(),
                          std::tie(dataArea_, subfield_, expansionKind_, expansionExit_,
                                   expansionExitControlData_, promptList_));
  }

private:
  ArenaSigned dataArea_;
  ArenaSigned subfield_;
  ArenaSigned expansionKind_;
  ArenaSigned expansionExit_;
  ArenaText expansionExitControlData_;
  ArenaRef<CPromptList> promptList_;
};

class KYT_EXPORT CFieldScreenListBox : public CFieldScreen {
public:
  static constexpr RecordCode recordCode{"213"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int print(HKeySortedSet<DPrintOutput, int>& lines, const CheckContext& context,
            KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
            const HString& option) const;

  // Appends the list box: 1, or 0 with the text of a failing condition.
  int buildView(FieldViewBuild& build) const;
  void buildFieldReference(KytAPIFieldReference& reference) const;

  int dataArea() const { return dataArea_.get(); }
  int subfield() const { return subfield_.get(); }
  int editExit() const { return editExit_.get(); }
  int fullHeight() const { return fullHeight_.get(); }
  // Pairs of stored value and shown text.
  CBufferPairList* values() const { return values_.get(this); }
  void setValues(const CBufferPairList* values) { values_.set(this, values); }
  HString editExitControlData() const { return editExitControlData_.text(this); }
  HString shortFlyOverHelp() const { return shortFlyOverHelp_.text(this); }
  HString longFlyOverHelp() const { return longFlyOverHelp_.text(this); }
  const CBuffer* editExitControlDataPointer() const { return editExitControlData_.get(this); }
  void setEditExitControlDataPointer(const CBuffer* b) { editExitControlData_.set(this, b); }
  const CBuffer* shortFlyOverHelpPointer() const { return shortFlyOverHelp_.get(this); }
  void setShortFlyOverHelpPointer(const CBuffer* b) { shortFlyOverHelp_.set(this, b); }
  const CBuffer* longFlyOverHelpPointer() const { return longFlyOverHelp_.get(this); }
  void setLongFlyOverHelpPointer(const CBuffer* b) { longFlyOverHelp_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tuple_cat(CFieldScreen::arenaMembers(),
                          std::tie(dataArea_, subfield_, values_, editExit_, editExitControlData_,
                                   fullHeight_, shortFlyOverHelp_, longFlyOverHelp_));
  }

private:
  ArenaSigned dataArea_;
  ArenaSigned subfield_;
  ArenaRef<CBufferPairList> values_;
  ArenaSigned editExit_;
  ArenaText editExitControlData_;
  ArenaSigned fullHeight_;
  ArenaText shortFlyOverHelp_;
  ArenaText longFlyOverHelp_;
};

static_assert(sizeof(CFieldScreen) == 44 && alignof(CFieldScreen) == 1);
static_assert(sizeof(CFieldScreenLiteral) == 64 && alignof(CFieldScreenLiteral) == 1);
static_assert(sizeof(CFieldScreenTextEdit) == 144 && alignof(CFieldScreenTextEdit) == 1);
static_assert(sizeof(CFieldScreenExpansion) == 68 && alignof(CFieldScreenExpansion) == 1);
static_assert(sizeof(CFieldScreenListBox) == 76 && alignof(CFieldScreenListBox) == 1);
