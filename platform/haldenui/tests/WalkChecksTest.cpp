// The checks the road makes of every window on any platform: one Alt+letter for two controls or
// two entries of one menu, and a control that takes the focus without a name to be read out.
#include <testkit/Display.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

// Builds small windows with known mnemonic and naming faults and compares the text the display
// checks return. Stand supplies a main window with a vertical layout, and each test fills it,
// shows it and lets pending events run before asking, because the checks look at the window as it
// is on screen. Members are initialised in order of declaration, so body must stay ahead of
// layout, which is built on it; the window then owns body and, through it, the controls added.
struct Stand {
  QMainWindow window;
  QWidget* body = new QWidget;
  QVBoxLayout* layout = new QVBoxLayout(body);
  Stand() { window.setCentralWidget(body); }
  template <typename W> W* add(W* w) {
    layout->addWidget(w);
    return w;
  }
};

TEST(WalkChecksTest, ALetterTwiceAtOneLevelIsFoundAndOnceIsNot) {
  struct Case {
    const char* name;
    std::function<void(Stand&)> build;
    const char* fault;  // a piece of the fault; empty: none
  };
  const Case cases[] = {
      {"two buttons",
       [](Stand& s) {
         s.add(new QPushButton("&Create..."));
         s.add(new QPushButton("&Close"));
       },
       "Alt+C is both the button \"&Create...\" and the button \"&Close\""},
      {"a menu title and a button",
       [](Stand& s) {
         s.window.menuBar()->addMenu("&Message");
         s.add(new QPushButton("&Move to..."));
       },
       "Alt+M is both the button \"&Move to...\" and the menu \"&Message\""},
      {"two entries of one menu",
       [](Stand& s) {
         // The letters match regardless of case, p in "Dis&patch" and P in "&Print", and the
         // shortcut text after the tab is left out of the reported name.
         QMenu* menu = s.window.menuBar()->addMenu("&Message");
         menu->addAction("Dis&patch");
         menu->addAction("&Print\tCtrl+P");
       },
       "the menu \"&Message\": Alt+P is both the entry \"Dis&patch\" and the entry \"&Print\""},
      {"one letter in two menus",
       [](Stand& s) {
         // Entries of different menus are never open at one level, so S may serve in both; the
         // titles themselves use M and V.
         s.window.menuBar()->addMenu("&Message")->addAction("&Save");
         s.window.menuBar()->addMenu("&View")->addAction("&Sort");
       },
       ""},
      {"a hidden button and a doubled ampersand",
       [](Stand& s) {
         // Only the C of "&Create..." counts: the second button is hidden, and "&&" is a literal
         // ampersand that marks no letter.
         s.add(new QPushButton("&Create..."));
         s.add(new QPushButton("&Close"))->hide();
         s.add(new QPushButton("Copy && paste"));
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stand s;
    c.build(s);
    s.window.show();
    testkit::processPending();
    const std::string found = testkit::display::sharedMnemonics(s.window);
    // A faulty case needs only the expected piece somewhere in the result, but a clean case must
    // return nothing at all.
    if (*c.fault)
      EXPECT_NE(found.find(c.fault), std::string::npos) << found;
    else
      EXPECT_EQ(found, "");
  }
}

TEST(WalkChecksTest, AFocusableControlWithoutANameIsFound) {
  Stand s;
  auto* unnamed = s.add(new QLineEdit);
  unnamed->setObjectName("unnamed");
  s.add(new QLineEdit)->setAccessibleName("Sender's reference");
  // No accessible name is set here; the button's own text serves as one.
  s.add(new QPushButton("&Send"));
  s.add(new QLineEdit)->setEnabled(false);
  s.window.show();
  testkit::processPending();
  // The whole result is compared, so it also proves that the named field, the button and the
  // disabled field are not reported.
  EXPECT_EQ(testkit::display::unnamedFocusable(s.window),
            "the QLineEdit \"unnamed\" takes the focus and has no accessible name");
}

} // namespace
