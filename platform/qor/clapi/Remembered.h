// An answer of the store kept for the next call: good while the connection and the session are
// the same and neither this connection nor another changed the store since it was made.
#pragma once

#include "Server.h"
#include "Store.h"

#include <memory>

namespace qor {

template <class T>
class Remembered {
public:
  // The answer as kept, or a fresh T when the store changed since; the caller fills it in.
  T& current(Server& s) {
    StoreVersion now = storeVersion(s.db);
    if (db_ != s.db || session_ != s.session || !(version_ == now)) {
      value_ = T{};
      db_ = s.db;
      session_ = s.session;
      version_ = now;
    }
    return value_;
  }

private:
  T value_{};
  sqlite3* db_ = nullptr;
  std::int64_t session_ = 0;
  StoreVersion version_;
};

// A chain that the kept answer owns.
template <class T, void (*release)(T*)>
struct ChainRelease {
  void operator()(T* chain) const { release(chain); }
};
template <class T, void (*release)(T*)>
using OwnedChain = std::unique_ptr<T, ChainRelease<T, release>>;

} // namespace qor
