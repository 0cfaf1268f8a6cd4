// How the user profile's values stand in its file: numbers and texts under one key, a rectangle
// under four (X1 Y1 X2 Y2: smaller x and y, larger x and y), a font under seven (Family, Size and
// five flags). Every key goes to the file's default section; a key may carry a number suffix.
// The readers of a setting that may be left unset answer none for it, without a word: a new
// profile, or one of an older client, simply lacks keys. The other readers raise the file's
// HAccessError when a key is missing, before anything is built: there the key's absence is a
// fault (a rectangle with three of its four keys), and the file's trace record names it.
#pragma once

#include <haldenui/HFont.h>
#include <haldenui/HGeometry.h>
#include <halden/HString.h>

#include <functional>
#include <optional>

class KytAPIProfile;

namespace kytc_profile {

void writeNumber(KytAPIProfile& file, const HString& key, long value);
void writeText(KytAPIProfile& file, const HString& key, const HString& value);
// A value that is not written as a whole number, or one beyond the 32 bits the file's reader
// holds, is taken as that reader takes it, and named in the client's trace with the file and line.
long readNumber(KytAPIProfile& file, const HString& key);
HString readText(KytAPIProfile& file, const HString& key);
std::optional<long> readNumberIfSet(KytAPIProfile& file, const HString& key);
std::optional<HString> readTextIfSet(KytAPIProfile& file, const HString& key);
// The key the readers looked up last on this thread: the one whose value was being taken when
// taking it failed.
const HString& lastKeyRead();
// Forgets the keys the readers looked up on this thread, before a section is read.
void startSection();
// Names in the client's trace, with the file and line, every key of the file's default section
// that the readers did not look up since startSection and that write does not write either:
// nothing takes it, so a misspelt key would be ignored without a word.
void traceUnknownKeys(KytAPIProfile& file, const std::function<void(KytAPIProfile&)>& write);

void writeRect(KytAPIProfile& file, const HString& stem, const HRectangle& rect,
               const HString& suffix = HString());
HRectangle readRect(KytAPIProfile& file, const HString& stem, const HString& suffix = HString());
// None when the rectangle's first key is not set; the other three must be there then.
std::optional<HRectangle> readRectIfSet(KytAPIProfile& file, const HString& stem);

void writeFont(KytAPIProfile& file, const HString& stem, const HFont& font);
HFont readFont(KytAPIProfile& file, const HString& stem);
// None when the font's family is not set; its other keys must be there then.
std::optional<HFont> readFontIfSet(KytAPIProfile& file, const HString& stem);

} // namespace kytc_profile
