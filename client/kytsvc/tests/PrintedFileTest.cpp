// Where a printout on a queue that writes files went, for the window to tell the operator; a
// queue that prints on paper names no file.
#include <kytsvc/KytCPrinter.h>

#include <haldenui/HFont.h>

#include <testkit/RecordingSpooler.h>
#include <testkit/ScopedEnv.h>
#include <testkit/TempDir.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(PrintedFileTest, EachPrintoutOnThePdfQueueNamesItsOwnFile) {
  testkit::TempDir dir;
  // Both variables are in place before the printer is made. The "print" subdirectory is only named
  // here, not created by the test, yet the file must exist in it afterwards.
  testkit::ScopedEnv printers("KYT_PRINTERS", "pdf");
  testkit::ScopedEnv printDir("KYT_PRINT_DIR", (dir.path() / "print").c_str());
  HFont font("DejaVu Sans Mono", 10);
  KytCPrinter printer("", "", &font, 1);
  EXPECT_EQ(printer.printedFile().std(), "") << "nothing printed yet";
  ASSERT_EQ(printer.printMessage("One line\r\n"), 1);
  const std::string first = printer.printedFile().std();
  EXPECT_EQ(first, (dir.path() / "print" / "Zanto local print-1.pdf").string());
  EXPECT_TRUE(std::filesystem::exists(first));
  // The same printer object prints again: the number in the file name goes from 1 to 2, and
  // printedFile() follows the latest printout.
  ASSERT_EQ(printer.printMessage("Another line\r\n"), 1);
  EXPECT_EQ(printer.printedFile().std(), (dir.path() / "print" / "Zanto local print-2.pdf").string())
      << "the second printout keeps the first";
}

TEST(PrintedFileTest, AQueueThatPrintsOnPaperNamesNoFile) {
  testkit::RecordingSpooler spooler;
  spooler.queueList = {testkit::printQueue("Laser", "LPT1:", "copies=1 paper=A4")};
  HFont font("DejaVu Sans Mono", 10);
  KytCPrinter printer("Laser", "", &font, 1, spooler);
  // The printout must succeed first; otherwise the empty file name below would say no more than it
  // does before any printing.
  ASSERT_EQ(printer.printMessage("One line\r\n"), 1);
  EXPECT_EQ(printer.printedFile().std(), "");
}
