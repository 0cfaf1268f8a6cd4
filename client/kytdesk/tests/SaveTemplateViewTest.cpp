// The save-as-template dialog as the active message opens it: OK usable only while both fields
// hold text, the two limits, the texts copied by OK alone and as typed, the information area
// following the profile, and the dialog gone and inactive once it has closed.
#include "DialogFixture.h"

#include <kytdesk/KytCSaveTemplateView.h>

#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCProfile.h>
#include <testkit/WindowTest.h>

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using desktest::click;
using desktest::type;

// Empties the field as the operator would.
void erase(HEntryField& field) {
  QTest::keyClick(field.widget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(field.widget(), Qt::Key_Backspace);
}

class SaveTemplateViewTest : public ::testing::Test {
protected:
  void SetUp() override { profile_.enableNotification(); }

  // Made as the active message's factory makes it; the dialog deletes itself once closed.
  KytCSaveTemplateView* open() {
    auto* dialog =
        new KytCSaveTemplateView(KytCSaveTemplateView::windowId, HWindowSystem::desktopWindow(), nullptr,
                                 KytCSaveTemplateView::defaultFramingSpec(), KytCSaveTemplateView::defaultStyle());
    dialog->setProfile(&profile_);
    dialog->enableNotification();
    dialog->addObserver(log_);
    dialog->initializePart();
    return dialog;
  }
  // Shows the dialog modally, acts in it, and tells whether the object was gone afterwards.
  bool run(KytCSaveTemplateView* dialog, std::function<void(KytCSaveTemplateView&)> act) {
    const HWindow::Guard alive = dialog->guard();
    testkit::whenModal([dialog, act](QWidget*) { act(*dialog); });
    dialog->showModally();
    testkit::processPending();
    return alive.get() == nullptr;
  }

  KytCProfile profile_{nullptr, nullptr};
  desktest::EventLog log_{{KytCSaveTemplateView::TemplateNameId, KytCSaveTemplateView::TemplateDescriptionId}};
};

struct OkState {
  bool enabled;
  bool isDefault;
  bool operator==(const OkState&) const = default;
};

TEST_F(SaveTemplateViewTest, OkIsUsableAndTheDefaultOnlyWhileBothFieldsHoldText) {
  std::vector<OkState> states;
  bool active = false;
  const bool gone = run(open(), [&](KytCSaveTemplateView& d) {
    auto note = [&] { states.push_back({d.okButton().isEnabled(), d.okButton().isDefault()}); };
    active = KytCSaveTemplateView::isActive();
    note();
    type(d.nameField(), "PAY");
    note();
    type(d.descriptionField(), "D");
    note();
    erase(d.nameField());
    note();
    type(d.nameField(), "P");
    note();
    erase(d.descriptionField());
    note();
    click(d.cancelButton());
  });
  EXPECT_TRUE(active);
  EXPECT_EQ(states, (std::vector<OkState>{
                        {false, false}, {false, false}, {true, true}, {false, false}, {true, true}, {false, false}}));
  EXPECT_TRUE(log_.entries.empty());
  EXPECT_TRUE(gone);
  EXPECT_FALSE(KytCSaveTemplateView::isActive());
}

// What is typed is what OK hands over: up to the limits, blanks and all, the name before the
// description, while the dialog is still up.
TEST_F(SaveTemplateViewTest, OkHandsOverBothTextsAsTypedWithinTheLimits) {
  struct Case {
    std::string name;
    std::string description;
    std::string keptName;
    std::string keptDescription;
  };
  const std::string forty(KytCSaveTemplateView::descriptionLimit, 'd');
  const std::vector<Case> cases = {
      {"PAYEUR01", "Payment in euro", "PAYEUR01", "Payment in euro"},
      {"PAYEUR012", "x", "PAYEUR01", "x"},
      {"AB", forty + "e", "AB", forty},
      {"   ", " one blank each side ", "   ", " one blank each side "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_.entries.clear();
    std::vector<bool> upWhenHanded;
    const bool gone = run(open(), [&](KytCSaveTemplateView& d) {
      type(d.nameField(), c.name.c_str());
      type(d.descriptionField(), c.description.c_str());
      click(d.okButton());
      upWhenHanded.push_back(d.isVisible());
    });
    EXPECT_TRUE(gone);
    EXPECT_EQ(upWhenHanded, std::vector<bool>{true});
    EXPECT_EQ(log_.entries,
              (std::vector<std::string>{"KytCSaveTemplateView::TemplateName=" + c.keptName,
                                        "KytCSaveTemplateView::TemplateDescription=" + c.keptDescription}));
  }
}

TEST_F(SaveTemplateViewTest, CancelAndTheFramesCloseHandNothingOver) {
  const std::vector<std::pair<const char*, std::function<void(KytCSaveTemplateView&)>>> ends = {
      {"Cancel", [](KytCSaveTemplateView& d) { click(d.cancelButton()); }},
      {"close", [](KytCSaveTemplateView& d) { d.close(); }},
  };
  for (const auto& end : ends) {
    SCOPED_TRACE(end.first);
    HString shownName("unset"), shownDescription("unset");
    const bool gone = run(open(), [&](KytCSaveTemplateView& d) {
      type(d.nameField(), "PAYEUR");
      type(d.descriptionField(), "Payment");
      end.second(d);
      shownName = d.templateName();
      shownDescription = d.templateDescription();
    });
    EXPECT_TRUE(gone);
    EXPECT_EQ(shownName, HString());
    EXPECT_EQ(shownDescription, HString());
    EXPECT_TRUE(log_.entries.empty());
    EXPECT_FALSE(KytCSaveTemplateView::isActive());
  }
}

TEST_F(SaveTemplateViewTest, TheInformationAreaFollowsTheLongFlyOverSettingAtOnce) {
  profile_.enableShowFlyoverLong(1);
  std::vector<bool> extension;
  run(open(), [&](KytCSaveTemplateView& d) {
    extension.push_back(d.isExtension(&d.infoArea()));
    profile_.enableShowFlyoverLong(0);
    extension.push_back(d.isExtension(&d.infoArea()));
    profile_.enableShowFlyoverLong(1);
    extension.push_back(d.isExtension(&d.infoArea()));
    click(d.cancelButton());
  });
  EXPECT_EQ(extension, (std::vector<bool>{true, false, true}));
}

// A dialog made and never shown is the creator's to delete; the next one is counted on.
TEST_F(SaveTemplateViewTest, AnUnshownDialogIsDeletedByItsCreator) {
  KytCSaveTemplateView* first = open();
  const unsigned long n = first->instanceNumber();
  EXPECT_TRUE(KytCSaveTemplateView::isActive());
  delete first;
  EXPECT_FALSE(KytCSaveTemplateView::isActive());
  KytCSaveTemplateView* second = open();
  EXPECT_EQ(second->instanceNumber(), n + 1);
  delete second;
}

} // namespace
