// What the function list's tests share: a server and a user whose host answers the test
// scripts, an installation directory whose TABLES hold the sample rules under the names a case
// needs, and an answerer that presses OK in every message box and keeps its text.
#pragma once

#include "DeskFixture.h"

#include <kytdesk/KytCFunctionList.h>
#include <kytdesk/KytCFunctionListView.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIMsgTypeAppEntry.h>
#include <testkit/SampleInstallation.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace desktest {

// A server whose host requests go nowhere: its type, tables name and signature are the test's.
class StandInServer : public KytAPIServer {
public:
  StandInServer() : KytAPIServer("NodeName", "KYTHOST") {}
  char type() override { return serverType; }
  HString& tablesName() override { return name; }
  const HString& tablesSignature() override { return signature; }
  KytAPIServer& getTablesSignature() override {
    ++signatureRequests;
    if (requestFailure)
      requestFailure();
    return *this;
  }
  int done() override {
    ++doneCalls;
    if (doneFailure)
      doneFailure();
    return 1;
  }

  char serverType = 'N';
  HString name = "VOVIVIDU.QXB";
  HString signature;
  int signatureRequests = 0;
  int doneCalls = 0;
  std::function<void()> requestFailure;
  std::function<void()> doneFailure;
};

// A user whose functions and message types the test gives; a retrieval is only counted.
class StandInUser : public KytAPIUser {
public:
  explicit StandInUser(KytAPIServer* server) : KytAPIUser(server) {}
  const KytAPIListOfMsgTypeAppEntries& messageTypes() override { return types; }
  KytAPIUser& retrieveFunctions() override {
    ++retrievals;
    if (retrieveFailure)
      retrieveFailure();
    return *this;
  }
  // The host's answer to the retrieval, announced.
  void answer(const KytAPIListOfFunctionEntries& functions) {
    putFunctions(functions);
    putRetrieved(1);
  }

  KytAPIListOfMsgTypeAppEntries types;
  int retrievals = 0;
  std::function<void()> retrieveFailure;
};

struct Function {
  const char* id;
  unsigned count = 0;
  std::initializer_list<const char*> properties = {};
  bool keys = false;
};

inline KytAPIListOfFunctionEntries functionsOf(std::initializer_list<Function> functions) {
  KytAPIListOfFunctionEntries list;
  for (const Function& f : functions) {
    KytAPIItemList properties;
    for (const char* word : f.properties)
      properties.add(HString(word));
    KytAPIListOfKeyFields keys;
    if (f.keys)
      keys.add(KytAPIKeyField("1", "Transaction reference", KytAPIItemList()));
    list.add(KytAPIFunctionListEntry(f.id, f.count, HString(f.id) + " text", "", properties, keys, KytAPIItemList()));
  }
  return list;
}

// The message types of one application, category by category.
inline KytAPIListOfMsgTypeAppEntries messageTypesOf(
    const char* application, std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> categories) {
  KytAPIListOfMsgTypeCatEntries list;
  for (const auto& [name, types] : categories) {
    KytAPIMsgTypeCatEntry category;
    category.setCategory(name);
    KytAPIItemList items;
    for (const char* type : types)
      items.add(HString(type));
    category.setTypes(items);
    list.add(category);
  }
  KytAPIMsgTypeAppEntry entry;
  entry.setApplication(application);
  entry.setCategories(list);
  KytAPIListOfMsgTypeAppEntries entries;
  entries.add(entry);
  return entries;
}

// Presses OK, or the answer set (for the box's text or for all), or else Yes, in every message box that comes up while it lives,
// and keeps the texts and titles in order.
class BoxAnswerer {
public:
  BoxAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal || modal == last_.data())
        return;
      auto* label = modal->findChild<QLabel*>("text");
      if (!label)
        return;
      last_ = modal;
      texts.push_back(label->text().toStdString());
      titles.push_back(modal->windowTitle().toStdString());
      int given = answer;
      for (const auto& [fragment, response] : answers)
        if (texts.back().find(fragment) != std::string::npos) {
          given = response;
          break;
        }
      if (auto* ok = modal->findChild<QPushButton*>(QString::number(given)))
        ok->click();
      else if (auto* yes = modal->findChild<QPushButton*>(QString::number(HMessageBox::yes)))
        yes->click();
      else
        modal->close();
    });
    timer_.start(10);
  }
  bool saw(const char* number) const {
    for (const std::string& text : texts)
      if (text.find(number) != std::string::npos)
        return true;
    return false;
  }
  std::vector<std::string> texts;
  std::vector<std::string> titles;
  int answer = HMessageBox::ok;
  // The answer to a box whose text holds the fragment, before answer.
  std::vector<std::pair<std::string, int>> answers;

private:
  QTimer timer_;
  QPointer<QWidget> last_;
};

// KYT_DIR with TABLES holding the sample rules as VOVIVIDU.QXB and as OTHER.QXB, and the build's
// plug-ins (the customer exit library among them).
class FunctionListTest : public DeskTest {
protected:
  void SetUp() override {
    DeskTest::SetUp();
    const std::filesystem::path rules = testkit::buildDir() + "/share/kyt/sample/TABLES/VOVIVIDU.QXB";
    ASSERT_TRUE(std::filesystem::exists(rules)) << rules;
    std::filesystem::create_directories(dir_.path() / "TABLES");
    for (const char* name : {"VOVIVIDU.QXB", "OTHER.QXB"})
      std::filesystem::copy_file(rules, dir_.path() / "TABLES" / name);
    user_.enableNotification();
    server_.enableNotification();
  }
  void TearDown() override {
    list_.reset();
    // The windows live on their own: each goes before the next case, its sign-off confirmed.
    BoxAnswerer boxes;
    for (HWindow::Guard& window : windows_)
      if (auto* frame = static_cast<HFrameWindow*>(window.get()))
        frame->close();
    // A window that refuses its close (its list never came, say) fails the case at once.
    EXPECT_TRUE(desktest::waitFor([this] {
      return std::none_of(windows_.begin(), windows_.end(), [](const HWindow::Guard& w) { return w.get(); });
    })) << "a window of the case did not close";
    windows_.clear();
    testkit::processPending();
    DeskTest::TearDown();
  }
  // The controller as the client base makes it, owned by the test.
  KytCFunctionList& make(HFrameWindow* owner = nullptr) {
    list_ = std::make_unique<KytCFunctionList>(&user_, &server_, nullptr, owner);
    list_->enableNotification();
    return *list_;
  }
  // Makes the window through the controller and keeps hold of it for the end of the case.
  KytCFunctionListView& opened() {
    if (!list_)
      make();
    list_->initializePart();
    KytCFunctionListView* view = list_->functionListView();
    windows_.push_back(view->guard());
    return *view;
  }
  // The window made and filled with the functions given.
  KytCFunctionListView& shown(std::initializer_list<Function> functions) {
    KytCFunctionListView& view = opened();
    user_.answer(functionsOf(functions));
    return view;
  }

  testkit::ScopedEnv plugins_{"KYT_PLUGIN_DIR", testkit::buildPluginDir().c_str()};
  StandInServer server_;
  StandInUser user_{&server_};
  std::unique_ptr<KytCFunctionList> list_;
  std::vector<HWindow::Guard> windows_;
};

} // namespace desktest
