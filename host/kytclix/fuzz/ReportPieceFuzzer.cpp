// The batch companion's reading of exception report pieces, on any bytes.
#include <kytclix/ReportPiece.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  kytclix::ReportPiece piece = kytclix::readPiece(kytclix::cleanedPiece(text.c_str()));
  kytclix::ExceptionLocation stored;
  if (piece.kind == kytclix::ReportPiece::Location) kytclix::storeLocation(piece, stored);
  return 0;
}
