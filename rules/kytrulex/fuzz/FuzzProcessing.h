// What the rule exit fuzz targets share: a live processing object whose reads the target
// answers and whose other accesses all succeed, the failure check, and the default customer
// exit library beside the build's fuzz targets.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIProcessingAccess.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace rulex_fuzz {

inline void check(bool condition) {
  if (!condition) std::abort();
}

// Every field is present and writes are taken; the reads are the target's.
class FuzzProcessing : public KytAPIProcessingAccess {
public:
  FuzzProcessing() { liveProcessingObjects().enter(&processing(), this); }
  ~FuzzProcessing() override { liveProcessingObjects().leave(&processing()); }
  KytAPIMessageProcessing& processing() {
    return *reinterpret_cast<KytAPIMessageProcessing*>(&tag_);
  }
  HString messageTitle() const override { return HString(); }
  HString messageReference() const override { return HString(); }
  int writeMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&, const HString&) override {
    return 1;
  }
  int eraseMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport&) override {
    return 1;
  }
  int queryMessageData(int&, const HString&, KytAPIFieldReference&,
                       KytAPIMessageManipulationReport& report) const override {
    report.setFieldPresent(1);
    return 1;
  }
  KytAPIServer* server() const override { return nullptr; }
  KytAPIActivityWindowRunner* owningWindow() const override { return nullptr; }
  void enableMessageWindows(int) override {}
  HSet<HString>* queueRelatedData() override { return nullptr; }

private:
  char tag_ = 0;
};

// The default customer library leaves every call to the built-in rules.
inline void useTheBuildsCustomerLibrary() {
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  std::string plugins = (self.parent_path().parent_path() / "lib" / "kyt").string();
  setenv("KYT_PLUGIN_DIR", plugins.c_str(), 0);
}

} // namespace rulex_fuzz
