// One reader of the transport profile for the logon window and the batch programs.
#include <kytconn/TransportProfile.h>

#include <halden/HException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kyttran/directory.h>
#include <kyttran/errors.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace kytconn {

namespace {

HString messageText(unsigned long id, const std::vector<HString>& inserts = {}) {
  auto insert = [&](std::size_t i) { return i < inserts.size() ? inserts[i] : HString(); };
  return KytAPIMessageText(id, "kytcmsg.dll", insert(0), insert(1), insert(2), insert(3), insert(4))
      .text();
}

} // namespace

bool readTransportDirectory(SPPA& sppa, EI_A& area) {
  sppa.primitive = KYTT_LIST_DIRECTORY;
  return kyttdc(&sppa, &area, nullptr) == 0 && kyttds(&sppa, &area, nullptr) == 0;
}

void releaseTransportDirectory(SPPA& sppa) {
  // The release's result tells nothing a caller needs.
  sppa.primitive = KYTT_RELEASE_DIRECTORY;
  EI_A released{};
  kyttds(&sppa, &released, nullptr);
}

std::vector<HString> transportErrorLines(const EI_A& area) {
  std::vector<HString> lines;
  for (const auto& raw : area.error_lines) {
    // A line the transport shortened to fit comes back whole.
    std::string line = kyttran::wholeErrorLine(std::string_view(raw, strnlen(raw, sizeof raw)));
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) line += ",";
    lines.emplace_back(line.c_str());
  }
  return lines;
}

// The transport's lines are written for its trace: they go there, and the operator gets one
// sentence that says what is wrong and where.
HString transportProfileRefusal(const EI_A& area) {
  HString report;
  for (const HString& line : transportErrorLines(area))
    if (!line.isEmpty())
      report += (report.isEmpty() ? "" : " ") + line;
  const char* value = std::getenv("KYT_DIR");
  const HString directory = value ? value : "";
  HException(("KYTTDC/KYTTDS: " + directory + ": " + report).c_str()).logExceptionData();
  struct stat info {};
  if (!directory.isEmpty() && (::stat(value, &info) != 0 || !S_ISDIR(info.st_mode)))
    return messageText(1815, {directory});
  return messageText(1301, {directory});
}

bool transportProfileReadable(HString& refusal) {
  SPPA sppa{};
  EI_A area{};
  if (!readTransportDirectory(sppa, area)) {
    refusal = transportProfileRefusal(area);
    return false;
  }
  const bool listed = sppa.appl_count > 0 && sppa.appl_list;
  releaseTransportDirectory(sppa);
  if (!listed) {
    refusal = messageText(1805);
    return false;
  }
  return true;
}

} // namespace kytconn
