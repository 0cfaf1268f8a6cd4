// Signs on to a destination of the transport profile in $KYT_DIR, lists the user's functions,
// loads the installation's rules into the shared rules section, checks their signature against
// the server's, runs every sample message through mapping, checking and printing (the MT 103 also
// without its beneficiary), and signs off: the furthest end-to-end road the project runs today.
//   kyt-demo [--node N] [--application A] [--user U]   (password from KYT_SAMPLE_PASSWORD)
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>
#include <kytprim/KytAPIMessageManipulationReport.h>
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPIWorkingStorage.h>
#include <kytproc/KytMPAPI.h>

#include <kytconn/KytAPIServer.h>
#include <kytconn/TransportProfile.h>
#include <kytconn/KytAPIUser.h>
#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIFunctionListEntry.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string node = "NodeName";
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

std::string installationFile(const std::string& name) {
  std::string dir = std::getenv("KYT_DIR");
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + name;
}

std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Shows a text of the system indented, one line of it per line.
void show(const HString& text) {
  std::string line;
  for (char c : text.std()) {
    if (c == '\r') continue;
    if (c != '\n') {
      line += c;
      continue;
    }
    if (!line.empty()) std::cout << "    " << line << "\n";
    line.clear();
  }
  if (!line.empty()) std::cout << "    " << line << "\n";
}

// One sample message: mapped from its network text, checked, printed and mapped back.
void runMessage(KytAPIMessageProcessing& processing, const std::string& file) {
  const std::string text = fileText(installationFile("messages/" + file));
  std::cout << "Message " << file << ":\n";
  if (text.empty()) {
    std::cout << "  cannot be read from " << installationFile("messages/" + file) << "\n";
    return;
  }
  HString error;
  const HString body = KytAPIMessageProcessing::bodyPart;
  // A refused mapping leaves the part as it was (empty): there is nothing to check or print.
  if (!processing.mapMessagePartFromNet(body, "", text, error, nullptr)) {
    std::cout << "  not mapped from network text:\n";
    show(error);
    return;
  }
  std::cout << "  mapped from network text\n";
  KytAPIMPMessageErrorList errors;
  if (processing.checkMessagePart(body, errors, nullptr) && errors.isEmpty()) {
    std::cout << "  check: no errors\n";
  } else {
    HString printed;
    errors.print(printed);
    std::cout << "  check:" << (printed.isEmpty() ? " failed without naming an error\n" : "\n");
    show(printed);
  }
  try {
    HString printout;
    processing.printMessagePart(body, printout, 0, "", nullptr);
    std::cout << "  printout:\n";
    show(printout);
  } catch (const HException& failure) {
    std::cout << "  not printed: " << failure.what() << "\n";
  }
  HString back;
  if (!processing.mapMessagePartToNet(body, "", back, error, nullptr)) {
    std::cout << "  not mapped back to network text:\n";
    show(error);
    return;
  }
  std::cout << "  mapped back to network text: " << (back.std() == text ? "unchanged" : "changed")
            << "\n";
}

// The mapped message without its beneficiary: what the check says of a missing mandatory field.
void checkWithoutBeneficiary(KytAPIMessageProcessing& processing) {
  const HString body = KytAPIMessageProcessing::bodyPart;
  KytAPIFieldReference beneficiary;
  beneficiary.setName("SW59");
  beneficiary.setPosition(1);
  beneficiary.setSubfield("0"); // the whole field: its letter and every data area
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (!processing.eraseMessageData(status, body, beneficiary, report)) {
    std::cout << "  field 59 not erased (status " << status << ")\n";
    return;
  }
  KytAPIMPMessageErrorList errors;
  processing.checkMessagePart(body, errors, nullptr);
  HString printed;
  errors.print(printed);
  std::cout << "  check without field 59:" << (printed.isEmpty() ? " no errors\n" : "\n");
  show(printed);
}

// The installation's rules in the shared rules section, their signature against the server's,
// and the sample messages through the processing object on this sign-on.
void runRules(KytAPIServer& server, KytAPIUser& user) {
  const std::string tables = installationFile("TABLES");
  char error[512];
  void* rules = nullptr;
  if (!KytMPAPIInitializeWorkingStorageInSharedMemory(tables.c_str(), "VOVIVIDU.QXB", &rules, error,
                                                      sizeof error)) {
    std::cout << "Rules not loaded: " << std::string(error, strnlen(error, sizeof error)) << "\n";
    return;
  }
  std::cout << "Rules " << tables << "/VOVIVIDU.QXB in the shared rules section\n";
  server.getTablesSignature();
  HString mismatch;
  if (KytAPIWorkingStorage::checkRulesSignatureOf(rules, server.tablesSignature(), mismatch))
    std::cout << "Tables signature matches the server's\n";
  else
    std::cout << "Tables signature: " << mismatch << "\n";

  KytAPIMPUserExitAnchorList anchors;
  {
    KytAPIMessageProcessing processing(rules, &server, &user, &anchors);
    // Every sample message in name order; after the sample MT 103, the same without field 59.
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(installationFile("messages"), ec))
      if (entry.path().extension() == ".fin") files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      runMessage(processing, file);
      if (file == "MT103.fin") checkWithoutBeneficiary(processing);
    }
  }
  anchors.terminateAnchorList();
  KytMPAPITerminateWorkingStorageInSharedMemory(rules, error, sizeof error);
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
    // The profile is read as the logon window reads it, so that both refuse a damaged one alike.
    HString refusal;
    if (!kytconn::transportProfileReadable(refusal)) {
      std::cerr << "kyt-demo: " << refusal.std() << "\n";
      return 1;
    }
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

    runRules(server, user);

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
