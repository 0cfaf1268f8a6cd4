// A part facade over the sample installation's rules file, as the build generates it.
#pragma once

#include <kytdata/KytMAPI.h>

#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>

#include <kytprim/RuleExits.h>

#include <memory>
#include <vector>

class SamplePart {
public:
  SamplePart();
  // The part's data tree calls these exits.
  explicit SamplePart(const RuleExits& exits);
  ~SamplePart();
  SamplePart(const SamplePart&) = delete;
  SamplePart& operator=(const SamplePart&) = delete;

  // The load's error text; empty when the rules loaded.
  const HString& loadError() const { return loadError_; }
  KytMAPI& part() { return *part_; }
  void* storage() { return storage_.data(); }

  // The value at the field's first occurrence, data area and subfield (mode 0).
  HString read(const HString& field, int dataArea = 1, const HString& subfield = "1") const;
  int write(const HString& field, int dataArea, const HString& subfield, const HString& value);

private:
  std::vector<char> storage_;
  HString loadError_;
  std::unique_ptr<KytMAPI> part_;
};

KytAPIFieldReference sampleReference(const HString& field, int dataArea, const HString& subfield);
