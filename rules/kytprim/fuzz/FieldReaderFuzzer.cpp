// Runs the rule text readers over arbitrary table text: they must never fail, and each must
// advance the position exactly as its encoding says.
#include <kytprim/Buffer.h>
#include <kytprim/RuleText.h>
#include <kytprim/TableFile.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the kind of the header check; the rest is the table line.
  int kindDigit = data[0] % 8;
  HString text(reinterpret_cast<const char*>(data + 1), size - 1);
  const int end = static_cast<int>(text.length()) + 1;

  int position = 1;
  HString error;
  LoadedTableSet loaded;
  checkTableHeader(*tableKind(kindDigit), text, position, "FUZZ", error, loaded);

  // Walk the text with every reader in turn until past the end.
  position = 1;
  for (int step = 0; position <= end && step < 10000; ++step) {
    int before = position;
    switch (step % 4) {
      case 0: {
        bool negative = text.charAt(static_cast<std::size_t>(position)) == '-';
        int value = getInteger(text, position);
        check(position == before + (negative ? 6 : 5));
        check(value >= -99999 && value <= 99999);
        break;
      }
      case 1:
        check(getBoolean(text, position) <= 1 && position == before + 1);
        break;
      case 2: {
        HString s = getLLString(text, position);
        check(position == before + 3 + static_cast<int>(s.length()));
        break;
      }
      case 3:
        getMultiLineString(text, position);
        check(position > before);
        break;
    }
  }

  HString converted = convertStringContainingHexadecimalCharacters(text);
  check(converted.length() <= text.length());
  HString validated(text);
  if (validateStringContainingHexadecimalCharacters(validated)) {
    check(validated.length() == text.length());
    HString again(validated);
    check(validateStringContainingHexadecimalCharacters(again) == 1 && again == validated);
  } else {
    check(validated == text);
  }

  // Strings read into the arena and back from the pool hold what the reader reads.
  std::vector<char> block(4096);
  SEnvironment arena(block.data(), block.size());
  DBufferPointerList pool;
  position = 1;
  HString copy(text);
  int readerPosition = 1;
  try {
    for (int i = 0; i < 8 && position <= end; ++i) {
      CBuffer* s = pool.extractString(text, position);
      check(HString(*s) == getLLString(copy, readerPosition));
      check(position == readerPosition);
    }
  } catch (const HException&) {
    // the small arena is full: a normal end of a load
  }
  arena.clear();
  return 0;
}
