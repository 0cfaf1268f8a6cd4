// Runs the edit exits in both directions, the separation exits and the network edit exits over
// arbitrary text through the default customer exit library: none may fail, each answers 0 or 1,
// a failure carries its text, and the wrapped and free-text edits keep to their sizes.
#include <kytrulex/EditExit.h>
#include <kytrulex/NetworkEditExits.h>
#include <kytrulex/SeparationExit.h>

#include "FuzzProcessing.h"

#include <cstdint>

namespace {

using namespace rulex_fuzz;

// Every field holds a value.
class AnyMessage : public FuzzProcessing {
public:
  int readMessageData(int&, const HString&, KytAPIFieldReference& reference,
                      KytAPIMessageManipulationReport&, HString& data) override {
    data = reference.name() == "KORVOSR" ? "255" : "I";
    return 1;
  }
};

void edit(AnyMessage& message, int exitNumber, int direction, int width, const HString& text) {
  KytAPIFieldReference reference;
  reference.setName(exitNumber == 3 && width % 2 ? "MRDACKNE" : "SW70");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield(HString(3 + width % 5));
  HString value = text, error;
  int refill = 0, rebuild = 0;
  int result = KytXEdit(exitNumber, "", message.processing(), "KytMPBody", direction, value,
                        reference, 0, width, error, refill, rebuild);
  check(result == 0 || result == 1);
  check(result == 1 || !error.isEmpty());
  if (result == 1 && direction != 1 && exitNumber == 3) check(value.length() <= 8 * 35 + 7 * 2);
  if (result == 1 && direction != 1 && exitNumber == 6) check(value.length() <= 1998);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  useTheBuildsCustomerLibrary();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const int exitNumber = data[0] % 32;
  const int direction = data[1] % 2;
  const int width = data[2] % 40;
  const HString text(reinterpret_cast<const char*>(data + 3), size - 3);
  AnyMessage message;
  edit(message, exitNumber, direction, width, text);

  HString error;
  int length = -1, applied = -1;
  int result = KytXSeparation(1 + data[1] % 3, "", message.processing(), "KytMPBody", text, "?",
                              length, applied, error);
  check(result == 0 || (applied == 1 && length >= 0 && length <= 2));

  int position = width - 2;
  error = HString();
  result =
      KytXNetworkEditWhenMappingFromNet(1 + data[0] % 3, "", message.processing(), "KytMPBody",
                                        "SWIFT", text, position, KytAPIFieldReference(), error);
  check(result == 1 || !error.isEmpty());
  check(position == width - 2);
  return 0;
}
