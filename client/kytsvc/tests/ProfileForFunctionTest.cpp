// Per-function settings: their events, the numbered keys and the profile's collection of them.
#include "ProfileFixture.h"

#include <kytsvc/KytCProfileForFunction.h>

#include <loomkit/HObserver.h>

#include <vector>

namespace {

struct Events : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
    ids.push_back(e.notificationId());
    return *this;
  }
  std::vector<HNotificationId> ids;
};

} // namespace

TEST(KytCProfileForFunctionTest, ASetterAnnouncesOnlyAChange) {
  KytCProfileForFunction settings;
  settings.initializePart();
  Events events;
  settings.addObserver(events);
  settings.setSmtPos(HRectangle(1, 2, 3, 4)).setSmtPos(HRectangle(3, 4, 1, 2));
  settings.setSelectCopyToPrintIndex(5).setSelectCopyToPrintIndex(5);
  settings.enableSortAscending(false);
  settings.setFilterText("A*").setFilterText("A*");
  EXPECT_EQ(events.ids, (std::vector<HNotificationId>{KytCProfileForFunction::smtPosId,
                                                      KytCProfileForFunction::selectCopyToPrintIndexId,
                                                      KytCProfileForFunction::filterTextId}));
  EXPECT_STREQ(KytCProfileForFunction::smtPosId, "KytCProfileForFunction::smtPos");
  EXPECT_STREQ(KytCProfileForFunction::selectCopyToPrintIndexId,
               "KytCProfileForFunction::selectCopyToPrintIndex");
}

TEST_F(ProfileTest, PerFunctionKeysAreNumberedNormalisedAndReadBack) {
  KytCProfileForFunction settings;
  settings.setId("FUNC A").setFvPos(HRectangle(HPoint(90, 80), HPoint(10, 20)));
  settings.setSelectCopyToPrintIndex(7).setCreateTemplateTypeIndex(3).enableCreateFromMessageType();
  {
    KytAPIProfile file(HString(profileFile()), 1);
    file.setDefaultApplicationName("S");
    settings.writeKeys(file, 13);
    file.flush();
  }
  const std::string f = profileFile();
  EXPECT_EQ(valueIn(f, "S", "FvPosX113"), HString("10"));
  EXPECT_EQ(valueIn(f, "S", "FvPosY113"), HString("20"));
  EXPECT_EQ(valueIn(f, "S", "FvPosX213"), HString("90"));
  EXPECT_EQ(valueIn(f, "S", "FvPosY213"), HString("80"));
  EXPECT_EQ(valueIn(f, "S", "SelectCopyToPrintToIndex13"), HString("7"));
  EXPECT_EQ(valueIn(f, "S", "SelectCopyToPrintIndex13"), std::nullopt);
  EXPECT_EQ(valueIn(f, "S", "FunctionId13"), HString("FUNC A"));

  KytAPIProfile file(HString(f), 0);
  file.setDefaultApplicationName("S");
  KytCProfileForFunction back;
  back.readKeys(file, 13);
  EXPECT_EQ(back.id(), "FUNC A");
  EXPECT_EQ(back.fvPos(), HRectangle(10, 20, 90, 80));
  EXPECT_EQ(back.selectCopyToPrintIndex(), 7);
  EXPECT_EQ(back.createTemplateTypeIndex(), 3);
  EXPECT_TRUE(back.isCreateFromMessageType());
  EXPECT_THROW(back.readKeys(file, 14), HAccessError);
}

TEST_F(ProfileTest, TheProfileKeepsOneSettingsObjectPerExactFunctionId) {
  auto profile = makeProfile();
  KytCProfileForFunction* a = profile->getProfileForFunction("Swift");
  EXPECT_EQ(profile->getProfileForFunction("Swift"), a);
  KytCProfileForFunction* b = profile->getProfileForFunction("SWIFT");
  EXPECT_NE(a, b);
  EXPECT_EQ(profile->profilesForFunctions().size(), 2u);
  // A new object's defaults.
  EXPECT_EQ(a->id(), "Swift");
  EXPECT_EQ(a->filterText(), "*");
  EXPECT_TRUE(a->isSortAscending());
  EXPECT_TRUE(a->isCreateFromMessageType());
  for (long index : {a->selectMoveToIndex(), a->selectCopyToPrintIndex(),
                     a->createMessageApplicationIndex(), a->createMessageCategoryIndex(),
                     a->createMessageTypeIndex(), a->createTemplateApplicationIndex(),
                     a->createTemplateCategoryIndex(), a->createTemplateTypeIndex()})
    EXPECT_EQ(index, 1);
  EXPECT_TRUE(a->fvPos().isEmpty()) << "a place in the cascade: the window keeps its own rectangle";
  EXPECT_EQ(key(a), "Swift");
}
