// The reference-data caches: each miss is one host request through KytMuxRetrieveServerData; an
// answer, found or not, is kept; a failed request keeps nothing, so the next lookup asks again.
#include <kytrulex/KytMReferenceData.h>
#include <kytrulex/KytMuxRetrieveServerData.h>
#include <kytrulex/TaggedExitText.h>

#include <kytproc/KytAPIMPUserExitAnchor.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <kytconn/KytAPIUserExit.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessageText.h>

#include <memory>

namespace {

constexpr const char* activityLibrary = "kytmpeu_.dll";

HSequence<HString> sequenceOf(const std::vector<std::string>& lines) {
  HSequence<HString> sequence;
  for (const std::string& line : lines) sequence.addAsLast(line);
  return sequence;
}

// Runs one exit; the output, or false with the reason in errorText.
bool askHost(const char* exitId, const HString& input, HString activityText, KytAPIServer* server,
             HString& errorText, const KytAPIMessageProcessing& processing,
             KytAPIActivityWindowRunner* owner, std::string& output) {
  // The exit object lives only for this call, which is why its output is copied into the caller's
  // string before returning.
  KytAPIUserExit userExit(server, HString(), HString());
  prepareServerRequest(userExit, server, exitId, input);
  if (!KytMuxRetrieveServerData(server, &userExit, activityText, errorText, processing, owner))
    return false;
  output = userExit.outputData().std();
  return true;
}

// A return code that is no answer of the exit fails the retrieval.
void refuseReturnCode(const std::string& returnCode, const char* exitId, HString& errorText) {
  // Only the text is built here; the caller must still return without storing a record, so that
  // the next lookup asks again.
  errorText = KytAPIMessageText(KytAPIUserExitError::ExecuteRCErr, "kytaexcp.dll", returnCode,
                                exitId)
                  .text();
}

// The list under the anchor id, made by make() with its anchor when the id is missing.
template <class List, class Make>
List& listOf(KytAPIMPUserExitAnchorList& anchors, const char* id, Make make) {
  // The pointer was stored as KytAPIMPReferenceCache*, so it is read back as that type and only
  // then narrowed to List. An id must therefore always be used with the same List type, as nothing
  // checks this at run time.
  if (anchors.containsElementWithKey(id)) {
    auto* cache = static_cast<KytAPIMPReferenceCache*>(anchors.elementWithKey(id)->anchor());
    return *static_cast<List*>(cache);
  }
  // Both new objects stay in unique_ptrs until the anchor has been added, so an exception on the
  // way frees them. After the releases nothing in this function owns them any more.
  std::unique_ptr<List> list(make());
  auto anchor = std::make_unique<KytAPIMPUserExitAnchor>();
  anchor->setId(id);
  anchor->setAnchor(static_cast<KytAPIMPReferenceCache*>(list.get()));
  anchors.add(anchor.get());
  anchor.release();
  return *list.release();
}

} // namespace

KytMCorrespondent::KytMCorrespondent(const HString& bic, const HString& telexNumber1,
                                     const HString& telexNumber2, const HString& telexAnswerBack1,
                                     const HString& telexAnswerBack2, const HString& telexLine,
                                     const HString& telexTestKeyCalculation,
                                     const HSequence<HString>& name,
                                     const HSequence<HString>& telexAddress, int isOk)
    : bic_(bic), telexNumber1_(telexNumber1), telexNumber2_(telexNumber2),
      telexAnswerBack1_(telexAnswerBack1), telexAnswerBack2_(telexAnswerBack2),
      telexLine_(telexLine), telexTestKeyCalculation_(telexTestKeyCalculation), name_(name),
      telexAddress_(telexAddress), isOk_(isOk) {}

KytMCorrespondent& KytMCorrespondent::operator=(const KytMCorrespondent& other) {
  bic_ = other.bic();
  telexNumber1_ = other.telexNumber1();
  telexNumber2_ = other.telexNumber2();
  telexAnswerBack1_ = other.telexAnswerBack1();
  telexAnswerBack2_ = other.telexAnswerBack2();
  telexLine_ = other.telexLine();
  telexTestKeyCalculation_ = other.telexTestKeyCalculation();
  name_ = other.name();
  telexAddress_ = other.telexAddress();
  isOk_ = other.isOk();
  return *this;
}

KytMNickname::KytMNickname(const HString& nickname, const HString& bic, int isOk)
    : nickname_(nickname), bic_(bic), isOk_(isOk) {}

KytMNickname& KytMNickname::operator=(const KytMNickname& other) {
  nickname_ = other.nickname();
  bic_ = other.bic();
  isOk_ = other.isOk();
  return *this;
}

// Unlike the other records this one has no found flag: the currencies are loaded as a whole, so an
// unknown code simply has no record.
KytMCurrency::KytMCurrency(const HString& code, const HString& fraction,
                           const HSequence<HString>& description)
    : code_(code), fraction_(fraction), description_(description) {}

KytMCurrency& KytMCurrency::operator=(const KytMCurrency& other) {
  code_ = other.code();
  fraction_ = other.fraction();
  description_ = other.description();
  return *this;
}

// The key is derived from the two terminals and never passed in, so record and lookup agree as
// long as both use keyOf.
KytMAuthenticationInfo::KytMAuthenticationInfo(const HString& homeLT,
                                               const HString& correspondentLT, int isOk,
                                               int isSuspended)
    : key_(keyOf(homeLT, correspondentLT)), homeLT_(homeLT), correspondentLT_(correspondentLT),
      isOk_(isOk), isSuspended_(isSuspended) {}

KytMAuthenticationInfo& KytMAuthenticationInfo::operator=(const KytMAuthenticationInfo& other) {
  key_ = other.key();
  homeLT_ = other.homeLT();
  correspondentLT_ = other.correspondentLT();
  isOk_ = other.isOk();
  isSuspended_ = other.isSuspended();
  return *this;
}

// Positions count from 1, so the key is the first eight characters of the home terminal and the
// full correspondent terminal: "ABCDEFGHIJKL" and "MNOPQRSTUVWX" give "ABCDEFGHMNOPQRSTUVWX". Home
// terminals that differ only after the eighth character share one record.
HString KytMAuthenticationInfo::keyOf(const HString& homeLT, const HString& correspondentLT) {
  return homeLT.subString(1, 8) + correspondentLT;
}

// A correspondent is keyed by its BIC, but a nickname by the code that was asked for, so several
// nicknames can lead to one correspondent.
HString key(KytMCorrespondent* record) { return record->bic(); }
HString key(KytMNickname* record) { return record->nickname(); }
HString key(KytMCurrency* record) { return record->code(); }
HString key(KytMAuthenticationInfo* record) { return record->key(); }

KytMCorrespondentList& correspondentListOf(KytAPIMPUserExitAnchorList& anchors) {
  return listOf<KytMCorrespondentList>(anchors, KytAPIMPUserExitAnchor::correspondentAnchor,
                                       [] { return new KytMCorrespondentList; });
}

KytMNicknameList& nicknameListOf(KytAPIMPUserExitAnchorList& anchors) {
  return listOf<KytMNicknameList>(anchors, KytAPIMPUserExitAnchor::nicknameAnchor,
                                  [] { return new KytMNicknameList; });
}

KytMCurrencyList& currencyListOf(KytAPIMPUserExitAnchorList& anchors) {
  return listOf<KytMCurrencyList>(anchors, KytAPIMPUserExitAnchor::currencyAnchor,
                                  [] { return new KytMCurrencyList; });
}

// keepResults takes effect only when the list is first made; later calls get the existing list
// with its original setting.
KytMAuthenticationInfoList& authenticationInfoListOf(KytAPIMPUserExitAnchorList& anchors,
                                                     int keepResults) {
  return listOf<KytMAuthenticationInfoList>(
      anchors, KytAPIMPUserExitAnchor::authenticationInfoAnchor,
      [keepResults] { return new KytMAuthenticationInfoList(keepResults); });
}

KytMCorrespondentList::~KytMCorrespondentList() = default;

// Looks the code up in the caches first and asks the host only on a miss. One request fills two
// lists: the correspondent under its BIC, and a nickname record for the code that was asked. A
// null result means an empty code, a failed request, or an unknown correspondent when onlyFound is
// set.
KytMCorrespondent* KytMCorrespondentList::getElement(const HString& asked, KytAPIServer* server,
                                                     HString& errorText,
                                                     KytAPIMPUserExitAnchorList* anchors,
                                                     const KytAPIMessageProcessing& processing,
                                                     KytAPIActivityWindowRunner* owner,
                                                     int onlyFound) {
  if (asked.isEmpty()) return nullptr;
  // Records of unknown codes are cached too; they are handed out only when onlyFound is 0, and the
  // caller must then look at isOk.
  auto lent = [onlyFound](KytMCorrespondent* record) {
    return record->isOk() == 1 || onlyFound == 0 ? record : nullptr;
  };
  HString code = asked;
  // The nickname list is consulted only if it already exists, so this step does not create it. A
  // true nickname is replaced by its BIC, which lets the next lookup succeed without a request.
  if (anchors->containsElementWithKey(KytAPIMPUserExitAnchor::nicknameAnchor)) {
    KytMNickname* nickname = nicknameListOf(*anchors).held(code);
    if (nickname && nickname->isOk() == 1) code = nickname->bic();
  }
  if (KytMCorrespondent* record = held(code)) return lent(record);

  // A code that would add tags is never sent; it is as unknown as one the host does not know.
  tagged::CorrespondentReply reply;
  // This return code stands in for an answer when the code cannot be sent, so that the steps below
  // record it like any other unknown code.
  reply.returnCode = "04";
  if (tagged::sendable(code.view())) {
    std::string output;
    if (!askHost("ExpandBicCodes", tagged::expandRequest(code),
                 KytAPIMessageText(2052, activityLibrary, code).text(), server, errorText,
                 processing, owner, output))
      return nullptr;
    reply = tagged::readCorrespondent(output);
    // This separates a real answer, found or not found, from a failure of the exit. Only an answer
    // may go on to be cached.
    if (!tagged::correspondentAnswered(reply.returnCode)) {
      refuseReturnCode(reply.returnCode, "ExpandBicCodes", errorText);
      return nullptr;
    }
  }
  int found = 0;
  HString bic = tagged::correspondentBic(reply, code.std(), found);
  // The list is searched again because the host may have turned the code into a BIC that is
  // already held; adding it again would duplicate the key.
  KytMCorrespondent* record = held(bic);
  if (!record) {
    record = new KytMCorrespondent(bic, reply.telexNumber1, reply.telexNumber2,
                                   reply.telexAnswerBack1, reply.telexAnswerBack2,
                                   reply.telexLine, reply.telexTestKeyCalculation,
                                   sequenceOf(reply.name), sequenceOf(reply.telexAddress), found);
    add(record);
  }
  KytMNicknameList& nicknames = nicknameListOf(*anchors);
  // The flag is 1 only when the BIC is present and differs from the code. A code that is itself
  // the BIC gets a record with 0, which later tells the nickname list that it is no nickname,
  // without another request.
  if (!nicknames.containsElementWithKey(code))
    nicknames.add(new KytMNickname(code, bic, !bic.isEmpty() && bic != code ? 1 : 0));
  return lent(record);
}

KytMNicknameList::~KytMNicknameList() = default;

// Has no host request of its own: it lets the correspondent list resolve the code, which leaves a
// nickname record here as a side effect, and then reads that record.
KytMNickname* KytMNicknameList::getElement(const HString& nickname, KytAPIServer* server,
                                           HString& errorText,
                                           KytAPIMPUserExitAnchorList* anchors,
                                           const KytAPIMessageProcessing& processing,
                                           KytAPIActivityWindowRunner* owner) {
  if (nickname.isEmpty()) return nullptr;
  auto trueNickname = [this, &nickname]() -> KytMNickname* {
    KytMNickname* record = held(nickname);
    return record && record->isOk() == 1 ? record : nullptr;
  };
  // A record with flag 0 also ends the search here: the code is known not to be a nickname, so
  // null is returned without asking the host.
  if (containsElementWithKey(nickname)) return trueNickname();
  // The returned correspondent is not needed. If the request fails, errorText is already set and
  // no record was added, so the lookup below gives null.
  correspondentListOf(*anchors).getElement(nickname, server, errorText, anchors, processing,
                                           owner, 1);
  return trueNickname();
}

KytMCurrencyList::~KytMCurrencyList() = default;

// The first lookup fetches all currencies in one request; later ones are answered from the list
// alone, also for codes it does not contain.
KytMCurrency* KytMCurrencyList::getElement(const HString& code, KytAPIServer* server,
                                           HString& errorText,
                                           const KytAPIMessageProcessing& processing,
                                           KytAPIActivityWindowRunner* owner) {
  if (code.isEmpty()) return nullptr;
  if (loaded_ == 0) {
    std::string output;
    if (!askHost("AccessCurrencyCodes", tagged::currencyRequest(),
                 KytAPIMessageText(2050, activityLibrary).text(), server, errorText, processing,
                 owner, output))
      return nullptr;
    tagged::CurrencyReply reply = tagged::readCurrencies(output);
    // Any code but "00" is a failure and leaves loaded_ at 0, so the next lookup repeats the
    // request.
    if (reply.returnCode != "00") {
      refuseReturnCode(reply.returnCode, "AccessCurrencyCodes", errorText);
      return nullptr;
    }
    loaded_ = 1;
    for (const tagged::CurrencyEntry& entry : reply.currencies) {
      // If the reply names a currency twice, the first entry is kept.
      if (containsElementWithKey(entry.code)) continue;
      add(new KytMCurrency(entry.code, entry.fraction, sequenceOf(entry.description)));
    }
  }
  return held(code);
}

KytMAuthenticationInfoList::KytMAuthenticationInfoList(int keepResults)
    : keepResults_(keepResults) {}

KytMAuthenticationInfoList::~KytMAuthenticationInfoList() = default;

// Returns null when checking is switched off, a terminal is empty or the request failed. A
// relationship that does not exist still yields a record, so the caller must look at its flags.
KytMAuthenticationInfo* KytMAuthenticationInfoList::getElement(
    const HString& homeTerminal, const HString& correspondentTerminal, KytAPIServer* server,
    HString& errorText, const KytAPIMessageProcessing& processing,
    KytAPIActivityWindowRunner* owner) {
  if (checkActive_ == 0) return nullptr;
  if (homeTerminal.isEmpty() || correspondentTerminal.isEmpty()) return nullptr;
  // Both terminals are normalised before the key is built, so lookup, request and stored record
  // all use the same form.
  HString homeLT = tagged::terminalOf(homeTerminal);
  HString correspondentLT = tagged::terminalOf(correspondentTerminal);
  HString key = KytMAuthenticationInfo::keyOf(homeLT, correspondentLT);
  if (keepResults_ == 1) {
    if (KytMAuthenticationInfo* record = held(key)) return record;
  }
  // Terminals that would add tags are never sent; no such relationship exists.
  std::string returnCode = "04";
  if (tagged::sendable(homeLT.view()) && tagged::sendable(correspondentLT.view())) {
    std::string output;
    if (!askHost("CheckAuthenticationInfo",
                 tagged::authenticationRequest(homeLT, correspondentLT),
                 KytAPIMessageText(2053, activityLibrary, homeLT, correspondentLT).text(), server,
                 errorText, processing, owner, output))
      return nullptr;
    returnCode = tagged::readAuthenticationCode(output);
  }
  // This answer switches the whole list off: checkActive_ stays 0, and later calls return null at
  // the top without a request or an error text.
  if (returnCode == "08") {
    checkActive_ = 0;
    return nullptr;
  }
  int found = 0;
  int suspended = 0;
  tagged::authenticationFlags(returnCode, found, suspended);
  auto* record = new KytMAuthenticationInfo(homeLT, correspondentLT, found, suspended);
  // The list takes the record only when results are kept. Otherwise it holds no pointer to it and
  // the caller has the only one, and the next call for the same pair asks the host again.
  if (keepResults_ == 1) add(record);
  return record;
}
