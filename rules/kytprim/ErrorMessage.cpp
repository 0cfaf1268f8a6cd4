// Numbered message texts of a component's message library, with the fallbacks that make sure
// a caller always has something to show.
#include "MessageTextService.h"

#include <kytprim/Literals.h>

#include <kytcore/KytAPILog.h>
#include <kytcore/TextCatalogue.h>

namespace {

constexpr int libraryMissingMessage = 2100;
constexpr int unableToLoadLiteral = 1000;
const HString fallbackLibrary("kytmp");
const HString libraryExtension(".DLL");

// Keeps the second of two copies of the leading message identifier.
HString withoutDoubledIdentifier(const HString& text) {
  if (!text.startsWith("KYT")) return text;
  std::size_t p = text.indexOf("KYT", 8);
  if (p < 8 || p > 11) return text;
  if (text.subString(p, 7) != text.subString(1, 7)) return text;
  return text.subString(p);
}

} // namespace

HString getErrorMessage(const HString& library, int number, const std::vector<HString>& inserts) {
  MessageInserts placed;
  for (std::size_t i = 0; i < placed.size(); ++i)
    placed[i] = i < inserts.size() ? inserts[i] : HString(1, '\0');
  HString text =
      lookupMessageText(static_cast<unsigned long>(number), library + libraryExtension, placed);
  if (text.includes(missingTextPrefix)) {
    MessageInserts missing;
    missing[0] = library;
    missing[1] = HString(number) + HString(1, '\0');
    // Where it was looked for, so that the reader can tell which setting leaves it out.
    missing[2] = HString(TextCatalogue::searchedPlaces(KytAPILog::nlsDir().view()));
    text = lookupMessageText(libraryMissingMessage, fallbackLibrary + libraryExtension, missing);
    // The service's own fallback begins with "KYT" too, so it counts as missing here as well.
    if (!text.startsWith("KYT") || text.includes(missingTextPrefix))
      text = getLiteral(unableToLoadLiteral) + " " + fallbackLibrary + libraryExtension;
  }
  return withoutDoubledIdentifier(text);
}

HString getErrorMessage(const HString& library, int number) {
  return getErrorMessage(library, number, {});
}
