// Composition of numbered texts for message texts and trace records.
#include "KytAPITextCompose.h"

#include <kytcore/TextCatalogue.h>

#include <exception>

namespace kytcore {

const char* const fallbackSentence = "KYT0000E: Unable to load text from resource DLL ";

// A hit leaves path untouched; a miss sets it, so that fallbackText can name the place that was
// searched.
HString loadText(unsigned long id, const char* library, const HString& textDirectory,
                 HString& path) {
  try {
    const TextCatalogue::Found& found =
        TextCatalogue::findKept(library ? library : "", textDirectory.view());
    // An empty text counts as a miss, because callers recognise failure by the empty result.
    if (found.catalogue)
      if (const std::string* text = found.catalogue->lookup(id); text && !text->empty())
        return HString(*text);
    path = HString(found.path);
    return HString();
  } catch (const std::exception&) {
    // If the search itself throws, path keeps what the caller had in it.
    return HString();
  }
}

HString fallbackText(const HString& path, unsigned long id, int inserts) {
  HString text(fallbackSentence);
  text += "\"" + path + "\".";
  text += "\nMsgId: " + HString(id);
  text += "\nMsgParameters:";
  // With inserts = 2 this appends the lines "  %1" and "  %2", which placeInsert later fills like
  // those of an ordinary text.
  for (int k = 1; k <= inserts; ++k) text += "\n  %" + HString(k);
  return text;
}

void placeInsert(HString& text, int k, const HString& insert) {
  const char placeholder[] = {'%', static_cast<char>('0' + k), '\0'};
  // The one-character form is right only for 1 to 9, so higher numbers skip this shortcut.
  if (k >= 1 && k <= 9 && !text.includes(placeholder)) return; // nothing to place
  try {
    HString cleaned(insert);
    for (char& c : cleaned.std())
      if (c == '\n' || c == '\r' || c == '\0') c = '_';
    // The change is made on a copy, so an exception halfway cannot leave text partly replaced.
    HString placed(text);
    placed.change(("%" + HString(k)).view(), cleaned.view());
    text = std::move(placed);
  } catch (const std::exception&) {
    // the text stays as it was; the next insert still goes in
  }
}

void tidyFallback(HString& text) {
  if (!text.includes(fallbackSentence)) return;
  // An empty insert turns "  %3" into two blanks before the line feed; the last line has no line
  // feed and is left to stripTrailing.
  text.change("  \n", "");
  text.stripTrailing();
}

} // namespace kytcore
