// The request executor: instance numbers, own reply texts, and the parse, match and dispatch of
// one request.
#include <kythost/KytAPIServerComm.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>
#include <kythost/ServerLibrary.h>

#include <qor/qorcglog.h>
#include <qor/qorclapi.h>

#include <mutex>
#include <set>

// Turns one request text into one reply text: the request is parsed into a tree, its verb looked
// up in a table, its arguments matched against the verb's template, and the handler then fills a
// reply tree that is written out. Each executor carries a number for its traces, taken from class
// data under a lock. A handler that fails with a code of its own leaves the text through
// setZantoErrorText, and failureReply collects it once. Sign-on passwords reach the handler but
// are masked for matching and for the trace of an executed request.
const char* const KytAPIServerComm::classId = "KytAPIServerComm";

namespace {

const char* const kTraceLibrary = "kytatrce.dll";
const char* const kExecLibrary = "kytaexec.dll";
// The same length for any password, so a trace does not show how long the real one was.
const char* const kPasswordMask = "********";

// Class data: shared by the executors of the process, which local batch connections make and end
// on threads of their own.
std::mutex instancesLock;
std::uint32_t lastInstance = 0;
// The set is made on first use, so it exists even for an executor built during static
// initialization. Callers hold instancesLock.
std::set<std::uint32_t>& instancesInUse() {
  static std::set<std::uint32_t> inUse;
  return inUse;
}

std::uint32_t takeInstanceNumber() {
  std::lock_guard lock(instancesLock);
  std::uint32_t n = lastInstance;
  do {
    // Wraps from the highest value to 1, so that counting on does not reach 0. With 4 as the last
    // number and 5 still in use, the next one is 6.
    n = n == 0xFFFFFFFFu ? 1 : n + 1;
  } while (instancesInUse().count(n) != 0 && n != lastInstance);
  lastInstance = n;
  instancesInUse().insert(n);
  return n;
}

// "Class::method(args) const" becomes "method() const".
HString shortMethodName(const HString& method) {
  // Positions count from 1, with 0 for not found. "KytAPIServerComm::f(int) const" has its colons
  // at 17, so the name starts at 19 as "f(int) const"; "f(" and ") const" are then joined to "f()
  // const". A plain name such as "executeRequest" passes unchanged.
  HString name = method;
  HString::Position colons = name.indexOf("::");
  if (colons != 0) name = name.subString(colons + 2);
  HString::Position open = name.indexOf('(');
  HString::Position close = name.lastIndexOf(')');
  if (open != 0 && close > open) name = name.subString(1, open) + name.subString(close);
  return name;
}

void objectTrace(std::uint32_t textId, std::uint32_t instance) {
  HString e;
  KytAPITrace(KytAPITrace::APIObject, kTraceLibrary, textId, KytAPIServerComm::classId,
              HString(instance), e, e, e, e, e, e, e, e, e, e, e, e, e, 'T');
}

void requestTrace(const HString& request, const char* outcome, const HString& reply,
                  const HString& executor, const HString& client) {
  // Saves making the record when this group is off. The texts passed in have been built by the
  // caller by then, whether they are traced or not.
  if (!KytAPITrace::isTrace(KytAPITrace::APIExec)) return;
  HString e;
  KytAPITrace(KytAPITrace::APIExec, kTraceLibrary, KytAPITrace::CommRequest, request, outcome,
              reply, executor, client, e, e, e, e, e, e, e, e, e, e, 'T');
}

// A sign-on request with its passwords replaced by the mask: what traces and matching see.
KytAPITree maskedSignOn(const KytAPITree& request) {
  // Works on a copy, because the handler still needs the real passwords in the original tree.
  KytAPITree masked = request;
  KytAPINodeList& items = masked.nodeList();
  // Position 1 is the verb and 2 the first argument, so "SIGNON U P { N }" becomes "SIGNON U
  // ******** { ******** }". The sizes have to be tested because masking comes before the match,
  // when a malformed request may still have too few items.
  if (items.size() >= 3) items.elementAtPosition(3).setNode(HString(kPasswordMask));
  if (items.size() >= 4 && items.elementAtPosition(4).isStructure() &&
      !items.elementAtPosition(4).nodeList().isEmpty())
    items.elementAtPosition(4).nodeList().elementAtPosition(1).setNode(HString(kPasswordMask));
  return masked;
}

HString written(const KytAPITree& tree) {
  // The stream is made by build from the tree set before it, so the three calls have to keep this
  // order.
  KytAPIParser writer;
  writer.setTree(tree);
  writer.build();
  return writer.stream();
}

// The table's entry for a handler that takes the request and the reply.
template <void (KytAPIServerComm::*handler)(KytAPITree&, KytAPITree&)>
void serve(KytAPIServerComm& executor, KytAPITree& request, KytAPITree& reply, const HString&) {
  (executor.*handler)(request, reply);
}

using X = KytAPIServerComm;

} // namespace

// Verbs in the order they are compared.
const KytAPIServerComm::Verb* KytAPIServerComm::findVerb(const HString& verb) {
  // Each row holds a verb, the pattern of what follows it, and its handler; an empty pattern means
  // no arguments. Verbs must be in capitals, since executeRequest raises the request's verb before
  // the exact comparison here. A handler reads its arguments by position, so a pattern and its
  // handler have to be changed together. The table is static, and the pointer returned stays valid
  // after the call.
  static const Verb verbs[] = {
      {"SIGNON", "%STR %STR { %STR }",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString& c) {
         x.signOnRequest(q, r, c);
       }},
      {"GETTEMPLATE", "%STR %STR %STR", serve<&X::getTemplateRequest>},
      {"SIGNOFF", "",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString&) {
         x.signOffRequest(q, r);
       }},
      {"SERVERCHECK", "",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString&) {
         x.checkServerRequest(q, r);
       }},
      {"GETTABLESSIGNATURE", "",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString&) {
         x.checkTablesRequest(q, r);
       }},
      {"GETFUNCTIONLIST", "",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString&) {
         x.getFunctionListRequest(q, r);
       }},
      {"GETMESSAGELIST", "{ %STR } %STR { ( %STR %STR %STR %STR %STR ) } %NUM %NUM",
       serve<&X::getMessageListRequest>},
      {"CONTINUEMESSAGELIST", "%NUM %STR", serve<&X::continueMessageListRequest>},
      {"RELEASEMESSAGELIST", "%STR", serve<&X::releaseMessageListRequest>},
      {"GETTEMPLATELIST", "%STR",
       [](KytAPIServerComm& x, KytAPITree& q, KytAPITree& r, const HString&) {
         x.getTemplateListRequest(q, r);
       }},
      {"BLOCKMESSAGE", "%STR %STR ( %STR %STR %STR %STR )", serve<&X::blockMessageRequest>},
      {"GETMESSAGE", "%STR %STR %STR ( %STR %STR %STR %STR )", serve<&X::getMessageRequest>},
      {"GETNEWMESSAGE", "", serve<&X::getNewMessageRequest>},
      {"ADDMESSAGE", "%STR %STR %STR %STR { %STR } %STR %STR %STR %STR ( %STR %STR %STR %STR )",
       serve<&X::addNewMessageRequest>},
      {"PUTMESSAGE", "%STR %STR %STR { %STR } %STR %STR %STR %STR ( %STR %STR %STR %STR )",
       serve<&X::putMessageRequest>},
      {"REPLACEMESSAGE", "%STR %STR %STR { %STR } %STR %STR %STR %STR ( %STR %STR %STR %STR )",
       serve<&X::replaceMessageRequest>},
      {"REQUEUEMESSAGE", "%STR %STR %STR { %STR } %STR %STR %STR ( %STR %STR %STR %STR )",
       serve<&X::requeueMessageRequest>},
      {"RELEASEMESSAGE", "%STR", serve<&X::releaseMessageRequest>},
      {"ROUTEMESSAGE", "%STR ( %STR %STR %STR %STR )", serve<&X::routeMessageRequest>},
      {"MOVEMESSAGE", "%STR %STR", serve<&X::moveMessageRequest>},
      {"AUTHENTICATEMESSAGE", "%STR %STR", serve<&X::authenticateMessageRequest>},
      {"PRINTMESSAGE", "%STR %STR %STR %STR { ( %STR %STR { %STR } ) } ( %STR %STR %STR %STR )",
       serve<&X::printMessageRequest>},
      {"REPORTMESSAGEPRINT", "%STR ( %STR %STR %STR %STR )", serve<&X::reportMessagePrintRequest>},
      {"DELETEMESSAGE", "%STR", serve<&X::deleteMessageRequest>},
      {"DELETEUNLOCKEDMESSAGE", "%STR %STR ( %STR %STR %STR %STR )",
       serve<&X::deleteUnlockedMessageRequest>},
      {"PUTTEMPLATE", "%STR %STR %STR %STR { %STR } %STR %STR %STR", serve<&X::putTemplateRequest>},
      {"REPLACETEMPLATE", "%STR %STR %STR { %STR }", serve<&X::replaceTemplateRequest>},
      {"RELEASETEMPLATE", "%STR", serve<&X::releaseTemplateRequest>},
      {"DELETETEMPLATE", "%STR", serve<&X::deleteTemplateRequest>},
      {"EXECUTEUSEREXIT", "%STR %STR %STR", serve<&X::executeUserExitRequest>},
  };
  for (const Verb& v : verbs)
    if (verb == v.verb) return &v;
  return nullptr;
}

KytAPIServerComm::KytAPIServerComm() : instance_(takeInstanceNumber()) {
  objectTrace(KytAPITrace::ConstructObject, instance_);
}

KytAPIServerComm::~KytAPIServerComm() {
  // Traced while the number is still taken. Once it is erased, a new executor on another thread
  // may get it, and its records could come before this one.
  objectTrace(KytAPITrace::DestructObject, instance_);
  std::lock_guard lock(instancesLock);
  instancesInUse().erase(instance_);
}

// Sets where counting goes on, not the next number itself: after 9 the next executor gets 10, or a
// later one if 10 is in use.
void KytAPIServerComm::setLastInstanceNumber(std::uint32_t number) {
  std::lock_guard lock(instancesLock);
  lastInstance = number;
}

HString KytAPIServerComm::asString() const { return HString(classId) + "_" + HString(instance_); }

KytAPIServerComm& KytAPIServerComm::setSignedOn(const int signedOn) {
  signedOn_ = signedOn;
  return *this;
}

KytAPIServerComm& KytAPIServerComm::setKeys(const char key1, const char key2) {
  key1_ = key1;
  key2_ = key2;
  return *this;
}

// Keeps the text and its code for one later getZantoErrorText and writes the same failure to the
// log. There is one place per executor, so a second call before the fetch replaces the first text.
void KytAPIServerComm::setZantoErrorText(const HString& method, const long line,
                                         const HString& format, const long code, const long errorId,
                                         const HString& insert1, const HString& insert2,
                                         const HString& insert3, const HString& insert4,
                                         const HString& insert5) {
  HString name = shortMethodName(method);
  // The client's text comes from the catalogue by errorId, while the log line below is made from
  // format, so the two may be worded differently.
  ownText_ = KytAPIMessageText(static_cast<unsigned long>(errorId), kExecLibrary, insert1, insert2,
                               insert3, insert4, insert5)
                 .text();
  ownCode_ = static_cast<std::int32_t>(code);
  // The format is one of the executor's fixed texts; the inserts go only as its arguments.
  HString logFormat = format + "\n";
  // All five inserts are passed however many the format uses: "Unknown server request (%s)." takes
  // just the first.
  QORLog("T4VAD", 69, static_cast<int>(code), "KYT", 0, 2, 1, "QORCLAPI", "Client_EXECERR",
         name.c_str(), "kytaexec", static_cast<int>(line), logFormat.c_str(), insert1.c_str(),
         insert2.c_str(), insert3.c_str(), insert4.c_str(), insert5.c_str());
}

HString KytAPIServerComm::getZantoErrorText(const long code) {
  // The executor's own codes run from 500 to 510, both included. For others the empty text tells
  // failureReply that it may look for a reason elsewhere.
  if (code < 500 || code > 510) return HString();
  // Fetching uses the text up. After a failure with 503 the first call gives its text, and a
  // second call gives "?", as does a code in the range for which nothing was set.
  HString text = ownCode_ == code ? ownText_ : HString("?");
  ownCode_ = 0;
  ownText_ = HString();
  return text;
}

void KytAPIServerComm::failureReply(KytAPITree& reply, long code) {
  // A failure reply has two items, the code and a text. The text is added even when it is empty,
  // so the client finds the same shape each time.
  reply.nodeList().add(KytAPITree(HString(code)));
  HString text = getZantoErrorText(code);
  // A store that went bad after the start, or that another process holds: its own reason is what
  // the operator can act on.
  if ((code == XKD_RC_STORAGE || code == XKD_RC_BUSY) && text.isEmpty()) {
    // The library may come without this entry, and the entry may have no reason to give. In both
    // cases the text stays empty.
    const kythost::ServerLibrary& lib = kythost::serverLibrary();
    if (const char* reason = lib.storeError ? lib.storeError() : nullptr) text = reason;
  }
  reply.nodeList().add(KytAPITree(text));
}

HString KytAPIServerComm::executeRequest(const HString& request, const HString& client) {
  // Declared outside the try block so that the handlers below can put their code into it.
  KytAPITree reply(KytAPIParser::ReservedRoot);
  try {
    KytAPIParser stream;
    stream.setStream(request);
    stream.parseStream();
    // A reference into the parser, so stream has to live as long as the tree is used.
    KytAPITree& tree = stream.tree();
    // An empty request has no first item: the class library's cursor exception passes on.
    HString verb = tree.nodeList().elementAtPosition(1).node().upperCased();
    const Verb* entry = findVerb(verb);
    if (!entry) {
      // Set and fetched back at once: this logs the failure, builds the catalogue text and leaves
      // nothing behind that a later request could pick up.
      setZantoErrorText("executeRequest", __LINE__, "Unknown server request (%s).", 503,
                        KytAPIExecError::UnknownRequest, verb);
      HString text = getZantoErrorText(503);
      requestTrace(request, "REJECTED", HString("503 ") + text, asString(), client);
      reply.nodeList().add(KytAPITree("503"));
      reply.nodeList().add(KytAPITree(text));
      return written(reply);
    }
    const bool isSignOn = verb == "SIGNON";
    KytAPIParser syntax;
    // The pattern includes the verb, so it covers the whole request: GETTEMPLATELIST is matched
    // against "GETTEMPLATELIST %STR".
    syntax.setStream(HString(entry->verb) + " " + entry->argumentTemplate);
    syntax.parseSyntax();
    // A mismatch writes both trees into its text and the exception log: never the passwords.
    KytAPIMatchTrees(0).match(syntax.tree(), isSignOn ? maskedSignOn(tree) : tree);
    // Gets the unmasked tree, and runs only after the match has succeeded, which is why a handler
    // can read its arguments by position without checking how many there are.
    entry->handler(*this, tree, reply, client);
    HString replyText = written(reply);
    // A sign-on is written anew from its masked tree, because the request text itself holds the
    // passwords.
    requestTrace(isSignOn ? written(maskedSignOn(tree)) : request, "EXECUTED", replyText,
                 asString(), client);
    return replyText;
  } catch (const KytAPIParseError& e) {
    // A request that cannot be parsed or does not fit its pattern becomes a normal reply with 507
    // and the exception's first text. Other exceptions leave this method and are the caller's to
    // handle.
    reply.nodeList().add(KytAPITree("507"));
    reply.nodeList().add(KytAPITree(HString(e.text(0))));
  } catch (const KytAPINoTreeMatch& e) {
    reply.nodeList().add(KytAPITree("507"));
    reply.nodeList().add(KytAPITree(HString(e.text(0))));
  }
  // Reached only from the two catch blocks, since both an executed and an unknown request return
  // inside the try block.
  return written(reply);
}
