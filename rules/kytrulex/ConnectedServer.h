// The server the correspondent exits ask: the processing object's, while it is attached. A
// server object without a connection answers nothing, so the exits go on as without one.
#pragma once

#include <kytproc/KytAPIProcessingAccess.h>

#include <kytconn/KytAPIServer.h>

inline KytAPIServer* connectedServer(const KytAPIProcessingAccess* access) {
  KytAPIServer* server = access ? access->server() : nullptr;
  return server && server->attached() ? server : nullptr;
}
