// Signs on to a destination of the transport profile in $KYT_DIR, lists the user's functions and
// signs off: the furthest end-to-end road the project runs today.
//   kyt-demo [--node N] [--application A] [--user U]   (password from KYT_SAMPLE_PASSWORD)
#include <kytconn/KytAPIServer.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIFunctionListEntry.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

struct Options {
  std::string node = "KYTLOCAL";
  std::string application = "KYTHOST";
  std::string user = "SAMPLE";
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    if (arg == "--node")
      options.node = argv[++i];
    else if (arg == "--application")
      options.application = argv[++i];
    else if (arg == "--user")
      options.user = argv[++i];
    else
      return false;
  }
  return true;
}

int report(const HException& error) {
  std::cerr << "kyt-demo: " << error.name() << ":";
  for (unsigned long i = error.textCount(); i-- > 0;) std::cerr << "\n  " << error.text(i);
  std::cerr << "\n";
  return 1;
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: kyt-demo [--node N] [--application A] [--user U]\n";
    return 2;
  }
  if (!std::getenv("KYT_DIR")) {
    std::cerr << "kyt-demo: KYT_DIR must name the installation directory\n";
    return 2;
  }
  const char* password = std::getenv("KYT_SAMPLE_PASSWORD");
  if (!password) {
    std::cerr << "kyt-demo: KYT_SAMPLE_PASSWORD must hold the user's password\n";
    return 2;
  }

  try {
    KytAPIServer server(options.node.c_str(), options.application.c_str());
    server.initializePart();
    server.attach();
    server.attached();
    std::cout << "Attached to " << options.node << " " << options.application << " (server type "
              << server.type() << ")\n";

    KytAPIUser user(&server);
    user.initializePart();
    user.signOnId(options.user.c_str(), password, "");
    user.signedOn();
    std::cout << "Signed on as " << options.user << ": " << user.name() << ", " << user.origin()
              << "\n";

    user.retrieveFunctions();
    user.retrieved();
    std::cout << "Functions:\n";
    for (const auto& entry : user.functions())
      std::cout << "  " << entry.id() << "  " << entry.info1() << "  (" << entry.msgCount()
                << (entry.msgCount() == 1 ? " message)\n" : " messages)\n");

    user.signOff();
    user.signedOn();
    server.detach();
    server.attached();
    std::cout << "Signed off and detached.\n";
    return 0;
  } catch (const HException& error) {
    return report(error);
  }
}
