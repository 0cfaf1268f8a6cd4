// What the qualifier tables offer: the qualifiers of a field by its letter option, the code
// words of one subfield, and the one qualifier of a table that admits no other; over the tests'
// own tables (tests/qualifiers/generic.yaml) and the compiled records.
#include "RuleExitFixture.h"

#include <kytrulex/DQualifier.h>
#include <kytrulex/QualifierTableSet.h>

#include <string>

extern const DQualifierTableSet kytGenericQualifierTables;

namespace {

using namespace rulex_test;
using PromptList = KytAPICustomerMessageProcessing::PromptList;

// Binding a reference reads nothing of the table set, so the order in which source files
// initialise their statics does not matter here.
const DQualifierTableSet& generic = kytGenericQualifierTables;

// The values offered, separated by blanks; a prompt with a description shows it after a colon.
std::string offered(const PromptList& list) {
  std::string values;
  for (const KytAPICustomerMessageProcessing::Prompt& prompt : list) {
    if (!values.empty()) values += " ";
    values += prompt.value.std();
    // A prompt with value MINE and description "my own" gives "MINE:my own". Blanks inside a
    // description are not marked off from the blanks between prompts.
    if (!prompt.description.isEmpty()) values += ":" + prompt.description.std();
  }
  return values;
}

// Splits "SW22 1" into the name, characters 0 to 3, and the position, the number from character 5
// on. The name must have four characters with one blank behind it; a shorter text or a missing
// number throws.
KytAPIFieldReference fieldAt(const std::string& field) {
  return fieldReference(field.substr(0, 4).c_str(), std::stoi(field.substr(5)));
}

// For SW20 of type 307, letter X yields FXCR alone, because an entry without options admits any
// letter. Letter C also admits SEME, which comes first because its group does.
TEST(QualifierPrompt, TheQualifiersOfTheLetterOptionInTableOrder) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    const char* letter;
    const char* expected;
  } cases[] = {
      {"letter H", "307", "SW22 1", "H", "CRTR APER PAFI NEGR"},
      {"letter F", "307", "SW22 1", "F", "TRAD"},
      {"no letter: all of them", "307", "SW22 1", "", "CRTR APER PAFI NEGR TRAD"},
      {"a letter no entry allows", "307", "SW22 1", "X", ""},
      {"empty options with any letter", "307", "SW20 1", "X", "FXCR"},
      {"over the groups", "307", "SW20 1", "C", "SEME FXCR"},
      {"no table", "307", "SW98 1", "", ""},
      {"no tables for the type", "103", "SW22 1", "", ""},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    // An empty letter is not recorded, so the case stands for a field whose option is unknown, and
    // the entries of each letter are offered.
    if (*c.letter) fake.putLetterOption(c.field, c.letter);
    PromptList list;
    qualifier_tables::fillPromptList(generic, fake.processing(), "KytMPBody", fieldAt(c.field),
                                     list);
    EXPECT_EQ(offered(list), c.expected) << c.name;
  }
}

TEST(QualifierPrompt, TheCodeWordsOfTheTestThatApplies) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    const char* letter;
    const char* scheme;
    int subfield;
    const char* expected;
  } cases[] = {
      {"price of letter A", "500", "SW90 1", "A", "", 1, "DISC PRCT PREM YIEL"},
      {"price of letter B", "500", "SW90 1", "B", "", 1, "ACTU DISC PREM"},
      {"no test for the subfield", "500", "SW90 1", "A", "", 2, ""},
      {"four digits: nothing to offer", "500", "SW22 4", "F", "", 1, ""},
      {"three digits: nothing to offer", "564", "SW13 3", "A", "", 1, ""},
      {"UNS or three digits", "565", "SW13 2", "A", "", 1, "UNS"},
      {"the second subfield of letter C", "566", "SW93 1", "C", "", 2, "ELIG NELG"},
      {"whatever the scheme", "566", "SW93 1", "B", "ABCD", 1, "AMOR FAMT UNIT"},
      {"IRSX not given", "574", "SW22 1", "F", "", 1, "OTHR W8BE W8EC W8EX W8IM W9US"},
      {"no table", "566", "SW98 1", "C", "", 1, ""},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    fake.putLetterOption(c.field, c.letter);
    // The three numbers added to this key are option, data area and subfield: "0 1 1" is the
    // qualifier, "0 1 2" the scheme.
    const std::string at = "KytMPBody " + std::string(c.field);
    if (*c.scheme) fake.put(at + " 0 1 2", c.scheme);
    // The document qualifier chooses among the tests of 574.
    fake.put(at + " 0 1 1", "DOCT");
    PromptList list;
    // Cases of type 500 run over the generic tables, the others over the compiled records. The
    // conversion to std::string matters: comparing two char pointers would compare addresses.
    if (std::string(c.type) == "500")
      qualifier_tables::fillAdditionalPromptList(generic, fake.processing(), "KytMPBody",
                                                 fieldAt(c.field), c.subfield, list);
    else
      DQualifier::fillAdditionalPromptList(fake.processing(), "KytMPBody", fieldAt(c.field),
                                           c.subfield, list);
    EXPECT_EQ(offered(list), c.expected) << c.name;
  }
}

// Two calls share one list that already holds a prompt. The first adds TRAD, the second ELIG and
// NELG behind it; a function that cleared or sorted the list would fail here.
TEST(QualifierPrompt, WhatTheListHeldStaysInFront) {
  RecordingProcessing fake;
  fake.putMessageType("307");
  fake.putLetterOption("SW22 1", "F");
  PromptList list;
  list.add({"MINE", "my own"});
  qualifier_tables::fillPromptList(generic, fake.processing(), "KytMPBody", fieldReference("SW22"),
                                   list);
  fake.putMessageType("566");
  fake.putLetterOption("SW93 1", "C");
  DQualifier::fillAdditionalPromptList(fake.processing(), "KytMPBody", fieldReference("SW93"), 2,
                                       list);
  EXPECT_EQ(offered(list), "MINE:my own TRAD ELIG NELG");
}

TEST(QualifierPrompt, OnlyATableOfOneQualifierFillsIt) {
  struct Case {
    const char* name;
    const char* type;
    const char* field;
    const char* letter;
    int expected;
    const char* qualifier;
  } cases[] = {
      {"one group of one entry", "307", "SW13 1", "A", 1, "LINK"},
      {"whatever the letter option", "307", "SW13 1", "Q", 1, "LINK"},
      {"without a letter option", "307", "SW13 1", "", 1, "LINK"},
      {"one group of two entries", "307", "SW20 2", "C", 0, "KEPT"},
      {"two groups of one entry", "307", "SW20 1", "C", 0, "KEPT"},
      {"no table", "307", "SW98 1", "A", 0, "KEPT"},
      {"the compiled sender's reference", "502", "SW20 1", "C", 1, "SEME"},
  };
  for (const Case& c : cases) {
    RecordingProcessing fake;
    fake.putMessageType(c.type);
    if (*c.letter) fake.putLetterOption(c.field, c.letter);
    // The starting value shows whether the call wrote to its argument: with result 0 it must still
    // read KEPT, with result 1 it holds the single qualifier.
    HString qualifier = "KEPT";
    const int only =
        std::string(c.type) == "502"
            ? DQualifier::hasOnlyOneQualifier(fake.processing(), "KytMPBody", fieldAt(c.field),
                                              qualifier)
            : qualifier_tables::hasOnlyOneQualifier(generic, fake.processing(), "KytMPBody",
                                                    fieldAt(c.field), qualifier);
    EXPECT_EQ(only, c.expected) << c.name;
    EXPECT_EQ(qualifier.std(), c.qualifier) << c.name;
  }
}

} // namespace
