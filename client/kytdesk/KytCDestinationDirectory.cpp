// The destination list of the logon window from the directory service.
#include <kytdesk/KytCDestinationDirectory.h>

#include <halden/HException.h>
#include <kytcore/KytAPIMessageText.h>
#include <kytconn/TransportProfile.h>
#include <kyttran/directory.h>

#include <cstring>

namespace kytdesk {

namespace {

template <std::size_t N> HString fieldText(const char (&field)[N]) {
  return HString(std::string(field, strnlen(field, N)).c_str());
}

HString messageText(unsigned long id, const std::vector<HString>& inserts = {}) {
  auto insert = [&](std::size_t i) { return i < inserts.size() ? inserts[i] : HString(); };
  return KytAPIMessageText(id, "kytcmsg.dll", insert(0), insert(1), insert(2), insert(3), insert(4)).text();
}

[[noreturn]] void throwTransportError(const EI_A& area) {
  throw HException(kytconn::transportProfileRefusal(area).c_str(), 0, HException::unrecoverable);
}

} // namespace

std::vector<HString> errorLines(const EI_A& area) { return kytconn::transportErrorLines(area); }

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
  EI_A area{};
  if (!kytconn::readTransportDirectory(sppa, area))
    throwTransportError(area);
  Destinations destinations;
  for (uint16_t i = 0; i < sppa.appl_count && sppa.appl_list; ++i) {
    auto description = std::make_unique<KytCServerDescription>();
    fillDescription(*description, sppa.appl_list[i]);
    destinations.push_back(std::move(description));
  }
  kytconn::releaseTransportDirectory(sppa); // in every case
  if (destinations.empty())
    throw HException(messageText(1805).c_str(), 0, HException::unrecoverable);
  return destinations;
}

} // namespace kytdesk
