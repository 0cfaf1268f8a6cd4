// What the desktop's tests share: a KYT_DIR with a small transport profile of the destinations a
// case names, a profile of the logon window that records what the window asks of it, and the
// answer to the next message box.
#pragma once

#include <kytdesk/KytCLogonProfile.h>
#include <kytdesk/KytCLogonView.h>

#include <haldenui/HEntryField.h>
#include <haldenui/HWindowSystem.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>


#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <QThread>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktest {

struct Destination {
  const char* nick;
  const char* application;
  const char* connection;  // as the profile writes it, or "" for none
  const char* description;
  bool prompt = false;
};

// A profile of one client node whose server node lists the destinations in order.
inline std::string profileOf(const std::vector<Destination>& destinations) {
  std::string p = "LNODE\n  local_node_name = WS01\n  zir_trace_level = 0\nAPPL\n  application_name = CLIENT1\n";
  p += "SNODE\n  server_node_name = HOST1\n  partner_host = 127.0.0.1\n  port_number = 7299\n";
  p += "  symb_destination = KYTAPPC\n  partner_tp_name = KYTPTNR\n";
  for (const Destination& d : destinations) {
    p += std::string("APPL\n  application_name = ") + d.application + "\n  informal_name = " + d.nick + "\n";
    if (*d.connection)
      p += std::string("  connection_type = ") + d.connection + "\n";
    if (*d.description)
      p += std::string("  free_form_name = ") + d.description + "\n";
    if (d.prompt)
      p += "  cvsec_prompt = yes\n";
  }
  return p;
}

// What the logon window asked of its profile, and the answers it gets.
class RecordingProfile : public KytCLogonProfile {
public:
  struct Record {
    HString prefix;
    HString serverText;
    std::vector<int> saves;
    std::vector<long> serverIndexes;
    HString lastUserid;
    HString lastCnvSecUserid;
    int signonReads = 0;
    int signonWrites = 0;
    int profileReads = 0;
    HString userText;
  };
  explicit RecordingProfile(Record& record) : record_(record) {}
  void setProfilePrefix(const HString& prefix) override { record_.prefix = prefix; }
  void getSignonProfile() override { ++record_.signonReads; }
  HString defaultUserid() const override { return userid; }
  void setDefaultUserid(const HString& value) override {
    record_.lastUserid = value;
    if (value == userid)
      return;
    userid = value;
    notifyObservers(defaultUseridId);
  }
  HString defaultCnvSecurityUserid() const override { return cnvSecUserid; }
  void setDefaultCnvSecurityUserid(const HString& value) override { record_.lastCnvSecUserid = value; }
  long defaultServerIndex() const override { return serverIndex; }
  void setDefaultServerIndex(long index) override { record_.serverIndexes.push_back(index); }
  void setServerApplicationText(const HString& text) override { record_.serverText = text; }
  bool isShowTitleUserid() const override { return showUserid; }
  bool isShowTitleServer() const override { return showServer; }
  void save(int flag) override { record_.saves.push_back(flag); }
  void putSignonProfile() override { ++record_.signonWrites; }
  void setUserText(const HString& value) override { record_.userText = value; }
  void getProfile() override { ++record_.profileReads; }
  HString traceFile() const override { return traceFileName; }

  HString userid;
  HString cnvSecUserid = "CNVUSER";
  long serverIndex = 0;
  bool showUserid = false;
  bool showServer = false;
  HString traceFileName;

private:
  Record& record_;
};

// A KYT_DIR of its own and the recording profile installed for each logon window made.
class DeskTest : public ::testing::Test {
protected:
  void SetUp() override {
    context_.profile = [this](HWindow*, HKzStringPart&, HKzBooleanPart&) {
      auto profile = std::make_unique<RecordingProfile>(record_);
      profile->userid = defaultUserid_;
      profile->serverIndex = defaultIndex_;
      profile->showUserid = showUserid_;
      profile->showServer = showServer_;
      profile_ = profile.get();
      return profile;
    };
  }
  void TearDown() override { testkit::processPending(); }

  void writeProfile(const std::vector<Destination>& destinations) {
    std::ofstream(dir_.file("kyttdts.prf")) << profileOf(destinations);
  }

  // A logon window made and initialised as the client's start-up does.
  std::unique_ptr<KytCLogonView> logonView(bool local = false) {
    auto view = std::make_unique<KytCLogonView>(context_, local, 15000, HWindowSystem::desktopWindow(), nullptr);
    view->setAutoDeleteObject(false);
    view->programName().setText("kyt");
    view->initializePart();
    return view;
  }

  // The recording profile for each logon window made; an empty maker gives the product's.
  KytCDeskContext context_;
  testkit::TempDir dir_;
  testkit::ScopedEnv kytDir_{"KYT_DIR", (dir_.path().string() + "/").c_str()};
  RecordingProfile::Record record_;
  RecordingProfile* profile_ = nullptr;
  HString defaultUserid_;
  long defaultIndex_ = 0;
  bool showUserid_ = false;
  bool showServer_ = false;
};

// Pumps the window thread until the condition holds or the time is up.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(5);
  }
  return true;
}

// Types the text into the entry field as the operator would, key by key.
inline void type(HEntryField& field, const char* text) {
  auto* edit = qobject_cast<QLineEdit*>(field.widget());
  edit->setFocus();
  edit->clear();
  QTest::keyClicks(edit, text);
}

inline void answerNextBox(int response, QString* text = nullptr) { testkit::answerMessageBox(response, text); }

} // namespace desktest
