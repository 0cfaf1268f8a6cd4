// Runs the list, level and character set readers over arbitrary table text: they may refuse it,
// but must never read or write outside the arena and must leave consistent lists behind.
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/ClientRules.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/RuleExits.h>
#include <kytprim/RuleText.h>
#include <kytprim/SortedData.h>

#include <halden/HException.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

template <class List>
int readAt(HString& text, int& position, DClientRules& rules) {
  HString error;
  List* list = new List;
  int before = position;
  int read = list->extractData(text, position, error, rules);
  if (!read) check(position >= before);
  return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the reader; the rest is the table text.
  int reader = data[0] % 6;
  HString text(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<char> block(1 << 16);
  SEnvironment arena(block.data(), block.size());
  DSortedDataList exits, unused;
  DClientRules rules("/nonexistent", nullptr, nullptr, &exits, nullptr, nullptr, nullptr, nullptr,
                     nullptr, &unused, nullptr);
  int position = 1;
  try {
    switch (reader) {
      case 0:
        readAt<CIntegerList>(text, position, rules);
        break;
      case 1:
        readAt<CMessageLevelList>(text, position, rules);
        break;
      case 2:
        readAt<CBufferList>(text, position, rules);
        break;
      case 3:
        readAt<CBufferPairList>(text, position, rules);
        break;
      case 4: {
        CIntegerList* list = nullptr;
        HString error;
        extractSharedRule(list, text, position, error, rules);
        check(list != nullptr);
        // A length with a sign never names a registered key; any other is found again.
        if (text.charAt(1) != '-' && readDecimal(text, 1, 5) >= 0)
          check(rules.address(SharedKindName::integerList, text, position = 1, "") == list);
        break;
      }
      case 5: {
        std::istringstream file(text.std());
        HString error;
        CCharacterSetList* sets = new CCharacterSetList;
        if (sets->get("FUZZ", file, error, rules)) {
          check(unused.numberOfElements() <= static_cast<std::size_t>(sets->count()));
          for (int i = 1; i <= sets->count(); ++i) {
            const CCharacterSet* set = sets->elementAtPosition(i);
            int valid = 0;
            HString errorText;
            if (!set->isUserExit())
              check(set->check(set->characterSet(), valid, errorText, rulesStorageExits()) == 1 &&
                    valid == 1);
            check(sets->getCharacterSetWithKey(set->key()) != nullptr);
          }
        } else {
          check(!error.isEmpty());
        }
        break;
      }
    }
  } catch (const HException&) {
    // the arena is full: a normal end of a load
  }
  arena.clear();
  return 0;
}
