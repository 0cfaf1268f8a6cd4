// The placeholder server object of the batch companion.
#include <kytclix/KytAPIServer.h>

KytAPIServer::KytAPIServer() = default;
KytAPIServer::~KytAPIServer() = default;

char KytAPIServer::type() { return type_; }

KytAPIServer& KytAPIServer::setType(const char type) {
  type_ = type;
  return *this;
}
