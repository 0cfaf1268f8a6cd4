// The processing object's tables signature: that of its working storage, compared exactly.
#include "ProcessingFixture.h"

#include <kytproc/KytAPIMessageProcessing.h>

#include <kytdata/MessageProcessing.h>
#include <kytprim/Literals.h>

namespace {

// Takes the signature straight from the fixture's storage as the expected text, then asks a
// processing object for it and gives it back for checking. The error text starts as "stale", so a
// successful call has to clear it.
class ProcessingSignatureTest : public ProcessingTest {};

} // namespace

TEST_F(ProcessingSignatureTest, TheObjectGivesAndChecksItsStoragesSignature) {
  KytAPIMessageProcessing processing = make();
  std::string expected = static_cast<CMessageProcessing*>(storage())->signature().std();
  ASSERT_FALSE(expected.empty());
  HString signature, error = "stale";
  EXPECT_EQ(processing.getMessageRulesSignature(signature, error), 1);
  EXPECT_EQ(signature.std(), expected);
  EXPECT_TRUE(error.isEmpty());

  EXPECT_EQ(processing.checkMessageRulesSignature(HString(expected), error), 1);
  EXPECT_TRUE(error.isEmpty());
  // Comparison is by case: the lower-cased copy has the same length and letters and must still be
  // refused, which needs a signature with at least one capital.
  std::string lower = expected;
  for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(processing.checkMessageRulesSignature(HString(lower), error), 0);
  EXPECT_EQ(error.std(), getErrorMessage("kytmpap_", 1004).std());
  // The static operations are the processing object's own.
  EXPECT_EQ(KytAPIMessageProcessing::getLengthOfWorkingStorage("/nonexistent/rules"), 0u);
}
