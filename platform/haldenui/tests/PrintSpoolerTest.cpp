// The print spooler over Qt Print Support with its PDF queue alone (as in every test), and the
// job properties as an option list.
#include <haldenui/HPrintJobProperties.h>
#include <haldenui/HPrintSpooler.h>

#include <testkit/PrintedFiles.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QDialog>
#include <QRadioButton>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Takes the spooler from its queue list through device creation to finished PDF files, then checks
// those files by name, extracted text or rendered pixels. The fixture points the print directory
// into a temporary directory through the environment, and single tests override that within a
// scope. A device is created from a queue name and an option line, then goes through
// startDocument, startPage, drawing and endDocument. A document that is aborted or still open when
// its device is destroyed leaves no file.
std::vector<std::string> filesIn(const fs::path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  // Directory iteration has no specified order, and the callers compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Members are initialised in the order they are declared, so dir must stay ahead of printDir,
// whose value is built from its path. Destruction runs the other way, so dir goes after both
// environment settings.
class PrintSpoolerTest : public ::testing::Test {
protected:
  PrintSpoolerTest() : printers("KYT_PRINTERS", "pdf"), printDir("KYT_PRINT_DIR", (dir.path() / "print").c_str()) {}
  fs::path printPath() const { return dir.path() / "print"; }
  // The default options equal the deviceMode that the PDF queue reports.
  std::unique_ptr<HPrintDevice> pdfDevice(const char* properties = "copies=1 orientation=portrait paper=A4") {
    return spooler.createDevice("PDF", "PDF", properties);
  }

  testkit::TempDir dir;
  testkit::ScopedEnv printers;
  testkit::ScopedEnv printDir;
  HPrintSpooler& spooler = HPrintSpooler::system();
};

} // namespace

TEST(HPrintJobPropertiesTest, OptionsAreReadKeptAndSetAsOneLine) {
  // Any run of blanks or line ends separates options, and the first = separates name from value,
  // so tray keeps "2=upper".
  HPrintJobProperties properties("copies=2  orientation=portrait\r\npaper=A4 duplex tray=2=upper");
  EXPECT_EQ(properties.value("copies"), "2");
  EXPECT_EQ(properties.value("paper"), "A4");
  EXPECT_EQ(properties.value("tray"), "2=upper");
  EXPECT_EQ(properties.value("duplex"), "") << "an option without a value has none";
  // A name must match whole: the beginning of "copies" finds nothing.
  EXPECT_EQ(properties.value("copie"), "");
  EXPECT_EQ(properties.asString(), "copies=2 orientation=portrait paper=A4 duplex tray=2=upper");
  // A known option changes in place and a new one goes to the end. White space inside a value
  // becomes underscores, as it would otherwise split the value into several options when the line
  // is read again.
  properties.setValue("orientation", "landscape").setValue("media", "thick\npaper\tused");
  EXPECT_EQ(properties.asString(), "copies=2 orientation=landscape paper=A4 duplex tray=2=upper media=thick_paper_used");
  EXPECT_EQ(HPrintJobProperties().asString(), "");
  EXPECT_EQ(HPrintJobProperties(" \r\n ").asString(), "");
}

TEST_F(PrintSpoolerTest, ThePdfQueueAloneIsOfferedAndIsTheDefault) {
  for (const char* value : {"pdf", "PDF"}) {
    SCOPED_TRACE(value);
    testkit::ScopedEnv asked("KYT_PRINTERS", value);
    const std::vector<HPrintQueueInfo> queues = spooler.queues();
    ASSERT_EQ(queues.size(), 1u);
    EXPECT_EQ(queues[0].printerName, "PDF");
    EXPECT_EQ(queues[0].portName, "PDF:");
    EXPECT_EQ(queues[0].driverName, "PDF");
    EXPECT_EQ(queues[0].deviceMode, "copies=1 orientation=portrait paper=A4");
    EXPECT_EQ(spooler.defaultDevice(), "PDF,PDF,PDF:");
  }
}

TEST_F(PrintSpoolerTest, ThePrintDirectoryIsMadePrivateWhenTheQueueOpens) {
  // Each row also sets the places of lower rank, which must lose: KYT_PRINT_DIR comes first, then
  // XDG_DATA_HOME, then HOME.
  struct Case {
    const char* name;
    const char* printDir;
    const char* dataHome;
    const char* home;
    fs::path expected;
  };
  // Named strings, because the cases keep bare pointers into them.
  const std::string data = (dir.path() / "data").string(), home = dir.path().string();
  const Case cases[] = {
      {"named", "/x/print", "/data", "/home/u", "/x/print"},
      {"in the data directory", nullptr, data.c_str(), "/home/u", dir.path() / "data/kyt/print"},
      {"in the home's data directory", nullptr, nullptr, home.c_str(), dir.path() / ".local/share/kyt/print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testkit::ScopedEnv printDirectory("KYT_PRINT_DIR", c.printDir);
    testkit::ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    testkit::ScopedEnv home("HOME", c.home);
    EXPECT_EQ(fs::path(HPrintSpooler::printDirectory().c_str()), c.expected);
    // The named directory lies outside the temporary one, so only its name is checked and the
    // queue is not opened there.
    if (c.printDir)
      continue;
    // Starts at -1, so a 0 afterwards shows that openPrinter set it.
    int error = -1;
    EXPECT_TRUE(spooler.openPrinter("PDF", error));
    EXPECT_EQ(error, 0);
    // Mode 0700 is expected for the print directory and for the kyt directory above it.
    EXPECT_EQ(fs::status(c.expected).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(c.expected.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  }
}

TEST_F(PrintSpoolerTest, AQueueThatCannotBeOpenedSaysWhy) {
  int error = -1;
  EXPECT_FALSE(spooler.openPrinter("Nope", error));
  EXPECT_EQ(error, 0) << "no queue of that name: no errno";
  // The temporary stream closes at the end of the statement, leaving a plain file where the path
  // needs a directory; hence ENOTDIR below.
  std::ofstream(dir.file("plain")) << "a file";
  testkit::ScopedEnv blocked("KYT_PRINT_DIR", (dir.path() / "plain/print").c_str());
  EXPECT_FALSE(spooler.openPrinter("PDF", error));
  EXPECT_EQ(error, ENOTDIR);
}

TEST_F(PrintSpoolerTest, ADeviceNeedsAKnownQueueAndProperties) {
  EXPECT_EQ(spooler.createDevice("PDF", "PDF", ""), nullptr);
  EXPECT_EQ(spooler.createDevice("PDF", "Nope", "copies=1"), nullptr);
  std::unique_ptr<HPrintDevice> device = pdfDevice();
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(device->resolution(), HSize(600, 600));
  // 595 / 72 * 600 is 4958.3 and 842 / 72 * 600 is 7016.7; the tolerance of 1 allows either
  // rounding.
  const HSize sheet = device->physicalSize();
  EXPECT_NEAR(sheet.width(), 4958, 1) << "A4 (595 by 842 points) at 600 dpi";
  EXPECT_NEAR(sheet.height(), 7016, 1);
  EXPECT_NEAR(device->physicalOffset().x(), 118, 1) << "5 mm";
  // 10 points at 600 dpi are 10 / 72 * 600 = 83.3 units, hence the 83.
  const unsigned long height = device->selectFont(HFont("DejaVu Sans Mono", 10), -83);
  EXPECT_GT(height, 83u) << "a text height is more than the em";
  EXPECT_LT(height, 2 * 83u);
  std::unique_ptr<HPrintDevice> landscape = pdfDevice("orientation=landscape paper=A5");
  EXPECT_GT(landscape->physicalSize().width(), landscape->physicalSize().height());
  // The long side of A5 is the short side of A4, 210 mm, so the width equals that of the A4 sheet
  // above.
  EXPECT_NEAR(landscape->physicalSize().width(), 4958, 1) << "A5 across";
}

TEST_F(PrintSpoolerTest, DocumentsGoToNumberedFilesInThePrintDirectory) {
  ASSERT_EQ(fs::create_directory(printPath()), true);
  // A repeated name gets the next number, slashes become underscores so that the file stays in the
  // print directory, and an empty name becomes "print".
  for (const char* name : {"Zanto local print", "Zanto local print", "../up/and away", ""}) {
    std::unique_ptr<HPrintDevice> device = pdfDevice();
    device->startDocument(name);
    device->startPage();
    device->drawText(name, HPoint(0, 0));
    device->endPage();
    device->startPage();
    device->drawText("second page", HPoint(0, 0));
    // The second page is still open here; endDocument finishes it, as the extracted text shows.
    device->endDocument();
  }
  EXPECT_EQ(filesIn(printPath()), (std::vector<std::string>{".._up_and away-1.pdf", "Zanto local print-1.pdf",
                                                            "Zanto local print-2.pdf", "print-1.pdf"}));
  const std::string text = testkit::pdfText((printPath() / "Zanto local print-2.pdf").string(), dir.file("out.txt"));
  // Each page's text ends in a form feed, so two of them mean two pages.
  EXPECT_EQ(text, "Zanto local print\n\fsecond page\n\f");
}

TEST_F(PrintSpoolerTest, ClippedTextShowsOnlyInsideItsClip) {
  std::unique_ptr<HPrintDevice> device = pdfDevice();
  device->selectFont(HFont("DejaVu Sans Mono", 10), -83);
  device->startDocument("clip");
  device->startPage();
  device->drawText("Shown whole", HPoint(0, 0));
  // This text starts at 300, below a clip that ends at 150; the next starts at 600, within a clip
  // from 550 to 750.
  device->drawClippedText("Cut away", HPoint(0, 300), HRectangle(HPoint(0, 0), HSize(2000, 150)));
  device->drawClippedText("Kept inside", HPoint(0, 600), HRectangle(HPoint(0, 550), HSize(2000, 200)));
  device->endDocument();
  // At 60 dpi a pixel is ten device units; the printable area starts 5 mm (118 units) in.
  const std::string pgm = dir.file("page");
  // With -singlefile pdftoppm adds no page number, so the image is the given name plus ".pgm".
  ASSERT_EQ(std::system(("pdftoppm -r 60 -gray -singlefile '" + (printPath() / "clip-1.pdf").string() + "' '" + pgm + "'").c_str()), 0);
  const std::string image = testkit::fileContents(pgm + ".pgm");
  std::istringstream header(image);
  std::string magic;
  int width = 0, height = 0, maximum = 0;
  header >> magic >> width >> height >> maximum;
  ASSERT_EQ(magic, "P5");
  // The header ends with a single white space byte after the maximum, and the pixels start behind
  // it.
  const std::size_t pixels = static_cast<std::size_t>(header.tellg()) + 1;
  // Counts dark pixels between two heights in device units. For 0 to 100 the rows run from (0 +
  // 118) / 10 = 11 up to, but not including, (100 + 118) / 10 = 21. The cast to unsigned char
  // matters: where char is signed, white (255) would read as -1 and count as ink.
  auto inkInRows = [&](long fromUnits, long toUnits) {
    int ink = 0;
    for (long row = (fromUnits + 118) / 10; row < (toUnits + 118) / 10 && row < height; ++row)
      for (int column = 0; column < width; ++column)
        ink += static_cast<unsigned char>(image[pixels + static_cast<std::size_t>(row * width + column)]) < 128;
    return ink;
  };
  EXPECT_GT(inkInRows(0, 100), 0) << "unclipped text";
  EXPECT_EQ(inkInRows(280, 420), 0) << "text outside its clip";
  EXPECT_GT(inkInRows(580, 720), 0) << "text inside its clip";
}

TEST_F(PrintSpoolerTest, AnAbortedDocumentLeavesNoFile) {
  {
    std::unique_ptr<HPrintDevice> device = pdfDevice();
    // Drawing without a document is tolerated and must not create a file either.
    device->drawText("before any document", HPoint(0, 0));
    device->startDocument("dropped");
    device->startPage();
    device->drawText("never seen", HPoint(0, 0));
    device->abortDocument();
  }
  {
    std::unique_ptr<HPrintDevice> device = pdfDevice();
    device->startDocument("unfinished");
    device->startPage();
  }  // a device that goes with its document open drops it
  // directory_iterator throws for a missing directory, so this also needs the print directory to
  // exist although no document was kept.
  EXPECT_TRUE(filesIn(printPath()).empty());
}

TEST_F(PrintSpoolerTest, TheJobPropertiesDialogIsThePageSetUp) {
  const HString current = "copies=3 orientation=portrait paper=A4 tray=upper";
  // Set up before the call, because editJobProperties returns only when the dialog has been
  // answered.
  testkit::whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(spooler.editJobProperties("PDF", current), current) << "cancelled";
  testkit::whenModal([&](QWidget* modal) {
    auto* landscape = modal->findChild<QRadioButton*>("landscape");
    ASSERT_NE(landscape, nullptr);
    landscape->click();
    qobject_cast<QDialog*>(modal)->accept();
  });
  // Only the orientation changes; the other options keep their values and places.
  EXPECT_EQ(spooler.editJobProperties("PDF", current), "copies=3 orientation=landscape paper=A4 tray=upper");
  EXPECT_EQ(spooler.editJobProperties("Nope", current), current) << "no dialog for a queue it does not have";
}
