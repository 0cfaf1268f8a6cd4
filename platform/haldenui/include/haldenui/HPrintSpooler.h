// The print spooler as the printing layer sees it: its queues, the default queue as the
// "device" text "name,driver,port", opening a queue, device contexts on it and the queue's
// job-properties dialog. system() is the spooler over Qt Print Support: the CUPS queues, or one
// queue "PDF" writing files when there is none or KYT_PRINTERS=pdf asks for it alone.
#pragma once

#include <haldenui/HFont.h>
#include <haldenui/HGeometry.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>
#include <vector>

// What the spooler tells of one queue.
struct KYT_EXPORT HPrintQueueInfo {
  HString printerName;
  HString shareName;
  HString portName;
  HString driverName;
  HString comment;
  // The queue's default job properties as an option list; empty when it has none.
  HString deviceMode;
};

// A device context on a queue, in device units: measures, the selected font, documents and
// their pages, and text. What happens on the device is not reported back, as on the spooler.
class KYT_EXPORT HPrintDevice {
public:
  virtual ~HPrintDevice();
  // Logical dots per inch, across and down.
  virtual HSize resolution() const = 0;
  // The whole sheet, and the corner of the printable area on it.
  virtual HSize physicalSize() const = 0;
  virtual HPoint physicalOffset() const = 0;
  // Selects the font's face with the character height (its magnitude is the em height; a font
  // description gives it negative) and answers the text height of the font so selected.
  virtual unsigned long selectFont(const HFont& face, long characterHeight) = 0;
  virtual void startDocument(const HString& name) = 0;
  virtual void startPage() = 0;
  virtual void endPage() = 0;
  virtual void endDocument() = 0;
  // Drops the document being printed: nothing of it comes out.
  virtual void abortDocument() = 0;
  // The file the last ended document went to, on a queue that writes files; empty otherwise.
  virtual HString writtenFile() const;
  // The top of the text's cell is at position; the clipped form draws nothing outside clip.
  virtual void drawText(const HString& text, const HPoint& position) = 0;
  virtual void drawClippedText(const HString& text, const HPoint& position, const HRectangle& clip) = 0;
};

class KYT_EXPORT HPrintSpooler {
public:
  virtual ~HPrintSpooler();
  // The spooler of this machine (see the top of this file).
  static HPrintSpooler& system();
  // Where the PDF queue writes: $KYT_PRINT_DIR, else $XDG_DATA_HOME/kyt/print (from
  // ~/.local/share when XDG_DATA_HOME is not set).
  static HString printDirectory();
  // Writes a laid-out text (lines end with CR LF, pages with a form feed) as a PDF file in the
  // font; false when the file cannot be written, which then stays as it was.
  static bool writeTextAsPdf(const HString& path, const HString& text, const HFont& font);

  // Every queue, read anew at each call; empty when there is none.
  virtual std::vector<HPrintQueueInfo> queues() = 0;
  // "name,driver,port" of the default queue; ",,," when none is set.
  virtual HString defaultDevice() = 0;
  // Whether the queue can be printed on; error is the errno of the failure (0 when none).
  virtual bool openPrinter(const HString& queueName, int& error) = 0;
  // A device context on the queue with the job properties; null when it cannot be made.
  virtual std::unique_ptr<HPrintDevice> createDevice(const HString& driverName, const HString& queueName,
                                                     const HString& jobProperties) = 0;
  // Shows the queue's job-properties dialog, owned by the active window, starting from current;
  // the properties it leaves (current when the user cancels).
  virtual HString editJobProperties(const HString& queueName, const HString& current) = 0;
};
