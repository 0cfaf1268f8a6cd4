// A printer on a queue: a device context opened on the chosen queue with its job properties,
// lines of text printed with a font at positions in device units, in pages and jobs.
#pragma once

#include <kytsvc/HPrinterQueueHandler.h>

#include <haldenui/HFont.h>
#include <haldenui/HGeometry.h>

#include <memory>

class KYT_EXPORT HPrinter : public HPrinterQueueHandler {
public:
  // Each chooses the queue, takes the job properties and opens; see HPrinterQueueHandler and
  // open() for what they throw.
  HPrinter(HString queueName, HString jobProperties, unsigned int copies,
           HPrintSpooler& spooler = HPrintSpooler::system());
  HPrinter(HString queueName, unsigned int copies, HString jobProperties,
           HPrintSpooler& spooler = HPrintSpooler::system());
  explicit HPrinter(unsigned int copies, HPrintSpooler& spooler = HPrintSpooler::system());
  ~HPrinter() override;

  // Opens the queue and makes the device context: HAccessError when the queue cannot be opened,
  // HResourceExhausted when there is no device context (no queue chosen, no job properties).
  void open();
  void close();
  bool isOpened() const { return opened_; }

  // The font at pointSize (its own size when 0) becomes current; the caller's font is changed
  // to that size. Without a font the own font is taken.
  void setFont(HFont* font, unsigned long pointSize);
  // The own font ("Courier" 12 points) becomes current.
  void setFont();
  // The current font (the own font when none) at pointSize.
  void setFontSize(unsigned long pointSize);

  // Prints the text as one line at position (clipped to clipWidth across unless 0); position
  // moves down one line.
  virtual void print(HString text, HPoint& position, unsigned int clipWidth);
  virtual void print(HString text, unsigned int clipWidth);
  void printLine(HString text, int pointSize, HPoint& position, unsigned int clipWidth);

  void startJob(HString name);
  void newPage();
  void endJob();
  void cancelJob();
  // The file the last ended job went to, on a queue that writes files; empty otherwise.
  const HString& printedFile() const { return printedFile_; }

  // Shows the queue's job-properties dialog and opens again with what it leaves.
  void setJobProperties();

  HString queueDescription() const;
  HString queueDriverName() const;
  HSize getPrinterResolution();
  HString getForm();

  HSize resolution() const { return resolution_; }
  HSize printableSize() const { return printableSize_; }
  const HString& formName() const { return formName_; }
  int orientation() const { return orientation_; }
  int paperSize() const { return paperSize_; }
  unsigned long lineHeight() const { return lineHeight_; }
  unsigned int copies() const { return copies_; }
  unsigned int clipWidth() const { return clipWidth_; }
  unsigned long pointSize() const { return pointSize_; }
  const HPoint& currentPosition() const { return position_; }
  HFont* currentFont() const { return currentFont_; }
  // The device context; null while closed.
  HPrintDevice* presentationSpace() const { return device_.get(); }

private:
  void construct();
  void select(const HFont& face, long characterHeight);
  long characterHeightOf(unsigned long pointSize) const;
  void drawLine(const HString& text, HPoint& position, unsigned int clipWidth);

  bool opened_ = false;
  std::unique_ptr<HPrintDevice> device_;
  HString printedFile_;
  // The font description selected into the device context, selected again after each open.
  HFont selectedFace_;
  long selectedHeight_ = -50;
  HFont* currentFont_ = nullptr;
  HFont ownFont_;
  HSize resolution_;
  HPoint position_;
  HSize printableSize_;
  HString formName_;
  int orientation_ = 0;
  int paperSize_ = -1;
  unsigned long lineHeight_ = 1;
  unsigned int copies_;
  unsigned int clipWidth_ = 0;
  unsigned long pointSize_ = 0;
};
