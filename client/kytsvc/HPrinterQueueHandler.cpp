// Choosing the printer queue and its job properties.
#include <kytsvc/HPrinterQueueHandler.h>

#include "PrinterFailures.h"

#include <halden/HException.h>

HPrinterQueueHandler::HPrinterQueueHandler(HString queueName, HString jobProperties, HPrintSpooler& spooler)
    : spooler_(&spooler), queueName_(std::move(queueName)) {
  getQInfo();
  if (!queueName_.isEmpty()) {
    queueIndex_ = findQueue(queueName_.c_str(), queueInfo(), static_cast<unsigned int>(queueCount_));
    if (queueIndex_ < 0)
      printerfailure::throwQueueNotFound();
  } else {
    getDefaultSystemQueue();
    queueIndex_ = findQueue(queueName_.c_str(), queueInfo(), static_cast<unsigned int>(queueCount_));
    if (queueIndex_ < 0 && queueCount_ > 0) {
      queueIndex_ = 0;
      queueName_ = queueInfo_[0].printerName;
    }
  }
  takeJobProperties(jobProperties);
}

HPrinterQueueHandler::~HPrinterQueueHandler() = default;

void HPrinterQueueHandler::takeJobProperties(const HString& given) {
  if (!given.isEmpty()) {
    jobProperties_ = given;
    return;
  }
  const HPrintQueueInfo* chosen = chosenQueue();
  jobProperties_ = chosen ? chosen->deviceMode : HString();
}

int HPrinterQueueHandler::getQInfo() {
  queueInfo_ = spooler_->queues();
  queueCount_ = queueInfo_.size();
  if (queueCount_ == 0)
    throw HAccessError("No printer installed", 1);
  return 1;
}

void HPrinterQueueHandler::getDefaultSystemQueue() {
  // The "device" text is "name,driver,port"; only the name counts here.
  const HString device = spooler_->defaultDevice();
  const HString::Position comma = device.indexOf(',');
  const HString name = comma ? device.subString(1, comma - 1) : device;
  if (!name.isEmpty())
    queueName_ = name;
  else
    queueName_ = queueInfo_.empty() ? HString() : queueInfo_[0].printerName;
}

long HPrinterQueueHandler::findQueue(const char* name, const HPrintQueueInfo* info, unsigned int count) const {
  if (!info || !name)
    return -1;
  const unsigned long entries = std::min<unsigned long>(count, queueCount_);
  for (unsigned long i = 0; i < entries; ++i)
    if (info[i].printerName == name)
      return static_cast<long>(i);
  return -1;
}

const HPrintQueueInfo* HPrinterQueueHandler::chosenQueue() const {
  if (queueIndex_ < 0 || static_cast<unsigned long>(queueIndex_) >= queueInfo_.size())
    return nullptr;
  return &queueInfo_[static_cast<std::size_t>(queueIndex_)];
}
