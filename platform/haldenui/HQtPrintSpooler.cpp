// The machine's print spooler over Qt Print Support: the CUPS queues that QPrinterInfo lists,
// or, when there is none or KYT_PRINTERS=pdf, the one queue "PDF" that writes every document
// to "<print directory>/<document>-<n>.pdf". A device is a QPrinter with a QPainter on it.
#include <haldenui/HPrintJobProperties.h>
#include <haldenui/HPrintSpooler.h>

#include "HaldenQt.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cerrno>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using haldenui::fromQt;
using haldenui::toQt;

namespace {

constexpr const char* pdfQueue = "PDF";
constexpr const char* pdfPort = "PDF:";
constexpr const char* cupsPort = "CUPS:";

bool pdfOnly() {
  const char* printers = std::getenv("KYT_PRINTERS");
  return printers && HString(printers).lowerCased() == "pdf";
}

HString defaultProperties(const HString& paper) {
  return HPrintJobProperties().setValue("copies", "1").setValue("orientation", "portrait")
      .setValue("paper", paper).asString();
}

HPrintQueueInfo pdfQueueInfo() {
  return HPrintQueueInfo{pdfQueue, "", pdfPort, pdfQueue, "", defaultProperties("A4")};
}

std::vector<HPrintQueueInfo> cupsQueues() {
  std::vector<HPrintQueueInfo> queues;
  for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
    queues.push_back(HPrintQueueInfo{fromQt(printer.printerName()), "", cupsPort, fromQt(printer.makeAndModel()),
                                     fromQt(printer.description()),
                                     defaultProperties(fromQt(printer.defaultPageSize().key()))});
  return queues;
}

// Each missing directory is made private to the user; an existing one is left as it is.
int ensureDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  if (std::filesystem::is_directory(directory, error))
    return access(directory.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
  if (directory.has_parent_path() && directory.parent_path() != directory)
    if (const int parent = ensureDirectory(directory.parent_path()))
      return parent;
  if (mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
    return errno;
  return std::filesystem::is_directory(directory, error) ? 0 : ENOTDIR;
}

std::optional<QPageSize> pageSizeOfKey(const HString& key) {
  if (key.isEmpty())
    return std::nullopt;
  for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
    const QPageSize size(static_cast<QPageSize::PageSizeId>(id));
    if (size.isValid() && fromQt(size.key()) == key)
      return size;
  }
  return std::nullopt;
}

void applyProperties(QPrinter& printer, const HString& text) {
  const HPrintJobProperties properties(text);
  if (const int copies = properties.value("copies").asInt(); copies > 0)
    printer.setCopyCount(copies);
  const HString orientation = properties.value("orientation");
  if (orientation == "landscape")
    printer.setPageOrientation(QPageLayout::Landscape);
  else if (orientation == "portrait")
    printer.setPageOrientation(QPageLayout::Portrait);
  if (const auto size = pageSizeOfKey(properties.value("paper")))
    printer.setPageSize(*size);
}

// A document's file name keeps to the print directory whatever the document is called.
HString fileStem(const HString& documentName) {
  HString stem;
  for (char c : documentName.view().substr(0, 200))
    stem += c == '/' || static_cast<unsigned char>(c) < ' ' ? '_' : c;
  return stem.isEmpty() ? HString("print") : stem;
}

void setUp(QPrinter& printer, const HString& queueName) {
  if (queueName == pdfQueue) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    return;
  }
  printer.setPrinterName(toQt(queueName));
}

class QtPrintDevice final : public HPrintDevice {
public:
  QtPrintDevice(const HString& queueName, const HString& jobProperties)
      : printer_(QPrinter::HighResolution), pdf_(queueName == pdfQueue) {
    setUp(printer_, queueName);
    applyProperties(printer_, jobProperties);
  }
  ~QtPrintDevice() override {
    if (painter_.isActive())
      abortDocument();
  }

  HSize resolution() const override { return HSize(printer_.logicalDpiX(), printer_.logicalDpiY()); }
  HSize physicalSize() const override {
    const QRectF paper = printer_.paperRect(QPrinter::DevicePixel);
    return HSize(static_cast<long>(paper.width()), static_cast<long>(paper.height()));
  }
  HPoint physicalOffset() const override {
    const QRectF page = printer_.pageRect(QPrinter::DevicePixel);
    return HPoint(static_cast<long>(page.left()), static_cast<long>(page.top()));
  }
  unsigned long selectFont(const HFont& face, long characterHeight) override {
    font_ = face.asQFont();
    font_.setPixelSize(static_cast<int>(std::max(1L, std::labs(characterHeight))));
    if (painter_.isActive())
      painter_.setFont(font_);
    return static_cast<unsigned long>(std::max(0, QFontMetrics(font_, &printer_).height()));
  }

  void startDocument(const HString& name) override {
    if (painter_.isActive())
      return;
    printer_.setDocName(toQt(name));
    if (pdf_ && !reserveFile(name))
      return;
    pages_ = 0;
    if (painter_.begin(&printer_))
      painter_.setFont(font_);
    else
      dropFile();
  }
  void startPage() override {
    if (painter_.isActive() && pages_++ > 0)
      printer_.newPage();
  }
  void endPage() override {}
  void endDocument() override {
    written_.clear();
    if (painter_.isActive() && painter_.end() && !file_.empty())
      written_ = file_;
    file_.clear();
  }
  HString writtenFile() const override { return HString(written_.string()); }
  void abortDocument() override {
    if (!painter_.isActive())
      return;
    printer_.abort();
    painter_.end();
    dropFile();
  }

  void drawText(const HString& text, const HPoint& position) override {
    if (!painter_.isActive())
      return;
    painter_.drawText(QPointF(position.x(), position.y() + painter_.fontMetrics().ascent()), toQt(text));
  }
  void drawClippedText(const HString& text, const HPoint& position, const HRectangle& clip) override {
    if (!painter_.isActive())
      return;
    painter_.save();
    painter_.setClipRect(QRect(clip.left(), clip.top(), clip.width(), clip.height()));
    drawText(text, position);
    painter_.restore();
  }

private:
  // Claims the first free "<stem>-<n>.pdf", so that no earlier printout is overwritten.
  bool reserveFile(const HString& name) {
    const std::filesystem::path directory = HPrintSpooler::printDirectory().c_str();
    if (ensureDirectory(directory) != 0)
      return false;
    const HString stem = fileStem(name);
    for (unsigned long n = 1; n < 100000; ++n) {
      const std::filesystem::path file = directory / (stem + "-" + HString(n) + ".pdf").c_str();
      const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
      if (fd >= 0) {
        close(fd);
        file_ = file;
        printer_.setOutputFileName(QString::fromLocal8Bit(file.c_str()));
        return true;
      }
      if (errno != EEXIST)
        return false;
    }
    return false;
  }
  void dropFile() {
    if (!file_.empty()) {
      std::error_code ignored;
      std::filesystem::remove(file_, ignored);
    }
    file_.clear();
  }

  QPrinter printer_;
  QPainter painter_;
  QFont font_;
  bool pdf_;
  int pages_ = 0;
  std::filesystem::path file_;
  std::filesystem::path written_;
};

class QtPrintSpooler final : public HPrintSpooler {
public:
  std::vector<HPrintQueueInfo> queues() override {
    if (pdfOnly())
      return {pdfQueueInfo()};
    std::vector<HPrintQueueInfo> cups = cupsQueues();
    return cups.empty() ? std::vector<HPrintQueueInfo>{pdfQueueInfo()} : cups;
  }

  HString defaultDevice() override {
    for (const HPrintQueueInfo& queue : queues()) {
      const bool isDefault = queue.printerName == pdfQueue ||
                             queue.printerName == fromQt(QPrinterInfo::defaultPrinterName());
      if (isDefault)
        return queue.printerName + "," + queue.driverName + "," + queue.portName;
    }
    return ",,,";
  }

  bool openPrinter(const HString& queueName, int& error) override {
    error = 0;
    const HPrintQueueInfo* queue = find(queueName);
    if (!queue)
      return false;
    if (queue->portName == pdfPort)
      error = ensureDirectory(printDirectory().c_str());
    return error == 0;
  }

  std::unique_ptr<HPrintDevice> createDevice(const HString&, const HString& queueName,
                                             const HString& jobProperties) override {
    if (jobProperties.isEmpty() || !find(queueName))
      return nullptr;
    return std::make_unique<QtPrintDevice>(queueName, jobProperties);
  }

  HString editJobProperties(const HString& queueName, const HString& current) override {
    if (!find(queueName))
      return current;
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer, queueName);
    applyProperties(printer, current);
    HString edited = current;
    haldenui::runDialog(new QPageSetupDialog(&printer, QApplication::activeWindow()), [&](QDialog* done) {
      if (done->result() != QDialog::Accepted)
        return;
      const QPageLayout layout = printer.pageLayout();
      edited = HPrintJobProperties(current)
                   .setValue("orientation", layout.orientation() == QPageLayout::Landscape ? "landscape" : "portrait")
                   .setValue("paper", fromQt(layout.pageSize().key()))
                   .asString();
    });
    return edited;
  }

private:
  const HPrintQueueInfo* find(const HString& queueName) {
    queues_ = queues();
    for (const HPrintQueueInfo& queue : queues_)
      if (queue.printerName == queueName)
        return &queue;
    return nullptr;
  }
  std::vector<HPrintQueueInfo> queues_;
};

} // namespace

HPrintSpooler& HPrintSpooler::system() {
  static QtPrintSpooler spooler;
  return spooler;
}
