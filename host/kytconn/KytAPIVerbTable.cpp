// The table of the host verbs and the one routine that builds a request from an entry.
#include <kytconn/KytAPIVerbTable.h>

#include <kytconn/KytAPIHostIds.h>

#include <kytcore/KytAPIAuditInfo.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIItemList.h>
#include <kytcore/KytAPIKeySearch.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

#include <halden/HException.h>

#include <utility>

namespace {

using K = KytAPIArgumentKind;
using A = KytAPIHostArea;
using V = KytAPIVerbId;
using H = KytAPIHostIds;
using T = KytAPITrace;

// The templates and grammars that several verbs share, joined as literals so that the table is
// constant data.
#define KYT_AUDIT "( %STR %STR %STR %STR )"
#define KYT_MESSAGE9 "%STR %STR %STR { %STR } %STR %STR %STR %STR " KYT_AUDIT
#define KYT_ENTRIES "{ ( %STR %STR ( %STR %STR %STR %STR %STR ) { ( %STR %STR ) } %STR ) }"
#define KYT_HOSTMESSAGE "%NUM %STR %STR { %STR } %STR"

const KytAPIVerb verbs[] = {
    // The server connection.
    {V::serverCheck,
     "SERVERCHECK",
     A::server,
     "checkZANTO",
     0,
     {},
     "",
     "%NUM",
     {H::serverDone},
     {},
     KytAPIServerError::ChkZantoFailure,
     T::ServChkZantoS,
     T::ServChkZantoE,
     {KytAPIServerError::ChkZantoDisconnErr}},
    {V::getTablesSignature,
     "GETTABLESSIGNATURE",
     A::server,
     "getTablesSignature",
     0,
     {},
     "",
     "%NUM %STR",
     {H::serverDone, H::serverTablesSignature},
     {},
     KytAPIServerError::ChkTabFailure,
     T::ServChkTabS,
     T::ServChkTabE,
     {KytAPIServerError::ChkTabDisconnErr}},
    // The user.
    {V::signOn,
     "SIGNON",
     A::user,
     "signOnId",
     3,
     {K::word, K::word, K::wordsOrEmpty},
     "%STR %STR { %STR }",
     "%NUM %STR %STR %STR { ( %STR [ ( %STR [ %STR ] ) ] ) }",
     {H::userName, H::userLanguage, H::userOrigin, H::userMessageTypes},
     {},
     KytAPIUserError::SignOnRCErr,
     T::UserSOnS,
     T::UserSOnE,
     {KytAPIUserError::SignOnSignedErr, KytAPIUserError::SignOnIDErr}},
    {V::signOff,
     "SIGNOFF",
     A::user,
     "signOff",
     0,
     {},
     "",
     "%NUM",
     {H::userName, H::userLanguage, H::userOrigin, H::userMessageTypes},
     {},
     KytAPIUserError::SignOffRCErr,
     T::UserSOffS,
     T::UserSOffE,
     {KytAPIUserError::SignOffSignedErr}},
    {V::getFunctionList,
     "GETFUNCTIONLIST",
     A::user,
     "retrieveFunctions",
     0,
     {},
     "",
     "%NUM { ( %STR %NUM %STR %STR { %STR } { ( %STR %STR { %STR } ) } { %STR } ) } { %STR } { "
     "%STR }",
     {H::userFunctions, H::userRetrieved, H::userPrintQueues, H::userMoveToQueues},
     {},
     KytAPIUserError::RetrieveRCErr,
     T::UserRetS,
     T::UserRetE,
     {KytAPIUserError::RetrieveSignedErr}},
    // The server user exit.
    {V::executeUserExit,
     "EXECUTEUSEREXIT",
     A::userExit,
     "execute",
     3,
     {K::word, K::word, K::word},
     "%STR %STR %STR",
     "%NUM %STR",
     {H::userExitOutputData, H::userExitExecuted},
     {},
     KytAPIUserExitError::ExecuteRCErr,
     T::UserExitExecS,
     T::UserExitExecE,
     {KytAPIUserExitError::ExecuteSetErr}},
    // The message list.
    {V::getMessageList,
     "GETMESSAGELIST",
     A::messageList,
     "initiate",
     5,
     {K::wordsOrEmpty, K::selectionWord, K::keys, K::number, K::number},
     "{ %STR } %STR { ( %STR %STR %STR %STR %STR ) } %NUM %NUM",
     "%NUM %STR %NUM ( %STR %STR %STR %STR %STR ) " KYT_ENTRIES,
     {H::messageListFoundNumber, H::messageListHeader1, H::messageListHeader2,
      H::messageListHeader3, H::messageListHeader4, H::messageListHeader5, H::messageListMessages,
      H::messageListInitiated},
     {},
     KytAPIMsgListError::InitRCErr,
     T::MsgListInitS,
     T::MsgListInitE,
     {KytAPIMsgListError::InitInitiatedErr, KytAPIMsgListError::InitSetErr}},
    {V::continueMessageList,
     "CONTINUEMESSAGELIST",
     A::messageList,
     "retrieve",
     2,
     {K::word, K::number},
     "%NUM %STR",
     "%NUM %NUM " KYT_ENTRIES,
     {H::messageListFoundNumber, H::messageListMessages, H::messageListRetrieved},
     {},
     KytAPIMsgListError::RetrRCErr,
     T::MsgListRetrS,
     T::MsgListRetrE,
     {KytAPIMsgListError::RetrInitiatedErr, KytAPIMsgListError::RetrSetErr}},
    {V::releaseMessageList,
     "RELEASEMESSAGELIST",
     A::messageList,
     "release",
     1,
     {K::word},
     "%STR",
     "%NUM",
     {H::messageListFoundNumber, H::messageListHeader1, H::messageListHeader2,
      H::messageListHeader3, H::messageListHeader4, H::messageListHeader5, H::messageListMessages,
      H::messageListReleased},
     {},
     KytAPIMsgListError::ReleRCErr,
     T::MsgListReleS,
     T::MsgListReleE,
     {KytAPIMsgListError::ReleInitiatedErr}},
    // The template list.
    {V::getTemplateList,
     "GETTEMPLATELIST",
     A::templateList,
     "retrieve",
     1,
     {K::word},
     "%STR",
     "%NUM { ( %STR %STR %STR %STR %STR %STR ) }",
     {H::templateListTemplates, H::templateListRetrieved},
     {},
     KytAPITmpListError::RetrRCErr,
     T::TmpListRetrS,
     T::TmpListRetrE,
     {KytAPITmpListError::RetrFunctionErr}},
    // The queue element.
    {V::blockMessage,
     "BLOCKMESSAGE",
     A::messageQueueing,
     "block",
     3,
     {K::word, K::word, K::audit},
     "%STR %STR " KYT_AUDIT,
     "%NUM %STR",
     {H::queueingDone},
     {},
     KytAPIMessageError::BlockRCErr,
     T::MessageBlockS,
     T::MessageBlockE,
     {KytAPIMessageError::BlockedStateErr, KytAPIMessageError::BlockStateErr,
      KytAPIMessageError::BlockSetErr}},
    {V::getMessage,
     "GETMESSAGE",
     A::messageQueueing,
     "retrieve",
     4,
     {K::word, K::word, K::lockWord, K::audit},
     "%STR %STR %STR " KYT_AUDIT,
     KYT_HOSTMESSAGE,
     {H::queueingMessage, H::queueingDone},
     {},
     KytAPIMessageError::RetrRCErr,
     T::MessageRetrS,
     T::MessageRetrE,
     {KytAPIMessageError::RetrStateErr, KytAPIMessageError::RetrSetErr}},
    {V::getNewMessage,
     "GETNEWMESSAGE",
     A::messageQueueing,
     "getNew",
     0,
     {},
     "",
     KYT_HOSTMESSAGE,
     {H::queueingMessage, H::queueingDone},
     {},
     KytAPIMessageError::GetNewRCErr,
     T::MessageGetNewS,
     T::MessageGetNewE,
     {KytAPIMessageError::GetNewStateErr}},
    {V::addMessage,
     "ADDMESSAGE",
     A::messageQueueing,
     "addNew",
     10,
     {K::word, K::word, K::word, K::word, K::words, K::word, K::word, K::word, K::routingWord,
      K::audit},
     "%STR " KYT_MESSAGE9,
     "%NUM { %STR } %STR",
     {H::queueingDone, H::queueingTargets},
     {},
     KytAPIMessageError::AddNewRCErr,
     T::MessageAddNewS,
     T::MessageAddNewE,
     {KytAPIMessageError::AddNewStateErr, KytAPIMessageError::AddNewSetErr}},
    {V::putMessage,
     "PUTMESSAGE",
     A::messageQueueing,
     "store",
     9,
     {K::word, K::word, K::word, K::words, K::word, K::word, K::word, K::routingWord, K::audit},
     KYT_MESSAGE9,
     "%NUM { %STR } %STR",
     {H::queueingMessageId, H::queueingTargets, H::queueingDone},
     {},
     KytAPIMessageError::StorRCErr,
     T::MessageStorS,
     T::MessageStorE,
     {KytAPIMessageError::StorStateErr, KytAPIMessageError::StorSetErr}},
    {V::replaceMessage,
     "REPLACEMESSAGE",
     A::messageQueueing,
     "replace",
     9,
     {K::word, K::word, K::word, K::words, K::word, K::word, K::word, K::routingWord, K::audit},
     KYT_MESSAGE9,
     "%NUM { %STR }",
     {H::queueingDone, H::queueingTargets},
     {},
     KytAPIMessageError::ReplRCErr,
     T::MessageReplS,
     T::MessageReplE,
     {KytAPIMessageError::ReplStateErr}},
    {V::requeueMessage,
     "REQUEUEMESSAGE",
     A::messageQueueing,
     "requeue",
     8,
     {K::word, K::word, K::word, K::words, K::word, K::word, K::word, K::audit},
     "%STR %STR %STR { %STR } %STR %STR %STR " KYT_AUDIT,
     "%NUM %STR",
     {H::queueingMessageId, H::queueingDone},
     {},
     KytAPIMessageError::RequRCErr,
     T::MessageRequS,
     T::MessageRequE,
     {KytAPIMessageError::RequStateErr}},
    {V::releaseMessage,
     "RELEASEMESSAGE",
     A::messageQueueing,
     "release",
     1,
     {K::word},
     "%STR",
     "%NUM",
     {H::queueingDone},
     {H::queueingMessage},
     KytAPIMessageError::ReleRCErr,
     T::MessageReleS,
     T::MessageReleE,
     {KytAPIMessageError::ReleStateErr}},
    {V::routeMessage,
     "ROUTEMESSAGE",
     A::messageQueueing,
     "route",
     2,
     {K::word, K::audit},
     "%STR " KYT_AUDIT,
     "%NUM { %STR }",
     {H::queueingTargets, H::queueingDone},
     {},
     KytAPIMessageError::RoutRCErr,
     T::MessageRoutS,
     T::MessageRoutE,
     {KytAPIMessageError::RoutStateErr}},
    {V::deleteMessage,
     "DELETEMESSAGE",
     A::messageQueueing,
     "purge",
     1,
     {K::word},
     "%STR",
     "%NUM",
     {H::queueingDone, H::queueingMessage, H::queueingTargets},
     {},
     KytAPIMessageError::PurgRCErr,
     T::MessagePurgS,
     T::MessagePurgE,
     {KytAPIMessageError::PurgStateErr, KytAPIMessageError::PurgSetErr}},
    {V::deleteUnlockedMessage,
     "DELETEUNLOCKEDMESSAGE",
     A::messageQueueing,
     "purgeUnlocked",
     3,
     {K::word, K::word, K::audit},
     "%STR %STR " KYT_AUDIT,
     "%NUM",
     {H::queueingDone, H::queueingMessage, H::queueingTargets},
     {},
     KytAPIMessageError::PurgUnlockRCErr,
     T::MessagePurgUnlockS,
     T::MessagePurgUnlockE,
     {KytAPIMessageError::PurgUnlockStateErr, KytAPIMessageError::PurgUnlockSetErr}},
    {V::printMessage,
     "PRINTMESSAGE",
     A::messageQueueing,
     "print",
     6,
     {K::printModeWord, K::word, K::word, K::word, K::printMessage, K::audit},
     "%STR %STR %STR %STR { ( %STR %STR { %STR } ) } " KYT_AUDIT,
     "%NUM",
     {H::queueingDone},
     {},
     KytAPIMessageError::PrntRCErr,
     T::MessagePrntS,
     T::MessagePrntE,
     {KytAPIMessageError::PrntStateErr, KytAPIMessageError::PrntSetErr}},
    {V::reportMessagePrint,
     "REPORTMESSAGEPRINT",
     A::messageQueueing,
     "reportPrint",
     2,
     {K::word, K::audit},
     "%STR " KYT_AUDIT,
     "%NUM",
     {H::queueingDone},
     {},
     KytAPIMessageError::RprnRCErr,
     T::MessageRprnS,
     T::MessageRprnE,
     {KytAPIMessageError::Prnt1StateErr}},
    {V::moveMessage,
     "MOVEMESSAGE",
     A::messageQueueing,
     "move",
     2,
     {K::word, K::word},
     "%STR %STR",
     "%NUM",
     {H::queueingDone, H::queueingMessage, H::queueingTargets},
     {},
     KytAPIMessageError::MoveRCErr,
     T::MessageMoveS,
     T::MessageMoveE,
     {KytAPIMessageError::MoveStateErr}},
    {V::authenticateMessage,
     "AUTHENTICATEMESSAGE",
     A::messageQueueing,
     "authenticate",
     2,
     {K::word, K::authenticationWord},
     "%STR %STR",
     "%NUM %NUM { %STR }",
     {H::queueingDone, H::queueingTargets, H::queueingServerResult},
     {},
     KytAPIMessageError::AuthenticateRCErr,
     T::MessageAuthenticateS,
     T::MessageAuthenticateE,
     {KytAPIMessageError::AuthenticateStateErr}},
    // The template.
    {V::getTemplate,
     "GETTEMPLATE",
     A::hostTemplate,
     "retrieve",
     3,
     {K::word, K::word, K::lockWord},
     "%STR %STR %STR",
     "%NUM %STR { %STR } %STR %STR %STR %STR %STR",
     {H::templateMessage, H::templateInfo, H::templateDone},
     {},
     KytAPITemplateError::RetrRCErr,
     T::TemplateRetrS,
     T::TemplateRetrE,
     {KytAPITemplateError::RetrStateErr, KytAPITemplateError::RetrSetErr}},
    {V::putTemplate,
     "PUTTEMPLATE",
     A::hostTemplate,
     "store",
     8,
     {K::word, K::word, K::word, K::word, K::words, K::word, K::word, K::word},
     "%STR %STR %STR %STR { %STR } %STR %STR %STR",
     "%NUM",
     {H::templateDone},
     {},
     KytAPITemplateError::StorRCErr,
     T::TemplateStorS,
     T::TemplateStorE,
     {KytAPITemplateError::StorStateErr, KytAPITemplateError::StorSetErr}},
    {V::replaceTemplate,
     "REPLACETEMPLATE",
     A::hostTemplate,
     "replace",
     4,
     {K::word, K::word, K::word, K::words},
     "%STR %STR %STR { %STR }",
     "%NUM",
     {H::templateDone},
     {},
     KytAPITemplateError::ReplRCErr,
     T::TemplateReplS,
     T::TemplateReplE,
     {KytAPITemplateError::ReplStateErr}},
    {V::releaseTemplate,
     "RELEASETEMPLATE",
     A::hostTemplate,
     "release",
     1,
     {K::word},
     "%STR",
     "%NUM",
     {H::templateDone},
     {H::templateMessage, H::templateInfo},
     KytAPITemplateError::ReleRCErr,
     T::TemplateReleS,
     T::TemplateReleE,
     {KytAPITemplateError::ReleStateErr}},
    {V::deleteTemplate,
     "DELETETEMPLATE",
     A::hostTemplate,
     "purge",
     1,
     {K::word},
     "%STR",
     "%NUM",
     {H::templateDone},
     {},
     KytAPITemplateError::PurgRCErr,
     T::TemplatePurgS,
     T::TemplatePurgE,
     {KytAPITemplateError::PurgStateErr, KytAPITemplateError::PurgSetErr}},
};

#undef KYT_AUDIT
#undef KYT_MESSAGE9
#undef KYT_ENTRIES
#undef KYT_HOSTMESSAGE

constexpr std::size_t verbCount = sizeof verbs / sizeof verbs[0];
static_assert(verbCount == 30, "one entry per host verb");

// The words of the enumerated values: value 0, value 1, any other value.
struct OptionWords {
  const char* zero;
  const char* one;
  const char* other;
};

const OptionWords* optionWordsOf(KytAPIArgumentKind kind) {
  static const OptionWords lock{"LOCK", "NOLOCK", "LOCK"};
  static const OptionWords routing{"ROUTE", "NOROUTE", "NOROUTE"};
  static const OptionWords printMode{"QUEUE", "MESSAGE", "QUEUE"};
  static const OptionWords authentication{"AUTHENTICATE", "MARKASFAILED", "MARKASFAILED"};
  static const OptionWords selection{"FIRST", "LAST", "FIRST"};
  switch (kind) {
    case K::lockWord:
      return &lock;
    case K::routingWord:
      return &routing;
    case K::printModeWord:
      return &printMode;
    case K::authenticationWord:
      return &authentication;
    case K::selectionWord:
      return &selection;
    default:
      return nullptr;
  }
}

KytAPIArgument::Shape shapeOf(KytAPIArgumentKind kind) {
  using S = KytAPIArgument::Shape;
  switch (kind) {
    case K::word:
      return S::word;
    case K::number:
      return S::number;
    case K::words:
    case K::wordsOrEmpty:
      return S::words;
    case K::audit:
      return S::audit;
    case K::keys:
      return S::keys;
    case K::printMessage:
      return S::printMessage;
    default:
      return S::option;
  }
}

KytAPITree group() { return KytAPITree(KytAPIParser::ReservedList); }

KytAPITree wordGroup(const std::vector<HString>& words) {
  KytAPITree list = group();
  for (const HString& w : words) list.nodeList().add(KytAPITree(w));
  return list;
}

[[noreturn]] void refuse(const KytAPIVerb& verb, const char* what) {
  HString text = HString("The arguments of ") + verb.verb + " do not fit its table entry: " + what;
  throw HInvalidParameter(text.c_str());
}

} // namespace

KytAPIArgument::KytAPIArgument(const HString& word) : shape_(Shape::word), text_(word) {}
KytAPIArgument::KytAPIArgument(const char* word) : shape_(Shape::word), text_(word) {}

KytAPIArgument KytAPIArgument::number(unsigned long value) {
  KytAPIArgument a(Shape::number);
  a.text_ = HString(value);
  return a;
}

KytAPIArgument KytAPIArgument::option(int value) {
  KytAPIArgument a(Shape::option);
  a.number_ = value;
  return a;
}

KytAPIArgument KytAPIArgument::words(std::vector<HString> words) {
  KytAPIArgument a(Shape::words);
  a.words_ = std::move(words);
  return a;
}

KytAPIArgument KytAPIArgument::items(const KytAPIItemList& items) {
  std::vector<HString> all;
  for (const HString& item : items) all.push_back(item);
  return words(std::move(all));
}

KytAPIArgument KytAPIArgument::audit(const KytAPIAuditInfo& info) {
  KytAPIArgument a(Shape::audit);
  a.words_ = {info.process(), info.destination(), info.function(), info.completion()};
  return a;
}

KytAPIArgument KytAPIArgument::keys(const KytAPIListOfKeySearchItems& keys) {
  std::vector<std::array<HString, 5>> all;
  for (const KytAPIKeySearch& k : keys)
    all.push_back({k.id(), k.value(), k.operation(), k.singleCharWC(), k.multipleCharWC()});
  return KytAPIArgument::keys(std::move(all));
}

KytAPIArgument KytAPIArgument::keys(std::vector<std::array<HString, 5>> keys) {
  KytAPIArgument a(Shape::keys);
  a.keys_ = std::move(keys);
  return a;
}

KytAPIArgument KytAPIArgument::printMessage(int mode, const HString& body,
                                            const HString& relatedData,
                                            std::vector<HString> envelopes) {
  KytAPIArgument a(Shape::printMessage);
  a.number_ = mode;
  a.text_ = body;
  a.text2_ = relatedData;
  a.words_ = std::move(envelopes);
  return a;
}

void KytAPIArgument::appendTo(KytAPITree& request, KytAPIArgumentKind kind) const {
  KytAPINodeList& items = request.nodeList();
  switch (kind) {
    case K::word:
    case K::number:
      items.add(KytAPITree(text_));
      return;
    case K::words:
      items.add(wordGroup(words_));
      return;
    case K::wordsOrEmpty:
      items.add(words_.empty() ? KytAPITree(KytAPIParser::ReservedEList) : wordGroup(words_));
      return;
    case K::audit:
      items.add(wordGroup(words_));
      return;
    case K::keys: {
      if (keys_.empty()) {
        items.add(KytAPITree(KytAPIParser::ReservedEList));
        return;
      }
      KytAPITree all = group();
      for (const auto& key : keys_)
        all.nodeList().add(wordGroup(std::vector<HString>(key.begin(), key.end())));
      items.add(std::move(all));
      return;
    }
    case K::printMessage: {
      KytAPITree outer = group();
      if (number_ == 1) {
        KytAPITree inner = group();
        inner.nodeList().add(KytAPITree(text_));
        inner.nodeList().add(KytAPITree(text2_));
        inner.nodeList().add(wordGroup(words_));
        outer.nodeList().add(std::move(inner));
      }
      items.add(std::move(outer));
      return;
    }
    default:
      items.add(KytAPITree(KytAPIVerbTable::optionWord(kind, static_cast<int>(number_))));
      return;
  }
}

const char* const KytAPIVerbTable::UnknownRequestText = "Unknown server request (%s).";

std::span<const KytAPIVerb> KytAPIVerbTable::all() { return {verbs, verbCount}; }

const KytAPIVerb& KytAPIVerbTable::verb(KytAPIVerbId id) {
  return verbs[static_cast<std::size_t>(id)];
}

const KytAPIVerb* KytAPIVerbTable::find(const HString& verb) {
  HString upper = verb.upperCased();
  for (const KytAPIVerb& v : verbs)
    if (upper == v.verb) return &v;
  return nullptr;
}

KytAPITree KytAPIVerbTable::request(KytAPIVerbId id,
                                    std::initializer_list<KytAPIArgument> arguments) {
  return request(id, std::vector<KytAPIArgument>(arguments));
}

KytAPITree KytAPIVerbTable::request(KytAPIVerbId id, const std::vector<KytAPIArgument>& arguments) {
  const KytAPIVerb& entry = verb(id);
  if (arguments.size() != entry.argumentCount) refuse(entry, "wrong number of arguments");
  KytAPITree tree(KytAPIParser::ReservedRoot);
  tree.nodeList().add(KytAPITree(HString(entry.verb)));
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i].shape() != shapeOf(entry.arguments[i]))
      refuse(entry, "an argument of the wrong kind");
    arguments[i].appendTo(tree, entry.arguments[i]);
  }
  return tree;
}

HString KytAPIVerbTable::serverGrammar(const KytAPIVerb& verb) {
  HString grammar(verb.verb);
  if (*verb.serverTemplate != '\0') grammar += HString(" ") + verb.serverTemplate;
  return grammar;
}

HString KytAPIVerbTable::unknownRequestText(const HString& verb) {
  HString text(UnknownRequestText);
  return text.change("%s", verb.view());
}

const char* KytAPIVerbTable::optionWord(KytAPIArgumentKind kind, int value) {
  const OptionWords* w = optionWordsOf(kind);
  if (w == nullptr) return "";
  if (value == 0) return w->zero;
  if (value == 1) return w->one;
  return w->other;
}
