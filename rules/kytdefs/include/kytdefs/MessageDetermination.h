// Message type determination: the determination tables (".DMT") of an installation, their rules
// by instruction program or by rule exit, and the run that finds category, message type,
// version and release of a network text. Every determineMessageId answers 0 error, 1 determined,
// 2 not applicable (the next rule, then the next table is tried).
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CDataStringExpressionList;
class CMessageDeterminationInstructionList;
class DClientRules;
struct CheckContext;

// The outputs of one determination; the rules append to them, so they start empty.
struct DeterminedMessageId {
  HString category;
  HString messageType;
  HString version;
  HString release;
};

class KYT_EXPORT CMessageDeterminationByInstruction : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;

  HString description() const { return description_.text(this); }
  const CBuffer* descriptionPointer() const { return description_.get(this); }
  void setDescriptionPointer(const CBuffer* buffer) { description_.set(this, buffer); }
  const CDataStringExpressionList* categoryExpression() const { return category_.get(this); }
  void setCategoryExpression(const CDataStringExpressionList* e) { category_.set(this, e); }
  const CDataStringExpressionList* messageTypeExpression() const { return messageType_.get(this); }
  void setMessageTypeExpression(const CDataStringExpressionList* e) { messageType_.set(this, e); }
  const CDataStringExpressionList* versionExpression() const { return version_.get(this); }
  void setVersionExpression(const CDataStringExpressionList* e) { version_.set(this, e); }
  const CDataStringExpressionList* releaseExpression() const { return release_.get(this); }
  void setReleaseExpression(const CDataStringExpressionList* e) { release_.set(this, e); }
  const CMessageDeterminationInstructionList* instructionList() const {
    return instructions_.get(this);
  }
  void setInstructionList(const CMessageDeterminationInstructionList* list) {
    instructions_.set(this, list);
  }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(description_, category_, messageType_, version_, release_, instructions_);
  }

private:
  ArenaText description_;
  ArenaRef<const CDataStringExpressionList> category_;
  ArenaRef<const CDataStringExpressionList> messageType_;
  ArenaRef<const CDataStringExpressionList> version_;
  ArenaRef<const CDataStringExpressionList> release_;
  ArenaRef<const CMessageDeterminationInstructionList> instructions_;
};

class KYT_EXPORT CMessageDeterminationByUserExit : public CArenaObject {
public:
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The rule exit's answer; the data tree and the error text are not its business.
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;

  int exitNumber() const { return exitNumber_.get(); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setExitControlDataPointer(const CBuffer* buffer) { exitControlData_.set(this, buffer); }
  HString exitControlData() const { return exitControlData_.text(this); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(exitNumber_, exitControlData_); }

private:
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
};

// Record 590: kind 0 a rule by instruction, any other kind a rule by user exit.
class KYT_EXPORT CMessageDeterminationPointer : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"590"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;

  int kind() const { return kind_.get(); }
  bool isByInstruction() const { return kind() == 0; }
  const CMessageDeterminationByInstruction* messageDeterminationByInstruction() const {
    return isByInstruction()
               ? static_cast<const CMessageDeterminationByInstruction*>(rule_.get(this))
               : nullptr;
  }
  void setMessageDeterminationByInstruction(const CMessageDeterminationByInstruction* rule) {
    rule_.set(this, rule);
  }
  const CMessageDeterminationByUserExit* messageDeterminationByUserExit() const {
    return isByInstruction() ? nullptr
                             : static_cast<const CMessageDeterminationByUserExit*>(rule_.get(this));
  }
  void setMessageDeterminationByUserExit(const CMessageDeterminationByUserExit* rule) {
    rule_.set(this, rule);
  }

private:
  ArenaSigned kind_;
  ArenaReference rule_;
};

// The rules of one determination table, in file order.
class KYT_EXPORT CMessageDeterminationList : public CArenaList<CMessageDeterminationPointer> {
public:
  CMessageDeterminationList() { init(); }
  void init() {}

  // Reads the table file name.DMT of the table directory: 1 loaded, 0 refused (error set).
  int loadTable(const HString& name, HString& error, DClientRules& rules);
  // Reads the table from its line (the file up to its first line end); the name serves the error
  // texts and the loaded-table entry. The list must be the last allocation.
  int get(const HString& name, HString& line, HString& error, DClientRules& rules);
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;
};

class KYT_EXPORT CMessageDeterminationCategoryPointer : public CArenaObject {
public:
  // Reads a table name and loads that table.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;

  const CMessageDeterminationList* messageDeterminationList() const { return list_.get(this); }
  void setMessageDeterminationList(const CMessageDeterminationList* list) { list_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(list_); }

private:
  ArenaRef<const CMessageDeterminationList> list_;
};

// The category list record (015) of the application list table: the determination tables, each
// loaded as it is named.
class KYT_EXPORT CMessageDeterminationCategoryList
    : public CArenaList<CMessageDeterminationCategoryPointer> {
public:
  static constexpr RecordCode recordCode{"015"};

  CMessageDeterminationCategoryList() { init(); }
  void init() {}

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The first table's outcome other than 2; 2 when every table answers 2.
  int determineMessageId(const CheckContext& context, const HString& networkText, HString& category,
                         HString& messageType, HString& version, HString& release,
                         HString& error) const;
  int determineMessageId(const CheckContext& context, const HString& networkText,
                         DeterminedMessageId& id, HString& error) const {
    return determineMessageId(context, networkText, id.category, id.messageType, id.version,
                              id.release, error);
  }
};

static_assert(sizeof(CMessageDeterminationByInstruction) == 24);
static_assert(sizeof(CMessageDeterminationByUserExit) == 8);
static_assert(sizeof(CMessageDeterminationPointer) == 8);
static_assert(sizeof(CMessageDeterminationList) == 4);
static_assert(sizeof(CMessageDeterminationCategoryPointer) == 4);
static_assert(sizeof(CMessageDeterminationCategoryList) == 4);
