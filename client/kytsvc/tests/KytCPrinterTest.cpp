// The message printout: printer mode on the recording spooler, file mode with scripted answers
// to its file dialog and questions, and a printout through the machine's PDF queue.
#include <kytsvc/KytCPrinter.h>

#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HMessageBox.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/PrintedFiles.h>
#include <testkit/RecordingSpooler.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using testkit::printQueue;
using testkit::RecordingSpooler;

namespace {

// Holds what the printer mode tests share: a spooler with one queue to print to, and a 10 point
// font whose address the printers are given. Both are members, so they outlive the printers, which
// the tests create as locals.
class PrinterModeTest : public ::testing::Test {
protected:
  PrinterModeTest() { spooler.queueList = {printQueue("Laser", "LPT1:", "copies=1 paper=A4")}; }
  RecordingSpooler spooler;
  HFont font{"DejaVu Sans Mono", 10};
};

// Answers the modal windows in turn, each with the next action, and keeps what each showed: a
// message box as its text, a file dialog as "file dialog: " and its title. A modal window with
// no action left is recorded and closed, so an unexpected question never hangs a test.
class ModalAnswers {
public:
  using Action = std::function<void(QWidget*)>;
  // Polls from a timer because the call under test blocks inside the modal window it opens. That
  // window runs its own event loop, and the loop still delivers timer events, so poll() gets its
  // turn every 10 ms. The object must therefore exist before the call that opens the window.
  explicit ModalAnswers(std::vector<Action> actions = {}) : actions_(std::move(actions)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start(10);
  }
  // Filled before the window's action runs, so a window is on record even if its action fails.
  // Tests compare the size to prove that no further question came up.
  std::vector<std::string> seen;

  static Action chooseFile(const std::string& file) {
    // The file name is captured by value, because the action runs later from the timer, when the
    // caller's string may be gone.
    return [file](QWidget* modal) {
      auto* dialog = qobject_cast<QFileDialog*>(modal);
      ASSERT_NE(dialog, nullptr);
      // Typed as the user types it: selecting a file of another directory would make the dialog
      // load that directory, and the load may replace the choice with the directory.
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromStdString(file));
      // QFileDialog declares accept() protected, while QDialog has it public. Calling it through
      // the base still runs the file dialog's own override, as the function is virtual.
      static_cast<QDialog*>(dialog)->accept();  // as its Save button does
    };
  }
  static Action cancelDialog() {
    return [](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); };
  }
  static Action press(HMessageBox::Response response) {
    return [response](QWidget* modal) {
      // Finds the button by its object name, which is the response's number in decimal, so the
      // tests do not depend on the button's label.
      auto* button = modal->findChild<QPushButton*>(QString::number(response));
      ASSERT_NE(button, nullptr);
      button->click();
    };
  }

private:
  // The modal window to answer: the active one, or, while a closed one has not yet left the
  // toolkit's modal stack, a newer visible modal window.
  QWidget* unanswered() const {
    // The active modal window can be one that was answered a moment ago and is still closing; it
    // is passed over so that it does not use up the next action.
    QWidget* active = QApplication::activeModalWidget();
    if (active && active->isVisible() && !answered(active))
      return active;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->isVisible() && top->isModal() && !answered(top))
        return top;
    return nullptr;
  }
  // The entries are QPointers, which turn null when their widget is destroyed. A later window
  // allocated at the same address is thus not mistaken for an answered one.
  bool answered(QWidget* widget) const {
    for (const QPointer<QWidget>& done : answered_)
      if (done == widget)
        return true;
    return false;
  }
  void poll() {
    QWidget* modal = unanswered();
    if (!modal)
      return;
    last_ = modal;
    // Marked as answered before the action runs: if the action lets events through, a nested
    // poll() must not take the same window again. For the same reason next_ has already moved on
    // when the action starts.
    answered_.push_back(modal);
    // Asked first, ahead of the search for a label, so a file dialog is recorded by its title and
    // proposed file. The name stands without its directory, which keeps the expected string
    // independent of the temporary path. With nothing selected, value(0) gives an empty string and
    // the entry ends after " at ".
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
      seen.push_back("file dialog: " + dialog->windowTitle().toStdString() + " at " +
                     QFileInfo(dialog->selectedFiles().value(0)).fileName().toStdString());
    } else if (auto* text = modal->findChild<QLabel*>("text")) {
      seen.push_back(text->text().toStdString());
    } else {
      seen.push_back("other: " + modal->objectName().toStdString());
    }
    // Actions are used up strictly in order, one a window, whatever kind of window it is. An
    // action meant for another kind fails on its null check instead of answering wrongly.
    if (next_ < actions_.size())
      actions_[next_++](modal);
    else if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  }
  std::vector<Action> actions_;
  std::size_t next_ = 0;
  QPointer<QWidget> last_;
  std::vector<QPointer<QWidget>> answered_;
  // Declared last and so destroyed first: no timeout can reach poll() once the other members are
  // gone.
  QTimer timer_;
};

// Holds an owner window for the dialogs and a temporary directory for the output. The owner is a
// member, so it must not be deleted by being closed, hence setDestroyOnClose(false).
class FileModeTest : public ::testing::Test {
protected:
  FileModeTest() : owner(910, HWindowSystem::desktopWindow(), nullptr, HRectangle(HPoint(50, 50), HSize(500, 300))) {
    owner.setDestroyOnClose(false);
    owner.show();
  }
  // Runs before the members are destroyed, so events still queued for the owner and its dialogs
  // are handled while the owner exists.
  ~FileModeTest() override { testkit::processPending(); }
  std::string file(const char* name) const { return dir.file(name); }
  // Replaces the file's content. Binary mode keeps the bytes as given, and the temporary stream
  // closes at the end of the statement, so the file is complete before the printer looks at it.
  void write(const std::string& name, const std::string& text) const { std::ofstream(name, std::ios::binary) << text; }

  testkit::TempDir dir;
  HFrameWindow owner;
};

// Searching backwards from position 0 can match at the start of the text and nowhere else, so the
// rest is not scanned.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

} // namespace

TEST_F(PrinterModeTest, LinesAndPagesOfTheText) {
  struct Case {
    const char* name;
    const char* text;
    // One inner list a page, holding its lines. An empty inner list is a page that exists but has
    // no lines, which is what both a leading form feed and an empty text give.
    std::vector<std::vector<HString>> pages;
  };
  const Case cases[] = {
      {"two lines, a form feed, one line", "Line 1\r\nLine 2\r\n\fLine 3", {{"Line 1", "Line 2"}, {"Line 3"}}},
      {"a form feed at the end has no empty page", "Line 1\r\nLine 2\r\n\f", {{"Line 1", "Line 2"}}},
      {"an empty line keeps its place", "A\r\n\r\nB", {{"A", "", "B"}}},
      {"a page without lines", "\fB", {{}, {"B"}}},
      {"no text", "", {{}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The spooler is shared by the cases; without this, documents[0] would still be the first
    // case's printout.
    spooler.documents.clear();
    KytCPrinter printer("Laser", "", &font, 1, spooler);
    EXPECT_FALSE(printer.isFileMode());
    EXPECT_EQ(printer.printMessage(c.text), 1);
    ASSERT_EQ(spooler.documents.size(), 1u);
    const RecordingSpooler::Document& document = spooler.documents[0];
    EXPECT_EQ(document.name, "Zanto local print");
    EXPECT_TRUE(document.ended);
    // Must hold before the loop, which indexes both lists with the same page number.
    ASSERT_EQ(document.pages.size(), c.pages.size());
    for (std::size_t page = 0; page < c.pages.size(); ++page) {
      EXPECT_EQ(spooler.texts(0, page), c.pages[page]);
      const auto& lines = document.pages[page];
      for (std::size_t line = 0; line < lines.size(); ++line) {
        EXPECT_EQ(lines[line].position.y(), static_cast<long>(line * RecordingSpooler::textHeightOf(-83)));
        EXPECT_FALSE(lines[line].clip.has_value());
        EXPECT_EQ(lines[line].characterHeight, -83) << "the given font at its own 10 points, 600 dpi";
      }
    }
  }
}

// A null font is accepted. The result 0 does not mean that nothing was printed: the document is
// there with both lines, at height -50 instead of the -83 of the test font.
TEST_F(PrinterModeTest, WithoutAFontTheResultIsZeroAndTheTextPrints) {
  KytCPrinter printer("Laser", "", nullptr, 1, spooler);
  EXPECT_EQ(printer.printMessage("Line 1\r\nLine 2"), 0);
  ASSERT_EQ(spooler.documents.size(), 1u);
  EXPECT_EQ(spooler.texts(0, 0), (std::vector<HString>{"Line 1", "Line 2"}));
  EXPECT_EQ(spooler.documents[0].pages[0][1].characterHeight, -50);
  EXPECT_EQ(printer.linesPerPage(), 0u) << "without a font nothing is computed";
}

TEST_F(PrinterModeTest, EachPrintoutStartsAtTheTopOfItsFirstPage) {
  KytCPrinter printer("Laser", "", &font, 1, spooler);
  // Set to 5 so that a write of 0 or of the series number 3 would show.
  int chosen = 5, stop = 5;
  printer.printMessage("One\r\nTwo\r\nThree", 3, chosen, stop);
  printer.printMessage("Four", 3, chosen, stop);
  EXPECT_EQ(chosen, 5) << "a series means nothing to a printer";
  ASSERT_EQ(spooler.documents.size(), 2u);
  // The first printout ends three lines down its page. The second must not carry on from there,
  // even though the same printer object makes both, with the same series number.
  EXPECT_EQ(spooler.documents[1].pages.at(0).at(0).position, HPoint(0, 0));
}

TEST_F(PrinterModeTest, LinesPerPageAndTheJobProperties) {
  KytCPrinter printer("Laser", "copies=2 paper=A4", &font, 1, spooler);
  const unsigned long printable = 7016 - 2 * 100;
  // Integer division counts whole lines, so a line that would fit in part is left out.
  EXPECT_EQ(printer.linesPerPage(), printable / RecordingSpooler::textHeightOf(-83));
  EXPECT_EQ(printer.jobProperties(), "copies=2 paper=A4");
  EXPECT_NE(printer.HPS(), nullptr);
  // The spooler hands this out as the user's choice in the properties dialog, so it has to be set
  // before setJobProperties() is called. The printer then gives up copies=2 for copies=4.
  spooler.dialogAnswer = "copies=4 paper=A4";
  printer.setJobProperties();
  EXPECT_EQ(printer.jobProperties(), "copies=4 paper=A4");
  EXPECT_EQ(printer.printFileName(), "");
}

// With no queue there is nothing an empty queue name could stand for, so the constructor throws
// and callers get no half-made printer.
TEST_F(PrinterModeTest, NoQueueFailsTheConstruction) {
  spooler.queueList.clear();
  EXPECT_THROW(KytCPrinter("", "", &font, 1, spooler), HAccessError);
}

TEST_F(FileModeTest, ASinglePrintoutToANewFile) {
  const std::string target = file("out.txt");
  // The third argument is a proposal for the file dialog, not the target: the text goes to
  // out.txt, the file chosen there, and printFileName() then reports that one.
  KytCPrinter printer(&owner, &owner, file("preset.txt").c_str());
  EXPECT_TRUE(printer.isFileMode());
  EXPECT_EQ(printer.linesPerPage(), 63u);
  EXPECT_EQ(printer.HPS(), nullptr);
  printer.setJobProperties();  // nothing in file mode
  ModalAnswers answers({ModalAnswers::chooseFile(target)});
  // Both start at 9 to prove that the call writes them: a single printout, series number 0, leaves
  // no series chosen and no stop.
  int chosen = 9, stop = 9;
  EXPECT_EQ(printer.printMessage("Line 1\r\n\fLine 2\r\n", 0, chosen, stop), 1);
  EXPECT_EQ(answers.seen, std::vector<std::string>{"file dialog: Print to File at preset.txt"});
  EXPECT_EQ(testkit::fileContents(target), "Line 1\r\n\fLine 2\r\n") << "no form feed before, the text unchanged";
  EXPECT_EQ(chosen, 0);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(printer.printFileName(), HString(target));
}

// After a successful printout the call stores the series number in chosen. When the caller passes
// it back with the same number, 7 here, the file is taken as settled and no question follows.
// Answering no keeps the content, so the file grows from "earlier" to "earlier\ffirst" and then to
// "earlier\ffirst\fsecond".
TEST_F(FileModeTest, ASeriesAsksOnceAndAppendsAfterAFormFeed) {
  const std::string target = file("series.txt");
  write(target, "earlier");
  KytCPrinter printer(&owner, &owner, "");
  int chosen = 0, stop = 0;
  {
    // Lives in a block of its own, so its timer is gone before the next object starts; two pollers
    // would compete for the same windows.
    ModalAnswers answers({ModalAnswers::chooseFile(target), ModalAnswers::press(HMessageBox::no)});
    EXPECT_EQ(printer.printMessage("first", 7, chosen, stop), 1);
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_TRUE(startsWith(answers.seen[1], "KYT1611W ")) << answers.seen[1];
  }
  EXPECT_EQ(chosen, 7);
  EXPECT_EQ(stop, 0);
  {
    // Has no actions: a question would be closed and recorded, and the check below would fail on
    // it.
    ModalAnswers answers;
    EXPECT_EQ(printer.printMessage("second", 7, chosen, stop), 1);
    EXPECT_TRUE(answers.seen.empty()) << answers.seen.front();
  }
  EXPECT_EQ(testkit::fileContents(target), "earlier\ffirst\fsecond");
}

// The call returns 1 for all three answers, cancel included. That the user backed out is told by
// stop alone, which is 1 for cancel and 0 for the others.
TEST_F(FileModeTest, ASinglePrintoutToAnExistingFileAsksWhatToDo) {
  struct Case {
    const char* name;
    HMessageBox::Response answer;
    const char* file;
    int stop;
  };
  const Case cases[] = {{"yes replaces it", HMessageBox::yes, "new", 0},
                        {"no adds to it", HMessageBox::no, "old\fnew", 0},
                        {"cancel leaves it", HMessageBox::cancel, "old", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string target = file("existing.txt");
    // Written anew for each case, because the case before may have replaced or extended the file.
    write(target, "old");
    KytCPrinter printer(&owner, &owner, target.c_str());
    ModalAnswers answers({ModalAnswers::chooseFile(target), ModalAnswers::press(c.answer)});
    int chosen = 0, stop = 0;
    EXPECT_EQ(printer.printMessage("new", 0, chosen, stop), 1);
    ASSERT_EQ(answers.seen.size(), 2u);
    EXPECT_TRUE(startsWith(answers.seen[1], "KYT1610W ")) << answers.seen[1];
    EXPECT_EQ(testkit::fileContents(target), c.file);
    EXPECT_EQ(stop, c.stop);
    EXPECT_EQ(chosen, 0);
  }
}

// A cancelled dialog sets stop but leaves chosen at 0. Series 4 therefore still has no file, and
// the next call with the same number opens the dialog again instead of printing to a leftover
// name.
TEST_F(FileModeTest, ACancelledFileDialogWritesNothingAndTheNextCallAsksAgain) {
  const std::string target = file("later.txt");
  KytCPrinter printer(&owner, &owner, "");
  int chosen = 0, stop = 0;
  {
    ModalAnswers answers({ModalAnswers::cancelDialog()});
    EXPECT_EQ(printer.printMessage("first", 4, chosen, stop), 1);
    EXPECT_EQ(answers.seen.size(), 1u);
  }
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  stop = 0;  // the caller goes on with the series
  {
    ModalAnswers answers({ModalAnswers::chooseFile(target)});
    EXPECT_EQ(printer.printMessage("second", 4, chosen, stop), 1);
    EXPECT_EQ(answers.seen.size(), 1u);
  }
  EXPECT_EQ(chosen, 4);
  // The cancelled text is not kept for later, and a new file gets no form feed in front.
  EXPECT_EQ(testkit::fileContents(target), "second");
}

TEST_F(FileModeTest, AFileThatCannotBeWrittenIsReported) {
  struct Case {
    const char* name;
    std::string file;
  };
  // The two names fail at different points: a file in a missing directory cannot be opened, while
  // /dev/full opens and refuses the data, so an error on writing or flushing must be noticed too.
  // Both are preceded by the KYT1610W question, which is why three windows are answered.
  const Case cases[] = {{"a directory that is not there", file("missing/out.txt")},
                        {"a device that takes nothing", "/dev/full"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytCPrinter printer(&owner, &owner, "");
    ModalAnswers answers({ModalAnswers::chooseFile(c.file), ModalAnswers::press(HMessageBox::yes),
                          ModalAnswers::press(HMessageBox::ok)});
    int chosen = 0, stop = 0;
    // A failed write differs from a cancel in its result, 0 instead of 1; stop is 1 in both.
    EXPECT_EQ(printer.printMessage("text", 0, chosen, stop), 0);
    EXPECT_EQ(stop, 1);
    ASSERT_EQ(answers.seen.size(), 3u);
    EXPECT_TRUE(startsWith(answers.seen[1], "KYT1610W ")) << answers.seen[1];
    EXPECT_TRUE(startsWith(answers.seen[2], "KYT1612E ")) << answers.seen[2];
    EXPECT_NE(answers.seen[2].find(c.file), std::string::npos) << answers.seen[2];
  }
}

TEST(KytCPrinterPdfTest, APrintoutThroughThePdfQueueHoldsItsLinesAndPages) {
  testkit::TempDir dir;
  // The queue and its output directory come from the environment, so both variables are set before
  // the printer is constructed. That printer is given no spooler, unlike those of the printer mode
  // tests.
  testkit::ScopedEnv printers("KYT_PRINTERS", "pdf");
  testkit::ScopedEnv printDir("KYT_PRINT_DIR", (dir.path() / "print").c_str());
  HFont font("DejaVu Sans Mono", 10);
  {
    // The inner block destroys the printer before the PDF is looked at.
    KytCPrinter printer("", "", &font, 1);
    EXPECT_EQ(printer.printMessage("First line of page one\r\nSecond line of page one\r\n\fOnly line of page two\r\n\f"), 1);
  }
  const std::string pdf = (dir.path() / "print" / "Zanto local print-1.pdf").string();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  // The test does not create this directory; the printout does, and nobody but the owner may have
  // rights to it. Masking with perms::all keeps just the permission bits for the comparison.
  EXPECT_EQ(std::filesystem::status(dir.path() / "print").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);
  const std::string out = testkit::pdfText(pdf, dir.file("out.txt"));
  const std::size_t first = out.find("First line of page one");
  const std::size_t second = out.find("Second line of page one");
  // The extracted text has a form feed after each page, so its first one marks the end of page
  // one. Both lines of that page must come before it.
  const std::size_t pageBreak = out.find('\f');
  const std::size_t third = out.find("Only line of page two");
  ASSERT_NE(first, std::string::npos) << out;
  EXPECT_LT(first, second);
  EXPECT_LT(second, pageBreak);
  EXPECT_LT(pageBreak, third);
  // The message also ends in a form feed, and a third one here would mean that it had produced an
  // empty page.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\f'), 2) << "two pages, each ended by a form feed: " << out;
}

TEST_F(FileModeTest, AFileNamedPdfGetsAPdfDocumentThatASeriesAddsPagesTo) {
  // The extension is in capitals on purpose: the choice of a PDF must not depend on its case.
  const std::string target = file("printout.PDF");
  KytCPrinter printer(&owner, &owner, "");
  int chosen = 0, stop = 0;
  {
    ModalAnswers answers({ModalAnswers::chooseFile(target)});
    EXPECT_EQ(printer.printMessage("Page one of the first\r\n", 3, chosen, stop), 1);
  }
  EXPECT_EQ(testkit::fileContents(target).rfind("%PDF", 0), 0u) << "a PDF, not text under a .pdf name";
  {
    ModalAnswers answers;
    // Text cannot simply be appended to a finished PDF, so the same series has to yield one
    // document with the pages of both printouts.
    EXPECT_EQ(printer.printMessage("Page of the second\r\n", 3, chosen, stop), 1);
  }
  const std::string out = testkit::pdfText(target, file("out.txt"));
  const std::size_t first = out.find("Page one of the first"), second = out.find("Page of the second");
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(second, std::string::npos) << out;
  EXPECT_LT(out.find('\f'), second) << "the second printout starts a page of its own";
  // No working file may stay behind next to the finished document.
  EXPECT_FALSE(std::filesystem::exists(target + ".partial"));
}

// Answering no asks to add to the file, which works for text files and for a PDF of the running
// series. Here the test itself wrote the file, so the printer refuses with KYT1614E, returns 0,
// sets stop and leaves the bytes alone. That third window has no action of its own and is closed
// by ModalAnswers.
TEST_F(FileModeTest, APdfThisSessionDidNotWriteIsNotAddedToAndStaysAsItWas) {
  const std::string target = file("kept.pdf");
  write(target, "%PDF-1.4 of someone else");
  KytCPrinter printer(&owner, &owner, "");
  int chosen = 0, stop = 0;
  ModalAnswers answers({ModalAnswers::chooseFile(target), ModalAnswers::press(HMessageBox::no)});
  EXPECT_EQ(printer.printMessage("more", 0, chosen, stop), 0);
  ASSERT_EQ(answers.seen.size(), 3u);
  EXPECT_TRUE(startsWith(answers.seen[2], "KYT1614E ")) << answers.seen[2];
  EXPECT_EQ(stop, 1);
  EXPECT_EQ(testkit::fileContents(target), "%PDF-1.4 of someone else");
}

TEST_F(FileModeTest, ANameWithoutAFolderIsProposedInTheDocumentsFolder) {
  testkit::ScopedEnv home("HOME", dir.path().c_str());
  // Points to a directory that does not exist, so the folder settings of the user running the
  // tests cannot name a documents folder.
  testkit::ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").c_str());
  KytCPrinter printer(&owner, &owner, "message.txt");
  std::string where;
  // Notes the directory the dialog opened in and then cancels, so nothing is written.
  ModalAnswers answers({[&](QWidget* modal) {
    where = qobject_cast<QFileDialog*>(modal)->directory().absolutePath().toStdString();
    qobject_cast<QDialog*>(modal)->reject();
  }});
  int chosen = 0, stop = 0;
  printer.printMessage("text", 0, chosen, stop);
  EXPECT_EQ(stop, 1);
  // The temporary path may contain symbolic links; it is resolved before the comparison.
  EXPECT_EQ(where, std::filesystem::weakly_canonical(dir.path()).string()) << "no documents folder: the home folder";
}
