// A server object that counts as attached without a connection: for exits that ask the host
// only over an attached server, while the test answers every request from filled caches or a
// scripted window.
#pragma once

#include <kytconn/KytAPIServer.h>

namespace testkit {

class ConnectedServerStandIn : public KytAPIServer {
public:
  using KytAPIServer::KytAPIServer;
  int attached() override { return 1; }
};

} // namespace testkit
