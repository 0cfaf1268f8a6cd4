// The keys of the user section: each setting's key and value form, the order in which they
// are read (each item on its own: a missing key leaves its settings as they were) and the order
// in which they are written (the state keys always, the setting keys when everything is).
#include <kytsvc/KytCProfile.h>

#include "KytCProfileValues.h"

#include <kytcore/KytAPILog.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytcore/KytAPIProfile.h>
#include <kytsvc/KytCMessageBox.h>

#include <halden/HException.h>

#include <variant>
#include <vector>

using namespace kytc_profile;

namespace {
constexpr unsigned long malformedValueMessage = 1814;
} // namespace

struct KytCProfile::Keys {
  using P = KytCProfile;
  using Option = std::uint8_t;

  struct Flag {
    const char* key;
    long (P::*get)() const;
    P& (P::*set)(long);
  };
  struct Number {
    const char* key;
    long (P::*get)() const;
    P& (P::*set)(const long&);
  };
  struct Text {
    const char* key;
    HString (P::*get)() const;
    P& (P::*set)(const HString&);
  };
  struct Rect {
    const char* stem;
    HRectangle (P::*get)() const;
    P& (P::*set)(const HRectangle&);
  };
  struct Font {
    const char* stem;
    HFont (P::*get)() const;
    P& (P::*set)(const HFont&);
  };
  struct Choice {
    const char* key;
    Option (P::*get)() const;
    P& (P::*set)(const Option&);
  };
  // A group that is not one setting: how it is read and written.
  struct Special {
    void (*read)(P&, KytAPIProfile&);
    void (*write)(P&, KytAPIProfile&);
  };
  using Key = std::variant<Flag, Number, Text, Rect, Font, Choice, Special>;

  static void read(P& p, KytAPIProfile& f, const Key& key);
  static void write(P& p, KytAPIProfile& f, const Key& key);

  static void readColors(P& p, KytAPIProfile& f) {
    // All areas are one item: without its first key it is not set; once that is there, the
    // first missing key ends it.
    if (!readTextIfSet(f, p.customColors_[0].key(CustomColor::foregroundSide))) return;
    for (long i = 0; i < static_cast<long>(CustomColors::count); ++i) {
      CustomColor& area = p.customColors_[i];
      for (auto side : {CustomColor::foregroundSide, CustomColor::backgroundSide})
        area.extract(side, readText(f, area.key(side)));
    }
  }
  static void writeColors(P& p, KytAPIProfile& f) {
    for (long i = 0; i < static_cast<long>(CustomColors::count); ++i) {
      const CustomColor& area = p.customColors_[i];
      for (auto side : {CustomColor::foregroundSide, CustomColor::backgroundSide})
        writeText(f, area.key(side), area.dump(side));
    }
  }
  template <long index> static void readCustomKey(P& p, KytAPIProfile& f) {
    const std::optional<HString> value = readTextIfSet(f, CustomKeys::defaultKey(index).name);
    if (!value) return;
    CustomKey& key = p.customKeys_[index];
    // A stored value changes only the character and the flags.
    const CustomKey initial = CustomKeys::defaultKey(index);
    key.name = initial.name;
    key.number = initial.number;
    key.extract(*value);
  }
  template <long index> static void writeCustomKey(P& p, KytAPIProfile& f) {
    writeText(f, CustomKeys::defaultKey(index).name, p.customKeys_[index].dump());
  }
  static void readKeyStrings(P& p, KytAPIProfile& f) {
    if (const std::optional<HString> value = readTextIfSet(f, "KeyStringSet"))
      p.customKeyStrings_.extract(*value);
  }
  static void writeKeyStrings(P& p, KytAPIProfile& f) {
    writeText(f, "KeyStringSet", p.customKeyStrings_.dump());
  }
  static void readTraceFile(P& p, KytAPIProfile& f) {
    const std::optional<HString> value = readTextIfSet(f, "KytApiTraceFile");
    if (!value) return;
    p.setTraceFile(*value);
    p.handOverTraceFile();
  }
  static void writeTraceFile(P& p, KytAPIProfile& f) { writeText(f, "KytApiTraceFile", p.traceFile_); }
  static void deriveToolBar(P& p, KytAPIProfile&) { p.deriveToolBar(); }
  static void readProfilesForFunctions(P& p, KytAPIProfile& f);
  static void writeProfilesForFunctions(P& p, KytAPIProfile& f);
  static void nothing(P&, KytAPIProfile&) {}

  static const std::vector<const Key*>& readingOrder();
  static const std::vector<const Key*>& stateKeys();
  static const std::vector<const Key*>& settingKeys();
};

namespace {

template <class... F> struct Overloaded : F... {
  using F::operator()...;
};
template <class... F> Overloaded(F...) -> Overloaded<F...>;

using K = KytCProfile::Keys;
using P = KytCProfile;

// Every key once; the orders below name them.
namespace keys {
const K::Key flvPos = K::Rect{"FlvPos", &P::flvPos, &P::setFlvPos};
const K::Key ffPos = K::Rect{"FfPos", &P::ffPos, &P::setFfPos};
const K::Key setPos = K::Rect{"SetPos", &P::setPos, &P::setSetPos};
const K::Key showToolbarGraphic = K::Flag{"ShowToolbarGraphic", &P::isShowToolbarGraphic, &P::enableShowToolbarGraphic};
const K::Key showToolbarText = K::Flag{"ShowToolbarText", &P::isShowToolbarText, &P::enableShowToolbarText};
const K::Key showFlyOverShort = K::Flag{"ShowFlyOverShort", &P::isShowFlyoverShort, &P::enableShowFlyoverShort};
const K::Key showFlyOverLong = K::Flag{"ShowFlyOverLong", &P::isShowFlyoverLong, &P::enableShowFlyoverLong};
const K::Key showTitleServer = K::Flag{"ShowTitleServerId", &P::isShowTitleServer, &P::enableShowTitleServer};
const K::Key showTitleUser = K::Flag{"ShowTitleUserId", &P::isShowTitleUserid, &P::enableShowTitleUserid};
const K::Key saveSettings = K::Flag{"SaveSettings", &P::isSaveSettings, &P::enableSaveSettings};
const K::Key sortAscending = K::Flag{"SortAscending", &P::isSortAscending, &P::enableSortAscending};
const K::Key filterText = K::Text{"FilterText", &P::filterText, &P::setFilterText};
const K::Key mpMonoFont = K::Font{"MpMonoFont", &P::mpMonoFont, &P::setMpMonoFont};
const K::Key standardFont = K::Font{"StandardFont", &P::standardFont, &P::setStandardFont};
const K::Key statusFont = K::Font{"StatusFont", &P::statusFont, &P::setStatusFont};
const K::Key standardMonoFont = K::Font{"StandardMonoFont", &P::standardMonoFont, &P::setStandardMonoFont};
const K::Key printerFont = K::Font{"PrinterFont", &P::printerFont, &P::setPrinterFont};
const K::Key printerOption = K::Flag{"PrinterOption", &P::isPrinterOption, &P::enablePrinterOption};
const K::Key printerQueue = K::Text{"PrinterQueue", &P::printerQueue, &P::setPrinterQueue};
const K::Key printerProperties = K::Text{"PrinterProperties", &P::printerProperties, &P::setPrinterProperties};
const K::Key printLinesPerPage = K::Number{"PrintLinesPerPage", &P::printLinesPerPage, &P::setPrintLinesPerPage};
const K::Key traceFile = K::Special{&K::readTraceFile, &K::writeTraceFile};
const K::Key confirmOnOKLeave = K::Flag{"ConfirmOnOKLeave", &P::isConfirmOnOKLeave, &P::enableConfirmOnOKLeave};
const K::Key confirmOnOKRestore = K::Flag{"ConfirmOnOKRestore", &P::isConfirmOnOKRestore, &P::enableConfirmOnOKRestore};
const K::Key confirmOnCancelLeave = K::Flag{"ConfirmOnCancelLeave", &P::isConfirmOnCancelLeave, &P::enableConfirmOnCancelLeave};
const K::Key popUpOnAccept = K::Flag{"PopUpCheckingErrorsOnAccept", &P::isPopUpCheckingErrorsOnAccept, &P::enablePopUpCheckingErrorsOnAccept};
const K::Key popUpOnRouteToTelex = K::Flag{"PopUpCheckingErrorsOnRouteToTelex", &P::isPopUpCheckingErrorsOnRouteToTelex, &P::enablePopUpCheckingErrorsOnRouteToTelex};
const K::Key optionAutomaticFill = K::Choice{"OptionForAutomaticOptionFill", &P::optionForAutomaticOptionFill, &P::setOptionForAutomaticOptionFill};
const K::Key optionPowerTyping = K::Choice{"OptionForPowerTyping", &P::optionForPowerTyping, &P::setOptionForPowerTyping};
const K::Key optionRSDisplay = K::Choice{"OptionForRSDisplay", &P::optionForRSDisplay, &P::setOptionForRSDisplay};
const K::Key optionScreenControlCheck = K::Choice{"OptionForScreenControlCheck", &P::optionForScreenControlCheck, &P::setOptionForScreenControlCheck};
const K::Key onlyMsgAuthorize = K::Flag{"OnlyFieldsWithDataMsgAuthorize", &P::isDisplayOnlyFieldsWithDataMsgAuthorize, &P::enableDisplayOnlyFieldsWithDataMsgAuthorize};
const K::Key onlyMsgCreate = K::Flag{"OnlyFieldsWithDataMsgCreate", &P::isDisplayOnlyFieldsWithDataMsgCreate, &P::enableDisplayOnlyFieldsWithDataMsgCreate};
const K::Key onlyMsgDispatch = K::Flag{"OnlyFieldsWithDataMsgDispatch", &P::isDisplayOnlyFieldsWithDataMsgDispatch, &P::enableDisplayOnlyFieldsWithDataMsgDispatch};
const K::Key onlyMsgDisplay = K::Flag{"OnlyFieldsWithDataMsgDisplay", &P::isDisplayOnlyFieldsWithDataMsgDisplay, &P::enableDisplayOnlyFieldsWithDataMsgDisplay};
const K::Key onlyMsgEdit = K::Flag{"OnlyFieldsWithDataMsgEdit", &P::isDisplayOnlyFieldsWithDataMsgEdit, &P::enableDisplayOnlyFieldsWithDataMsgEdit};
const K::Key onlyMsgRetype = K::Flag{"OnlyFieldsWithDataMsgRetype", &P::isDisplayOnlyFieldsWithDataMsgRetype, &P::enableDisplayOnlyFieldsWithDataMsgRetype};
const K::Key onlyTmpDisplay = K::Flag{"OnlyFieldsWithDataTmpDisplay", &P::isDisplayOnlyFieldsWithDataTmpDisplay, &P::enableDisplayOnlyFieldsWithDataTmpDisplay};
const K::Key onlyTmpEdit = K::Flag{"OnlyFieldsWithDataTmpEdit", &P::isDisplayOnlyFieldsWithDataTmpEdit, &P::enableDisplayOnlyFieldsWithDataTmpEdit};
const K::Key collapsedMsgAuthorize = K::Flag{"CollapsedMsgAuthorize", &P::isDisplayCollapsedMsgAuthorize, &P::enableDisplayCollapsedMsgAuthorize};
const K::Key collapsedMsgCreate = K::Flag{"CollapsedMsgCreate", &P::isDisplayCollapsedMsgCreate, &P::enableDisplayCollapsedMsgCreate};
const K::Key collapsedMsgDispatch = K::Flag{"CollapsedMsgDispatch", &P::isDisplayCollapsedMsgDispatch, &P::enableDisplayCollapsedMsgDispatch};
const K::Key collapsedMsgDisplay = K::Flag{"CollapsedMsgDisplay", &P::isDisplayCollapsedMsgDisplay, &P::enableDisplayCollapsedMsgDisplay};
const K::Key collapsedMsgEdit = K::Flag{"CollapsedMsgEdit", &P::isDisplayCollapsedMsgEdit, &P::enableDisplayCollapsedMsgEdit};
const K::Key collapsedMsgRetype = K::Flag{"CollapsedMsgRetype", &P::isDisplayCollapsedMsgRetype, &P::enableDisplayCollapsedMsgRetype};
const K::Key collapsedTmpDisplay = K::Flag{"CollapsedTmpDisplay", &P::isDisplayCollapsedTmpDisplay, &P::enableDisplayCollapsedTmpDisplay};
const K::Key collapsedTmpEdit = K::Flag{"CollapsedTmpEdit", &P::isDisplayCollapsedTmpEdit, &P::enableDisplayCollapsedTmpEdit};
const K::Key colors = K::Special{&K::readColors, &K::writeColors};
const K::Key keyPrompt = K::Special{&K::readCustomKey<0>, &K::writeCustomKey<0>};
const K::Key keyExitOcc = K::Special{&K::readCustomKey<1>, &K::writeCustomKey<1>};
const K::Key keyExitRS = K::Special{&K::readCustomKey<2>, &K::writeCustomKey<2>};
const K::Key keyStrings = K::Special{&K::readKeyStrings, &K::writeKeyStrings};
const K::Key profilesForFunctions = K::Special{&K::readProfilesForFunctions, &K::writeProfilesForFunctions};
const K::Key toolBarDerivation = K::Special{&K::deriveToolBar, &K::nothing};
// The sign-on keys go to the user section too, but are read from the sign-on section only.
const K::Key defaultServerIndex = K::Number{"DefaultServerIndex", &P::defaultServerIndex, &P::setDefaultServerIndex};
const K::Key defaultUserid = K::Text{"DefaultUserid", &P::defaultUserid, &P::setDefaultUserid};
const K::Key defaultCnvSecurityUserid = K::Text{"DefaultCnvSecurityUserid", &P::defaultCnvSecurityUserid, &P::setDefaultCnvSecurityUserid};
} // namespace keys

} // namespace

// A setting whose key is not set keeps its value.
void KytCProfile::Keys::read(P& p, KytAPIProfile& f, const Key& key) {
  std::visit(Overloaded{
                 [&](const Flag& k) {
                   if (const std::optional<long> v = readNumberIfSet(f, k.key)) (p.*k.set)(*v);
                 },
                 [&](const Number& k) {
                   if (const std::optional<long> v = readNumberIfSet(f, k.key)) (p.*k.set)(*v);
                 },
                 [&](const Text& k) {
                   if (const std::optional<HString> v = readTextIfSet(f, k.key)) (p.*k.set)(*v);
                 },
                 [&](const Rect& k) {
                   if (const std::optional<HRectangle> v = readRectIfSet(f, k.stem)) (p.*k.set)(*v);
                 },
                 [&](const Font& k) {
                   if (const std::optional<HFont> v = readFontIfSet(f, k.stem)) (p.*k.set)(*v);
                 },
                 // The value is taken modulo 256.
                 [&](const Choice& k) {
                   if (const std::optional<long> v = readNumberIfSet(f, k.key))
                     (p.*k.set)(static_cast<Option>(*v));
                 },
                 [&](const Special& k) { k.read(p, f); },
             },
             key);
}

void KytCProfile::Keys::write(P& p, KytAPIProfile& f, const Key& key) {
  std::visit(Overloaded{
                 [&](const Flag& k) { writeNumber(f, k.key, (p.*k.get)()); },
                 [&](const Number& k) { writeNumber(f, k.key, (p.*k.get)()); },
                 [&](const Text& k) { writeText(f, k.key, (p.*k.get)()); },
                 [&](const Rect& k) { writeRect(f, k.stem, (p.*k.get)()); },
                 [&](const Font& k) { writeFont(f, k.stem, (p.*k.get)()); },
                 [&](const Choice& k) { writeNumber(f, k.key, (p.*k.get)()); },
                 [&](const Special& k) { k.write(p, f); },
             },
             key);
}

void KytCProfile::Keys::readProfilesForFunctions(P& p, KytAPIProfile& f) {
  const std::optional<long> count = readNumberIfSet(f, "ProfileForFunctionCount");
  if (!count) return;
  p.profileForFunctionCount_ = *count;
  for (long n = 1; n <= p.profileForFunctionCount_; ++n) {
    auto settings = std::make_unique<KytCProfileForFunction>();
    settings->initializePart();
    // The first missing key ends the group; the objects read before it stay.
    settings->readKeys(f, n);
    const HString id = settings->idAsRef();
    p.profilesForFunctions_.emplace(id, std::move(settings));
  }
}

void KytCProfile::Keys::writeProfilesForFunctions(P& p, KytAPIProfile& f) {
  writeNumber(f, "ProfileForFunctionCount", static_cast<long>(p.profilesForFunctions_.size()));
  long n = 0;
  for (const auto& entry : p.profilesForFunctions_) entry.second->writeKeys(f, ++n);
}

// Reading order: "FfPos" and "ShowFlyOverLong" are written but not read back.
const std::vector<const K::Key*>& KytCProfile::Keys::readingOrder() {
  static const std::vector<const Key*> order = {
      &keys::flvPos, &keys::setPos, &keys::showToolbarGraphic, &keys::showToolbarText, &keys::showFlyOverShort,
      &keys::showTitleServer, &keys::showTitleUser, &keys::saveSettings, &keys::toolBarDerivation, &keys::sortAscending,
      &keys::filterText, &keys::mpMonoFont, &keys::standardFont, &keys::statusFont, &keys::standardMonoFont, &keys::printerFont,
      &keys::printerOption, &keys::printerQueue, &keys::printerProperties, &keys::printLinesPerPage, &keys::traceFile,
      &keys::confirmOnOKLeave, &keys::confirmOnOKRestore, &keys::confirmOnCancelLeave, &keys::popUpOnAccept,
      &keys::popUpOnRouteToTelex, &keys::optionAutomaticFill, &keys::optionPowerTyping, &keys::optionRSDisplay,
      &keys::optionScreenControlCheck, &keys::onlyMsgAuthorize, &keys::onlyMsgCreate, &keys::onlyMsgDispatch,
      &keys::onlyMsgDisplay, &keys::onlyMsgEdit, &keys::onlyMsgRetype, &keys::onlyTmpEdit, &keys::onlyTmpDisplay,
      &keys::collapsedMsgAuthorize, &keys::collapsedMsgCreate, &keys::collapsedMsgDispatch, &keys::collapsedMsgDisplay,
      &keys::collapsedMsgEdit, &keys::collapsedMsgRetype, &keys::collapsedTmpEdit, &keys::collapsedTmpDisplay, &keys::colors,
      &keys::keyPrompt, &keys::keyExitOcc, &keys::keyExitRS, &keys::keyStrings, &keys::profilesForFunctions};
  return order;
}

const std::vector<const K::Key*>& KytCProfile::Keys::stateKeys() {
  static const std::vector<const Key*> order = {
      &keys::saveSettings, &keys::sortAscending, &keys::filterText, &keys::flvPos, &keys::ffPos, &keys::setPos, &keys::defaultServerIndex,
      &keys::defaultUserid, &keys::defaultCnvSecurityUserid, &keys::profilesForFunctions};
  return order;
}

const std::vector<const K::Key*>& KytCProfile::Keys::settingKeys() {
  static const std::vector<const Key*> order = {
      &keys::traceFile, &keys::statusFont, &keys::mpMonoFont, &keys::standardFont, &keys::standardMonoFont,
      &keys::showToolbarGraphic, &keys::showToolbarText, &keys::showFlyOverShort, &keys::showFlyOverLong,
      &keys::confirmOnOKLeave, &keys::confirmOnOKRestore, &keys::confirmOnCancelLeave, &keys::popUpOnAccept,
      &keys::popUpOnRouteToTelex, &keys::optionAutomaticFill, &keys::optionPowerTyping, &keys::optionRSDisplay,
      &keys::optionScreenControlCheck, &keys::onlyMsgAuthorize, &keys::onlyMsgCreate, &keys::onlyMsgDispatch,
      &keys::onlyMsgDisplay, &keys::onlyMsgEdit, &keys::onlyMsgRetype, &keys::onlyTmpDisplay, &keys::onlyTmpEdit,
      &keys::collapsedMsgAuthorize, &keys::collapsedMsgCreate, &keys::collapsedMsgDispatch, &keys::collapsedMsgDisplay,
      &keys::collapsedMsgEdit, &keys::collapsedMsgRetype, &keys::collapsedTmpDisplay, &keys::collapsedTmpEdit,
      &keys::showTitleServer, &keys::showTitleUser, &keys::printLinesPerPage, &keys::printerFont, &keys::printerOption,
      &keys::printerProperties, &keys::printerQueue, &keys::colors, &keys::keyPrompt, &keys::keyExitOcc, &keys::keyExitRS,
      &keys::keyStrings};
  return order;
}

void KytCProfile::readUserSection(KytAPIProfile& file) {
  startSection();
  for (const Keys::Key* key : Keys::readingOrder()) {
    try {
      Keys::read(*this, file, *key);
    } catch (const HAccessError&) {
      // A key missing from an item that is set leaves the item's settings as they were.
    } catch (...) {
      // The client ends on it (the caller's catch); the operator learns which value to mend.
      KytAPIMessageText text(malformedValueMessage, "kytcmsg.dll", fileName_,
                             userSectionName(), lastKeyRead());
      HException(text.text().c_str()).logExceptionData();
      messageBox_->show(text, 0);
      throw;
    }
  }
  traceUnknownKeys(file, [this](KytAPIProfile& written) { writeUserSection(written, 1); });
}

void KytCProfile::writeUserSection(KytAPIProfile& file, int all) {
  for (const Keys::Key* key : Keys::stateKeys()) Keys::write(*this, file, *key);
  if (!all) return;
  for (const Keys::Key* key : Keys::settingKeys()) Keys::write(*this, file, *key);
}

void KytCProfile::handOverTraceFile() {
  // Only when no trace file was given on the command line.
  if (traceFile_.isEmpty() || KytAPILog::clientApiDir() != "./" ||
      !KytAPILog::clientLogFile().isEmpty())
    return;
  const HString::Position last = traceFile_.lastIndexOfAnyOf("/\\");
  KytAPILog::setClientApiDir(last ? traceFile_.subString(1, last) : HString());
  KytAPILog::setClientLogFile(last ? traceFile_.subString(last + 1) : traceFile_);
}
