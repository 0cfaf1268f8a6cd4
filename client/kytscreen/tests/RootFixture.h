// The root screen over small message definitions compiled from YAML: a shown frame whose client
// is the view port, the part's data tree, the window's notification part with a recording
// observer, and the stub kinds in place of the screen kinds.
#pragma once

#include "ScreenWindows.h"
#include "StubKinds.h"

#include <kytscreen/DFontMetrics.h>

#include <kytdata/MessageProcessing.h>
#include <kytdefs/KytMWMessageProcessingNotification.h>

#include <haldenui/HCanvas.h>
#include <haldenui/HFont.h>
#include <haldenui/HFrameWindow.h>
#include <haldenui/HWindowSystem.h>

#include <testkit/CompiledRules.h>
#include <testkit/RecordingObserver.h>
#include <testkit/WindowTest.h>

#include <gtest/gtest.h>

#include <memory>

namespace screentest {

// "999": a field, a sequence of two, a repeatable sequence of two and a sequence of one with a
// multi-line field. "997": a field and a repeatable sequence that ends the part. "998": nothing.
constexpr char screenTables[] = R"(kind: fields
category: SCRF
network: SWIFT
screen: SCREEN
fields:
  - name: SW20
    title: Reference
    format: 16x
  - name: SW21
    title: Related reference
    format: 16x
  - name: SW30
    title: Date
    format: 6!n
  - name: SW61
    title: Line
    format: 16x
  - name: SW86
    title: Information
    format: 16x
  - name: SW72
    title: Notes
    format: 4*35x
---
kind: messages
category: SCRM
title: Screens
fieldCategory: SCRF
screen: SCREEN
network: SWIFT
messages:
  - type: "999"
    title: Screen test
    fields:
      - M SW20
      - {sequence: 1, title: Details, fields: [M SW21, O SW30]}
      - {rs: 1, min: 0, max: 9, title: Lines, fields: [M SW61, O SW86]}
      - {sequence: 2, title: Notes, fields: [O SW72]}
  - type: "997"
    title: Lines last
    fields:
      - M SW20
      - {rs: 1, min: 0, max: 9, title: Lines, fields: [M SW61]}
  - type: "998"
    title: Nothing
    fields: []
---
kind: application
file: RULESAPP.ADT
characterSetCategories: [CHARSETS]
applications:
  - id: SCREENS
    title: Screen tests
    categories: [SCRM]
determinationTables: [DETERMIN]
)";

// Gives each test a fresh data tree, compiled rules and a shown window, and lets the tree build
// its view from stub kinds that record what happens to them. SetUp loads the rules and creates
// message "999"; a test may choose another with useMessage and then calls build, which reaches
// make through screens_. As make is static, it finds the running fixture, with its profile, flags
// and log, through current. The root and the helpers that read it need a built view.
class RootTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(rules_.error(), "");
    current = this;
    // The storage of the compiled rules is used in place as a CMessageProcessing. The tree needs
    // these rules before useMessage can create a message from them.
    tree_.setRules(reinterpret_cast<CMessageProcessing*>(rules_.storage())->rules());
    useMessage("999");
  }
  void TearDown() override {
    // The view is deleted while the window it was built in is still open and while current and
    // log_ can still be used.
    tree_.deleteView();
    windows_.close();
    current = nullptr;
  }
  void useMessage(const char* type) {
    HString error;
    ASSERT_EQ(tree_.createMessage("SCRM", type, "", "", error), 1) << error;
  }
  void build(int expanded = 1, int operation = 2) {
    // Note the order: operation comes well before expanded here, the reverse of this helper's own
    // parameters.
    tree_.buildView(screens_, frame_.get(), port_.get(), ids_, &notification_, nullptr, "",
                    operation, &font_, nullptr, 0, expanded);
  }
  // The cast holds because make creates every root of this view as a StubRoot. Without a built
  // view there is no object to refer to.
  StubRoot& root() const { return *static_cast<StubRoot*>(tree_.screenMessage()); }
  std::string focused() const {
    auto* control = dynamic_cast<StubControl*>(root().currentControl());
    // "none" means no current control, and "?" one that is not a stub, so a failed comparison
    // tells the two apart.
    return control ? control->name() : root().currentControl() ? "?" : "none";
  }
  static KytAPIFieldReference fieldReference(const char* name, int occurrence = 0) {
    KytAPIFieldReference r;
    r.setName(name);
    r.setPosition(1);
    // Occurrence 0 leaves the levels empty, which stands for a field outside every repeatable
    // sequence. With 1, the levels are {1}.
    if (occurrence) r.RSLevel().add(occurrence);
    return r;
  }
  // Every stub object of the tree below the list.
  static int objectsBelow(DScreenList* list) {
    int count = 0;
    for (unsigned long i = 1; i <= list->numberOfElements(); ++i) {
      DScreen* object = list->elementAtPosition(i);
      if (dynamic_cast<StubControl*>(object)) ++count;
      // A structure counts itself and everything inside it: one that holds two controls adds 3.
      if (auto* s = dynamic_cast<StubStructure*>(object)) count += 1 + objectsBelow(s->children());
    }
    return count;
  }
  static DScreenMessage* make(const ScreenMessageSetup& setup) {
    std::unique_ptr<DScreenProfile> profile;
    // The root gets its own copy of the profile, so a later change to profile_ shows only in the
    // next root.
    if (current->profile_) profile = std::make_unique<StubProfile>(*current->profile_);
    auto* root = new StubRoot(setup, std::move(profile), current->log_);
    // The flags are set before the root is handed back, so they already hold when it is first
    // built.
    root->collapseSequences = current->collapseSequences_;
    root->allReadOnly = current->allReadOnly_;
    return root;
  }

  static inline RootTest* current = nullptr;
  testkit::CompiledRules rules_{{"charsets.yaml", "determination.yaml"}, screenTables};
  const ScreenMessageMaker screens_{&setScreenFont, &make};
  ScreenWindows windows_{HSize(600, 400)};
  // These references are bound to members of windows_, which therefore has to be declared before
  // them.
  std::unique_ptr<HFrameWindow>& frame_ = windows_.frame;
  std::unique_ptr<HViewPort>& port_ = windows_.port;
  HFont& font_ = windows_.font;
  KytMWMessageProcessingNotification& notification_ = windows_.notification;
  testkit::RecordingObserver& observer_ = windows_.observer;
  DMessage tree_;
  unsigned long& ids_ = windows_.ids;
  // Declared after tree_, so it is destroyed before it. This is why TearDown deletes the view,
  // whose stubs record their end here.
  StubLog log_;
  // Null makes roots without a profile, which then answer with the default options.
  std::unique_ptr<StubProfile> profile_;
  bool collapseSequences_ = false;
  bool allReadOnly_ = false;
};

} // namespace screentest
