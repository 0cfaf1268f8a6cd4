// The settings of the user profile: their events, defaults, setters, the trace switches, the
// derived tool-bar settings and the assignment of one profile to another.
#include <kytsvc/KytCProfile.h>

#include <kytsvc/KytCConnections.h>

#include <haldenui/HResourceId.h>
#include <haldenui/HWindow.h>

#include <kytcore/KytAPITrace.h>

#include <algorithm>
#include <initializer_list>

// Holds the user's settings and tells observers about each one that really changes. The ids,
// getters and setters are generated from two macro lists, one of flags and one of values, and the
// setters go through change(), which compares, stores and then notifies. initSettings() bypasses
// that path and fills the members directly. The trace switches act through connections on the
// profile's own events, while the tool-bar view and location are worked out from two flags by
// deriveToolBar(). Assignment replays the setters, so observers of the target follow it setting by
// setting.
#define KYTC_DEFINE_ID(name) const HNotificationId KytCProfile::name##Id = "KytCProfile::" #name;
// Both list shapes reduce to the same id definition: the entry showTitleServer gives
// KytCProfile::showTitleServerId with the text "KytCProfile::showTitleServer". A new list entry
// thus gets its id here and its accessors below.
#define KYTC_FLAG_ID(Name, name) KYTC_DEFINE_ID(name)
#define KYTC_VALUE_ID(Type, name, Name) KYTC_DEFINE_ID(name)
KYTC_PROFILE_FLAGS(KYTC_FLAG_ID)
KYTC_PROFILE_VALUES(KYTC_VALUE_ID)
#undef KYTC_FLAG_ID
#undef KYTC_VALUE_ID
#undef KYTC_DEFINE_ID

namespace {

using Group = KytAPITrace::TraceGroup;

// The trace groups each trace switch stands for, in the order they are switched.
const std::initializer_list<Group> serverGroups = {KytAPITrace::APIExec, KytAPITrace::APIZanto};
// At namespace scope the array behind an initializer_list lives as long as the list itself, so the
// connections can use these lists at any time.
const std::initializer_list<Group> mpEuiGroups = {KytAPITrace::MPObject, KytAPITrace::MPAction};
const std::initializer_list<Group> apiGroups = {KytAPITrace::APIObject, KytAPITrace::APIAction,
                                                KytAPITrace::APIEvent};
const std::initializer_list<Group> clientEuiGroups = {KytAPITrace::CLAction, KytAPITrace::CLObject};
const std::initializer_list<Group> dataStreamGroups = {KytAPITrace::APIStream};

// Gives 1 only if the whole set is on: with MPObject traced and MPAction not, the mpEui switch
// reads 0.
long allOn(std::initializer_list<Group> groups) {
  return std::all_of(groups.begin(), groups.end(), [](Group g) { return KytAPITrace::isTrace(g); });
}

void switchGroups(long on, std::initializer_list<Group> groups) {
  for (Group g : groups) on ? KytAPITrace::addTrace(g) : KytAPITrace::removeTrace(g);
}

template <class T> bool same(const T& a, const T& b) { return a == b; }
// Being no template, this overload wins for fonts, so change() compares them by their attributes.
bool same(const HFont& a, const HFont& b) { return KytCProfile::isFontEqual(a, b); }

HFont courier() { return HFont("Courier", 10); }

} // namespace

// The value is stored before the observers are told, so a getter called from a handler already
// returns the new one. An equal value ends the call silently, which also stops two-way bindings
// from echoing for ever.
template <class T>
KytCProfile& KytCProfile::change(T& stored, const T& value, HNotificationId id) {
  if (same(stored, value)) return *this;
  stored = value;
  notifyObservers(id);
  return *this;
}

// The number is stored as given and compared as a number: enabling with 2 over a stored 1 counts
// as a change and notifies, though both mean on.
#define KYTC_DEFINE_FLAG(Name, name)                                                             \
  long KytCProfile::is##Name() const { return name##_; }                                         \
  KytCProfile& KytCProfile::enable##Name(long on) { return change(name##_, on, name##Id); }
// The getter returns a copy, so a setting can be altered only through its setter, which returns
// the profile for chaining.
#define KYTC_DEFINE_VALUE(Type, name, Name)                                                      \
  Type KytCProfile::name() const { return name##_; }                                             \
  KytCProfile& KytCProfile::set##Name(const Type& value) { return change(name##_, value, name##Id); }
KYTC_PROFILE_FLAGS(KYTC_DEFINE_FLAG)
KYTC_PROFILE_VALUES(KYTC_DEFINE_VALUE)
#undef KYTC_DEFINE_FLAG
#undef KYTC_DEFINE_VALUE

bool KytCProfile::isFontEqual(const HFont& a, const HFont& b) {
  // Name, point size and six style marks decide. Fonts that agree in these count as one, and a
  // setter given such a font keeps the stored one.
  return a.name() == b.name() && a.pointSize() == b.pointSize() && a.isBold() == b.isBold() &&
         a.isItalic() == b.isItalic() && a.isOutline() == b.isOutline() &&
         a.isStrikeout() == b.isStrikeout() && a.isBitmap() == b.isBitmap() &&
         a.isUnderscore() == b.isUnderscore();
}

// Must run before anyone relies on notifications, as none are sent from here. The profile prefix,
// the trace file and the custom colour and key tables are not touched.
void KytCProfile::initSettings() {
  // Straight into the members: nothing observes the profile yet.
  sortAscending_ = 1;
  // Asked for separately each time, so that each of the three positions gets a rectangle of its
  // own.
  flvPos_ = HFrameWindow::nextShellRect();
  ffPos_ = HFrameWindow::nextShellRect();
  setPos_ = HFrameWindow::nextShellRect();
  defaultUserid_ = HString();
  defaultServerIndex_ = 0;
  defaultCnvSecurityUserid_ = HString();
  filterText_ = HResourceId(530).string();
  showToolbarGraphic_ = showToolbarText_ = showFlyoverShort_ = showFlyoverLong_ = 1;
  confirmOnOKLeave_ = confirmOnOKRestore_ = confirmOnCancelLeave_ = 1;
  popUpCheckingErrorsOnAccept_ = popUpCheckingErrorsOnRouteToTelex_ = 1;
  optionForAutomaticOptionFill_ = 1;
  optionForPowerTyping_ = optionForRSDisplay_ = optionForScreenControlCheck_ = 0;
  displayOnlyFieldsWithDataMsgAuthorize_ = 1;
  displayOnlyFieldsWithDataMsgCreate_ = displayOnlyFieldsWithDataMsgDispatch_ = 0;
  displayOnlyFieldsWithDataMsgDisplay_ = 1;
  displayOnlyFieldsWithDataMsgEdit_ = displayOnlyFieldsWithDataMsgRetype_ = 0;
  displayOnlyFieldsWithDataTmpEdit_ = 0;
  displayOnlyFieldsWithDataTmpDisplay_ = 1;
  displayCollapsedMsgAuthorize_ = displayCollapsedMsgCreate_ = displayCollapsedMsgDispatch_ = 0;
  displayCollapsedMsgDisplay_ = displayCollapsedMsgEdit_ = displayCollapsedMsgRetype_ = 0;
  displayCollapsedTmpDisplay_ = displayCollapsedTmpEdit_ = 0;
  showTitleServer_ = showTitleUserid_ = 1;
  // Written out by hand to agree with what deriveToolBar() yields when both tool-bar flags are 1;
  // change these together with the flags above.
  toolBarButtonView_ = HToolBar::pictureAndText;
  toolbarLocation_ = HToolBar::aboveClient;
  mpMonoFont_ = standardMonoFont_ = statusFont_ = printerFont_ = courier();
  HWindow* owner = owningWindow_.target();
  // The owner may be absent or its window already gone; then a default font is used instead of
  // asking the window.
  standardFont_ = owner && HWindow::isValid(owner) ? owner->font() : HFont();
  printLinesPerPage_ = 62;
  printerOption_ = 0;
  printerQueue_ = printerProperties_ = HString();
  // The trace flags start from what KytAPITrace has switched on at this moment, not from a fixed
  // default, so creating a profile leaves running traces alone.
  mpEuiTrace_ = allOn(mpEuiGroups);
  clientEuiTrace_ = allOn(clientEuiGroups);
  dataStreamTrace_ = allOn(dataStreamGroups);
  apiTrace_ = allOn(apiGroups);
  serverTrace_ = allOn(serverGroups);
  saveSettings_ = 0;
}

// Each handler reads its flag from the member, which change() has stored by then. The groups are
// switched only when a flag changes: setting serverTrace to the value it already has does not
// touch KytAPITrace. The lambdas capture this, so the connections must not outlive the profile.
void KytCProfile::makeTraceConnections() {
  HKzConnectionList& list = connections();
  addEventConnection(list, *this, serverTraceId,
                     [this](const HNotificationEvent&) { switchGroups(serverTrace_, serverGroups); });
  addEventConnection(list, *this, mpEuiTraceId,
                     [this](const HNotificationEvent&) { switchGroups(mpEuiTrace_, mpEuiGroups); });
  addEventConnection(list, *this, apiTraceId,
                     [this](const HNotificationEvent&) { switchGroups(apiTrace_, apiGroups); });
  addEventConnection(list, *this, clientEuiTraceId, [this](const HNotificationEvent&) {
    switchGroups(clientEuiTrace_, clientEuiGroups);
  });
  addEventConnection(list, *this, dataStreamTraceId, [this](const HNotificationEvent&) {
    switchGroups(dataStreamTrace_, dataStreamGroups);
  });
}

// Works through the setters, so observers hear of a new view or location. With text on and
// graphics off the bar shows text above the client area.
void KytCProfile::deriveToolBar() {
  if (showToolbarGraphic_ && showToolbarText_) {
    setToolBarButtonView(HToolBar::pictureAndText).setToolbarLocation(HToolBar::aboveClient);
  } else if (showToolbarText_) {
    setToolBarButtonView(HToolBar::text).setToolbarLocation(HToolBar::aboveClient);
  } else if (showToolbarGraphic_) {
    setToolBarButtonView(HToolBar::picture).setToolbarLocation(HToolBar::aboveClient);
  } else {
    // Only the location changes; the button view keeps its last value while the bar is hidden.
    setToolbarLocation(HToolBar::hidden);
  }
}

// Not one single step: each differing setting notifies at once, so a handler called midway sees a
// mix of old and new values. The owning window is not copied, and a setting that is equal on both
// sides stays silent.
KytCProfile& KytCProfile::operator=(const KytCProfile& o) {
  if (this == &o) return *this;
  enablePrinterOption(o.isPrinterOption()).setPrinterQueue(o.printerQueue());
  setPrinterProperties(o.printerProperties()).setPrinterFont(o.printerFont());
  setPrintLinesPerPage(o.printLinesPerPage()).setProfilePrefix(o.profilePrefix());
  enableShowTitleServer(o.isShowTitleServer()).enableShowTitleUserid(o.isShowTitleUserid());
  setFlvPos(o.flvPos()).setFfPos(o.ffPos()).setSetPos(o.setPos());
  setDefaultUserid(o.defaultUserid()).setDefaultServerIndex(o.defaultServerIndex());
  setDefaultCnvSecurityUserid(o.defaultCnvSecurityUserid());
  enableShowToolbarGraphic(o.isShowToolbarGraphic()).enableShowToolbarText(o.isShowToolbarText());
  enableShowFlyoverShort(o.isShowFlyoverShort()).enableShowFlyoverLong(o.isShowFlyoverLong());
  enableConfirmOnOKLeave(o.isConfirmOnOKLeave()).enableConfirmOnOKRestore(o.isConfirmOnOKRestore());
  enableConfirmOnCancelLeave(o.isConfirmOnCancelLeave());
  enablePopUpCheckingErrorsOnAccept(o.isPopUpCheckingErrorsOnAccept());
  enablePopUpCheckingErrorsOnRouteToTelex(o.isPopUpCheckingErrorsOnRouteToTelex());
  setOptionForAutomaticOptionFill(o.optionForAutomaticOptionFill());
  setOptionForPowerTyping(o.optionForPowerTyping()).setOptionForRSDisplay(o.optionForRSDisplay());
  setOptionForScreenControlCheck(o.optionForScreenControlCheck());
  setMpMonoFont(o.mpMonoFont()).setStandardFont(o.standardFont());
  setStandardMonoFont(o.standardMonoFont()).setStatusFont(o.statusFont());
  setFilterText(o.filterText()).enableSortAscending(o.isSortAscending());
  // Once makeTraceConnections() has run, a trace flag that differs also switches its groups in
  // KytAPITrace, which is shared and not kept per profile.
  enableMpEuiTrace(o.isMpEuiTrace()).setTraceFile(o.traceFile());
  enableClientEuiTrace(o.isClientEuiTrace()).enableDataStreamTrace(o.isDataStreamTrace());
  enableApiTrace(o.isApiTrace()).enableServerTrace(o.isServerTrace());
  enableSaveSettings(o.isSaveSettings());
  enableDisplayOnlyFieldsWithDataMsgAuthorize(o.isDisplayOnlyFieldsWithDataMsgAuthorize());
  enableDisplayOnlyFieldsWithDataMsgCreate(o.isDisplayOnlyFieldsWithDataMsgCreate());
  enableDisplayOnlyFieldsWithDataMsgDispatch(o.isDisplayOnlyFieldsWithDataMsgDispatch());
  enableDisplayOnlyFieldsWithDataMsgDisplay(o.isDisplayOnlyFieldsWithDataMsgDisplay());
  enableDisplayOnlyFieldsWithDataMsgEdit(o.isDisplayOnlyFieldsWithDataMsgEdit());
  enableDisplayOnlyFieldsWithDataMsgRetype(o.isDisplayOnlyFieldsWithDataMsgRetype());
  enableDisplayOnlyFieldsWithDataTmpEdit(o.isDisplayOnlyFieldsWithDataTmpEdit());
  enableDisplayOnlyFieldsWithDataTmpDisplay(o.isDisplayOnlyFieldsWithDataTmpDisplay());
  enableDisplayCollapsedMsgAuthorize(o.isDisplayCollapsedMsgAuthorize());
  enableDisplayCollapsedMsgCreate(o.isDisplayCollapsedMsgCreate());
  enableDisplayCollapsedMsgDispatch(o.isDisplayCollapsedMsgDispatch());
  enableDisplayCollapsedMsgDisplay(o.isDisplayCollapsedMsgDisplay());
  enableDisplayCollapsedMsgEdit(o.isDisplayCollapsedMsgEdit());
  enableDisplayCollapsedMsgRetype(o.isDisplayCollapsedMsgRetype());
  enableDisplayCollapsedTmpEdit(o.isDisplayCollapsedTmpEdit());
  enableDisplayCollapsedTmpDisplay(o.isDisplayCollapsedTmpDisplay());
  // The three tables are copied whole and without any notification, so a view showing them has to
  // be refreshed by other means.
  customColors_ = o.customColors_;
  customKeys_ = o.customKeys_;
  customKeyStrings_ = o.customKeyStrings_;
  // Has to follow the copying of both tool-bar flags. The source's view and location are not
  // copied but derived again, so settings made on the source by hand do not carry over.
  deriveToolBar();
  return *this;
}

// These three hand out the tables themselves; edits made through the references take effect
// directly and notify nobody.
KytCProfile::CustomColors& KytCProfile::customColors() { return customColors_; }
KytCProfile::CustomKeys& KytCProfile::customKeys() { return customKeys_; }
KytCProfile::CustomKeyStrings& KytCProfile::customKeyStrings() { return customKeyStrings_; }

// The first entry with the name wins, and the caller gets a copy, so changing it leaves the table
// as it was. An unknown name gives a default-constructed key.
KytCProfile::CustomKey KytCProfile::customKeyWithKey(const HString& name) {
  for (long i = 0; i < static_cast<long>(CustomKeys::count); ++i)
    if (customKeys_[i].name == name) return customKeys_[i];
  return CustomKey();
}

namespace {

// The pointer leads into the given table and is good only as long as that table; null means no
// area has the name.
const KytCProfileCustomColor* areaNamed(KytCProfileCustomColors& colors, const HString& name) {
  for (long i = 0; i < static_cast<long>(KytCProfileCustomColors::count); ++i)
    if (colors[i].name == name) return &colors[i];
  return nullptr;
}

} // namespace

// Black also stands for an unknown name, so a caller who must tell the two apart has to search
// customColors().
HColor KytCProfile::customFgColorWithKey(const HString& name) {
  const CustomColor* area = areaNamed(customColors_, name);
  return area ? area->foreground : HColor(HColor::black);
}

// Follows the same lookup and fallback as the foreground.
HColor KytCProfile::customBgColorWithKey(const HString& name) {
  const CustomColor* area = areaNamed(customColors_, name);
  return area ? area->background : HColor(HColor::black);
}
