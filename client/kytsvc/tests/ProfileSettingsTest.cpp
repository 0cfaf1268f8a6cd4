// The settings of the user profile: defaults, events, every key through the file and back, the
// guards of the reading order, the tool-bar derivation, fonts, trace switches and assignment.
#include "ProfileFixture.h"

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPITrace.h>

#include <loomkit/HObserver.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Events : HObserver {
  HObserver& dispatchNotificationEvent(const HNotificationEvent& e) override {
    ids.emplace_back(e.notificationId());
    return *this;
  }
  std::vector<std::string> ids;
};

std::string show(long v) { return std::to_string(v); }
std::string show(std::uint8_t v) { return std::to_string(v); }
std::string show(const HString& v) { return "'" + v.std() + "'"; }
std::string show(const HRectangle& r) { return r.asString().std(); }
std::string show(const HFont& f) {
  std::ostringstream out;
  out << f.name().std() << " " << f.pointSize() << " " << f.isBold() << f.isItalic()
      << f.isOutline() << f.isStrikeout() << f.isUnderscore();
  return out.str();
}
std::string show(HToolBar::ButtonView v) { return std::to_string(int(v)); }
std::string show(HToolBar::Location v) { return std::to_string(int(v)); }

// Every setting by name, as the profile's lists name them.
std::vector<std::pair<std::string, std::string>> snapshot(KytCProfile& p) {
  std::vector<std::pair<std::string, std::string>> out;
#define KYTC_SHOW_FLAG(Name, name) out.emplace_back(#name, show(p.is##Name()));
#define KYTC_SHOW_VALUE(Type, name, Name) out.emplace_back(#name, show(p.name()));
  KYTC_PROFILE_FLAGS(KYTC_SHOW_FLAG)
  KYTC_PROFILE_VALUES(KYTC_SHOW_VALUE)
#undef KYTC_SHOW_FLAG
#undef KYTC_SHOW_VALUE
  for (long i = 0; i < 3; ++i) {
    out.emplace_back("key" + std::to_string(i), p.customKeys()[i].dump().std());
    out.emplace_back("fg" + std::to_string(i), p.customColors()[i].dump(KytCProfileCustomColor::foregroundSide).std());
    out.emplace_back("bg" + std::to_string(i), p.customColors()[i].dump(KytCProfileCustomColor::backgroundSide).std());
  }
  out.emplace_back("keyStrings", p.customKeyStrings().dump().std());
  return out;
}

long other(long v) { return v + 7; }
std::uint8_t other(std::uint8_t v) { return static_cast<std::uint8_t>(v + 1); }
HString other(const HString& v) { return v + " x"; }
HRectangle other(const HRectangle& r) { return HRectangle(HPoint(r.left() + 3, r.top() + 4), HSize(200, 100)); }
HFont other(const HFont& f) {
  HFont font("DejaVu Sans Mono", f.pointSize() + 2);
  font.setBold(!f.isBold()).setUnderscore(!f.isUnderscore()).setStrikeout(true);
  return font;
}
HToolBar::ButtonView other(HToolBar::ButtonView v) { return v; }
HToolBar::Location other(HToolBar::Location v) { return v; }

// Changes every stored setting away from its default; the trace switches stay, since they
// switch the process's trace groups.
void changeEverything(KytCProfile& p) {
#define KYTC_CHANGE_FLAG(Name, name)                                                             \
  if (std::string(#name).find("Trace") == std::string::npos) p.enable##Name(p.is##Name() ? 0 : 1);
#define KYTC_CHANGE_VALUE(Type, name, Name) p.set##Name(other(p.name()));
  KYTC_PROFILE_FLAGS(KYTC_CHANGE_FLAG)
  KYTC_PROFILE_VALUES(KYTC_CHANGE_VALUE)
#undef KYTC_CHANGE_FLAG
#undef KYTC_CHANGE_VALUE
  p.enableShowToolbarGraphic(1);
  p.customKeys()[0].extract("X 1 1 0");
  p.customKeys()[2].extract("Z 0 0 1");
  p.customColors()[0].extract(KytCProfileCustomColor::foregroundSide, "VAL 2");
  p.customColors()[1].extract(KytCProfileCustomColor::backgroundSide, "RGB 1 2 3");
  p.customKeyStrings().extract("(((A 1 1 0) \"Dear Sirs\" Regards))");
}

// The settings that the user section does not bring back (the tool bar's view and location
// are derived from its two flags).
bool isReadBack(const std::string& name) {
  for (const char* left : {"ffPos", "showFlyoverLong", "profilePrefix", "defaultUserid",
                           "defaultServerIndex", "defaultCnvSecurityUserid", "printerPrintedFileName",
                           "toolBarButtonView", "toolbarLocation"})
    if (name == left) return false;
  return name.find("Trace") == std::string::npos || name == "traceFile";
}

struct TraceRecords {
  TraceRecords() {
    records().clear();
    KytAPITrace::setXVTTraceLogFunction(&TraceRecords::take);
  }
  ~TraceRecords() {
    KytAPITrace::setXVTTraceLogFunction(nullptr);
    KytAPITrace::resetAllTraces();
  }
  static std::vector<std::string>& records() {
    static std::vector<std::string> r;
    return r;
  }
  static void take(char* text) { records().emplace_back(text); }
};

} // namespace

TEST_F(ProfileTest, AFreshProfileHoldsTheDefaults) {
  auto p = makeProfile();
  struct Case {
    const char* name;
    std::string value;
  };
  const Case cases[] = {
      {"sortAscending", "1"}, {"showToolbarGraphic", "1"}, {"showFlyoverLong", "1"},
      {"confirmOnCancelLeave", "1"}, {"popUpCheckingErrorsOnRouteToTelex", "1"},
      {"optionForAutomaticOptionFill", "1"}, {"optionForPowerTyping", "0"},
      {"displayOnlyFieldsWithDataMsgAuthorize", "1"}, {"displayOnlyFieldsWithDataMsgCreate", "0"},
      {"displayOnlyFieldsWithDataMsgDisplay", "1"}, {"displayOnlyFieldsWithDataTmpDisplay", "1"},
      {"displayOnlyFieldsWithDataTmpEdit", "0"}, {"displayCollapsedMsgEdit", "0"},
      {"showTitleUserid", "1"}, {"toolBarButtonView", "2"}, {"toolbarLocation", "0"},
      {"mpMonoFont", "Courier 10 00000"}, {"printerFont", "Courier 10 00000"},
      {"printLinesPerPage", "62"}, {"printerOption", "0"}, {"saveSettings", "0"},
      {"filterText", "'*'"}, {"defaultUserid", "''"}, {"profilePrefix", "'kyt'"},
      {"key1", "O 0 1 0"}, {"bg0", "DEF"}, {"keyStrings", "()"}};
  const auto all = snapshot(*p);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto found = std::find_if(all.begin(), all.end(), [&](const auto& e) { return e.first == c.name; });
    ASSERT_NE(found, all.end());
    EXPECT_EQ(found->second, c.value);
  }
  EXPECT_EQ(show(p->standardFont()), show(owner.font()));
  EXPECT_TRUE(p->flvPos().isEmpty()) << "a place in the cascade: the window keeps its own rectangle";
}

TEST_F(ProfileTest, ASetterAnnouncesAChangeOnceAndNothingForTheSameValue) {
  auto p = makeProfile();
  Events events;
  p->addObserver(events);
  p->enableSortAscending(0).enableSortAscending(0).enableSortAscending(0);
  p->setTraceFile("a").setTraceFile("a");
  p->setFlvPos(HRectangle(1, 2, 3, 4)).setFlvPos(HRectangle(3, 4, 1, 2));
  p->setStatusFont(HFont("Courier", 10));
  p->setStatusFont(HFont("Courier", 11));
  p->enableDisplayCollapsedTmpEdit(5).enableDisplayCollapsedTmpEdit(5);
  EXPECT_EQ(events.ids, (std::vector<std::string>{"KytCProfile::sortAscending", "KytCProfile::traceFile",
                                                  "KytCProfile::flvPos", "KytCProfile::statusFont",
                                                  "KytCProfile::displayCollapsedTmpEdit"}));
  EXPECT_EQ(p->isDisplayCollapsedTmpEdit(), 5) << "a flag keeps the number it was given";
  EXPECT_STREQ(KytCProfile::showTitleServerId, "KytCProfile::showTitleServer");
  EXPECT_STREQ(KytCProfile::saveSettingsId, "KytCProfile::saveSettings");
}

TEST(KytCProfileFontTest, FontsAreEqualInFaceSizeAndEveryProperty) {
  const HFont base("Courier", 10);
  EXPECT_TRUE(KytCProfile::isFontEqual(base, HFont("Courier", 10)));
  struct Case {
    const char* what;
    HFont font;
  };
  const Case cases[] = {
      {"face", HFont("courier", 10)},
      {"size", HFont("Courier", 12)},
      {"bold", HFont("Courier", 10).setBold()},
      {"italic", HFont("Courier", 10).setItalic()},
      {"outline", HFont("Courier", 10).setOutline()},
      {"strikeout", HFont("Courier", 10).setStrikeout()},
      {"underscore", HFont("Courier", 10).setUnderscore()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(KytCProfile::isFontEqual(base, c.font));
  }
  // Every font of the window layer is a scalable one: the bitmap property is compared, and
  // never differs.
  EXPECT_EQ(base.isBitmap(), HFont("Courier", 10).isBitmap());
}

TEST_F(ProfileTest, EverySettingGoesThroughTheUserSectionAndComesBackInTheReadingOrder) {
  auto a = signedOnProfile();
  changeEverything(*a);
  a->getProfileForFunction("F1")->setFilterText("F1 filter");
  a->putStandardProfile(1);
  ASSERT_FALSE(a->isTerminationRequested());

  const std::string f = profileFile();
  struct Case {
    const char* key;
    const char* value;
  };
  // The value forms, and the keys of the settings that are written but not read back.
  const Case written[] = {
      {"PrintLinesPerPage", "69"}, {"OptionForAutomaticOptionFill", "2"},
      {"ShowFlyOverLong", "0"}, {"ShowTitleUserId", "0"}, {"StatusFontFamily", "DejaVu Sans Mono"},
      {"StatusFontSize", "12"}, {"StatusFontBold", "1"}, {"StatusFontUnderscore", "1"},
      {"KeyPrompt", "X 1 1 0"}, {"KeyExitOcc", "O 0 1 0"}, {"FieldColorPrompt_Fg", "VAL 2"},
      {"FieldColorMand_Bg", "RGB 1 2 3"}, {"FieldColorMandPrompt_Bg", "DEF"},
      {"KeyStringSet", "(((A 1 1 0) \"Dear Sirs\" Regards))"}, {"DefaultServerIndex", "7"},
      {"DefaultUserid", " x"}, {"ProfileForFunctionCount", "1"}, {"FunctionId1", "F1"},
      {"FilterText1", "F1 filter"}, {"CollapsedTmpEdit", "1"}, {"OnlyFieldsWithDataMsgDisplay", "0"},
      {"PrinterQueue", " x"}, {"KytApiTraceFile", " x"}};
  for (const Case& c : written) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(valueIn(f, "DESTUSER1", c.key), HString(c.value));
  }
  EXPECT_TRUE(valueIn(f, "DESTUSER1", "FfPosX1"));

  auto b = signedOnProfile();
  Events events;
  b->addObserver(events);
  b->getProfile();
  const auto before = snapshot(*a), after = snapshot(*b);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].first);
    if (isReadBack(before[i].first)) {
      EXPECT_EQ(after[i].second, before[i].second);
    }
  }
  EXPECT_NE(show(b->ffPos()), show(a->ffPos()));
  EXPECT_EQ(b->isShowFlyoverLong(), 1);
  EXPECT_EQ(b->toolBarButtonView(), HToolBar::picture) << "pictures only: text was switched off";
  ASSERT_EQ(b->profilesForFunctions().size(), 1u);
  EXPECT_EQ(b->getProfileForFunction("F1")->filterText(), "F1 filter");
  // The settings announce themselves in the reading order.
  const std::vector<std::string> order = {
      "flvPos", "setPos", "showToolbarText", "showFlyoverShort", "showTitleServer",
      "showTitleUserid", "saveSettings", "toolBarButtonView", "sortAscending", "filterText",
      "mpMonoFont", "standardFont", "statusFont", "standardMonoFont", "printerFont",
      "printerOption", "printerQueue", "printerProperties", "printLinesPerPage", "traceFile",
      "confirmOnOKLeave", "confirmOnOKRestore", "confirmOnCancelLeave",
      "popUpCheckingErrorsOnAccept", "popUpCheckingErrorsOnRouteToTelex",
      "optionForAutomaticOptionFill", "optionForPowerTyping", "optionForRSDisplay",
      "optionForScreenControlCheck", "displayOnlyFieldsWithDataMsgAuthorize",
      "displayOnlyFieldsWithDataMsgCreate", "displayOnlyFieldsWithDataMsgDispatch",
      "displayOnlyFieldsWithDataMsgDisplay", "displayOnlyFieldsWithDataMsgEdit",
      "displayOnlyFieldsWithDataMsgRetype", "displayOnlyFieldsWithDataTmpEdit",
      "displayOnlyFieldsWithDataTmpDisplay", "displayCollapsedMsgAuthorize",
      "displayCollapsedMsgCreate", "displayCollapsedMsgDispatch", "displayCollapsedMsgDisplay",
      "displayCollapsedMsgEdit", "displayCollapsedMsgRetype", "displayCollapsedTmpEdit",
      "displayCollapsedTmpDisplay"};
  std::vector<std::string> expected;
  for (const std::string& name : order) expected.push_back("KytCProfile::" + name);
  EXPECT_EQ(events.ids, expected);
  KytAPILog::setClientApiDir("./");
  KytAPILog::setClientLogFile("");
}

TEST_F(ProfileTest, TheGuardsOfTheReadingOrder) {
  auto p = signedOnProfile();
  const HRectangle ffPos = p->ffPos();
  writeValues(profileFile(), "DESTUSER1",
              {{"StatusFontFamily", "DejaVu Sans"}, {"StatusFontSize", "14"}, {"StatusFontBold", "1"},
               {"StatusFontItalic", "1"}, {"StatusFontOutline", "0"}, {"StatusFontStrikeout", "0"},
               {"OptionForPowerTyping", "257"}, {"OptionForRSDisplay", "-255"},
               {"ShowToolbarGraphic", "0"}, {"ShowToolbarText", "0"},
               {"FfPosX1", "1"}, {"FfPosY1", "2"}, {"FfPosX2", "3"}, {"FfPosY2", "4"},
               {"ShowFlyOverLong", "0"}, {"FlvPosX1", "5"}, {"FlvPosY1", "6"}, {"FlvPosX2", "7"},
               {"KeyExitRS", "Q"}, {"KytApiTraceFile", ""}});
  p->getProfile();
  EXPECT_EQ(show(p->statusFont()), "Courier 10 00000") << "a font without its Underscore key stays";
  EXPECT_EQ(p->optionForPowerTyping(), 1);
  EXPECT_EQ(p->optionForRSDisplay(), 1);
  EXPECT_EQ(p->toolbarLocation(), HToolBar::hidden);
  EXPECT_EQ(p->toolBarButtonView(), HToolBar::pictureAndText) << "the view stays";
  EXPECT_EQ(p->ffPos(), ffPos);
  EXPECT_EQ(p->isShowFlyoverLong(), 1);
  EXPECT_NE(p->flvPos(), HRectangle(5, 6, 7, 0)) << "a rectangle without one of its keys stays";
  const KytCProfileCustomKey exitRS = p->customKeyWithKey("KeyExitRS");
  EXPECT_EQ(exitRS.character, 'Q');
  EXPECT_EQ(exitRS.ctrl, 0);
  EXPECT_EQ(exitRS.number, 575);
  EXPECT_FALSE(p->isTerminationRequested());
}

TEST_F(ProfileTest, TheToolBarFollowsItsTwoFlags) {
  auto p = makeProfile();
  KytCProfile source(&owner, &localMode);
  struct Case {
    long graphic, text;
    HToolBar::ButtonView view;
    HToolBar::Location location;
  };
  const Case cases[] = {{1, 1, HToolBar::pictureAndText, HToolBar::aboveClient},
                        {0, 1, HToolBar::text, HToolBar::aboveClient},
                        {1, 0, HToolBar::picture, HToolBar::aboveClient},
                        {0, 0, HToolBar::picture, HToolBar::hidden}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.graphic * 10 + c.text);
    source.enableShowToolbarGraphic(c.graphic).enableShowToolbarText(c.text);
    *p = source;
    EXPECT_EQ(p->toolBarButtonView(), c.view);
    EXPECT_EQ(p->toolbarLocation(), c.location);
  }
}

TEST_F(ProfileTest, WritingTheStateKeysOnlyKeepsTheSettingKeys) {
  auto p = signedOnProfile();
  p->putStandardProfile(1);
  p->setPrintLinesPerPage(40).enableSortAscending(0).setFilterText("new");
  p->putStandardProfile(0);
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "PrintLinesPerPage"), HString("62"));
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "SortAscending"), HString("0"));
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "FilterText"), HString("new"));
  p->save(1);
  EXPECT_EQ(valueIn(profileFile(), "DESTUSER1", "PrintLinesPerPage"), HString("40"));
}

TEST_F(ProfileTest, TraceSwitchesActAfterInitializationAndAssignmentSwitchesThem) {
  TraceRecords traces;
  KytAPITrace::resetAllTraces();
  KytCProfile quiet(&owner, &localMode);
  quiet.enableNotification();
  quiet.enableApiTrace(1);
  EXPECT_FALSE(KytAPITrace::isTrace(KytAPITrace::APIObject)) << "no switching before initializePart";

  auto p = makeProfile();
  KytAPITrace::addTrace(KytAPITrace::APIEvent); // as from the command line
  p->enableApiTrace(1);
  for (auto g : {KytAPITrace::APIObject, KytAPITrace::APIAction, KytAPITrace::APIEvent})
    EXPECT_TRUE(KytAPITrace::isTrace(g));
  p->enableApiTrace(0);
  for (auto g : {KytAPITrace::APIObject, KytAPITrace::APIAction, KytAPITrace::APIEvent})
    EXPECT_FALSE(KytAPITrace::isTrace(g));

  struct Case {
    long (KytCProfile::*get)() const;
    KytCProfile& (KytCProfile::*enable)(long);
    std::vector<KytAPITrace::TraceGroup> groups;
  };
  const Case cases[] = {
      {&KytCProfile::isServerTrace, &KytCProfile::enableServerTrace, {KytAPITrace::APIExec, KytAPITrace::APIZanto}},
      {&KytCProfile::isMpEuiTrace, &KytCProfile::enableMpEuiTrace, {KytAPITrace::MPObject, KytAPITrace::MPAction}},
      {&KytCProfile::isDataStreamTrace, &KytCProfile::enableDataStreamTrace, {KytAPITrace::APIStream}},
      {&KytCProfile::isClientEuiTrace, &KytCProfile::enableClientEuiTrace, {KytAPITrace::CLAction, KytAPITrace::CLObject}}};
  for (const Case& c : cases) {
    KytCProfile source(&owner, &localMode);
    (source.*c.enable)(1);
    *p = source;
    EXPECT_EQ(((*p).*c.get)(), 1);
    for (auto g : c.groups) EXPECT_TRUE(KytAPITrace::isTrace(g)) << g;
    (source.*c.enable)(0);
    *p = source;
    for (auto g : c.groups) EXPECT_FALSE(KytAPITrace::isTrace(g)) << g;
  }
  // A profile made while groups are on mirrors them.
  KytAPITrace::addTrace(KytAPITrace::APIExec);
  KytAPITrace::addTrace(KytAPITrace::APIZanto);
  KytAPITrace::addTrace(KytAPITrace::CLObject);
  KytCProfile mirror(&owner, &localMode);
  EXPECT_EQ(mirror.isServerTrace(), 1);
  EXPECT_EQ(mirror.isClientEuiTrace(), 0);
}

TEST_F(ProfileTest, TheTraceFileGoesToTheClientLogWhenNoneWasGiven) {
  struct Case {
    const char* traceFile;
    const char* presetDir;
    const char* presetFile;
    const char* dir;
    const char* file;
  };
  const Case cases[] = {{"/var/log/kyt/api.trc", "./", "", "/var/log/kyt/", "api.trc"},
                        {"C:\\logs\\api.trc", "./", "", "C:/logs/", "api.trc"},
                        {"api.trc", "./", "", "", "api.trc"},
                        {"/var/log/kyt/api.trc", "/given/", "", "/given/", ""},
                        {"/var/log/kyt/api.trc", "./", "cmd.trc", "./", "cmd.trc"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.traceFile);
    KytAPILog::setClientApiDir(c.presetDir);
    KytAPILog::setClientLogFile(c.presetFile);
    auto p = signedOnProfile();
    writeValues(profileFile(), "DESTUSER1", {{"KytApiTraceFile", c.traceFile}});
    p->getProfile();
    EXPECT_EQ(p->traceFile(), c.traceFile);
    EXPECT_EQ(KytAPILog::clientApiDir(), c.dir);
    EXPECT_EQ(KytAPILog::clientLogFile(), c.file);
  }
  KytAPILog::setClientApiDir("./");
  KytAPILog::setClientLogFile("");
}
