// The header of a framed structure on the formatted screen (repeatable sequence, sequence,
// imbedded message): its canvas with the outline box beside it, the expand button and the title
// on the first line, and the keys that the expand button passes on. The structures own one each.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class DControlPushButton;
class DScreen;
class HCanvas;
class HKeyboardEvent;
class HOutlineBox;
class HStaticText;
class HWindow;

// The title colour of every structure header: a system colour of the palette.
inline constexpr long structureTitleColour = 27;

class KYT_EXPORT DScreenStructureFrame {
public:
  DScreenStructureFrame();
  DScreenStructureFrame(const DScreenStructureFrame&) = delete;
  DScreenStructureFrame& operator=(const DScreenStructureFrame&) = delete;
  ~DScreenStructureFrame();

  // Canvas and outline box at the object's place in parent, the button "-" or "+" and the title.
  void build(DScreen& object, HWindow* parent, int expanded, const HString& title);
  // Canvas and box to the object's place and size; button and title to their header places.
  void place(const DScreen& object);
  void setExpanded(int expanded);
  void clear();

  HCanvas* canvas() const { return canvas_.get(); }
  HOutlineBox* outlineBox() const { return outlineBox_.get(); }
  DControlPushButton* expandButton() const { return expandButton_.get(); }
  HStaticText* titleText() const { return titleText_.get(); }

private:
  // Declared so that the title and the button inside the canvas go first.
  std::unique_ptr<HCanvas> canvas_;
  std::unique_ptr<HOutlineBox> outlineBox_;
  std::unique_ptr<DControlPushButton> expandButton_;
  std::unique_ptr<HStaticText> titleText_;
};

// The width in columns of a structure's canvas: the message's width from its column on, less
// three for every imbedded level around it.
KYT_EXPORT int structureCanvasColumns(const DScreen& object);
// Gives the structure its new size, tells the structure around it, places the header and moves
// the objects that follow.
KYT_EXPORT void resizeStructure(DScreen& object, DScreenStructureFrame& frame, int height,
                                int width);
// The keys of an expand button: top, bottom, the pages, Tab and back tab. Always consumed.
KYT_EXPORT int structureVirtualKeyPress(DScreen& object, HKeyboardEvent& event,
                                        HWindow* buttonParent);
// A character typed on an expand button goes to the root as the exit keys.
KYT_EXPORT int structureCharacterKeyPress(DScreen& object, HKeyboardEvent& event,
                                          HString& text, HWindow* control);
// The current control's data are read and checked before a structure opens, closes or turns its
// page; 0 when they are refused (the focus went back to the control).
KYT_EXPORT int structureReadAndCheck(DScreen& object);

class KytAPIFieldReference;
class KytAPIMessageManipulationReport;
struct CheckContext;
// The data tree's query of a structure's reference, through the access the definitions read it
// with.
KYT_EXPORT void structureQuery(const CheckContext& context, const KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report);
