// The directory service: what the client and the server side fill from a profile, the defaults,
// where the profile is looked for, and the destination list with its release.
#include "profile_fixture.h"

#include <sys/stat.h>
#include <kyttran/directory.h>
#include <kyttran/errors.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

using kyttran_test::ProfileTest;
using kyttran_test::sppaFor;
using kyttran_test::text;

// Built so that neighbouring groups differ. HOSTA sets host, port, user and system type while
// HOSTB leaves them out, so a value carried over from one node to the next would show. APP1 writes
// its time-out as 030 and APP2 as 30, which give different results. The connection types appear in
// mixed case, and the trace directory contains a blank that must survive.
const char kClientProfile[] =
    "# client view\n"
    "LNODE\n"
    "  local_node_name = WS01\n"
    "  local_sys_type  = Lindo\n"
    "  zir_trace_dir   = /var/trace dir\n"
    "  appl_trace_file = appl.trc\n"
    "  zir_trace_level = 1\n"
    "APPL\n"
    "  application_name = CLIENT1\n"
    "SNODE\n"
    "  server_node_name = HOSTA\n"
    "  server_sys_type  = Trask/Velda\n"
    "  partner_host     = host.example\n"
    "  port_number      = 5000\n"
    "  tcp_nodelay      = on\n"
    "  client_user_id   = USER1\n"
    "APPL\n"
    "  application_name = APP1\n"
    "  informal_name    = NICK1\n"
    "  sec_key_modifier = MOD1\n"
    "  msg_proc_table   = TABLE1.QXB\n"
    "  connection_type  = TCP/IP\n"
    "  encryption       = QTX\n"
    "  cp_timeout       = 030\n"
    "APPL\n"
    "  application_name = APP2\n"
    "  connection_type  = sna\n"
    "  cp_timeout       = 30\n"
    "  zir_trace_level  = 3\n"
    "SNODE\n"
    "  server_node_name = HOSTB\n"
    "  symb_destination = SYMBDEST\n"
    "  partner_tp_name  = TPB\n"
    "APPL\n"
    "  application_name = APPB\n"
    "  connection_type  = SNA\n"
    "  free_form_name   = Branch's host\n"
    "  cvsec_prompt     = yes\n";

// The first group of fields goes into the SPPA before the call, the second is compared after it.
// Empty strings and a connection type of 0 mean that the caller leaves the choice to the profile.
struct ClientCase {
  const char* name;
  // What the caller set.
  const char* serverNode;
  const char* serverAppl;
  const char* informal;
  // Binary 0 means not set. The character '0' is a real connection type, and a caller who sets it
  // keeps it even though the profile says TCP/IP for APP1.
  char connectionType;
  const char* localNode;
  // What the service filled.
  const char* wantNode;
  const char* wantAppl;
  const char* wantInformal;
  char wantConnection;
  // 030 in the profile gives 65535, a plain 30 gives 30, and 60 is the default when the keyword or
  // the whole application is missing.
  uint16_t wantCpTimeout;
  // Three sources in rising order: the default '0', the level of a matching LNODE group ('1'
  // here), and the level of the chosen application ('3' for APP2).
  char wantTraceLevel;
  const char* wantMsgProcTable;
  const char* wantHost;
  uint16_t wantPort;
  char wantServerSys;
  const char* wantLocalAppl;
  char wantLocalSys;
};

// Some results are easy to misread. A missing informal name falls back to the application name in
// the caller's spelling, so "appb" stays in lower case although the profile has APPB. With local
// node OTHER the LNODE group is skipped completely, which resets trace level, local application
// and system type but leaves the server values in place. With NOWHERE it is the reverse: the LNODE
// values are kept, and the application gets defaults even though APP1 exists under HOSTA.
const ClientCase kClientCases[] = {
    {"empty names take the first server node, its first application and the local node", "", "", "",
     0, "", "HOSTA", "APP1", "NICK1", '2', 65535, '1', "TABLE1.QXB", "host.example", 5000, 'C',
     "CLIENT1", '4'},
    {"second application: its trace level replaces, a plain time-out counts", "HOSTA", "APP2", "",
     0, "", "HOSTA", "APP2", "APP2", '1', 30, '3', "VOVIVIDU.QXB", "host.example", 5000, 'C',
     "CLIENT1", '4'},
    {"names match without regard to case", "hostb", "appb", "", 0, "", "hostb", "appb", "appb", '1',
     60, '1', "VOVIVIDU.QXB", "", 0, '2', "CLIENT1", '4'},
    {"profile's informal name replaces the caller's, caller's connection type stays", "HOSTA",
     "APP1", "MINE", '0', "", "HOSTA", "APP1", "NICK1", '0', 65535, '1', "TABLE1.QXB",
     "host.example", 5000, 'C', "CLIENT1", '4'},
    {"another local node takes nothing of the LNODE group", "HOSTA", "APP1", "", 0, "OTHER",
     "HOSTA", "APP1", "NICK1", '2', 65535, '0', "TABLE1.QXB", "host.example", 5000, 'C', "", 'N'},
    {"an unknown server node gets the defaults", "NOWHERE", "APP1", "", 0, "", "NOWHERE", "APP1",
     "APP1", 0, 60, '1', "VOVIVIDU.QXB", "", 0, '2', "CLIENT1", '4'},
};

// Every case starts from a new SPPA, since kyttds treats values already in it as the caller's
// choice and would otherwise build on the previous case.
TEST_F(ProfileTest, ClientSideFilling) {
  writeProfile(kClientProfile);
  for (const auto& c : kClientCases) {
    SCOPED_TRACE(c.name);
    SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
    std::strcpy(s.server_node_name, c.serverNode);
    std::strcpy(s.server_appl_name, c.serverAppl);
    std::strcpy(s.informal_name, c.informal);
    std::strcpy(s.local_node_name, c.localNode);
    s.connection_type = c.connectionType;
    EI_A e{};
    uint32_t rc = 77;
    ASSERT_EQ(kyttds(&s, &e, &rc), 0u);
    EXPECT_EQ(rc, 0u);
    // Unlike the check, the directory service writes the error area on success too: the class is
    // set to 20 while rc stays 0.
    EXPECT_EQ(e.error_type, 20u);
    EXPECT_EQ(e.rc, 0u);
    EXPECT_STREQ(s.server_node_name, c.wantNode);
    EXPECT_STREQ(s.server_appl_name, c.wantAppl);
    EXPECT_STREQ(s.informal_name, c.wantInformal);
    EXPECT_EQ(s.connection_type, c.wantConnection);
    EXPECT_EQ(s.cp_timeout, c.wantCpTimeout);
    EXPECT_EQ(s.trace_level, c.wantTraceLevel);
    // The table name is a pointer in the SPPA and not an array, so it goes through text(), which
    // also gives a comparable result for a null pointer.
    EXPECT_EQ(text(s.msg_proc_table), c.wantMsgProcTable);
    EXPECT_STREQ(s.partner_host, c.wantHost);
    EXPECT_EQ(s.port_number, c.wantPort);
    EXPECT_EQ(s.server_sys_type, c.wantServerSys);
    EXPECT_STREQ(s.local_appl_name, c.wantLocalAppl);
    EXPECT_EQ(s.local_sys_type, c.wantLocalSys);
  }
}

// Covers the values the case table leaves out, first for the default destination and then for one
// on the second node.
TEST_F(ProfileTest, ClientSideNodeValues) {
  writeProfile(kClientProfile);
  SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
  // A leftover modifier from the caller. It must give way to MOD1 here, and to an empty string for
  // APPB below, which has none; keeping the old one would pair the destination with a foreign
  // modifier.
  std::strcpy(s.sec_key_modifier, "OLDMOD");
  ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
  EXPECT_STREQ(s.local_node_name, "WS01");
  EXPECT_EQ(text(s.trace_dir), "/var/trace dir");
  EXPECT_EQ(text(s.trace_file), "appl.trc");
  EXPECT_EQ(s.tcp_nodelay, '1');
  EXPECT_STREQ(s.client_user_id, "USER1");
  EXPECT_STREQ(s.sec_key_modifier, "MOD1");
  EXPECT_EQ(s.encryption, '1');
  EXPECT_EQ(s.authentication, '1');
  // No group in this profile sets sp_timeout, so this is the default.
  EXPECT_EQ(s.sp_timeout, 600);
  EXPECT_EQ(text(s.env_dir), dir_.path().string() + "/");
  // The path actually used is handed back in the SPPA, and a later call with the same SPPA uses it
  // again.
  EXPECT_EQ(text(s.profile_file), dir_.file(KYTT_PROFILE_NAME));

  // The second server node: an application without modifier clears the caller's.
  SPPA b = sppaFor(KYTT_CONNECT_REQUEST);
  std::strcpy(b.server_node_name, "HOSTB");
  std::strcpy(b.server_appl_name, "APPB");
  std::strcpy(b.sec_key_modifier, "OLDMOD");
  ASSERT_EQ(kyttds(&b, nullptr, nullptr), 0u);
  EXPECT_STREQ(b.symb_destination, "SYMBDEST");
  EXPECT_STREQ(b.partner_tp_name, "TPB");
  EXPECT_STREQ(b.sec_key_modifier, "");
  // HOSTA's user must not leak into HOSTB, although HOSTA's group is read first.
  EXPECT_STREQ(b.client_user_id, "");
  EXPECT_EQ(b.tcp_nodelay, '0');
}

// For the server side, the LNODE group describes the server itself and its applications, and CNODE
// describes the clients. The user list of the node applies to applications without one of their
// own, so SAPP gets CAROL and SAPP2 gets ALICE BOB. The SNODE group has the server's own name,
// which makes its port a trap: it must be ignored.
const char kServerProfile[] =
    "LNODE\n"
    "  local_node_name = SRV1\n"
    "  local_sys_type  = Kesh/Velda\n"
    "  sa_match        = yes\n"
    "  ca_match        = YES\n"
    "  cvsec_user_list = ALICE BOB\n"
    "APPL\n"
    "  application_name = SAPP\n"
    "  program_name     = myprog\n"
    "  cvsec_user_list  = CAROL\n"
    "APPL\n"
    "  application_name = SAPP2\n"
    "APPL\n"
    "  application_name = EVIL\n"
    "  program_name     = /tmp/evil\n"
    "SNODE\n"
    "  server_node_name = SRV1\n"
    "  port_number      = 1\n"
    "CNODE\n"
    "  client_node_name = WS01\n"
    "APPL\n"
    "  application_name = CLIENT1\n"
    "  sec_key_modifier = KM\n"
    "  encryption       = QTX\n"
    "  sp_timeout       = 0\n";

// As in the client table, names to look up come first and expected values after them. The client's
// node and application are put into the local name fields, as a connect request would deliver
// them.
struct ServerCase {
  const char* name;
  const char* serverNode;
  const char* serverAppl;
  const char* clientNode;
  const char* clientAppl;
  uint8_t nodeDefined, applDefined, clientNodeDefined, clientApplDefined;
  const char* program;
  // "(null)" is how text() shows a null pointer: no program or list is handed out when the server
  // node is not the one defined here.
  const char* users;
  char serverSys;
  // Compared with both sa_match and ca_match, because the profile sets the two alike, once as yes
  // and once as YES.
  uint8_t saMatch;
  // A value of 0 in the profile comes back as 65535, and 600 is the default when no matching
  // client application sets one.
  uint16_t spTimeout;
  char encryption;
  const char* keyModifier;
};

// Server and client are looked up independently. In the second case "ws01" misses WS01, so
// time-out, encryption and modifier are defaults while the server half is filled. In the last case
// the server node is unknown, yet the client's 65535, '1' and "KM" are still taken.
const ServerCase kServerCases[] = {
    {"server node in other letter case, application's program and users", "srv1", "SAPP", "WS01",
     "CLIENT1", 1, 1, 1, 1, "myprog", "CAROL", 'V', 1, 65535, '1', "KM"},
    {"client node must match exactly", "SRV1", "SAPP2", "ws01", "CLIENT1", 1, 1, 0, 0, "kythost",
     "ALICE BOB", 'V', 1, 600, '0', ""},
    {"a program name with a path is never taken", "SRV1", "EVIL", "WS01", "OTHER", 1, 1, 1, 0,
     "kythost", "ALICE BOB", 'V', 1, 600, '0', ""},
    {"another server node is not defined here", "OTHER", "SAPP", "WS01", "CLIENT1", 0, 0, 1, 1,
     "(null)", "(null)", '2', 0, 65535, '1', "KM"},
};

// A name that is not found is no error on this side. The call returns 0 and the four flags tell
// the caller what the profile knows, so a decision about the client has to look at them.
TEST_F(ProfileTest, ServerSideFilling) {
  writeProfile(kServerProfile);
  for (const auto& c : kServerCases) {
    SCOPED_TRACE(c.name);
    SPPA s = sppaFor(KYTT_CONNECT_INDICATION);
    std::strcpy(s.server_node_name, c.serverNode);
    std::strcpy(s.server_appl_name, c.serverAppl);
    std::strcpy(s.local_node_name, c.clientNode);
    std::strcpy(s.local_appl_name, c.clientAppl);
    ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
    EXPECT_EQ(s.server_node_defined, c.nodeDefined);
    EXPECT_EQ(s.server_appl_defined, c.applDefined);
    EXPECT_EQ(s.client_node_defined, c.clientNodeDefined);
    EXPECT_EQ(s.client_appl_defined, c.clientApplDefined);
    EXPECT_EQ(text(s.program_name), c.program);
    EXPECT_EQ(text(s.cvsec_user_list), c.users);
    EXPECT_EQ(s.server_sys_type, c.serverSys);
    EXPECT_EQ(s.sa_match, c.saMatch);
    EXPECT_EQ(s.ca_match, c.saMatch);
    EXPECT_EQ(s.sp_timeout, c.spTimeout);
    EXPECT_EQ(s.encryption, c.encryption);
    EXPECT_EQ(s.authentication, '1');
    EXPECT_STREQ(s.sec_key_modifier, c.keyModifier);
    // The server side reads nothing of SNODE groups.
    EXPECT_EQ(s.port_number, 0);
  }
}

// A missing file must not stop a connection: the call returns 4 and still leaves an SPPA filled
// with defaults.
TEST_F(ProfileTest, MissingProfileWarnsAndAppliesDefaultsUntilItAppears) {
  SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
  std::strcpy(s.server_appl_name, "APP9");
  EI_A e{};
  uint32_t rc = 0;
  EXPECT_EQ(kyttds(&s, &e, &rc), 4u);
  EXPECT_EQ(rc, 4u);
  EXPECT_EQ(e.error_type, 20u);
  EXPECT_EQ(e.rc, 5u);
  EXPECT_EQ(e.rs, static_cast<uint32_t>(ENOENT));
  EXPECT_EQ(std::string(e.error_lines[4]),
            "ZIR DS DB file name is " + dir_.file(KYTT_PROFILE_NAME));
  EXPECT_EQ(s.server_sys_type, '2');
  EXPECT_EQ(s.sp_timeout, 600);
  EXPECT_EQ(s.encryption, '0');
  EXPECT_EQ(s.authentication, '1');
  EXPECT_EQ(s.local_sys_type, 'N');
  EXPECT_EQ(s.cp_timeout, 60);
  EXPECT_EQ(text(s.msg_proc_table), "VOVIVIDU.QXB");
  EXPECT_EQ(s.tcp_nodelay, '0');
  EXPECT_EQ(s.trace_level, '0');
  // Even without a profile, the informal name falls back to the application name.
  EXPECT_STREQ(s.informal_name, "APP9");

  writeProfile(kClientProfile);
  EI_A again{};
  // Uses the SPPA of the failed call again. The file is looked for anew each time, so a profile
  // that appears later is found without any reset.
  EXPECT_EQ(kyttds(&s, &again, &rc), 0u);
  EXPECT_EQ(again.rc, 0u);
}

// Each file holds a different local node name, so the name returned proves which file was opened.
TEST_F(ProfileTest, WhereTheProfileIsLookedFor) {
  std::filesystem::create_directories(dir_.path() / "sub");
  writeProfile("LNODE\n local_node_name = PLAIN\n", "other.prf");
  writeProfile("LNODE\n local_node_name = SLASHED\n", "sub/x.prf");
  // A second directory outside the environment directory. It has to stay alive until the calls are
  // done, as the absolute path points into it.
  testkit::TempDir elsewhere;
  std::string absolute = elsewhere.file("abs.prf");
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // service reads it.
  std::ofstream(absolute) << "LNODE\n local_node_name = ABSOLUTE\n";

  // A plain name and one with a backslash are looked up below the environment directory, the
  // latter finding sub/x.prf. An absolute path is used as it is.
  struct {
    std::string profileFile;
    const char* node;
  } cases[] = {{"other.prf", "PLAIN"}, {"sub\\x.prf", "SLASHED"}, {absolute, "ABSOLUTE"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.profileFile);
    SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
    // A writable copy, since the SPPA takes a pointer to non-const characters and the table entry
    // is const.
    std::string name = c.profileFile;
    s.profile_file = name.data();
    ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
    EXPECT_STREQ(s.local_node_name, c.node);
  }

  // A directory is no profile: it opens on Linux but holds no lines.
  std::filesystem::create_directories(dir_.path() / "adir");
  SPPA d = sppaFor(KYTT_CONNECT_REQUEST);
  std::string name = "adir";
  d.profile_file = name.data();
  EI_A e{};
  EXPECT_EQ(kyttds(&d, &e, nullptr), 4u);
  EXPECT_EQ(e.rc, 5u);
  // EISDIR tells this case from a missing file, though both end in the same warning and code 5.
  EXPECT_EQ(e.rs, static_cast<uint32_t>(EISDIR));
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends and
// holds no line feed. A service that simply opened and read these would hang here, so a regression
// may show as a test that does not finish.
TEST_F(ProfileTest, AFifoOrADeviceIsNoProfileAndIsNotWaitedFor) {
  ASSERT_EQ(::mkfifo(dir_.file("fifo.prf").c_str(), 0600), 0);
  // Reached through a symbolic link, so the kind of the target has to decide, not that of the
  // directory entry.
  std::filesystem::create_symlink("/dev/zero", dir_.file("zero.prf"));
  for (const char* file : {"fifo.prf", "zero.prf"}) {
    SPPA d = sppaFor(KYTT_CONNECT_REQUEST);
    std::string name = file;
    d.profile_file = name.data();
    EI_A e{};
    EXPECT_EQ(kyttds(&d, &e, nullptr), 4u) << file;
    EXPECT_EQ(e.rc, 5u) << file;
    EXPECT_EQ(e.rs, static_cast<uint32_t>(EINVAL)) << file;
  }
}

// The path handed out already contains the relative directory. If the next call put the directory
// in front again, it would look for a file that does not exist.
TEST_F(ProfileTest, HandedOutPathIsUsedAgainWithARelativeEnvironmentDirectory) {
  std::filesystem::create_directories(dir_.path() / "rel");
  std::ofstream(dir_.file("rel/kyttdts.prf")) << "LNODE\n local_node_name = REL\n";
  // Remembered because the relative KYT_DIR below needs another working directory, and that
  // setting belongs to the whole process.
  std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir_.path());
  ::setenv("KYT_DIR", "rel", 1);
  SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
  ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
  EXPECT_EQ(text(s.profile_file), "rel/kyttdts.prf");
  // Cleared so that REL can only come from the second call; a name left over from the first would
  // satisfy the comparison by itself.
  s.local_node_name[0] = '\0';
  EXPECT_EQ(kyttds(&s, nullptr, nullptr), 0u); // not "rel/rel/kyttdts.prf"
  EXPECT_STREQ(s.local_node_name, "REL");
  // The check must accept the stored path in the same way as the service.
  EXPECT_EQ(kyttdc(&s, nullptr, nullptr), 0u);
  std::filesystem::current_path(cwd);
}

// The service is lenient where the check is strict: it passes over what it cannot use and returns
// 0. The carriage returns must not end up in the values either.
TEST_F(ProfileTest, LinesTheServiceSkips) {
  // Well over 255 characters, with an assignment at the far end. If the rest of an overlong line
  // were read as a line of its own, the informal name would become EVIL.
  std::string longLine = "  free_form_name = " + std::string(300, 'a') + " informal_name = EVIL";
  writeProfile(
      "SNODE\r\n"
      "  server_node_name = H\r\n"
      "APPL\r\n"
      "  application_name = A\r\n"
      "  connection_type LOCAL\r\n" // no "=": not an assignment
      "  unknown_keyword = 1\r\n"
      "  cp_timeout = 70000\r\n" + // does not fit: not taken, not wrapped
      longLine +
      "\r\n"
      "  encryption = QTX\r\n"
      "  informal_name = LAST"); // no line feed: lost
  SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
  ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
  EXPECT_STREQ(s.server_node_name, "H");
  EXPECT_STREQ(s.server_appl_name, "A");
  // The line without an equals sign leaves the connection type unset; no default is put in its
  // place.
  EXPECT_EQ(s.connection_type, 0);
  // Cut down to 16 bits, 70000 would become 4464. Expecting 60 shows that the value was dropped
  // and the default applied.
  EXPECT_EQ(s.cp_timeout, 60);
  // This assignment follows the overlong line, so reading has to resume at the next line and not
  // give up.
  EXPECT_EQ(s.encryption, '1');
  // The lost last line leaves no informal name, and the application name takes its place.
  EXPECT_STREQ(s.informal_name, "A");
}

TEST_F(ProfileTest, TextsHandedOutStayValidAcrossLaterCalls) {
  // In a local connection the inbound service calls the service again in the same process
  // while the client's SPPA still points at what its own call got.
  writeProfile(kClientProfile);
  SPPA client = sppaFor(KYTT_CONNECT_REQUEST);
  ASSERT_EQ(kyttds(&client, nullptr, nullptr), 0u);
  // The address is kept as well as the text, to show that the second call neither moves the
  // pointer nor overwrites what it points to.
  const char* table = client.msg_proc_table;
  // Replaces the file by one without these texts, so the client's strings cannot be right merely
  // because the same values were read again.
  writeProfile(kServerProfile);
  SPPA server = sppaFor(KYTT_CONNECT_INDICATION);
  std::strcpy(server.server_node_name, "SRV1");
  std::strcpy(server.server_appl_name, "SAPP");
  ASSERT_EQ(kyttds(&server, nullptr, nullptr), 0u);
  EXPECT_EQ(client.msg_proc_table, table);
  EXPECT_STREQ(client.msg_proc_table, "TABLE1.QXB");
  EXPECT_STREQ(client.trace_dir, "/var/trace dir");
}

// Calls that are refused with 8, in contrast to the missing profile, which gives 4 and defaults.
TEST_F(ProfileTest, RefusedCalls) {
  EI_A e{};
  uint32_t rc = 0;
  EXPECT_EQ(kyttds(nullptr, &e, &rc), 8u);
  EXPECT_EQ(rc, 8u);
  EXPECT_EQ(e.error_type, 20u);
  EXPECT_EQ(e.rc, 21u);

  // A valid primitive of another service. The directory service accepts connect request, connect
  // indication, list and release in these tests.
  SPPA s = sppaFor(KYTT_SEND_REQUEST);
  EI_A p{};
  EXPECT_EQ(kyttds(&s, &p, nullptr), 8u);
  EXPECT_EQ(p.rc, 24u);
  EXPECT_EQ(p.rs, 2u);
  // Turns the codes in the area into text; the line compared next is read only after this call.
  kyttxec(&p);
  EXPECT_STREQ(p.error_lines[1], "Invalid ZIR Directory Service Request");

  std::string missing = dir_.file("missing");
  ::setenv("KYT_DIR", missing.c_str(), 1);
  SPPA m = sppaFor(KYTT_CONNECT_REQUEST);
  EI_A d{};
  EXPECT_EQ(kyttds(&m, &d, nullptr), 8u);
  EXPECT_EQ(d.rc, 25u);
  EXPECT_EQ(d.rs, static_cast<uint32_t>(ENOENT));
  EXPECT_EQ(std::string(d.error_lines[4]), "Environment directory " + missing + "/ does not exist");
  // A directory that does not exist is not left in the SPPA, so no later step can build a path
  // from it.
  EXPECT_STREQ(m.env_dir, "");
}

// Builds a profile with the given number of server applications, A0 upwards, and a new SNODE for
// every hundred. With 130, A0 to A99 belong to NODE0 and A100 to A129 to NODE1. The applications
// under LNODE and CNODE carry names that would betray them if they were listed; with 0 there is no
// SNODE at all.
std::string manyApplications(int count) {
  std::string p = "LNODE\n local_node_name = WS01\nAPPL\n application_name = NOTLISTED\n";
  for (int i = 0; i < count; ++i) {
    if (i % 100 == 0) p += "SNODE\n server_node_name = NODE" + std::to_string(i / 100) + "\n";
    p += "APPL\n application_name = A" + std::to_string(i) + "\n connection_type = LOCAL\n";
  }
  return p + "CNODE\n client_node_name = C\nAPPL\n application_name = ALSONOT\n";
}

// The list holds at most 128 entries. Further applications are dropped without an error, so for
// 130 the last one listed is A127 on NODE1.
TEST_F(ProfileTest, DestinationListOfZeroOneAndTooManyApplications) {
  struct {
    int applications;
    uint16_t listed;
  } cases[] = {{0, 0}, {1, 1}, {130, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.applications);
    writeProfile(manyApplications(c.applications));
    SPPA s = sppaFor(KYTT_LIST_DIRECTORY);
    // A stale count that the call has to overwrite, also when nothing is found and the result is
    // 0.
    s.appl_count = 999;
    ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
    // The list pointer is set even for zero applications, so an empty list can be told from none,
    // and it has to be released just the same.
    ASSERT_NE(s.appl_list, nullptr);
    EXPECT_EQ(s.appl_count, c.listed);
    // With no entries, the index listed - 1 would point before the list.
    if (c.listed > 0) {
      EXPECT_STREQ(s.appl_list[0].appl_name, "A0");
      EXPECT_STREQ(s.appl_list[c.listed - 1].appl_name,
                   ("A" + std::to_string(c.listed - 1)).c_str());
      EXPECT_STREQ(s.appl_list[c.listed - 1].node_name, c.listed > 100 ? "NODE1" : "NODE0");
    }
    EXPECT_STREQ(s.local_node_name, "WS01"); // the LNODE is read as for a connect
    EXPECT_STREQ(s.local_appl_name, "");     // but not its applications
    s.primitive = KYTT_RELEASE_DIRECTORY;
    EXPECT_EQ(kyttds(&s, nullptr, nullptr), 0u);
    // The release clears the pointer, so the SPPA does not keep an address that is no longer
    // valid.
    EXPECT_EQ(s.appl_list, nullptr);
  }
}

// Checks that node values reach each application's entry and that they start afresh with the next
// SNODE group.
TEST_F(ProfileTest, DestinationEntryFields) {
  writeProfile(kClientProfile);
  SPPA s = sppaFor(KYTT_LIST_DIRECTORY);
  ASSERT_EQ(kyttds(&s, nullptr, nullptr), 0u);
  // APP1 and APP2 of HOSTA and APPB of HOSTB, in profile order; CLIENT1 belongs to the local node
  // and is not counted.
  ASSERT_EQ(s.appl_count, 3);
  // Refers into the list itself, so it may be used only until the release at the end of the test.
  const APPL_ENTRY& a = s.appl_list[0];
  EXPECT_STREQ(a.informal_name, "NICK1");
  EXPECT_STREQ(a.appl_name, "APP1");
  EXPECT_STREQ(a.node_name, "HOSTA");
  EXPECT_STREQ(a.client_user_id, "USER1");
  EXPECT_EQ(a.sys_type, 'C');
  EXPECT_EQ(a.connection_type, '2');
  EXPECT_EQ(a.cvsec_prompt, 0);
  const APPL_ENTRY& b = s.appl_list[2];
  EXPECT_STREQ(b.informal_name, "APPB");
  EXPECT_STREQ(b.node_name, "HOSTB");
  EXPECT_STREQ(b.client_user_id, ""); // not carried over from the group before
  EXPECT_STREQ(b.free_form_name, "Branch's host");
  // An unset system type is '0' in an entry, while a connect request fills in the default '2'.
  EXPECT_EQ(b.sys_type, '0');
  EXPECT_EQ(b.connection_type, '1');
  EXPECT_EQ(b.cvsec_prompt, 1);
  // No defaults for a list.
  EXPECT_EQ(s.cp_timeout, 0);
  EXPECT_EQ(s.msg_proc_table, nullptr);
  s.primitive = KYTT_RELEASE_DIRECTORY;
  EXPECT_EQ(kyttds(&s, nullptr, nullptr), 0u);
}

// Without a file no list is made: pointer and count stay as the caller had them, so the count
// means nothing unless the call returned 0.
TEST_F(ProfileTest, ListWithoutProfileLeavesTheListAlone) {
  SPPA s = sppaFor(KYTT_LIST_DIRECTORY);
  s.appl_count = 7;
  EI_A e{};
  EXPECT_EQ(kyttds(&s, &e, nullptr), 4u);
  EXPECT_EQ(e.rc, 5u);
  EXPECT_EQ(s.appl_list, nullptr);
  EXPECT_EQ(s.appl_count, 7);
  EXPECT_EQ(s.cp_timeout, 60); // the defaults are applied

  // Releasing an SPPA that never received a list succeeds, so a caller can clean up without asking
  // first.
  SPPA r = sppaFor(KYTT_RELEASE_DIRECTORY);
  EXPECT_EQ(kyttds(&r, nullptr, nullptr), 0u);
}

} // namespace
