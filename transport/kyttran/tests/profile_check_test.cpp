// The profile check: every result code provoked by a minimal bad profile on the side whose
// rules refuse it, the error lines, and the sample installation's profile on both sides.
#include "profile_fixture.h"

#include <kyttran/directory.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using kyttran_test::ProfileTest;
using kyttran_test::sppaFor;

// Names the rule set that must refuse a case. Client stands for a check with KYTT_LIST_DIRECTORY
// or KYTT_CONNECT_REQUEST, Server for one with KYTT_CONNECT_INDICATION, and Both means the same
// code, line and location are expected from either.
enum Side { Client, Server, Both };

// A correct local node for the client rules, to build the bad cases on.
const std::string kLNode = "LNODE\n local_node_name = N1\nAPPL\n application_name = C1\n";

// One bad profile with the exact diagnosis it must produce. The return value is not part of it,
// because a content error returns 8 whatever the code in the error area is.
struct CheckCase {
  const char* name;
  Side side;
  std::string profile;
  // The expected code in the error area, not the value kyttdc returns.
  uint32_t rc;
  // Counted from 1 over the whole profile text. An error that shows only when a group closes
  // carries the line that closes it, or the last line plus one at the end of the file.
  unsigned line;
  const char* where; // line 5, or empty
};

const CheckCase kBad[] = {
    {"no equals sign before the first group", Both, "local_node_name N1\n", 10, 1, ""},
    {"no equals sign in a group", Both, "LNODE\n local_node_name = N1\n sa_match yes\n", 10, 3,
     "In the resource group of LNODE N1 (main body)"},
    {"yes or no", Both, "LNODE\n local_node_name = N1\n sa_match = maybe\n", 11, 3,
     "In the resource group of LNODE N1 (main body)"},
    {"level of two characters", Both, "LNODE\n zir_trace_level = 12\n", 11, 2, ""},
    {"client system type on the client side", Client, "LNODE\n local_sys_type = Trask/Velda\n", 11,
     2, ""},
    {"client system type on the server side", Server, "LNODE\n local_sys_type = Lindo\n", 11, 2,
     ""},
    {"tcp_nodelay word", Client, kLNode + "SNODE\n server_node_name = S1\n tcp_nodelay = maybe\n",
     11, 7, "In the resource group of SNODE S1 (main body)"},
    {"method outside its list in a server node's application", Client,
     kLNode + "SNODE\n server_node_name = S1\nAPPL\n application_name = A1\n encryption = DES\n",
     11, 9, "In the resource group of SNODE S1 (APPL A1)"},
    {"method outside its list in a client node's application", Server,
     "LNODE\n local_node_name = N1\nCNODE\n client_node_name = W1\nAPPL\n encryption = DES\n", 11,
     6, "In the resource group of CNODE W1 (APPL body)"},
    {"connection type outside its list", Client,
     kLNode + "SNODE\n server_node_name = S1\nAPPL\n connection_type = X25\n", 11, 8,
     "In the resource group of SNODE S1 (APPL body)"},
    {"program with a path", Both,
     "LNODE\n local_node_name = N1\nAPPL\n application_name = SA\n program_name = /tmp/evil\n", 11,
     5, "In the resource group of LNODE N1 (APPL SA)"},
    {"program with a relative path", Both,
     "LNODE\n local_node_name = N1\nAPPL\n program_name = ..\\evil\n", 11, 4,
     "In the resource group of LNODE N1 (APPL body)"},
    {"keyword of another group", Both, "LNODE\n local_node_name = N1\n server_node_name = S\n", 12,
     3, "In the resource group of LNODE N1 (main body)"},
    {"node keyword in an application", Both,
     "LNODE\n local_node_name = N1\nCNODE\n client_node_name = W1\nAPPL\n client_node_name = W2\n",
     12, 6, "In the resource group of CNODE W1 (APPL body)"},
    {"duplicate application in one server node, other case", Both,
     kLNode +
         "SNODE\n server_node_name = S1\nAPPL\n application_name = APP1\n connection_type = LOCAL\n"
         "APPL\n application_name = app1\n",
     14, 11, "In the resource group of SNODE S1 (APPL body)"},
    {"duplicate application of the local node", Both, kLNode + "APPL\n application_name = c1\n", 14,
     6, "In the resource group of LNODE N1 (APPL body)"},
    {"second local node", Both, kLNode + "LNODE\n local_node_name = N2\n", 15, 5,
     "In the resource group of LNODE N1 (APPL C1)"},
    {"level outside 0 to 3", Both, "LNODE\n zir_trace_level = 4\n", 17, 2, ""},
    {"negative port", Client, kLNode + "SNODE\n port_number = -1\n", 17, 6, ""},
    {"port that does not fit 16 bits", Client, kLNode + "SNODE\n port_number = 70000\n", 17, 6, ""},
    {"negative time-out", Server, "LNODE\n local_node_name = N1\nCNODE\nAPPL\n sp_timeout = -5\n",
     17, 5, ""},
    {"name of nine characters", Both, "LNODE\n local_node_name = NINECHARS\n", 18, 2, ""},
    {"partner host above 64 characters", Client,
     kLNode + "SNODE\n server_node_name = S1\n partner_host = " + std::string(65, 'h') + "\n", 18,
     7, "In the resource group of SNODE S1 (main body)"},
    {"server program above 64 characters", Server,
     "LNODE\n local_node_name = N1\nAPPL\n program_name = " + std::string(65, 'p') + "\n", 18, 4,
     "In the resource group of LNODE N1 (APPL body)"},
    {"line above 255 characters", Both,
     "LNODE\n local_node_name = N1\n# " + std::string(300, 'c') + "\n", 18, 3,
     "In the resource group of LNODE N1 (main body)"},
    {"word above 64 characters", Both, "LNODE\n " + std::string(65, 'k') + " = 1\n", 18, 2, ""},
    {"application before the local node's name", Both, "LNODE\nAPPL\n local_node_name = N1\n", 30,
     2, ""},
    {"local node without name at the end of the file", Both, "# only\nLNODE\n", 30, 3, ""},
    {"server application without connection type", Client,
     kLNode + "SNODE\n server_node_name = S1\nAPPL\n application_name = A1\n", 31, 9,
     "In the resource group of SNODE S1 (APPL A1)"},
    {"local application without name", Client, "LNODE\n local_node_name = N1\nAPPL\nSNODE\n", 32, 4,
     "In the resource group of LNODE N1 (APPL body)"},
    {"server node without name", Client,
     kLNode + "SNODE\n partner_host = h\nAPPL\n application_name = A1\n", 33, 7, ""},
    {"SNA without symbolic destination", Client,
     kLNode + "SNODE\n server_node_name = S1\nAPPL\n connection_type = SNA\n", 34, 9,
     "In the resource group of SNODE S1 (APPL body)"},
    {"TCP/IP without partner host", Client,
     kLNode + "SNODE\n server_node_name = S1\n port_number = 1\nAPPL\n connection_type = TCPIP\n",
     35, 10, "In the resource group of SNODE S1 (APPL body)"},
    {"TCP/IP with a port that is no number", Client,
     kLNode + "SNODE\n server_node_name = S1\n partner_host = h\n port_number = abc\n"
              "APPL\n connection_type = tcp/ip\n",
     36, 11, "In the resource group of SNODE S1 (APPL body)"},
};

// Keeps the return value apart from the error area, since the two carry different numbers for the
// same failure, such as 8 and 32.
struct Outcome {
  uint32_t ret;
  EI_A eia;
};

// Runs kyttdc once on the profile now in the test directory. The primitive alone selects client or
// server rules, and a fresh SPPA for each call keeps one check from influencing the next.
Outcome check(uint16_t primitive) {
  SPPA s = sppaFor(primitive);
  // The zeros matter: a successful check leaves the caller's area untouched, so an rc of 0 read
  // from an accepted profile is the one set here.
  Outcome o{};
  // 77 is no expected result, so the comparison below also fails if kyttdc never writes the third
  // argument, even when the check succeeds.
  uint32_t rc = 77;
  o.ret = kyttdc(&s, &o.eia, &rc);
  EXPECT_EQ(rc, o.ret);
  return o;
}

// Checks each case under both rule sets, so that a rule meant for one side is also shown not to
// fire in the same way on the other.
TEST_F(ProfileTest, EveryCheckCodeFromAMinimalBadProfile) {
  for (const auto& c : kBad) {
    SCOPED_TRACE(c.name);
    // Replaces the profile of the case before. Both checks below then read the same text and
    // differ only in their primitive.
    writeProfile(c.profile);
    for (uint16_t primitive : {KYTT_LIST_DIRECTORY, KYTT_CONNECT_INDICATION}) {
      bool server = primitive == KYTT_CONNECT_INDICATION;
      // For a one-sided case the two comparisons must agree. With Client, (c.side == Server) is
      // false, which equals server only on the client pass; with Server it is true and matches
      // only on the server pass.
      bool refuses = c.side == Both || (c.side == Server) == server;
      SCOPED_TRACE(server ? "server rules" : "client rules");
      Outcome o = check(primitive);
      // Only the exact pair of code and line is forbidden here. Success passes, and so does
      // another code or the same code at another line, so the case need not be a fully correct
      // profile for the other side.
      if (!refuses) {
        // What one side refuses may be no error, or a later one, on the other.
        EXPECT_TRUE(o.ret == 0 || o.eia.rc != c.rc ||
                    o.eia.error_lines[3] !=
                        "Error parsing line " + std::to_string(c.line) + " of the ZIR profile");
        continue;
      }
      EXPECT_EQ(o.ret, 8u);
      // Class 25 marks errors of the check; the directory service kyttds reports under class 20.
      EXPECT_EQ(o.eia.error_type, 25u);
      EXPECT_EQ(o.eia.rc, c.rc);
      // The two secondary codes stay 0 for content errors. A failing system call puts its errno
      // into rs instead, as the missing profile does further down.
      EXPECT_EQ(o.eia.rs, 0u);
      EXPECT_EQ(o.eia.ec, 0u);
      EXPECT_STREQ(o.eia.error_lines[0], "KYTTDC: Error checking ZIR Profile");
      EXPECT_EQ(std::string(o.eia.error_lines[3]),
                "Error parsing line " + std::to_string(c.line) + " of the ZIR profile");
      // For cases with an empty location this also requires that no stale or half-built text is
      // left in the fifth line.
      EXPECT_STREQ(o.eia.error_lines[4], c.where);
    }
  }
}

// Pins all five error lines, among them the empty second one, which the table test does not look
// at.
TEST_F(ProfileTest, ErrorLinesOfAContentError) {
  writeProfile("LNODE\n local_node_name = N1\n local_node_name = TOOLONGNAME\n");
  Outcome o = check(KYTT_CONNECT_REQUEST);
  EXPECT_STREQ(o.eia.error_lines[0], "KYTTDC: Error checking ZIR Profile");
  EXPECT_STREQ(o.eia.error_lines[1], "");
  EXPECT_STREQ(o.eia.error_lines[2], "Parameter value (string) too long");
  EXPECT_STREQ(o.eia.error_lines[3], "Error parsing line 3 of the ZIR profile");
  EXPECT_STREQ(o.eia.error_lines[4], "In the resource group of LNODE N1 (main body)");

  // A code without a text of its own gets the generic explanation.
  writeProfile("LNODE\n local_node_name = N1\nAPPL\n");
  // The profile has three lines and its APPL group never gets a name. That is noticed at the end
  // of the file, so the error line says 4.
  o = check(KYTT_CONNECT_REQUEST);
  EXPECT_EQ(o.eia.rc, 32u);
  EXPECT_STREQ(o.eia.error_lines[2], "Cannot explain error code 32 of error class 25");
  EXPECT_STREQ(o.eia.error_lines[3], "Error parsing line 4 of the ZIR profile");
}

// Holds the expected code for each side next to each other, for profiles where the sides differ
// and for some that both must accept.
TEST_F(ProfileTest, WhatOneSideAcceptsAndTheOtherRefuses) {
  struct {
    const char* name;
    std::string profile;
    uint32_t client, server;
  } cases[] = {
      {"server node keywords take any value on the server side",
       kLNode + "SNODE\n server_node_name = S1\n tcp_nodelay = maybe\n port_number = -5\n", 11, 0},
      {"client node application methods take any value on the client side",
       kLNode + "CNODE\n client_node_name = W1\nAPPL\n application_name = C1\n encryption = DES\n",
       0, 11},
      {"server applications need no connection type on the server side",
       kLNode + "SNODE\n server_node_name = S1\nAPPL\n application_name = A1\n", 31, 0},
      {"two server nodes may each have APP1",
       kLNode + "SNODE\n server_node_name = S1\nAPPL\n application_name = APP1\n connection_type = "
                "LOCAL\n"
                "SNODE\n server_node_name = S2\nAPPL\n application_name = APP1\n connection_type = "
                "LOCAL\n",
       0, 0},
      {"a TCP/IP application with host and port",
       kLNode + "SNODE\n server_node_name = S1\n partner_host = 127.0.0.1\n port_number = 1\n"
                "APPL\n application_name = A1\n connection_type = TCP/IP\n cp_timeout = 030\n",
       0, 0},
      {"an SNA application with its destination",
       kLNode + "SNODE\n server_node_name = S1\n symb_destination = SYMB\n"
                "APPL\n application_name = A1\n connection_type = SNA\n",
       0, 0},
      {"assignments before the first group pass unchecked", "anything = at all\n" + kLNode, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeProfile(c.profile);
    // Uses the connect request where the table test uses the list primitive, so the client rules
    // are exercised through both of them.
    EXPECT_EQ(check(KYTT_CONNECT_REQUEST).eia.rc, c.client);
    EXPECT_EQ(check(KYTT_CONNECT_INDICATION).eia.rc, c.server);
  }
}

// Callers may pass an error area that already holds something, so success must not write to it.
// The SPPA is different: the check does fill in the environment directory.
TEST_F(ProfileTest, CorrectProfileLeavesTheCallersAreaUntouched) {
  writeProfile(kLNode);
  SPPA s = sppaFor(KYTT_CONNECT_REQUEST);
  EI_A e;
  // A non-zero pattern over the whole structure makes even a write of zeros visible. With a
  // cleared area such a write would go unnoticed.
  std::memset(&e, 0x5A, sizeof e);
  EI_A before = e;
  // The pointer for the return code is optional, and the result then comes back only as the
  // function value.
  EXPECT_EQ(kyttdc(&s, &e, nullptr), 0u);
  EXPECT_EQ(std::memcmp(&e, &before, sizeof e), 0);
  // The directory is stored with a trailing slash, so a file name can be appended to it directly.
  EXPECT_EQ(std::string(s.env_dir), dir_.path().string() + "/");
  EXPECT_EQ(s.profile_file, nullptr); // the check stores no path
}

// Failures that have no profile line to point at: no file, no SPPA and no environment directory.
// The step that redirects KYT_DIR comes last because it changes where later calls in this test
// look.
TEST_F(ProfileTest, CheckFailuresOutsideTheProfile) {
  // No profile has been written yet, so the open fails. That is a warning with return value 4,
  // whereas a bad profile or a bad call returns 8.
  Outcome missing = check(KYTT_CONNECT_INDICATION);
  EXPECT_EQ(missing.ret, 4u);
  EXPECT_EQ(missing.eia.error_type, 25u);
  EXPECT_EQ(missing.eia.rc, 5u);
  // The errno of the failed open is passed on in rs, which lets a caller tell a missing file from
  // one that cannot be used.
  EXPECT_EQ(missing.eia.rs, static_cast<uint32_t>(ENOENT));
  EXPECT_STREQ(missing.eia.error_lines[0], "Warning or error reported by QTX ZIR program KYTTDC:");
  EXPECT_STREQ(missing.eia.error_lines[1], "Open ZIR Directory Service Data Base failed");
  EXPECT_EQ(std::string(missing.eia.error_lines[4]),
            "ZIR profile file name is " + dir_.file(KYTT_PROFILE_NAME));

  EI_A e{};
  uint32_t rc = 0;
  // Without an SPPA the error area is still filled: the function value and rc are both 8, while
  // the reason, 21, stands in the area.
  EXPECT_EQ(kyttdc(nullptr, &e, &rc), 8u);
  EXPECT_EQ(rc, 8u);
  EXPECT_EQ(e.rc, 21u);
  EXPECT_STREQ(e.error_lines[1], "Mandatory pointer to SPPA is NULL");

  // Only the path is built and the directory is never created, so the check must stop at the
  // directory and not go on to report a missing profile file.
  std::string gone = dir_.file("gone");
  ::setenv("KYT_DIR", gone.c_str(), 1);
  Outcome noDir = check(KYTT_CONNECT_REQUEST);
  EXPECT_EQ(noDir.ret, 8u);
  EXPECT_EQ(noDir.eia.rc, 25u);
  EXPECT_EQ(std::string(noDir.eia.error_lines[4]),
            "Environment directory " + gone + "/ does not exist");
}

// The sample installation's profile serves the local loop: the logon window checks it with the
// client rules and lists it, the outbound service fills the client's view, and the inbound
// service checks it with the server rules and accepts that client.
TEST_F(ProfileTest, SampleProfilePassesBothRuleSetsAndServesTheLocalLoop) {
  // Binary mode carries the bytes over unchanged, line ends included, so the copy that is checked
  // equals the sample.
  std::ifstream in(sampleProfile(), std::ios::binary);
  // Stops here with the path in the message; otherwise an empty profile would be written and the
  // failures below would hide the real cause.
  ASSERT_TRUE(in.good()) << sampleProfile();
  std::stringstream content;
  content << in.rdbuf();
  writeProfile(content.str());

  for (uint16_t primitive : {KYTT_LIST_DIRECTORY, KYTT_CONNECT_INDICATION}) {
    Outcome o = check(primitive);
    // Prints the explanation, line and location on failure, so a broken sample can be corrected
    // from the test output alone.
    EXPECT_EQ(o.ret, 0u) << o.eia.error_lines[2] << " / " << o.eia.error_lines[3] << " / "
                         << o.eia.error_lines[4];
  }

  SPPA list = sppaFor(KYTT_LIST_DIRECTORY);
  ASSERT_EQ(kyttds(&list, nullptr, nullptr), 0u);
  // Has to be an assertion that ends the test, because entries 0 to 3 are read below.
  ASSERT_EQ(list.appl_count, 4);
  EXPECT_EQ(list.appl_list[0].connection_type, KYTT_CONN_LOCAL);
  EXPECT_EQ(list.appl_list[1].connection_type, KYTT_CONN_TCPIP);
  EXPECT_EQ(list.appl_list[2].connection_type, KYTT_CONN_SNA);
  EXPECT_STREQ(list.appl_list[2].informal_name, "LOCALSNA");
  // The destination of batch programs, on a node of its own.
  EXPECT_EQ(list.appl_list[3].connection_type, KYTT_CONN_LOCAL);
  EXPECT_STREQ(list.appl_list[3].informal_name, "BATCH");
  // The list is released through the same SPPA that received it, with only the primitive changed.
  list.primitive = KYTT_RELEASE_DIRECTORY;
  kyttds(&list, nullptr, nullptr);

  // One entry for each connection type. The empty name stands for a caller who chooses nothing and
  // gets the first application of the first server node.
  struct {
    const char* application;
    char connectionType;
  } destinations[] = {
      {"", KYTT_CONN_LOCAL}, {"KYTHTCP", KYTT_CONN_TCPIP}, {"KYTHAPPC", KYTT_CONN_SNA}};
  for (const auto& d : destinations) {
    SCOPED_TRACE(d.application);
    SPPA client = sppaFor(KYTT_CONNECT_REQUEST);
    std::strcpy(client.server_appl_name, d.application);
    // Leaves both the server node name and the local names empty, so the profile has to supply
    // them; the server half of the loop depends on these values.
    ASSERT_EQ(kyttds(&client, nullptr, nullptr), 0u);
    EXPECT_EQ(client.connection_type, d.connectionType);
    // Host, port, symbolic destination and program name are expected for all three destinations.
    // They are filled whatever connection type the chosen application has.
    EXPECT_STREQ(client.partner_host, "127.0.0.1");
    EXPECT_NE(client.port_number, 0);
    // The APPC destination's name in the side-information file beside the profile.
    EXPECT_STREQ(client.symb_destination, "KYTAPPC");
    EXPECT_STREQ(client.partner_tp_name, "KYTPTNR");
    EXPECT_NE(client.authentication, KYTT_METHOD_NONE); // the inbound side always verifies

    // What the client's connect request tells the inbound service.
    SPPA server = sppaFor(KYTT_CONNECT_INDICATION);
    std::memcpy(server.server_node_name, client.server_node_name, sizeof server.server_node_name);
    std::memcpy(server.server_appl_name, client.server_appl_name, sizeof server.server_appl_name);
    // On the inbound side the local name fields carry the client's node and application, which the
    // service looks up among the CNODE groups.
    std::memcpy(server.local_node_name, client.local_node_name, sizeof server.local_node_name);
    std::memcpy(server.local_appl_name, client.local_appl_name, sizeof server.local_appl_name);
    // If the client had received no application name, the lookup of the client application below
    // would be tested with an empty one.
    ASSERT_NE(server.local_appl_name[0], '\0');
    // Check and fill run one after the other on the same SPPA. The check stores no profile path,
    // so kyttds still works out the path for itself.
    ASSERT_EQ(kyttdc(&server, nullptr, nullptr), 0u);
    ASSERT_EQ(kyttds(&server, nullptr, nullptr), 0u);
    // All four flags must be set: the names the client side took from this profile have to be
    // found again by the server side in the same file.
    EXPECT_EQ(server.server_node_defined, 1);
    EXPECT_EQ(server.server_appl_defined, 1);
    EXPECT_EQ(server.client_node_defined, 1);
    EXPECT_EQ(server.client_appl_defined, 1);
    EXPECT_STREQ(server.program_name, "kythost");
    // A null pointer, not an empty text, shows that no user list applies to this application.
    EXPECT_EQ(server.cvsec_user_list, nullptr);
  }
}

} // namespace
