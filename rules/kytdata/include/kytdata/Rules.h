// The root of the rules storage: the root tables and the tables signature. It lies at the start
// of the dumped image, so its layout is part of the rules file.
#pragma once

#include <kytprim/ArenaField.h>
#include <kytprim/Buffer.h>
#include <kytprim/Environment.h>
#include <kytprim/TableFile.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

// Ties the rules tables together in one packed root: eight references to tables and a signature,
// all living in the rules arena. Generation fills an empty root from the application list, and
// afterwards lookups of message definitions and title lists start here. CMessageProcessing refers
// to this root and dumps the image from it to the end of the used arena. References are read and
// set together with the address of the object that holds them, so the root is used where it lies
// and not through a bytewise copy elsewhere.
class CCharacterSetCategoryList;
class CCodeWordTableCategoryList;
class CDefaultSettingCategoryList;
class CFieldCategoryList;
class CMessage;
class CMessageApplicationList;
class CMessageCategoryList;
class CMessageDeterminationCategoryList;
class CMessageEnvelopeList;
class DMessageApplicationList;
class DSortedDataList;

class KYT_EXPORT CRules : public CArenaObject {
public:
  CRules() = default;

  // Loads every table that the application list names into this empty root: 1, or 0 with the
  // loader's text. The arena must hold nothing behind this root yet.
  int generateMessageProcessingStorage(
      HString& applicationTable, const HString& directory, const HString& applicationFileName,
      HString& error, HSequence<HString>* errorGroups,
      HSequence<HString>* errorGroupsCorrespondingFileName, DSortedDataList* exitReport,
      DSortedDataList* overrideErrorMessageReport, DSortedDataList* codewordUsageReport,
      DSortedDataList* fieldUnusedReport, DSortedDataList* codewordUnusedReport,
      DSortedDataList* defaultUnusedReport, DSortedDataList* characterSetUnusedReport);

  const CMessage* getMessageDef(const HString& category, const HString& messageType,
                                const HString& version, const HString& release,
                                HString& error) const;
  // Makes nothing new: it hands back the same definition, and on failure the same error text, as
  // getMessageDef. The definition is const and stays with the rules, so the caller does not delete
  // it.
  const CMessage* createMessage(const HString& category, const HString& messageType,
                                const HString& version, const HString& release,
                                HString& error) const {
    return getMessageDef(category, messageType, version, release, error);
  }
  // Goes from the arena tables to the heap title list (DMessageApplicationList, not the
  // CMessageApplicationList below), so the filled list can outlive this storage.
  void buildTitleList(DMessageApplicationList& list, int onlyDataEntry) const;

  // The application, determination and envelope lists are handed out for reading only, even from a
  // changeable root; the other five tables have a second getter for changing them.
  const CMessageApplicationList* messageApplicationList() const {
    return messageApplicationList_.get(this);
  }
  const CMessageDeterminationCategoryList* messageDeterminationCategoryList() const {
    return messageDeterminationCategoryList_.get(this);
  }
  const CMessageEnvelopeList* messageEnvelopeList() const { return messageEnvelopeList_.get(this); }
  const CMessageCategoryList* messageCategoryList() const { return messageCategoryList_.get(this); }
  CMessageCategoryList* messageCategoryList() { return messageCategoryList_.get(this); }
  const CFieldCategoryList* fieldCategoryList() const { return fieldCategoryList_.get(this); }
  CFieldCategoryList* fieldCategoryList() { return fieldCategoryList_.get(this); }
  const CCodeWordTableCategoryList* codeWordTableCategoryList() const {
    return codeWordTableCategoryList_.get(this);
  }
  CCodeWordTableCategoryList* codeWordTableCategoryList() {
    return codeWordTableCategoryList_.get(this);
  }
  const CDefaultSettingCategoryList* defaultSettingCategoryList() const {
    return defaultSettingCategoryList_.get(this);
  }
  CDefaultSettingCategoryList* defaultSettingCategoryList() {
    return defaultSettingCategoryList_.get(this);
  }
  const CCharacterSetCategoryList* characterSetCategoryList() const {
    return characterSetCategoryList_.get(this);
  }
  CCharacterSetCategoryList* characterSetCategoryList() {
    return characterSetCategoryList_.get(this);
  }

  // This and the setters below store a reference, not the table. The table has to lie behind the
  // root in the same arena, since the dump covers only that stretch and verifyRulesImage rejects a
  // reference that lands outside it.
  void setMessageApplicationList(CMessageApplicationList* l) {
    messageApplicationList_.set(this, l);
  }
  void setMessageDeterminationCategoryList(CMessageDeterminationCategoryList* l) {
    messageDeterminationCategoryList_.set(this, l);
  }
  void setMessageEnvelopeList(CMessageEnvelopeList* l) { messageEnvelopeList_.set(this, l); }
  void setMessageCategoryList(CMessageCategoryList* l) { messageCategoryList_.set(this, l); }
  void setFieldCategoryList(CFieldCategoryList* l) { fieldCategoryList_.set(this, l); }
  void setCodeWordTableCategoryList(CCodeWordTableCategoryList* l) {
    codeWordTableCategoryList_.set(this, l);
  }
  void setDefaultSettingCategoryList(CDefaultSettingCategoryList* l) {
    defaultSettingCategoryList_.set(this, l);
  }
  void setCharacterSetCategoryList(CCharacterSetCategoryList* l) {
    characterSetCategoryList_.set(this, l);
  }

  // Refers to the buffer inside the root, so it is good only as long as the storage is.
  const CBuffer& signatureBuffer() const { return signature_; }
  HString signature() const { return HString(signature_.view()); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    // std::tie gives references to the members in place, which keeps each one tied to its holder.
    // All nine members are listed; one added to the class but left out here would escape the check
    // of a loaded image.
    return std::tie(messageApplicationList_, messageDeterminationCategoryList_,
                    messageEnvelopeList_, messageCategoryList_, fieldCategoryList_,
                    codeWordTableCategoryList_, defaultSettingCategoryList_,
                    characterSetCategoryList_, signature_);
  }

private:
  // The order of these members is part of the rules file. Exchanging two references keeps the size
  // at 40, so the assertion below would still hold while existing files were read with the two
  // tables swapped.
  ArenaRef<CMessageApplicationList> messageApplicationList_;
  ArenaRef<CMessageDeterminationCategoryList> messageDeterminationCategoryList_;
  ArenaRef<CMessageEnvelopeList> messageEnvelopeList_;
  ArenaRef<CMessageCategoryList> messageCategoryList_;
  ArenaRef<CFieldCategoryList> fieldCategoryList_;
  ArenaRef<CCodeWordTableCategoryList> codeWordTableCategoryList_;
  ArenaRef<CDefaultSettingCategoryList> defaultSettingCategoryList_;
  ArenaRef<CCharacterSetCategoryList> characterSetCategoryList_;
  CBuffer signature_;
};

// Eight plain 64-bit pointers alone would take 64 bytes, so the references have to stay in their
// compact form. Alignment 1 rules out padding between members and lets the root lie at any
// address.
static_assert(sizeof(CRules) == 40 && alignof(CRules) == 1);

// The tables signature of a set of loaded-table entries: sorted, each once, joined, upper-cased.
KYT_EXPORT HString tablesSignature(const LoadedTableSet& loadedTables);
