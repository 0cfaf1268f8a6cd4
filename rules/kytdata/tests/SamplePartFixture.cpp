/*
 * Loads the rules file that the build generates into a buffer and sets a message part over it,
 * through which tests read and write fields by name. A failed load leaves an error text and no
 * part, so loadError() must be checked before part(), read() or write() is used.
 */
#include "SamplePartFixture.h"

#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytprim/Environment.h>

#include <cstdlib>
#include <filesystem>

namespace {

std::filesystem::path sampleTables() {
  const char* build = std::getenv("KYT_TEST_BUILD_DIR");
  return std::filesystem::path(build ? build : ".") /
         "share/kyt/sample/TABLES";
}

} // namespace

KytAPIFieldReference sampleReference(const HString& field, int dataArea, const HString& subfield) {
  KytAPIFieldReference reference;
  reference.setName(field);
  reference.setPosition(1);
  reference.setDataArea(dataArea);
  reference.setSubfield(subfield);
  return reference;
}

SamplePart::SamplePart() : SamplePart(rulesStorageExits()) {}

// Neither failure throws: each returns early with part_ still null.
SamplePart::SamplePart(const RuleExits& exits) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(sampleTables() / "VOVIVIDU.QXB", ec);
  if (ec) {
    loadError_ = HString("the build writes " + (sampleTables() / "VOVIVIDU.QXB").string());
    return;
  }
  storage_.resize(size + 56);
  if (!KytMAPI::initializeWorkingStorage(storage_.data(), long(storage_.size()),
                                         HString(sampleTables().string()), "", "VOVIVIDU.QXB",
                                         loadError_))
    return;
  part_ = std::make_unique<KytMAPI>(storage_.data(), nullptr, "KytMPBody", exits);
}

SamplePart::~SamplePart() {
  // The part goes before the environment is cleared, and storage_, which it was built over,
  // outlives both because members are destroyed after this body.
  part_.reset();
  SEnvironment().clear();
}

HString SamplePart::read(const HString& field, int dataArea, const HString& subfield) const {
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  // Result and status are dropped here, so callers see only the value.
  part_->read(status, sampleReference(field, dataArea, subfield), report, value);
  return value;
}

int SamplePart::write(const HString& field, int dataArea, const HString& subfield,
                      const HString& value) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  return part_->write(status, sampleReference(field, dataArea, subfield), report, value);
}
