// The real server program over the loop-back connection with the sample seed, attached and
// signed on as SAMPLE, host completions raised on the window thread as the desktop has them.
#pragma once

#include "../../kytconn/tests/KythostSession.h"
#include "ActivityFixture.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <memory>

namespace kytedit_test {

class SignedOnKythost : public kytconn_test::KythostTest {
protected:
  void SetUp() override {
    KythostTest::SetUp();
    if (HasFatalFailure()) return;
    signOn();
  }
  void signOn() {
    installWindowThreadNotification();
    server_ = std::make_unique<KytAPIServer>("NodeName", "KYTHOST");
    server_->attach();
    ASSERT_EQ(server_->attached(), 1);
    user_ = std::make_unique<KytAPIUser>(server_.get());
    user_->signOnId("SAMPLE", kytconn_test::kSamplePassword, "");
    ASSERT_EQ(user_->signedOn(), 1);
  }
  void TearDown() override {
    if (user_ && user_->signedOn()) user_->signOff();
    user_.reset();
    if (server_ && server_->attached()) server_->detach();
    server_.reset();
    testkit::processPending();
    KythostTest::TearDown();
  }

  std::unique_ptr<KytAPIServer> server_;
  std::unique_ptr<KytAPIUser> user_;
};

} // namespace kytedit_test
