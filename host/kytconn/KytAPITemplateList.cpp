// The template list object: GETTEMPLATELIST and its reply handler.
#include <kytconn/KytAPITemplateList.h>

#include <kytconn/KytAPIHostIds.h>
#include <kytconn/KytAPIServer.h>

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIParser.h>
#include <kytcore/KytAPITrace.h>
#include <kytcore/KytAPITree.h>

namespace {

// The class has no error of its own for a full set of instance numbers (four thousand million
// live lists); the refusal of a retrieval without function stands in for it.
const KytAPIHostClass templateListClass{
    "KytAPITemplateList", KytAPIHostIds::templateListReady, KytAPIHostArea::templateList,
    KytAPITmpListError::RetrFunctionErr, &KytAPITemplateList::iNumbers};

} // namespace

const char* const KytAPITemplateList::classId = "KytAPITemplateList";
const char* const KytAPITemplateList::readyId = KytAPIHostIds::templateListReady;
const char* const KytAPITemplateList::functionIdId = KytAPIHostIds::templateListFunctionId;
const char* const KytAPITemplateList::retrievedId = KytAPIHostIds::templateListRetrieved;
const char* const KytAPITemplateList::templatesId = KytAPIHostIds::templateListTemplates;
const char* const KytAPITemplateList::serverId = KytAPIHostIds::templateListServer;
KytAPIInstanceNumbers KytAPITemplateList::iNumbers(100);

KytAPITemplateList::KytAPITemplateList(KytAPIServer* server)
    : KytAPIHostObject(templateListClass, server) {
  joinNotifier();
}

KytAPITemplateList::KytAPITemplateList(const KytAPITemplateList& other) : KytAPIHostObject(other) {
  *this = other;
  joinNotifier();
}

KytAPITemplateList& KytAPITemplateList::operator=(const KytAPITemplateList& other) {
  KytAPIHostObject::operator=(other);
  iFunctionId = other.iFunctionId;
  iRetrieved = iRetrievePending = 0;
  iTemplates = KytAPIListOfTemplateEntries();
  return *this;
}

KytAPITemplateList::~KytAPITemplateList() {
  leaveNotifier();
  if (server() == nullptr) return;
  try {
    getRetrieveReply();
  } catch (...) {
    logDropped("KytAPITemplateList::~KytAPITemplateList()");
  }
}

KytAPITemplateList& KytAPITemplateList::initializePart() {
  HKzPart::initializePart();
  return *this;
}

KytAPITemplateList& KytAPITemplateList::setFunctionId(const HString& functionId) {
  OperationTrace trace(*this, "setFunctionId");
  getRetrieveReply();
  putFunctionId(functionId);
  putRetrieved(0);
  putTemplates(KytAPIListOfTemplateEntries());
  return *this;
}

// The handler waits for the worker itself: a failed transfer is then consumed with its reply
// (raised once) instead of staying pending and coming back as the verb's return-code error.
int KytAPITemplateList::retrieved() {
  OperationTrace trace(*this, "retrieved");
  if (iRetrievePending != 0) getRetrieveReply();
  return iRetrieved;
}

const KytAPIListOfTemplateEntries& KytAPITemplateList::templates() {
  OperationTrace trace(*this, "templates");
  getRetrieveReply();
  return iTemplates;
}

KytAPITemplateList& KytAPITemplateList::retrieve(const HString& functionId) {
  OperationTrace trace(*this, "retrieve");
  getRetrieveReply();
  if (!functionId.isEmpty()) setFunctionId(functionId);
  traceAction(KytAPITrace::TmpListRetrS, {iFunctionId, asString()});
  if (iFunctionId.isEmpty()) raise(KytAPITmpListError::RetrFunctionErr);
  send(KytAPIVerbId::getTemplateList, iRetrievePending, {iFunctionId});
  return *this;
}

void KytAPITemplateList::getRetrieveReply() {
  KytAPITree reply(KytAPIParser::ReservedRoot);
  if (!takeReply(KytAPIVerbId::getTemplateList, iRetrievePending, reply)) return;
  KytAPIListOfTemplateEntries entries;
  if (const KytAPITree* groups = child(reply, 2)) {
    for (const KytAPITree& group : groups->nodeListC()) {
      KytAPITemplateListEntry entry("", "", "", "", "");
      entry.setId(item(group, 1));
      entry.setInfo(item(group, 2));
      entry.setOrigin(item(group, 3));
      entry.setApplication(item(group, 4));
      entry.setCategory(item(group, 5));
      entry.setType(item(group, 6));
      // Of entries with the same id the first stays.
      entries.add(entry);
    }
  }
  store(iTemplates, entries, templatesId);
  traceAction(KytAPITrace::TmpListRetrE, {iTemplates.print(), asString()});
  store(iRetrieved, 1, retrievedId);
}
