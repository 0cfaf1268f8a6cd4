// The real local server of the sample installation, attached and signed on as SAMPLE with the
// user's functions fetched; host completions reach the parts on the window thread, as the
// desktop has them.
#pragma once

#include "DeskFixture.h"

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <testkit/SampleInstallation.h>
#include <testkit/WindowTest.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace desktest {

class SignedOnSample : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(testkit::missingPlugin({"kythost.so", "qornoos.so", "KYTLBO.so"}), "") << "not built";
    ASSERT_FALSE(testkit::cryptUnusable()) << "libcrypt was not in the sanitized program at start";
    KytAPIExecuteNotifier::setNotifyFn([](const char* id, HStandardNotifier* object) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), [id, object] {
        KytAPIExecuteNotifier::notifyObserver(id, object); }, Qt::QueuedConnection);
    });
    server_ = std::make_unique<KytAPIServer>("NodeName", "KYTHOST");
    server_->attach();
    ASSERT_EQ(server_->attached(), 1);
    user_ = std::make_unique<KytAPIUser>(server_.get());
    user_->signOnId("SAMPLE", testkit::kSamplePassword, "");
    ASSERT_EQ(user_->signedOn(), 1);
    user_->retrieveFunctions();
    ASSERT_TRUE(waitFor([&] { return user_->retrieved() != 0; }));
  }
  void TearDown() override {
    if (user_ && user_->signedOn())
      user_->signOff();
    user_.reset();
    if (server_ && server_->attached())
      server_->detach();
    server_.reset();
    testkit::processPending();
  }

  testkit::SampleInstallation kit_;
  std::unique_ptr<KytAPIServer> server_;
  std::unique_ptr<KytAPIUser> user_;
};

} // namespace desktest
