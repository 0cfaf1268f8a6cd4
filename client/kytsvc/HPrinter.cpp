// The printer: its device context, fonts, lines, pages and jobs.
#include <kytsvc/HPrinter.h>

#include "PrinterFailures.h"

#include <haldenui/HPrintJobProperties.h>

namespace {
constexpr const char* ownFace = "Courier";
constexpr unsigned long ownPoints = 12;
// The character height of the own font when it is selected without a size.
constexpr long ownHeight = -50;
constexpr int paperCode = 9;
} // namespace

HPrinter::HPrinter(HString queueName, HString jobProperties, unsigned int copies, HPrintSpooler& spooler)
    : HPrinterQueueHandler(std::move(queueName), std::move(jobProperties), spooler),
      ownFont_(ownFace, ownPoints), copies_(copies) {
  construct();
}

HPrinter::HPrinter(HString queueName, unsigned int copies, HString jobProperties, HPrintSpooler& spooler)
    : HPrinter(std::move(queueName), std::move(jobProperties), copies, spooler) {}

HPrinter::HPrinter(unsigned int copies, HPrintSpooler& spooler) : HPrinter(HString(), HString(), copies, spooler) {}

HPrinter::~HPrinter() {
  if (opened_)
    close();
}

// The copied job properties are kept: a printer made from stored properties answers them, so
// that saving them again keeps them.
void HPrinter::construct() {
  selectedFace_ = ownFont_;
  selectedHeight_ = ownHeight;
  open();
}

void HPrinter::open() {
  close();
  int error = 0;
  if (!spooler().openPrinter(queueName(), error))
    printerfailure::throwOpenFailed(error);
  const HPrintQueueInfo* queue = chosenQueue();
  if (queue && !jobProperties().isEmpty())
    device_ = spooler().createDevice(queue->driverName, queueName(), jobProperties());
  if (!device_)
    printerfailure::throwNoDeviceContext();
  getPrinterResolution();
  const HSize physical = device_->physicalSize();
  const HPoint offset = device_->physicalOffset();
  printableSize_ = HSize(physical.width() - 2 * offset.x(), physical.height() - 2 * offset.y());
  getForm();
  orientation_ = physical.width() > physical.height() ? 2 : 1;
  paperSize_ = paperCode;
  select(selectedFace_, selectedHeight_);
  opened_ = true;
}

void HPrinter::close() {
  device_.reset();
  opened_ = false;
}

HSize HPrinter::getPrinterResolution() {
  if (device_)
    resolution_ = device_->resolution();
  return resolution_;
}

HString HPrinter::getForm() {
  const HPrintQueueInfo* queue = chosenQueue();
  formName_ = queue ? HPrintJobProperties(queue->deviceMode).value("paper") : HString();
  return formName_;
}

long HPrinter::characterHeightOf(unsigned long pointSize) const {
  const unsigned long dotsPerInch = static_cast<unsigned long>(std::max(0L, resolution_.height()));
  return -static_cast<long>(dotsPerInch * pointSize / 72);
}

void HPrinter::select(const HFont& face, long characterHeight) {
  selectedFace_ = face;
  selectedHeight_ = characterHeight;
  lineHeight_ = device_ ? std::max(1UL, device_->selectFont(face, characterHeight)) : 1;
}

void HPrinter::setFont(HFont* font, unsigned long pointSize) {
  HFont* chosen = font ? font : &ownFont_;
  const unsigned long points = pointSize ? pointSize : chosen->pointSize();
  chosen->setPointSize(points);
  currentFont_ = chosen;
  pointSize_ = points;
  select(*chosen, characterHeightOf(points));
}

void HPrinter::setFont() {
  ownFont_ = HFont(ownFace, ownPoints);
  currentFont_ = &ownFont_;
  pointSize_ = ownPoints;
  select(ownFont_, ownHeight);
}

void HPrinter::setFontSize(unsigned long pointSize) {
  ownFont_ = HFont(ownFace, ownPoints);
  HFont* font = currentFont_ ? currentFont_ : &ownFont_;
  font->setPointSize(pointSize);
  currentFont_ = font;
  pointSize_ = pointSize;
  select(*font, characterHeightOf(pointSize));
}

void HPrinter::drawLine(const HString& text, HPoint& position, unsigned int clipWidth) {
  position_ = position;
  if (device_) {
    const long x = position.x(), y = position.y();
    const long height = static_cast<long>(lineHeight_);
    if (clipWidth == 0)
      device_->drawText(text, position);
    else
      device_->drawClippedText(text, position,
                               HRectangle(HPoint(x, y - height / 2), HPoint(x + static_cast<long>(clipWidth), y + height)));
  }
  position.setY(position.y() + static_cast<long>(lineHeight_));
}

void HPrinter::print(HString text, HPoint& position, unsigned int clipWidth) {
  clipWidth_ = clipWidth;
  drawLine(text, position, clipWidth);
}

void HPrinter::print(HString text, unsigned int clipWidth) {
  HPoint position = position_;
  print(std::move(text), position, clipWidth);
  position_ = position;
}

void HPrinter::printLine(HString text, int, HPoint& position, unsigned int clipWidth) {
  drawLine(text, position, clipWidth);
}

// A job begins at the top of its first page, whatever an earlier job of this printer printed.
void HPrinter::startJob(HString name) {
  position_ = HPoint(0, 0);
  if (!device_)
    return;
  device_->startDocument(name);
  device_->startPage();
}

void HPrinter::newPage() {
  position_ = HPoint(0, 0);
  if (!device_)
    return;
  device_->endPage();
  device_->startPage();
}

void HPrinter::endJob() {
  printedFile_ = HString();
  if (!device_)
    return;
  device_->endPage();
  device_->endDocument();
  printedFile_ = device_->writtenFile();
}

void HPrinter::cancelJob() {
  if (device_)
    device_->abortDocument();
}

void HPrinter::setJobProperties() {
  const HString edited = spooler().editJobProperties(queueName(), jobProperties());
  if (const int copies = HPrintJobProperties(edited).value("copies").asInt(); copies > 0)
    copies_ = static_cast<unsigned int>(copies);
  setJobPropertiesText(edited);
  close();
  open();
}

HString HPrinter::queueDescription() const {
  const HPrintQueueInfo* queue = chosenQueue();
  return queue ? queue->comment : HString();
}

HString HPrinter::queueDriverName() const {
  const HPrintQueueInfo* queue = chosenQueue();
  return queue ? queue->driverName : HString();
}
