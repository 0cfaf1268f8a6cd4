// Building the screen objects of a field from its field screen definition: what every control
// kind gets while it is built, and the line ranges that multi-line controls leave free.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class CBufferList;
class CField;
class CMessageMessageField;
class DScreenList;
class KytAPIFieldReference;
struct CheckContext;

// Lines lower..upper (inclusive) that a control's definition reserves but its object leaves free.
struct LineRange {
  int lower = 0;
  int upper = 0;
};
// Ascending by line, overlapping ranges merged.
using LineRanges = std::vector<LineRange>;

// Adds a range before the first it ends above, or merges it into the first it overlaps.
KYT_EXPORT void addReleasedLines(LineRanges& ranges, LineRange range);
// Removes the lines of the ranges that no object of the list occupies and above bottom, moving
// the objects below up; bottom drops by the lines removed.
KYT_EXPORT void removeFreeLines(DScreenList& list, LineRanges ranges, int& bottom);

// Shown size of a multi-line edit and of an expansion for the height (and width) reserved.
struct ShownSize {
  int height = 0;
  int width = 0;
};
KYT_EXPORT ShownSize shownTextEditSize(int height, int width);
KYT_EXPORT ShownSize shownExpansionSize(int height, int width);
KYT_EXPORT int shownListBoxHeight(int height, int fullHeight);

// What the build of one field gives every control of it. The reference is shared: each control
// sets its option, data area and subfield in it, a literal passes on what the control before it
// set.
struct FieldControlsBuild {
  const CheckContext& context;
  DScreenList* list;
  KytAPIFieldReference& reference;
  const CBufferList* literals;
  const HString& optionLetters;
  const HString& emptyOption;
  int maximumDataAreas;
  HString& error;
  const CField* field;
  const CMessageMessageField* entry;
};

// The same with the lines the controls built so far leave free.
struct FieldViewBuild : FieldControlsBuild {
  LineRanges& released;
};
