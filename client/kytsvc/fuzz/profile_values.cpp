// Values of the user profile file as the file hands them in: the key-string set, a custom key
// and a colour. Whatever the bytes, reading fails only with the language's parse error, and a
// set that reads is written as a value that reads back to the same set.
#include <kytsvc/KytCProfileCustomColor.h>
#include <kytsvc/KytCProfileCustomKey.h>

#include <kytcore/KytAPIException.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HString text(std::string(reinterpret_cast<const char*>(data), size));

  KytCProfileCustomKey key("KeyPrompt", 573, 'P', 0, 1, 0);
  key.extract(text);
  KytCProfileCustomKey back("KeyPrompt", 573, 'P', 0, 1, 0);
  // A key written reads back as the same combination, unless its character is a blank, which
  // splits no word out of the value.
  if (key.character != ' ' && key.character != '\t' && key.character != '\n' &&
      key.character != '\v' && key.character != '\f' && key.character != '\r' &&
      !(back.extract(key.dump()) == key))
    std::abort();

  KytCProfileCustomColor color("FieldColorMand", HColor(1, 2, 3), HColor(4, 5, 6), 571);
  for (auto side : {KytCProfileCustomColor::foregroundSide, KytCProfileCustomColor::backgroundSide}) {
    color.extract(side, text);
    KytCProfileCustomColor again = color;
    again.extract(side, color.dump(side));
    const bool fg = side == KytCProfileCustomColor::foregroundSide;
    if (!((fg ? again.foreground : again.background) == (fg ? color.foreground : color.background)))
      std::abort();
  }

  KytCProfileCustomKeyStrings strings;
  try {
    strings.extract(text);
  } catch (const KytAPIParseError&) {
    return 0;
  }
  KytCProfileCustomKeyStrings reread;
  reread.extract(strings.dump());
  if (!(reread == strings)) std::abort();
  return 0;
}
