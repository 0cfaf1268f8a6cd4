// Signs on to a destination of the transport profile in $KYT_DIR, lists the user's functions,
// loads the installation's rules into the shared rules section, checks their signature against
// the server's, runs every sample message through mapping, checking and printing (the MT 103 also
// without its beneficiary), and signs off: the furthest end-to-end road the project runs today.
// Each sample message gets one line, what it shows and its verdict; the whole printouts go to
// demo-printouts.txt in the installation, or to the screen with --verbose.
//   kyt-demo [--verbose] [--node N] [--application A] [--user U]   (password from KYT_SAMPLE_PASSWORD)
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
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Options {
  std::string node = "NodeName";
  std::string application = "KYTHOST";
  std::string user = "SAMPLE";
  bool verbose = false;
};

bool parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--verbose") {
      options.verbose = true;
      continue;
    }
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

// Shows a text of the system indented, one line of it per line without the blanks that fill it
// to its width, the empty ones left out.
void show(std::ostream& out, const HString& text, const char* indent = "    ") {
  std::string line;
  const auto end = [&] {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) out << indent << line << "\n";
    line.clear();
  };
  for (char c : text.std()) {
    if (c == '\r') continue;
    if (c == '\n')
      end();
    else
      line += c;
  }
  end();
}

// An error, oldest text first. The transport's numbers, which a transport error keeps as its
// newest text, are left out: its first line gives them already.
int report(const HException& error) {
  std::cerr << "kyt-demo: " << error.name() << ":\n";
  const auto* transport = dynamic_cast<const KytAPICommError*>(&error);
  const unsigned long newest = transport && transport->zirClass() != -1 ? 1 : 0;
  for (unsigned long i = error.textCount(); i-- > newest;) show(std::cerr, error.text(i), "  ");
  return 1;
}

// The first line of a text of the system that holds more than blanks.
std::string firstLine(const HString& text) {
  std::istringstream lines(text.std());
  std::string line;
  while (std::getline(lines, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    const std::size_t start = line.find_first_not_of(' ');
    if (start != std::string::npos) return line.substr(start);
  }
  return "";
}

// A check's error list in a few words: how many errors and the first, blanks run together.
std::string checkVerdict(const HString& printed) {
  std::istringstream lines(printed.std());
  std::string line, count, first;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word, joined;
    while (words >> word) joined += (joined.empty() ? "" : " ") + word;
    if (joined.empty()) continue;
    if (count.empty() && joined.rfind("Number of errors = ", 0) == 0) {
      count = joined.substr(19);
      continue;
    }
    first = joined;
    break;
  }
  if (first.empty()) return "refused by the check, no error named";
  if (count.empty() || count == "1") return "refused by the check: " + first;
  return "refused by the check, " + count + " errors, the first: " + first;
}

// What each sample message shows, from messages/index.txt: the file name, a tab, the text.
std::map<std::string, std::string> messageTitles() {
  std::map<std::string, std::string> titles;
  std::istringstream lines(fileText(installationFile("messages/index.txt")));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) titles[line.substr(0, tab)] = line.substr(tab + 1);
  }
  return titles;
}

// One sample message: mapped from its network text, checked, printed and mapped back. The whole
// account goes to out; the verdict, in a few words, is returned.
std::string runMessage(KytAPIMessageProcessing& processing, const std::string& file, std::ostream& out) {
  const std::string text = fileText(installationFile("messages/" + file));
  out << "Message " << file << ":\n";
  if (text.empty()) {
    out << "  cannot be read from " << installationFile("messages/" + file) << "\n";
    return "cannot be read";
  }
  HString error;
  const HString body = KytAPIMessageProcessing::bodyPart;
  // A refused mapping leaves the part as it was (empty): there is nothing to check or print.
  if (!processing.mapMessagePartFromNet(body, "", text, error, nullptr)) {
    out << "  not mapped from network text:\n";
    show(out, error);
    return "refused by the mapping: " + firstLine(error);
  }
  out << "  mapped from network text\n";
  std::string verdict = "mapped";
  KytAPIMPMessageErrorList errors;
  if (processing.checkMessagePart(body, errors, nullptr) && errors.isEmpty()) {
    out << "  check: no errors\n";
    verdict += ", checked clean";
  } else {
    HString printed;
    errors.print(printed);
    out << "  check:" << (printed.isEmpty() ? " failed without naming an error\n" : "\n");
    show(out, printed);
    verdict += ", " + checkVerdict(printed);
  }
  try {
    HString printout;
    processing.printMessagePart(body, printout, 0, "", nullptr);
    out << "  printout:\n";
    show(out, printout);
  } catch (const HException& failure) {
    out << "  not printed: " << failure.what() << "\n";
    verdict += "; not printed";
  }
  HString back;
  if (!processing.mapMessagePartToNet(body, "", back, error, nullptr)) {
    out << "  not mapped back to network text:\n";
    show(out, error);
    return verdict + "; not mapped back: " + firstLine(error);
  }
  const bool same = back.std() == text;
  out << "  mapped back to network text: " << (same ? "unchanged" : "changed") << "\n";
  return same ? verdict : verdict + "; mapped back changed";
}

// The mapped message without its beneficiary: what the check says of a missing mandatory field.
std::string checkWithoutBeneficiary(KytAPIMessageProcessing& processing, std::ostream& out) {
  const HString body = KytAPIMessageProcessing::bodyPart;
  KytAPIFieldReference beneficiary;
  beneficiary.setName("SW59");
  beneficiary.setPosition(1);
  beneficiary.setSubfield("0"); // the whole field: its letter and every data area
  int status = 0;
  KytAPIMessageManipulationReport report;
  if (!processing.eraseMessageData(status, body, beneficiary, report)) {
    out << "  field 59 not erased (status " << status << ")\n";
    return "field 59 not erased";
  }
  KytAPIMPMessageErrorList errors;
  processing.checkMessagePart(body, errors, nullptr);
  HString printed;
  errors.print(printed);
  out << "  check without field 59:" << (printed.isEmpty() ? " no errors\n" : "\n");
  show(out, printed);
  return printed.isEmpty() ? "checked clean" : checkVerdict(printed);
}

// The installation's rules in the shared rules section, their signature against the server's,
// and the sample messages through the processing object on this sign-on.
void runRules(KytAPIServer& server, KytAPIUser& user, bool verbose) {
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
    // The whole printouts go to the screen when asked for, else into a file of the installation.
    const std::string printoutsFile = installationFile("demo-printouts.txt");
    std::ofstream printouts;
    if (!verbose) {
      printouts.open(printoutsFile, std::ios::trunc);
      if (!printouts) std::cout << "The printouts cannot be written to " << printoutsFile << "\n";
    }
    std::ostream& out = verbose ? std::cout : printouts;
    const std::map<std::string, std::string> titles = messageTitles();
    std::cout << "Sample messages (" << files.size() << "):\n";
    auto summary = [&](const std::string& name, const std::string& verdict) {
      if (verbose) return;
      const auto title = titles.find(name);
      std::cout << "  " << name;
      if (title != titles.end()) std::cout << " (" << title->second << ")";
      std::cout << ": " << verdict << "\n";
    };
    for (const std::string& file : files) {
      summary(file, runMessage(processing, file, out));
      if (file == "MT103.fin")
        summary("MT103.fin without field 59", checkWithoutBeneficiary(processing, out));
    }
    if (!verbose && printouts) {
      printouts.flush();
      std::cout << "The whole printouts are in " << printoutsFile << " (kyt-demo --verbose shows them here)\n";
    }
  }
  anchors.terminateAnchorList();
  KytMPAPITerminateWorkingStorageInSharedMemory(rules, error, sizeof error);
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse(argc, argv, options)) {
    std::cerr << "usage: kyt-demo [--verbose] [--node N] [--application A] [--user U]\n";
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

    runRules(server, user, options.verbose);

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
