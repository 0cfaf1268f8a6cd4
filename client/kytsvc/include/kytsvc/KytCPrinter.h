// The printout of a message, whose text comes laid out (lines end with CR LF, pages with a form
// feed): to a printer queue, or into a file the user chooses, where a series of printouts can
// go into one file with the questions asked once.
#pragma once

#include <haldenui/HPrintSpooler.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class HFont;
class HPrinter;
class HWindow;

class KYT_EXPORT KytCPrinter {
public:
  static constexpr const char* jobName = "Zanto local print";
  static constexpr unsigned long fileLinesPerPage = 63;

  // Printer mode: a printer on the queue (see HPrinter for what it throws).
  KytCPrinter(HString queueName, HString jobProperties, HFont* font, unsigned int copies,
              HPrintSpooler& spooler = HPrintSpooler::system());
  // File mode: the file dialog and the questions are owned by these windows.
  KytCPrinter(HWindow* parent, HWindow* owner, HString fileName);
  virtual ~KytCPrinter();
  KytCPrinter(const KytCPrinter&) = delete;
  KytCPrinter& operator=(const KytCPrinter&) = delete;

  // A single printout.
  virtual int printMessage(const HString& text);
  // Series 0 is a single printout, another number names a series into one file; chosen is the
  // series a file has been chosen for (0: none yet), stop becomes 1 when the printout ended
  // without printing. The caller keeps both across the calls of a series. The result is 0 when
  // the text was printed without the given font or the file could not be written, else 1.
  virtual int printMessage(const HString& text, const int series, int& chosen, int& stop);

  unsigned long linesPerPage();
  HString printFileName() const { return printFileName_; }
  // Where the last printout on a queue that writes files went; empty for any other queue.
  HString printedFile() const;
  // The printer's device context; null in file mode.
  HPrintDevice* HPS() const;
  HString jobProperties() const;
  // The job-properties dialog of the printer's queue; nothing in file mode.
  void setJobProperties();
  bool isFileMode() const { return fileMode_; }

private:
  int printToPrinter(const HString& text, const int series, int& chosen, int& stop);
  int printToFile(const HString& text, const int series, int& chosen, int& stop);
  void raiseOwner();

  bool fileMode_;
  std::unique_ptr<HPrinter> printer_;
  HFont* font_ = nullptr;
  HWindow* parent_ = nullptr;
  HWindow* owner_ = nullptr;
  HString printFileName_;
  unsigned long linesPerPage_;
};
