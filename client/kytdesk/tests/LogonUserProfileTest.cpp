// The logon window over the user profile of the client services: the sign-on section gives the
// fields and the destination, and closing the window writes what was typed.
#include "DeskFixture.h"

#include <kytdesk/KytCLogonUserProfile.h>
#include <kytdesk/KytCLogonView.h>

#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <kytsvc/KytCProfile.h>

#include <loomkit/HKzDataTypePart.h>

#include <sstream>

using desktest::DeskTest;

namespace {

const std::vector<desktest::Destination> kTwo = {{"LOCAL", "APPLOC", "LOCAL", "In process"},
                                                 {"TCP", "APPTCP", "TCP/IP", "Over TCP/IP"},
                                                 {"SNA", "APPSNA", "SNA", "Over APPC"}};

class LogonUserProfile : public DeskTest {
protected:
  void SetUp() override {
    DeskTest::SetUp();
    // The product's own profile, the client services' user profile.
    context_.profile = {};
    std::filesystem::create_directories(dir_.path() / "profiles");
    std::ofstream(dir_.file("registry.ini")) << "";
    setProfilePathToRegistry(HString((dir_.path() / "profiles").string() + "/"));
  }
  std::string profileText() {
    std::stringstream text;
    text << std::ifstream(dir_.path() / "profiles" / "kyt.INI").rdbuf();
    return text.str();
  }
  testkit::ScopedEnv registry_{"KYT_REGISTRY", (dir_.path() / "registry.ini").string().c_str()};
  testkit::ScopedEnv config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string().c_str()};
};

} // namespace

TEST_F(LogonUserProfile, TheSignonSectionOfTheUserProfileFillsTheWindow) {
  writeProfile(kTwo);
  {
    // The last sign-on as a signed-on client leaves it.
    HKzBooleanPart local;
    KytCProfile last(nullptr, &local);
    last.initializePart();
    last.setProfilePrefix("kyt");
    last.getSignonProfile();
    last.setDefaultUserid("OPER1");
    last.setDefaultServerIndex(2);
    last.putSignonProfile();
  }
  auto view = logonView();
  view->show();
  testkit::processPending();
  EXPECT_EQ(view->useridEntry().text(), HString("OPER1"));
  EXPECT_EQ(view->destinationCombo().selection(), 1u);
  EXPECT_NE(profileText().find("(DefaultUserid OPER1)"), std::string::npos) << profileText();
  view->cancelPushButton().click();
  testkit::processPending();
  EXPECT_FALSE(view->isVisible());
}
