// The user profile's file: found through the registry, its name, the sign-on and user sections,
// and the road through the location dialog when the file has no usable place.
#include "ModalAnswers.h"
#include "ProfileFixture.h"

#include <haldenui/HMessageBox.h>
#include <testkit/WindowTest.h>

#include <filesystem>
#include <fstream>

namespace {

// Follows the settings file from the registry value that locates it, through its sign-on section,
// to the section named after destination and user. A test usually prepares registry and file
// through the fixture, runs getSignonProfile, and then reads or writes the user section with
// getProfile and putProfile. Where a dialog or message is expected, its answers are queued before
// the call that opens it, since that call waits for them. When no usable place or value is found,
// the profile requests termination, and this observer counts how often that is announced.
struct Announced : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
    if (e.notificationId() == KytCProfile::TerminationRequested) ++terminations;
    return *this;
  }
  int terminations = 0;
};

} // namespace

TEST(KytCProfileFileNameTest, ADirectoryIsCompletedAndAFullNameKept) {
  struct Case {
    const char* path;
    const char* fileName;
  };
  // A path is kept when its whole last part is the file name, in whatever case. "xkyt.INI" and
  // "kyt.INI.old" merely contain the name, so they count as directories. A separator is added only
  // where the path does not end in one, and a backslash counts as one.
  const Case cases[] = {
      {"/home/op/.config/kyt", "/home/op/.config/kyt/kyt.INI"},
      {"/home/op/.config/kyt/", "/home/op/.config/kyt/kyt.INI"},
      {"C:\\KYT\\", "C:\\KYT\\kyt.INI"},
      {"/home/op/Kyt.Ini", "/home/op/Kyt.Ini"},
      {"C:\\KYT\\KYT.INI", "C:\\KYT\\KYT.INI"},
      {"/home/op/kyt.INI.old", "/home/op/kyt.INI.old/kyt.INI"},
      {"/home/op/xkyt.INI", "/home/op/xkyt.INI/kyt.INI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(KytCProfile::profileFileNameFor(c.path, "kyt"), c.fileName);
  }
}

TEST_F(ProfileTest, TheRegistryValueIsReadWithoutItsZeroByteAndItsAbsenceIsAnAccessError) {
  // The exception is caught by hand because its text is checked too; FAIL covers the case that
  // nothing is thrown.
  try {
    getProfilePathFromRegistry();
    FAIL() << "no key yet";
  } catch (const HAccessError& e) {
    EXPECT_STREQ(e.text(), "Registry Key \"SOFTWARE\\Korvo\\Zanto Qel Components\\Zanto Message "
                           "Processing Client\" not accessible.");
  }
  // Writing another value creates the key, so the next failure can only come from the missing
  // value.
  winsys::Registry().writeValue(registryKey, "Other", "x");
  try {
    getProfilePathFromRegistry();
    FAIL() << "no value yet";
  } catch (const HAccessError& e) {
    EXPECT_STREQ(e.text(), "Registry Value \"Profile path\" not accessible.");
  }
  // The explicit length keeps the zero byte: the path has 12 characters and the terminator makes
  // 13. Built from the plain literal, the string would end before it.
  setRegistryPath(std::string("/home/op/kyt\0", 13));
  EXPECT_EQ(getProfilePathFromRegistry(), "/home/op/kyt");
  setProfilePathToRegistry("/home/op/kyt/kyt.INI");
  EXPECT_EQ(registryPath(), HString("/home/op/kyt/kyt.INI"));
  EXPECT_EQ(getProfilePathFromRegistry(), "/home/op/kyt/kyt.INI");
}

TEST_F(ProfileTest, TheSignonSectionIsReadAndAFileWithoutOneGetsOne) {
  setRegistryPath(dir.path().string());
  writeValues(profileFile(), "!Signon!",
              {{"ProfileAlloc", "ProfileAlloc"}, {"DefaultUserid", "BOB"},
               {"DefaultServerIndex", "2"}, {"DefaultCnvSecurityUserid", "CNV"}});
  auto p = makeProfile();
  p->getSignonProfile();
  EXPECT_EQ(p->profileFileName(), profileFile());
  EXPECT_EQ(p->defaultUserid(), "BOB");
  EXPECT_EQ(p->defaultServerIndex(), 2);
  EXPECT_EQ(p->defaultCnvSecurityUserid(), "CNV");

  std::filesystem::remove(profileFile());
  // This section belongs to nobody here; it shows that adding the sign-on section leaves the rest
  // of the file alone.
  writeValues(profileFile(), "OTHER", {{"Key", "kept"}});
  auto q = makeProfile();
  q->getSignonProfile();
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "ProfileAlloc"), HString("ProfileAlloc"));
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultUserid"), HString(""));
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultServerIndex"), HString("0"));
  EXPECT_EQ(valueIn(profileFile(), "OTHER", "Key"), HString("kept"));
  // The file must be readable and writable by its owner and closed to group and others.
  EXPECT_EQ(std::filesystem::status(profileFile()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  // After the sign-on the defaults are written back.
  q->setDefaultUserid("ANN").setDefaultServerIndex(3);
  q->putSignonProfile();
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultUserid"), HString("ANN"));
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultServerIndex"), HString("3"));
}

TEST_F(ProfileTest, LocalModeWritesProfileAllocOnlyAndKeepsTheSignonDefaults) {
  setRegistryPath(dir.path().string() + "/");
  localMode.setValue(true);
  auto p = makeProfile();
  p->getSignonProfile();
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "ProfileAlloc"), HString("ProfileAlloc"));
  // Absent altogether, where the normal mode writes the key with an empty value.
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultUserid"), std::nullopt);

  // The file now does hold defaults, so the empty user and index 0 below show that local mode
  // ignores them. Writing leaves them as well: BOB stays although ANN was set.
  writeValues(profileFile(), "!Signon!", {{"DefaultUserid", "BOB"}, {"DefaultServerIndex", "4"}});
  auto q = makeProfile();
  q->getSignonProfile();
  EXPECT_EQ(q->defaultUserid(), "");
  EXPECT_EQ(q->defaultServerIndex(), 0);
  q->setDefaultUserid("ANN");
  q->putSignonProfile();
  EXPECT_EQ(valueIn(profileFile(), "!Signon!", "DefaultUserid"), HString("BOB"));
}

TEST_F(ProfileTest, TheUserSectionIsWrittenOnlyOnceBothNamePartsAreSet) {
  setRegistryPath(dir.path().string());
  auto p = makeProfile();
  p->getSignonProfile();
  // The section name is the destination followed by the user. With either part unset it would be
  // wrong, so the call must write nothing: first both parts are missing, then the user alone.
  p->putStandardProfile(1);
  p->serverApplicationTextPart().setText("DEST");
  p->putStandardProfile(1);
  EXPECT_EQ(valueIn(profileFile(), "DEST(no user yet)", "SortAscending"), std::nullopt);
  EXPECT_EQ(valueIn(profileFile(), "DEST", "SortAscending"), std::nullopt);
  p->userTextPart().setText("USER1");
  // The text of resource 1800 counts as no destination although it is not empty, so a check for
  // emptiness alone would not do.
  p->serverApplicationTextPart().setText(HResourceId(1800).string());
  p->putProfile(1);
  EXPECT_EQ(valueIn(profileFile(), "(no destination yet)USER1", "SortAscending"), std::nullopt);
  p->serverApplicationTextPart().setText("DEST");
  p->putProfile(1);
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "SortAscending"), HString("1"));
}

TEST_F(ProfileTest, AFileThatCannotBeOpenedGetsTheUserSectionAndAMissingSectionKeepsTheDefaults) {
  auto p = signedOnProfile();
  // Only the sign-on section: every setting keeps its default, nothing is written.
  p->setPrintLinesPerPage(50);
  p->getProfile();
  EXPECT_EQ(p->printLinesPerPage(), 50);
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "PrintLinesPerPage"), std::nullopt);

  // Now the file itself is missing, not just the section. In this case getProfile writes the user
  // section from the current settings, hence the 50 and the empty key string list.
  std::filesystem::remove(profileFile());
  p->getProfile();
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "PrintLinesPerPage"), HString("50"));
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "KeyStringSet"), HString("()"));
  EXPECT_FALSE(p->isTerminationRequested());
}

TEST_F(ProfileTest, TheFirstIncompletePerFunctionObjectEndsTheirReading) {
  auto p = signedOnProfile();
  {
    // The file object lives in a block of its own, so that it is flushed and gone before the
    // profile reads the file.
    KytAPIProfile file(HString(profileFile()), 1);
    file.setDefaultApplicationName("DESTUSER1");
    file.addOrReplaceElementWithKey("ProfileForFunctionCount", 3L, nullptr);
    for (long n = 1; n <= 3; ++n) {
      KytCProfileForFunction settings;
      settings.setId(HString("F") + HString(n));
      settings.writeKeys(file, n);
    }
    // One key fewer makes the second of three objects incomplete. F1 is kept, F2 fails and F3 is
    // not reached although it is whole; the count stays 3, as read from the file.
    file.deleteElementWithKey("CreateFromMessageType2", nullptr);
    file.flush();
  }
  p->getProfile();
  ASSERT_EQ(p->profilesForFunctions().size(), 1u);
  EXPECT_EQ(p->profilesForFunctions().begin()->first, "F1");
  EXPECT_EQ(p->profileForFunctionCount(), 3);
}

TEST_F(ProfileTest, AMissingRegistryValueAsksForTheLocationAndStoresTheFileName) {
  const std::string place = dir.file("settings");
  std::filesystem::create_directory(place);
  auto p = makeProfile();
  // The answer gives a directory, while the registry receives the completed file name.
  ModalAnswers answers({ModalAnswers::location(place.c_str())});
  p->getSignonProfile();
  EXPECT_EQ(answers.seen(), (std::vector<std::string>{"location"}));
  const HString fileName(place + "/kyt.INI");
  EXPECT_EQ(p->profileFileName(), fileName);
  EXPECT_EQ(registryPath(), fileName);
  EXPECT_EQ(valueIn(fileName.std(), "!Signon!", "ProfileAlloc"), HString("ProfileAlloc"));
  EXPECT_FALSE(p->isTerminationRequested());
  // The location view is gone after the dialog, so the profile must not keep pointing to it.
  EXPECT_FALSE(p->locationViewVariable().hasTarget());

  // The stored full name is used as it stands from now on.
  auto q = makeProfile();
  q->getSignonProfile();
  EXPECT_EQ(q->profileFileName(), fileName);
}

TEST_F(ProfileTest, AnEmptyAnswerEndsTheApplicationWithoutStoringOrWritingAnything) {
  struct Case {
    const char* what;
    ModalAnswers::Answer answer;
  };
  // Two ways to end without a place: cancelling although a path is entered, and confirming a field
  // that was typed in and emptied again.
  const Case cases[] = {{"cancel", ModalAnswers::location("/somewhere", false)},
                        {"ok with nothing typed back", [](QWidget* modal) {
                           auto* view = dynamic_cast<KytCProfileLocationView*>(HWindow::windowFor(modal));
                           QTest::keyClicks(view->pathEntryField().widget(), "x");
                           QTest::keyClick(view->pathEntryField().widget(), Qt::Key_Backspace);
                           view->okButton().click();
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = makeProfile();
    Announced announced;
    p->addObserver(announced);
    // The second answer closes the message that follows the location dialog; without it the call
    // would wait for the operator.
    ModalAnswers answers({c.answer, ModalAnswers::close()});
    p->getSignonProfile();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.seen(), (std::vector<std::string>{"location", "KYT1801E"}));
    EXPECT_TRUE(p->isTerminationRequested());
    // Exactly one announcement is wanted, since whoever observes it ends the application.
    EXPECT_EQ(announced.terminations, 1);
    EXPECT_EQ(registryPath(), std::nullopt);
    EXPECT_EQ(p->profileFileName(), "");
  }
}

TEST_F(ProfileTest, AnEmptyRegistryValueIsNoPlace) {
  // The value exists but is empty, so reading it succeeds; the profile must still go the same way
  // as when the value is missing.
  setRegistryPath("");
  auto p = makeProfile();
  ModalAnswers answers({ModalAnswers::location(nullptr, false), ModalAnswers::close()});
  p->getSignonProfile();
  EXPECT_EQ(answers.seen(), (std::vector<std::string>{"location", "KYT1801E"}));
  EXPECT_TRUE(p->isTerminationRequested());
}

TEST_F(ProfileTest, AnUnwritableSignonSectionAsksAgainUntilWrittenOrGivenUp) {
  // A regular file where the directory should be: nothing can be created below it.
  std::ofstream(dir.file("blocked")) << "x";
  const std::string blocked = dir.file("blocked") + "/sub";
  const std::string good = dir.file("good");
  std::filesystem::create_directory(good);

  setRegistryPath(blocked);
  {
    auto p = makeProfile();
    // Each failed write shows the message and then asks for a place. The first answer names the
    // blocked place again, which takes a second round; the good directory ends it.
    ModalAnswers retried({ModalAnswers::close(), ModalAnswers::location(blocked.c_str()),
                          ModalAnswers::close(), ModalAnswers::location(good.c_str())});
    p->getSignonProfile();
    EXPECT_EQ(retried.seen(),
              (std::vector<std::string>{"KYT1802E", "location", "KYT1802E", "location"}));
    EXPECT_EQ(registryPath(), HString(good + "/kyt.INI"));
    EXPECT_EQ(valueIn(good + "/kyt.INI", "!Signon!", "ProfileAlloc"), HString("ProfileAlloc"));
    EXPECT_FALSE(p->isTerminationRequested());
  }
  // The first half stored the good path, so the blocked one has to be set again.
  setRegistryPath(blocked);
  auto q = makeProfile();
  ModalAnswers givenUp({ModalAnswers::close(), ModalAnswers::location(nullptr, false),
                        ModalAnswers::close()});
  q->getSignonProfile();
  EXPECT_EQ(givenUp.seen(), (std::vector<std::string>{"KYT1802E", "location", "KYT1801E"}));
  EXPECT_TRUE(q->isTerminationRequested());
  // Giving up leaves the earlier registry value, bad as it is.
  EXPECT_EQ(registryPath(), HString(blocked)) << "nothing stored";

  // Once the application is to end, a failing write asks nothing more.
  q->putSignonProfile();
  // Lets pending events run, so that a dialog opened late would be seen; the count staying at 3
  // then means that none came.
  testkit::processPending();
  EXPECT_EQ(givenUp.seen().size(), 3u);
}

TEST_F(ProfileTest, AnUnwritableUserSectionIsShownAndEndsTheApplication) {
  auto p = signedOnProfile();
  std::filesystem::remove(profileFile());
  // Opening a directory for writing fails, which makes the user section unwritable although the
  // sign-on section was written before.
  std::filesystem::create_directory(profileFile()); // a directory where the file should be
  ModalAnswers answers({ModalAnswers::close()});
  p->save(1);
  ASSERT_EQ(answers.seen().size(), 1u);
  EXPECT_TRUE(p->isTerminationRequested());
}

TEST_F(ProfileTest, ThePartsAnnounceTheirChangesAsTheProfilesEvents) {
  KytCProfile profile(&owner, &localMode);
  struct Seen : HObserver {
    HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
      const HEventData& d = e.eventData();
      // The text of an event is joined to its id, so the list below checks the values sent and
      // their order in one comparison.
      events.push_back(std::string(e.notificationId()) + (d.isString() ? " " + d.asString().std() : ""));
      return *this;
    }
    std::vector<std::string> events;
  } seen;
  profile.addObserver(seen);
  profile.enableNotification();
  profile.userTextPart().setText("early"); // not observed before initializePart
  profile.initializePart();
  // The class counter holds the number of the newest instance, which is this one.
  EXPECT_EQ(profile.instanceNumber(), KytCProfile::classCounter());
  EXPECT_EQ(profile.profileVariable().target(), &profile);
  profile.serverApplicationTextPart().setText("DEST");
  profile.userTextPart().setText("USER1");
  HKzBooleanPart other;
  profile.localIndicatorVariable().setTarget(&other);
  profile.owningWindowVariable().setTarget(nullptr);
  // Only the change to true is announced: false gives no event, the first true gives one, and the
  // repeated true none, so the list holds a single TerminationRequested.
  profile.terminationRequestPart().setValue(false);
  profile.terminationRequestPart().setValue(true);
  profile.terminationRequestPart().setValue(true);
  {
    // The event opens the settings notebook modally; closed, it changes nothing.
    ModalAnswers notebook({ModalAnswers::close()});
    profile.show();
    EXPECT_EQ(notebook.seen(), std::vector<std::string>{"other"});
  }
  // The whole list is compared, so an extra event fails as surely as a missing one; "early" must
  // not appear in it.
  EXPECT_EQ(seen.events,
            (std::vector<std::string>{"KytCProfile::readyId", "KytCProfile::ServerApplicationText DEST",
                                      "KytCProfile::UserText USER1", "KytCProfile::LocalIndicator",
                                      "KytCProfile::OwningWindow", "KytCProfile::TerminationRequested",
                                      "KytCProfile::showEvent"}));
  EXPECT_EQ(profile.userSectionName(), "DESTUSER1");
}

// A value that cannot be parsed at all still ends the client, but not before the operator is
// told which file, section and key hold it.
TEST_F(ProfileTest, AMalformedValueIsNamedBeforeTheApplicationEnds) {
  auto p = signedOnProfile();
  // The quote and both parentheses stay open, so the value cannot be parsed. The sound value
  // beside it makes sure that the message picks out the right key.
  writeValues(profileFile(), "DESTUSER1", {{"PrintLinesPerPage", "50"}, {"KeyStringSet", "((\"open"}});
  QString shown;
  // The answer is arranged first because getProfile shows the message itself and waits for it; the
  // text is kept for the comparison below.
  testkit::answerMessageBox(HMessageBox::ok, &shown);
  p->getProfile();
  EXPECT_TRUE(p->isTerminationRequested());
  EXPECT_EQ(shown.toStdString(),
            "KYT1814E The value of KeyStringSet in section DESTUSER1 of the settings file " +
                profileFile() +
                " cannot be read, so the client ends. Correct or remove the value and start the "
                "client again.");
}
