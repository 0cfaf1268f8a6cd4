// The real server program over the loop-back connection with the sample seed, attached and
// signed on as SAMPLE, host completions raised on the window thread as the desktop has them.
#pragma once

#include "../../kytconn/tests/KythostSession.h"
#include "ActivityFixture.h"

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytdata/KytMAPI.h>
#include <kytdata/MessageTitleList.h>
#include <kytdata/MessageProcessing.h>
#include <kytprim/Environment.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The same, with the sample rules loaded into a working storage and their title lists reduced
// to the message types the host allows the user.
class SignedOnWithSampleRules : public SignedOnKythost {
protected:
  void SetUp() override {
    SignedOnKythost::SetUp();
    if (HasFatalFailure()) return;
    loadUserTitles();
  }
  void loadUserTitles() {
    const std::string tables =
        std::string(std::getenv("KYT_TEST_BUILD_DIR")) + "/share/kyt/sample/TABLES";
    storage_.assign(std::filesystem::file_size(tables + "/VOVIVIDU.QXB") + 56, 0);
    HString error;
    ASSERT_TRUE(KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()),
                                                  HString(tables), "", "VOVIVIDU.QXB", error))
        << error.std();
    DMessageApplicationList all;
    reinterpret_cast<CMessageProcessing*>(storage_.data())->buildTitleList(all, 1);
    SEnvironment().clear();
    titles_ = all.filter(user_->messageTypes());
    ASSERT_FALSE(titles_.isEmpty());
  }
  void* rulesStorage() { return storage_.data(); }

  std::vector<char> storage_;
  DMessageApplicationList titles_;
};

} // namespace kytedit_test
