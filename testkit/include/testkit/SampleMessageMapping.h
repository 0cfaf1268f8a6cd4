// The sample installation's rules file as the build generates it, for whole messages: network
// text into a new message of its type and back, or the whole road of a received message.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testkit::corpus {

class SampleMessageMapping {
public:
  // The rules file under the build tree: KYT_TEST_BUILD_DIR, else the tree this was built in.
  SampleMessageMapping();
  ~SampleMessageMapping();
  // Why the rules file could not be loaded; empty when it was.
  const std::string& loadError() const { return loadError_; }
  // "" when the text maps into a new message of the type and comes back byte for byte, else
  // what went wrong. The type's category is "SWIFTC" and its first digit; "ACK" is SWIFTSRV's.
  std::string roundTrip(const std::string& type, const std::string& text);

  // What became of a message on the road a received one takes.
  struct Processed {
    std::string fault;           // "" when the text came back byte for byte, else what went wrong
    std::size_t checkErrors = 0; // what the check found in the tree
    std::string checkReport;     // each error as printed: " field text" CR LF
    std::vector<std::string> checkTexts; // "field: text" of each, in order
    bool written = false;            // the sender's reference was written before the text went back
    std::string back;                // the network text written back; empty when none was
    std::uint64_t exitCallsBack = 0; // the rule exits this thread asked on the way back
  };
  // Its type determined from the text, the text read into the body of a processing object,
  // checked as the client checks it (the rule exits included) and written back to network text.
  Processed determineCheckAndBack(const std::string& text);
  // The same road with a change on it, as a received message that is changed takes it: after the
  // check the sender's reference (field 20) is written with another value and then with its own,
  // so that the text comes back from the writer and not as it was received. A body without a
  // field 20 goes back unwritten.
  Processed determineCheckWriteAndBack(const std::string& text);
  // The same change without the check: what a parser that also writes does.
  Processed determineWriteAndBack(const std::string& text);
  // A new message of the text's type as the client creates one (its default settings, automatic
  // fill and creation exit, for an operator signed on), checked; then filled from the text, as
  // its template or field by field with a check after each; the sender's reference written,
  // checked, and the body written to network text. Each check's outcome goes into the report
  // under its step, the first failure into fault.
  Processed createFillAndBack(const std::string& text, bool fromTemplate);
  // The road of determineWriteAndBack with between done before the way back: what a change of the
  // exits between reading in and writing back does to the way back.
  Processed writeAndBackAfter(const std::string& text, const std::function<void()>& between);

private:
  Processed process(const std::string& text, bool check, bool write,
                    const std::function<void()>& between = {});
  struct State;
  std::unique_ptr<State> state_;
  std::string loadError_;
};

} // namespace testkit::corpus
