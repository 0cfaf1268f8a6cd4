// The placeholder server user exit of the batch companion.
#include <kytclix/KytAPIUserExit.h>

#include <halden/HException.h>

// Holds the data of a user exit that cannot run. The setters store a value and return the object
// for chaining, and execute throws on every call without reading what was stored. So executed
// gives 0 and outputData keeps its initial "error", whatever was set before.
KytAPIUserExit::KytAPIUserExit(KytAPIServer* server, const HString& id, const HString& userLib)
    : server_(server), id_(id), userLib_(userLib) {}
KytAPIUserExit::~KytAPIUserExit() = default;

const HString& KytAPIUserExit::id() const { return id_; }
const HString& KytAPIUserExit::userLib() const { return userLib_; }
const HString& KytAPIUserExit::inputData() const { return inputData_; }
const HString& KytAPIUserExit::outputData() { return outputData_; }
int KytAPIUserExit::executed() { return 0; }

KytAPIUserExit& KytAPIUserExit::setId(const HString& id) {
  id_ = id;
  return *this;
}

KytAPIUserExit& KytAPIUserExit::setUserLib(const HString& userLib) {
  userLib_ = userLib;
  return *this;
}

KytAPIUserExit& KytAPIUserExit::setInputData(const HString& inputData) {
  inputData_ = inputData;
  return *this;
}

void KytAPIUserExit::execute() {
  throw HException(notAvailableText, notAvailableId, HException::unrecoverable);
}
