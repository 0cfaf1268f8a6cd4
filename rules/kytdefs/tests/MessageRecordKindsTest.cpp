// The message side's record kinds are reachable by name, as the record fuzz target reads them.
#include "MessageTableFixture.h"

#include <kytprim/RecordRegistry.h>

using namespace messagerecords;

TEST_F(MessageTableTest, RecordKindsReadTheirRecordsByName) {
  OwnDefinition d;
  d.index = index({{1, "rs", 1}});
  d.layout = layout({beginRS({1, 2}), endRS(1, 1)});
  struct Case {
    const char* kind;
    HString record;
  };
  const Case cases[] = {
      {"CMessageId", key("103", "1", "0")},
      {"CDataKey", RuleRecordBuilder("014").integer(2).text("message")},
      {"CMessageIndexImbeddedInSequenceList",
       RuleRecordBuilder("507").integer(1).code("506").boolean(true).integer(3)},
      {"CMessageIndexList", index({{1, "20", 1}})},
      {"CMessageMessageBeginRS", beginRS({1, 2})},
      {"CMessageMessageEndRS", endRS(1, 1)},
      {"CMessageMessageBeginSequence", beginSequence({1, 2})},
      {"CMessageMessageEndSequence", endSequence(1)},
      {"CMessageControlPointer", RuleRecordBuilder().shared(endSequence(4))},
      {"CMessageControlList", layout({beginSequence({1, 2}), endSequence(1)})},
      {"MessageTable", messageTable({key("103")}, {dataEntry(key("103"), ownData(d))})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const RecordKindEntry* kind = findRecordKind(c.kind);
    ASSERT_NE(kind, nullptr);
    HString text = c.record;
    int position = 1;
    error_ = HString();
    EXPECT_EQ(kind->read(text, position, error_, rules_), 1) << error_;
  }
}
