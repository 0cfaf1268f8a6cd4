// The printer queues of the spooler and the one chosen: by its name, else the system's default
// queue, else the first; with the job properties the printer is to use.
#pragma once

#include <haldenui/HPrintSpooler.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class KYT_EXPORT HPrinterQueueHandler {
public:
  // Throws HAccessError when there is no queue, HInvalidParameter when a queue is named that
  // the spooler does not have (names compare exactly).
  HPrinterQueueHandler(HString queueName, HString jobProperties,
                       HPrintSpooler& spooler = HPrintSpooler::system());
  virtual ~HPrinterQueueHandler();
  HPrinterQueueHandler(const HPrinterQueueHandler&) = delete;
  HPrinterQueueHandler& operator=(const HPrinterQueueHandler&) = delete;

  // Reads the queues again; returns 1 or throws HAccessError.
  int getQInfo();
  // The queue name becomes the system's default queue (the first queue when none is set).
  void getDefaultSystemQueue();
  // The index of the first of the first count entries of info (at most the queue count) named
  // exactly name; -1 when none or info is null.
  long findQueue(const char* name, const HPrintQueueInfo* info, unsigned int count) const;

  unsigned long queueCount() const { return queueCount_; }
  long queueIndex() const { return queueIndex_; }
  const HString& queueName() const { return queueName_; }
  // Null when there are no queues.
  const HPrintQueueInfo* queueInfo() const { return queueInfo_.empty() ? nullptr : queueInfo_.data(); }
  // The chosen queue; null when none is.
  const HPrintQueueInfo* chosenQueue() const;
  // The properties given, else those of the chosen queue; empty when it has none.
  const HString& jobProperties() const { return jobProperties_; }
  HPrintSpooler& spooler() const { return *spooler_; }

protected:
  void setQueueName(const HString& name) { queueName_ = name; }
  void setJobPropertiesText(const HString& properties) { jobProperties_ = properties; }

private:
  void takeJobProperties(const HString& given);

  HPrintSpooler* spooler_;
  unsigned long queueCount_ = 0;
  long queueIndex_ = -1;
  HString queueName_;
  std::vector<HPrintQueueInfo> queueInfo_;
  HString jobProperties_;
};
