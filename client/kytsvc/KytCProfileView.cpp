// The settings notebook's window: its controls from one table, its parts and the connections
// that bind the controls to the working profile and the view's operations.
#include <kytsvc/KytCProfileView.h>

#include <kytsvc/KytCConnections.h>
#include <kytsvc/KytCFrameHandler.h>
#include <kytsvc/KytCMessageBox.h>
#include <kytsvc/KytCNotebookTabHelpHandler.h>
#include <kytsvc/KytCPostHandler.h>
#include <kytsvc/ResourceTexts.h>

#include <haldenui/HButtons.h>
#include <haldenui/HEntryField.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HListControls.h>
#include <haldenui/HMultiLineEdit.h>
#include <haldenui/HNumericSpinButton.h>
#include <haldenui/HStaticControls.h>
#include <haldenui/HWindowSystem.h>
#include <loomkit/HKzMnemonicString.h>

#include <halden/HException.h>

// Builds a notebook window for editing a working profile. The constructor makes the controls from
// static tables, adds the pages and attaches the handlers; initializePart then makes the
// connections and raises readyId, which runs the operations that fill the controls. From there a
// change of a bound control goes to the working profile, and a change of the profile goes back to
// its control. The view owns the controls, the profile and the connections, and since the
// connections refer to the other two, they must go first.
const HNotificationId KytCProfileView::readyId = "KytCProfileView::readyId";
const HNotificationId KytCProfileView::oKPushButtonButtonClickEvent =
    "KytCProfileView::oKPushButtonButtonClickEvent";
const HNotificationId KytCProfileView::profile = "KytCProfileView::profile";
const HNotificationId KytCProfileView::showUserId = "KytCProfileView::showUserId";
const HNotificationId KytCProfileView::showServerId = "KytCProfileView::showServerId";
const HNotificationId KytCProfileView::LocalIndicator = "KytCProfileView::LocalIndicator";
// Raised by the view to itself: its connection in makeConnections moves the focus to the string
// list.
const HNotificationId KytCProfileView::deferSetFocusId = "KytCProfileView::deferSetFocusId";

long KytCProfileView::classCounter_ = 0;

namespace {

using V = KytCProfileView;

// The kind picks the window class in buildControls and the basic style in styleOf. A new kind
// needs a case in the build switch there, or the window pointer stays null when the label is set.
enum Kind { page, box, check, radio, push, entry, label, combo, set, spin, edit };

// Style marks of the table.
enum Mark : unsigned {
  // Each mark is a bit of its own, so a row can join several: startsGroup | mnemonic is 1 + 8 = 9.
  // A new mark takes the next free power of two, 512.
  startsGroup = 1, noGroupNoTab = 2, noTab = 4, mnemonic = 8, readOnlyList = 16, simpleList = 32,
  readOnlyField = 64, opensHelp = 128, cancels = 256
};

// One control: its kind, where it goes (a page canvas by cell, or a set canvas), its text.
struct Spec {
  // Added to the window's id to give the control's id, and used as its key in byOffset_. It must
  // be unique: a second control with the same offset would hide the first from control().
  unsigned long offset;
  Kind kind;
  // Looked up when the row is built, so the parent's row must stand earlier in the tables.
  unsigned long parent; // 0: the client canvas
  // The first cell, then the number of columns and rows covered. In a set canvas all four are 0
  // and place nothing.
  unsigned long column, row, columns, rows;
  // The number of the resource text; 0 leaves the control without a label.
  unsigned long text;
  unsigned marks;
};

// Serves as a column number that means "no cell". The page rows hold 0 there as well, which keeps
// the pages out of the client canvas; addPages hands them to the notebook instead.
constexpr unsigned long inSet = 0;

// Pages in the notebook's order: canvas, tab text (0: no tab), status text, canvas help.
struct PageSpec {
  // A tab of 0 adds the page without a tab, as for the interaction page, which follows the
  // processing page. A help number of 0 sets no help for the canvas.
  unsigned long canvas, tab, status, help;
};
// The position here is the page's index in pageIds_, so the order must agree with the page
// constants, such as viewPage, that index it. pageCount must equal the number of rows: a larger
// count would leave rows of zeros at the end, which addPages would treat as pages.
constexpr PageSpec pages[V::pageCount] = {
    {V::viewPageCanvas, 651, 652, 0},       {V::printerPageCanvas, 661, 662, 0},
    {V::fontsPageCanvas, 669, 670, 804},    {V::colorsPageCanvas, 683, 684, 0},
    {V::tracePageCanvas, 720, 721, 808},    {V::processingPageCanvas, 733, 734, 0},
    {V::interactionPageCanvas, 0, 742, 0},  {V::fieldsDisplayPageCanvas, 0, 758, 0},
    {V::keysPageCanvas, 776, 777, 0}};

// clang-format off
const Spec specs[] = {
  // the view page
  {V::viewPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::titleGroupBox, box, V::viewPageCanvas, 2, 2, 3, 6, 653, 0},
  {V::showTitleServerCheckBox, check, V::viewPageCanvas, 3, 5, 1, 1, 654, startsGroup},
  {V::showTitleUseridCheckBox, check, V::viewPageCanvas, 3, 6, 1, 1, 655, noGroupNoTab},
  {V::toolbarGroupBox, box, V::viewPageCanvas, 2, 9, 3, 6, 656, 0},
  {V::showToolbarTextCheckBox, check, V::viewPageCanvas, 3, 12, 1, 1, 657, startsGroup},
  {V::showToolbarGraphicCheckBox, check, V::viewPageCanvas, 3, 13, 1, 1, 658, noGroupNoTab},
  {V::flyoverGroupBox, box, V::viewPageCanvas, 2, 16, 3, 5, 659, 0},
  {V::showFlyoverShortCheckBox, check, V::viewPageCanvas, 3, 19, 1, 1, 660, startsGroup},
  // the printer page
  {V::printerPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::printerGroupBox, box, V::printerPageCanvas, 2, 2, 6, 12, 663, 0},
  {V::printerQueueEntryField, entry, V::printerPageCanvas, 6, 6, 1, 1, 0, noGroupNoTab | readOnlyField},
  {V::printerRadioButton, radio, V::printerPageCanvas, 3, 5, 3, 1, 664, startsGroup},
  {V::fileRadioButton, radio, V::printerPageCanvas, 3, 12, 3, 1, 665, noGroupNoTab},
  {V::printerQueuePushButton, push, V::printerPageCanvas, 4, 6, 1, 1, 666, startsGroup},
  {V::printerPropertiesPushButton, push, V::printerPageCanvas, 4, 8, 1, 1, 667, startsGroup},
  {V::printerFontPushButton, push, V::printerPageCanvas, 4, 10, 1, 1, 668, startsGroup},
  // the fonts page
  {V::fontsPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::standardFontGroupBox, box, V::fontsPageCanvas, 2, 2, 5, 6, 671, 0},
  {V::standardFontEntryField, entry, V::fontsPageCanvas, 3, 6, 1, 1, 672, noGroupNoTab | readOnlyField},
  {V::standardFontPushButton, push, V::fontsPageCanvas, 5, 6, 1, 1, 673, startsGroup},
  {V::standardMonoFontGroupBox, box, V::fontsPageCanvas, 2, 9, 5, 6, 674, 0},
  {V::standardMonoFontEntryField, entry, V::fontsPageCanvas, 3, 13, 1, 1, 675, noGroupNoTab | readOnlyField},
  {V::standardMonoFontPushButton, push, V::fontsPageCanvas, 5, 13, 1, 1, 676, startsGroup},
  {V::mpMonoFontGroupBox, box, V::fontsPageCanvas, 2, 16, 5, 6, 677, 0},
  {V::mpMonoFontEntryField, entry, V::fontsPageCanvas, 3, 20, 1, 1, 678, noGroupNoTab | readOnlyField},
  {V::mpMonoFontPushButton, push, V::fontsPageCanvas, 5, 20, 1, 1, 679, startsGroup},
  {V::statusFontGroupBox, box, V::fontsPageCanvas, 2, 23, 5, 5, 680, 0},
  {V::statusFontEntryField, entry, V::fontsPageCanvas, 3, 26, 1, 1, 681, noGroupNoTab | readOnlyField},
  {V::statusFontPushButton, push, V::fontsPageCanvas, 5, 26, 1, 1, 682, startsGroup},
  // the colours page
  {V::colorsPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::groundGroupBox, box, V::colorsPageCanvas, 3, 2, 5, 7, 685, 0},
  {V::groundCanvas, set, V::colorsPageCanvas, 4, 5, 3, 3, 0, 0},
  {V::foregroundRadioButton, radio, V::groundCanvas, inSet, 0, 0, 0, 686, startsGroup},
  {V::backgroundRadioButton, radio, V::groundCanvas, inSet, 0, 0, 0, 687, noTab},
  {V::areaGroupBox, box, V::colorsPageCanvas, 3, 10, 5, 14, 688, 0},
  {V::areaComboBox, combo, V::colorsPageCanvas, 4, 13, 3, 9, 0, startsGroup | readOnlyList},
  {V::defaultColorsPushButton, push, V::colorsPageCanvas, 4, 25, 1, 1, 694, startsGroup | mnemonic},
  {V::colorGroupBox, box, V::colorsPageCanvas, 9, 2, 11, 22, 695, 0},
  {V::colorOrRGBCanvas, set, V::colorsPageCanvas, 10, 5, 7, 1, 0, 0},
  {V::colorRadioButton, radio, V::colorOrRGBCanvas, inSet, 0, 0, 0, 696, startsGroup},
  {V::rgbRadioButton, radio, V::colorOrRGBCanvas, inSet, 0, 0, 0, 697, noTab},
  {V::colorStaticText, label, V::colorsPageCanvas, 10, 7, 2, 1, 689, noGroupNoTab},
  {V::colorComboBox, combo, V::colorsPageCanvas, 12, 7, 7, 1, 0, startsGroup | readOnlyList},
  {V::rgbGroupBox, box, V::colorsPageCanvas, 10, 10, 7, 9, 715, 0},
  {V::redStaticText, label, V::colorsPageCanvas, 11, 13, 1, 1, 718, 0},
  {V::greenStaticText, label, V::colorsPageCanvas, 11, 15, 1, 1, 716, 0},
  {V::blueStaticText, label, V::colorsPageCanvas, 11, 17, 1, 1, 717, 0},
  {V::redSpinButton, spin, V::colorsPageCanvas, 14, 13, 1, 1, 0, startsGroup},
  {V::greenSpinButton, spin, V::colorsPageCanvas, 14, 15, 1, 1, 0, startsGroup},
  {V::blueSpinButton, spin, V::colorsPageCanvas, 14, 17, 1, 1, 0, startsGroup},
  {V::colorTestEntryField, entry, V::colorsPageCanvas, 14, 20, 1, 3, 719, noGroupNoTab | readOnlyField},
  // the trace page
  {V::tracePageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::traceGroupBox, box, V::tracePageCanvas, 2, 2, 4, 13, 722, 0},
  {V::clientEuiTraceCheckBox, check, V::tracePageCanvas, 4, 5, 1, 1, 723, startsGroup},
  {V::mpEuiTraceCheckBox, check, V::tracePageCanvas, 4, 7, 1, 1, 724, noGroupNoTab},
  {V::apiTraceCheckBox, check, V::tracePageCanvas, 4, 9, 1, 1, 725, noGroupNoTab},
  {V::dataStreamTraceCheckBox, check, V::tracePageCanvas, 4, 11, 1, 1, 726, noGroupNoTab},
  {V::serverTraceCheckBox, check, V::tracePageCanvas, 4, 13, 1, 1, 727, noGroupNoTab},
  {V::traceFileGroupBox, box, V::tracePageCanvas, 2, 16, 4, 5, 728, 0},
  {V::traceFileEntryField, entry, V::tracePageCanvas, 4, 19, 1, 1, 0, startsGroup},
  {V::traceNote1StaticText, label, V::tracePageCanvas, 2, 22, 5, 1, 732, noGroupNoTab},
  {V::traceNote2StaticText, label, V::tracePageCanvas, 2, 23, 5, 1, 729, noGroupNoTab},
  {V::traceNote3StaticText, label, V::tracePageCanvas, 2, 24, 5, 1, 730, 0},
  {V::traceNote4StaticText, label, V::tracePageCanvas, 2, 25, 5, 1, 731, 0},
  // the processing page
  {V::processingPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::confirmGroupBox, box, V::processingPageCanvas, 2, 2, 9, 6, 735, 0},
  {V::confirmOnOKLeaveCheckBox, check, V::processingPageCanvas, 3, 5, 7, 1, 736, startsGroup},
  {V::confirmOnOKRestoreCheckBox, check, V::processingPageCanvas, 3, 6, 7, 1, 737, noGroupNoTab},
  {V::checkingErrorsGroupBox, box, V::processingPageCanvas, 2, 9, 9, 6, 738, 0},
  {V::popUpCheckingErrorsOnAcceptCheckBox, check, V::processingPageCanvas, 3, 12, 7, 1, 739, startsGroup},
  {V::popUpCheckingErrorsOnRouteToTelexCheckBox, check, V::processingPageCanvas, 3, 13, 7, 1, 740, noGroupNoTab},
  {V::defaultProcessingPushButton, push, V::processingPageCanvas, 2, 17, 2, 1, 741, mnemonic},
  // the interaction page
  {V::interactionPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::automaticOptionFillCanvas, set, V::interactionPageCanvas, 2, 2, 4, 1, 743, 0},
  {V::automaticOptionFill1RadioButton, radio, V::automaticOptionFillCanvas, inSet, 0, 0, 0, 744, startsGroup},
  {V::automaticOptionFill2RadioButton, radio, V::automaticOptionFillCanvas, inSet, 0, 0, 0, 745, 0},
  {V::automaticOptionFill3RadioButton, radio, V::automaticOptionFillCanvas, inSet, 0, 0, 0, 746, 0},
  {V::rsDisplayCanvas, set, V::interactionPageCanvas, 2, 4, 4, 1, 747, 0},
  {V::rsDisplay1RadioButton, radio, V::rsDisplayCanvas, inSet, 0, 0, 0, 748, startsGroup},
  {V::rsDisplay2RadioButton, radio, V::rsDisplayCanvas, inSet, 0, 0, 0, 749, 0},
  {V::powerTypingCanvas, set, V::interactionPageCanvas, 2, 6, 4, 1, 750, 0},
  {V::powerTyping1RadioButton, radio, V::powerTypingCanvas, inSet, 0, 0, 0, 751, startsGroup},
  {V::powerTyping2RadioButton, radio, V::powerTypingCanvas, inSet, 0, 0, 0, 752, 0},
  {V::screenControlCheckCanvas, set, V::interactionPageCanvas, 2, 8, 4, 1, 753, 0},
  {V::screenControlCheck1RadioButton, radio, V::screenControlCheckCanvas, inSet, 0, 0, 0, 754, startsGroup},
  {V::screenControlCheck2RadioButton, radio, V::screenControlCheckCanvas, inSet, 0, 0, 0, 755, 0},
  {V::screenControlCheck3RadioButton, radio, V::screenControlCheckCanvas, inSet, 0, 0, 0, 756, 0},
  // the fields display page: its grid follows the table
  {V::fieldsDisplayPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::fieldsDisplayGroupBox, box, V::fieldsDisplayPageCanvas, 2, 2, 17, 18, 759, 0},
  {V::msgAuthorizeStaticText, label, V::fieldsDisplayPageCanvas, 3, 8, 1, 1, 760, 0},
  {V::msgCreateStaticText, label, V::fieldsDisplayPageCanvas, 3, 9, 1, 1, 761, 0},
  {V::msgDispatchStaticText, label, V::fieldsDisplayPageCanvas, 3, 10, 1, 1, 762, 0},
  {V::msgDisplayStaticText, label, V::fieldsDisplayPageCanvas, 3, 11, 1, 1, 763, 0},
  {V::msgEditStaticText, label, V::fieldsDisplayPageCanvas, 3, 12, 1, 1, 764, 0},
  {V::msgRetypeStaticText, label, V::fieldsDisplayPageCanvas, 3, 13, 1, 1, 765, 0},
  {V::requestHeading1StaticText, label, V::fieldsDisplayPageCanvas, 3, 5, 1, 1, 766, 0},
  {V::requestHeading2StaticText, label, V::fieldsDisplayPageCanvas, 3, 6, 1, 1, 767, 0},
  {V::onlyFieldsWithDataHeading1StaticText, label, V::fieldsDisplayPageCanvas, 6, 5, 5, 1, 768, 0},
  {V::onlyFieldsWithDataHeading2StaticText, label, V::fieldsDisplayPageCanvas, 6, 6, 5, 1, 769, 0},
  {V::collapsedHeading1StaticText, label, V::fieldsDisplayPageCanvas, 13, 5, 5, 1, 770, 0},
  {V::collapsedHeading2StaticText, label, V::fieldsDisplayPageCanvas, 13, 6, 5, 1, 771, 0},
  {V::tmpDisplayStaticText, label, V::fieldsDisplayPageCanvas, 3, 15, 1, 1, 772, 0},
  {V::tmpEditStaticText, label, V::fieldsDisplayPageCanvas, 3, 16, 1, 1, 773, 0},
};
// clang-format on

// The rows of the fields display grid.
constexpr unsigned long fieldsRows[] = {8, 9, 10, 11, 12, 13, 15, 16};

// Kept apart from the first table because the fields display grid is built between the two. Rows
// here may use as parent any window of the first table. The two canvases with parent 0 go to the
// client canvas, into rows 3 and 4 below the notebook in row 2.
const Spec keysAndButtons[] = {
  {V::defaultFieldsDisplayPushButton, push, V::fieldsDisplayPageCanvas, 3, 18, 1, 1, 774, mnemonic},
  {V::separatorStaticText, label, V::fieldsDisplayPageCanvas, 3, 14, 1, 1, 775, 0},
  // the keys page
  {V::keysPageCanvas, page, 0, 0, 0, 0, 0, 0, 0},
  {V::actionKeysGroupBox, box, V::keysPageCanvas, 2, 2, 9, 8, 778, 0},
  {V::actionStaticText, label, V::keysPageCanvas, 3, 5, 1, 1, 779, 0},
  {V::actionKeyStaticText, label, V::keysPageCanvas, 5, 5, 5, 1, 780, 0},
  {V::actionComboBox, combo, V::keysPageCanvas, 3, 6, 1, 3, 0, startsGroup | readOnlyList},
  {V::actionKeyComboBox, combo, V::keysPageCanvas, 5, 6, 1, 1, 0, startsGroup | readOnlyList},
  {V::actionShiftCheckBox, check, V::keysPageCanvas, 7, 6, 1, 1, 811, startsGroup},
  {V::actionCtrlCheckBox, check, V::keysPageCanvas, 8, 6, 1, 1, 812, 0},
  {V::actionAltCheckBox, check, V::keysPageCanvas, 9, 6, 1, 1, 813, 0},
  {V::defaultActionsCanvas, set, V::keysPageCanvas, 5, 8, 5, 1, 0, 0},
  {V::defaultActionsPushButton, push, V::defaultActionsCanvas, inSet, 0, 0, 0, 815, startsGroup | mnemonic},
  {V::stringKeysGroupBox, box, V::keysPageCanvas, 2, 11, 18, 12, 816, 0},
  {V::stringStaticText, label, V::keysPageCanvas, 3, 14, 1, 1, 817, 0},
  {V::stringKeyStaticText, label, V::keysPageCanvas, 5, 14, 5, 1, 818, 0},
  {V::stringTextStaticText, label, V::keysPageCanvas, 5, 17, 5, 1, 819, 0},
  {V::stringComboBox, combo, V::keysPageCanvas, 3, 15, 1, 7, 0, startsGroup | simpleList},
  {V::stringKeyComboBox, combo, V::keysPageCanvas, 5, 15, 1, 1, 0, startsGroup | readOnlyList},
  {V::stringShiftCheckBox, check, V::keysPageCanvas, 7, 15, 1, 1, 847, startsGroup},
  {V::stringCtrlCheckBox, check, V::keysPageCanvas, 8, 15, 1, 1, 848, 0},
  {V::stringAltCheckBox, check, V::keysPageCanvas, 9, 15, 1, 1, 849, 0},
  {V::stringTextMultiLineEdit, edit, V::keysPageCanvas, 5, 18, 14, 2, 0, startsGroup},
  {V::stringButtonsCanvas, set, V::keysPageCanvas, 5, 21, 14, 1, 0, 0},
  {V::addStringPushButton, push, V::stringButtonsCanvas, inSet, 0, 0, 0, 851, startsGroup | mnemonic},
  {V::removeStringPushButton, push, V::stringButtonsCanvas, inSet, 0, 0, 0, 853, noGroupNoTab | mnemonic},
  {V::updateStringPushButton, push, V::stringButtonsCanvas, inSet, 0, 0, 0, 855, noGroupNoTab | mnemonic},
  // below the notebook
  {V::saveSettingsCanvas, set, 0, 2, 3, 1, 1, 0, 0},
  {V::saveSettingsCheckBox, check, V::saveSettingsCanvas, inSet, 0, 0, 0, 856, startsGroup | mnemonic},
  {V::buttonsCanvas, set, 0, 2, 4, 1, 1, 0, 0},
  {V::oKPushButton, push, V::buttonsCanvas, inSet, 0, 0, 0, 857, startsGroup | mnemonic},
  {V::cancelPushButton, push, V::buttonsCanvas, inSet, 0, 0, 0, 858, noGroupNoTab | mnemonic | cancels},
  {V::helpPushButton, push, V::buttonsCanvas, inSet, 0, 0, 0, 859, noGroupNoTab | opensHelp},
};

// The spacing cells (the default cell size) and the expandable columns and rows of a page.
struct PageTracks {
  // Must name a page canvas that the tables build, since its columns and rows are set through the
  // multi-cell canvas found under this offset.
  unsigned long canvas;
  // An initializer_list only refers to its numbers. They last here because the static table is
  // initialized in place; a row filled inside a function from a local list would be left pointing
  // at nothing.
  std::initializer_list<unsigned long> spacingColumns, spacingRows, expandableColumns, expandableRows;
};
// A track may stand in two lists: column 3 of the view page is first given the default cell's
// width and is then made expandable at the width the canvas reports. For a track that is only
// expandable, such as column 3 of the fonts page, that is the width the canvas already had.
const PageTracks pageTracks[] = {
    {V::viewPageCanvas, {1, 3, 5}, {20}, {3}, {}},
    {V::printerPageCanvas, {6, 8}, {13}, {6}, {}},
    {V::fontsPageCanvas, {7}, {27}, {3, 5}, {}},
    {V::colorsPageCanvas, {19}, {25}, {}, {}},
    {V::tracePageCanvas, {7}, {25}, {4, 6}, {}},
    {V::processingPageCanvas, {11}, {21}, {3, 5, 7, 9}, {19}},
    {V::interactionPageCanvas, {6}, {10}, {3, 4}, {}},
    {V::fieldsDisplayPageCanvas, {}, {19}, {19}, {}},
    {V::keysPageCanvas, {20}, {23}, {3, 15}, {18}},
};

using kytsvc::resourceText;

// Starts from the class's default style and then applies the marks in a fixed order. A row with
// both startsGroup and noGroupNoTab would end without group and tab stop, because the removal
// comes later. The mark mnemonic has no part here; it is used when the label is set.
HStyle styleOf(Kind kind, unsigned marks) {
  HStyle style;
  switch (kind) {
  case check: style = HCheckBox::defaultStyle(); break;
  case radio: style = HRadioButton::defaultStyle(); break;
  case push: style = HPushButton::defaultStyle(); break;
  case entry: style = HEntryField::defaultStyle(); break;
  case combo:
    // Takes the simple type out of the default before choosing, so that the two list types cannot
    // end up set together.
    style = (HComboBox::defaultStyle() & ~HComboBox::simpleType) |
            ((marks & simpleList) ? HComboBox::simpleType : HComboBox::readOnlyDropDownType);
    break;
  case spin: style = HNumericSpinButton::defaultStyle(); break;
  case edit:
    style = HMultiLineEdit::defaultStyle() | HMultiLineEdit::horizontalScroll |
            HMultiLineEdit::verticalScroll | HMultiLineEdit::ignoreTab;
    break;
  // Pages, group boxes, labels and set canvases get no more than visibility here. For a page even
  // that goes unused, since makePage brings its own style.
  default: style = HWindow::visible; break;
  }
  if (marks & startsGroup) style = style | HWindow::group | HWindow::tabStop;
  // Takes both bits off whatever the class's default had set, so the control joins the group
  // opened before it.
  if (marks & noGroupNoTab) style = style & ~(HWindow::group | HWindow::tabStop);
  // Keeps the group bit and removes only the tab stop, as for the second radio button in the
  // colour page's set canvases.
  if (marks & noTab) style = style & ~HWindow::tabStop;
  // The bits from here on belong to one class each: readOnly to entry fields, help and cancel to
  // push buttons. The kind is not checked, so a table row must carry only the marks that suit its
  // kind.
  if (marks & readOnlyField) style = style | HEntryField::readOnly;
  if (marks & opensHelp) style = style | HPushButton::help | HButton::noPointerFocus;
  if (marks & cancels) style = style | HPushButton::cancel;
  return style;
}

// Tries the three bases that take a text, one after the other. A window that is none of them keeps
// no label and nothing is reported, so a text number in the row of such a kind has no effect.
void setLabel(HWindow& window, const HString& label) {
  if (auto* control = dynamic_cast<HTextControl*>(&window)) control->setText(label);
  else if (auto* box = dynamic_cast<HGroupBox*>(&window)) box->setText(label.c_str());
  else if (auto* canvas = dynamic_cast<HSetCanvas*>(&window)) canvas->setText(label.c_str());
}

// Both ends are included: 690 to 692 adds three items. The texts of one list must therefore have
// consecutive numbers in the order in which the list is to show them.
void addItems(HBaseComboBox& box, unsigned long first, unsigned long last) {
  for (unsigned long number = first; number <= last; ++number)
    box.addAsLast(resourceText(number).c_str());
}

} // namespace

// Makes a control with the parent also as its owner and with an empty rectangle; a canvas or a
// later sizing gives it its place. The reference returned is valid as long as controls_ holds the
// window.
template <class T, class... Extra>
T& KytCProfileView::make(unsigned long offset, HWindow* parent, const HStyle& style, Extra... extra) {
  auto window = std::make_unique<T>(id() + offset, parent, parent, HRectangle(), style, extra...);
  T& made = *window;
  // The plain pointer is taken before the move below, which empties the unique_ptr. Moving the
  // ownership leaves the window itself where it is, so the pointer in the map stays good.
  byOffset_[offset] = window.get();
  controls_.push_back(std::move(window));
  return made;
}

// A page canvas is a child of the notebook's page area and not of the client canvas, so the
// notebook must exist before the first page row is built.
HMultiCellCanvas& KytCProfileView::makePage(unsigned long offset) {
  return make<HMultiCellCanvas>(offset, notebook().pageArea(), HMultiCellCanvas::defaultStyle());
}

// Takes an offset, not a window id. An offset that was not built gives null, which many callers
// use without a test; the loop over the interaction page's radio buttons in makeConnections relies
// on the null to pass over gaps.
HWindow* KytCProfileView::control(unsigned long offset) const {
  auto found = byOffset_.find(offset);
  return found == byOffset_.end() ? nullptr : found->second;
}

// The order matters: the controls come first, because the pages, the handlers and the notebook's
// size all need the notebook. The connections are not made here but in initializePart, so nothing
// done in this constructor runs through them.
KytCProfileView::KytCProfileView(HKzBooleanPart* localIndicator, unsigned long windowId,
                                 HWindow* parent, HWindow* owner, const HRectangle& rect,
                                 const HStyle& style, const char* title, HPrintSpooler* spooler)
    : HFrameWindow(windowId, parent, owner, rect, style, title),
      connections_(std::make_unique<HKzConnectionList>()), printSpooler_(spooler) {
  // Has to come before any call of notebook() or control() below.
  buildControls();
  deleteWhenClosed();
  messageBox_ = std::make_unique<KytCMessageBox>(this);
  // One object for the life of the view: the bindings keep references to it, so it must not be
  // replaced while connections exist.
  workingProfile_ = std::make_unique<KytCProfile>(HWindowSystem::desktopWindow(), nullptr);
  fontDialog_.setOwner(this);
  addPages();
  notebookTabHelpHandler_ = std::make_unique<KytCNotebookTabHelpHandler>();
  notebookTabHelpHandler_->handleEventsFor(&notebook());
  keyboardHandler_ = std::make_unique<KytCProfileViewKeyboardHandler>(this);
  keyboardHandler_->handleEventsFor(&notebook());
  notebook().setTabSize(HSize(130, 35));
  frameHandler_ = std::make_unique<KytCFrameHandler>();
  frameHandler_->handleEventsFor(this);
  postHandler_ = std::make_unique<KytCPostHandler>();
  postHandler_->handleEventsFor(this);
  setHelpId(helpPanel);
  // The client canvas has an id of its own, so the subtraction yields the key under which
  // buildControls stored it. Both places must subtract in the same way.
  setClient(control(clientCanvasId - windowId));
  setFocus();
  try {
    helpWindow_ =
        std::make_unique<HHelpWindow>(this, resourceText(528).c_str(), resourceText(860).c_str());
  } catch (const HException& error) {
    // The notebook serves without its help panels.
    HException(error).logExceptionData();
  }
  // Set before the view observes this variable, so the first target is not passed on as a
  // LocalIndicator notification.
  localIndicator_.setTarget(localIndicator);
  init();
}

// Takes everything down against the order of building. Connections go first, then observers and
// handlers while their windows still exist, then the help window, the profile and the message box.
// The controls go last, newest first, so a child made after its parent is deleted before it.
KytCProfileView::~KytCProfileView() {
  term();
  // The connections' functions hold references to the working profile and the controls, so none of
  // them may be left when those are deleted.
  connections_.reset();
  // The same five parts as in initializePart; a part added to one list must be added to the other.
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           control(oKPushButton), &profile_, control(showTitleUseridCheckBox),
           control(showTitleServerCheckBox), &localIndicator_})
    part->removeObserver(*this);
  // Each handler stops listening before it is deleted, or the window would keep a pointer to a
  // deleted handler.
  frameHandler_->stopHandlingEventsFor(this);
  postHandler_->stopHandlingEventsFor(this);
  notebookTabHelpHandler_->stopHandlingEventsFor(&notebook());
  keyboardHandler_->stopHandlingEventsFor(&notebook());
  frameHandler_.reset();
  postHandler_.reset();
  notebookTabHelpHandler_.reset();
  keyboardHandler_.reset();
  helpWindow_.reset();
  workingProfile_.reset();
  messageBox_.reset();
  while (!controls_.empty()) controls_.pop_back();
}

// Builds from the outside in: client canvas, view port, notebook, first table, grid, second table.
// The sizes of the page tracks and the settings of single controls follow, since they look up
// controls that must already be there.
void KytCProfileView::buildControls() {
  // The client canvas has a fixed id; it is kept among the controls by its offset.
  auto canvasWindow = std::make_unique<HMultiCellCanvas>(clientCanvasId, this, this);
  HMultiCellCanvas& client = *canvasWindow;
  // This window does not pass through make, which would add the offset to the view's id, so it is
  // entered in the map and the list by hand.
  byOffset_[clientCanvasId - id()] = canvasWindow.get();
  controls_.push_back(std::move(canvasWindow));
  auto& port = make<HViewPort>(notebookViewPort, &client, HViewPort::defaultStyle());
  auto& book = make<HNotebook>(settingsNotebook, &port,
                               HNotebook::defaultStyle() | HNotebook::majorTabs |
                                   HNotebook::pageButtons | HNotebook::statusLine |
                                   HWindow::group | HWindow::tabStop);
  book.setHelpId(helpPanel);
  book.sizeTo(HSize(823, 533));
  client.addToCell(&port, 2, 2);
  const HSize cell = HMultiCellCanvas::defaultCell();
  const auto w = static_cast<unsigned long>(cell.width());
  const auto h = static_cast<unsigned long>(cell.height());
  // Columns 1 and 3 and rows 1 and 5 are margins of one default cell. Column 2 and row 2, where
  // the notebook stands, take up the space when the window grows. Rows 3 and 4, with the check box
  // and the buttons, are given no size here.
  client.setColumnWidth(1, w).setColumnWidth(2, w, true).setColumnWidth(3, w);
  client.setRowHeight(1, h).setRowHeight(2, h, true).setRowHeight(5, h);

  // Makes one control from its table row, places it and labels it. The label comes after the
  // switch because setLabel needs the finished window to find out which kind of text it takes.
  auto build = [this, &client](const Spec& s) {
    HWindow* parent = s.parent ? control(s.parent) : &client;
    const HStyle style = styleOf(s.kind, s.marks);
    HWindow* made = nullptr;
    switch (s.kind) {
    // Ignores the row's parent and style: the parent number 0 would otherwise mean the client
    // canvas.
    case page: made = &makePage(s.offset); break;
    case box: made = &make<HGroupBox>(s.offset, parent, style); break;
    case check: made = &make<HCheckBox>(s.offset, parent, style); break;
    case radio: made = &make<HRadioButton>(s.offset, parent, style); break;
    case push: made = &make<HPushButton>(s.offset, parent, style); break;
    case entry: made = &make<HEntryField>(s.offset, parent, style); break;
    case label: made = &make<HStaticText>(s.offset, parent, style); break;
    case combo: made = &make<HComboBox>(s.offset, parent, style); break;
    case set: made = &make<HSetCanvas>(s.offset, parent, style); break;
    case spin: made = &make<HNumericSpinButton>(s.offset, parent, style); break;
    case edit: made = &make<HMultiLineEdit>(s.offset, parent, style); break;
    }
    // Cells count only when the row names a column and the parent is a multi-cell canvas. Children
    // of a set canvas are left to that canvas, so a cell given there by mistake would have no
    // effect.
    if (s.column != inSet)
      if (auto* cells = dynamic_cast<HMultiCellCanvas*>(parent))
        cells->addToCell(made, s.column, s.row, s.columns, s.rows);
    if (s.text) {
      const HString label = resourceText(s.text);
      // Only rows marked mnemonic have their text translated; the others show the resource text as
      // it was read.
      setLabel(*made, (s.marks & mnemonic) ? HKzMnemonicString::translateMnemonic(label) : label);
    }
  };
  // Must run before the grid, whose canvases are children of the fields display page made here.
  for (const Spec& s : specs) build(s);
  // The fields display grid: a one-deck set canvas per check box.
  unsigned long offset = fieldsDisplayFirstCanvas;
  auto& fields = control<HMultiCellCanvas>(fieldsDisplayPageCanvas);
  // Each cell uses two offsets, the canvas and then its check box, so row r and column c, both
  // counted from 0, have their box at the first offset + 4r + 2c + 1. Grid row 15 is r = 6, and
  // its second box is at 24 + 2 + 1 = 27, the one flagOf binds to DisplayCollapsedTmpDisplay. The
  // eight rows take 32 offsets in all, and no other control may use one of them.
  for (unsigned long row : fieldsRows)
    for (unsigned long column : {6UL, 13UL}) {
      auto& canvas = make<HSetCanvas>(offset, &fields, HSetCanvas::defaultStyle());
      // The different margins set the check boxes apart from the left edge of their five columns,
      // by 60 in the first block and by 70 in the second.
      canvas.setMargin(HSize(column == 6 ? 60 : 70, 11));
      fields.addToCell(&canvas, column, row, 5, 1);
      // The first box of each grid row starts a group and is a tab stop; the second keeps the
      // plain default style.
      make<HCheckBox>(offset + 1, &canvas,
                      column == 6 ? HCheckBox::defaultStyle() | HWindow::group | HWindow::tabStop
                                  : HCheckBox::defaultStyle());
      offset += 2;
    }
  // Runs after the grid, so the separator and the default button of the fields display page are
  // created later than its check boxes.
  for (const Spec& s : keysAndButtons) build(s);

  for (const PageTracks& tracks : pageTracks) {
    auto& canvas = control<HMultiCellCanvas>(tracks.canvas);
    for (unsigned long column : tracks.spacingColumns) canvas.setColumnWidth(column, w);
    for (unsigned long row : tracks.spacingRows) canvas.setRowHeight(row, h);
    // The present width is passed again because the call that makes a column expandable also sets
    // its width.
    for (unsigned long column : tracks.expandableColumns)
      canvas.setColumnWidth(column, canvas.columnWidth(column), true);
    for (unsigned long row : tracks.expandableRows) canvas.setRowHeight(row, canvas.rowHeight(row), true);
  }

  // The settings the table does not hold.
  for (unsigned long field : {standardFontEntryField, standardMonoFontEntryField,
                              mpMonoFontEntryField, statusFontEntryField}) {
    control<HEntryField>(field).setLimit(12).disableInsertMode();
  }
  control<HEntryField>(colorTestEntryField).setLimit(5).disableInsertMode();
  control<HEntryField>(traceFileEntryField).setLimit(255);
  // The choices from here on are made before any connection exists, so they call none of the
  // handlers that makeConnections ties to these controls.
  control<HRadioButton>(foregroundRadioButton).select();
  auto& area = control<HComboBox>(areaComboBox);
  area.setLimit(27);
  addItems(area, 690, 692);
  area.select(1);
  auto& colour = control<HComboBox>(colorComboBox);
  colour.setLimit(10);
  // Texts 698 to 714 give 17 colours.
  addItems(colour, 698, 714);
  colour.select(1);
  for (unsigned long spinner : {redSpinButton, greenSpinButton, blueSpinButton})
    control<HNumericSpinButton>(spinner).setRange(HRange(0, 255));
  auto& action = control<HComboBox>(actionComboBox);
  action.setLimit(15);
  addItems(action, 781, 783);
  action.select(1);
  auto& actionKey = control<HComboBox>(actionKeyComboBox);
  actionKey.setLimit(2);
  // Texts 785 to 810 give 26 keys, as many as 821 to 846 give for the string keys below.
  addItems(actionKey, 785, 810);
  // The list's own text stands until the profile's key is shown.
  actionKey.setText(resourceText(784).c_str());
  control<HComboBox>(stringComboBox).setLimit(20);
  auto& stringKey = control<HComboBox>(stringKeyComboBox);
  stringKey.setLimit(2);
  addItems(stringKey, 821, 846);
  stringKey.setText(resourceText(820).c_str());
  control(titleGroupBox)->setHelpId(809);
  control(toolbarGroupBox)->setMinimumSize(HSize(465, 98));
  control(flyoverGroupBox)->setMinimumSize(HSize(465, 69));
  control(colorOrRGBCanvas)->setMinimumSize(HSize(172, 44));
  control(separatorStaticText)->setMinimumSize(HSize(0, 5));
  for (unsigned long canvas : {automaticOptionFillCanvas, rsDisplayCanvas, powerTypingCanvas,
                               screenControlCheckCanvas})
    control<HSetCanvas>(canvas).setMargin(HSize(9, 0));
  control<HSetCanvas>(defaultActionsCanvas).setMargin(HSize()).setPad(HSize());
  control<HSetCanvas>(stringButtonsCanvas).setMargin(HSize());
  control(saveSettingsCheckBox)->setHelpId(807);
  auto& ok = control<HPushButton>(oKPushButton);
  ok.enableDefault();
  ok.setHelpId(806);
  control(cancelPushButton)->setHelpId(803);
  control(helpPushButton)->setHelpId(805);
}

// Adds the pages in the order of the table and keeps the id the notebook gives each, since turning
// to a page needs that id and not the index. All page canvases must have been built by then.
void KytCProfileView::addPages() {
  HNotebook& book = notebook();
  for (int i = 0; i < pageCount; ++i) {
    const PageSpec& p = pages[i];
    HWindow* canvas = control(p.canvas);
    if (p.help) canvas->setHelpId(p.help);
    pageIds_[i] = book.addPage(canvas, p.tab ? resourceText(p.tab) : HString(), p.tab != 0,
                               resourceText(p.status));
  }
  book.turnToPage(pageIds_[viewPage]);
}

// A point and a size, not two corners: the window starts at 23, 44 and is 882 wide and 704 high,
// which leaves room around the notebook's 823 by 533.
HRectangle KytCProfileView::defaultFramingSpec() {
  return HRectangle(HPoint(23, 44), HSize(882, 704));
}

HStyle KytCProfileView::defaultStyle() {
  return (HFrameWindow::defaultStyle() & ~minimizeButton) | dialogBackground | maximizeButton |
         sizingBorder | systemMenu;
}

HString KytCProfileView::defaultTitle() { return resourceText(650); }

// To be called once, after construction. The connections must exist before readyId is raised,
// because the operations that fill the controls run as its listeners. A second call would add
// every connection again, and each click would then act twice.
KytCProfileView& KytCProfileView::initializePart() {
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           control(oKPushButton), &profile_, control(showTitleUseridCheckBox),
           control(showTitleServerCheckBox), &localIndicator_})
    part->addObserver(*this);
  // The profile is initialized before the connections are made, since their first copies carry its
  // values to the controls.
  workingProfile_->initializePart();
  makeConnections();
  notify(readyId);
  return *this;
}

// The connection keeps this view's pointer and the operation, so the list must be gone before the
// view is; the destructor sees to that.
void KytCProfileView::onClick(HKzConnectionList& list, unsigned long offset,
                              void (KytCProfileView::*operation)()) {
  addEventConnection(list, *control(offset), HButton::buttonClickId,
                     [this, operation](const HNotificationEvent&) { (this->*operation)(); });
}

namespace {

// The check boxes bound to the working profile's flags.
struct FlagBinding {
  // The profile's flags are numbers: bindFlags takes anything but 0 as set and writes 1 or 0. The
  // id is the notification by which the profile tells that this flag has changed.
  unsigned long offset;
  long (KytCProfile::*get)() const;
  KytCProfile& (KytCProfile::*set)(long);
  HNotificationId id;
};

// The name is given twice because the preprocessor cannot change the case of a letter: Name
// completes is... and enable..., name completes the id. As box is pasted as text after V::, an
// expression such as fieldsDisplayFirstCanvas + 1 works as well.
#define KYTC_FLAG(box, Name, name)                                                                 \
  FlagBinding{V::box, &KytCProfile::is##Name, &KytCProfile::enable##Name, KytCProfile::name##Id}

// The table is built at the first call and searched from the top. In the grid's rows the offsets
// follow buildControls: 4r + 1 for only fields with data and 4r + 3 for collapsed, so a change in
// the order of the grid must be made in both places.
const FlagBinding& flagOf(unsigned long offset) {
  static const FlagBinding flags[] = {
      KYTC_FLAG(showTitleServerCheckBox, ShowTitleServer, showTitleServer),
      KYTC_FLAG(showTitleUseridCheckBox, ShowTitleUserid, showTitleUserid),
      KYTC_FLAG(showFlyoverShortCheckBox, ShowFlyoverShort, showFlyoverShort),
      KYTC_FLAG(showToolbarTextCheckBox, ShowToolbarText, showToolbarText),
      KYTC_FLAG(showToolbarGraphicCheckBox, ShowToolbarGraphic, showToolbarGraphic),
      KYTC_FLAG(serverTraceCheckBox, ServerTrace, serverTrace),
      KYTC_FLAG(dataStreamTraceCheckBox, DataStreamTrace, dataStreamTrace),
      KYTC_FLAG(clientEuiTraceCheckBox, ClientEuiTrace, clientEuiTrace),
      KYTC_FLAG(mpEuiTraceCheckBox, MpEuiTrace, mpEuiTrace),
      KYTC_FLAG(apiTraceCheckBox, ApiTrace, apiTrace),
      KYTC_FLAG(saveSettingsCheckBox, SaveSettings, saveSettings),
      KYTC_FLAG(confirmOnOKLeaveCheckBox, ConfirmOnOKLeave, confirmOnOKLeave),
      KYTC_FLAG(confirmOnOKRestoreCheckBox, ConfirmOnOKRestore, confirmOnOKRestore),
      KYTC_FLAG(popUpCheckingErrorsOnAcceptCheckBox, PopUpCheckingErrorsOnAccept, popUpCheckingErrorsOnAccept),
      KYTC_FLAG(popUpCheckingErrorsOnRouteToTelexCheckBox, PopUpCheckingErrorsOnRouteToTelex, popUpCheckingErrorsOnRouteToTelex),
      // The fields display grid, row by row: only fields with data, then collapsed.
      KYTC_FLAG(fieldsDisplayFirstCanvas + 1, DisplayOnlyFieldsWithDataMsgAuthorize, displayOnlyFieldsWithDataMsgAuthorize),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 3, DisplayCollapsedMsgAuthorize, displayCollapsedMsgAuthorize),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 5, DisplayOnlyFieldsWithDataMsgCreate, displayOnlyFieldsWithDataMsgCreate),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 7, DisplayCollapsedMsgCreate, displayCollapsedMsgCreate),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 9, DisplayOnlyFieldsWithDataMsgDispatch, displayOnlyFieldsWithDataMsgDispatch),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 11, DisplayCollapsedMsgDispatch, displayCollapsedMsgDispatch),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 13, DisplayOnlyFieldsWithDataMsgDisplay, displayOnlyFieldsWithDataMsgDisplay),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 15, DisplayCollapsedMsgDisplay, displayCollapsedMsgDisplay),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 17, DisplayOnlyFieldsWithDataMsgEdit, displayOnlyFieldsWithDataMsgEdit),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 19, DisplayCollapsedMsgEdit, displayCollapsedMsgEdit),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 21, DisplayOnlyFieldsWithDataMsgRetype, displayOnlyFieldsWithDataMsgRetype),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 23, DisplayCollapsedMsgRetype, displayCollapsedMsgRetype),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 25, DisplayOnlyFieldsWithDataTmpDisplay, displayOnlyFieldsWithDataTmpDisplay),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 27, DisplayCollapsedTmpDisplay, displayCollapsedTmpDisplay),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 29, DisplayOnlyFieldsWithDataTmpEdit, displayOnlyFieldsWithDataTmpEdit),
      KYTC_FLAG(fieldsDisplayFirstCanvas + 31, DisplayCollapsedTmpEdit, displayCollapsedTmpEdit),
  };
  for (const FlagBinding& flag : flags)
    if (flag.offset == offset) return flag;
  // A check box given to bindFlags without a row above is noticed here, while the connections are
  // being made, and not only when it is clicked.
  HALDEN_THROW(HInvalidParameter("No flag is bound to the control."));
}
#undef KYTC_FLAG

// A font of the working profile and its sample field.
struct FontBinding {
  // The entry field whose own font shows the chosen one; it is also the key for the search in
  // fontOf.
  unsigned long field;
  HFont (KytCProfile::*get)() const;
  KytCProfile& (KytCProfile::*set)(const HFont&);
  HNotificationId id;
};

// Works like flagOf: the first row for the field is returned, and a field without a row raises an
// exception.
const FontBinding& fontOf(unsigned long field) {
  static const FontBinding fonts[] = {
      {V::standardFontEntryField, &KytCProfile::standardFont, &KytCProfile::setStandardFont, KytCProfile::standardFontId},
      {V::standardMonoFontEntryField, &KytCProfile::standardMonoFont, &KytCProfile::setStandardMonoFont, KytCProfile::standardMonoFontId},
      {V::mpMonoFontEntryField, &KytCProfile::mpMonoFont, &KytCProfile::setMpMonoFont, KytCProfile::mpMonoFontId},
      {V::statusFontEntryField, &KytCProfile::statusFont, &KytCProfile::setStatusFont, KytCProfile::statusFontId},
  };
  for (const FontBinding& font : fonts)
    if (font.field == field) return font;
  HALDEN_THROW(HInvalidParameter("No font is bound to the field."));
}

} // namespace

// Ties each check box to its flag in both directions: the first function shows the profile's value
// in the box, the second takes the box's state into the profile after a click. The calls' order is
// the order of the connections.
void KytCProfileView::bindFlags(HKzConnectionList& list, std::initializer_list<unsigned long> offsets) {
  KytCProfile& working = *workingProfile_;
  for (unsigned long offset : offsets) {
    // A copy, which the functions below copy again, while the profile and the box are held by
    // reference. Both belong to the view and outlive the connections.
    const FlagBinding flag = flagOf(offset);
    auto& box = control<HCheckBox>(offset);
    list.add(std::make_unique<KytCAttributeBinding>(
        working, flag.id, box, HButton::buttonClickId,
        [&working, &box, flag] { box.select((working.*flag.get)() != 0); },
        [&working, &box, flag] { (working.*flag.set)(box.isSelected() ? 1 : 0); }));
  }
}

// Uses the sample field's own font as the control's value, so setting a new font on the sample is
// enough to bring it into the working profile.
void KytCProfileView::bindFont(HKzConnectionList& list, unsigned long field) {
  KytCProfile& working = *workingProfile_;
  const FontBinding font = fontOf(field);
  HWindow& sample = *control(field);
  list.add(std::make_unique<KytCAttributeBinding>(
      working, font.id, sample, HWindow::fontId,
      [&working, &sample, font] { sample.setFont((working.*font.get)()); },
      [&working, &sample, font] {
        // Equal fonts are not written back. Without this test, a font just copied from the profile
        // to the sample could return to the profile as if it were a new choice.
        if (!KytCProfile::isFontEqual(sample.font(), (working.*font.get)()))
          (working.*font.set)(sample.font());
      }));
}

void KytCProfileView::makeConnections() {
  // The view itself comes first, as it raises readyId and deferSetFocusId, to which connections
  // below listen.
  enableNotification();
  for (const auto& window : controls_) window->enableNotification();
  // These parts are members and not controls, so the loop above does not reach them. A new part
  // that serves as a source of connections belongs in this list.
  for (HStandardNotifier* part : std::initializer_list<HStandardNotifier*>{
           &profile_, &fontDialog_, &fontDialogOkPart_, &printerOptionPart_, &localIndicator_})
    part->enableNotification();
  KytCProfile& working = *workingProfile_;
  HKzConnectionList& list = *connections_;
  // Operations tied this way run when initializePart raises readyId, in the order of the calls
  // below: intializeView, updatePrinterButtons, updateMPInteractionButtons,
  // fillStringKeyCollection.
  auto onReady = [this, &list](void (KytCProfileView::*operation)()) {
    addEventConnection(list, *this, readyId,
                       [this, operation](const HNotificationEvent&) { (this->*operation)(); });
  };
  // Connections that hear the same event act in the order they are made here; the list's first
  // copies reach only connections made before them.
  onClick(list, oKPushButton, &V::handleOkPressed);
  onReady(&V::intializeView);
  // Turns the dialog's notification into a value that stays, so it can be asked for after the
  // event has passed.
  addEventConnection(list, fontDialog_, HKzFontDialog::okPressedId,
                     [this](const HNotificationEvent&) { fontDialogOkPart_.setValue(true); });
  list.add(std::make_unique<KytCInitialCopy>(
      [this] { workingProfile_->owningWindowVariable().setTarget(this); }));
  // The window's titles, fly-over help, tool bars, fonts, traces and saving of the settings.
  bindFlags(list, {showTitleServerCheckBox, showTitleUseridCheckBox, showFlyoverShortCheckBox,
                   showToolbarTextCheckBox, showToolbarGraphicCheckBox});
  bindFont(list, standardFontEntryField);
  onClick(list, standardFontPushButton, &V::updateStandardFont);
  bindFont(list, mpMonoFontEntryField);
  onClick(list, mpMonoFontPushButton, &V::updateMpMonoFont);
  onClick(list, statusFontPushButton, &V::updateStatusFont);
  bindFont(list, statusFontEntryField);
  bindFlags(list, {serverTraceCheckBox, dataStreamTraceCheckBox, clientEuiTraceCheckBox,
                   mpEuiTraceCheckBox, apiTraceCheckBox});
  bindFont(list, standardMonoFontEntryField);
  onClick(list, standardMonoFontPushButton, &V::updateStandardMonoFont);
  bindFlags(list, {saveSettingsCheckBox});
  // Printing to a printer or to a file, through the option part both radio buttons follow.
  onClick(list, printerRadioButton, &V::handlePrinterPressed);
  onClick(list, printerQueuePushButton, &V::handlePrinterQueuePressed);
  onClick(list, fileRadioButton, &V::handleFilePressed);
  // Joins the profile to the option part; the two radio buttons are joined to the part and not to
  // the profile. A click on the file button sets the part to false, which clears the printer
  // button and brings 0 into the profile.
  list.add(std::make_unique<KytCAttributeBinding>(
      working, KytCProfile::printerOptionId, printerOptionPart_, HKzDataTypePart::valueId,
      [this, &working] { printerOptionPart_.setValue(working.isPrinterOption() != 0); },
      [this, &working] { working.enablePrinterOption(printerOptionPart_.value() ? 1 : 0); }));
  onClick(list, printerPropertiesPushButton, &V::handlePrinterPropertiesPressed);
  onClick(list, printerFontPushButton, &V::handlePrinterFontPressed);
  onReady(&V::updatePrinterButtons);
  auto& printer = control<HRadioButton>(printerRadioButton);
  auto& file = control<HRadioButton>(fileRadioButton);
  // Made after the profile's binding to the part, so the first copy to the buttons shows the value
  // that the profile has already put there.
  list.add(std::make_unique<KytCAttributeBinding>(
      printerOptionPart_, HKzDataTypePart::valueId, printer, HButton::buttonClickId,
      [this, &printer] { printer.select(printerOptionPart_.value()); },
      [this, &printer] { printerOptionPart_.setValue(printer.isSelected()); }));
  // The same part seen the other way round: the file button is selected when the value is false.
  // The two negations must stay together, or a click would bring back the opposite choice.
  list.add(std::make_unique<KytCAttributeBinding>(
      printerOptionPart_, HKzDataTypePart::valueId, file, HButton::buttonClickId,
      [this, &file] { file.select(!printerOptionPart_.value()); },
      [this, &file] { printerOptionPart_.setValue(!file.isSelected()); }));
  auto& traceFile = control<HEntryField>(traceFileEntryField);
  list.add(std::make_unique<KytCAttributeBinding>(
      working, KytCProfile::traceFileId, traceFile, HTextControl::textId,
      [&working, &traceFile] {
        // While the operator types, each change goes to the profile, and its notification comes
        // back here. The text is then already equal and is left alone; setting it anew could
        // disturb the cursor in the field.
        if (traceFile.text() != working.traceFile()) traceFile.setText(working.traceFile());
      },
      [&working, &traceFile] { working.setTraceFile(traceFile.text()); }));
  // One direction only: this connection moves the window when the profile's position changes, but
  // does not carry the window's own moves to the profile.
  addEventConnection(list, working, KytCProfile::setPosId,
                     [this, &working](const HNotificationEvent&) {
                       // A default rectangle is only a place: the window keeps its own.
                       if (!working.setPos().isEmpty()) moveSizeTo(working.setPos());
                     });
  // The colours of each area, by name or by their red, green and blue. A radio group's choice
  // changes by a click on either of its buttons.
  for (unsigned long button : {foregroundRadioButton, backgroundRadioButton})
    onClick(list, button, &V::handleForeOrBackGround);
  // Both buttons call the same operation, since a click on either changes the choice of the whole
  // group.
  for (unsigned long button : {colorRadioButton, rgbRadioButton})
    addEventConnection(list, *control(button), HButton::buttonClickId,
                       [this](const HNotificationEvent&) { handleColorOrRGB(1); });
  // The text of a read-only list changes with its selection.
  addEventConnection(list, *control(colorComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { handleColorChanged(); });
  onClick(list, defaultColorsPushButton, &V::handleDefaultColors);
  // One operation serves all three colours and is not told which of them changed.
  for (unsigned long spinner : {redSpinButton, greenSpinButton, blueSpinButton})
    addEventConnection(list, *control(spinner), HNumericSpinButton::valueId,
                       [this](const HNotificationEvent&) { handleRGBChanged(); });
  addEventConnection(list, *control(areaComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { handleAreaChanged(); });
  onClick(list, cancelPushButton, &V::handleCancelPressed);
  // The editor's confirmations, its checking errors and how it shows the fields.
  bindFlags(list, {confirmOnOKLeaveCheckBox, confirmOnOKRestoreCheckBox,
                   popUpCheckingErrorsOnAcceptCheckBox,
                   popUpCheckingErrorsOnRouteToTelexCheckBox});
  onReady(&V::updateMPInteractionButtons);
  onReady(&V::fillStringKeyCollection);
  std::vector<unsigned long> onlyWithData, collapsed;
  // Row i has its boxes at 4i + 1 and 4i + 3, so the last row, i = 7, gives 29 and 31. The count 8
  // must agree with the number of rows in the grid.
  for (unsigned long i = 0; i < 8; ++i) {
    onlyWithData.push_back(fieldsDisplayFirstCanvas + 4 * i + 1);
    collapsed.push_back(fieldsDisplayFirstCanvas + 4 * i + 3);
  }
  // All boxes of the first kind are bound before those of the second, so the first copies go down
  // one column of the grid and then the other.
  for (unsigned long box : onlyWithData) bindFlags(list, {box});
  for (unsigned long box : collapsed) bindFlags(list, {box});
  // The action keys.
  addEventConnection(list, *control(actionComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { handleActionChanged(); });
  onClick(list, defaultActionsPushButton, &V::handleDefaultActions);
  addEventConnection(list, *control(actionKeyComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { handleActionKeyChanged(); });
  for (unsigned long box : {actionShiftCheckBox, actionCtrlCheckBox, actionAltCheckBox})
    onClick(list, box, &V::handleActionKeyChanged);
  // The string keys: the buttons follow what the operator has chosen and typed.
  addEventConnection(list, *control(stringComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { handleSelectedStringChanged(); });
  // The key list, the three shift boxes and the text field all lead to the same operation, so the
  // buttons are worked out afresh whichever of them changes.
  addEventConnection(list, *control(stringKeyComboBox), HBaseComboBox::selectId,
                     [this](const HNotificationEvent&) { updateMPStringKeyButtons(); });
  for (unsigned long box : {stringShiftCheckBox, stringCtrlCheckBox, stringAltCheckBox})
    onClick(list, box, &V::updateMPStringKeyButtons);
  addEventConnection(list, *control(stringTextMultiLineEdit), HTextControl::textId,
                     [this](const HNotificationEvent&) { updateMPStringKeyButtons(); });
  onClick(list, addStringPushButton, &V::handleAddString);
  onClick(list, removeStringPushButton, &V::handleRemoveString);
  onClick(list, updateStringPushButton, &V::handleUpdateString);
  // The focus is moved by a notification, so an operation can raise it and leave the move to this
  // connection in place of calling setFocus itself.
  addEventConnection(list, *this, deferSetFocusId,
                     [this](const HNotificationEvent&) { control(stringComboBox)->setFocus(); });
  // This list also takes typed text, so it needs a connection for the text beside the one for the
  // selection above.
  addEventConnection(list, *control(stringComboBox), HTextControl::textId,
                     [this](const HNotificationEvent&) { handleComboBoxTextChanged(); });
  for (unsigned long button : {addStringPushButton, removeStringPushButton,
                               updateStringPushButton})
    addEventConnection(list, *control(button), HWindow::focusId, [this](const HNotificationEvent& e) {
      // Data other than 0 is taken as the focus arriving; when a button loses the focus, nothing
      // is done.
      if (e.eventData().asLong() != 0) handlePushButtonsGotFocusEvent();
    });
  // The fields display and the automatic options with their defaults.
  onClick(list, defaultFieldsDisplayPushButton, &V::handleDefaultFieldsDisplay);
  // Goes through all offsets from the first canvas of the interaction page up to the next page's
  // canvas, which is left out. Canvases and unused offsets fail the cast and are passed over. A
  // radio button added with an offset outside this range would not be heard.
  for (unsigned long button = automaticOptionFillCanvas; button < fieldsDisplayPageCanvas; ++button)
    if (dynamic_cast<HRadioButton*>(control(button)))
      onClick(list, button, &V::readMPInteractionButtons);
  onClick(list, defaultProcessingPushButton, &V::handleDefaultProcessing);
  // Comes last, so that each binding is in the list when the first copies are made.
  list.initialize();
}

// Passes on events of the five parts observed since initializePart under the view's own ids, with
// their data, so a listener need not know the controls. A click on the OK button leaves as
// oKPushButtonButtonClickEvent, besides running handleOkPressed through its connection.
HObserver& KytCProfileView::dispatchNotificationEvent(const HNotificationEvent& event) {
  const HStandardNotifier* from = &event.notifier();
  const HNotificationId id = event.notificationId();
  HNotificationId raised = nullptr;
  // Source and id must both match, since several controls raise the same click id. An event that
  // fits no line leaves raised null and goes no further.
  if (from == control(oKPushButton) && id == HButton::buttonClickId) raised = oKPushButtonButtonClickEvent;
  else if (from == &profile_ && id == HKzVariable::targetChangedId) raised = profile;
  else if (from == control(showTitleUseridCheckBox) && id == HButton::buttonClickId) raised = showUserId;
  else if (from == control(showTitleServerCheckBox) && id == HButton::buttonClickId) raised = showServerId;
  else if (from == &localIndicator_ && id == HKzVariable::targetChangedId) raised = LocalIndicator;
  if (raised) notify(raised, event.eventData());
  return *this;
}
