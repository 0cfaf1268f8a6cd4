// The body window's controls, menus, keys and tool bars, its flags, start and end.
#include <kytedit/KytMWFormattedViewWindow.h>

#include "EditorDialogParts.h"
#include "PartConnections.h"

#include <kytedit/KytMWDeleteInsertDialog.h>
#include <kytedit/KytMWFormattedViewHandlers.h>
#include <kytedit/KytMWMessageProcessingController.h>
#include <kytedit/KytMWObjectTrace.h>
#include <kytedit/KytMWPromptDialog.h>

#include <haldenui/HButtons.h>
#include <haldenui/HColor.h>
#include <haldenui/HFlyOverHelp.h>
#include <haldenui/HHelpWindow.h>
#include <haldenui/HMenu.h>
#include <haldenui/HResourceId.h>
#include <haldenui/HTextControl.h>
#include <haldenui/HWindowSystem.h>
#include <kytsvc/KytCCommands.h>
#include <kytsvc/KytCHelpMenu.h>
#include <kytsvc/KytCMenuEntry.h>
#include <kytsvc/KytCProfileForFunction.h>

// Joins the class name and the member name into one string, so insertId becomes
// "KytMWFormattedViewWindow::insertId". The ids stay distinct as long as the member names are.
#define KYT_BODY_ID(name) "KytMWFormattedViewWindow::" #name
const HNotificationId KytMWFormattedViewWindow::deleteId = KYT_BODY_ID(deleteId);
const HNotificationId KytMWFormattedViewWindow::insertId = KYT_BODY_ID(insertId);
const HNotificationId KytMWFormattedViewWindow::openDeleteInsertDialogId = KYT_BODY_ID(openDeleteInsertDialogId);
const HNotificationId KytMWFormattedViewWindow::readCurrentControlFailedId = KYT_BODY_ID(readCurrentControlFailedId);
const HNotificationId KytMWFormattedViewWindow::userActionProcessingId = KYT_BODY_ID(userActionProcessingId);
#undef KYT_BODY_ID

// Shared by all windows of this class and only counted up, so a number in the object trace is not
// given again when a window goes.
unsigned long KytMWFormattedViewWindow::classCounter_ = 0;

using kytedit::mnemonicText;
using kytedit::resourceText;

namespace {

// Ids of texts and help panels used in this file. frameHelp serves both the window itself and its
// help button.
enum : unsigned long {
  frameHelp = 13700, buttonCanvasHelp = 13710, infoAreaIdleText = 30000, helpTitle = 13924, helpLibraries = 13925,
  typeLabelText = 13825, referenceLabelText = 13826
};

HBitmap bitmap(unsigned long id) { return HResourceId(id, "kytresus").bitmap(); }

} // namespace

// Builds the whole window but connects nothing: events are wired in initializePart(). The three
// dialogs are not made here either; their factories only receive the makers, an id and the owner,
// and create a dialog when asked.
KytMWFormattedViewWindow::KytMWFormattedViewWindow(unsigned long id, HWindow* parent, HWindow* owner,
                                                   const HRectangle& rect, const Style& style, const char* title,
                                                   const KytMWBodyDialogMakers& dialogs)
    : KytMWMessagePartWindow(id, parent, owner, rect, style, title), checkingErrorsFactory_(dialogs.checkingErrors),
      promptFactory_(dialogs.prompt), deleteInsertFactory_(dialogs.deleteInsert) {
  // The order matters from here on: the fly-over texts need the tool bars and push buttons, the
  // keyboard handler and setClient() need the canvas, and the extensions need the window's parts.
  buildMenuBar();
  menuHandler_ = std::make_unique<KytMWFormattedViewMenuHandler>(this);
  menuHandler_->handleEventsFor(this);
  commandHandler_ = std::make_unique<KytMWFormattedViewCommandHandler>(this);
  commandHandler_->handleEventsFor(this);
  buildAccelerators();
  buildToolBars();
  buildClient();
  parts_ = std::make_unique<kytedit::EditorDialogParts>(*this, id + infoArea, frameHelp, helpTitle, helpLibraries);
  // Attached after the parts' help handler, so it is asked first.
  helpHandler_ = std::make_unique<KytMWFormattedViewHelpHandler>(this);
  helpHandler_->handleEventsFor(this);
  secondLine_ = std::make_unique<HKzInfoArea>(id + secondInfoLine, this);
  firstLine_ = std::make_unique<HKzInfoArea>(id + firstInfoLine, this);
  addExtension(secondLine_.get(), belowClient);
  addExtension(firstLine_.get(), belowClient);
  parts_->infoArea().setStateText(HKzInfoArea::idleState, resourceText(infoAreaIdleText));
  title_ = std::make_unique<HTitle>(this);

  // The first number of each pair is the button's own text from buildToolBars(), the second the
  // long text. For collapse the pair runs downwards, 13810 before 13809, so the numbers can't be
  // worked out from one another.
  HFlyOverHelpHandler& flyOver = *parts_->flyText().flyOverHelpHandler();
  flyOver.setText(editTools_.get(), id + cutTool, 13801, 13802);
  flyOver.setText(editTools_.get(), id + copyTool, 13803, 13804);
  flyOver.setText(editTools_.get(), id + pasteTool, 13805, 13806);
  flyOver.setText(viewTools_.get(), id + expandTool, 13807, 13808);
  flyOver.setText(viewTools_.get(), id + collapseTool, 13810, 13809);
  // Push buttons get a long text only. The numbers are listed because they don't follow the labels
  // evenly: the first button has label 13811 and long text 13812, the second label 13814 and long
  // text 13813.
  const unsigned long longTexts[] = {13812, 13813, 13816, 13818, 13820, 13821, 13824};
  for (unsigned long k = 0; k < 7; ++k)
    flyOver.setText(push_[k].get(), 0, longTexts[k]);
  setClient(canvas_.get());
  keyboardHandler_ = std::make_unique<KytMWFormattedViewClientKeyboardHandler>(this);
  keyboardHandler_->handleEventsFor(canvas_.get());
  setHelpId(frameHelp);
  // Dialog ids are offsets from the window's own id, like those of the controls, so two body
  // windows with ids far enough apart don't share one.
  checkingErrorsFactory_.setDialogId(id + checkingErrorsDialogOffset);
  promptFactory_.setDialogId(id + promptDialogOffset);
  deleteInsertFactory_.setDialogId(id + deleteInsertDialogOffset);
  // The casts give the braced list one element type; three different pointer types would leave the
  // loop without a type to deduce.
  for (KytMWFormattedViewDialogFactory* factory :
       {static_cast<KytMWFormattedViewDialogFactory*>(&checkingErrorsFactory_),
        static_cast<KytMWFormattedViewDialogFactory*>(&promptFactory_),
        static_cast<KytMWFormattedViewDialogFactory*>(&deleteInsertFactory_)})
    factory->setOwnerWindow(this);
  // Comes last, since it only sets the start state and writes the trace entry of a window that is
  // now complete.
  init();
}

// term() has to run first: it still uses the parts and the controller, and it may put a line back
// on the frame, which the loop below then has to take off.
KytMWFormattedViewWindow::~KytMWFormattedViewWindow() {
  term();
  // The lines are ours, not the frame's: it must not reach them once they are gone.
  for (HKzInfoArea* line : {secondLine_.get(), firstLine_.get()})
    if (isExtension(line))
      removeExtension(line);
}

HRectangle KytMWFormattedViewWindow::defaultFramingSpec() {
  // Our origin is the upper left: 518 above the bottom is 36 above it for a frame 482 high.
  const HRectangle desktop = HWindowSystem::desktopWindow()->rect();
  // With a desktop of height 768 and top 0, the frame starts at 768 - 518 = 250 and ends at 250 +
  // 482 = 732, which leaves 36 below it.
  return HRectangle(HPoint(34, desktop.top() + desktop.height() - 518), HSize(553, 482));
}

HFrameWindow::Style KytMWFormattedViewWindow::defaultStyle() {
  return HFrameWindow::defaultStyle() | dialogBackground | noMoveWithOwner;
}

// Every entry has the id of the window plus a fixed offset. The commands, the accelerators and the
// later enabling and disabling find an entry by the same sum, so an offset changed here must agree
// with all of them.
void KytMWFormattedViewWindow::buildMenuBar() {
  const unsigned long n = id();
  menuBar_ = std::make_unique<HMenuBar>(this);
  // The information text of an entry is the number before its text, unless given.
  auto item = [](unsigned long itemId, unsigned long text, unsigned long helpId, unsigned long info = 0) {
    return kytcMenuEntry(itemId, text, helpId, info, "kytresus");
  };
  HSubmenu& message = menuBar_->addSubmenu(item(n + messageMenu, 13828, 0));
  // Pairs of offset and help id; a help id of 0 marks a separator. The texts are not in the table
  // but follow from the order of the entries, so moving or inserting a line shifts the texts of
  // all entries after it.
  const std::pair<unsigned long, unsigned long> messageItems[] = {
      {acceptItem, 13741}, {acceptWithParmItem, 13742}, {rejectItem, 13743}, {35, 0},
      {routeToEditItem, 13744}, {copyToPrintItem, 13745}, {routeToTelexItem, 13746}, {moveToItem, 13747},
      {authenticateItem, 13762}, {markAsFailedItem, 13763}, {42, 0}, {checkItem, 13748}, {printItem, 13749}, {45, 0},
      {saveItem, 13750}, {saveAsTemplateItem, 13751}, {replaceItem, 13752}, {requeueItem, 13753},
      {deleteMessageItem, 13754}, {deleteByRoutingItem, 13755}, {saveTemplateItem, 13756}, {printTemplateItem, 13761},
      {checkTemplateItem, 13757}, {deleteTemplateItem, 13758}, {56, 0}, {closeMessageItem, 13759},
      {closeTemplateItem, 13760}};
  // Texts go up by two because the number between belongs to the information text: accept has
  // 13838, the next entry 13840. Separators use none, so the 23 entries end at 13882, just before
  // the edit menu's 13884.
  unsigned long text = 13838;
  for (const auto& [offset, helpId] : messageItems) {
    if (!helpId) {
      message.addSeparator(n + offset);
      continue;
    }
    message.addItem(item(n + offset, text, helpId));
    text += 2;
  }
  HSubmenu& edit = menuBar_->addSubmenu(item(n + editMenu, 13830, 13770));
  edit.addItem(item(n + cutItem, 13884, 13771));
  edit.addItem(item(n + copyItem, 13886, 13772));
  edit.addItem(item(n + pasteItem, 13888, 13773));
  edit.addSeparator(n + 63);
  edit.addItem(item(n + deleteItem, 13890, 13774));
  edit.addItem(item(n + insertItem, 13892, 13775));
  edit.addItem(item(n + undoItem, 13894, 13776).setEnabled(false));
  HSubmenu& view = menuBar_->addSubmenu(item(n + viewMenu, 13832, 13780));
  view.addItem(item(n + relatedDataItem, 13896, 13781));
  // Starts disabled; addOrRemoveEnvelope() enables it once the controller has envelope pages to
  // show.
  view.addItem(item(n + envelopesItem, 13898, 13782).setEnabled(false));
  view.addSeparator(n + 70);
  view.addItem(item(n + onlyFieldsWithDataItem, 13900, 13783));
  view.addItem(item(n + expandItem, 13902, 13784));
  view.addItem(item(n + collapseItem, 13904, 13785));
  view.addSeparator(n + 74);
  view.addItem(item(n + textViewItem, 13906, 13786));
  HSubmenu& envelopes = menuBar_->addSubmenu(item(n + envelopesMenu, 13834, 13790));
  // These texts lie next to each other without information texts between them, so the item helper
  // is not used: for the second entry, 13908, it would take 13907, the text of the first, as
  // information. Only the first entry has a help id.
  for (unsigned long k = 0; k <= lastEnvelopeItem - firstEnvelopeItem; ++k)
    envelopes.addItem(HMenuItem(n + firstEnvelopeItem + k, resourceText(13907 + k)).setHelpId(k == 0 ? 13792 : 0));
  // Starts disabled and, unlike the entries above it, takes its information text the usual way,
  // here 13912.
  envelopes.addItem(item(n + envelopePlaceholder, 13913, 13791).setEnabled(false));
  addHelpMenu(*menuBar_, item(n + helpMenu, 13836, 13799), n,
              {helpItems(), true, {13915, 13917, 13919, 13921, 13923}, true, "kytresus"});
}

// Each key carries the id of a menu entry, so an action connected for the entry serves the key as
// well: Ctrl+T reaches the text view through textViewItem. F2 and F3 are each assigned twice, to
// the entry for a message and to the one for a template.
void KytMWFormattedViewWindow::buildAccelerators() {
  const unsigned long n = id();
  addAccelerator(HAccelerator(n + acceptItem, HKeyboardEvent::f8));
  addAccelerator(HAccelerator(n + rejectItem, HKeyboardEvent::f4));
  addAccelerator(HAccelerator(n + routeToTelexItem, HKeyboardEvent::f7));
  addAccelerator(HAccelerator(n + checkItem, 'Q', HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + saveItem, HKeyboardEvent::f2));
  addAccelerator(HAccelerator(n + saveTemplateItem, HKeyboardEvent::f2));
  addAccelerator(HAccelerator(n + closeMessageItem, HKeyboardEvent::f3));
  addAccelerator(HAccelerator(n + closeTemplateItem, HKeyboardEvent::f3));
  addAccelerator(HAccelerator(n + cutItem, HKeyboardEvent::deleteKey, HAccelerator::shift));
  addAccelerator(HAccelerator(n + copyItem, HKeyboardEvent::insert, HAccelerator::ctrl));
  addAccelerator(HAccelerator(n + pasteItem, HKeyboardEvent::insert, HAccelerator::shift));
  addAccelerator(HAccelerator(n + textViewItem, 'T', HAccelerator::ctrl));
}

// Tool buttons have ids of their own although they do the same as menu entries, so cut, for
// instance, is connected twice and enabled twice. onCommand() relies on which button sits on which
// bar: cut, copy and paste on the first, expand and collapse on the second.
void KytMWFormattedViewWindow::buildToolBars() {
  const unsigned long n = id();
  editTools_ = std::make_unique<HToolBar>(n + editToolBar, this);
  editTools_->setHelpId(13720);
  editTools_->addButton(HToolBarButton(n + cutTool, resourceText(13801), bitmap(101)).setHelpId(13721));
  editTools_->addButton(HToolBarButton(n + copyTool, resourceText(13803), bitmap(102)).setHelpId(13722));
  editTools_->addButton(HToolBarButton(n + pasteTool, resourceText(13805), bitmap(103)).setHelpId(13723));
  viewTools_ = std::make_unique<HToolBar>(n + viewToolBar, this);
  viewTools_->setHelpId(13730);
  viewTools_->addButton(HToolBarButton(n + expandTool, resourceText(13807), bitmap(105)).setHelpId(13731));
  viewTools_->addButton(HToolBarButton(n + collapseTool, resourceText(13810), bitmap(106)).setHelpId(13732));
}

void KytMWFormattedViewWindow::buildClient() {
  const unsigned long n = id();
  // Parents are made before their children, as each child takes its canvas in the constructor: the
  // client canvas first, then header, view port and button canvas, then the texts and buttons
  // inside them.
  canvas_ = std::make_unique<HMultiCellCanvas>(viewPortId, this, this);
  HMultiCellCanvas& c = *canvas_;
  header_ = std::make_unique<HMultiCellCanvas>(n + headerCanvas, &c, &c);
  // The four texts take ids in a row from typeLabel, and headerText() turns an offset back into an
  // index by subtraction, so the offsets must stay in sequence.
  for (unsigned long k = 0; k < 4; ++k)
    headerTexts_[k] = std::make_unique<HStaticText>(n + typeLabel + k, header_.get(), header_.get());
  // Texts 0 and 1 are the fixed labels. Texts 2 and 3 stand beside them in column 4 and get no
  // text here; code with the offset can reach them through headerText().
  headerTexts_[0]->setText(resourceText(typeLabelText));
  headerTexts_[1]->setText(resourceText(referenceLabelText));
  for (unsigned long k : {2u, 3u})
    headerTexts_[k]->setForegroundColor(HColor(HColor::black));
  header_->addToCell(headerTexts_[0].get(), 2, 2);
  header_->addToCell(headerTexts_[1].get(), 2, 3);
  header_->addToCell(headerTexts_[2].get(), 4, 2);
  header_->addToCell(headerTexts_[3].get(), 4, 3);
  const HSize cell = HMultiCellCanvas::defaultCell();
  header_->setColumnWidth(4, static_cast<unsigned long>(cell.width()), true);
  viewPort_ = std::make_unique<HViewPort>(n + clientViewPort, &c, &c);
  buttons_ = std::make_unique<HSetCanvas>(n + buttonCanvas, &c, &c);
  buttons_->setHelpId(buttonCanvasHelp);
  using kytedit::DialogButton;
  // Label text and help id for the six buttons after which help follows. The labels have gaps
  // where the long texts lie, so they are listed rather than counted.
  const std::pair<unsigned long, unsigned long> buttons[] = {{13811, 13711}, {13814, 13712}, {13815, 13713},
                                                             {13817, 13714}, {13819, 13715}, {13822, 13716}};
  // Ids run from acceptButton upwards in the order of the table, and pushButton() depends on that.
  for (unsigned long k = 0; k < 6; ++k)
    push_[k] = kytedit::dialogButton(*buttons_, n + acceptButton + k, mnemonicText(buttons[k].first),
                                     buttons[k].second, k == 0 ? DialogButton::first : DialogButton::plain);
  // Help takes the seventh place and shares the help panel of the window.
  push_[6] = kytedit::dialogButton(*buttons_, n + helpButton, mnemonicText(13823), frameHelp, DialogButton::help);
  // The client is one column of three rows: header, view port, buttons. The view port holds the
  // row for which a height is set below.
  c.addToCell(header_.get(), 2, 2);
  c.addToCell(viewPort_.get(), 2, 3);
  c.addToCell(buttons_.get(), 2, 4);
  c.setColumnWidth(2, static_cast<unsigned long>(cell.width()), true);
  c.setRowHeight(3, static_cast<unsigned long>(cell.height()), true);
}

// The offset must be that of one of the seven buttons: acceptButton itself gives push_[0]. There
// is no range check, so another offset would read past the array.
HPushButton& KytMWFormattedViewWindow::pushButton(unsigned long offset) const { return *push_[offset - acceptButton]; }
HStaticText& KytMWFormattedViewWindow::headerText(unsigned long offset) const { return *headerTexts_[offset - typeLabel]; }
HKzInfoArea& KytMWFormattedViewWindow::infoAreaControl() const { return parts_->infoArea(); }
HHelpWindow* KytMWFormattedViewWindow::helpWindow() const { return parts_->helpWindow(); }

// The first window gets number 1. Both delete_ and insert_ start at 0; they become opposites only
// with the first choice of one of them.
void KytMWFormattedViewWindow::init() {
  instanceNumber_ = ++classCounter_;
  KytMWObjectTrace::write(KytMWObjectTrace::created, classId, instanceNumber_);
  setAutoDeleteObject(false);
  setDestroyOnClose(false);
  openDeleteInsertDialog_ = readCurrentControlFailed_ = delete_ = insert_ = 0;
  authorizeLayout_ = userActionProcessing_ = 0;
}

// Runs at the start of the destructor, while the parts, the lines and the controller pointer can
// still be used. The controller is told last to forget this window, so it does not keep a pointer
// to an object about to go.
void KytMWFormattedViewWindow::term() {
  KytMWObjectTrace::write(KytMWObjectTrace::destroyed, classId, instanceNumber_);
  // Lines taken off the frame would otherwise outlive it unowned.
  for (HKzInfoArea* area : {secondLine_.get(), firstLine_.get(), &parts_->infoArea()})
    if (!isExtension(area))
      addExtension(area, belowClient);
  if (KytCProfileForFunction* forFunction = profileForFunction(); forFunction && !rectangle_.isEmpty())
    forFunction->setMpFmwPos(rectangle_);
  if (KytMWMessageProcessingController* controller = messageProcessingController())
    controller->forgetFormattedView(this);
}

// Second stage after the constructor. The list names the objects that are to raise events, among
// them the sources makeConnections() listens to: menu bar, tool bars, notification and factories.
// A new source belongs in it too. The window is left hidden, so showing it is up to the caller.
KytMWFormattedViewWindow& KytMWFormattedViewWindow::initializePart() {
  parts_->enableNotification(*this, {menuBar_.get(), editTools_.get(), viewTools_.get(), canvas_.get(),
                                     viewPort_.get(), buttons_.get(), header_.get(), secondLine_.get(),
                                     firstLine_.get(), &notification(), &checkingErrorsFactory_,
                                     &promptFactory_, &deleteInsertFactory_});
  makeConnections();
  KytMWMessagePartWindow::initializePart();
  hide();
  return *this;
}

// The profile variable comes first; makeConnections() ties its change of target to applyProfile(),
// which passes font, button view and info area setting on to the window.
void KytMWFormattedViewWindow::setProfile(KytCProfile* profile) {
  parts_->profile().setTarget(profile);
  KytMWMessagePartWindow::setProfile(profile);
}

// Nothing is handled through the observer interface itself; the window's reactions run through its
// connection lists.
HObserver& KytMWFormattedViewWindow::dispatchNotificationEvent(const HNotificationEvent&) { return *this; }

namespace {

// The dialog a factory made, kept by its guard: it gets the profile and its parameters, then its
// info area and the focus, and is shown modally, unless it closed itself while being filled (it
// has then shown its text).
template <typename Dialog>
void showMadeDialog(const HNotificationEvent& event, HWindow::Guard& kept, KytCProfile* profile,
                    const std::function<void(Dialog&)>& fill) {
  // The event carries an untyped pointer, so it is first turned back into the frame type it is
  // read as, and only then checked for the wanted dialog. A frame of another kind gives null.
  auto* dialog = dynamic_cast<Dialog*>(static_cast<HFrameWindow*>(event.eventData().asPointer()));
  // Set before filling, because the parameter methods look the dialog up through this guard. A
  // frame of the wrong kind clears it, so no earlier dialog is found by mistake.
  kept = dialog ? dialog->guard() : HWindow::Guard();
  if (!dialog)
    return;
  dialog->profileVariable().setTarget(profile);
  // A second guard, local to this call, watches the dialog during filling. The pointer alone would
  // not show whether the dialog has gone by the time fill() returns.
  const HWindow::Guard alive = dialog->guard();
  fill(*dialog);
  if (!alive.get() || dialog->isClosing())
    return;
  dialog->addOrRemoveInfoArea();
  dialog->setFocus();
  dialog->showModally();
}

} // namespace

// The menu and the command connections both take the help offsets from here, so an entry and its
// action can't drift apart.
KytCHelpItems KytMWFormattedViewWindow::helpItems() { return {helpIndexItem, generalHelpItem, helpOnHelpItem, keysHelpItem}; }

// Connects one set of commands to one source. The window's id is passed along, which lets the
// callers write plain offsets.
void KytMWFormattedViewWindow::connectCommands(const KytCCommands<KytMWFormattedViewWindow>& commands,
                                               HStandardNotifier* source) {
  commands.connect(connections(), {source}, *this, id());
}

void KytMWFormattedViewWindow::onCommand(unsigned long offset, std::function<void()> action) {
  // A key is its menu entry's action, so the menu bar raises the commands of both; a tool button
  // raises its own on its tool bar.
  HStandardNotifier* source = menuBar_.get();
  // Any offset not named in these two tests is looked for on the menu bar. A new tool button must
  // therefore be added here, or its action would wait on a source that does not raise it.
  if (offset == cutTool || offset == copyTool || offset == pasteTool)
    source = editTools_.get();
  else if (offset == expandTool || offset == collapseTool)
    source = viewTools_.get();
  connectCommands({{offset, [action](KytMWFormattedViewWindow&) { action(); }}}, source);
}

// Wires the events once, from initializePart(). Connections to the controller are kept apart in
// makeControllerConnections(), because the controller can be exchanged while the window lives on.
void KytMWFormattedViewWindow::makeConnections() {
  HKzConnectionList& list = connections();
  using kytedit::onEvent;
  using kytedit::run;
  parts_->addFlyOverConnections(list, *this, readyId);
  // The screen is taken down first and the controller told last, so by the time it reacts to the
  // closed view the body has no view left.
  list.add(onEvent(*this, HFrameWindow::closeId, run([this] {
    deleteFormattedView();
    resetFlyOverHelp();
    if (KytMWMessageProcessingController* controller = messageProcessingController())
      controller->enableFormattedViewClosed(1);
  })));
  list.add(onEvent(*this, HWindow::sizeId, run([this] { handleRectangleChanged(); })));
  list.add(onEvent(*this, HWindow::positionId, run([this] { handleRectangleChanged(); })));
  // The event comes for gaining and for losing the focus; only a value other than 0 means gained,
  // and only then is the focus passed on to the current control.
  list.add(onEvent(*this, HWindow::focusId, [this](const HNotificationEvent& e) {
    if (e.eventData().asLong())
      handleGotFocusEvent();
  }));
  list.add(onEvent(*this, deferSetFocusId, run([this] {
    positionOnSiblings();
    setFocus();
  })));
  // Opening takes two steps: the flag's notification makes the factory create the dialog, and the
  // factory's own event then fills and shows it in makeDialogConnections().
  list.add(onEvent(*this, openDeleteInsertDialogId, run([this] { deleteInsertFactory_.create(); })));

  // The view commands of the menu bar (and its keys) and the tool bars.
  onCommand(cutItem, [this] { cut(); });
  onCommand(copyItem, [this] { copy(); });
  onCommand(pasteItem, [this] { paste(); });
  onCommand(cutTool, [this] { cut(); });
  onCommand(copyTool, [this] { copy(); });
  onCommand(pasteTool, [this] { paste(); });
  // The mode is set before the dialog is requested, because the dialog reads insert_ while being
  // filled. For a second delete in a row the first call changes nothing, yet the dialog opens
  // again, since the open flag has gone back to 0.
  onCommand(deleteItem, [this] {
    enableDelete(1);
    enableOpenDeleteInsertDialog(1);
  });
  onCommand(insertItem, [this] {
    enableInsert(1);
    enableOpenDeleteInsertDialog(1);
  });
  onCommand(relatedDataItem, [this] { showZantoRelatedData(); });
  onCommand(envelopesItem, [this] { showEnvelopes(); });
  onCommand(onlyFieldsWithDataItem, [this] { setOnlyFieldsWithData(); });
  onCommand(expandItem, [this] { expandMessage(); });
  onCommand(collapseItem, [this] { collapseMessage(); });
  onCommand(expandTool, [this] { expandMessage(); });
  onCommand(collapseTool, [this] { collapseMessage(); });
  onCommand(textViewItem, [this] { switchToTextViewLayout(0); });
  // Each entry gets its own action with the offset captured by value, as the loop variable is gone
  // when the command comes. addOrRemoveEnvelope() expects the full menu id, hence the sum.
  for (unsigned long item = firstEnvelopeItem; item <= lastEnvelopeItem; ++item)
    onCommand(item, [this, item] { addOrRemoveEnvelope(id() + item); });
  // The help window is asked for when a command comes, not when the connection is made.
  connectCommands(KytCCommands<KytMWFormattedViewWindow>{}.withHelp(
                      helpItems(), [](KytMWFormattedViewWindow& window) { return window.helpWindow(); }),
                  menuBar_.get());
  makeRequestConnections();

  KytMWMessageProcessingNotification& n = notification();
  using N = KytMWMessageProcessingNotification;
  // Keeps a menu entry and its tool button in step with what the notification reports. A tool of 0
  // means there is no button, as for delete and insert. The handler stores its values by copy
  // because it outlives this method.
  auto toggles = [&](HNotificationId event, unsigned long item, unsigned long tool, bool on) {
    list.add(onEvent(n, event, [this, item, tool, on](const HNotificationEvent&) {
      menuBar_->enableItem(id() + item, on);
      if (tool)
        editTools_->enableButton(id() + tool, on);
    }));
  };
  toggles(N::disableCutId, cutItem, cutTool, false);
  toggles(N::enableCutId, cutItem, cutTool, true);
  toggles(N::disableCopyId, copyItem, copyTool, false);
  toggles(N::enableCopyId, copyItem, copyTool, true);
  toggles(N::disablePasteId, pasteItem, pasteTool, false);
  toggles(N::enablePasteId, pasteItem, pasteTool, true);
  toggles(N::disableDeleteId, deleteItem, 0, false);
  toggles(N::enableDeleteId, deleteItem, 0, true);
  toggles(N::disableInsertId, insertItem, 0, false);
  toggles(N::enableInsertId, insertItem, 0, true);
  // A failed retype is passed on as the user action Reject, as if the user had chosen it.
  list.add(onEvent(n, N::retypeFailedId, run([this] {
    if (KytMWMessageProcessingController* controller = messageProcessingController())
      controller->setUserAction(KytMWMessageProcessingController::Reject);
  })));
  list.add(onEvent(n, N::openPromptId, run([this] { promptFactory_.create(); })));
  makeDialogConnections();

  // The profile's settings for the lines and tool bars of this window.
  HKzVariablePartPointer<KytCProfile*>& p = parts_->profile();
  // Wraps a method that needs a profile so that it can serve as an event handler. The profile is
  // looked up when the event arrives, so a later profile is used without reconnecting, and with
  // none set the event does nothing.
  auto withProfile = [this](void (KytMWFormattedViewWindow::*apply)(KytCProfile&)) {
    return [this, apply](const HNotificationEvent&) {
      if (KytCProfile* profile = parts_->profile().target())
        (this->*apply)(*profile);
    };
  };
  list.add(onEvent(p, KytCProfile::statusFontId, withProfile(&KytMWFormattedViewWindow::applyStatusFont)));
  list.add(onEvent(p, KytCProfile::showFlyoverLongId, run([this] { addOrRemoveInfoArea(); })));
  list.add(onEvent(p, KytCProfile::toolBarButtonViewId, withProfile(&KytMWFormattedViewWindow::applyButtonView)));
  list.add(onEvent(p, KytCProfile::toolbarLocationId, withProfile(&KytMWFormattedViewWindow::applyToolBarLocation)));
  list.add(onEvent(p, HKzVariable::targetChangedId, withProfile(&KytMWFormattedViewWindow::applyProfile)));
  // Each change of controller rebuilds the connections that depend on it.
  list.add(onEvent(*this, messageProcessingControllerId, run([this] { makeControllerConnections(); })));
}

void KytMWFormattedViewWindow::makeDialogConnections() {
  HKzConnectionList& list = connections();
  using kytedit::onEvent;
  // This dialog is opened with show() and not modally, so the user can go on in the body window
  // while it is open. It gets its window, profile and message part before it appears.
  list.add(onEvent(checkingErrorsFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    auto* dialog = dynamic_cast<KytMWCheckingErrorsDialog*>(static_cast<HFrameWindow*>(e.eventData().asPointer()));
    checkingErrorsDialog_ = dialog ? dialog->guard() : HWindow::Guard();
    if (!dialog)
      return;
    dialog->setFormattedViewWindow(this);
    // Kept apart from checkingErrorsDialog_: that guard records what the factory made, this one
    // the dialog the window currently works with, which can also be set from elsewhere.
    setCheckingErrorsDialogAddress(dialog);
    dialog->profileVariable().setTarget(profile());
    dialog->setMessagePartInError(KytMWMessageProcessingController::bodyPartName);
    dialog->addOrRemoveInfoArea();
    dialog->show();
  }));
  list.add(onEvent(promptFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    showMadeDialog<KytMWPromptDialog>(e, promptDialog_, profile(), [this](KytMWPromptDialog&) { setPromptDialogParameters(); });
  }));
  list.add(onEvent(deleteInsertFactory_, HKzFactoryPart::newObjectCreatedId, [this](const HNotificationEvent& e) {
    // The title text has to be there before setDeleteInsertDialogParameters(), whose last step
    // switches on the dialog's initialization.
    showMadeDialog<KytMWDeleteInsertDialog>(e, deleteInsertDialog_, profile(), [this](KytMWDeleteInsertDialog& dialog) {
      if (KytMWMessageProcessingController* controller = messageProcessingController())
        dialog.setTitleObjectText(controller->titleObjectText());
      setDeleteInsertDialogParameters();
    });
  }));
}

void KytMWFormattedViewWindow::makeControllerConnections() {
  using kytedit::onEvent;
  using kytedit::run;
  // Replacing the list destroys the old one and with it the connections to the former controller,
  // so its events no longer reach this window.
  controllerConnections_ = std::make_unique<HKzConnectionList>();
  KytMWMessageProcessingController* controller = messageProcessingController();
  // The factory is given the controller even when it is null, so it does not hold on to the
  // previous one.
  checkingErrorsFactory_.setController(controller);
  if (!controller)
    return;
  using C = KytMWMessageProcessingController;
  controllerConnections_->add(onEvent(*controller, C::titleObjectTextId, run([this] { setTitleText(); })));
  controllerConnections_->add(onEvent(*controller, C::checkingErrorsBodyId, run([this] { checkingErrorsFactory_.create(); })));
  // Both print entries are enabled again, the one for messages and the one for templates, and the
  // focus goes back to the control the user was in.
  controllerConnections_->add(onEvent(*controller, C::messagePrintedId, run([this] {
    menuBar_->enableItem(id() + printItem, true);
    menuBar_->enableItem(id() + printTemplateItem, true);
    setFocusToCurrentControl();
  })));
  // This list is separate from connections(), so it has to be started here, after all its members
  // have been added.
  controllerConnections_->initialize();
}

// Covers only the two lines this window adds itself, not the info area that belongs to the parts.
void KytMWFormattedViewWindow::applyStatusFont(KytCProfile& profile) {
  for (HKzInfoArea* line : {secondLine_.get(), firstLine_.get()})
    line->setFont(profile.statusFont());
}

void KytMWFormattedViewWindow::applyButtonView(KytCProfile& profile) {
  editTools_->setButtonView(profile.toolBarButtonView());
  viewTools_->setButtonView(profile.toolBarButtonView());
}

void KytMWFormattedViewWindow::applyToolBarLocation(KytCProfile& profile) { showToolBars(profile.toolbarLocation()); }

// Does in one go, for a newly set profile, what the events for font, button view and long fly-over
// text do one at a time later.
void KytMWFormattedViewWindow::applyProfile(KytCProfile& profile) {
  applyStatusFont(profile);
  applyButtonView(profile);
  addOrRemoveInfoArea();
}

// The plain cast holds because the guard is only ever filled after a dynamic_cast to this type
// succeeded. The result is null before the first dialog and once the dialog is gone, so callers
// must test it. The same goes for the next two.
KytMWCheckingErrorsDialog* KytMWFormattedViewWindow::checkingErrorsDialogMade() const {
  return static_cast<KytMWCheckingErrorsDialog*>(checkingErrorsDialog_.get());
}
KytMWPromptDialog* KytMWFormattedViewWindow::promptDialog() const {
  return static_cast<KytMWPromptDialog*>(promptDialog_.get());
}
KytMWDeleteInsertDialog* KytMWFormattedViewWindow::deleteInsertDialog() const {
  return static_cast<KytMWDeleteInsertDialog*>(deleteInsertDialog_.get());
}
KytMWCheckingErrorsDialog* KytMWFormattedViewWindow::checkingErrorsDialogAddress() const {
  return static_cast<KytMWCheckingErrorsDialog*>(checkingErrorsDialogAddress_.get());
}
// Null clears the guard, and the base is told in either case, so the two agree on the current
// dialog.
void KytMWFormattedViewWindow::setCheckingErrorsDialogAddress(KytMWCheckingErrorsDialog* dialog) {
  checkingErrorsDialogAddress_ = dialog ? dialog->guard() : HWindow::Guard();
  setCheckingErrorsDialog(dialog);
}

namespace {

// Sets the flag to 0 or 1; true when that changed it.
bool changeFlag(int& flag, int on) {
  // Callers may pass any number: 5 counts as 1. If the flag is already 1, the answer is false and
  // the callers below skip their notification, so observers hear of real changes only.
  on = on ? 1 : 0;
  if (on == flag)
    return false;
  flag = on;
  return true;
}

} // namespace

// Deleting and inserting exclude each other, so a change here flips the other flag too:
// enableDelete(1) gives 1 and 0, a later enableDelete(0) gives 0 and 1. Only deleteId is raised,
// so an observer of insertId does not hear of it. At the start both are 0, and enableDelete(0)
// leaves them so.
void KytMWFormattedViewWindow::enableDelete(int on) {
  if (!changeFlag(delete_, on))
    return;
  insert_ = !delete_;
  notify(deleteId);
}

// The mirror of enableDelete(): delete_ is brought into line before the notification, so observers
// already find both flags settled.
void KytMWFormattedViewWindow::enableInsert(int on) {
  if (!changeFlag(insert_, on))
    return;
  delete_ = !insert_;
  notify(insertId);
}

// Acts as a pulse rather than a lasting state: 0 becomes 1, observers are notified, and it goes
// back to 0, ready for the next request. While the notification runs the flag is 1, so a further
// request made from within it is ignored.
void KytMWFormattedViewWindow::enableOpenDeleteInsertDialog(int on) {
  if (!changeFlag(openDeleteInsertDialog_, on))
    return;
  notify(openDeleteInsertDialogId);
  openDeleteInsertDialog_ = !openDeleteInsertDialog_;
}

// Observers are notified both when the flag is raised by a failed read and when
// currentControlTakenOver() lowers it, so they have to look at its value.
void KytMWFormattedViewWindow::enableReadCurrentControlFailed(int on) {
  if (changeFlag(readCurrentControlFailed_, on))
    notify(readCurrentControlFailedId);
}

// Repeating the same value does nothing, so the message windows are not locked a second time by a
// repeated 1.
void KytMWFormattedViewWindow::enableUserActionProcessing(int on) {
  if (!changeFlag(userActionProcessing_, on))
    return;
  // Observers see the windows locked already; unlocking is the caller's.
  if (userActionProcessing_)
    if (KytMWMessageProcessingController* controller = messageProcessingController())
      controller->lockMessageWindows(1);
  notify(userActionProcessingId);
}
