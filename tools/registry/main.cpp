// kyt-registry: sets one registry value of the workstation ($KYT_REGISTRY, else the user's
// registry file), for the set-up of an installation; "default" sets it only when it is missing,
// so that a value the user chose stays.
//   kyt-registry set <key> <value name> <value>
//   kyt-registry default <key> <value name> <value>
#include <winsys/Registry.h>

#include <halden/HException.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  const bool onlyMissing = argc == 5 && std::strcmp(argv[1], "default") == 0;
  if (argc != 5 || (!onlyMissing && std::strcmp(argv[1], "set") != 0)) {
    std::fprintf(stderr, "usage: kyt-registry set|default <key> <value name> <value>\n");
    return 2;
  }
  try {
    winsys::Registry registry;
    if (onlyMissing && registry.findValue(argv[2], argv[3])) return 0;
    registry.writeValue(argv[2], argv[3], argv[4]);
  } catch (const HException& e) {
    std::fprintf(stderr, "kyt-registry: %s\n", e.what());
    return 1;
  }
  return 0;
}
