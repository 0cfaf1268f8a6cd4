// The directory service kyttds: fills the client's or the server's view of a connection from
// the transport profile, lists the destinations for the logon window and releases that list.
#include "profile_internal.h"

#include <kyttran/directory.h>
#include <kyttran/errors.h>
#include <kyttran/profile.h>
#include <kyttran/trace.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace kyttran {

namespace {

using profile::keep;
using profile::sameBlind;
using Text = std::optional<std::string>;

// Reads the transport profile group by group and copies the values that fit the request into the
// caller's SPPA. kyttds settles the environment directory and the primitive, opens the file and
// hands its lines to ProfileReading, which collects the values of a node or an application and
// applies them when that group ends. For a connection, applyProfileDefaults then fills what is
// still unset; for a list, each application of a server node becomes an entry. A profile that
// cannot be opened gives a warning, and the defaults still apply.
constexpr std::size_t kNameMax = 8;
constexpr std::size_t kHostMax = 64;
// Set when the server node matches, and replaced if the matching application names a program of
// its own.
const char kServerProgram[] = "kythost";
const char kDefaultMsgProcTable[] = "VOVIVIDU.QXB";

// The values given by the node group being read.
struct NodeValues {
  // Stays set while the applications below the node are read, since it decides which keywords they
  // may carry and which rules apply at their end.
  ProfileGroup group = ProfileGroup::None;
  Text nodeName;
  std::optional<char> sysType; // LNODE local_sys_type (by side) or SNODE server_sys_type
  Text traceDir;
  Text traceFile;
  std::optional<char> traceLevel;
  Text userList;
  std::optional<uint8_t> saMatch;
  std::optional<uint8_t> caMatch;
  Text symbDestination;
  Text partnerTpName;
  Text partnerHost;
  std::optional<uint16_t> port;
  std::optional<char> tcpNodelay;
  Text clientUserId;
  Text clientPassword;
};

// The values given by the application being read.
struct ApplValues {
  Text name;
  Text informalName;
  Text freeFormName;
  Text keyModifier;
  Text msgProcTable;
  Text programName;
  Text userList;
  std::optional<char> connectionType;
  std::optional<char> encryption;
  std::optional<char> authentication;
  std::optional<uint16_t> cpTimeout;
  std::optional<uint16_t> spTimeout;
  std::optional<char> traceLevel;
  std::optional<uint8_t> cvsecPrompt;
};

std::string cut(std::string_view text, std::size_t max) { return std::string(text.substr(0, max)); }

template <unsigned N>
std::string_view view(const char (&field)[N]) {
  return std::string_view(field, fieldLength(field));
}

// Cuts the text to N - 1 characters and zeroes the rest, so the field ends in NUL and keeps
// nothing of a longer earlier value. With N = 9, a text of 10 characters leaves 8 and the NUL.
template <unsigned N>
void setText(char (&field)[N], std::string_view text) {
  std::size_t n = text.size() < N - 1 ? text.size() : N - 1;
  if (n > 0) std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

template <unsigned N>
bool isEmpty(const char (&field)[N]) {
  return field[0] == '\0';
}

// Null and the empty string both count as not given, so a pointer set to an empty text can still
// be filled by a later group.
bool isEmpty(const char* text) { return text == nullptr || *text == '\0'; }

// Which rules of the service the reading follows.
enum class Work { Client, Server, List };

// Values are held back until their group ends because the name that decides whether the group
// matters may stand after its other keywords. A node ends at its first application or at the next
// node group, so its values reach the SPPA before any of its applications is judged. Instances
// serve one pass over one profile.
class ProfileReading {
public:
  // Any primitive other than the two named here is read by the client's rules; kyttds lets only
  // KYTT_CONNECT_REQUEST through for that case.
  explicit ProfileReading(SPPA& sppa)
      : s_(sppa),
        work_(sppa.primitive == KYTT_CONNECT_INDICATION ? Work::Server
              : sppa.primitive == KYTT_LIST_DIRECTORY   ? Work::List
                                                        : Work::Client) {}
  void run(ProfileLines& lines);

private:
  enum class State { None, Node, Appl };

  void openGroup(ProfileGroup group);
  void endCurrent();
  void assignNode(const ProfileLine& line);
  void assignAppl(const ProfileLine& line);

  void clientNodeEnd();
  void clientApplEnd();
  void serverNodeEnd();
  void serverApplEnd();
  void listApplEnd();

  SPPA& s_;
  Work work_;
  State state_ = State::None;
  NodeValues node_;
  ApplValues appl_;
};

void ProfileReading::run(ProfileLines& lines) {
  RestMode mode = work_ == Work::List ? RestMode::LineEnd : RestMode::Apostrophe;
  std::string text;
  std::size_t length = 0;
  while (lines.next(text, length)) {
    ProfileLine line = parseProfileLine(text, mode);
    if (line.kind == ProfileLineKind::Group) {
      openGroup(line.group);
      continue;
    }
    // Malformed, over-long and unknown lines are the profile check's business, not ours.
    if (line.kind != ProfileLineKind::Assignment || line.value.empty()) continue;
    // At most one of the two applies. Assignments ahead of the first node group find the state
    // None and are dropped.
    if (state_ == State::Node) assignNode(line);
    if (state_ == State::Appl) assignAppl(line);
  }
  // No group header follows the last group, so without this call its values would be lost.
  endCurrent();
}

void ProfileReading::openGroup(ProfileGroup group) {
  // Must come before the values are reset, because it still reads those of the group being closed.
  endCurrent();
  if (group == ProfileGroup::Appl) {
    if (state_ == State::None) return; // no node group yet
    // The node's values are kept for its applications. With a node and applications A and B, the
    // node is applied when A opens, A when B opens, and B at the next node group or the end; the
    // change of state keeps the node from being applied twice.
    state_ = State::Appl;
    appl_ = ApplValues{};
    return;
  }
  // Every group starts from nothing: no value leaks from the group before.
  node_ = NodeValues{};
  node_.group = group;
  appl_ = ApplValues{};
  state_ = State::Node;
}

void ProfileReading::endCurrent() {
  if (state_ == State::None) return;
  bool appl = state_ == State::Appl;
  switch (node_.group) {
    case ProfileGroup::LNode:
      // On the server's side an LNODE describes the server itself and a CNODE a client allowed to
      // connect. On the client's side an LNODE is the local node and an SNODE the partner.
      if (work_ == Work::Server) {
        appl ? serverApplEnd() : serverNodeEnd();
      } else if (!appl) {
        // Runs for the list as well, which takes the local node's trace settings from here; the
        // node's applications matter only to a connecting client.
        clientNodeEnd();
      } else if (work_ == Work::Client) {
        clientApplEnd();
      }
      break;
    case ProfileGroup::SNode:
      if (work_ == Work::Client) appl ? clientApplEnd() : clientNodeEnd();
      if (work_ == Work::List && appl) listApplEnd();
      break;
    case ProfileGroup::CNode:
      if (work_ == Work::Server) appl ? serverApplEnd() : serverNodeEnd();
      break;
    default:
      break;
  }
}

void ProfileReading::assignNode(const ProfileLine& line) {
  const std::string& k = line.keyword;
  const std::string& v = line.value;
  std::string restValue = cut(line.rest, kProfileRestValueMax);
  switch (node_.group) {
    case ProfileGroup::LNode:
      if (k == "local_node_name") node_.nodeName = cut(v, kNameMax);
      if (k == "local_sys_type") {
        auto code = work_ == Work::Server ? profile::serverSysType(v) : profile::clientSysType(v);
        // A value that is not recognised leaves the earlier one in place, so of repeated keywords
        // the last valid one counts. The other converted values follow the same rule.
        if (code) node_.sysType = code;
      }
      // Both keywords fill the one trace directory value; the later one counts.
      if (k == "zir_trace_dir" || k == "zir_trace_file") node_.traceDir = restValue;
      // Taking the first character relies on run having skipped assignments with an empty value.
      if (k == "zir_trace_level") node_.traceLevel = v.front();
      if (k == "appl_trace_file") node_.traceFile = v;
      if (k == "cvsec_user_list") node_.userList = restValue;
      if (k == "sa_match") {
        if (auto yes = profile::yesNo(v)) node_.saMatch = yes;
      }
      if (k == "ca_match") {
        if (auto yes = profile::yesNo(v)) node_.caMatch = yes;
      }
      break;
    case ProfileGroup::SNode:
      if (k == "server_node_name") node_.nodeName = cut(v, kNameMax);
      if (k == "server_sys_type") {
        if (auto code = profile::serverSysType(v)) node_.sysType = code;
      }
      if (k == "symb_destination") node_.symbDestination = cut(v, kNameMax);
      if (k == "partner_tp_name") node_.partnerTpName = cut(v, kNameMax);
      if (k == "partner_host") node_.partnerHost = cut(v, kHostMax);
      if (k == "port_number") {
        if (auto n = profile::number16(v)) node_.port = n;
      }
      if (k == "tcp_nodelay") {
        // Only "off" in any case and "0" switch it off; every other value gives '1'. The result is
        // a character, so even '0' differs from the 0 that stands for not given.
        node_.tcpNodelay = (sameBlind(v, "off") || v == "0") ? '0' : '1';
      }
      if (k == "client_user_id") node_.clientUserId = cut(v, kNameMax);
      if (k == "client_password") node_.clientPassword = cut(v, kNameMax);
      break;
    case ProfileGroup::CNode:
      if (k == "client_node_name") node_.nodeName = cut(v, kNameMax);
      break;
    default:
      break;
  }
}

void ProfileReading::assignAppl(const ProfileLine& line) {
  const std::string& k = line.keyword;
  const std::string& v = line.value;
  std::string restValue = cut(line.rest, kProfileRestValueMax);
  // The name is taken in every kind of group, which is why it is handled before the switch.
  if (k == "application_name") {
    appl_.name = cut(v, kNameMax);
    return;
  }
  switch (node_.group) {
    case ProfileGroup::LNode:
      // The server program is a plug-in of the installation: a path is never taken.
      if (k == "program_name" && isBareProgramName(restValue.c_str()))
        appl_.programName = restValue;
      if (k == "cvsec_user_list") appl_.userList = restValue;
      break;
    case ProfileGroup::SNode:
      if (k == "informal_name") appl_.informalName = cut(v, kNameMax);
      if (k == "free_form_name") appl_.freeFormName = restValue;
      if (k == "sec_key_modifier") appl_.keyModifier = cut(v, kNameMax);
      if (k == "msg_proc_table") appl_.msgProcTable = v;
      if (k == "connection_type") {
        if (auto code = profile::connectionType(v)) appl_.connectionType = code;
      }
      if (k == "cvsec_prompt") {
        if (auto yes = profile::yesNo(v)) appl_.cvsecPrompt = yes;
      }
      if (k == "cp_timeout") {
        if (auto n = profile::timeout16(v)) appl_.cpTimeout = n;
      }
      if (k == "zir_trace_level") appl_.traceLevel = v.front();
      break;
    case ProfileGroup::CNode:
      if (k == "sec_key_modifier") appl_.keyModifier = cut(v, kNameMax);
      if (k == "sp_timeout") {
        if (auto n = profile::timeout16(v)) appl_.spTimeout = n;
      }
      break;
    default:
      return;
  }
  // The security methods are read for SNODE and CNODE applications only.
  if (node_.group == ProfileGroup::LNode) return;
  if (k == "encryption") {
    if (auto code = profile::securityMethod(v)) appl_.encryption = code;
  }
  if (k == "authentication") {
    if (auto code = profile::securityMethod(v)) appl_.authentication = code;
  }
}

// Client side (and the list's LNODE): the local node and the chosen server node.
void ProfileReading::clientNodeEnd() {
  std::string_view name = node_.nodeName ? std::string_view(*node_.nodeName) : std::string_view();
  if (node_.group == ProfileGroup::LNode) {
    // An empty name in the SPPA is settled by the first LNODE that has one; from then on only
    // nodes of that name contribute. Values already in the SPPA win over the profile, as each
    // assignment below tests for an unset field.
    if (isEmpty(s_.local_node_name) && node_.nodeName) setText(s_.local_node_name, name);
    if (view(s_.local_node_name) != name) return;
    if (s_.local_sys_type == 0 && node_.sysType) s_.local_sys_type = *node_.sysType;
    if (isEmpty(s_.trace_file)) s_.trace_file = keep(node_.traceFile.value_or(""));
    if (isEmpty(s_.trace_dir)) s_.trace_dir = keep(node_.traceDir.value_or(""));
    if (s_.trace_level == 0 && node_.traceLevel) s_.trace_level = *node_.traceLevel;
    return;
  }
  if (isEmpty(s_.server_node_name) && node_.nodeName) setText(s_.server_node_name, name);
  // Server names are compared without regard to case, while the local node name above must match
  // exactly. If the caller names no server, the first named SNODE is chosen: after "SRV1" is
  // taken, "SRV2" no longer matches.
  if (!sameBlind(view(s_.server_node_name), name)) return;
  if (isEmpty(s_.symb_destination) && node_.symbDestination)
    setText(s_.symb_destination, *node_.symbDestination);
  if (s_.server_sys_type == 0 && node_.sysType) s_.server_sys_type = *node_.sysType;
  if (isEmpty(s_.partner_tp_name) && node_.partnerTpName)
    setText(s_.partner_tp_name, *node_.partnerTpName);
  if (isEmpty(s_.partner_host) && node_.partnerHost) setText(s_.partner_host, *node_.partnerHost);
  if (s_.port_number == 0 && node_.port) s_.port_number = *node_.port;
  if (s_.tcp_nodelay == 0 && node_.tcpNodelay) s_.tcp_nodelay = *node_.tcpNodelay;
  if (isEmpty(s_.client_user_id) && node_.clientUserId)
    setText(s_.client_user_id, *node_.clientUserId);
  if (isEmpty(s_.client_password) && node_.clientPassword)
    setText(s_.client_password, *node_.clientPassword);
}

void ProfileReading::clientApplEnd() {
  std::string_view node = node_.nodeName ? std::string_view(*node_.nodeName) : std::string_view();
  std::string_view appl = appl_.name ? std::string_view(*appl_.name) : std::string_view();
  if (node_.group == ProfileGroup::LNode) {
    if (view(s_.local_node_name) == node && isEmpty(s_.local_appl_name) && appl_.name)
      setText(s_.local_appl_name, appl);
    return;
  }
  // Relies on the node's end having run already, which may just have chosen the server node.
  if (!sameBlind(view(s_.server_node_name), node)) return;
  // Without a requested application, the first named one below the chosen node becomes the
  // partner.
  if (isEmpty(s_.server_appl_name) && appl_.name) setText(s_.server_appl_name, appl);
  if (!sameBlind(view(s_.server_appl_name), appl)) return;
  if (appl_.informalName) setText(s_.informal_name, *appl_.informalName);
  // Unlike most fields, the key modifier is replaced even when the profile gives none, so a value
  // left in the SPPA is cleared.
  setText(s_.sec_key_modifier, appl_.keyModifier.value_or(""));
  if (appl_.msgProcTable) s_.msg_proc_table = keep(*appl_.msgProcTable);
  // The caller's own setting has priority here: a cp_timeout of 30 in the SPPA stays against 90 in
  // the profile, and 0 becomes 90.
  if (s_.connection_type == 0 && appl_.connectionType) s_.connection_type = *appl_.connectionType;
  if (s_.encryption == 0 && appl_.encryption) s_.encryption = *appl_.encryption;
  if (s_.authentication == 0 && appl_.authentication) s_.authentication = *appl_.authentication;
  if (s_.cp_timeout == 0 && appl_.cpTimeout) s_.cp_timeout = *appl_.cpTimeout;
  // The application's trace level overrides both the caller's and the one from the LNODE.
  if (appl_.traceLevel) s_.trace_level = *appl_.traceLevel;
}

// Server side: is this server node and application defined, and which clients may use it.
void ProfileReading::serverNodeEnd() {
  std::string_view name = node_.nodeName ? std::string_view(*node_.nodeName) : std::string_view();
  if (node_.group == ProfileGroup::CNode) {
    // On the server's side the local_ fields hold the connecting client's names. The flag is only
    // raised here and not reset, so the caller has to pass it in as 0.
    if (!isEmpty(s_.local_node_name) && node_.nodeName && view(s_.local_node_name) == name)
      s_.client_node_defined = 1;
    return;
  }
  if (isEmpty(s_.server_node_name) || !sameBlind(view(s_.server_node_name), name)) return;
  s_.server_node_defined = 1;
  // Node-wide values are set first and serve as the fallback; serverApplEnd, which runs later, may
  // replace the program and the user list.
  s_.program_name = keep(kServerProgram);
  s_.cvsec_user_list = node_.userList ? keep(*node_.userList) : nullptr;
  // Here the profile replaces what the SPPA held. A type left at 0 becomes '2' in
  // applyProfileDefaults.
  s_.server_sys_type = node_.sysType.value_or(0);
  s_.sa_match = node_.saMatch.value_or(0);
  s_.ca_match = node_.caMatch.value_or(0);
}

void ProfileReading::serverApplEnd() {
  std::string_view node = node_.nodeName ? std::string_view(*node_.nodeName) : std::string_view();
  std::string_view appl = appl_.name ? std::string_view(*appl_.name) : std::string_view();
  if (node_.group == ProfileGroup::CNode) {
    // Without this test an unnamed group would match empty names in the SPPA.
    if (!node_.nodeName || !appl_.name) return;
    if (view(s_.local_node_name) != node || view(s_.local_appl_name) != appl) return;
    s_.client_appl_defined = 1;
    setText(s_.sec_key_modifier, appl_.keyModifier.value_or(""));
    // The server's own profile decides, so preset values do not survive. Zeros are resolved by
    // applyProfileDefaults: no encryption, KYTT_METHOD_OWN for authentication and 600 for
    // sp_timeout.
    s_.encryption = appl_.encryption.value_or(0);
    s_.authentication = appl_.authentication.value_or(0);
    s_.sp_timeout = appl_.spTimeout.value_or(0);
    return;
  }
  if (isEmpty(s_.server_node_name) || !sameBlind(view(s_.server_node_name), node)) return;
  if (!appl_.name || !sameBlind(view(s_.server_appl_name), appl)) return;
  s_.server_appl_defined = 1;
  // A program name that assignAppl rejected is not set, so the default from the node's end stays.
  if (appl_.programName) s_.program_name = keep(*appl_.programName);
  if (appl_.userList) s_.cvsec_user_list = keep(*appl_.userList);
}

void ProfileReading::listApplEnd() {
  // Applications beyond the capacity of the list are left out without an error.
  if (s_.appl_list == nullptr || s_.appl_count >= KYTT_APPL_LIST_MAX) return;
  APPL_ENTRY& e = s_.appl_list[s_.appl_count++];
  std::memset(&e, 0, sizeof e);
  std::string name = appl_.name.value_or("");
  // The application name stands in for a missing informal name.
  setText(e.informal_name, appl_.informalName.value_or(name));
  setText(e.appl_name, name);
  setText(e.node_name, node_.nodeName.value_or(""));
  // Comes from the node, so all applications of one SNODE show the same user ID.
  setText(e.client_user_id, node_.clientUserId.value_or(""));
  setText(e.free_form_name, appl_.freeFormName.value_or(""));
  e.sys_type = node_.sysType.value_or('0');
  e.connection_type = appl_.connectionType.value_or(0);
  e.cvsec_prompt = appl_.cvsecPrompt.value_or(0);
}

// The format must contain exactly one %s for the insert; the finished text is cut to the size of
// an error line.
void formatLine(EI_A* eia, unsigned line, const char* format, const std::string& insert) {
  if (eia == nullptr) return;
  char text[KYTT_EI_A_LINE_SIZE];
  std::snprintf(text, sizeof text, format, insert.c_str());
  setErrorLine(*eia, line, text);
}

} // namespace

void readProfile(ProfileLines& lines, SPPA& sppa) { ProfileReading(sppa).run(lines); }

// Has to run after the profile is read: the reading fills only unset fields, so a cp_timeout of 60
// put in beforehand would keep out the profile's value.
void applyProfileDefaults(SPPA& s) {
  if (s.server_sys_type == 0) s.server_sys_type = '2';
  if (s.sp_timeout == 0) s.sp_timeout = 600;
  if (s.encryption == 0) s.encryption = KYTT_METHOD_NONE;
  if (s.authentication == 0) s.authentication = KYTT_METHOD_OWN;
  if (s.local_sys_type == 0) s.local_sys_type = 'N';
  if (s.cp_timeout == 0) s.cp_timeout = 60;
  if (isEmpty(s.msg_proc_table)) s.msg_proc_table = keep(kDefaultMsgProcTable);
  if (s.tcp_nodelay == 0) s.tcp_nodelay = '0';
  if (s.trace_level == 0) s.trace_level = KYTT_TRACE_NONE;
  // The fallback needs the application name that the reading may have filled in.
  if (isEmpty(s.informal_name)) setText(s.informal_name, view(s.server_appl_name));
}

} // namespace kyttran

// Every path ends in finish, which puts the detailed codes into the EI_A and returns a coarse
// result: 0 is done, 1 to 19 a warning, 20 and above an error. So an unreadable profile (5) still
// leaves usable defaults, while a null SPPA (21), a wrong primitive (24) or no environment
// directory (25) stops the call.
extern "C" uint32_t kyttds(SPPA* sppa, EI_A* eia, uint32_t* rcOut) {
  using namespace kyttran;
  uint32_t rc = 0;
  uint32_t rs = 0;
  auto finish = [&]() {
    uint32_t ret = rc == 0 ? KYTT_RC_DONE : rc < 20 ? KYTT_RC_WARNING : KYTT_RC_ERROR;
    if (eia != nullptr) {
      eia->error_type = KYTT_CLASS_KYTTDS;
      eia->rc = rc;
      eia->rs = rs;
      eia->ec = 0;
    }
    if (rcOut != nullptr) *rcOut = ret;
    return ret;
  };

  // Releasing comes before the environment check, so it works without a directory or profile. The
  // pointer is cleared so that a second release frees nothing.
  if (sppa != nullptr && sppa->primitive == KYTT_RELEASE_DIRECTORY) {
    std::free(sppa->appl_list);
    sppa->appl_list = nullptr;
    return finish();
  }

  profile::EnvironmentDirectory env = profile::readEnvironmentDirectory();
  if (env.missing) {
    formatLine(eia, 4, "Environment directory %s does not exist", env.dir);
    // The emptied name leads to code 25 below; the message naming the directory has to be
    // formatted first.
    env.dir.clear();
  }
  if (sppa != nullptr) sppa->env_dir = profile::keep(env.dir);

  // The null test comes first because the later conditions read the primitive through the pointer.
  if (sppa == nullptr) {
    rc = 21;
  } else if (env.dir.empty()) {
    rc = 25;
    rs = static_cast<uint32_t>(env.error);
  } else if (sppa->primitive != KYTT_CONNECT_REQUEST &&
             sppa->primitive != KYTT_CONNECT_INDICATION && sppa->primitive != KYTT_LIST_DIRECTORY) {
    rc = 24;
    rs = sppa->primitive;
  }
  if (rc != 0) return finish();

  std::string path = profile::profilePath(env.dir, sppa->profile_file);
  sppa->profile_file = profile::handOutPath(path);
  std::FILE* file = profile::openProfile(path);
  if (file == nullptr) {
    rc = 5;
    // errno is taken before the formatting and tracing below, which could change it.
    rs = static_cast<uint32_t>(errno);
    formatLine(eia, 4, "ZIR DS DB file name is %s", path);
    kyttfprintf(sppa->trace_stream, "KYTTDS_int ZIR DS DB file name is %s\n", path.c_str());
  }

  if (file != nullptr && sppa->primitive == KYTT_LIST_DIRECTORY) {
    // A list passed in is reused and must have room for KYTT_APPL_LIST_MAX entries. It is later
    // given to free by KYTT_RELEASE_DIRECTORY, so it has to come from the same allocator.
    if (sppa->appl_list == nullptr) {
      sppa->appl_list =
          static_cast<APPL_ENTRY*>(std::calloc(KYTT_APPL_LIST_MAX, sizeof(APPL_ENTRY)));
    }
    // Starts the count anew, so a reused list is overwritten rather than extended.
    sppa->appl_count = 0;
    if (sppa->appl_list == nullptr) {
      rc = 5;
      rs = ENOMEM;
    } else {
      ProfileLines lines(file);
      readProfile(lines, *sppa);
    }
  } else {
    if (file != nullptr) {
      ProfileLines lines(file);
      readProfile(lines, *sppa);
    }
    applyProfileDefaults(*sppa);
  }
  // The file belongs to this function and is closed after the ProfileLines reading from it has
  // gone out of scope.
  if (file != nullptr) std::fclose(file);
  return finish();
}
