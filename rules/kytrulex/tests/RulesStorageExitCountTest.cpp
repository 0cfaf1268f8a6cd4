// Every exit of the rules storage is counted, with a processing object or without, whatever it
// answers: what a walk keeps because it asked no exit is kept on that count alone.
#include "RuleExitFixture.h"

#include <kytprim/DeferredText.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/RuleExits.h>
#include <kytprim/ScreenPrompt.h>

namespace {

using namespace rulex_test;

class RulesStorageExitCount : public RuleExitTest {};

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
}

} // namespace
