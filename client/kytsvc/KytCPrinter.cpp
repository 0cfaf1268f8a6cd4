// The message printout to a printer or into a file.
#include <kytsvc/KytCPrinter.h>

#include <kytsvc/HPrinter.h>
#include <kytsvc/KytCMessageBox.h>

#include <haldenui/HDialogs.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>
#include <kytcore/KytAPIMessageText.h>

#include <haldenui/HFont.h>

#include <cerrno>
#include <map>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Prints a message text as a printer job or into a file; which of the two is settled by the
// constructor used. printMessage passes the text to the matching half. For a file, that half asks
// for the name, settles whether to replace or add, and then writes plain text or a PDF. The caller
// keeps chosen and stop between the calls of a series, so that the questions come once and a
// cancel ends the whole series. The texts of PDFs already written are held for the life of the
// process.
constexpr unsigned long titlePrintFile = 561;
constexpr unsigned long textFileExists = 1610;
constexpr unsigned long textSeriesFileExists = 1611;
constexpr unsigned long textFileNotWritten = 1612;
constexpr unsigned long textPdfNotExtended = 1614;
constexpr const char* messageLibrary = "kytcmsg";

// Writes all of text; false when any of it could not be written or the file not closed.
bool writeAll(int fd, const HString& text, bool formFeedFirst) {
  // The form feed parts the new text from what the file already holds; if it fails, nothing else
  // is written.
  bool written = !formFeedFirst || write(fd, "\f", 1) == 1;
  const char* data = text.data();
  std::size_t left = text.length();
  while (written && left > 0) {
    const ssize_t n = write(fd, data, left);
    // A signal that interrupts the call before any byte went out is no failure; written is still
    // true here, so the loop tries again.
    if (n < 0 && errno == EINTR)
      continue;
    // A result of 0 counts as failure too, otherwise the loop could turn forever without getting
    // on.
    written = n > 0;
    if (written) {
      // write may take fewer bytes than asked: with 1000 left and 600 taken, the next round starts
      // 600 further on with 400 left.
      data += n;
      left -= static_cast<std::size_t>(n);
    }
  }
  // close stands first so that it runs even after a failed write; the descriptor is used up
  // whatever the result.
  return close(fd) == 0 && written;
}

// A file named ".pdf" gets a PDF document, any other the text as it is.
bool isPdfName(const HString& name) {
  const std::string_view n = name.view();
  if (n.size() < 4)
    return false;
  std::string tail(n.substr(n.size() - 4));
  // Only the ASCII capitals are folded, independent of the locale, so "LIST.PDF" counts as a PDF
  // name as well.
  for (char& c : tail)
    c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".pdf";
}

// A PDF cannot be added to at its end; what this process wrote into one is kept, so that a
// later printout to the same file writes the document again with the new pages after the old.
struct WrittenPdf {
  // The whole text of the document, not just the last addition, since each addition writes all
  // pages again.
  HString text;
  off_t size = 0;
  timespec modified{};
};
// One map for all printers of the process, keyed by the path as it was given; the same file under
// another spelling is a different entry.
std::map<std::string, WrittenPdf>& writtenPdfs() {
  static std::map<std::string, WrittenPdf> files;
  return files;
}

// Size and modification time, down to the nanosecond, stand for the contents: if either differs,
// the file is no longer taken for the one written here.
bool sameFile(const struct stat& now, const WrittenPdf& written) {
  return now.st_size == written.size && now.st_mtim.tv_sec == written.modified.tv_sec &&
         now.st_mtim.tv_nsec == written.modified.tv_nsec;
}

// Writes the printout as a PDF document; append adds it to the one this process wrote there.
// False when the file could not be written, or cannot be added to.
bool writePdf(const HString& path, const HString& text, bool append, bool* notExtended) {
  HString all = text;
  auto& files = writtenPdfs();
  if (append) {
    struct stat now {};
    const auto found = files.find(path.std());
    // Refused when this process did not write the file, when it is gone, or when it was changed
    // since; writing it again from the kept text would lose what others put there.
    if (found == files.end() || stat(path.c_str(), &now) != 0 || !sameFile(now, found->second)) {
      *notExtended = true;
      return false;
    }
    // The form feed starts the added text on a new page.
    all = found->second.text + "\f" + text;
  }
  if (!HPrintSpooler::writeTextAsPdf(path, all, HFont("Courier", 10)))
    return false;
  struct stat now {};
  // Recorded only after the write, so that size and time are those of the finished document.
  if (stat(path.c_str(), &now) == 0)
    files[path.std()] = WrittenPdf{all, now.st_size, now.st_mtim};
  return true;
}

} // namespace

// The font stays the caller's and is held as a plain pointer, so it must outlive this object. The
// lines per page are 0 until linesPerPage measures them.
KytCPrinter::KytCPrinter(HString queueName, HString jobProperties, HFont* font, unsigned int copies,
                         HPrintSpooler& spooler)
    : fileMode_(false),
      printer_(std::make_unique<HPrinter>(std::move(queueName), std::move(jobProperties), copies, spooler)),
      font_(font), linesPerPage_(0) {}

// In file mode no printer object is made, which is why the queries at the end test printer_ first.
KytCPrinter::KytCPrinter(HWindow* parent, HWindow* owner, HString fileName)
    : fileMode_(true), parent_(parent), owner_(owner), printFileName_(std::move(fileName)),
      linesPerPage_(fileLinesPerPage) {}

KytCPrinter::~KytCPrinter() = default;

int KytCPrinter::printMessage(const HString& text) {
  int chosen = 0, stop = 0;
  return printMessage(text, 0, chosen, stop);
}

// Series 0 is a single printout and starts afresh. For any other series the caller must start with
// chosen and stop at 0 and hand the same two variables to each call.
int KytCPrinter::printMessage(const HString& text, const int series, int& chosen, int& stop) {
  if (series == 0) {
    chosen = 0;
    stop = 0;
  }
  return fileMode_ ? printToFile(text, series, chosen, stop) : printToPrinter(text, series, chosen, stop);
}

// Prints page by page, split at form feeds, and within a page line by line, split at CR LF:
// "a\r\nb\fc" gives a page with a and b and a second one with c. Without a font the text is
// printed all the same, but the result is 0.
int KytCPrinter::printToPrinter(const HString& text, const int, int&, int&) {
  int result = 1;
  printer_->startJob(jobName);
  if (font_)
    printer_->setFont(font_, 0);
  else
    result = 0;
  HPoint position = printer_->currentPosition();
  std::size_t start = 0;
  const std::string_view all = text.view();
  while (start < all.size()) {
    const std::size_t feed = all.find('\f', start);
    const std::size_t pageEnd = feed == std::string_view::npos ? all.size() : feed;
    std::size_t line = start;
    while (line < pageEnd) {
      // The view is cut at the end of the page but still begins at 0, so the position found is an
      // index into the whole text.
      const std::size_t crlf = all.substr(0, pageEnd).find("\r\n", line);
      const std::size_t lineEnd = crlf == std::string_view::npos ? pageEnd : crlf;
      printer_->print(HString(all.substr(line, lineEnd - line)), position, 0);
      line = crlf == std::string_view::npos ? pageEnd : crlf + 2;
    }
    start = feed == std::string_view::npos ? all.size() : feed + 1;
    // A form feed at the very end of the text brings no empty last page.
    if (start < all.size()) {
      printer_->newPage();
      position = printer_->currentPosition();
    }
  }
  printer_->endJob();
  return result;
}

// Called after each dialog or box. The owner may have gone while that was open, hence the test.
void KytCPrinter::raiseOwner() {
  if (!HWindow::isValid(owner_))
    return;
  owner_->positionOnSiblings();
  owner_->setFocus();
}

// A cancel is no failure: it returns 1 and sets stop. Only a file that could not be written
// returns 0, and that sets stop too.
int KytCPrinter::printToFile(const HString& text, const int series, int& chosen, int& stop) {
  const int result = 1;
  // Once a series has its file, chosen holds the series number, and later calls go past the dialog
  // to the same name.
  if (series == 0 || chosen == 0) {
    HFileDialog::Settings settings;
    settings.title = HResourceId(titlePrintFile).string();
    settings.fileName = printFileName_;
    settings.save = true;
    settings.confirmOverwrite = false;  // asked below, with the choice to add to the file
    HFileDialog dialog(parent_, owner_, settings);
    if (dialog.pressedOK())
      printFileName_ = dialog.fileName();
    else
      stop = 1;
    raiseOwner();
  }
  if (stop != 0)
    return result;
  if (printFileName_.isEmpty()) {
    stop = 1;
    return result;
  }

  bool append = false;
  // O_EXCL makes the test for an existing file and its creation one step, so no other program can
  // slip in a file between them.
  int fd = open(printFileName_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    chosen = series;
  } else {
    // Adding is the answer when nobody is asked: the second message of a series finds the file
    // made by the first and goes after it.
    HMessageBox::Response answer = HMessageBox::no;
    if (series == 0 || chosen == 0) {
      KytAPIMessageText question(series == 0 ? textFileExists : textSeriesFileExists, messageLibrary);
      KytCMessageBox box(owner_);
      answer = box.show(question.text().c_str(),
                        HMessageBox::yesNoCancelButton | HMessageBox::warningIcon | HMessageBox::defButton3, 0);
    }
    raiseOwner();
    if (answer == HMessageBox::yes || answer == HMessageBox::no) {
      // Yes replaces the contents, no adds to them, and anything else stops.
      append = answer == HMessageBox::no;
      fd = open(printFileName_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
      chosen = series;
    } else {
      stop = 1;
    }
  }
  if (stop == 1)
    return result;

  // A file that cannot be opened, or not written whole, is reported: the printout is not there.
  bool written = false, notExtended = false;
  if (fd >= 0 && isPdfName(printFileName_)) {
    const bool created = !append && close(fd) == 0 && [&] {
      struct stat now {};
      return stat(printFileName_.c_str(), &now) == 0 && now.st_size == 0;
    }();
    written = writePdf(printFileName_, text, append, &notExtended);
    // created is false when adding, so a document with older pages stays in place when it cannot
    // be extended.
    if (!written && created)
      unlink(printFileName_.c_str());  // the empty file made above to claim the name
  } else {
    // A failed open leaves written false and so reaches the report below.
    written = fd >= 0 && writeAll(fd, text, append);
  }
  if (!written) {
    KytAPIMessageText failure(notExtended ? textPdfNotExtended : textFileNotWritten, messageLibrary,
                              printFileName_);
    KytCMessageBox box(owner_);
    box.show(failure.text().c_str(), HMessageBox::okButton | HMessageBox::errorIcon, 0);
    raiseOwner();
    stop = 1;
    return 0;
  }
  return result;
}

unsigned long KytCPrinter::linesPerPage() {
  if (fileMode_)
    return fileLinesPerPage;
  if (font_) {
    printer_->setFont(font_, 0);
    // A negative height is raised to 0 before the cast, which would otherwise make a huge number
    // of it. A height of 700 with lines of 12 gives 58, the part line dropped.
    linesPerPage_ = static_cast<unsigned long>(std::max(0L, printer_->printableSize().height())) / printer_->lineHeight();
  }
  return linesPerPage_;
}

HString KytCPrinter::printedFile() const { return printer_ ? printer_->printedFile() : HString(); }

HPrintDevice* KytCPrinter::HPS() const { return printer_ ? printer_->presentationSpace() : nullptr; }

HString KytCPrinter::jobProperties() const { return printer_ ? printer_->jobProperties() : HString(); }

void KytCPrinter::setJobProperties() {
  if (printer_)
    printer_->setJobProperties();
}
