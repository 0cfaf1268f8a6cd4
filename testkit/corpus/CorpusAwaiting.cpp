// The corpus files whose covered messages do not come back byte for byte yet, with the reason.
#include <testkit/CorpusAwaiting.h>

namespace testkit::corpus {

namespace {

// Beyond the network's format of the message, as the files have it:
// The logical terminal of block 1 has 11 characters, not 12: it reads, and comes back with a blank.
constexpr const char* shortBasicHeader = "block 1 of 24 characters, a logical terminal of 11";
constexpr const char* tagInDetails = "a line of field 86 that begins with a tag (:25:, :12:, :26:)";
constexpr const char* detailsBeforeLines = "field 86 before the first statement line";
constexpr const char* repeatedDetails = "more than one field 86 after a statement line";
constexpr const char* emptyDetailLines = "empty lines in field 86";
// Empty blocks map from network text, but the tree keeps nothing of them to write back.
constexpr const char* emptyLinesAndBlocks = "empty lines in field 86, empty blocks 3 and 5";
constexpr const char* longDetails = "field 86 of more than six lines";
constexpr const char* emptyDetails = "empty field 86";
constexpr const char* unknownField = "field NS, which the statement does not define";
constexpr const char* noReference = "nothing after \"//\" in a statement line";
// The statement has no field 25: field 28C follows field 20.
constexpr const char* unexpectedTag = "mandatory field 25 missing (2227)";
// The treasury samples that break their type's format, checked by hand against it.
constexpr const char* noReceivingAgentBought =
    "MT 300: subsequence B1 (amount bought) without its mandatory field 57a; 33B without currency";
constexpr const char* noReceivingAgentC =
    "MT 320: sequence C without its mandatory field 57a (receiving agent)";
constexpr const char* twoBicLines =
    "MT 362: field 57A of two BIC lines; option A is an optional party line (\"/\") and one BIC";
// The parties of sequence E go in one block as repetitions of field 95a; the corpus's statement
// reads, and comes back, with its second block removed.
constexpr const char* twoAdditionalInfo =
    "MT 537: sequence E (additional information, ADDINFO) twice; it is optional, not repetitive";
// A valid trailer: the training flag carries no data, and a network field that is there without
// a value is refused from network text (2245); the system trailer's SAC is mandatory in its block
// for that reason.
constexpr const char* trainingTrailer = "the trailer's {TNG:}, an optional field without data";
const AwaitingMapping awaiting[] = {
    {"prowide-prowide-core-examples/src/main/resources/MT537_large.fin", twoAdditionalInfo},
    {"prowide-prowide-core-examples/src/main/resources/mt103.dos", shortBasicHeader},
    {"prowide-prowide-core-examples/src/main/resources/system.txt", trainingTrailer},
    {"prowide-prowide-core/src/test/resources/MT320.txt", noReceivingAgentC},
    {"prowide-prowide-core/src/test/resources/MT362.fin", twoBicLines},
    {"prowide-prowide-core/src/test/resources/SWIFTMT300_0000039099_0002.txt",
     noReceivingAgentBought},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_snippet_broken.sta", tagInDetails},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_DK_Example.sta",
     detailsBeforeLines},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_FI_Example.sta", repeatedDetails},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_NO_Example.sta",
     detailsBeforeLines},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_SE_Example.sta",
     detailsBeforeLines},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/abnamro.sta", emptyDetailLines},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/overly_long_details.sta", longDetails},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unexpected_tag.sta", unexpectedTag},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unknown_tag.sta", tagInDetails},
    {"svenstaro-mt940-rs/tests/data/mt942/full/jejik/generic.sta", emptyDetails},
    {"svenstaro-mt940-rs/tests/data/mt942/full/jejik/rabobank.sta", repeatedDetails},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/raphaelm.sta", unknownField},
    {"wolph-mt940/mt940_tests/ASNB/mt940.txt", emptyLinesAndBlocks},
    {"wolph-mt940/mt940_tests/ASNB/mt940_with_spaces_for_entry_date.txt", emptyLinesAndBlocks},
    {"wolph-mt940/mt940_tests/betterplace/sepa_mt9401.sta", longDetails},
    {"wolph-mt940/mt940_tests/betterplace/sepa_snippet_broken.sta", tagInDetails},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", noReference},
    {"wolph-mt940/mt940_tests/jejik/abnamro.sta", emptyDetailLines},
    {"wolph-mt940/mt940_tests/jejik/generic.sta", emptyDetails},
    {"wolph-mt940/mt940_tests/jejik/rabobank.sta", repeatedDetails},
    {"wolph-mt940/mt940_tests/jejik/sns.sta", emptyDetailLines},
    {"wolph-mt940/mt940_tests/self-provided/malformed_details.sta", longDetails},
    {"wolph-mt940/mt940_tests/self-provided/overly_long_details.sta", longDetails},
    {"wolph-mt940/mt940_tests/self-provided/raphaelm.sta", unknownField},
    {"wolph-mt940/mt940_tests/self-provided/transaction_details_wrapped.sta", tagInDetails},
    {"wolph-mt940/mt940_tests/self-provided/wrapped_timestamp.sta", tagInDetails},
};

} // namespace

std::span<const AwaitingMapping> awaitingMapping() { return awaiting; }

const char* awaitingReason(std::string_view path) {
  for (const AwaitingMapping& a : awaiting)
    if (path == a.path) return a.reason;
  return nullptr;
}

} // namespace testkit::corpus
