// The value forms of the user profile file.
#include "KytCProfileValues.h"

#include <kytcore/KytAPIProfile.h>

#include <halden/HException.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <string_view>

namespace kytc_profile {

namespace {

// The order is a contract: it matches the value array in writeRect and the arguments of HRectangle
// in rectFrom, smaller corner first. Entry 0 is also the key whose absence means that no rectangle
// is set.
constexpr std::array<const char*, 4> rectSuffixes = {"X1", "Y1", "X2", "Y2"};

} // namespace

void writeNumber(KytAPIProfile& file, const HString& key, long value) {
  file.addOrReplaceElementWithKey(key.c_str(), value, nullptr);
}

void writeText(KytAPIProfile& file, const HString& key, const HString& value) {
  file.addOrReplaceElementWithKey(key.c_str(), value, nullptr);
}

namespace {

// Each thread keeps its own record, so profiles read on two threads do not mix their keys.
thread_local HString lastKey;
thread_local std::set<std::string> keysRead;

// Runs before the file is asked, so lastKey already names the key when the lookup raises. Keys
// that turn out to be unset are recorded too, and a key read twice stands once in the set.
void lookingUp(const HString& key) {
  lastKey = key;
  keysRead.insert(key.std());
}

// Where a complaint about the default section points: the file and the section's line.
std::string placeOf(const KytAPIProfile& file) {
  std::string place = file.name().std();
  // A line number of 0 adds no line part to the text.
  if (const unsigned long line = file.lineOfApplication(nullptr)) place += " line " + std::to_string(line);
  return place + ", section " + file.defaultApplicationName().std();
}

// The exception is built for its log record and is not thrown, so reading goes on after a
// complaint.
void trace(const std::string& complaint) { HException(complaint.c_str()).logExceptionData(); }

// Takes off blanks but no tabs. The result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// One sign at most, then at least one digit: " +7 " passes, while "", "-", "1 2" and "3.5" do not.
bool isWholeNumber(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number that the file's reader holds in 32 bits only by taking the nearest end.
bool beyond32Bits(std::string_view text) {
  // numberOf asks this only of text that isWholeNumber has passed. With sign and leading zeros
  // gone, a longer text is a larger number, and equal lengths compare digit by digit:
  // "0002147483648" shrinks to ten digits and lies above 2147483647, while "-2147483648" just
  // meets its own limit.
  text = trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
  const std::string_view limit = negative ? "2147483648" : "2147483647";
  return text.size() > limit.size() || (text.size() == limit.size() && text > limit);
}

// Takes the key names that write would write.
class KeyRecorder : public KytAPIProfile {
public:
  // The two overloads below are the ones caught; a write function that calls another member of the
  // profile reaches the base class.
  explicit KeyRecorder(const HString& fileName) : KytAPIProfile(fileName, 0) {}
  KytAPIProfile& addOrReplaceElementWithKey(const char* key, long, const char*) override {
    keys.insert(key ? key : "");
    return *this;
  }
  KytAPIProfile& addOrReplaceElementWithKey(const char* key, const HString&, const char*) override {
    keys.insert(key ? key : "");
    return *this;
  }
  std::set<std::string> keys;
};

} // namespace

// The reference follows the thread's record, so the next lookup changes what it shows; copy the
// key to keep it.
const HString& lastKeyRead() { return lastKey; }

namespace {

// The number as the file's reader takes the text (integerWithKey), named in the trace when the
// text is not written as one.
long numberOf(const KytAPIProfile& file, const HString& key, const HString& text) {
  const long value = static_cast<long>(text.asInt());
  // The tests only choose the complaint; the value goes back to the caller in all three cases. The
  // range test counts digits, so it must come second.
  if (!isWholeNumber(text.view()))
    trace(placeOf(file) + ": the value \"" + text.std() + "\" of " + key.std() +
          " is not a whole number, " + std::to_string(value) + " is taken");
  else if (beyond32Bits(text.view()))
    trace(placeOf(file) + ": the value \"" + text.std() + "\" of " + key.std() +
          " lies beyond the range of a profile number, " + std::to_string(value) + " is taken");
  return value;
}

} // namespace

long readNumber(KytAPIProfile& file, const HString& key) {
  lookingUp(key);
  return numberOf(file, key, file.elementWithKey(key.c_str(), nullptr));
}

HString readText(KytAPIProfile& file, const HString& key) {
  lookingUp(key);
  return file.elementWithKey(key.c_str(), nullptr);
}

std::optional<long> readNumberIfSet(KytAPIProfile& file, const HString& key) {
  lookingUp(key);
  const std::optional<HString> text = file.valueWithKey(key.c_str(), nullptr);
  // An unset key gives none, but a set key with unusable text still gives a number and a trace
  // record.
  if (!text) return std::nullopt;
  return numberOf(file, key, *text);
}

std::optional<HString> readTextIfSet(KytAPIProfile& file, const HString& key) {
  lookingUp(key);
  return file.valueWithKey(key.c_str(), nullptr);
}

// Leaves lastKey alone, so lastKeyRead goes on naming the earlier section's key until the next
// lookup.
void startSection() { keysRead.clear(); }

void traceUnknownKeys(KytAPIProfile& file, const std::function<void(KytAPIProfile&)>& write) {
  // The keys read are not enough: readRectIfSet stops at a missing X1 without looking up the other
  // three, which are then known only through what write writes. This is a copy, so keysRead stays
  // as it was.
  std::set<std::string> known = keysRead;
  try {
    KeyRecorder written(file.name());
    write(written);
    known.merge(written.keys);
  } catch (const HException&) {
    // Without the written keys every key not read would be named: name none.
    return;
  }
  for (const HString& key : file.keyNames(nullptr))
    if (known.count(key.std()) == 0)
      trace(placeOf(file) + ": unknown key \"" + key.std() + "\", ignored");
}

// With stem "Pos" and suffix "3" the keys are PosX13, PosY13, PosX23 and PosY23: the suffix
// follows the corner's own digit.
void writeRect(KytAPIProfile& file, const HString& stem, const HRectangle& rect,
               const HString& suffix) {
  const std::array<long, 4> values = {rect.minX(), rect.minY(), rect.maxX(), rect.maxY()};
  for (std::size_t i = 0; i < values.size(); ++i)
    writeNumber(file, stem + rectSuffixes[i] + suffix, values[i]);
}

namespace {

// The rectangle of the first key's value and the other three keys.
HRectangle rectFrom(KytAPIProfile& file, const HString& stem, const HString& suffix, long x1) {
  std::array<long, 4> values{x1};
  for (std::size_t i = 1; i < values.size(); ++i)
    values[i] = readNumber(file, stem + rectSuffixes[i] + suffix);
  return HRectangle(values[0], values[1], values[2], values[3]);
}

} // namespace

HRectangle readRect(KytAPIProfile& file, const HString& stem, const HString& suffix) {
  return rectFrom(file, stem, suffix, readNumber(file, stem + rectSuffixes[0] + suffix));
}

std::optional<HRectangle> readRectIfSet(KytAPIProfile& file, const HString& stem) {
  const std::optional<long> x1 = readNumberIfSet(file, stem + rectSuffixes[0]);
  if (!x1) return std::nullopt;
  return rectFrom(file, stem, HString(), *x1);
}

void writeFont(KytAPIProfile& file, const HString& stem, const HFont& font) {
  writeText(file, stem + "Family", font.name());
  writeNumber(file, stem + "Size", static_cast<long>(font.pointSize()));
  // The flags are stored as 1 or 0; fontFrom takes any number other than 0 as set.
  writeNumber(file, stem + "Bold", font.isBold());
  writeNumber(file, stem + "Italic", font.isItalic());
  writeNumber(file, stem + "Outline", font.isOutline());
  writeNumber(file, stem + "Strikeout", font.isStrikeout());
  writeNumber(file, stem + "Underscore", font.isUnderscore());
}

namespace {

// The font of the family and the other six keys.
HFont fontFrom(KytAPIProfile& file, const HString& stem, const HString& family) {
  // All six numbers are read before the font is made, so a missing key raises with no font half
  // set.
  const long size = readNumber(file, stem + "Size");
  const long bold = readNumber(file, stem + "Bold");
  const long italic = readNumber(file, stem + "Italic");
  const long outline = readNumber(file, stem + "Outline");
  const long strikeout = readNumber(file, stem + "Strikeout");
  const long underscore = readNumber(file, stem + "Underscore");
  // A size of 0 or less becomes 1; the cast alone would turn -3 into a huge unsigned size.
  HFont font(family.c_str(), static_cast<unsigned long>(size > 0 ? size : 1));
  font.setBold(bold != 0).setItalic(italic != 0).setOutline(outline != 0);
  font.setStrikeout(strikeout != 0).setUnderscore(underscore != 0);
  return font;
}

} // namespace

HFont readFont(KytAPIProfile& file, const HString& stem) {
  return fontFrom(file, stem, readText(file, stem + "Family"));
}

std::optional<HFont> readFontIfSet(KytAPIProfile& file, const HString& stem) {
  const std::optional<HString> family = readTextIfSet(file, stem + "Family");
  if (!family) return std::nullopt;
  return fontFrom(file, stem, *family);
}

} // namespace kytc_profile
