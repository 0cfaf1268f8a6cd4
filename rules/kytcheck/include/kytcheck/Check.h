// The common part of every check kind: where the tested data comes from, how the reference to
// read is derived from the caller's, the perform-only-when condition and the part of the value
// tested; its readers of the message data; and the comparison of two values that the check kinds
// and the rule exits share. A plain check (record "121" alone) tests nothing.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Buffer.h>
#include <kytprim/DeferredText.h>
#include <kytprim/Environment.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <utility>
#include <vector>

class CCheckList;
class CExpressionList;
class CIntegerList;
class CMessageLevelList;
class DClientRules;
struct CheckContext;
class DRelatedDataList;
class DResultList;
class KytAPIFieldReference;
class KytAPIFieldReferenceList;

// What one check call was handed, the same for each of its shared steps: made where a kind's
// check begins and handed down.
struct CheckCall {
  const HString& data;
  const HString& networkText;
  int& position;
  DRelatedDataList& relatedData;
  int direction;
  const CheckContext& context;
  HString& errorText;
};

// Check outcomes: the condition holds, does not hold or the check was skipped, error (text set).
enum CheckOutcome : int { checkHolds = 0, checkFails = 1, checkError = 2 };

class KYT_EXPORT CCheck : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"121"};

  // Relation of the first operand to the second, as the check records code it.
  enum ComparisonOperator : int {
    equal = 0,
    notEqual = 1,
    less = 2,
    lessOrEqual = 3,
    greaterOrEqual = 4,
    greater = 5,
  };

  // How both operands are read.
  enum ComparisonType : int {
    string = 0,
    hexadecimal = 1,
    decimal = 2,
    europeanAmount = 3,
    americanAmount = 4,
    europeanAmountWithDelimiters = 5,
    americanAmountWithDelimiters = 6,
    alphanumeric = 7,
    alphanumericEbcdic = 8,
  };

  // Where the tested data comes from.
  enum ConditionSource : int {
    messagePresent = 0,
    messageType = 1,
    versionSource = 2,
    releaseSource = 3,
    occurrencesInRS = 4,
    fieldPresent = 5,
    optionSource = 6,
    dataAreaPresent = 7,
    subfieldPresent = 8,
    subfieldSource = 9,
    mappingDirection = 10,
    networkBuffer = 11,
    relatedDataSource = 12,
    compareSubfields = 13,
    sequencePresent = 14,
    fieldPresentInOccurrences = 15,
    crossFieldUserExit = 16,
    messageCategory = 17,
    queueFunctionRelated = 18,
    environmentVariable = 19,
    userRecordVariable = 20,
    operatingPlatform = 21,
    fieldPositionSource = 22,
  };

  // 1 when a relates to b as the operator says, 0 when not. A sign of 0 makes an integer or
  // amount operand negative. An empty or unreadable operand, an unknown operator and an unknown
  // type all give 1: the callers take a comparison that cannot be made as holding.
  static int compare(int positiveA, const HString& a, int positiveB, const HString& b,
                     int comparisonOperator, int comparisonType);

  // Reads the common record at position: 1 read, 0 another record code (position unchanged) or a
  // shared sub-rule failed.
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);

  // checkHolds perform the check, checkFails skip it, checkError a perform-only-when check
  // failed (errorText set).
  int performTest(const CheckCall& call, const KytAPIFieldReference& reference) const;

  // Turns reference (the caller's on entry) into the reference to read: 1 built; 0 with absent
  // set to 1 when it lies outside the message; 0 with errorText set on a misfit.
  int getReferenceToRead(const CheckContext& context, DRelatedDataList& relatedData,
                         KytAPIFieldReference& reference, HString& errorText, int& absent) const;
  // checkHolds with the value read (unchanged when there is nothing to read), or checkError. Of
  // the network text no more than needed characters are read: a kind whose verdict depends on
  // the first characters or the length alone says so, so that the identify checks of a walk do
  // not copy the rest of a long message at every step.
  int getData(HString& value, const CheckCall& call, const KytAPIFieldReference& reference,
              std::size_t needed = std::string_view::npos) const;
  // The same at a reference getReferenceToRead has already turned into the one to read, which
  // would turn it the same way again.
  int getDataAt(HString& value, const CheckCall& call, const KytAPIFieldReference& toRead,
                std::size_t needed = std::string_view::npos) const;
  // What a kind that tests characters start..end of its value needs of it: up to end, or all.
  std::size_t neededForPart() const;
  // Adds the related data item of this check: 1, or 0 on error.
  int getRelatedData(const HString& data, DRelatedDataList& relatedData,
                     const KytAPIFieldReference& reference, const CheckContext& context,
                     HString& errorText) const;
  // Appends the non-empty values this check addresses, each with the reference it was read at.
  int getSubfieldListData(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                          const KytAPIFieldReference& reference, const CheckContext& context,
                          HString& errorText) const;
  int getSubfieldListDataForAllInRS(HSequence<HString>& values,
                                    KytAPIFieldReferenceList& references,
                                    KytAPIFieldReference& reference, const CheckContext& context,
                                    HString& errorText, const HSequence<int>& rsNumbers) const;
  // As getSubfieldListData, empty values included, each with its sign (1 positive, 0 negative).
  int getSubfieldListDataAndSign(HSequence<HString>& values, HSequence<int>& signs,
                                 const KytAPIFieldReference& reference, const CheckContext& context,
                                 HString& errorText) const;
  int getSubfieldListDataAndSignForAllInRS(HSequence<HString>& values, HSequence<int>& signs,
                                           KytAPIFieldReference& reference,
                                           const CheckContext& context, HString& errorText,
                                           const HSequence<int>& rsNumbers) const;
  // The 1-based part of value this check tests; appends the texts of start and end to inserts.
  // 1 when the part lies inside the value.
  int setStartEnd(const HString& value, int& start, int& end, HSequence<HString>& inserts) const;
  // 0 the value has length characters; 1 it is longer even without its trailing white space;
  // 2 any other length.
  int checkExcessData(HString value, int length) const;
  // The characters start..end of value, blank-filled beyond its end; empty when end < start.
  static HString partOf(const HString& value, int start, int end);

  HString id() const { return id_.text(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* s) { id_.set(this, s); }
  int conditionSource() const { return conditionSource_.get(); }
  void setConditionSource(int v) { conditionSource_.set(v); }
  int referenceLevel() const { return referenceLevel_.get(); }
  void setReferenceLevel(int v) { referenceLevel_.set(v); }
  HString fieldName() const { return fieldName_.text(this); }
  const CBuffer* fieldNamePointer() const { return fieldName_.get(this); }
  void setFieldNamePointer(const CBuffer* s) { fieldName_.set(this, s); }
  int fieldPosition() const { return fieldPosition_.get(); }
  void setFieldPosition(int v) { fieldPosition_.set(v); }
  int dataArea() const { return dataArea_.get(); }
  void setDataArea(int v) { dataArea_.set(v); }
  HString subfield() const { return subfield_.text(this); }
  const CBuffer* subfieldPointer() const { return subfield_.get(this); }
  void setSubfieldPointer(const CBuffer* s) { subfield_.set(this, s); }
  int RSLevelMode() const { return rsLevelMode_.get(); }
  void setRSLevelMode(int v) { rsLevelMode_.set(v); }
  int RSNumber() const { return rsNumber_.get(); }
  void setRSNumber(int v) { rsNumber_.set(v); }
  int explicitRSLevels() const { return explicitRSLevels_.get(); }
  void setExplicitRSLevels(int v) { explicitRSLevels_.set(v); }
  int RSLevelsUp() const { return rsLevelsUp_.get(); }
  void setRSLevelsUp(int v) { rsLevelsUp_.set(v); }
  const CIntegerList* explicitRSLevel() const { return explicitRSLevel_.get(this); }
  void setExplicitRSLevel(const CIntegerList* list) { explicitRSLevel_.set(this, list); }
  int messageLevelMode() const { return messageLevelMode_.get(); }
  void setMessageLevelMode(int v) { messageLevelMode_.set(v); }
  int explicitMessageLevels() const { return explicitMessageLevels_.get(); }
  void setExplicitMessageLevels(int v) { explicitMessageLevels_.set(v); }
  int messageLevelsUp() const { return messageLevelsUp_.get(); }
  void setMessageLevelsUp(int v) { messageLevelsUp_.set(v); }
  const CMessageLevelList* explicitMessageLevel() const { return explicitMessageLevel_.get(this); }
  void setExplicitMessageLevel(const CMessageLevelList* list) {
    explicitMessageLevel_.set(this, list);
  }
  int partSelection() const { return partSelection_.get(); }
  void setPartSelection(int v) { partSelection_.set(v); }
  int kindOption() const { return kindOption_.get(); }
  void setKindOption(int v) { kindOption_.set(v); }
  int fromTheEnd() const { return fromTheEnd_.get(); }
  void setFromTheEnd(int v) { fromTheEnd_.set(v); }
  int start() const { return start_.get(); }
  void setStart(int v) { start_.set(v); }
  int end() const { return end_.get(); }
  void setEnd(int v) { end_.set(v); }
  const CCheckList* performOnlyWhenList() const { return performOnlyWhenList_.get(this); }
  void setPerformOnlyWhenList(const CCheckList* list) { performOnlyWhenList_.set(this, list); }
  const CExpressionList* performOnlyWhenExpressionList() const {
    return performOnlyWhenExpressionList_.get(this);
  }
  void setPerformOnlyWhenExpressionList(const CExpressionList* list) {
    performOnlyWhenExpressionList_.set(this, list);
  }
  HString relatedId() const { return relatedId_.text(this); }
  const CBuffer* relatedIdPointer() const { return relatedId_.get(this); }
  void setRelatedIdPointer(const CBuffer* s) { relatedId_.set(this, s); }
  int signFlag() const { return signFlag_.get(); }
  void setSignFlag(int v) { signFlag_.set(v); }
  HString sumOfSignSubfield() const { return sumOfSignSubfield_.text(this); }
  const CBuffer* sumOfSignSubfieldPointer() const { return sumOfSignSubfield_.get(this); }
  void setSumOfSignSubfieldPointer(const CBuffer* s) { sumOfSignSubfield_.set(this, s); }
  HString sumOfSignNegativeSign() const { return sumOfSignNegativeSign_.text(this); }
  const CBuffer* sumOfSignNegativeSignPointer() const { return sumOfSignNegativeSign_.get(this); }
  void setSumOfSignNegativeSignPointer(const CBuffer* s) { sumOfSignNegativeSign_.set(this, s); }
  int userVariableSelector() const { return userVariableSelector_.get(); }
  void setUserVariableSelector(int v) { userVariableSelector_.set(v); }

protected:
  // The results every kind records: the check's id with the value, text and reference.
  void record(DResultList& results, int value, const DeferredText& text,
              const KytAPIFieldReference& reference) const;
  // The same with a reference the kind no longer needs, moved into the result.
  void record(DResultList& results, int value, const DeferredText& text,
              KytAPIFieldReference&& reference) const;
  // The same with a text the kind no longer needs either.
  void record(DResultList& results, int value, DeferredText&& text,
              KytAPIFieldReference&& reference) const;
  // Steps 1 and 2 of a kind that reads data: checkHolds with reference turned into the one to
  // read; otherwise the outcome to answer, with the result recorded as the kinds do.
  int prepareCheck(const CheckCall& call, KytAPIFieldReference& reference, DResultList& results,
                   bool& absent) const;
  // Steps 1 to 3: done false with value read at reference (turned into the one to read);
  // done true with the outcome to answer and the result recorded (an absent item holds).
  int readCheckedValue(const CheckCall& call, KytAPIFieldReference& reference, DResultList& results,
                       HString& value, bool& done,
                       std::size_t needed = std::string_view::npos) const;
  // The same for a kind that only looks at its value: checked is the caller's data itself when
  // the check tests its own value, otherwise room with the value read.
  int readCheckedValue(const CheckCall& call, KytAPIFieldReference& reference, DResultList& results,
                       HString& room, const HString*& checked, bool& done,
                       std::size_t needed = std::string_view::npos) const;
  // Whether the check tests the caller's own value, which it is handed without a read.
  bool checksOwnValue() const {
    return conditionSource() == subfieldSource && referenceLevel() == 0;
  }
  // A failure message with its inserts in the order given, made only when it is read.
  DeferredText failure(int number, std::vector<HString> inserts = {}) const;
  // The inserts moved into their list: a braced list would copy each text.
  template <class... Texts>
  static std::vector<HString> insertsOf(Texts&&... texts) {
    std::vector<HString> inserts;
    inserts.reserve(sizeof...(texts));
    (inserts.emplace_back(std::forward<Texts>(texts)), ...);
    return inserts;
  }
  // The bounds setStartEnd gives for a value of that length, without their texts.
  int partBounds(int length, int& start, int& end) const;
  // A bound of the part as failure texts show it: bound is the rule's, at where it falls.
  HString boundText(int bound, int at) const;

private:
  int readValueAt(const KytAPIFieldReference& reference, const CheckContext& context,
                  HString& value, HString& errorText) const;
  int readSign(const KytAPIFieldReference& reference, const CheckContext& context, int& sign,
               HString& errorText) const;
  int appendListValue(HSequence<HString>& values, KytAPIFieldReferenceList& references,
                      const KytAPIFieldReference& reference, const CheckContext& context,
                      HString& errorText) const;
  int appendSignedValue(HSequence<HString>& values, HSequence<int>& signs,
                        const KytAPIFieldReference& reference, const CheckContext& context,
                        HString& errorText) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(id_, conditionSource_, referenceLevel_, fieldName_, fieldPosition_, dataArea_,
                    subfield_, rsLevelMode_, rsNumber_, explicitRSLevels_, rsLevelsUp_,
                    explicitRSLevel_, messageLevelMode_, explicitMessageLevels_, messageLevelsUp_,
                    explicitMessageLevel_, partSelection_, kindOption_, fromTheEnd_, start_, end_,
                    performOnlyWhenList_, performOnlyWhenExpressionList_, relatedId_, signFlag_,
                    sumOfSignSubfield_, sumOfSignNegativeSign_, userVariableSelector_);
  }

private:
  ArenaText id_;
  ArenaSigned conditionSource_;
  ArenaSigned referenceLevel_;
  ArenaText fieldName_;
  ArenaSigned fieldPosition_;
  ArenaSigned dataArea_;
  ArenaText subfield_;
  ArenaSigned rsLevelMode_;
  ArenaSigned rsNumber_;
  ArenaSigned explicitRSLevels_;
  ArenaSigned rsLevelsUp_;
  ArenaRef<const CIntegerList> explicitRSLevel_;
  ArenaSigned messageLevelMode_;
  ArenaSigned explicitMessageLevels_;
  ArenaSigned messageLevelsUp_;
  ArenaRef<const CMessageLevelList> explicitMessageLevel_;
  ArenaSigned partSelection_;
  ArenaSigned kindOption_;
  ArenaSigned fromTheEnd_;
  ArenaSigned start_;
  ArenaSigned end_;
  ArenaRef<const CCheckList> performOnlyWhenList_;
  ArenaRef<const CExpressionList> performOnlyWhenExpressionList_;
  ArenaText relatedId_;
  ArenaSigned signFlag_;
  ArenaText sumOfSignSubfield_;
  ArenaText sumOfSignNegativeSign_;
  ArenaSigned userVariableSelector_;
};

static_assert(sizeof(CCheck) == 28 * 4 && alignof(CCheck) == 1);
