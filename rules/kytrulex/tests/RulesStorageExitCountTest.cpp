// Every exit of the rules storage is counted, with a processing object or without, whatever it
// answers: what a walk keeps because it asked no exit is kept on that count alone. The count is
// taken by the interface's own entries, which no implementation overrides; the exits are found in
// the sources themselves, so that one added and not called here fails.
#include "RuleExitFixture.h"

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/RuleExits.h>
#include <kytprim/ScreenPrompt.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace rulex_test;

class RulesStorageExitCount : public RuleExitTest {};

std::string sourceText(const std::string& path) {
  const char* root = std::getenv("KYT_TEST_SOURCE_DIR");
  std::ifstream in(std::string(root ? root : ".") + "/" + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names of the virtual members of the exits' interface, but its destructor.
std::set<std::string> declaredExits(const std::string& header) {
  std::set<std::string> names;
  const std::regex declared(R"(virtual\s+(?:int|void)\s+(\w+)\s*\()");
  for (std::sregex_iterator m(header.begin(), header.end(), declared), end; m != end; ++m)
    names.insert((*m)[1]);
  return names;
}

// The entry that counts the calls of an answer: answerRead's is read.
std::string entryOf(const std::string& answer) {
  const std::string prefix = "answer";
  if (answer.rfind(prefix, 0) != 0 || answer.size() == prefix.size()) return "";
  std::string entry = answer.substr(prefix.size());
  entry[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(entry[0])));
  return entry;
}

// Each override of the source with its body, up to the next override or the class's end.
std::map<std::string, std::string> overridesIn(const std::string& source) {
  std::map<std::string, std::string> found;
  const std::regex overriding(R"((\w+)\s*\(([^;{}]*)\)\s*const\s+override\s*\{)");
  std::vector<std::pair<std::string, std::size_t>> starts;
  for (std::sregex_iterator m(source.begin(), source.end(), overriding), end; m != end; ++m)
    starts.emplace_back((*m)[1], static_cast<std::size_t>(m->position() + m->length()));
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const std::size_t to = i + 1 < starts.size() ? starts[i + 1].second : source.size();
    found[starts[i].first] = source.substr(starts[i].second, to - starts[i].second);
  }
  return found;
}

TEST_F(RulesStorageExitCount, EveryExitMovesTheCount) {
  useDefaultLibrary();
  const RuleExits& exits = rulesStorageExits();
  const HString control, part = "KytMPBody", text = "ABC";
  KytAPIFieldReference reference;
  reference.setName("SW20");
  HString error, value, category, type, version, release, literal, out = "X";
  int number = 0, other = 0;
  HSequence<HString> lines;
  ScreenPromptList prompts;
  DeferredText deferred;
  KytAPIMessageManipulationReport report;
  KytAPIMPMessageErrorList errors;
  KytAPIMessageProcessing* none = nullptr;
  struct Case {
    const char* exit;
    std::function<void()> call;
  } const cases[] = {
      {"characterSetCheck", [&] { exits.characterSetCheck(1, control, text, number, error); }},
      {"currency", [&] { exits.currency(none, "EUR", error, number, other); }},
      {"automaticFillForCreateActive",
       [&] {
         exits.automaticFillForCreateActive(1, control, none, part, reference, number, error);
       }},
      {"literalDisplayedInCreate",
       [&] {
         exits.literalDisplayedInCreate(1, control, none, part, reference, "A", literal, error);
       }},
      {"comparison", [&] { exits.comparison(1001, control, text, text, number, error); }},
      {"expansion",
       [&] { exits.expansion(1, control, none, part, text, reference, lines, error); }},
      {"prompt", [&] { exits.prompt(1, control, none, part, reference, prompts, error); }},
      {"determineImbeddedMessageId",
       [&] {
         exits.determineImbeddedMessageId(1, control, none, part, reference, category, type,
                                          version, release, error);
       }},
      {"edit",
       [&] {
         exits.edit(1, control, none, part, 0, value, reference, 1, 1, error, number, other);
       }},
      {"determineMessageId",
       [&] {
         exits.determineMessageId(1, control, text, category, type, version, release, error);
       }},
      {"crossFieldCheck",
       [&] { exits.crossFieldCheck(1, control, none, part, number, deferred, reference); }},
      {"subfieldCheck",
       [&] { exits.subfieldCheck(1, control, none, part, text, reference, number, error); }},
      {"messageCheck", [&] { exits.messageCheck(none, part, errors); }},
      {"networkEditFromNet",
       [&] {
         exits.networkEditFromNet(1, control, none, part, "SWIFT", text, number, reference, error);
       }},
      {"networkEditToNet",
       [&] { exits.networkEditToNet(1, control, none, part, "SWIFT", out, reference, error); }},
      {"separation",
       [&] { exits.separation(1, control, none, part, text, "?", number, other, error); }},
      {"defaultSetting",
       [&] { exits.defaultSetting(1, control, none, part, reference, error, number); }},
      {"read", [&] { exits.read(none, part, number, reference, report, value); }},
      {"automaticFillForCreate",
       [&] {
         exits.automaticFillForCreate(1, control, none, part, reference, 1, 3, error, nullptr, 0,
                                      1);
       }},
      {"creationCompleted",
       [&] { exits.creationCompleted(none, part, "SWIFTC1", "103", "", "", error); }},
      {"mappingFromNetCompleted",
       [&] {
         exits.mappingFromNetCompleted(none, part, "SWIFT", text, "SWIFTC1", "103", "", "", error);
       }},
      {"mappingToNetCompleted",
       [&] {
         exits.mappingToNetCompleted(none, part, "SWIFT", out, "SWIFTC1", "103", "", "", error);
       }},
  };
  for (const Case& c : cases) {
    const std::uint64_t before = rulesStorageExitCalls();
    c.call();
    EXPECT_EQ(rulesStorageExitCalls(), before + 1) << c.exit;
  }
  // Every answer the interface declares is a counted entry's, is overridden by the rules
  // storage's and is called above: an exit added to the interface is found, and an override can
  // only be an answer, which its entry counts.
  std::set<std::string> called;
  for (const Case& c : cases) called.insert(c.exit);
  const std::set<std::string> declared =
      declaredExits(sourceText("rules/kytprim/include/kytprim/RuleExits.h"));
  ASSERT_FALSE(declared.empty());
  const std::map<std::string, std::string> overrides =
      overridesIn(sourceText("rules/kytrulex/RulesStorageExits.cpp"));
  for (const std::string& answer : declared) {
    EXPECT_NE(entryOf(answer), "") << answer << " is not an answer of a counted entry";
    EXPECT_TRUE(called.count(entryOf(answer))) << answer << " is not called above";
    EXPECT_TRUE(overrides.count(answer)) << answer << " is not overridden by the rules storage's";
  }
  for (const auto& override : overrides)
    EXPECT_TRUE(declared.count(override.first)) << override.first << " answers no entry";
  EXPECT_EQ(declared.size(), std::size(cases));
}

} // namespace
