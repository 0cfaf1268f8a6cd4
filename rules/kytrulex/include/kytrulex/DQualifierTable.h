// The qualifier tables of the generic fields: per message type the fields that have one, per
// field its groups of allowed qualifiers with their letter options, and the code-word tests of
// the further subfields. Literal types: the tables are constant data compiled into the library,
// with nothing to build at start-up or to destroy; texts view string literals.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

// The rule for one code-word subfield of a generic field.
class KYT_EXPORT DAdditionalCodeWordTest {
public:
  constexpr DAdditionalCodeWordTest(std::string_view option, int subfield, int testDSSNotPresent,
                                    std::string_view testDSSEquals,
                                    const std::string_view* codeWords, int numberOfCodeWords,
                                    int codeWordMustBe3NumericNonZero,
                                    int codeWordMustBe4NumericNonZero, int UNSor3NumericNonZero)
      : option_(option),
        subfield_(subfield),
        testDSSNotPresent_(testDSSNotPresent),
        testDSSEquals_(testDSSEquals),
        codeWords_(codeWords),
        numberOfCodeWords_(numberOfCodeWords),
        codeWordMustBe3NumericNonZero_(codeWordMustBe3NumericNonZero),
        codeWordMustBe4NumericNonZero_(codeWordMustBe4NumericNonZero),
        UNSor3NumericNonZero_(UNSor3NumericNonZero) {}

  HString option() const;
  int subfield() const { return subfield_; }
  int isTestDSSNotPresent() const { return testDSSNotPresent_; }
  HString testDSSEquals() const;
  const std::string_view* codeWords() const { return codeWords_; }
  int numberOfCodeWords() const { return numberOfCodeWords_; }
  int isCodeWordMustBe3NumericNonZero() const { return codeWordMustBe3NumericNonZero_; }
  int isCodeWordMustBe4NumericNonZero() const { return codeWordMustBe4NumericNonZero_; }
  int isUNSor3NumericNonZero() const { return UNSor3NumericNonZero_; }

private:
  std::string_view option_;
  int subfield_;
  int testDSSNotPresent_;
  std::string_view testDSSEquals_;
  const std::string_view* codeWords_;
  int numberOfCodeWords_;
  int codeWordMustBe3NumericNonZero_;
  int codeWordMustBe4NumericNonZero_;
  int UNSor3NumericNonZero_;
};

// One allowed qualifier; options empty allows every letter option.
struct DQualifierEntry {
  std::string_view qualifier;
  std::string_view options;
  const DAdditionalCodeWordTest* codeWordTests;
  int numberOfCodeWordTests;
};

// Qualifiers counted together; maximumOccurrences 32767 stands for unbounded.
struct DQualifierGroup {
  int minimumOccurrences;
  int maximumOccurrences;
  const DQualifierEntry* entries;
  int numberOfEntries;
};

// The qualifier rules of one field. Group i (from 0) has the group number i + 1.
struct DQualifierTable {
  const DQualifierGroup* groups;
  int numberOfGroups;
  int checkInMessage;
  const DAdditionalCodeWordTest* codeWordTests;
  int numberOfCodeWordTests;

  // The test for the subfield as the field stands: its letter option and, where the table
  // cannot tell otherwise, its qualifier are read through the copy of the field's reference.
  // A table-level test wins over an entry's; null when none applies.
  KYT_EXPORT const DAdditionalCodeWordTest* getAdditionalCodeWordTest(
      const KytAPIMessageProcessing& mp, const HString& partName, KytAPIFieldReference ref,
      int subfield) const;
};

// One field of one message type that has a qualifier table; qualifierTable is never null.
struct DQualifierFieldTable {
  std::string_view sequence;
  std::string_view fieldName;
  int position;
  const DQualifierTable* qualifierTable;
};
