// Transport areas: the directory check, the case-blind comparison, bounded field copies and
// the layout facts that callers rely on.
#include <kyttran/areas.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

TEST(DirectoryCheck, DirectoryFileAndNothing) {
  fs::path dir = fs::temp_directory_path() / ("kyttran-dck-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "file") << "x";
  std::string d = dir.string();
  EXPECT_EQ(kyttdck(d.c_str()), 2);
  EXPECT_EQ(kyttdck((d + "/").c_str()), 2);
  EXPECT_EQ(kyttdck((d + "\\").c_str()), 2);
  EXPECT_EQ(kyttdck((d + "/file").c_str()), 1);
  EXPECT_EQ(kyttdck((d + "/file/").c_str()), 1);
  EXPECT_EQ(kyttdck((d + "/missing").c_str()), 0);
  EXPECT_EQ(kyttdck((d + "/missing/").c_str()), 0);
  EXPECT_EQ(kyttdck(""), 0);
  EXPECT_EQ(kyttdck(nullptr), 0);
  EXPECT_EQ(kyttdck("/"), 2);
  fs::remove_all(dir);
}

TEST(CaseBlindCompare, SameLengthAndLettersOnly) {
  EXPECT_EQ(kyttcmp("lnode", "LNODE"), 0);
  EXPECT_EQ(kyttcmp("", ""), 0);
  EXPECT_EQ(kyttcmp("LNODE", "LNODES"), 1);
  EXPECT_EQ(kyttcmp("LNODES", "LNODE"), 1);
  EXPECT_EQ(kyttcmp("A1", "A2"), 1);
}

TEST(FieldCopy, OverlongValueIsRefusedAndLeavesTheFieldEmpty) {
  SPPA s{};
  EXPECT_TRUE(kyttran::copyField(s.server_appl_name, "ABCDEFGH", 8));
  EXPECT_STREQ(s.server_appl_name, "ABCDEFGH");
  EXPECT_FALSE(kyttran::copyField(s.server_appl_name, "ABCDEFGHI", 9));
  EXPECT_STREQ(s.server_appl_name, "");
  EXPECT_EQ(s.server_appl_defined, 0);
  std::memcpy(s.informal_name, "123456789", 9); // no NUL in the field
  EXPECT_EQ(kyttran::fieldLength(s.informal_name), 9u);
}

TEST(Layout, FieldOrderAndWidths) {
  EXPECT_LT(offsetof(SPPA, primitive), offsetof(SPPA, env_dir));
  EXPECT_LT(offsetof(SPPA, client_password), sizeof(SPPA));
  EXPECT_EQ(offsetof(SPPA, client_password) - offsetof(SPPA, client_user_id), 9u);
  EXPECT_EQ(offsetof(SPPA, encryption) - offsetof(SPPA, sec_key_modifier), 9u);
  EXPECT_EQ(sizeof(EI_A), 496u);
  EXPECT_EQ(offsetof(EI_A, error_lines), 16u);
  EXPECT_STREQ(kyttran::primitiveName(7), "Deliver.Indication");
  EXPECT_EQ(kyttran::primitiveName(3), nullptr);
}

} // namespace
