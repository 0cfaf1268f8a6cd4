// The user profile's tests: a registry file and a settings directory of their own, an owner
// window, and helpers that look into the profile file.
#pragma once

#include <kytsvc/KytCProfile.h>

#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <kytcore/KytAPIProfile.h>
#include <winsys/Registry.h>

#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

class ProfileTest : public ::testing::Test {
protected:
  static constexpr const char* registryKey =
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message Processing Client";

  ProfileTest() { owner.setDestroyOnClose(false); }

  // A profile as the logon window makes it: prefix, notification, parts initialised.
  std::unique_ptr<KytCProfile> makeProfile() {
    auto profile = std::make_unique<KytCProfile>(&owner, &localMode);
    profile->setProfilePrefix("kyt");
    profile->enableNotification();
    profile->initializePart();
    return profile;
  }
  // A profile after the sign-on, its file in the test's directory.
  std::unique_ptr<KytCProfile> signedOnProfile() {
    setRegistryPath(dir.path().string());
    auto profile = makeProfile();
    profile->getSignonProfile();
    signOn(*profile);
    return profile;
  }
  // The destination and user that name the user section "DESTUSER1".
  static void signOn(KytCProfile& profile) {
    profile.serverApplicationTextPart().setText("DEST");
    profile.userTextPart().setText("USER1");
  }

  void setRegistryPath(const std::string& path) {
    winsys::Registry().writeValue(registryKey, "Profile path", HString(path));
  }
  std::optional<HString> registryPath() const {
    return winsys::Registry().findValue(registryKey, "Profile path");
  }
  std::string profileFile() const { return dir.file("kyt.INI"); }

  // The value in the file, or nothing when the key or section is not there.
  static std::optional<HString> valueIn(const std::string& file, const char* section,
                                        const char* key) {
    try {
      KytAPIProfile profile(HString(file), 0);
      return profile.elementWithKey(key, section);
    } catch (const HAccessError&) {
      return std::nullopt;
    }
  }
  static void writeValues(const std::string& file, const char* section,
                          std::initializer_list<std::pair<const char*, const char*>> values) {
    KytAPIProfile profile(HString(file), 1);
    for (const auto& [key, value] : values)
      profile.addOrReplaceElementWithKey(key, HString(value), section);
    profile.flush();
  }

  testkit::TempDir dir;
  testkit::ScopedEnv registryEnv{"KYT_REGISTRY", dir.file("registry.ini").c_str()};
  testkit::ScopedEnv configEnv{"XDG_CONFIG_HOME", dir.path().c_str()};
  HFrameWindow owner{100, HWindowSystem::desktopWindow(), nullptr,
                     HRectangle(HPoint(10, 10), HSize(400, 300))};
  HKzBooleanPart localMode;
};
