// A print spooler for tests: the test sets its queues, default device, failures, device measures
// and job-properties dialog answer; every device context records its documents, pages and lines
// (text, position, clip, font face and character height) here, where the test reads them.
#pragma once

#include <haldenui/HPrintSpooler.h>

#include <map>
#include <optional>

namespace testkit {

class RecordingSpooler : public HPrintSpooler {
public:
  struct Line {
    HString text;
    HPoint position;
    std::optional<HRectangle> clip;
    HString face;
    long characterHeight = 0;
  };
  struct Document {
    HString queue;
    HString jobProperties;
    HString name;
    std::vector<std::vector<Line>> pages;
    bool ended = false;
    bool aborted = false;
  };
  struct Device {
    HSize resolution{600, 600};
    HSize physicalSize{4960, 7016};
    HPoint physicalOffset{100, 100};
  };

  // The text height the devices give a font of the character height.
  static unsigned long textHeightOf(long characterHeight);

  std::vector<HPrintQueueInfo> queueList;
  HString device = ",,,";
  // The errno an open of the queue fails with.
  std::map<HString, int> openFailures;
  // Measures of the devices made on a queue (others get the defaults).
  std::map<HString, Device> devices;
  // What the job-properties dialog leaves; unset: it is cancelled.
  std::optional<HString> dialogAnswer;

  // What happened.
  std::vector<Document> documents;
  std::vector<long> selectedHeights;
  int devicesMade = 0;
  int devicesAlive = 0;
  std::vector<HString> dialogsShown;  // the properties each dialog started from

  std::vector<HPrintQueueInfo> queues() override { return queueList; }
  HString defaultDevice() override { return device; }
  bool openPrinter(const HString& queueName, int& error) override;
  std::unique_ptr<HPrintDevice> createDevice(const HString& driverName, const HString& queueName,
                                             const HString& jobProperties) override;
  HString editJobProperties(const HString& queueName, const HString& current) override;

  // The lines of a page of a document, as texts.
  std::vector<HString> texts(std::size_t document, std::size_t page) const;
};

// A queue as the spooler lists it.
HPrintQueueInfo printQueue(const char* name, const char* port = "LPT1:", const char* deviceMode = "copies=1",
                           const char* driver = "DRV", const char* comment = "");

} // namespace testkit
