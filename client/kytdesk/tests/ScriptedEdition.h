// The scripted host as the desktop's parts meet it: a server of the edition a case gives and a
// user whose queues the case gives, both over the scripted transport, with the host's
// completions reaching the parts on the window thread.
#pragma once

#include "../../kytconn/tests/ScriptedHost.h"

#include <kytconn/KytAPIExecuteNotifier.h>
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIFunctionListEntry.h>
#include <kytcore/KytAPIItemList.h>
#include <testkit/WindowTest.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace desktest {

class EditionServer : public KytAPIServer {
public:
  explicit EditionServer(char code) : KytAPIServer("WS01", "SERVER1"), code_(code) {}
  char type() override { return code_; }

private:
  char code_;
};

class QueueUser : public KytAPIUser {
public:
  using KytAPIUser::KytAPIUser;
  const KytAPIListOfFunctionEntries& functions() override { return functions_; }
  const KytAPIItemList& printQueues() override { return print; }
  const KytAPIItemList& moveToQueues() override { return moveTo; }
  KytAPIItemList print, moveTo;

private:
  KytAPIListOfFunctionEntries functions_;
};

class ScriptedEditionTest : public kytconn_test::ScriptedHostTest {
protected:
  void SetUp() override {
    ScriptedHostTest::SetUp();
    KytAPIExecuteNotifier::setNotifyFn([](const char* id, HStandardNotifier* object) {
      QMetaObject::invokeMethod(QCoreApplication::instance(), [id, object] {
        KytAPIExecuteNotifier::notifyObserver(id, object); }, Qt::QueuedConnection);
    });
  }
  // A derived case drops its parts on the server first.
  void TearDown() override {
    user_.reset();
    edition_.reset();
    testkit::processPending();
    ScriptedHostTest::TearDown();
  }
  // A fresh server of the edition, attached, and a user without queues on it.
  void makeEdition(char code) {
    user_.reset();
    edition_ = std::make_unique<EditionServer>(code);
    edition_->attach();
    ASSERT_EQ(edition_->attached(), 1);
    user_ = std::make_unique<QueueUser>(edition_.get());
  }

  std::unique_ptr<EditionServer> edition_;
  std::unique_ptr<QueueUser> user_;
};

} // namespace desktest
