// A network field finds its entry in the message layout by its name and position; the thread
// keeps the entries it found, and must not hand out one found under rules that have changed.
#include "FieldRecords.h"

#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageMessageField.h>
#include <kytnet/MessageNetField.h>

#include <kytprim/RulesLoadCount.h>

namespace {

using namespace nettest;

class MessageNetFieldEntryTest : public FieldNetTest {
protected:
  // A message whose layout holds fields 20 and 21 at positions 1 and 2.
  const CMessage* twoFields() {
    RuleRecordBuilder index("504");
    index.integer(2);
    for (const auto& [name, at] : {std::pair{"20", 1}, std::pair{"21", 2}})
      index.code("503").code("014").integer(1).text(name).code("507").integer(0).integer(at);
    // Two entries read as literals, then made the layout's field entries.
    RuleRecordBuilder layout("510");
    layout.raw(" ").boolean(false).text("").integer(2);
    for (int i = 0; i < 2; ++i) layout.shared(RuleRecordBuilder("544").text("x"));
    auto* message = new CMessage;
    message->setIndexList(read<CMessageIndexList>(index));
    CMessageControlList* entries = read<CMessageControlList>(layout);
    if (!entries) return nullptr;
    const char* names[] = {"20", "21"};
    for (int i = 1; i <= 2; ++i) {
      CMessageControlPointer* element = entries->elementAtPosition(i);
      element->setTag(messageFieldTag);
      element->setPointer(entry(names[i - 1], field({{}})));
    }
    message->setMessageList(entries);
    return message;
  }
};

TEST_F(MessageNetFieldEntryTest, EntryFollowsTheRulesItWasFoundUnder) {
  const CMessage* message = twoFields();
  ASSERT_NE(message, nullptr) << error_.std();
  CMessageNetField* net = netEntry({.name = "20"});
  for (int round = 0; round < 2; ++round) {
    const CMessageMessageField* found = net->messageField(*message);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fieldName(), "20");
  }
  EXPECT_EQ(netEntry({.name = "22"})->messageField(*message), nullptr) << "not in the layout";
  // The same network field under changed rules: its name now is that of field 21, and the rules
  // grew by a record (the name itself is shared with the layout's entry).
  const std::uint64_t before = rulesLoadCount();
  net->setFieldNamePointer(rules_.getString("21"));
  netEntry({.name = "23"});
  ASSERT_NE(rulesLoadCount(), before) << "a change of the rules moves the count";
  const CMessageMessageField* found = net->messageField(*message);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->fieldName(), "21");
}

} // namespace
