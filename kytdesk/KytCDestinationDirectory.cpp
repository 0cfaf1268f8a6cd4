// The destination list of the logon window from the directory service.
#include <kytdesk/KytCDestinationDirectory.h>

#include <halden/HException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kyttran/directory.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>

namespace kytdesk {

namespace {

// The transport's fields have a fixed size and may be filled without a terminating zero, so the
// length is bounded by N: eight characters in a field of eight are all taken.
template <std::size_t N> HString fieldText(const char (&field)[N]) {
  return HString(std::string(field, strnlen(field, N)).c_str());
}

// The message takes five inserts; those not given are passed as empty texts.
HString messageText(unsigned long id, const std::vector<HString>& inserts = {}) {
  auto insert = [&](std::size_t i) { return i < inserts.size() ? inserts[i] : HString(); };
  return KytAPIMessageText(id, "kytcmsg.dll", insert(0), insert(1), insert(2), insert(3), insert(4)).text();
}

constexpr unsigned long profileUnreadable = 1301;
constexpr unsigned long installationDirectoryMissing = 1815;

// The transport's lines are written for its trace: they go there, and the operator gets one
// sentence that says what is wrong and where.
[[noreturn]] void throwTransportError(const EI_A& area) {
  HString report;
  for (const HString& line : errorLines(area))
    if (!line.isEmpty()) report += (report.isEmpty() ? "" : " ") + line;
  const char* value = std::getenv("KYT_DIR");
  const HString directory = value ? value : "";
  HException(("KYTTDC/KYTTDS: " + directory + ": " + report).c_str()).logExceptionData();
  struct stat info;
  // An unset KYT_DIR leaves the directory empty, which skips stat, where value would be null, and
  // ends in the profile message below.
  if (!directory.isEmpty() && (::stat(value, &info) != 0 || !S_ISDIR(info.st_mode)))
    throw HException(messageText(installationDirectoryMissing, {directory}).c_str(), 0,
                     HException::unrecoverable);
  throw HException(messageText(profileUnreadable, {directory}).c_str(), 0,
                   HException::unrecoverable);
}

} // namespace

std::vector<HString> errorLines(const EI_A& area) {
  std::vector<HString> lines;
  for (const auto& raw : area.error_lines) {
    std::string line(raw, strnlen(raw, sizeof raw));
    // For a blank line the search gives npos, and adding 1 wraps to 0, so the whole line is
    // erased. For "AB  " it gives 1, and erasing starts at 2.
    line.erase(line.find_last_not_of(' ') + 1);
    // Blank lines get no comma but stay in the result, so it has one element for each line of the
    // area.
    if (!line.empty())
      line += ",";
    lines.emplace_back(line.c_str());
  }
  return lines;
}

void fillDescription(KytCServerDescription& description, const APPL_ENTRY& entry) {
  description.setNickName(fieldText(entry.informal_name));
  description.setNode(fieldText(entry.node_name));
  description.setApplication(fieldText(entry.appl_name));
  description.setDescription(fieldText(entry.free_form_name));
  switch (entry.connection_type) {
  case KYTT_CONN_LOCAL: description.enableCommunicationLOCAL(true); break;
  case KYTT_CONN_SNA: description.enableCommunicationCPIC(true); break;
  case KYTT_CONN_TCPIP: description.enableCommunicationTCPIP(true); break;
  default: break;
  }
  description.enableConversationSecurityPrompt(entry.cvsec_prompt != 0);
}

Destinations readDestinations() {
  SPPA sppa{};
  sppa.primitive = KYTT_LIST_DIRECTORY;
  EI_A area{};
  // kyttds runs only when kyttdc returned 0, so the area describes the call that failed.
  // throwTransportError does not return.
  if (kyttdc(&sppa, &area, nullptr) != 0 || kyttds(&sppa, &area, nullptr) != 0)
    throwTransportError(area);
  Destinations destinations;
  // A null list is treated like a count of zero and ends in message 1805.
  for (uint16_t i = 0; i < sppa.appl_count && sppa.appl_list; ++i) {
    auto description = std::make_unique<KytCServerDescription>();
    fillDescription(*description, sppa.appl_list[i]);
    destinations.push_back(std::move(description));
  }
  // The list is released in every case; its result tells nothing the window needs.
  sppa.primitive = KYTT_RELEASE_DIRECTORY;
  EI_A released{};
  kyttds(&sppa, &released, nullptr);
  // Tested after the release, so that an empty directory is released before the throw.
  if (destinations.empty())
    throw HException(messageText(1805).c_str(), 0, HException::unrecoverable);
  return destinations;
}

} // namespace kytdesk
