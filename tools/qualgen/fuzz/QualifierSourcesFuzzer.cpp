// The qualifier sources as the generator reads them: any text is either refused with an error or
// read into a table set that can be written; nothing else leaves the reader.
#include "QualifierSources.h"
#include "TableSetWriter.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    qualgen::writeTableSet(qualgen::readQualifierSources(tablegen::parseSource(text, "fuzz.yaml")),
                           "fuzzSet");
  } catch (const std::exception&) {
    // a refusal, with its reason
  }
  return 0;
}
