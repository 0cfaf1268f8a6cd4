// Helpers of the transport areas: the directory check, the case-blind comparison and the
// names of the service primitives.
#include <kyttran/areas.h>

#include <sys/stat.h>

#include <cstring>
#include <string>

namespace {

struct PrimitiveName {
  unsigned code;
  const char* name;
};

constexpr PrimitiveName kPrimitiveNames[] = {
    {KYTT_CONNECT_REQUEST, "Connect.Request"},
    {KYTT_SEND_REQUEST, "Send.Request"},
    {KYTT_DISCONNECT_REQUEST, "Disconnect.Request"},
    {KYTT_CONNECT_INDICATION, "Connect.Indication"},
    {KYTT_DELIVER_INDICATION, "Deliver.Indication"},
    {KYTT_DISCONNECT_INDICATION, "Disconnect.Indication"},
};

char upperC(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

} // namespace

extern "C" int kyttdck(const char* path) {
  if (path == nullptr || *path == '\0') return 0;
  std::string p(path);
  // A trailing separator does not change what is there; the root stays "/".
  if (p.size() > 1 && (p.back() == '/' || p.back() == '\\')) p.pop_back();
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return 0;
  return S_ISDIR(st.st_mode) ? 2 : 1;
}

extern "C" int kyttcmp(const char* a, const char* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : 1;
  for (; *a != '\0' && *b != '\0'; ++a, ++b) {
    if (upperC(*a) != upperC(*b)) return 1;
  }
  return (*a == '\0' && *b == '\0') ? 0 : 1;
}

namespace kyttran {

const char* primitiveName(unsigned code) {
  for (const auto& p : kPrimitiveNames) {
    if (p.code == code) return p.name;
  }
  return nullptr;
}

bool copyField(char* field, unsigned fieldSize, const char* text, unsigned length) {
  if (fieldSize == 0) return false;
  if (length >= fieldSize) {
    field[0] = '\0';
    return false;
  }
  if (length > 0) std::memcpy(field, text, length);
  field[length] = '\0';
  return true;
}

} // namespace kyttran
