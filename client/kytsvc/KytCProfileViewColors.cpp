// The settings notebook's colours page: a foreground and a background for each of the three
// field colour areas, as the area's default, a named colour or an RGB value.
#include <kytsvc/KytCProfileView.h>

#include "KytCSilently.h"

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HListControls.h>
#include <haldenui/HNumericSpinButton.h>

#include <QWidget>

#include <algorithm>

namespace {

using V = KytCProfileView;
using Color = KytCProfileCustomColor;

constexpr unsigned long spinners[] = {V::redSpinButton, V::greenSpinButton, V::blueSpinButton};

std::int16_t& modeOf(Color& area, bool foreground) {
  return foreground ? area.foregroundMode : area.backgroundMode;
}
HColor& colorOf(Color& area, bool foreground) { return foreground ? area.foreground : area.background; }

} // namespace

long KytCProfileView::colorValueFromIndex(unsigned long index) {
  // The palette's dark colours come first, the bright ones after its four extra greys.
  static constexpr long named[20] = {HColor::black,     HColor::darkRed,  HColor::darkGreen,
                                     HColor::brown,     HColor::darkBlue, HColor::darkPink,
                                     HColor::darkCyan,  HColor::paleGray, -1, -1, -1, -1,
                                     HColor::darkGray,  HColor::red,      HColor::green,
                                     HColor::yellow,    HColor::blue,     HColor::pink,
                                     HColor::cyan,      HColor::white};
  if (index >= 20 || named[index] < 0) return HColor::black;
  return named[index];
}

unsigned long KytCProfileView::colorPosFromValue(long value) {
  return static_cast<unsigned long>((value >= 0 && value <= 15 ? value : long(HColor::black)) + 1);
}

long KytCProfileView::colorValueFromPos(unsigned long position) {
  return position >= 1 && position <= 16 ? static_cast<long>(position) - 1 : long(HColor::black);
}

KytCProfileCustomColor* KytCProfileView::selectedArea() {
  const unsigned long area = control<HComboBox>(areaComboBox).selection();
  if (area >= KytCProfileCustomColors::count) return nullptr;
  return &workingProfile_->customColors()[static_cast<long>(area)];
}

bool KytCProfileView::editsForeground() const {
  return control<HRadioButton>(foregroundRadioButton).isSelected();
}

void KytCProfileView::silentlySelect(unsigned long list, unsigned long position) {
  auto& box = control<HComboBox>(list);
  KytCSilently quiet(box);
  box.select(position);
}

int KytCProfileView::getNewColorRepresentation() {
  if (control<HRadioButton>(rgbRadioButton).isSelected()) return Color::rgbMode;
  return control<HComboBox>(colorComboBox).selection() == 0 ? Color::defaultMode : Color::namedMode;
}

void KytCProfileView::setColorTest(const HColor& foreground, const HColor& background, int which) {
  HWindow& sample = *control(colorTestEntryField);
  if (which == 0 || which == 2) sample.setForegroundColor(foreground);
  if (which == 1 || which == 2) sample.setBackgroundColor(background);
  sample.widget()->update();
}

void KytCProfileView::handleAreaChanged() {
  if (selectedArea()) handleForeOrBackGround();
}

void KytCProfileView::handleForeOrBackGround() {
  Color* area = selectedArea();
  if (!area) return;
  const int mode = modeOf(*area, editsForeground());
  auto& wanted = control<HRadioButton>(mode == Color::rgbMode ? rgbRadioButton : colorRadioButton);
  if (!wanted.isSelected()) {
    KytCSilently quiet(wanted);
    wanted.select();
  }
  handleColorOrRGB(0);
}

void KytCProfileView::handleColorOrRGB(int colorChosen) {
  Color* area = selectedArea();
  if (!area) return;
  const bool foreground = editsForeground();
  std::int16_t& mode = modeOf(*area, foreground);
  HColor& color = colorOf(*area, foreground);
  if (colorChosen != 0) {
    mode = static_cast<std::int16_t>(getNewColorRepresentation());
    // A free RGB value snaps to the nearest named colour.
    if (control<HRadioButton>(colorRadioButton).isSelected())
      color = HColor::named(colorValueFromIndex(color.index()));
  }
  setColorArea(mode, color);
  setColorTest(area->foreground, area->background, 2);
}

void KytCProfileView::setColorArea(int mode, const HColor& color) {
  // A copy: the list's handler may change the colour it was given.
  const HColor shown = color;
  KytCSilently red(*control(redSpinButton)), green(*control(greenSpinButton)),
      blue(*control(blueSpinButton));
  auto& list = control<HComboBox>(colorComboBox);
  const unsigned long position = colorPosFromValue(colorValueFromIndex(shown.index()));
  if (mode == Color::defaultMode || mode == Color::namedMode) {
    const unsigned long wanted = mode == Color::defaultMode ? 0 : position;
    if (list.selection() == wanted) handleColorChanged();
    else list.select(wanted);
  } else if (mode == Color::rgbMode) {
    silentlySelect(colorComboBox, position);
  }
  control<HNumericSpinButton>(redSpinButton).spinTo(shown.redMix());
  control<HNumericSpinButton>(greenSpinButton).spinTo(shown.greenMix());
  control<HNumericSpinButton>(blueSpinButton).spinTo(shown.blueMix());
  if (mode < Color::defaultMode || mode > Color::rgbMode) return;
  const bool byList = mode != Color::rgbMode;
  for (unsigned long offset : {colorComboBox, colorStaticText}) control(offset)->enable(byList);
  for (unsigned long offset : {rgbGroupBox, redStaticText, greenStaticText, blueStaticText,
                               redSpinButton, greenSpinButton, blueSpinButton})
    control(offset)->enable(!byList);
}

void KytCProfileView::handleColorChanged() {
  Color* area = selectedArea();
  const unsigned long position = control<HComboBox>(colorComboBox).selection();
  if (!area || position == HComboBox::notFound || !control<HRadioButton>(colorRadioButton).isSelected())
    return;
  const bool foreground = editsForeground();
  std::int16_t& mode = modeOf(*area, foreground);
  HColor& color = colorOf(*area, foreground);
  if (position == 0) {
    mode = Color::defaultMode;
    color = foreground ? area->defaultForeground : area->defaultBackground;
  } else {
    mode = Color::namedMode;
    color = HColor::named(colorValueFromPos(position));
  }
  setColorTest(area->foreground, area->background, foreground ? 0 : 1);
  const unsigned char mixes[] = {color.redMix(), color.greenMix(), color.blueMix()};
  for (int i = 0; i < 3; ++i) {
    auto& spinner = control<HNumericSpinButton>(spinners[i]);
    KytCSilently quiet(spinner);
    spinner.spinTo(mixes[i]);
  }
}

void KytCProfileView::handleRGBChanged() {
  long mixes[3] = {};
  for (int i = 0; i < 3; ++i) {
    auto& spinner = control<HNumericSpinButton>(spinners[i]);
    KytCSilently quiet(spinner);
    mixes[i] = std::clamp(spinner.value(), 0L, 255L);
    if (mixes[i] != spinner.value()) spinner.spinTo(mixes[i]);
  }
  const HColor rgb(static_cast<unsigned char>(mixes[0]), static_cast<unsigned char>(mixes[1]),
                   static_cast<unsigned char>(mixes[2]));
  if (Color* area = selectedArea()) {
    const bool foreground = editsForeground();
    if (control<HRadioButton>(rgbRadioButton).isSelected()) modeOf(*area, foreground) = Color::rgbMode;
    colorOf(*area, foreground) = rgb;
    setColorTest(area->foreground, area->background, foreground ? 0 : 1);
  }
  silentlySelect(colorComboBox, colorPosFromValue(colorValueFromIndex(rgb.index())));
}

void KytCProfileView::handleDefaultColors() {
  KytCProfileCustomColors& colors = workingProfile_->customColors();
  for (long i = 0; i < static_cast<long>(KytCProfileCustomColors::count); ++i) {
    Color& area = colors[i];
    area.foregroundMode = area.backgroundMode = Color::defaultMode;
    area.foreground = area.defaultForeground;
    area.background = area.defaultBackground;
  }
  auto& areas = control<HComboBox>(areaComboBox);
  if (areas.selection() == 0) handleAreaChanged();
  else areas.select(0);
  areas.setFocus();
}
