// The settings notebook offscreen: its window and pages, the controls bound to the working
// copy, OK with its checks, Cancel, the font buttons and the printer page.
#include "ProfileViewFixture.h"

#include <kytsvc/KytCPrinter.h>
#include <kytsvc/KytCProfileView.h>

#include <haldenui/HButtons.h>
#include <haldenui/HColor.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HResourceId.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <testkit/PrintedFiles.h>
#include <testkit/RecordingObserver.h>
#include <testkit/RecordingSpooler.h>
#include <testkit/ScopedEnv.h>
#include <testkit/WindowTest.h>

#include <QDialog>
#include <QTabBar>
#include <QTest>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using V = KytCProfileView;

} // namespace

TEST_F(ProfileViewTest, OpensWithItsPagesControlsAndHelp) {
  V& v = open();
  EXPECT_EQ(v.id(), 12100u);
  EXPECT_EQ(v.helpId(), 800u);
  EXPECT_EQ(v.title(), HResourceId(650).string());
  EXPECT_TRUE(v.hasHelpWindow());
  HNotebook& book = v.notebook();
  ASSERT_EQ(book.numberOfPages(), 9u);
  // Page numbers are cast straight to V::Page, so the enumerators must run without a gap from 0 up
  // to pageCount.
  for (int page = 0; page < V::pageCount; ++page) {
    SCOPED_TRACE(page);
    // Two of the nine pages have no major tab and are reached with the page buttons from page 6.
    // That leaves seven tabs, the number the tab bar is checked for in
    // OpensAtItsOwnRectangleWithReadableWholeTabs.
    const bool tabbed = page != V::interactionPage && page != V::fieldsDisplayPage;
    EXPECT_EQ(book.hasMajorTab(v.pageId(static_cast<V::Page>(page))), tabbed);
    // The user data carries the help panel number in the pointer value itself, so it is cast to an
    // integer and must not be dereferenced.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(book.userData(v.pageId(static_cast<V::Page>(page)))), 800u);
  }
  EXPECT_EQ(book.statusText(v.pageId(V::interactionPage)), HResourceId(742).string());
  EXPECT_EQ(book.statusText(v.pageId(V::fieldsDisplayPage)), HResourceId(758).string());
  // Pages 7 and 8 follow page 6 by the page buttons.
  ASSERT_TRUE(book.turnToPage(v.pageId(V::processingPage)));
  ASSERT_TRUE(book.nextPage());
  EXPECT_EQ(book.topPage(), v.pageId(V::interactionPage));
  ASSERT_TRUE(book.nextPage());
  EXPECT_EQ(book.topPage(), v.pageId(V::fieldsDisplayPage));

  // Every control by its window id.
  for (unsigned long offset = 1; offset <= 171; ++offset) {
    // The ids run without a gap from 12100 + 1 = 12101 to 12100 + 171 = 12271. A control added or
    // removed at the end of the range moves the upper bound.
    SCOPED_TRACE(offset);
    EXPECT_NE(testkit::findControl(v.widget(), 12100 + offset), nullptr);
  }
  EXPECT_EQ(v.control(V::fontsPageCanvas)->helpId(), 804u);
  EXPECT_EQ(v.control(V::tracePageCanvas)->helpId(), 808u);
  EXPECT_EQ(v.control(V::oKPushButton)->helpId(), 806u);
  EXPECT_EQ(v.control(V::cancelPushButton)->helpId(), 803u);
  EXPECT_EQ(v.control(V::saveSettingsCheckBox)->helpId(), 807u);
  EXPECT_EQ(v.control(V::titleGroupBox)->helpId(), 809u);
  EXPECT_EQ(control<HEntryField>(V::traceFileEntryField).limit(), 255u);
  EXPECT_EQ(control<HEntryField>(V::standardFontEntryField).limit(), 12u);
  EXPECT_TRUE(control<HPushButton>(V::oKPushButton).isDefault());
  EXPECT_EQ(control<HButton>(V::oKPushButton).text(), "&OK");
}

TEST_F(ProfileViewTest, LocalModeDisablesTheTitleBoxesAndTheShortFlyOverBoxIsAlwaysDisabled) {
  for (bool local : {false, true}) {
    SCOPED_TRACE(local);
    // The mode is set before open(), so the new window meets it while it is being set up.
    localMode.setValue(local);
    V& v = open();
    EXPECT_EQ(v.control(V::showTitleServerCheckBox)->isEnabled(), !local);
    EXPECT_EQ(v.control(V::showTitleUseridCheckBox)->isEnabled(), !local);
    EXPECT_FALSE(v.control(V::showFlyoverShortCheckBox)->isEnabled());
    // The fixture's view points to the window that open() returned. Deleting it ends this pass
    // before the next open(), and v dangles from here on.
    delete view;
  }
}

TEST_F(ProfileViewTest, TheControlsShowTheCallersProfileAndChangeOnlyTheWorkingCopy) {
  caller.enableShowTitleUserid(0).enableConfirmOnOKLeave(1).enableDisplayCollapsedTmpEdit(1);
  caller.setTraceFile("/tmp/client.log");
  V& v = open();
  EXPECT_FALSE(control<HCheckBox>(V::showTitleUseridCheckBox).isSelected());
  EXPECT_TRUE(control<HCheckBox>(V::confirmOnOKLeaveCheckBox).isSelected());
  // This check box is addressed by its distance from the page's first canvas. It has to reflect
  // the enableDisplayCollapsedTmpEdit(1) set above.
  EXPECT_TRUE(control<HCheckBox>(V::fieldsDisplayFirstCanvas + 31).isSelected());
  EXPECT_EQ(control<HEntryField>(V::traceFileEntryField).text(), "/tmp/client.log");

  // The observer is attached just around the click, so events from opening the window or from OK
  // are not counted. Other ids may arrive too, but showUserId must come exactly once.
  testkit::RecordingObserver events;
  v.addObserver(events);
  click(V::showTitleUseridCheckBox);
  v.removeObserver(events);
  EXPECT_EQ(std::count(events.ids.begin(), events.ids.end(), std::string(V::showUserId)), 1);
  EXPECT_EQ(v.workingProfile().isShowTitleUserid(), 1);
  EXPECT_EQ(caller.isShowTitleUserid(), 0) << "only OK copies back";
  click(V::oKPushButton);
  // Pending events are run before isOpen() is asked, so that a close left to the message loop has
  // been carried out.
  testkit::processPending();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(caller.isShowTitleUserid(), 1);
}

namespace {

// The message box's text, kept by the answer that closes it.
ModalAnswers::Answer closeMessage(std::string& text) {
  // The answer holds a reference to text, so the string must live until the box has been answered.
  // If no label starts with KYT, text stays as it was; if several do, the last one found wins.
  return [&text](QWidget* modal) {
    for (QLabel* label : modal->findChildren<QLabel*>())
      if (label->text().startsWith("KYT")) text = label->text().toStdString();
    modal->close();
  };
}

} // namespace

TEST_F(ProfileViewTest, OkWithThePrinterChosenAndNoQueueShows1405AndFocusesTheFileButton) {
  // The spooler offers a queue and even a default device; what is empty is the queue name in the
  // profile. A default queue alone therefore does not satisfy OK.
  spooler.queueList = {testkit::printQueue("LASER")};
  spooler.device = "LASER,DRV,LPT1:";
  caller.enablePrinterOption(1).setPrinterQueue("");
  caller.enableShowTitleUserid(0);
  V& v = open();
  EXPECT_TRUE(control<HRadioButton>(V::printerRadioButton).isSelected());
  // The working copy is changed first, from 0 to 1. Without that, the check for 0 in the caller's
  // profile at the end could not tell a refused OK from one that copied.
  click(V::showTitleUseridCheckBox);
  // Starting from another page shows that the refusal itself turns to the printer page.
  v.notebook().turnToPage(v.pageId(V::viewPage));
  EXPECT_EQ(answering({ModalAnswers::close()}, [&] { click(V::oKPushButton); }),
            std::vector<std::string>{"KYT1405E"});
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(v.notebook().topPage(), v.pageId(V::printerPage));
  EXPECT_TRUE(v.control(V::fileRadioButton)->hasFocus());
  EXPECT_EQ(caller.isShowTitleUserid(), 0) << "nothing is copied";
}

TEST_F(ProfileViewTest, TheFileAndPrinterButtonsAlwaysShowOppositeStates) {
  spooler.queueList = {testkit::printQueue("LASER")};
  caller.enablePrinterOption(0);
  V& v = open();
  auto& printer = control<HRadioButton>(V::printerRadioButton);
  auto& file = control<HRadioButton>(V::fileRadioButton);
  // From option 0 the clicks go printer, file, printer, so the switch is exercised in both
  // directions. After each click the working copy must agree with the printer button.
  for (unsigned long button : {V::printerRadioButton, V::fileRadioButton, V::printerRadioButton}) {
    click(button);
    EXPECT_NE(printer.isSelected(), file.isSelected());
    EXPECT_EQ(v.workingProfile().isPrinterOption() != 0, printer.isSelected());
  }
  // The last click left the option at 1, so this is a real change. It comes through the profile
  // and not through a button, and both buttons have to follow it.
  v.workingProfile().enablePrinterOption(0);
  EXPECT_TRUE(file.isSelected());
  EXPECT_FALSE(printer.isSelected());
}

TEST_F(ProfileViewTest, OkSplitsTheTraceFileIntoDirectoryAndNameAndAnEmptyFieldStopsTheClientLog) {
  const std::string file = dir.file("client.log");
  struct Case {
    std::string typed, directory, name;
  };
  // The order of the cases matters. The first leaves a directory ending in a slash and the name
  // client.log in the log settings, so the empty values expected from the second prove that OK
  // cleared them.
  for (const Case& c : {Case{file, dir.path().string() + "/", "client.log"}, Case{"", "", ""}}) {
    SCOPED_TRACE(c.typed);
    open();
    control<HEntryField>(V::traceFileEntryField).setText(c.typed.c_str());
    click(V::oKPushButton);
    testkit::processPending();
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(KytAPILog::clientApiDir(), c.directory.c_str());
    EXPECT_EQ(KytAPILog::clientLogFile(), c.name.c_str());
    EXPECT_EQ(caller.traceFile(), c.typed.c_str());
  }
}

TEST_F(ProfileViewTest, ATraceFileThatCannotBeCreatedShows1406AndAnExistingOneIsNotTruncated) {
  // The parent directory does not exist, so the file cannot be created. OK must not create the
  // directory on the way either, which the exists() check below would reveal.
  const std::string missing = dir.file("no-such-directory") + "/client.log";
  V& v = open();
  control<HEntryField>(V::traceFileEntryField).setText(missing.c_str());
  std::string message;
  EXPECT_EQ(answering({closeMessage(message)}, [&] { click(V::oKPushButton); }),
            std::vector<std::string>{"KYT1406E"});
  EXPECT_NE(message.find(missing), std::string::npos) << message;
  ASSERT_TRUE(isOpen());
  EXPECT_EQ(v.notebook().topPage(), v.pageId(V::tracePage));
  EXPECT_TRUE(v.control(V::traceFileEntryField)->hasFocus());
  EXPECT_FALSE(std::filesystem::exists(missing));
  EXPECT_EQ(caller.traceFile(), "");

  const std::string existing = dir.file("kept.log");
  // The temporary stream is closed at the end of this statement, so the text is on disk before OK
  // opens the file. "earlier lines" is 13 characters and the newline makes 14, the size expected
  // after OK.
  std::ofstream(existing) << "earlier lines\n";
  // The same window is used again: a refused OK leaves it open, and a corrected entry is then
  // accepted.
  control<HEntryField>(V::traceFileEntryField).setText(existing.c_str());
  click(V::oKPushButton);
  testkit::processPending();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(std::filesystem::file_size(existing), 14u);
}

TEST_F(ProfileViewTest, TheTracePageShowsTheLogFileInUse) {
  KytAPILog::setClientApiDir(dir.path().string().c_str());
  KytAPILog::setClientLogFile("in-use.log");
  // The profile names a different file on purpose. The field has to join the directory and name
  // held by KytAPILog, and the directory is given there without a trailing slash.
  caller.setTraceFile("/somewhere/else.log");
  open();
  EXPECT_EQ(control<HEntryField>(V::traceFileEntryField).text(), dir.file("in-use.log").c_str());
}

TEST_F(ProfileViewTest, ClashingKeysShow1408And1409WithTheQuotedNamesOnTheKeysPage) {
  struct Case {
    const char* message;
    std::function<void(KytCProfile&)> clash;
    std::vector<std::string> names;
  };
  // The key names come from the resources, so the expected message follows the texts in use and
  // not a wording fixed here.
  const std::string prompt = HResourceId(573).string().c_str();
  const std::string occurrence = HResourceId(574).string().c_str();
  const std::string sequence = HResourceId(575).string().c_str();
  // A clash is made by copying the character and the three modifiers. The rest of the key stays
  // its own, so the message can still tell the two keys apart by name.
  auto sameAs = [](KytCProfileCustomKey& key, const KytCProfileCustomKey& other) {
    key.character = other.character;
    key.shift = other.shift;
    key.ctrl = other.ctrl;
    key.alt = other.alt;
  };
  // The expected order of names is part of the check: key 1 comes first, then key 2 when it
  // clashes too, and key 0 last. Each expected string is searched for as one piece, with its
  // quotes and commas.
  const Case cases[] = {
      {"KYT1408E", [&](KytCProfile& p) { sameAs(p.customKeys()[1], p.customKeys()[0]); },
       {'"' + occurrence + "\", \"" + prompt + '"'}},
      {"KYT1408E", [&](KytCProfile& p) {
         sameAs(p.customKeys()[1], p.customKeys()[0]);
         sameAs(p.customKeys()[2], p.customKeys()[0]);
       },
       {'"' + occurrence + "\", \"" + sequence + "\", \"" + prompt + '"'}},
      {"KYT1409E", [&](KytCProfile& p) {
         // Here a key string called Greeting takes the combination of key 1. Its name and the
         // key's name are searched for separately, so their order in the 1409 message is left
         // open.
         p.customKeyStrings().add(KytCProfileCustomKeyString(p.customKeys()[1], "Greeting", "Hello"));
       },
       {"\"Greeting\"", '"' + occurrence + '"'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.front());
    // A fresh profile per case keeps the clash of one case out of the next. It is assigned to the
    // caller before open(), so the notebook starts with the clash already in its working copy.
    KytCProfile clashing(&owner, &localMode);
    c.clash(clashing);
    caller = clashing;
    V& v = open();
    std::string message;
    EXPECT_EQ(answering({closeMessage(message)}, [&] { click(V::oKPushButton); }),
              std::vector<std::string>{c.message});
    for (const std::string& names : c.names) EXPECT_NE(message.find(names), std::string::npos) << message;
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(v.notebook().topPage(), v.pageId(V::keysPage));
    EXPECT_TRUE(v.control(V::actionComboBox)->hasFocus());
    delete view;
  }
}

TEST_F(ProfileViewTest, ThePrinterPageFollowsTheQueuesOfTheSpooler) {
  // Exactly one queue is taken without the dialog.
  spooler.queueList = {testkit::printQueue("LASER", "LPT1:", "copies=1", "DRV", "Laser on floor 2")};
  caller.enablePrinterOption(1).setPrinterQueue("");
  V& v = open();
  // The empty list gives no answers, and the empty result says that no modal window appeared.
  EXPECT_EQ(answering({}, [&] { click(V::printerQueuePushButton); }), std::vector<std::string>{});
  // The profile keeps the queue's name, while the entry field shows its description. The two must
  // not be mixed up when either is read back.
  EXPECT_EQ(v.workingProfile().printerQueue(), "LASER");
  EXPECT_EQ(control<HEntryField>(V::printerQueueEntryField).text(), "Laser on floor 2");
  EXPECT_TRUE(v.control(V::printerPropertiesPushButton)->isEnabled());
  EXPECT_TRUE(v.control(V::printerFontPushButton)->isEnabled());
  delete view;

  // A stored queue that is gone switches to a file, silently.
  caller.setPrinterQueue("GONE").setPrinterProperties("copies=2");
  EXPECT_EQ(answering({}, [&] { open(); }), std::vector<std::string>{});
  EXPECT_TRUE(control<HRadioButton>(V::fileRadioButton).isSelected());
  EXPECT_EQ(view->workingProfile().printerQueue(), "");
  EXPECT_EQ(view->workingProfile().printerProperties(), "");
  EXPECT_EQ(view->workingProfile().isPrinterOption(), 0);
  // The switch to a file touches the working copy alone; without OK the caller still holds GONE.
  EXPECT_EQ(caller.printerQueue(), "GONE");
  EXPECT_FALSE(view->control(V::printerQueuePushButton)->isEnabled());
  delete view;

  // Without a stored queue the field shows the default queue's description.
  spooler.device = "LASER,DRV,LPT1:";
  caller.setPrinterQueue("").setPrinterProperties("");
  open();
  EXPECT_EQ(control<HEntryField>(V::printerQueueEntryField).text(), "Laser on floor 2");
  // The default queue is only displayed. The working copy stays empty, which is why OK is refused
  // with 1405 when the printer is chosen and no queue was taken.
  EXPECT_EQ(view->workingProfile().printerQueue(), "");
  delete view;

  // No queue at all: the printer button is disabled, the file button stays usable.
  spooler.queueList.clear();
  open();
  EXPECT_FALSE(view->control(V::printerRadioButton)->isEnabled());
  EXPECT_TRUE(view->control(V::fileRadioButton)->isEnabled());
  EXPECT_TRUE(control<HRadioButton>(V::fileRadioButton).isSelected());
}

TEST_F(ProfileViewTest, CancelStoresOnlyThePositionWhichTheNextOpeningUses) {
  const HFont before = caller.standardFont();
  V& v = open();
  HFont other = before;
  // Seven points more makes the new font certain to differ from the old one.
  other.setPointSize(before.pointSize() + 7);
  control<HEntryField>(V::standardFontEntryField).setFont(other);
  // The font set on the entry field must have reached the working copy. Otherwise the later
  // comparison with before would hold without showing that Cancel discarded anything.
  ASSERT_EQ(v.workingProfile().standardFont().pointSize(), before.pointSize() + 7);
  const HRectangle moved(HPoint(40, 60), HSize(700, 600));
  v.moveSizeTo(moved);
  click(V::cancelPushButton);
  testkit::processPending();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(caller.setPos(), moved);
  EXPECT_TRUE(KytCProfile::isFontEqual(caller.standardFont(), before));
  // The position travels through the caller's profile: Cancel stores it there, and a newly opened
  // window takes it over.
  EXPECT_EQ(open().rect(), moved);
}

TEST_F(ProfileViewTest, AFontDialogLeftByCancelChangesNothing) {
  const HFont before = caller.standardMonoFont();
  V& v = open();
  // reject() ends the dialog the way its Cancel button does.
  auto cancel = [](QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
  };
  EXPECT_EQ(answering({cancel}, [&] { click(V::standardMonoFontPushButton); }).size(), 1u);
  EXPECT_TRUE(KytCProfile::isFontEqual(v.workingProfile().standardMonoFont(), before));
  EXPECT_TRUE(KytCProfile::isFontEqual(v.control(V::standardMonoFontEntryField)->font(), before));
  EXPECT_TRUE(v.control(V::standardMonoFontPushButton)->hasFocus());
}

TEST_F(ProfileViewTest, TheServerTraceSwitchActsAtOnceAndStaysAfterCancel) {
  // The trace switches are shared by the whole process. They are cleared here for a known start
  // and again at the end, so that no later test finds them on.
  KytAPITrace::removeTrace(KytAPITrace::APIExec);
  KytAPITrace::removeTrace(KytAPITrace::APIZanto);
  caller.enableServerTrace(0);
  open();
  click(V::serverTraceCheckBox);
  EXPECT_TRUE(KytAPITrace::isTrace(KytAPITrace::APIExec));
  EXPECT_TRUE(KytAPITrace::isTrace(KytAPITrace::APIZanto));
  click(V::cancelPushButton);
  testkit::processPending();
  EXPECT_TRUE(KytAPITrace::isTrace(KytAPITrace::APIExec));
  // The click went straight to the trace switches, so they stay on, while the setting in the
  // caller's profile is still 0 after Cancel.
  EXPECT_EQ(caller.isServerTrace(), 0);
  KytAPITrace::removeTrace(KytAPITrace::APIExec);
  KytAPITrace::removeTrace(KytAPITrace::APIZanto);
}

TEST_F(ProfileViewTest, OkWithSaveSettingsWritesTheUserSection) {
  auto signedOn = signedOnProfile();
  signedOn->enableConfirmOnOKLeave(0).enableSaveSettings(0);
  caller = *signedOn;
  V& v = open();
  // OK copies back to the target of this variable. It is pointed at the signed-on profile, which
  // must outlive the window's OK; caller served just to fill the working copy.
  v.profileVariable().setTarget(signedOn.get());
  click(V::confirmOnOKLeaveCheckBox);
  click(V::saveSettingsCheckBox);
  click(V::oKPushButton);
  testkit::processPending();
  EXPECT_FALSE(isOpen());
  EXPECT_EQ(signedOn->isConfirmOnOKLeave(), 1);
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "ConfirmOnOKLeave"), HString("1"));
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "SaveSettings"), HString("1"));
}

TEST_F(ProfileTest, ShowOpensTheNotebookModallyAndClosingItByTheSystemMenuCopiesNothing) {
  auto profile = makeProfile();
  profile->enableShowTitleUserid(0);
  const HRectangle position = profile->setPos();
  bool seenModal = false;
  // show() does not return until the notebook is closed, so the window is examined and closed from
  // inside this answer. seenModal starts false and stays so if another window or none appears.
  ModalAnswers answers({[&](QWidget* modal) {
    auto* view = dynamic_cast<KytCProfileView*>(HWindow::windowFor(modal));
    if (!view) {
      modal->close();
      return;
    }
    seenModal = view->isModal() && view->profileVariable().target() == profile.get();
    EXPECT_EQ(profile->viewVariable().target(), view);
    // Both a setting and the position are changed before closing, so both comparisons at the end
    // have something to detect. Unlike Cancel, this way of closing does not store the position.
    view->control<HButton>(KytCProfileView::showTitleUseridCheckBox).click();
    view->moveTo(HPoint(5, 5));
    modal->close();
  }});
  profile->show();
  testkit::processPending();
  EXPECT_TRUE(seenModal);
  EXPECT_EQ(profile->viewVariable().target(), nullptr);
  EXPECT_EQ(profile->isShowTitleUserid(), 0);
  EXPECT_EQ(profile->setPos(), position);
}

TEST_F(ProfileViewTest, HelpOnEveryTabShowsTheNotebooksPanelAndTheFontsAndTracePagesHaveTheirOwn) {
  V& v = open();
  HHelpWindow* help = HHelpWindow::helpWindowFor(&v);
  ASSERT_NE(help, nullptr);
  HNotebook& book = v.notebook();
  for (unsigned long page : book.pageIds()) {
    SCOPED_TRACE(page);
    // The help event names its page, so the notebook is asked about each page without turning to
    // it.
    HPageHelpEvent event(&book, page);
    EXPECT_TRUE(book.sendEvent(event));
    EXPECT_EQ(help->shownPanel(), 800u);
  }
  for (auto [canvas, panel] : {std::pair{V::fontsPageCanvas, 804UL}, std::pair{V::tracePageCanvas, 808UL}}) {
    SCOPED_TRACE(panel);
    book.turnToPage(v.pageId(canvas == V::fontsPageCanvas ? V::fontsPage : V::tracePage));
    // Help comes from the focused window; a canvas takes the focus only when asked to.
    v.control(canvas)->widget()->setFocusPolicy(Qt::StrongFocus);
    v.control(canvas)->setFocus();
    EXPECT_TRUE(HHelpWindow::requestHelp(v.control(canvas)));
    EXPECT_EQ(help->shownPanel(), panel);
  }
}

// The notebook over the system's spooler.
class ProfileViewSystemSpoolerTest : public ProfileViewTest {
protected:
  ProfileViewSystemSpoolerTest() : ProfileViewTest(Printer::system) {}
};

TEST_F(ProfileViewSystemSpoolerTest, TheNotebookChoosesThePdfQueueAndAPrintoutWithTheSavedSettingsReachesItsFile) {
  testkit::ScopedEnv printers("KYT_PRINTERS", "pdf");
  // Both variables are set before the notebook opens and stay in force until the printout has been
  // written.
  testkit::ScopedEnv printDir("KYT_PRINT_DIR", (dir.path() / "print").c_str());
  caller.enablePrinterOption(1).setPrinterQueue("");
  open();
  EXPECT_EQ(answering({}, [&] { click(V::printerQueuePushButton); }), std::vector<std::string>{})
      << "the one queue is taken without the dialog";
  click(V::oKPushButton);
  testkit::processPending();
  ASSERT_FALSE(isOpen());
  EXPECT_EQ(caller.printerQueue(), "PDF");
  EXPECT_GT(caller.printLinesPerPage(), 0);

  HFont font = caller.printerFont();
  {
    // The inner block destroys the printer before the PDF is looked for, so anything it finishes
    // on destruction is done by then.
    KytCPrinter printer(caller.printerQueue(), caller.printerProperties(), &font, 1);
    EXPECT_EQ(printer.printMessage("Printed after the settings notebook\r\n\f"), 1);
  }
  const std::string pdf = (dir.path() / "print" / "Zanto local print-1.pdf").string();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string out = testkit::pdfText(pdf, dir.file("out.txt"));
  EXPECT_NE(out.find("Printed after the settings notebook"), std::string::npos) << out;
}

TEST_F(ProfileViewTest, AQueueGoneBeforeOkLeavesTheWindowOpenAndTheCallersProfileUnchanged) {
  spooler.queueList = {testkit::printQueue("LASER")};
  caller.enablePrinterOption(1).setPrinterQueue("LASER").enableShowTitleUserid(0);
  open();
  click(V::showTitleUseridCheckBox);
  // The queue vanishes after the window has opened with it, so the loss is first met by OK. No
  // message box is expected, yet OK must neither close the window nor copy.
  spooler.queueList.clear();
  EXPECT_EQ(answering({}, [&] { click(V::oKPushButton); }), std::vector<std::string>{});
  EXPECT_TRUE(isOpen());
  EXPECT_EQ(caller.isShowTitleUserid(), 0);
}

// A profile that has not seen the notebook yet leaves it its own rectangle; its tabs show their
// whole labels in the style's text colour, side by side without scroll arrows of their own.
TEST_F(ProfileViewTest, OpensAtItsOwnRectangleWithReadableWholeTabs) {
  V& v = open();
  EXPECT_EQ(v.rect(), V::defaultFramingSpec()) << "882 by 704 at 23, 44";
  // The window is shown and its events are run first, so that the tab rectangles below come from a
  // finished layout.
  v.show();
  testkit::processPending();
  QTabBar* tabs = v.notebook().tabBar();
  ASSERT_EQ(tabs->count(), 7);
  EXPECT_FALSE(tabs->usesScrollButtons());
  EXPECT_EQ(tabs->elideMode(), Qt::ElideNone);
  const QColor face = HColor::fromSystem(HColor::buttonMiddle).asQColor();
  for (int i = 0; i < tabs->count(); ++i) {
    SCOPED_TRACE(tabs->tabText(i).toStdString());
    EXPECT_NE(tabs->tabTextColor(i), face) << "a label in the tab's own colour cannot be read";
    EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
    // QRect::right() is left + width - 1: a tab at 0 that is 100 wide ends at 99. A last tab that
    // fills the bar exactly therefore passes.
    EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << "every tab within the bar";
  }
}
