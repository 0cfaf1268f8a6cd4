// The root of a part's formatted view as the data tree makes it through its screen message maker,
// recording like the other screen objects: it builds the screen layout it was made with into its
// own top list, so the real layout entries and field controls run below it.
#pragma once

#include <testkit/RecordingScreen.h>

#include <kytdata/DMessageView.h>
#include <kytdefs/MessageControl.h>

#include <memory>

namespace screentest {

// A root that builds the layout it was made with into its own top list.
class RecordingRoot : public FakeScreen {
public:
  explicit RecordingRoot(const ScreenMessageSetup& setup)
      : message(setup.message), layout(setup.layout), layoutId(setup.layoutId) {
    tree = setup.tree;
    ++live;
  }
  ~RecordingRoot() override { --live; }
  void destroy() override { delete this; }
  int buildMessage(int expanded, HString& error, KytAPIFieldReference focus) override {
    if (!FakeScreen::buildMessage(expanded, error, focus)) return 0;
    topList = std::make_unique<FakeList>(0, this);
    KytAPIFieldReference reference;
    return layout->buildView(checkContext(), message, topList.get(), reference, error);
  }
  // The field object of the top list with that name.
  FakeObject* field(const std::string& name) const {
    for (DScreen* o : topList->objects()) {
      auto* object = static_cast<FakeObject*>(o);
      if (object->kind == "field" && object->reference.name().std() == name) return object;
    }
    return nullptr;
  }

  static inline int live = 0;
  const CMessage* message;
  const CMessageControlList* layout;
  HString layoutId;
  std::unique_ptr<FakeList> topList;
};

// Makes recording roots for the views built with its screens.
struct RecordingRootMaker {
  ScreenMessageMaker screens{[](HViewPort*, HFont*) { ++fontsSet; },
                             [](const ScreenMessageSetup& setup) -> DScreenMessage* {
                               return new RecordingRoot(setup);
                             }};
  static inline int fontsSet = 0;
};

} // namespace screentest
