// The settings notebook's keys page offscreen: the action keys and the key strings, the
// enabling and default of the string buttons, and the notebook's mnemonic keys.
#include "ProfileViewFixture.h"

#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/ResourceTexts.h>
#include <haldenui/HNumericSpinButton.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

using V = KytCProfileView;
using Key = KytCProfileCustomKey;
using KeyString = KytCProfileCustomKeyString;

class ProfileViewKeysTest : public ProfileViewTest {
protected:
  ProfileViewKeysTest() {
    caller.customKeyStrings().add(KeyString(Key("", 0, 'A', 0, 1, 0), "Greeting", "Hello"));
    caller.customKeyStrings().add(KeyString(Key("", 0, 'B', 0, 1, 0), "Sign", "Regards"));
  }
  V& openOnKeys() {
    V& v = open();
    v.notebook().turnToPage(v.pageId(V::keysPage));
    return v;
  }
  HComboBox& list(unsigned long offset) { return control<HComboBox>(offset); }
  HMultiLineEdit& stringText() { return control<HMultiLineEdit>(V::stringTextMultiLineEdit); }
  // The user typing a name: the edit's own text event.
  void typeName(const char* name) { list(V::stringComboBox).setText(name); }
  void chooseKey(unsigned long keyList, char character) {
    list(keyList).select(list(keyList).locateText(std::string(1, character).c_str()));
  }
  const KytCProfileCustomKeyStrings& strings() { return view->workingProfile().customKeyStrings(); }
  const KeyString* stringNamed(const char* name) {
    for (const KeyString& s : strings())
      if (s.stringName == name) return &s;
    return nullptr;
  }
  std::vector<std::string> names() {
    std::vector<std::string> all;
    for (unsigned long i = 0; i < list(V::stringComboBox).count(); ++i)
      all.push_back(list(V::stringComboBox).itemText(i).c_str());
    return all;
  }
  // Enabled, and which is the default, of add, remove and update.
  std::string buttons() {
    std::string state;
    for (unsigned long b : {V::addStringPushButton, V::removeStringPushButton, V::updateStringPushButton}) {
      auto& push = control<HPushButton>(b);
      state += push.isEnabled() ? (push.isDefault() ? 'D' : 'E') : '-';
    }
    return state;
  }
};

} // namespace

// Before the window is ready (and the profile's keys shown) the two key lists show their own
// texts from the catalogue.
TEST_F(ProfileViewKeysTest, TheKeyListsShowTheirOwnTextsUntilTheProfileIsShown) {
  // A text the catalogue lacks would read "<stem>#<number>".
  ASSERT_EQ(kytsvc::resourceText(784).std().find('#'), std::string::npos);
  ASSERT_EQ(kytsvc::resourceText(820).std().find('#'), std::string::npos);
  KytCProfileView unready(nullptr, 12100, HWindowSystem::desktopWindow(), nullptr,
                          KytCProfileView::defaultFramingSpec(), KytCProfileView::defaultStyle(), "");
  EXPECT_EQ(unready.control<HComboBox>(V::actionKeyComboBox).text(), kytsvc::resourceText(784));
  EXPECT_EQ(unready.control<HComboBox>(V::stringKeyComboBox).text(), kytsvc::resourceText(820));
}

TEST_F(ProfileViewKeysTest, AnActionKeyShowsItsCharacterAndModifiersAndTheControlsChangeIt) {
  caller.customKeys()[0] = Key("KeyPrompt", 573, 'p', 1, 0, 1);
  caller.customKeys()[1].character = '1';
  V& v = openOnKeys();
  EXPECT_EQ(list(V::actionComboBox).count(), 3u);
  EXPECT_EQ(list(V::actionComboBox).selection(), 0u);
  EXPECT_EQ(list(V::actionKeyComboBox).text(), "P") << "found in any letter case";
  EXPECT_EQ(v.workingProfile().customKeys()[0].character, 'p');
  EXPECT_TRUE(control<HCheckBox>(V::actionShiftCheckBox).isSelected());
  EXPECT_FALSE(control<HCheckBox>(V::actionCtrlCheckBox).isSelected());
  EXPECT_TRUE(control<HCheckBox>(V::actionAltCheckBox).isSelected());

  // A character the list does not offer: the first entry, and the key takes it.
  list(V::actionComboBox).select(1);
  EXPECT_EQ(list(V::actionKeyComboBox).selection(), 0u);
  EXPECT_EQ(v.workingProfile().customKeys()[1].character, 'A');
  EXPECT_TRUE(control<HCheckBox>(V::actionCtrlCheckBox).isSelected());

  chooseKey(V::actionKeyComboBox, 'K');
  click(V::actionAltCheckBox);
  click(V::actionCtrlCheckBox);
  const Key& changed = v.workingProfile().customKeys()[1];
  EXPECT_EQ(changed.character, 'K');
  EXPECT_EQ(changed.alt, 1);
  EXPECT_EQ(changed.ctrl, 0);
  EXPECT_EQ(caller.customKeys()[1].character, '1') << "only OK copies back";

  click(V::defaultActionsPushButton);
  for (long i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Key& key = v.workingProfile().customKeys()[i];
    EXPECT_EQ(key, KytCProfileCustomKeys::defaultKey(i));
    EXPECT_EQ(key.number, 573 + i);
    EXPECT_EQ(key.ctrl, 1);
  }
  EXPECT_EQ(v.workingProfile().customKeys()[0].character, 'P');
  EXPECT_EQ(v.workingProfile().customKeys()[1].character, 'O');
  EXPECT_EQ(v.workingProfile().customKeys()[2].character, 'R');
  EXPECT_EQ(list(V::actionComboBox).selection(), 0u);
  EXPECT_EQ(list(V::actionKeyComboBox).text(), "P");
  EXPECT_TRUE(control<HCheckBox>(V::actionCtrlCheckBox).isSelected());
  EXPECT_FALSE(control<HCheckBox>(V::actionAltCheckBox).isSelected());
  EXPECT_TRUE(v.control(V::actionComboBox)->hasFocus());
}

TEST_F(ProfileViewKeysTest, TheListShowsTheFirstKeyStringAndATypedNameInAnyCaseSelectsItsEntry) {
  openOnKeys();
  EXPECT_EQ(names(), (std::vector<std::string>{"Greeting", "Sign"}));
  EXPECT_EQ(list(V::stringComboBox).selection(), 0u);
  EXPECT_EQ(list(V::stringKeyComboBox).text(), "A");
  EXPECT_TRUE(control<HCheckBox>(V::stringCtrlCheckBox).isSelected());
  EXPECT_EQ(stringText().text(), "Hello");
  EXPECT_EQ(buttons(), "-D-");
  for (const char* typed : {"sign", "GREETING", "Sign", "greeting"}) {
    SCOPED_TRACE(typed);
    typeName(typed);
    const bool sign = HString(typed).upperCased() == "SIGN";
    EXPECT_EQ(list(V::stringComboBox).selection(), sign ? 1u : 0u);
    EXPECT_EQ(list(V::stringKeyComboBox).text(), sign ? "B" : "A");
    EXPECT_EQ(stringText().text(), sign ? "Regards" : "Hello");
    EXPECT_EQ(buttons(), "-D-");
  }
}

TEST_F(ProfileViewKeysTest, ANewNameEnablesAddOnlyWithATextAndAnUnusedCombination) {
  openOnKeys();
  typeName("Thanks");
  EXPECT_EQ(list(V::stringComboBox).selection(), HComboBox::notFound);
  EXPECT_EQ(list(V::stringComboBox).text(), "Thanks") << "the typed name stays";
  struct Step {
    const char* what;
    std::function<void()> act;
    const char* buttons;
  };
  const Step steps[] = {
      {"Ctrl+A is Greeting's", [] {}, "---"},
      {"Ctrl+C is unused", [&] { chooseKey(V::stringKeyComboBox, 'C'); }, "D--"},
      {"no text", [&] { stringText().setText(""); }, "---"},
      {"a text again", [&] { stringText().setText("Thank you"); }, "D--"},
      {"Ctrl+B is Sign's", [&] { chooseKey(V::stringKeyComboBox, 'B'); }, "---"},
      {"Shift+Ctrl+B is unused", [&] { click(V::stringShiftCheckBox); }, "D--"},
      {"no name", [&] { typeName(""); }, "---"},
      {"the name again", [&] { typeName("Thanks"); }, "D--"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(buttons(), step.buttons);
  }
  click(V::addStringPushButton);
  ASSERT_NE(stringNamed("Thanks"), nullptr);
  EXPECT_EQ(stringNamed("Thanks")->stringText, "Thank you");
  EXPECT_EQ(stringNamed("Thanks")->character, 'B');
  EXPECT_EQ(stringNamed("Thanks")->shift, 1);
  EXPECT_EQ(names(), (std::vector<std::string>{"Greeting", "Sign", "Thanks"}));
  EXPECT_EQ(list(V::stringComboBox).selection(), 0u);
  EXPECT_EQ(caller.customKeyStrings().numberOfElements(), 2u) << "only OK copies back";
}

TEST_F(ProfileViewKeysTest, UpdateTakesAChangedTextOrKeyAndRemoveDropsTheSelectedEntry) {
  openOnKeys();
  stringText().setText("Hi");
  EXPECT_EQ(buttons(), "-DE") << "remove stays the default button";
  click(V::updateStringPushButton);
  EXPECT_EQ(stringNamed("Greeting")->stringText, "Hi");
  EXPECT_EQ(buttons(), "-D-");

  chooseKey(V::stringKeyComboBox, 'G');
  EXPECT_EQ(buttons(), "-DE");
  click(V::updateStringPushButton);
  EXPECT_EQ(stringNamed("Greeting")->character, 'G');
  EXPECT_EQ(names(), (std::vector<std::string>{"Greeting", "Sign"}));

  typeName("Sign");
  click(V::removeStringPushButton);
  EXPECT_EQ(stringNamed("Sign"), nullptr);
  EXPECT_EQ(names(), (std::vector<std::string>{"Greeting"}));
  EXPECT_EQ(list(V::stringComboBox).selection(), 0u);
  click(V::removeStringPushButton);
  EXPECT_TRUE(strings().isEmpty());
  EXPECT_TRUE(names().empty());
  EXPECT_EQ(stringText().text(), "");
  EXPECT_EQ(buttons(), "---");
}

TEST_F(ProfileViewKeysTest, AStringButtonThatTakesTheFocusBecomesTheDefaultAndADisabledOneGivesTheFocusToTheList) {
  V& v = openOnKeys();
  stringText().setText("Hi");
  ASSERT_EQ(buttons(), "-DE");
  v.control(V::updateStringPushButton)->setFocus();
  EXPECT_EQ(buttons(), "-ED");
  v.control(V::removeStringPushButton)->setFocus();
  EXPECT_EQ(buttons(), "-DE");

  // Update disables itself while it has the focus; the list takes it after the click.
  v.control(V::updateStringPushButton)->setFocus();
  click(V::updateStringPushButton);
  EXPECT_FALSE(v.control(V::updateStringPushButton)->isEnabled());
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.control(V::stringComboBox)->hasFocus(); }, 5000));
}

TEST_F(ProfileViewKeysTest, AltWithSOrCPressesItsControlAndAltXAndTheMainEnterKeyDoNothing) {
  V& v = openOnKeys();
  QWidget* typing = v.control(V::stringTextMultiLineEdit)->widget();
  const long saved = v.workingProfile().isSaveSettings();
  QTest::keyClick(typing, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.workingProfile().isSaveSettings() != saved; }, 5000));
  EXPECT_EQ(control<HCheckBox>(V::saveSettingsCheckBox).isSelected(), saved == 0);
  QTest::keyClick(typing, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return v.workingProfile().isSaveSettings() == saved; }, 5000));

  QWidget* check = v.control(V::stringShiftCheckBox)->widget();
  for (auto [key, modifiers] : {std::pair{Qt::Key_X, Qt::AltModifier}, std::pair{Qt::Key_Return, Qt::NoModifier}}) {
    QTest::keyClick(check, key, modifiers);
    testkit::processPending();
    EXPECT_TRUE(isOpen()) << key;
  }
  QTest::keyClick(check, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 5000));
}

TEST_F(ProfileViewKeysTest, AltOActsAsOkAndTheKeypadsEnterPressesTheDefaultButton) {
  caller.enableShowTitleUserid(0);
  for (auto [key, modifiers] : {std::pair{Qt::Key_O, Qt::AltModifier}, std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(key);
    V& v = open();
    click(V::showTitleUseridCheckBox);
    QTest::keyClick(v.control(V::showTitleServerCheckBox)->widget(), key, modifiers);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !isOpen(); }, 5000));
    EXPECT_EQ(caller.isShowTitleUserid(), 1);
    caller.enableShowTitleUserid(0);
  }
}

TEST(ProfileViewKeyboardHandler, ConsumesTheMainEnterAndLeavesKeysWithoutAltToTheControls) {
  KytCProfileViewKeyboardHandler handler(nullptr);
  HWindow window(1, nullptr, nullptr);
  struct Case {
    int key;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    bool consumed;
  };
  const Case cases[] = {
      {Qt::Key_Return, Qt::NoModifier, "\r", true},
      {Qt::Key_Return, Qt::KeypadModifier, "\r", false},
      {Qt::Key_Enter, Qt::KeypadModifier, "\r", false},
      {Qt::Key_O, Qt::NoModifier, "o", false},
      {Qt::Key_Tab, Qt::NoModifier, "\t", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    QKeyEvent qt(QEvent::KeyPress, c.key, c.modifiers, c.text);
    HKeyboardEvent event(&window, &qt, window.widget());
    EXPECT_EQ(handler.dispatchHandlerEvent(event), c.consumed);
  }
}

TEST_F(ProfileViewKeysTest, ClickPushButtonKnowsTheThreeMnemonicsInEitherCase) {
  V& v = open();
  for (char c : {'x', 'a', '1', '\0'}) EXPECT_FALSE(v.clickPushButton(c)) << c;
  EXPECT_TRUE(v.clickPushButton('s'));
  EXPECT_TRUE(v.clickPushButton('S'));
  EXPECT_EQ(v.workingProfile().isSaveSettings(), caller.isSaveSettings());
  // The notebook's handler with Alt: the mnemonic's control at once.
  KytCProfileViewKeyboardHandler handler(&v);
  QKeyEvent altS(QEvent::KeyPress, Qt::Key_S, Qt::AltModifier, "s");
  HKeyboardEvent event(&v.notebook(), &altS, v.notebook().widget());
  EXPECT_TRUE(handler.dispatchHandlerEvent(event));
  EXPECT_NE(v.workingProfile().isSaveSettings(), caller.isSaveSettings());
  EXPECT_TRUE(v.clickPushButton('c'));
  testkit::processPending();
  EXPECT_FALSE(isOpen());
}

TEST_F(ProfileViewKeysTest, ColoursKeysAndKeyStringsConfirmedWithSaveSettingsComeBackFromTheFile) {
  auto signedOn = signedOnProfile();
  signedOn->enableSaveSettings(0);
  for (const KeyString& s : caller.customKeyStrings()) signedOn->customKeyStrings().add(s);
  caller = *signedOn;
  V& v = openOnKeys();
  v.profileVariable().setTarget(signedOn.get());
  // The mandatory fields' background in pink, their foreground as RGB.
  control<HComboBox>(V::areaComboBox).select(1);
  click(V::backgroundRadioButton);
  list(V::colorComboBox).select(V::colorPosFromValue(HColor::pink));
  click(V::foregroundRadioButton);
  click(V::rgbRadioButton);
  control<HNumericSpinButton>(V::redSpinButton).spinTo(40);
  control<HNumericSpinButton>(V::greenSpinButton).spinTo(50);
  control<HNumericSpinButton>(V::blueSpinButton).spinTo(60);
  // Leave the current occurrence on Alt+K.
  list(V::actionComboBox).select(1);
  chooseKey(V::actionKeyComboBox, 'K');
  click(V::actionCtrlCheckBox);
  click(V::actionAltCheckBox);
  // A new key string on Ctrl+T, and one without a key character.
  typeName("Thanks");
  chooseKey(V::stringKeyComboBox, 'T');
  stringText().setText("Thank you");
  click(V::addStringPushButton);
  typeName("Keyless");
  list(V::stringKeyComboBox).deselectAll();
  click(V::addStringPushButton);
  ASSERT_NE(stringNamed("Keyless"), nullptr) << "kept until the profile is read again";
  EXPECT_EQ(stringNamed("Keyless")->character, Key::noCharacter);
  click(V::saveSettingsCheckBox);
  click(V::oKPushButton);
  testkit::processPending();
  ASSERT_FALSE(isOpen());
  EXPECT_EQ(signedOn->customKeyStrings().numberOfElements(), 4u);

  auto again = makeProfile();
  again->getSignonProfile();
  signOn(*again);
  again->getProfile();
  const KytCProfileCustomColor& mandatory = again->customColors()[1];
  EXPECT_EQ(mandatory.backgroundMode, KytCProfileCustomColor::namedMode);
  EXPECT_EQ(mandatory.background, HColor(HColor::pink));
  EXPECT_EQ(mandatory.foregroundMode, KytCProfileCustomColor::rgbMode);
  EXPECT_EQ(mandatory.foreground, HColor(40, 50, 60));
  EXPECT_EQ(again->customColors()[0].backgroundMode, KytCProfileCustomColor::defaultMode);
  const Key& occurrence = again->customKeys()[1];
  EXPECT_EQ(occurrence.character, 'K');
  EXPECT_EQ(occurrence.ctrl, 0);
  EXPECT_EQ(occurrence.alt, 1);
  std::vector<std::string> read;
  for (const KeyString& s : again->customKeyStrings()) read.push_back(s.stringName.c_str());
  EXPECT_EQ(read, (std::vector<std::string>{"Greeting", "Sign", "Thanks"})) << "the key string without a key is dropped";
}

TEST_F(ProfileViewKeysTest, TypingInsideTheSelectedNameStartsANewKeyStringWhereTheCursorIs) {
  V& v = openOnKeys();
  auto* edit = static_cast<QComboBox*>(v.control(V::stringComboBox)->widget())->lineEdit();
  ASSERT_NE(edit, nullptr);
  edit->setFocus();
  edit->setCursorPosition(3);
  QTest::keyClicks(edit, "xy");
  EXPECT_EQ(list(V::stringComboBox).text(), "Grexyeting");
  EXPECT_EQ(edit->cursorPosition(), 5);
  EXPECT_EQ(list(V::stringComboBox).selection(), HComboBox::notFound);
  EXPECT_EQ(buttons(), "---") << "Ctrl+A is still Greeting's";
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(list(V::stringComboBox).selection(), 0u) << "the name is Greeting's again";
  EXPECT_EQ(buttons(), "-D-");
}
