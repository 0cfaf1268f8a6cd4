// Transport and host error texts as the box reads them: whatever the bytes, the transformation
// gives a text of "kytcmsg" with its help panel and never reads past the error lines.
#include <kytsvc/KytCMessageBox.h>

#include <kytcore/KytAPIException.h>

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Four bytes of transport data and the error id, then the text.
  if (size < 5)
    return 0;
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
  KytCMessageBox box(nullptr);
  const long errorClass = data[0] % 16, rc = data[1] % 80, rs = data[2] < 200 ? data[2] : 513;
  const long ec = 110 + data[3] % 16;
  const KytAPICommError comm(text.c_str(), 60 + data[4] % 12, HException::recoverable, errorClass, rc, rs, ec);
  box.transformExceptionText(comm);
  if (box.helpId() < 21203 || box.helpId() > 21811)
    __builtin_trap();
  const KytAPIException host("x", 1, HException::recoverable, data[0], HString(text));
  box.transformExceptionText(host);
  if (box.helpId() < 21201 || box.helpId() > 21526)
    __builtin_trap();
  return 0;
}
