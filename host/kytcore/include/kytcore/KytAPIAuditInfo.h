// Audit information sent with every request on a queue element.
#pragma once

#include <kytcore/KytAPIValuePart.h>

#include <halden/HString.h>

// Four texts that travel together, on top of the notifier part that KytAPIValuePart supplies. The
// setters return a KytAPIAuditInfo reference so that calls can be chained, and the accessors are
// virtual, so a derived class may answer differently from the stored members.
class KYT_EXPORT KytAPIAuditInfo : public KytAPIValuePart {
public:
  KYTAPI_ATTRIBUTE_ID(process);
  KYTAPI_ATTRIBUTE_ID(destination);
  KYTAPI_ATTRIBUTE_ID(function);
  KYTAPI_ATTRIBUTE_ID(completion);
  static const Id readyId;

  KytAPIAuditInfo(const HString& process, const HString& destination, const HString& function,
                  const HString& completion);
  KytAPIAuditInfo(const KytAPIAuditInfo& other);
  KytAPIAuditInfo& operator=(const KytAPIAuditInfo& other);
  ~KytAPIAuditInfo() override;

  virtual KytAPIAuditInfo& initializePart();
  // Returns a reference to the member, not a copy: a caller that needs the text beyond this
  // object's life must copy it.
  virtual const HString& process() const { return process_; }
  virtual KytAPIAuditInfo& setProcess(const HString& process);
  virtual const HString& destination() const { return destination_; }
  virtual KytAPIAuditInfo& setDestination(const HString& destination);
  virtual const HString& function() const { return function_; }
  virtual KytAPIAuditInfo& setFunction(const HString& function);
  virtual const HString& completion() const { return completion_; }
  virtual KytAPIAuditInfo& setCompletion(const HString& completion);

  // The four texts, blanks as "_", joined by "/"; an empty text leaves its place empty.
  HString print() const;

private:
  HString process_;
  HString destination_;
  HString function_;
  HString completion_;
};
