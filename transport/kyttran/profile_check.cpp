// The profile check kyttdc: the first thing in the transport profile that is wrong for the
// client or the server side, reported with its line number and the group it was found in.
#include "profile_internal.h"

#include <kyttran/directory.h>
#include <kyttran/errors.h>
#include <kyttran/profile.h>
#include <kyttran/trace.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace kyttran {

namespace {

// Result codes of the check.
constexpr uint32_t kSyntax = 10;
constexpr uint32_t kWrongValue = 11;
constexpr uint32_t kWrongKeyword = 12;
constexpr uint32_t kDuplicateAppl = 14;
constexpr uint32_t kSecondLNode = 15;
constexpr uint32_t kOutOfRange = 17;
constexpr uint32_t kTooLong = 18;
constexpr uint32_t kNoLocalNode = 30;
constexpr uint32_t kNoConnectionType = 31;
constexpr uint32_t kNoApplName = 32;
constexpr uint32_t kNoServerNode = 33;
constexpr uint32_t kNoSymbDestination = 34;
constexpr uint32_t kNoPartnerHost = 35;
constexpr uint32_t kNoPort = 36;

constexpr std::size_t kNameMax = 8;
constexpr std::size_t kHostMax = 64;

// How a keyword's value is judged.
enum class Rule {
  Any,
  Name,  // at most 8 characters
  Level, // one character "0" to "3"
  YesNo,
  NotNegative, // an unsigned 16-bit number
  ClientSys,
  ServerSys,
  ConnType,
  Method,
  Host,      // at most 64 characters
  NoDelay,   // "off", "0", "on", "1"
  Program,   // a bare program name
  Program64, // a bare program name, the rest of the line at most 64 characters
};

// What the check keeps of a value for the end rules and the error report.
enum class Keep {
  None,
  NodeName,
  NodeName8, // the first 8 characters of any value
  ApplName,
  UniqueLNode, // application name, unique among the LNODE applications
  UniqueSNode, // application name, unique within the SNODE group
  SymbDestination,
  PartnerHost,
  Port,
  ConnectionType,
};

struct KeywordRule {
  const char* keyword;
  Rule rule;
  Keep keep;
};

using RuleTable = std::vector<KeywordRule>;

// The rules of one side: one table per group and per application of a group.
struct SideRules {
  RuleTable lnode, lnodeAppl, snode, snodeAppl, cnode, cnodeAppl;
};

const SideRules& clientRules() {
  static const SideRules rules{
      {{"local_node_name", Rule::Name, Keep::NodeName},
       {"local_sys_type", Rule::ClientSys, Keep::None},
       {"zir_trace_level", Rule::Level, Keep::None},
       {"sa_match", Rule::YesNo, Keep::None},
       {"ca_match", Rule::YesNo, Keep::None},
       {"zir_trace_dir", Rule::Any, Keep::None},
       {"zir_trace_file", Rule::Any, Keep::None},
       {"appl_trace_file", Rule::Any, Keep::None},
       {"cvsec_user_list", Rule::Any, Keep::None}},
      {{"application_name", Rule::Name, Keep::UniqueLNode},
       {"program_name", Rule::Program, Keep::None},
       {"cvsec_user_list", Rule::Any, Keep::None}},
      {{"server_node_name", Rule::Name, Keep::NodeName},
       {"server_sys_type", Rule::ServerSys, Keep::None},
       {"symb_destination", Rule::Name, Keep::SymbDestination},
       {"partner_tp_name", Rule::Name, Keep::None},
       {"client_user_id", Rule::Name, Keep::None},
       {"client_password", Rule::Name, Keep::None},
       {"partner_host", Rule::Host, Keep::PartnerHost},
       {"port_number", Rule::NotNegative, Keep::Port},
       {"tcp_nodelay", Rule::NoDelay, Keep::None}},
      {{"application_name", Rule::Name, Keep::UniqueSNode},
       {"informal_name", Rule::Name, Keep::None},
       {"sec_key_modifier", Rule::Name, Keep::None},
       {"connection_type", Rule::ConnType, Keep::ConnectionType},
       {"cvsec_prompt", Rule::YesNo, Keep::None},
       {"encryption", Rule::Method, Keep::None},
       {"authentication", Rule::Method, Keep::None},
       {"cp_timeout", Rule::NotNegative, Keep::None},
       {"zir_trace_level", Rule::Level, Keep::None},
       {"free_form_name", Rule::Any, Keep::None},
       {"msg_proc_table", Rule::Any, Keep::None}},
      {{"client_node_name", Rule::Any, Keep::NodeName8}},
      {{"application_name", Rule::Name, Keep::ApplName},
       {"sec_key_modifier", Rule::Any, Keep::None},
       {"encryption", Rule::Any, Keep::None},
       {"authentication", Rule::Any, Keep::None},
       {"sp_timeout", Rule::Any, Keep::None}},
  };
  return rules;
}

const SideRules& serverRules() {
  static const SideRules rules{
      {{"local_node_name", Rule::Name, Keep::NodeName},
       {"local_sys_type", Rule::ServerSys, Keep::None},
       {"sa_match", Rule::YesNo, Keep::None},
       {"ca_match", Rule::YesNo, Keep::None},
       {"zir_trace_level", Rule::Level, Keep::None},
       {"cvsec_user_list", Rule::Any, Keep::None},
       {"zir_trace_dir", Rule::Any, Keep::None},
       {"zir_trace_file", Rule::Any, Keep::None},
       {"appl_trace_file", Rule::Any, Keep::None}},
      {{"application_name", Rule::Name, Keep::UniqueLNode},
       {"program_name", Rule::Program64, Keep::None},
       {"cvsec_user_list", Rule::Any, Keep::None}},
      {{"server_node_name", Rule::Name, Keep::NodeName},
       {"server_sys_type", Rule::Any, Keep::None},
       {"symb_destination", Rule::Any, Keep::None},
       {"partner_tp_name", Rule::Any, Keep::None},
       {"partner_host", Rule::Any, Keep::None},
       {"port_number", Rule::Any, Keep::None},
       {"tcp_nodelay", Rule::Any, Keep::None},
       {"client_user_id", Rule::Any, Keep::None},
       {"client_password", Rule::Any, Keep::None}},
      {{"application_name", Rule::Name, Keep::UniqueSNode},
       {"informal_name", Rule::Any, Keep::None},
       {"free_form_name", Rule::Any, Keep::None},
       {"sec_key_modifier", Rule::Any, Keep::None},
       {"msg_proc_table", Rule::Any, Keep::None},
       {"connection_type", Rule::Any, Keep::None},
       {"encryption", Rule::Any, Keep::None},
       {"authentication", Rule::Any, Keep::None},
       {"cp_timeout", Rule::Any, Keep::None},
       {"cvsec_prompt", Rule::Any, Keep::None},
       {"zir_trace_level", Rule::Any, Keep::None}},
      {{"client_node_name", Rule::Name, Keep::NodeName}},
      {{"application_name", Rule::Name, Keep::ApplName},
       {"sec_key_modifier", Rule::Name, Keep::None},
       {"encryption", Rule::Method, Keep::None},
       {"authentication", Rule::Method, Keep::None},
       {"sp_timeout", Rule::NotNegative, Keep::None}},
  };
  return rules;
}

using ApplNames = std::vector<std::string>;

// Adds name to the list unless it is there already (without regard to case).
bool addUnique(ApplNames& names, const std::string& name) {
  for (const auto& n : names) {
    if (profile::sameBlind(n, name)) return false;
  }
  names.push_back(name);
  return true;
}

uint32_t judge(Rule rule, const ProfileLine& line) {
  const std::string& v = line.value;
  switch (rule) {
    case Rule::Any:
      return 0;
    case Rule::Name:
      return v.size() > kNameMax ? kTooLong : 0;
    case Rule::Level:
      if (v.size() > 1) return kWrongValue;
      return (v[0] >= '0' && v[0] <= '3') ? 0 : kOutOfRange;
    case Rule::YesNo:
      return profile::yesNo(v) ? 0 : kWrongValue;
    case Rule::NotNegative:
      // A negative number, or one that does not fit, is outside the range.
      return profile::number16(v) ? 0 : kOutOfRange;
    case Rule::ClientSys:
      return profile::clientSysType(v) ? 0 : kWrongValue;
    case Rule::ServerSys:
      return profile::serverSysType(v) ? 0 : kWrongValue;
    case Rule::ConnType:
      return profile::connectionType(v) ? 0 : kWrongValue;
    case Rule::Method:
      return profile::securityMethod(v) ? 0 : kWrongValue;
    case Rule::Host:
      return v.size() > kHostMax ? kTooLong : 0;
    case Rule::NoDelay:
      for (const char* w : {"off", "0", "on", "1"}) {
        if (profile::sameBlind(v, w)) return 0;
      }
      return kWrongValue;
    case Rule::Program64:
      if (line.rest.size() > kProfileRestValueMax) return kTooLong;
      [[fallthrough]];
    case Rule::Program:
      return isBareProgramName(line.rest.c_str()) ? 0 : kWrongValue;
  }
  return 0;
}

class ProfileChecker {
public:
  explicit ProfileChecker(bool serverSide)
      : server_(serverSide), rules_(serverSide ? serverRules() : clientRules()) {}
  ProfileCheckResult run(ProfileLines& lines);

private:
  enum class State { None, Node, Appl };

  uint32_t checkLine(const ProfileLine& line);
  uint32_t openGroup(ProfileGroup group);
  uint32_t endRules() const;
  uint32_t assign(const ProfileLine& line);
  const RuleTable& table() const;
  std::string whereText() const;

  bool server_;
  const SideRules& rules_;
  State state_ = State::None;
  ProfileGroup group_ = ProfileGroup::None;
  bool lnodeSeen_ = false;
  std::string nodeName_;
  bool nodeNameKnown_ = false;
  std::string section_;
  // What the end rules need.
  std::string applName_;
  bool applNameKnown_ = false;
  std::optional<char> connectionType_;
  bool symbDestination_ = false;
  bool partnerHost_ = false;
  uint16_t port_ = 0;
  ApplNames lnodeAppls_;
  ApplNames snodeAppls_;
};

ProfileCheckResult ProfileChecker::run(ProfileLines& lines) {
  ProfileCheckResult result;
  std::string text;
  std::size_t length = 0;
  unsigned counter = 0;
  uint32_t rc = 0;
  while (rc == 0 && lines.next(text, length)) {
    ++counter;
    rc = checkLine(parseProfileLine(text, RestMode::LineEnd));
  }
  if (rc == 0) {
    ++counter; // the end of the file counts as the line after the last
    rc = endRules();
  }
  if (rc == 0) return result;
  result.rc = rc;
  result.line = counter;
  result.errorLine5 = whereText();
  return result;
}

uint32_t ProfileChecker::checkLine(const ProfileLine& line) {
  switch (line.kind) {
    case ProfileLineKind::Blank:
    case ProfileLineKind::Comment:
      return 0;
    case ProfileLineKind::TooLong:
      return kTooLong;
    case ProfileLineKind::Group:
      return openGroup(line.group);
    case ProfileLineKind::Other:
      return kSyntax;
    case ProfileLineKind::Assignment:
      return state_ == State::None ? 0 : assign(line);
  }
  return 0;
}

uint32_t ProfileChecker::openGroup(ProfileGroup group) {
  if (uint32_t rc = endRules(); rc != 0) return rc;
  if (group == ProfileGroup::Appl) {
    if (state_ == State::None) return 0; // no node group yet
    state_ = State::Appl;
    section_ = "APPL body";
    applName_.clear();
    applNameKnown_ = false;
    connectionType_.reset();
    return 0;
  }
  if (group == ProfileGroup::LNode) {
    if (lnodeSeen_) return kSecondLNode;
    lnodeSeen_ = true;
  }
  if (group == ProfileGroup::SNode) {
    symbDestination_ = false;
    partnerHost_ = false;
    port_ = 0;
    snodeAppls_.clear();
  }
  state_ = State::Node;
  group_ = group;
  nodeName_.clear();
  nodeNameKnown_ = false;
  section_ = "main body";
  return 0;
}

uint32_t ProfileChecker::endRules() const {
  if (state_ == State::None) return 0;
  bool appl = state_ == State::Appl;
  if (group_ == ProfileGroup::LNode && !appl) return nodeNameKnown_ ? 0 : kNoLocalNode;
  if (server_) return 0;
  if (group_ == ProfileGroup::LNode) return applNameKnown_ ? 0 : kNoApplName;
  if (group_ != ProfileGroup::SNode) return 0;
  if (!appl) return nodeNameKnown_ ? 0 : kNoServerNode;
  if (!connectionType_) return kNoConnectionType;
  if (*connectionType_ == KYTT_CONN_SNA && !symbDestination_) return kNoSymbDestination;
  if (*connectionType_ == KYTT_CONN_TCPIP && !partnerHost_) return kNoPartnerHost;
  if (*connectionType_ == KYTT_CONN_TCPIP && port_ == 0) return kNoPort;
  return 0;
}

const RuleTable& ProfileChecker::table() const {
  bool appl = state_ == State::Appl;
  switch (group_) {
    case ProfileGroup::LNode:
      return appl ? rules_.lnodeAppl : rules_.lnode;
    case ProfileGroup::SNode:
      return appl ? rules_.snodeAppl : rules_.snode;
    default:
      return appl ? rules_.cnodeAppl : rules_.cnode;
  }
}

uint32_t ProfileChecker::assign(const ProfileLine& line) {
  const KeywordRule* found = nullptr;
  for (const auto& r : table()) {
    if (line.keyword == r.keyword) {
      found = &r;
      break;
    }
  }
  if (found == nullptr) return kWrongKeyword;
  if (uint32_t rc = judge(found->rule, line); rc != 0) return rc;
  const std::string& v = line.value;
  switch (found->keep) {
    case Keep::None:
      break;
    case Keep::NodeName:
    case Keep::NodeName8:
      nodeName_ = v.substr(0, kNameMax);
      nodeNameKnown_ = true;
      break;
    case Keep::UniqueLNode:
    case Keep::UniqueSNode:
      if (!addUnique(found->keep == Keep::UniqueLNode ? lnodeAppls_ : snodeAppls_, v))
        return kDuplicateAppl;
      [[fallthrough]];
    case Keep::ApplName:
      applName_ = v;
      applNameKnown_ = true;
      section_ = "APPL " + v;
      break;
    case Keep::SymbDestination:
      symbDestination_ = true;
      break;
    case Keep::PartnerHost:
      partnerHost_ = true;
      break;
    case Keep::Port:
      port_ = profile::number16(v).value_or(0);
      break;
    case Keep::ConnectionType:
      connectionType_ = profile::connectionType(v);
      break;
  }
  return 0;
}

std::string ProfileChecker::whereText() const {
  if (state_ == State::None || !nodeNameKnown_) return {};
  const char* group = group_ == ProfileGroup::LNode   ? "LNODE"
                      : group_ == ProfileGroup::SNode ? "SNODE"
                                                      : "CNODE";
  char text[KYTT_EI_A_LINE_SIZE];
  std::snprintf(text, sizeof text, "In the resource group of %s %s (%s)", group, nodeName_.c_str(),
                section_.c_str());
  return text;
}

// The check's own error area, copied to the caller's at the end.
EI_A g_own;

void setLine(unsigned line, const char* format, const char* insert) {
  char text[KYTT_EI_A_LINE_SIZE];
  std::snprintf(text, sizeof text, format, insert);
  setErrorLine(g_own, line, text);
}

} // namespace

ProfileCheckResult checkProfile(ProfileLines& lines, bool serverSide) {
  return ProfileChecker(serverSide).run(lines);
}

} // namespace kyttran

extern "C" uint32_t kyttdc(SPPA* sppa, EI_A* eia, uint32_t* rcOut) {
  using namespace kyttran;
  uint32_t rc = 0;
  uint32_t rs = 0;
  std::memset(&g_own, 0, sizeof g_own);

  profile::EnvironmentDirectory env = profile::readEnvironmentDirectory();
  if (env.missing) {
    setLine(4, "Environment directory %s does not exist", env.dir.c_str());
    env.dir.clear();
  }
  if (sppa != nullptr) sppa->env_dir = profile::keep(env.dir);

  if (sppa == nullptr) {
    rc = 21;
  } else if (env.dir.empty()) {
    rc = 25;
    rs = static_cast<uint32_t>(env.error);
  } else {
    std::string path = profile::profilePath(env.dir, sppa->profile_file);
    std::FILE* file = profile::openProfile(path);
    if (file == nullptr) {
      rc = 5;
      rs = static_cast<uint32_t>(errno);
      setLine(4, "ZIR profile file name is %s", path.c_str());
      kyttfprintf(sppa->trace_stream, "KYTTDC_int ZIR DS DB file name is %s\n", path.c_str());
    } else {
      ProfileLines lines(file);
      ProfileCheckResult result = checkProfile(lines, sppa->primitive == KYTT_CONNECT_INDICATION);
      std::fclose(file);
      rc = result.rc;
      if (rc != 0) {
        setErrorLine(g_own, 0, "KYTTDC: Error checking ZIR Profile");
        setErrorLine(g_own, 2, kyttex(KYTT_CLASS_KYTTDC, rc, nullptr));
        char text[KYTT_EI_A_LINE_SIZE];
        std::snprintf(text, sizeof text, "Error parsing line %u of the ZIR profile", result.line);
        setErrorLine(g_own, 3, text);
        setErrorLine(g_own, 4, result.errorLine5.c_str());
      }
    }
  }

  uint32_t ret = rc == 0 ? KYTT_RC_DONE : rc < 9 ? KYTT_RC_WARNING : KYTT_RC_ERROR;
  if (rc != 0 && eia != nullptr) {
    g_own.error_type = KYTT_CLASS_KYTTDC;
    g_own.rc = rc;
    g_own.rs = rs;
    g_own.ec = 0;
    kyttxec(&g_own); // only when line 1 is still empty
    eia->error_type = KYTT_CLASS_KYTTDC;
    eia->rc = rc;
    eia->rs = rs;
    eia->ec = 0;
    std::memcpy(eia->error_lines, g_own.error_lines, sizeof eia->error_lines);
  }
  if (rcOut != nullptr) *rcOut = ret;
  return ret;
}
