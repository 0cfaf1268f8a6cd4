// The public sample corpus as the outside measure of the mapping: every file is classified as
// the index below says, and every covered message goes from network text into the tree and
// back, byte for byte. One line per file is printed; nothing is left out without its reason.
#include "CorpusFiles.h"
#include <testkit/CorpusAwaiting.h>
#include <testkit/SampleMessageMapping.h>

#include <gtest/gtest.h>

#include <iostream>
#include <map>

using namespace testkit::corpus;

namespace {

// One expected result. Framing and outcome are compared as whole strings, so a change in the
// wording or order that framingName or outcomeOf produces has to be repeated in the table.
struct IndexEntry {
  // Relative to the corpus root with forward slashes, exactly as messageFiles returns it.
  const char* path;
  // The name framingName gives; "none" goes with the files in which no message was found.
  const char* framing;
  // The counts add up to the messages found: "covered 3, characters outside the network's set 1"
  // is a file of four. "fragment 1" means one message was found but is not whole, while "fragment
  // (no message)" means that none was found.
  const char* outcome; // as outcomeOf writes it
};

// Each message file of the corpus, with how it is framed and what becomes of its messages. When
// the tables define a new type, its files move from "type not defined" to "covered" here.
const IndexEntry corpusIndex[] = {
    {"prowide-prowide-core-examples/src/main/resources/MT537_large.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core-examples/src/main/resources/mt103.dos", "DOS-PCC", "covered 4"},
    {"prowide-prowide-core-examples/src/main/resources/mt103.rje", "RJE", "covered 2"},
    {"prowide-prowide-core-examples/src/main/resources/mt103.txt", "FIN blocks", "covered 1"},
    {"prowide-prowide-core-examples/src/main/resources/system.txt", "FIN blocks", "covered 2"},
    {"prowide-prowide-core/src/test/resources/MT101.fin", "FIN blocks",
     "characters outside the network's set 1"},
    {"prowide-prowide-core/src/test/resources/MT103-bulk-with-ack.rje", "RJE", "covered 6"},
    {"prowide-prowide-core/src/test/resources/MT103-out-ack.rje", "RJE", "covered 13"},
    {"prowide-prowide-core/src/test/resources/MT305.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT306.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT320.txt", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT340.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT341.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT360.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT361.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/MT362.fin", "FIN blocks", "covered 1"},
    {"prowide-prowide-core/src/test/resources/SWIFTMT300_0000039099_0002.txt", "FIN blocks",
     "covered 1"},
    {"prowide-prowide-core/src/test/resources/sample_JPchar.txt", "FIN blocks",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/abnamro/mt940.sta", "statement text",
     "characters outside the network's set 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_mt9401.sta", "statement text",
     "covered 26"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_snippet.sta", "statement text",
     "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/sepa_snippet_broken.sta",
     "statement text", "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/betterplace/with_binary_character.sta",
     "statement text", "characters outside the network's set 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/bugs/issue-51.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/cmxl/mt940_1.sta", "statement text", "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/cmxl/mt940_2.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_DK_Example.sta", "statement text",
     "covered 15"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_FI_Example.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_NO_Example.sta", "statement text",
     "covered 13"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/danskebank/MT940_SE_Example.sta", "statement text",
     "covered 12"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/abnamro.sta", "statement text", "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/ing.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/knab.sta", "statement text", "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/knab_broken.sta", "statement text",
     "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/postfinance.sta", "statement text",
     "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/rabobank-iban.sta", "statement text",
     "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/jejik/sns.sta", "statement text", "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/mBank/mt940.sta", "DOS-PCC",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/mBank/with_newline_in_tnr.sta", "DOS-PCC",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/full/sparkasse/buxtehude.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/february_30.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/incomplete_tag_61.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/invalid_statement.sta", "none",
     "fragment (no message)"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/invalid_utf8.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/overly_long_details.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unexpected_tag.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt940/special-cases/unknown_tag.sta", "statement text",
     "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/cmxl/mt942_1.sta", "none", "fragment (no message)"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/jejik/generic.sta", "statement text", "covered 2"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/jejik/rabobank.sta", "statement text",
     "covered 3, characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/jejik/triodos.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/mBank/mt942.sta", "statement text", "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/full/sberbank/171011_01234945.sta", "statement text",
     "characters outside the network's set 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/long_statement_number.sta",
     "statement text", "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/mt942.sta", "statement text", "covered 1"},
    {"svenstaro-mt940-rs/tests/data/mt942/special-cases/raphaelm.sta", "statement text",
     "covered 2, characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/ASNB/mt940.txt", "FIN blocks", "covered 31"},
    {"wolph-mt940/mt940_tests/ASNB/mt940_with_spaces_for_entry_date.txt", "FIN blocks",
     "covered 31"},
    {"wolph-mt940/mt940_tests/betterplace/amount_formats.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/betterplace/currency_in_25.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/betterplace/empty_86.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/betterplace/empty_entry_date.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/betterplace/empty_line.sta", "statement text", "fragment 1"},
    {"wolph-mt940/mt940_tests/betterplace/missing_crlf_at_end.sta", "none",
     "fragment (no message)"},
    {"wolph-mt940/mt940_tests/betterplace/sepa_mt9401.sta", "statement text", "covered 26"},
    {"wolph-mt940/mt940_tests/betterplace/sepa_snippet.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/betterplace/sepa_snippet_broken.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/betterplace/with_binary_character.sta", "statement text",
     "characters outside the network's set 2"},
    {"wolph-mt940/mt940_tests/citi/mt940.txt", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/cmxl/account_balance_credit.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/account_balance_debit.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/account_identification_iban.sta", "none",
     "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/account_identification_legacy.sta", "none",
     "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/available_balance.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/closing_balance.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/mt940.sta", "statement text",
     "covered 2, characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/cmxl/reference.sta", "statement text", "fragment 1"},
    {"wolph-mt940/mt940_tests/cmxl/statement_details.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/statement_line.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/cmxl/statement_number.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/jejik/abnamro.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/generic.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/ing.sta", "statement text",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/jejik/knab.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/postfinance.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/rabobank-iban.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/rabobank.sta", "statement text",
     "covered 3, characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/jejik/sns.sta", "statement text", "covered 2"},
    {"wolph-mt940/mt940_tests/jejik/triodos.sta", "statement text",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/mBank/mt940.sta", "DOS-PCC",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/mBank/mt942.sta", "DOS-PCC",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/mBank/with_newline_in_tnr.sta", "DOS-PCC",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/sberbank/171011_01234945.sta", "statement text",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/self-provided/account_identification.sta", "statement text",
     "fragment 2"},
    {"wolph-mt940/mt940_tests/self-provided/details_60-63.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/empty_non_swift.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/self-provided/february_30.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/gv_codes.sta", "statement text", "fragment 1"},
    {"wolph-mt940/mt940_tests/self-provided/invalid_statement.sta", "none",
     "fragment (no message)"},
    {"wolph-mt940/mt940_tests/self-provided/long_statement_number.sta", "statement text",
     "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/malformed_details.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/mt942.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/multiline.sta", "statement text",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/self-provided/overly_long_details.sta", "statement text",
     "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/raiffeisen-cmi.sta", "statement text",
     "characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/self-provided/raphaelm.sta", "statement text",
     "covered 2, characters outside the network's set 1"},
    {"wolph-mt940/mt940_tests/self-provided/sparkassen.sta", "none", "fragment (no message)"},
    {"wolph-mt940/mt940_tests/self-provided/transaction_details_wrapped.sta", "statement text",
     "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/whitespace.sta", "statement text", "covered 1"},
    {"wolph-mt940/mt940_tests/self-provided/wrapped_timestamp.sta", "statement text", "covered 1"},
};

// The loaded corpus and the table types, shared by the tests below so that the files are read and
// split once per run. The members are initialised in the order they stand, before the
// constructor's body, which relies on root being set.
struct Corpus {
  std::filesystem::path root = corpusRoot();
  std::set<std::string> types = sampleTableTypes();
  // Keyed by the relative path. The map keeps the paths sorted, so the printed lines come in the
  // same order on each run.
  std::map<std::string, CorpusFile> files;

  Corpus() {
    // Listing a directory that does not exist would throw. Returning early leaves files empty and
    // root set, and the fixture uses root to decide on skipping.
    if (!std::filesystem::is_directory(root)) return;
    // The relative name is the key, but the file is opened through the root.
    for (const std::string& f : messageFiles(root)) files[f] = loadCorpusText(readFile(root / f));
  }
};

const Corpus& corpus() {
  // Built on the first call, which comes from SetUp, not at program start. Environment variables
  // therefore have to be set before the first corpus test runs; later changes have no effect.
  static const Corpus c;
  return c;
}

// Common ground of the corpus tests: each one is skipped when the corpus is absent, so a checkout
// without it does not fail on an index full of missing files.
class CorpusTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, and the test is reported as skipped, not
    // as passed.
    if (!std::filesystem::is_directory(corpus().root))
      GTEST_SKIP() << "the public sample corpus is not at " << corpus().root
                   << "; set KYT_CORPUS_DIR to where it is";
  }
};

// Compares corpus and index in both directions. Each file found on disk looks up its entry and
// removes it after the comparison; entries still there at the end have no file. The checks do not
// stop the test, so one run reports every difference.
TEST_F(CorpusTest, EveryFileIsClassifiedAsTheIndexSays) {
  std::map<std::string, const IndexEntry*> index;
  // The pointers refer to the constant table, which outlives the map.
  for (const IndexEntry& e : corpusIndex) index[e.path] = &e;
  for (const auto& [path, file] : corpus().files) {
    std::string framing = framingName(file.framing);
    // The same set of types is used here and for the single messages below, so the summary and the
    // printed reasons agree.
    std::string outcome = outcomeOf(file, corpus().types);
    std::cout << path << ": " << framing << "; " << outcome << "\n";
    // Messages are numbered from 1 in the output, acknowledgements and fragments included, so the
    // number is the position within the file.
    for (std::size_t i = 0; i < file.messages.size(); ++i) {
      const CorpusMessage& m = file.messages[i];
      Classification c = classify(m, corpus().types);
      if (!c.covered())
        std::cout << "  message " << i + 1 << " left out: " << c.reason
                  << (c.detail.empty() ? "" : " (" + c.detail + ")") << "\n";
      // Spaces and line ends after a message are ordinary padding and are not mentioned. Once
      // another byte is there, the whole length is printed: "};" followed by five spaces counts as
      // 7.
      if (m.trailing.find_first_not_of(" \r\n") != std::string::npos)
        std::cout << "  message " << i + 1
                  << ": bytes after its last block dropped: " << m.trailing.size() << "\n";
    }
    // Lines that belong to no message, such as a bank's header lines before a statement. They are
    // reported but do not fail the test.
    if (file.droppedLines)
      std::cout << "  lines outside every message dropped: " << file.droppedLines << "\n";
    auto found = index.find(path);
    if (found == index.end()) {
      // The failure text is a ready table row in the syntax of corpusIndex, to be copied there
      // once the outcome has been checked. The loop goes on, so several new files show up in one
      // run.
      ADD_FAILURE() << "not in the index: {\"" << path << "\", \"" << framing << "\", \"" << outcome
                    << "\"},";
      continue;
    }
    EXPECT_EQ(framing, found->second->framing) << path;
    EXPECT_EQ(outcome, found->second->outcome) << path;
    // Has to come after the comparisons, which still read through the iterator.
    index.erase(found);
  }
  // What is left was met by no file: a file that was renamed, removed or is now filtered out by
  // messageFiles.
  for (const auto& [path, e] : index) ADD_FAILURE() << "in the index, not in the corpus: " << path;
}

// The counts of the corpus index (its README), by block 2 or by the fields of a statement.
TEST_F(CorpusTest, MessageCountsAgreeWithTheCorpusIndex) {
  // Counts whole messages by type, whether or not they are covered; fragments are left out.
  // Service messages are gathered under "ACK" whatever type they carry.
  std::map<std::string, int> counts;
  for (const auto& [path, file] : corpus().files)
    for (const CorpusMessage& m : file.messages)
      if (!m.fragment) ++counts[m.service ? "ACK" : m.type];
  // The type comes from the message, not from the directory name. By corpusIndex the files under
  // tests/data/mt942 alone hold 14 whole messages, yet only 3 are expected as 942 in the entire
  // corpus.
  std::map<std::string, int> expected = {{"940", 244}, {"942", 3}, {"103", 21}, {"ACK", 6}};
  for (const char* type :
       {"101", "300", "305", "306", "320", "340", "341", "360", "361", "362", "537", "999"})
    expected[type] = 1;
  // Whole maps are compared, so a type that is not expected fails the test just as a wrong count
  // does.
  EXPECT_EQ(counts, expected);
}

// Sends each covered message through the mapping and judges the result per file. A file without
// covered messages must not be on the waiting list, a file on the list must still show a fault,
// and any other file must show none. The list thus cannot hide a file that has begun to work.
TEST_F(CorpusTest, EveryCoveredMessageMapsToTheTreeAndBack) {
  // One mapping serves all messages, so the rules are loaded once.
  SampleMessageMapping mapping;
  // Ends the test if the rules did not load; otherwise each file would report a fault that has
  // nothing to do with its messages.
  ASSERT_EQ(mapping.loadError(), "");
  // Files with covered messages that are known not to come back yet, by relative path. The map
  // holds pointers into what awaitingMapping returns, so that has to stay alive until the end of
  // the test. Entries are removed as their files are met.
  std::map<std::string, const AwaitingMapping*> awaiting;
  for (const AwaitingMapping& a : awaitingMapping()) awaiting[a.path] = &a;
  std::map<std::string, int> coveredByType;
  // Messages that came back without a fault. For a type it can be lower than the covered count
  // when files are on the waiting list.
  std::map<std::string, int> backByType;
  for (const auto& [path, file] : corpus().files) {
    std::size_t covered = 0;
    std::string firstFault;
    for (std::size_t i = 0; i < file.messages.size(); ++i) {
      const CorpusMessage& m = file.messages[i];
      // Fragments, types without a table and texts with foreign characters are passed over; the
      // index test prints their reasons.
      if (!classify(m, corpus().types).covered()) continue;
      ++covered;
      ++coveredByType[m.type];
      // An empty string means the message came back unchanged; anything else describes the fault.
      std::string fault = mapping.roundTrip(m.type, m.text);
      // After a fault the loop still tries the remaining messages, so the counts per type are
      // complete, but the file keeps just its first fault. With faults in messages 2 and 5 the
      // report names message 2.
      if (fault.empty())
        ++backByType[m.type];
      else if (firstFault.empty())
        firstFault = "message " + std::to_string(i + 1) + ": " + fault;
    }
    auto waits = awaiting.find(path);
    // Nothing was tried for this file, so an empty firstFault says nothing about the mapping.
    // Without this branch the file would pass as if it had been mapped.
    if (!covered) {
      // A waiting entry makes sense only for a file with something to map.
      EXPECT_TRUE(waits == awaiting.end()) << path << " has no covered message to wait for";
      continue;
    }
    if (waits != awaiting.end()) {
      // Printed before the check, so the reason and the current fault are in the output even when
      // the test passes.
      std::cout << path << ": " << covered
                << " covered, left out of the round trip: " << waits->second->reason << " ("
                << firstFault << ")\n";
      // One remaining fault keeps the file on the list, even if its other messages come back. When
      // none is left this fails, and the entry has to be removed from the list.
      EXPECT_FALSE(firstFault.empty()) << path << " maps now: take it off the waiting list";
      // Marks the entry as met, so the check after the loop does not report it as missing from the
      // corpus.
      awaiting.erase(waits);
      continue;
    }
    // Compared with an empty string, not tested for emptiness, so a failure shows the fault text
    // and the message number.
    EXPECT_EQ(firstFault, "") << path;
  }
  std::cout << "covered (back byte for byte):";
  // For each type the covered count and, in brackets, how many came back: " MT 940 12 (11)" would
  // mean that one of twelve did not. Looking up a type with no success adds it with 0, so the line
  // is complete for such types too. An acknowledgement is printed without "MT".
  for (const auto& [type, count] : coveredByType)
    if (count)
      std::cout << (type == acknowledgementType ? " " : " MT ") << type << " " << count << " ("
                << backByType[type] << ")";
  std::cout << "\n";
  // Entries not removed above: a path here that matches no file would otherwise stay on the list
  // unnoticed.
  for (const auto& [path, a] : awaiting)
    ADD_FAILURE() << "waits for the mapping, not in the corpus: " << path;
}

} // namespace
