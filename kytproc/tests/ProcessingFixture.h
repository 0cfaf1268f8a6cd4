// A rules working storage generated from the sample tables and the tests' own envelope and
// related-data tables, and a stand-in for the network mapping of message parts.
//
// The stand-in's network text: items separated by X'FF'. A ":ZANTO:<tag>" item is the host's
// tag; the first other item is "<category>/<type>"; then "<field>=<value>" items, each written
// to the field's first data area and subfield. An item "FAIL" refuses the mapping at its place.
#pragma once

#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytproc/KytAPIMessageProcessing.h>

#include <kytdata/KytMAPI.h>

#include <kytcore/KytAPIException.h>

#include <halden/HString.h>

#include <testkit/CompiledRules.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

class KytAPIServer;
class KytAPIUser;

// Items of the stand-in's network text, joined.
std::string netText(std::initializer_list<std::string> items);

class FakePartServices : public KytMAPIPartServices {
public:
  int mapFromNet(DMessage& message, const HString& network, const HString& text, HString& error,
                 int& position, int callExit) override;
  int mapToNet(const DMessage& message, const HString& network, HString& text,
               HString& error) override;
  int checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors) override;

  // Part names whose mapping to network text fails.
  std::set<std::string> failToNet;
  // Part names whose check throws a failure that is not the processing API's.
  std::set<std::string> throwOnCheck;
  std::vector<std::string> textsMappedFrom;
  std::vector<std::string> networksMappedTo;
  int mappedToNet = 0;
};

class ProcessingTest : public ::testing::Test {
protected:
  ProcessingTest();
  ~ProcessingTest() override;

  void* storage() const { return rules_.storage(); }
  KytAPIMessageProcessing make();
  static KytAPIServer* server();
  static KytAPIUser* user();

  testkit::CompiledRules rules_;
  void* header_ = nullptr;
  KytAPIMPUserExitAnchorList anchors_;
  FakePartServices services_;
  KytMAPIPartServices* previous_ = nullptr;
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
