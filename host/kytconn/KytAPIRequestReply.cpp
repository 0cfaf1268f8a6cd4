// Request records: fields, ownership of the stored error and the masked text form for traces.
#include <kytconn/KytAPIRequestReply.h>

#include "LiveObjectText.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPITree.h>

#include <loomkit/HStandardNotifier.h>

namespace {

const char* const maskedText = "********";

} // namespace

HString KytAPIRequestReply::NotifiersList::print() const {
  HString out("(");
  bool first = true;
  for (const char* identifier : *this) {
    if (!first) out += ' ';
    first = false;
    HString text(identifier);
    for (char& c : text.std())
      if (c == ' ') c = '_';
    out += text;
  }
  out += ')';
  return out;
}

KytAPIRequestReply::KytAPIRequestReply(const unsigned long& key, const KytAPITree& request,
                                       const NotifiersList& notifiers, HStandardNotifier* object,
                                       const HString& reply)
    : key_(key), request_(request), reply_(reply), notifiers_(notifiers), object_(object) {}

KytAPIRequestReply& KytAPIRequestReply::operator=(const KytAPIRequestReply& other) {
  if (this == &other) return *this;
  key_ = other.key_;
  request_ = other.request_;
  executed_ = other.executed_;
  reply_ = other.reply_;
  notifiers_ = other.notifiers_;
  object_ = other.object_;
  return *this;
}

KytAPIRequestReply::~KytAPIRequestReply() = default;

KytAPIRequestReply& KytAPIRequestReply::setKey(unsigned long key) {
  key_ = key;
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setExecuted(const int executed) {
  executed_ = executed;
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setRequest(const KytAPITree& request) {
  request_ = request;
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setReply(const KytAPITree& reply) {
  reply_ = reply;
  return *this;
}

const KytAPICommError* KytAPIRequestReply::exception() const {
  return exception_.as<KytAPICommError>();
}

KytAPIRequestReply& KytAPIRequestReply::setException(KytAPICommError* created) {
  std::unique_ptr<KytAPICommError> owned(created);
  exception_ = owned ? KytAPIPendingError::hold(*owned) : KytAPIPendingError();
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setException(KytAPIPendingError error) {
  exception_ = std::move(error);
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setNotifiers(const NotifiersList& notifiers) {
  notifiers_ = notifiers;
  return *this;
}

KytAPIRequestReply& KytAPIRequestReply::setObject(HStandardNotifier* object) {
  object_ = object;
  return *this;
}

KytAPITree KytAPIRequestReply::maskedRequest(const KytAPITree& request) {
  KytAPITree copy(request);
  KytAPINodeList& items = copy.nodeList();
  if (items.isEmpty() || items.elementAtPosition(1).nodeC() != "SIGNON") return copy;
  if (items.numberOfElements() < 3) return copy;
  items.elementAtPosition(3).setNode(HString(maskedText));
  if (items.numberOfElements() < 4) return copy;
  KytAPINodeList& newPassword = items.elementAtPosition(4).nodeList();
  if (!newPassword.isEmpty()) newPassword.elementAtPosition(1).setNode(HString(maskedText));
  return copy;
}

HString KytAPIRequestReply::print() const {
  HString out("[ #");
  out += HString(key_);
  out += " | ";
  out += HString(executed_);
  out += " | ";
  out += maskedRequest(request_).print();
  out += " | ";
  out += reply_.print();
  out += " | ";
  out += exception_ ? exception_.get()->name() : "NULL";
  out += " | ";
  out += notifiers_.print();
  out += " | ";
  // The object belongs to the sender and may be gone by now.
  out += kytconn_detail::liveObjectText(object_);
  out += " ]";
  return out;
}

const unsigned long& key(const KytAPIRequestReply& record) { return record.key1(); }
