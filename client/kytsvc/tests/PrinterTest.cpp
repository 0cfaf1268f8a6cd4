// The printer on the recording spooler: opening and its failures, measures, fonts, lines,
// pages, jobs and the job properties.
#include <kytsvc/HPrinter.h>

#include <testkit/RecordingSpooler.h>
#include <testkit/RecordingTrace.h>

#include <halden/HException.h>

#include <gtest/gtest.h>

using testkit::printQueue;
using testkit::RecordingSpooler;

namespace {

// Gives the tests a spooler with two queues: "Laser" has job properties and a device with known
// measures, "Bare" has neither. Printers are made on it by the tests, and the spooler records
// fonts, documents and devices for them to check.
class PrinterTest : public ::testing::Test {
protected:
  PrinterTest() {
    spooler.queueList = {printQueue("Laser", "LPT1:", "copies=1 orientation=portrait paper=A4", "LaserDrv", "Laser on floor 2"),
                         printQueue("Bare", "LPT2:", "")};
    // Resolution in dots per inch, then the physical size, then the offset of the printable area
    // from the paper's edge, the last two in dots.
    spooler.devices["Laser"] = RecordingSpooler::Device{HSize(600, 600), HSize(4960, 7016), HPoint(100, 120)};
  }
  RecordingSpooler spooler;
};

} // namespace

TEST_F(PrinterTest, OpeningTakesTheMeasuresOfTheDevice) {
  HPrinter printer("Laser", "", 2, spooler);
  EXPECT_TRUE(printer.isOpened());
  EXPECT_EQ(printer.resolution(), HSize(600, 600));
  EXPECT_EQ(printer.getPrinterResolution(), HSize(600, 600));
  // The offset is taken off on both sides: 4960 - 2 * 100 = 4760 wide and 7016 - 2 * 120 = 6776
  // high.
  EXPECT_EQ(printer.printableSize(), HSize(4960 - 200, 7016 - 240));
  EXPECT_EQ(printer.formName(), "A4");
  EXPECT_EQ(printer.orientation(), 1);
  EXPECT_EQ(printer.paperSize(), 9);
  // The number passed to the constructor counts, not the copies=1 in the queue's properties.
  EXPECT_EQ(printer.copies(), 2u);
  // Opening selects a font of height -50 by itself, so lines can be measured before a font is set;
  // currentFont() still answers null at this point.
  EXPECT_EQ(printer.lineHeight(), RecordingSpooler::textHeightOf(-50));
  EXPECT_EQ(printer.currentFont(), nullptr);
  EXPECT_EQ(printer.currentPosition(), HPoint(0, 0));
  EXPECT_EQ(spooler.selectedHeights, std::vector<long>{-50});
  EXPECT_EQ(printer.queueDescription(), "Laser on floor 2");
  EXPECT_EQ(printer.queueDriverName(), "LaserDrv");
  ASSERT_NE(printer.presentationSpace(), nullptr);
  // Closing gives the device up at once: the presentation space is gone and the spooler counts no
  // device alive, although the printer object still exists.
  printer.close();
  EXPECT_FALSE(printer.isOpened());
  EXPECT_EQ(printer.presentationSpace(), nullptr);
  EXPECT_EQ(spooler.devicesAlive, 0);

  // Only the size is turned round. The queue's properties still say portrait, so the orientation
  // must come from the measures of the device.
  spooler.devices["Laser"].physicalSize = HSize(7016, 4960);
  EXPECT_EQ(HPrinter("Laser", 1, "", spooler).orientation(), 2) << "wider than high is landscape";
}

// The constructors take copies and properties in either order, and both forms must keep the
// properties given. Without a queue name or properties, the first queue's own are answered.
TEST_F(PrinterTest, APrinterMadeWithStoredPropertiesAnswersThem) {
  EXPECT_EQ(HPrinter("Laser", "copies=3 paper=Letter", 1, spooler).jobProperties(), "copies=3 paper=Letter");
  EXPECT_EQ(HPrinter("Laser", 1, "copies=4", spooler).jobProperties(), "copies=4");
  EXPECT_EQ(HPrinter(1, spooler).jobProperties(), "copies=1 orientation=portrait paper=A4");
  // The printers above were opened but started no job; a document begins with startJob().
  ASSERT_EQ(spooler.documents.size(), 0u);
  HPrinter printer("Laser", "copies=3 paper=Letter", 1, spooler);
  printer.startJob("job");
  EXPECT_EQ(spooler.documents.back().jobProperties, "copies=3 paper=Letter") << "the device has them too";
}

// "Bare" has no properties of its own, and none are given, so there is nothing to make the device
// from. The failure is a resource error with number 0 and is logged once.
TEST_F(PrinterTest, NoDeviceModeAndNoPropertiesCannotOpen) {
  testkit::RecordingTrace trace;
  try {
    HPrinter printer("Bare", "", 1, spooler);
    FAIL() << "the printer opened";
  } catch (const HResourceExhausted& failure) {
    EXPECT_STREQ(failure.text(), " Create device context failed ");
    EXPECT_EQ(failure.errorId(), 0u);
    ASSERT_EQ(failure.locationCount(), 1u);
    EXPECT_EQ(failure.locationAtIndex(0)->fileName(), "iprinter");
    EXPECT_EQ(failure.locationAtIndex(0)->functionName(), "HPrinter::open()");
    EXPECT_EQ(failure.locationAtIndex(0)->lineNumber(), 190u);
  }
  EXPECT_EQ(trace.exceptionsLogged(), 1);
  // The same queue opens once properties are given, which shows that the missing properties
  // stopped it, not the queue itself.
  EXPECT_NO_THROW(HPrinter("Bare", "copies=1", 1, spooler)) << "given properties make the device";
}

// The spooler's error number goes into the text, while errorId() stays 5 whatever the number. An
// error of 0 is still a failure to open and must not be read as success.
TEST_F(PrinterTest, AQueueThatCannotBeOpenedNamesItsError) {
  struct Case {
    int error;
    const char* text;
  };
  for (const Case& c : {Case{13, " Error : 13"}, Case{0, " Error : 0"}}) {
    SCOPED_TRACE(c.text);
    spooler.openFailures["Laser"] = c.error;
    // Made anew in each round, so the count of 1 below holds for one failure alone.
    testkit::RecordingTrace trace;
    try {
      HPrinter printer("Laser", "", 1, spooler);
      FAIL() << "the printer opened";
    } catch (const HAccessError& failure) {
      EXPECT_STREQ(failure.text(), c.text);
      EXPECT_EQ(failure.errorId(), 5u);
      ASSERT_EQ(failure.locationCount(), 1u);
      EXPECT_EQ(failure.locationAtIndex(0)->functionName(), "HPrinter::open()");
      EXPECT_EQ(failure.locationAtIndex(0)->lineNumber(), 175u);
    }
    EXPECT_EQ(trace.exceptionsLogged(), 1);
  }
}

// The height is the point size times the dots per inch divided by 72, cut to a whole number and
// negated: 10 points at 600 dpi are 83.3, so -83, and at 300 dpi 41.7, so -41. The font of
// setFont() without arguments is outside this sum: it is expected at -50 while its point size
// reads 12.
TEST_F(PrinterTest, FontsAreSelectedWithTheHeightOfTheirPointSize) {
  struct Case {
    const char* name;
    long dotsPerInch;
    std::function<void(HPrinter&, HFont&)> act;
    long height;
    unsigned long pointSize;
    // True when currentFont() is the caller's own object and not a copy. A size set on the printer
    // then changes that object: after setFont(&f, 8) the caller's font itself has 8 points.
    bool callersFont;
  };
  const Case cases[] = {
      {"setFontSize(10) at 600 dpi", 600, [](HPrinter& p, HFont&) { p.setFontSize(10); }, -83, 10, false},
      {"setFontSize(10) at 300 dpi", 300, [](HPrinter& p, HFont&) { p.setFontSize(10); }, -41, 10, false},
      {"setFont() is Courier at -50", 600, [](HPrinter& p, HFont&) { p.setFont(); }, -50, 12, false},
      {"the caller's font at its own size", 600, [](HPrinter& p, HFont& f) { p.setFont(&f, 0); }, -75, 9, true},
      {"the caller's font at a size", 600, [](HPrinter& p, HFont& f) { p.setFont(&f, 8); }, -66, 8, true},
      {"then a size for the caller's font", 600, [](HPrinter& p, HFont& f) { p.setFont(&f, 0); p.setFontSize(20); }, -166, 20, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the printer is made, because opening reads the resolution.
    spooler.devices["Laser"].resolution = HSize(c.dotsPerInch, c.dotsPerInch);
    spooler.selectedHeights.clear();
    HPrinter printer("Laser", "", 1, spooler);
    HFont font("DejaVu Sans Mono", 9);
    c.act(printer, font);
    // The last entry is the one to check, since opening has already put its own -50 in the list.
    EXPECT_EQ(spooler.selectedHeights.back(), c.height);
    EXPECT_EQ(printer.lineHeight(), RecordingSpooler::textHeightOf(c.height));
    EXPECT_EQ(printer.pointSize(), c.pointSize);
    ASSERT_NE(printer.currentFont(), nullptr);
    EXPECT_EQ(printer.currentFont() == &font, c.callersFont);
    EXPECT_EQ(printer.currentFont()->pointSize(), c.pointSize);
  }
}

TEST_F(PrinterTest, LinesMoveDownByTheLineHeightAndClipOnlyWithAWidth) {
  HPrinter printer("Laser", "", 1, spooler);
  printer.setFontSize(10);
  const long height = static_cast<long>(printer.lineHeight());
  printer.startJob("lines");
  // Passed in and moved on: after print() the point stands one line lower with x unchanged, ready
  // for the next line.
  HPoint at(40, 0);
  printer.print("unclipped", at, 0);
  EXPECT_EQ(at, HPoint(40, height));
  printer.print("clipped", at, 300);
  EXPECT_EQ(printer.clipWidth(), 300u);
  // After a print() with a point, the current position is where that line began, whereas the
  // caller's point has already moved on to 2 * height.
  EXPECT_EQ(printer.currentPosition(), HPoint(40, height)) << "the position of the line last printed";
  printer.printLine("by printLine", 99, at, 0);
  // Without a point the line goes to the current position and moves it on. printLine() left that
  // at 2 * height, so this line lands on the same spot, and the position ends at 3 * height.
  printer.print("at the current position", 0);
  printer.endJob();
  EXPECT_EQ(printer.currentPosition(), HPoint(40, 3 * height));

  ASSERT_EQ(spooler.documents.size(), 1u);
  const auto& lines = spooler.documents[0].pages.at(0);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].position, HPoint(40, 0));
  EXPECT_FALSE(lines[0].clip.has_value());
  EXPECT_EQ(lines[1].position, HPoint(40, height));
  ASSERT_TRUE(lines[1].clip.has_value());
  // The clip runs from half a line above the line's position to one line below it, and 300 to the
  // right of its x. With a height of 100 that is y from 50 to 200 and x from 40 to 340.
  EXPECT_EQ(*lines[1].clip, HRectangle(HPoint(40, height - height / 2), HPoint(340, 2 * height)));
  EXPECT_EQ(lines[2].position, HPoint(40, 2 * height));
  EXPECT_FALSE(lines[2].clip.has_value());
  EXPECT_EQ(lines[3].position, HPoint(40, 2 * height)) << "printLine leaves the current position where it printed";
  EXPECT_EQ(lines[3].characterHeight, -83);
}

// A new page and a new job both put the current position back to the top left. "one" and "two"
// share page 0, "three" is on page 1, and "four" starts again at (0, 0) of the second document.
TEST_F(PrinterTest, JobsHavePagesAndAnotherJobStartsAtTheTop) {
  HPrinter printer("Laser", "", 1, spooler);
  printer.startJob("first");
  printer.print("one", 0);
  printer.print("two", 0);
  printer.newPage();
  EXPECT_EQ(printer.currentPosition(), HPoint(0, 0));
  printer.print("three", 0);
  printer.endJob();
  printer.startJob("second");
  EXPECT_EQ(printer.currentPosition(), HPoint(0, 0));
  printer.print("four", 0);
  printer.cancelJob();

  ASSERT_EQ(spooler.documents.size(), 2u);
  EXPECT_EQ(spooler.documents[0].name, "first");
  EXPECT_TRUE(spooler.documents[0].ended);
  EXPECT_EQ(spooler.texts(0, 0), (std::vector<HString>{"one", "two"}));
  EXPECT_EQ(spooler.texts(0, 1), std::vector<HString>{"three"});
  EXPECT_EQ(spooler.documents[1].pages.at(0).at(0).position, HPoint(0, 0));
  // A cancelled job stays in the spooler's record with its page, marked as aborted and not as
  // ended.
  EXPECT_TRUE(spooler.documents[1].aborted);
  EXPECT_FALSE(spooler.documents[1].ended);
}

TEST_F(PrinterTest, TheJobPropertiesDialogReopensWithWhatItLeaves) {
  HPrinter printer("Laser", "copies=1 paper=A4", 1, spooler);
  printer.setFontSize(10);
  // Stands for what the operator leaves in the dialog. The dialog itself must open with the
  // printer's present properties, which the spooler records.
  spooler.dialogAnswer = "copies=3 paper=A4 orientation=landscape";
  printer.setJobProperties();
  EXPECT_EQ(spooler.dialogsShown, std::vector<HString>{"copies=1 paper=A4"});
  EXPECT_EQ(printer.jobProperties(), "copies=3 paper=A4 orientation=landscape");
  // The copies now follow the new properties: the 1 given at construction has become 3.
  EXPECT_EQ(printer.copies(), 3u);
  EXPECT_TRUE(printer.isOpened());
  // The new properties need a new device, so a second one is made; the first must be given up,
  // which is why one is alive and not two.
  EXPECT_EQ(spooler.devicesMade, 2);
  EXPECT_EQ(spooler.devicesAlive, 1);
  EXPECT_EQ(spooler.selectedHeights.back(), -83) << "the font selected before is selected again";

  // No answer stands for a cancelled dialog, which must leave both the properties and the copies
  // alone.
  spooler.dialogAnswer.reset();
  printer.setJobProperties();
  EXPECT_EQ(printer.jobProperties(), "copies=3 paper=A4 orientation=landscape") << "cancelled: as they were";
  EXPECT_EQ(printer.copies(), 3u);
}
