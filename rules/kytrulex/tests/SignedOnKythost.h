// The real server program kythost over the loop-back connection with the sample seed and the
// sample server's exits, attached and signed on as SAMPLE, with an exit anchor list for the
// reference-data caches.
#pragma once

#include "../../kytconn/tests/KythostSession.h"

#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace rulex_test {

class SignedOnKythost : public kytconn_test::KythostTest {
protected:
  void SetUp() override {
    KythostTest::SetUp();
    if (HasFatalFailure()) return;
    configure("on");
    server_ = std::make_unique<KytAPIServer>("NodeName", "KYTHOST");
    server_->attach();
    ASSERT_EQ(server_->attached(), 1);
    ASSERT_EQ(server_->type(), 'N');
    user_ = std::make_unique<KytAPIUser>(server_.get());
    user_->signOnId("SAMPLE", kytconn_test::kSamplePassword, "");
    ASSERT_EQ(user_->signedOn(), 1);
  }
  void TearDown() override {
    anchors_.terminateAnchorList();
    if (user_ && user_->signedOn()) user_->signOff();
    user_.reset();
    if (server_ && server_->attached()) server_->detach();
    server_.reset();
    KythostTest::TearDown();
  }
  // The server's exits and whether it checks the authentication relationships ("on", "off").
  void configure(const std::string& checking) {
    std::ofstream(dir_.path() / "server" / "server.conf")
        << "exit_directory = " << std::getenv("KYT_TEST_BUILD_DIR")
        << "/share/kyt/sample/server/exits\nexit_library=qorclux\nexit_library=qor2lux\n"
        << "authentication_check=" << checking << "\n";
  }

  std::unique_ptr<KytAPIServer> server_;
  std::unique_ptr<KytAPIUser> user_;
  KytAPIMPUserExitAnchorList anchors_;
};

} // namespace rulex_test
