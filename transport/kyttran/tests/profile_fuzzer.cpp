// Fuzz target for the transport profile: the line reader, the directory service's reading for
// each of its primitives and the profile check's rules of both sides, on the bytes as given.
#include <kyttran/directory.h>
#include <kyttran/profile.h>

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool server : {false, true}) {
    kyttran::ProfileLines lines(text);
    kyttran::checkProfile(lines, server);
  }
  for (uint16_t primitive : {KYTT_CONNECT_REQUEST, KYTT_CONNECT_INDICATION, KYTT_LIST_DIRECTORY}) {
    SPPA sppa{};
    sppa.primitive = primitive;
    if (primitive == KYTT_LIST_DIRECTORY) {
      sppa.appl_list =
          static_cast<APPL_ENTRY*>(std::calloc(KYTT_APPL_LIST_MAX, sizeof(APPL_ENTRY)));
    }
    kyttran::ProfileLines lines(text);
    kyttran::readProfile(lines, sppa);
    kyttran::applyProfileDefaults(sppa);
    std::free(sppa.appl_list);
  }
  return 0;
}
