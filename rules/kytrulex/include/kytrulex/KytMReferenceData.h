// The caches of host reference data: correspondents, nicknames, currencies and authentication
// relationships, each asked of the host once per item and kept, found or not, in an exit anchor
// of the processing object until the anchor list is terminated. Window thread only; no locks.
#pragma once

#include <kytproc/KytAPIMPReferenceCache.h>

#include <halden/HSequence.h>
#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIActivityWindowRunner;
class KytAPIMessageProcessing;
class KytAPIMPUserExitAnchorList;
class KytAPIServer;

class KYT_EXPORT KytMCorrespondent final {
public:
  KytMCorrespondent(const HString& bic, const HString& telexNumber1, const HString& telexNumber2,
                    const HString& telexAnswerBack1, const HString& telexAnswerBack2,
                    const HString& telexLine, const HString& telexTestKeyCalculation,
                    const HSequence<HString>& name, const HSequence<HString>& telexAddress,
                    int isOk);
  KytMCorrespondent(const KytMCorrespondent& other) = default;
  KytMCorrespondent& operator=(const KytMCorrespondent& other);
  bool operator==(const KytMCorrespondent& other) const { return bic() == other.bic(); }

  virtual const HString& bic() const { return bic_; }
  virtual const HString& telexNumber1() const { return telexNumber1_; }
  virtual const HString& telexNumber2() const { return telexNumber2_; }
  virtual const HString& telexAnswerBack1() const { return telexAnswerBack1_; }
  virtual const HString& telexAnswerBack2() const { return telexAnswerBack2_; }
  virtual const HString& telexLine() const { return telexLine_; }
  virtual const HString& telexTestKeyCalculation() const { return telexTestKeyCalculation_; }
  virtual const HSequence<HString>& name() const { return name_; }
  virtual const HSequence<HString>& telexAddress() const { return telexAddress_; }
  virtual int isOk() const { return isOk_; }

private:
  HString bic_, telexNumber1_, telexNumber2_, telexAnswerBack1_, telexAnswerBack2_, telexLine_,
      telexTestKeyCalculation_;
  HSequence<HString> name_, telexAddress_;
  int isOk_;
};

class KYT_EXPORT KytMNickname final {
public:
  KytMNickname(const HString& nickname, const HString& bic, int isOk);
  KytMNickname(const KytMNickname& other) = default;
  KytMNickname& operator=(const KytMNickname& other);
  bool operator==(const KytMNickname& other) const { return nickname() == other.nickname(); }

  virtual const HString& nickname() const { return nickname_; }
  virtual const HString& bic() const { return bic_; }
  virtual int isOk() const { return isOk_; }

private:
  HString nickname_, bic_;
  int isOk_;
};

class KYT_EXPORT KytMCurrency final {
public:
  KytMCurrency(const HString& code, const HString& fraction,
               const HSequence<HString>& description);
  KytMCurrency(const KytMCurrency& other) = default;
  KytMCurrency& operator=(const KytMCurrency& other);
  bool operator==(const KytMCurrency& other) const { return code() == other.code(); }

  virtual const HString& code() const { return code_; }
  virtual const HString& fraction() const { return fraction_; }
  virtual const HSequence<HString>& description() const { return description_; }

private:
  HString code_, fraction_;
  HSequence<HString> description_;
};

class KYT_EXPORT KytMAuthenticationInfo final {
public:
  // The key pads the home terminal to 8 characters, so that no two pairs share a key.
  KytMAuthenticationInfo(const HString& homeLT, const HString& correspondentLT, int isOk,
                         int isSuspended);
  KytMAuthenticationInfo(const KytMAuthenticationInfo& other) = default;
  KytMAuthenticationInfo& operator=(const KytMAuthenticationInfo& other);
  bool operator==(const KytMAuthenticationInfo& other) const { return key() == other.key(); }

  static HString keyOf(const HString& homeLT, const HString& correspondentLT);

  virtual const HString& key() const { return key_; }
  virtual const HString& homeLT() const { return homeLT_; }
  virtual const HString& correspondentLT() const { return correspondentLT_; }
  virtual int isOk() const { return isOk_; }
  virtual int isSuspended() const { return isSuspended_; }

private:
  HString key_, homeLT_, correspondentLT_;
  int isOk_, isSuspended_;
};

KYT_EXPORT HString key(KytMCorrespondent* record);
KYT_EXPORT HString key(KytMNickname* record);
KYT_EXPORT HString key(KytMCurrency* record);
KYT_EXPORT HString key(KytMAuthenticationInfo* record);

// A cache keyed by the record's key; it owns its records only through deleteElements, which
// the anchor list calls before deleting the cache.
template <class Record>
class KytMReferenceList : public HSortedMap<Record*, HString>, public KytAPIMPReferenceCache {
public:
  KytMReferenceList() : HSortedMap<Record*, HString>(100) {}
  void deleteElements() override {
    for (Record* record : *this) delete record;
    this->removeAll();
  }
  // The record of the key, or null.
  Record* held(const HString& key) const {
    return this->containsElementWithKey(key) ? this->elementWithKey(key) : nullptr;
  }
};

class KYT_EXPORT KytMCorrespondentList : public KytMReferenceList<KytMCorrespondent> {
public:
  ~KytMCorrespondentList() override;
  // The correspondent of a BIC or nickname; with onlyFound 1 null unless the host found it.
  virtual KytMCorrespondent* getElement(const HString& code, KytAPIServer* server,
                                        HString& errorText, KytAPIMPUserExitAnchorList* anchors,
                                        const KytAPIMessageProcessing& processing,
                                        KytAPIActivityWindowRunner* owner, int onlyFound);
};

class KYT_EXPORT KytMCurrencyList : public KytMReferenceList<KytMCurrency> {
public:
  ~KytMCurrencyList() override;
  virtual KytMCurrency* getElement(const HString& code, KytAPIServer* server, HString& errorText,
                                   const KytAPIMessageProcessing& processing,
                                   KytAPIActivityWindowRunner* owner);
  int loaded() const { return loaded_; }

private:
  int loaded_ = 0;
};

class KYT_EXPORT KytMNicknameList : public KytMReferenceList<KytMNickname> {
public:
  ~KytMNicknameList() override;
  // The nickname record of a code; null unless the code is a true nickname.
  virtual KytMNickname* getElement(const HString& nickname, KytAPIServer* server,
                                   HString& errorText, KytAPIMPUserExitAnchorList* anchors,
                                   const KytAPIMessageProcessing& processing,
                                   KytAPIActivityWindowRunner* owner);
};

class KYT_EXPORT KytMAuthenticationInfoList : public KytMReferenceList<KytMAuthenticationInfo> {
public:
  explicit KytMAuthenticationInfoList(int keepResults);
  ~KytMAuthenticationInfoList() override;
  virtual int isAuthenticationCheckActive() const { return checkActive_; }
  virtual void enableAuthenticationCheckActive(int active) { checkActive_ = active; }
  // With keep-results 0 the record returned is in no list and belongs to the caller.
  virtual KytMAuthenticationInfo* getElement(const HString& homeLT, const HString& correspondentLT,
                                             KytAPIServer* server, HString& errorText,
                                             const KytAPIMessageProcessing& processing,
                                             KytAPIActivityWindowRunner* owner);

private:
  int checkActive_ = 1;
  int keepResults_;
};

// The list under its anchor name in the anchor list, created with its anchor when missing.
KYT_EXPORT KytMCorrespondentList& correspondentListOf(KytAPIMPUserExitAnchorList& anchors);
KYT_EXPORT KytMNicknameList& nicknameListOf(KytAPIMPUserExitAnchorList& anchors);
KYT_EXPORT KytMCurrencyList& currencyListOf(KytAPIMPUserExitAnchorList& anchors);
// A list already there keeps its own keep-results flag.
KYT_EXPORT KytMAuthenticationInfoList& authenticationInfoListOf(KytAPIMPUserExitAnchorList& anchors,
                                                                int keepResults);
