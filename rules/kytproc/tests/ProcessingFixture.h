// A rules working storage generated from the sample tables and the tests' own envelope and
// related-data tables, and the stand-in for the network mapping of message parts (both in
// testkit/ProcessingTables.h).
#pragma once

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytdata/KytMAPI.h>

#include <kytcore/KytAPIException.h>

#include <halden/HString.h>

#include <testkit/CompiledRules.h>
#include <testkit/ProcessingTables.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class KytAPIServer;
class KytAPIUser;

using testkit::netText;
using FakePartServices = testkit::StandInPartServices;

class ProcessingTest : public ::testing::Test {
protected:
  ProcessingTest();
  ~ProcessingTest() override;

  void* storage() const { return rules_.storage(); }
  // Over the part services the fixture hands its objects (the stand-in unless a test says other).
  KytAPIMessageProcessing make();
  KytAPIMessageProcessing make(KytMAPIPartServices& services);
  static KytAPIServer* server();
  static KytAPIUser* user();

  testkit::CompiledRules rules_;
  void* header_ = nullptr;
  KytAPIMPUserExitAnchorList anchors_;
  FakePartServices services_;
  KytMAPIPartServices* partServices_ = &services_;
};

// Writes and reads the first data area and subfield of a field in a part.
int writeField(KytAPIMessageProcessing& processing, const HString& part, const HString& name,
               const HString& value);
HString readField(const KytAPIMessageProcessing& processing, const HString& part,
                  const HString& name);

// The error number of the message processing error a call raises, with its error id; 0 when it
// raises none.
struct Raised {
  unsigned long number = 0;
  unsigned long errorId = 0;
  std::string text;
};
template <class Call>
Raised raisedBy(Call call) {
  try {
    call();
  } catch (const KytAPIMessageProcessingError& failure) {
    std::string text = failure.text(0) ? failure.text(0) : "";
    unsigned long number = 0;
    if (text.rfind("KYT", 0) == 0) number = std::stoul(text.substr(3, 4));
    return {number, failure.errorId(), text};
  }
  return {};
}
