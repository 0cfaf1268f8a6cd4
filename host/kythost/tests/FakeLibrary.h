// A server library of canned chains and result codes, recording what the server program passed.
#pragma once

#include <kythost/ServerLibrary.h>

#include <string>
#include <vector>

namespace kythosttest {

struct FakeState {
  // Result codes of the calls.
  int32_t changePasswordRc = 0, signOnRc = 0, signOffRc = 0, checkServerRc = 0, messageTypesRc = 0;
  int32_t queueListRc = 0, printQueuesRc = 0, moveToQueuesRc = 0, queryQueueRc = 0,
          keyOperatorsRc = 0;
  int32_t templateListRc = 0, initServerRc = 0;
  bool storage = false;
  std::string rewrittenUserId; // non-empty: the sign-on rewrites the user ID to it
  // What was passed.
  std::vector<std::string> calls;
  std::string userId, password, newPassword, client, templateFunction;
  int keyOperatorQueries = 0, releases = 0, returned = 0;
};

FakeState& fake();
// Puts the fake in place for the lifetime of the object and resets its state.
class FakeLibraryScope {
public:
  FakeLibraryScope();
  ~FakeLibraryScope();

private:
  kythost::ServerLibrary previous_;
};

// Request text to reply text through a fresh executor.
std::string execute(const std::string& request, char key1 = 0, char key2 = 0);

} // namespace kythosttest
