// The settings notebook's colours page offscreen: the list mappings, the modes each control
// gives a side of an area, the sample field and the default colours.
#include "ProfileViewFixture.h"

#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <haldenui/HNumericSpinButton.h>

namespace {

using V = KytCProfileView;
using Color = KytCProfileCustomColor;

} // namespace

TEST(ProfileViewColorMappings, ListPositionsNamedColoursAndPaletteIndexes) {
  struct PosCase {
    long value;
    unsigned long position;
  };
  for (const PosCase& c : {PosCase{0, 1}, {7, 8}, {15, 16}, {-1, 8}, {16, 8}, {1000, 8}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(V::colorPosFromValue(c.value), c.position);
  }
  for (unsigned long position = 1; position <= 16; ++position)
    EXPECT_EQ(V::colorValueFromPos(position), static_cast<long>(position) - 1);
  for (unsigned long position : {0UL, 17UL, 100UL}) EXPECT_EQ(V::colorValueFromPos(position), HColor::black);

  const long named[20] = {7, 10, 12, 14, 9, 11, 13, 15, 7, 7, 7, 7, 8, 2, 4, 6, 1, 3, 5, 0};
  for (unsigned long index = 0; index < 20; ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(V::colorValueFromIndex(index), named[index]);
    // Every entry of the palette shows at the position of its named colour; the extra greys
    // show as black.
    const unsigned long position = V::colorPosFromValue(V::colorValueFromIndex(HColor::fromIndex(index).index()));
    EXPECT_EQ(position, index >= 8 && index <= 11 ? 8u : static_cast<unsigned long>(named[index] + 1));
  }
  EXPECT_EQ(V::colorValueFromIndex(20), HColor::black);
  // Each named colour comes back from its own palette index.
  for (long value = 0; value < 16; ++value)
    EXPECT_EQ(V::colorValueFromIndex(HColor::named(value).index()), value) << value;
}

class ProfileViewColorsTest : public ProfileViewTest {
protected:
  auto& list(unsigned long offset) { return control<HComboBox>(offset); }
  auto& spin(unsigned long offset) { return control<HNumericSpinButton>(offset); }
  Color& area(long index) { return view->workingProfile().customColors()[index]; }
  HColor spins() {
    return HColor(static_cast<unsigned char>(spin(V::redSpinButton).value()),
                  static_cast<unsigned char>(spin(V::greenSpinButton).value()),
                  static_cast<unsigned char>(spin(V::blueSpinButton).value()));
  }
  bool editsByList() {
    return control<HRadioButton>(V::colorRadioButton).isSelected() && view->control(V::colorComboBox)->isEnabled() &&
           !view->control(V::redSpinButton)->isEnabled() && !view->control(V::rgbGroupBox)->isEnabled();
  }
  HWindow& sample() { return *view->control(V::colorTestEntryField); }
};

TEST_F(ProfileViewColorsTest, ItOpensOnTheFirstAreasForegroundWithTheAreaNamesOfTheProfile) {
  open();
  EXPECT_EQ(list(V::areaComboBox).count(), 3u);
  EXPECT_EQ(list(V::areaComboBox).selection(), 0u);
  EXPECT_EQ(list(V::areaComboBox).itemText(1), HResourceId(571).string());
  EXPECT_TRUE(control<HRadioButton>(V::foregroundRadioButton).isSelected());
  EXPECT_TRUE(editsByList());
  EXPECT_EQ(list(V::colorComboBox).selection(), 0u) << "the default colour";
  EXPECT_EQ(list(V::colorComboBox).itemText(0), HResourceId(698).string());
  EXPECT_EQ(sample().foregroundColor(), area(0).defaultForeground);
  EXPECT_EQ(sample().backgroundColor(), area(0).defaultBackground);
}

TEST_F(ProfileViewColorsTest, AnRgbBackgroundSnapsToItsNamedColourByTheListAndStaysByRgb) {
  caller.customColors()[0].backgroundMode = Color::rgbMode;
  caller.customColors()[0].background = HColor(1, 2, 3);
  open();
  click(V::backgroundRadioButton);
  EXPECT_TRUE(control<HRadioButton>(V::rgbRadioButton).isSelected());
  EXPECT_EQ(spins(), HColor(1, 2, 3));
  EXPECT_EQ(list(V::colorComboBox).selection(), 8u) << "black, set silently";
  EXPECT_EQ(area(0).backgroundMode, Color::rgbMode);
  EXPECT_EQ(area(0).background, HColor(1, 2, 3));
  EXPECT_TRUE(view->control(V::blueSpinButton)->isEnabled());
  EXPECT_FALSE(view->control(V::colorComboBox)->isEnabled());
  EXPECT_EQ(sample().backgroundColor(), HColor(1, 2, 3));

  click(V::colorRadioButton);
  EXPECT_EQ(area(0).backgroundMode, Color::namedMode);
  EXPECT_EQ(area(0).background, HColor(HColor::black));
  EXPECT_EQ(spins(), HColor(HColor::black));
  EXPECT_TRUE(editsByList());

  click(V::rgbRadioButton);
  EXPECT_EQ(area(0).backgroundMode, Color::rgbMode);
  EXPECT_EQ(area(0).background, HColor(HColor::black));
  EXPECT_EQ(area(0).foregroundMode, Color::defaultMode) << "the other side stays";
}

TEST_F(ProfileViewColorsTest, TheSpinButtonsKeepToTheirRangeAndSetTheSideAndTheList) {
  caller.customColors()[2].foregroundMode = Color::rgbMode;
  caller.customColors()[2].foreground = HColor(10, 20, 30);
  open();
  list(V::areaComboBox).select(2);
  ASSERT_TRUE(control<HRadioButton>(V::rgbRadioButton).isSelected());
  struct Case {
    unsigned long spinner;
    long typed, kept;
  };
  for (const Case& c : {Case{V::redSpinButton, 300, 255}, {V::greenSpinButton, -7, 0}, {V::blueSpinButton, 128, 128}}) {
    SCOPED_TRACE(c.typed);
    spin(c.spinner).spinTo(c.typed);
    EXPECT_EQ(spin(c.spinner).value(), c.kept);
  }
  EXPECT_EQ(area(2).foreground, HColor(255, 0, 128));
  EXPECT_EQ(area(2).foregroundMode, Color::rgbMode);
  EXPECT_EQ(sample().foregroundColor(), HColor(255, 0, 128));
  EXPECT_EQ(list(V::colorComboBox).selection(),
            V::colorPosFromValue(V::colorValueFromIndex(HColor(255, 0, 128).index())));
}

TEST_F(ProfileViewColorsTest, TheDefaultEntryGivesModeZeroAndRepaintsOnlyThatSide) {
  open();
  list(V::areaComboBox).select(1);
  ASSERT_TRUE(control<HRadioButton>(V::foregroundRadioButton).isSelected());
  list(V::colorComboBox).select(V::colorPosFromValue(HColor::red));
  EXPECT_EQ(area(1).foregroundMode, Color::namedMode);
  EXPECT_EQ(area(1).foreground, HColor(HColor::red));
  EXPECT_EQ(sample().foregroundColor(), HColor(HColor::red));
  EXPECT_EQ(spins(), HColor(HColor::red));

  const HColor marker(9, 99, 199);
  sample().setBackgroundColor(marker);
  list(V::colorComboBox).select(0);
  EXPECT_EQ(area(1).foregroundMode, Color::defaultMode);
  EXPECT_EQ(area(1).foreground, HColor::fromSystem(HColor::windowText));
  EXPECT_EQ(sample().foregroundColor(), HColor::fromSystem(HColor::windowText));
  EXPECT_EQ(sample().backgroundColor(), marker) << "the background is not repainted";
  EXPECT_EQ(area(1).backgroundMode, Color::defaultMode);
}

TEST_F(ProfileViewColorsTest, DefaultColoursResetAllSixSidesFromAnyArea) {
  for (long i = 0; i < 3; ++i) {
    Color& c = caller.customColors()[i];
    c.foregroundMode = Color::namedMode;
    c.foreground = HColor(HColor::green);
    c.backgroundMode = Color::rgbMode;
    c.background = HColor(1, 1, 1);
  }
  for (unsigned long from : {2UL, 0UL}) {
    SCOPED_TRACE(from);
    V& v = open();
    v.notebook().turnToPage(v.pageId(V::colorsPage));
    list(V::areaComboBox).select(from);
    click(V::backgroundRadioButton);
    click(V::defaultColorsPushButton);
    for (long i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(area(i).foregroundMode, Color::defaultMode);
      EXPECT_EQ(area(i).backgroundMode, Color::defaultMode);
      EXPECT_EQ(area(i).foreground, area(i).defaultForeground);
      EXPECT_EQ(area(i).background, area(i).defaultBackground);
    }
    EXPECT_EQ(list(V::areaComboBox).selection(), 0u);
    EXPECT_EQ(list(V::colorComboBox).selection(), 0u);
    EXPECT_TRUE(editsByList());
    EXPECT_EQ(sample().backgroundColor(), area(0).defaultBackground);
    EXPECT_TRUE(v.control(V::areaComboBox)->hasFocus());
    EXPECT_EQ(caller.customColors()[0].foregroundMode, Color::namedMode) << "only OK copies back";
    delete view;
  }
}
