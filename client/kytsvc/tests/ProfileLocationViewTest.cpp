// The profile location dialog offscreen: its place and size, the OK button, the entry field's
// limit, the answer handed over, the information area and the fly-over help following the
// profile, and its trace records.
#include "ProfileFixture.h"

#include <kytsvc/KytCProfileLocationView.h>

#include <kytcore/KytAPITrace.h>

#include <testkit/WindowTest.h>

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace {

// A profile that hands the dialog its settings, without the connections that would show the
// dialog modally.
class LocationViewTest : public ProfileTest {
protected:
  LocationViewTest() : profile(&owner, &localMode) { profile.enableNotification(); }
  ~LocationViewTest() override {
    delete view;
    testkit::processPending();
  }
  KytCProfileLocationView& open() {
    view = profile.locationFactory().create();
    view->show();
    return *view;
  }
  void type(const char* text) { QTest::keyClicks(view->pathEntryField().widget(), text); }

  KytCProfile profile;
  KytCProfileLocationView* view = nullptr;
};

struct Records {
  Records() {
    all().clear();
    KytAPITrace::addTrace(KytAPITrace::CLObject);
    KytAPITrace::setXVTTraceLogFunction([](char* text) { all().emplace_back(text); });
  }
  ~Records() {
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPITrace::removeTrace(KytAPITrace::CLObject);
  }
  static std::vector<std::string>& all() {
    static std::vector<std::string> records;
    return records;
  }
};

} // namespace

TEST_F(LocationViewTest, OpensCentredAtItsSizeWithOkDisabledUntilTheFirstCharacter) {
  KytCProfileLocationView& v = open();
  EXPECT_EQ(v.id(), 14700u);
  EXPECT_EQ(v.helpId(), 3300u);
  EXPECT_EQ(v.size(), HSize(503, 227));
  const HPoint centre = HWindowSystem::desktopWindow()->rect().center();
  EXPECT_LE(std::abs(v.rect().center().x() - centre.x()), 1);
  EXPECT_LE(std::abs(v.rect().center().y() - centre.y()), 1);
  EXPECT_EQ(v.title(), "Settings File Location");
  EXPECT_EQ(v.pathEntryField().id(), 14701u);
  EXPECT_EQ(v.okButton().id(), 14703u);
  EXPECT_TRUE(v.hasHelpWindow());

  EXPECT_FALSE(v.okButton().isEnabled());
  EXPECT_FALSE(v.okButton().isDefault());
  type("/");
  EXPECT_TRUE(v.okButton().isEnabled());
  EXPECT_TRUE(v.okButton().isDefault());
  QTest::keyClick(v.pathEntryField().widget(), Qt::Key_Backspace);
  EXPECT_EQ(v.pathEntryField().text(), "");
  EXPECT_TRUE(v.okButton().isEnabled()) << "it stays enabled";

  EXPECT_EQ(v.pathEntryField().limit(), 252u);
  type(std::string(260, 'a').c_str());
  EXPECT_EQ(v.pathEntryField().text().length(), 252u);
}

TEST_F(LocationViewTest, OkHandsTheTextOverAndCancelLeavesTheCallersText) {
  KytCProfileLocationView& v = open();
  v.entryFieldTextPart().setText("preset");
  type("/home/op");
  v.cancelButton().click();
  EXPECT_EQ(v.entryFieldText(), "preset");

  testkit::processPending(); // the dialog deletes itself once closed
  view = nullptr;
  KytCProfileLocationView& w = open();
  struct Seen : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      if (e.notificationId() == KytCProfileLocationView::EntryFieldText) texts.push_back(e.eventData().asString().std());
      return *this;
    }
    std::vector<std::string> texts;
  } seen;
  w.addObserver(seen);
  type("/home/op");
  w.okButton().click();
  EXPECT_EQ(w.entryFieldText(), "/home/op");
  EXPECT_EQ(seen.texts, (std::vector<std::string>{"/home/op"}));
  testkit::processPending();
  view = nullptr;
}

TEST_F(LocationViewTest, TheInformationAreaFollowsTheLongFlyOverSetting) {
  profile.enableShowFlyoverLong(0);
  KytCProfileLocationView& v = open();
  EXPECT_FALSE(v.isExtension(&v.infoArea()));
  profile.enableShowFlyoverLong(1);
  EXPECT_TRUE(v.isExtension(&v.infoArea()));
  v.addOrRemoveInfoArea();
  EXPECT_TRUE(v.isExtension(&v.infoArea())) << "added once";
  profile.enableShowFlyoverLong(0);
  EXPECT_FALSE(v.isExtension(&v.infoArea()));
  EXPECT_EQ(v.flyText().longTextControl(), &v.infoArea());
}

TEST_F(LocationViewTest, TheFlyOverHelpAndTheStatusFontFollowTheProfile) {
  profile.enableShowFlyoverShort(0);
  HFont status("DejaVu Sans", 13);
  profile.setStatusFont(status);
  KytCProfileLocationView& v = open();
  EXPECT_FALSE(v.flyText().isFlyOverHelpEnabled());
  EXPECT_EQ(v.infoArea().font().pointSize(), 13u);
  profile.enableShowFlyoverShort(1);
  EXPECT_TRUE(v.flyText().isFlyOverHelpEnabled());
  v.flyText().enableFlyOverHelp(false);
  EXPECT_EQ(profile.isShowFlyoverShort(), 0) << "bound both ways";
  v.infoArea().setFont(HFont("DejaVu Sans", 9));
  EXPECT_EQ(profile.statusFont().pointSize(), 9u) << "the area's font becomes the status font";

  HFlyOverHelpHandler* handler = v.flyOverHelpHandler();
  ASSERT_EQ(handler, v.flyText().flyOverHelpHandler());
  EXPECT_EQ(handler->firstTextOffset(), 50000u);
  EXPECT_EQ(handler->secondTextOffset(), 70000u);
  EXPECT_EQ(handler->delayTime(), 1000u);
  EXPECT_EQ(handler->longText(&v.okButton()), "Keeps the settings file in the directory typed above");
  EXPECT_EQ(handler->shortText(&v.okButton()), "");
}

TEST_F(LocationViewTest, TwoDialogsHaveConsecutiveInstanceNumbersInTheirTraceRecords) {
  Records records;
  KytCProfileLocationView& first = open();
  const long n = first.instanceNumber();
  delete view;
  view = nullptr;
  open();
  EXPECT_EQ(view->instanceNumber(), n + 1);
  const std::string made = "Client object created: KytCProfileLocationView #";
  std::vector<std::string> seen;
  for (const std::string& r : Records::all())
    if (r.find("KytCProfileLocationView") != std::string::npos) seen.push_back(r);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_NE(seen[0].find(made + std::to_string(n)), std::string::npos) << seen[0];
  EXPECT_NE(seen[1].find("Client object destroyed: KytCProfileLocationView #" + std::to_string(n)),
            std::string::npos) << seen[1];
  EXPECT_NE(seen[2].find(made + std::to_string(n + 1)), std::string::npos) << seen[2];
}
