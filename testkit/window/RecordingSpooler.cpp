// The recording print spooler of tests.
#include <testkit/RecordingSpooler.h>

#include <cstdlib>

namespace testkit {

namespace {

// Passes what is printed through a device straight into the vectors of its spooler, which
// therefore must outlive the device; the records stay after the device is gone. A job runs
// startDocument, startPage, drawing, then endDocument or abortDocument, and drawing outside an
// open page's document is dropped. The font chosen last stays in force across pages and documents.
class RecordingDevice final : public HPrintDevice {
public:
  RecordingDevice(RecordingSpooler& spooler, const HString& queue, const HString& jobProperties)
      : spooler_(spooler), queue_(queue), jobProperties_(jobProperties) {
    // Copied once here: a later change to the spooler's devices does not reach this device. A
    // queue without an entry keeps the defaults, such as 600 by 600.
    if (auto it = spooler.devices.find(queue); it != spooler.devices.end())
      measures_ = it->second;
    ++spooler_.devicesMade;
    ++spooler_.devicesAlive;
  }
  ~RecordingDevice() override { --spooler_.devicesAlive; }

  HSize resolution() const override { return measures_.resolution; }
  HSize physicalSize() const override { return measures_.physicalSize; }
  HPoint physicalOffset() const override { return measures_.physicalOffset; }
  unsigned long selectFont(const HFont& face, long characterHeight) override {
    face_ = face.name();
    height_ = characterHeight;
    spooler_.selectedHeights.push_back(characterHeight);
    return RecordingSpooler::textHeightOf(characterHeight);
  }
  void startDocument(const HString& name) override {
    RecordingSpooler::Document document;
    document.queue = queue_;
    document.jobProperties = jobProperties_;
    document.name = name;
    spooler_.documents.push_back(document);
    // An index survives the reallocation a later push_back may cause, where a pointer would not.
    // The first document gives 1 and is reached as documents[0]; 0 means none is open.
    current_ = spooler_.documents.size();
  }
  void startPage() override {
    if (current_)
      spooler_.documents[current_ - 1].pages.emplace_back();
  }
  void endPage() override {}
  void endDocument() override { finish(false); }
  void abortDocument() override { finish(true); }
  void drawText(const HString& text, const HPoint& position) override { record(text, position, std::nullopt); }
  void drawClippedText(const HString& text, const HPoint& position, const HRectangle& clip) override {
    record(text, position, clip);
  }

private:
  // Only the first end or abort counts: an abort after endDocument finds current_ at 0 and leaves
  // ended true.
  void finish(bool aborted) {
    if (!current_)
      return;
    RecordingSpooler::Document& document = spooler_.documents[current_ - 1];
    document.ended = !aborted;
    document.aborted = aborted;
    current_ = 0;
  }
  void record(const HString& text, const HPoint& position, std::optional<HRectangle> clip) {
    if (!current_ || spooler_.documents[current_ - 1].pages.empty())
      return;
    spooler_.documents[current_ - 1].pages.back().push_back(
        RecordingSpooler::Line{text, position, clip, face_, height_});
  }

  RecordingSpooler& spooler_;
  HString queue_;
  HString jobProperties_;
  RecordingSpooler::Device measures_;
  HString face_;
  long height_ = 0;
  std::size_t current_ = 0;  // the document being printed, from 1
};

} // namespace

unsigned long RecordingSpooler::textHeightOf(long characterHeight) {
  const unsigned long em = static_cast<unsigned long>(std::labs(characterHeight));
  // The sign is dropped and the quarter rounds down: -10 gives 10 + 2 = 12.
  return em + em / 4;
}

bool RecordingSpooler::openPrinter(const HString& queueName, int& error) {
  error = 0;
  // A set failure wins even over a listed queue. A queue in neither place returns false with error
  // still 0.
  if (auto it = openFailures.find(queueName); it != openFailures.end()) {
    error = it->second;
    return false;
  }
  for (const HPrintQueueInfo& queue : queueList)
    if (queue.printerName == queueName)
      return true;
  return false;
}

std::unique_ptr<HPrintDevice> RecordingSpooler::createDevice(const HString&, const HString& queueName,
                                                             const HString& jobProperties) {
  // Refused before a device exists, so devicesMade does not count it.
  if (jobProperties.isEmpty())
    return nullptr;
  return std::make_unique<RecordingDevice>(*this, queueName, jobProperties);
}

HString RecordingSpooler::editJobProperties(const HString&, const HString& current) {
  dialogsShown.push_back(current);
  // A cancelled dialog hands back the properties it was given.
  return dialogAnswer ? *dialogAnswer : current;
}

std::vector<HString> RecordingSpooler::texts(std::size_t document, std::size_t page) const {
  std::vector<HString> lines;
  // Both indexes start at 0, and at() throws std::out_of_range for a missing document or page.
  for (const Line& line : documents.at(document).pages.at(page))
    lines.push_back(line.text);
  return lines;
}

HPrintQueueInfo printQueue(const char* name, const char* port, const char* deviceMode, const char* driver,
                           const char* comment) {
  // deviceMode is the third parameter but the last member.
  return HPrintQueueInfo{name, "", port, driver, comment, deviceMode};
}

} // namespace testkit
