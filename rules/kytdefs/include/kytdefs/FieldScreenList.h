// The screen definition of a field: its controls in screen order, each held by a tag and a
// reference to the control of that kind.
#pragma once

#include <kytdefs/FieldScreen.h>

#include <kytdefs/PrintOutput.h>
#include <kytprim/RecordKind.h>

class CBufferList;
class DClientRules;
class DPrintOutput;
class KytAPIFieldReference;
struct CheckContext;

class CField;
class CMessageMessageField;
class DScreenList;
struct FieldControlsBuild;
struct FieldViewBuild;

// The kinds, in the order of the tags: literal 0, text edit 1, expansion 2, list box 3.
class KYT_EXPORT CFieldScreenPointer
    : public CTaggedRecordRef<CFieldScreenPointer, CFieldScreenLiteral, CFieldScreenTextEdit,
                              CFieldScreenExpansion, CFieldScreenListBox> {
public:
  // One control entry: a length, then the control record read in place (never shared). 1 read,
  // 0 for a code of no kind (no text) or a failing control.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  int kind() const { return tag(); }
  CFieldScreenLiteral* fieldScreenLiteral() const { return get<CFieldScreenLiteral>(); }
  CFieldScreenTextEdit* fieldScreenTextEdit() const { return get<CFieldScreenTextEdit>(); }
  CFieldScreenExpansion* fieldScreenExpansion() const { return get<CFieldScreenExpansion>(); }
  CFieldScreenListBox* fieldScreenListBox() const { return get<CFieldScreenListBox>(); }
  // The control's common part, null for none.
  const CFieldScreen* fieldScreen() const;

  // The common part's values, 0 without a control.
  int editable() const;
  int height() const;
  int determineMessageTypeForImbeddedMessagesWhenChanged() const;
  int rebuildWhenChanged() const;
  int isAnOptionDefinition() const;
  // Adds the control's print lines to lines: 1, or 0 with the error text (no control, or one
  // that fails).
  int print(HKeySortedSet<DPrintOutput, int>& lines, const CheckContext& context,
            KytAPIFieldReference& reference, HString& error, const CBufferList* literals,
            const HString& option) const;

  // The control's own build; 0 without a text for a kind that has none.
  int buildView(FieldViewBuild& build) const;
};

class KYT_EXPORT CFieldScreenList : public CRecordList<CFieldScreenList, CFieldScreenPointer> {
public:
  static constexpr RecordCode recordCode{"210"};
  static constexpr SharedKindName sharedKind = SharedKindName::fieldScreenList;

  int hasAnOptionInAScreenDefinition() const;
  // Appends the field's print lines, each ended by CR LF, in ascending line order: 1, or 0 with
  // the error text of the first control that fails.
  int print(HString& out, const CheckContext& context, KytAPIFieldReference& reference,
            HString& error, const CBufferList* literals, HString option) const;

  // Appends one screen object per control to the build's list, then removes the lines the controls
  // left free. bottomLine and rightColumn are raised to the line and column after every object. 1,
  // or 0 with the failing control's text (the objects appended so far stay).
  int buildView(const FieldControlsBuild& build, int& bottomLine, int& rightColumn) const;
};

static_assert(sizeof(CFieldScreenPointer) == 8 && alignof(CFieldScreenPointer) == 1);
static_assert(sizeof(CFieldScreenList) == 4 && alignof(CFieldScreenList) == 1);
