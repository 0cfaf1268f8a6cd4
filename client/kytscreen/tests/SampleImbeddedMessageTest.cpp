// The sample request for cancellation (MT 192), which carries a copy of the MT 103 it cancels:
// the copy is read from the network text under its own message level, laid out by the type that
// field 11S names, checked without reporting the fields a copy leaves out, written back to the
// same text, and shown on the formatted screen as a block titled with that type, holding the
// fields of the type's own screen layout.
#include "SampleFixture.h"
#include "ScreenFinders.h"

#include <kytscreen/DControlEntryField.h>
#include <kytscreen/DScreenEntryField.h>
#include <kytscreen/DScreenField.h>
#include <kytscreen/DScreenImbeddedMessage.h>

#include <QTest>

#include <kytdefs/Message.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <algorithm>

namespace sampletest {
namespace {

class SampleImbeddedMessageTest : public SampleMessageTest {
protected:
  std::string messageFile() const override { return "MT192.fin"; }

  // Subfield 1 of data area 1 of the field, in the copy (level) or the request itself.
  HString value(const char* name, bool inCopy) const {
    KytAPIFieldReference reference;
    reference.setName(name);
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield("1");
    if (inCopy) {
      KytAPIFieldReference::MessageLevel level;
      level.setPosition(1);
      reference.messageLevel().add(level);
    }
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString data;
    if (!tree->read(status, reference, report, data, 0, 0)) return "(not read)";
    return data;
  }

  std::vector<std::string> fieldsOf(const DScreenImbeddedMessage* block) const {
    std::vector<std::string> names;
    for (unsigned long i = 1; i <= block->children()->numberOfElements(); ++i)
      if (auto* f = dynamic_cast<DScreenField*>(block->children()->elementAtPosition(i)))
        names.push_back(f->fieldReference().name().std());
    return names;
  }

  DScreenImbeddedMessage* copyBlock() const {
    DScreenList* top = root->rootList();
    for (unsigned long i = 1; i <= top->numberOfElements(); ++i)
      if (auto* m = dynamic_cast<DScreenImbeddedMessage*>(top->elementAtPosition(i))) return m;
    return nullptr;
  }
};

TEST_F(SampleImbeddedMessageTest, TheCopyIsReadUnderItsOwnLevelAndWrittenBackAsItCame) {
  EXPECT_EQ(value("SW20", false), "CANC-0001");
  EXPECT_EQ(value("SW11", false), "103");
  EXPECT_EQ(value("SW20", true), "REF-0001");
  EXPECT_EQ(value("SW23", true), "CRED");
  // The copy's fields are not the request's: the request has no field 32.
  EXPECT_EQ(value("SW32", false), "(not read)");
  const CMessage* copy = tree->messageRule([] {
    KytAPIFieldReference::MessageLevelList levels;
    KytAPIFieldReference::MessageLevel level;
    level.setPosition(1);
    levels.add(level);
    return levels;
  }());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->messageTitle(), "Single customer credit transfer");

  // The copy holds only part of the MT 103's mandatory fields, and none is missing.
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(body->checkMessage(errors), 1);
  HString printed;
  errors.print(printed);
  EXPECT_EQ(printed, "");

  std::ifstream in(buildDirectory() + "/share/kyt/sample/messages/MT192.fin", std::ios::binary);
  std::stringstream original;
  original << in.rdbuf();
  HString text, error;
  ASSERT_EQ(processing_->mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
  EXPECT_EQ(text.std(), original.str());
}

TEST_F(SampleImbeddedMessageTest, TheCopyIsShownAsABlockOfItsTypesOwnFields) {
  DScreenImbeddedMessage* block = copyBlock();
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->imbeddedMessage(), nullptr);
  EXPECT_EQ(block->title(), "Imbedded Message(103) : Single customer credit transfer");
  EXPECT_GT(block->height(), 0);
  std::vector<std::string> fields;
  for (unsigned long i = 1; i <= block->children()->numberOfElements(); ++i)
    if (auto* f = dynamic_cast<DScreenField*>(block->children()->elementAtPosition(i))) {
      fields.push_back(f->fieldReference().name().std());
      // The copy's fields address the imbedded message's level.
      EXPECT_EQ(f->fieldReference().messageLevel().numberOfElements(), 1u);
    }
  for (const char* name : {"SW20", "SW23", "SW32", "SW50", "SW59", "SW71"})
    EXPECT_NE(std::find(fields.begin(), fields.end(), name), fields.end()) << name;
  // Its empty mandatory fields are not missing: a copy holds what the original had.
  EXPECT_EQ(block->higherImbeddedMessageHasMandatoryFieldsBecomeOptional(), 1);
  // The request's own fields stand outside the block.
  EXPECT_NE(topField(root, "SW11"), nullptr);
  EXPECT_EQ(topField(root, "SW32"), nullptr);
}

// Field 11S decides the copy's type: keying another type into it builds the block again with
// that type's layout and title, and the fields below it move by the difference in height.
TEST_F(SampleImbeddedMessageTest, KeyingAnotherTypeBuildsTheCopyAgainForThatType) {
  std::vector<std::string> boxes;
  answer = [&boxes](const HString& text, bool) {
    boxes.push_back(text.std());
    return 0;
  };
  DScreenImbeddedMessage* block = copyBlock();
  ASSERT_NE(block, nullptr);
  const int heightAs103 = block->height();
  DScreenEntryField* type = entryOf(topField(root, "SW11"), 1);
  ASSERT_NE(type, nullptr);
  ASSERT_EQ(type->control()->text(), "103");
  type->setFocus();
  type->control()->selectRange(HRange(0, long(type->control()->text().length())));
  QTest::keyClicks(type->control()->widget(), "199");
  QTest::keyClick(type->control()->widget(), Qt::Key_Tab);

  block = copyBlock();
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->imbeddedMessage(), nullptr);
  EXPECT_EQ(block->title(), "Imbedded Message(199) : Free format message");
  std::vector<std::string> fields = fieldsOf(block);
  EXPECT_NE(std::find(fields.begin(), fields.end(), "SW79"), fields.end());
  EXPECT_EQ(std::find(fields.begin(), fields.end(), "SW32"), fields.end());
  EXPECT_LT(block->height(), heightAs103);

  // A type the rules do not know leaves an empty block that takes no room.
  type->setFocus();
  type->control()->selectRange(HRange(0, long(type->control()->text().length())));
  QTest::keyClicks(type->control()->widget(), "777");
  QTest::keyClick(type->control()->widget(), Qt::Key_Tab);
  block = copyBlock();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->imbeddedMessage(), nullptr);
  EXPECT_EQ(block->height(), 0);
  EXPECT_EQ(block->children()->numberOfElements(), 0u);
}

} // namespace
} // namespace sampletest
