// Templates: reading with and without the lock, storing, replacing, releasing and deleting.
#include "QorFixture.h"

#include <cstring>
#include <memory>
#include <string>

using namespace qortest;

namespace {

// Stores, reads, locks, replaces and deletes templates on the signed-on fixture. Reads go mostly
// through get, which leaves its results in info_, type_ and data_, so a test checks or copies them
// before the next read. A locking read puts a token in info_.id instead of the template's id;
// release, replace and delete take that token, and each of them spends it.
class TemplatesTest : public SignedOnFixture {
protected:
  // Copies id into a zeroed buffer of token size, cut to fit if longer, so that tests can pass
  // literals. The content of area is dropped on return.
  int32_t get(const char* function, const char* id, int32_t lock) {
    char buffer[XKD_TEMPLATE_TOKEN_SIZE] = {};
    std::snprintf(buffer, sizeof buffer, "%s", id);
    char area[XKD_TEMPLATE_AREA_SIZE];
    return XKDGetTemplate(function, buffer, lock, &info_, &type_, data_.get(), area);
  }
  STMPLINFO info_{};
  SMSGTYPE type_{};
  std::unique_ptr<STMPLDATA> data_ = std::make_unique<STMPLDATA>();
};

} // namespace

TEST_F(TemplatesTest, ReadWithoutLockGivesTheIdWithLockAToken) {
  ASSERT_EQ(get("CREATE", "PAYEUR", 0), 0);
  EXPECT_STREQ(info_.id, "PAYEUR");
  EXPECT_STREQ(info_.info, "Customer transfer in EUR");
  EXPECT_STREQ(type_.type, "103");
  EXPECT_NE(std::string(data_->body).find("{4:\r\n:20:PAYEUR\r\n:23B:CRED\r\n"), std::string::npos);

  ASSERT_EQ(get("CREATE", "PAYEUR", 1), 0);
  // Copied out because the plain read below sets info_.id again, and the release still needs the
  // token.
  std::string token = info_.id;
  EXPECT_EQ(token.size(), 8u);
  EXPECT_EQ(token[0], 'T');
  // The lock holds even against the sign-on that took it, but it stops locking reads only: the
  // plain read after it succeeds.
  EXPECT_EQ(get("CREATE", "PAYEUR", 1), XKD_RC_LOCKED);
  EXPECT_EQ(get("CREATE", "PAYEUR", 0), 0);
  EXPECT_EQ(XKDReleaseTemplate(token.c_str()), 0);
  EXPECT_EQ(XKDReleaseTemplate(token.c_str()), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(get("CREATE", "PAYEUR", 1), 0);
}

TEST_F(TemplatesTest, Refusals) {
  EXPECT_EQ(get("NOSUCH", "PAYEUR", 0), XKD_RC_UNKNOWN_FUNCTION);
  EXPECT_EQ(get("CREATE", "NOSUCH", 0), XKD_RC_UNKNOWN_TEMPLATE);
  EXPECT_EQ(get("REPAIR", "PAYEUR", 0), XKD_RC_UNKNOWN_TEMPLATE); // templates belong to a function
  // Has the form of a token, T and seven more characters, but no read here gave it out.
  EXPECT_EQ(XKDGetTemplateData("T9999999", &info_, &type_, data_.get(), nullptr),
            XKD_RC_STALE_TOKEN);
  EXPECT_EQ(XKDReplaceTemplate("T9999999", &info_, data_.get()), XKD_RC_STALE_TOKEN);
  EXPECT_EQ(XKDDeleteTemplate("T9999999"), XKD_RC_STALE_TOKEN);
}

TEST_F(TemplatesTest, PutReplaceDelete) {
  STMPLINFO info{};
  std::strcpy(info.id, "NEWTMPL");
  std::strcpy(info.info, "A new one");
  SMSGTYPE type{{"SWIFTFIN"}, {"SWIFTC2"}, {"202"}};
  auto data = std::make_unique<STMPLDATA>();
  std::strcpy(data->body, ":20:\n:21:");
  // Written as plain text from the envelope's first byte: 15 characters and the null take 16
  // bytes.
  std::strcpy(reinterpret_cast<char*>(&data->telex), ":ZANTO:envTelex");
  ASSERT_EQ(XKDPutTemplate("CREATE", &info, &type, data.get()), 0);
  EXPECT_EQ(XKDPutTemplate("CREATE", &info, &type, data.get()), XKD_RC_TEMPLATE_EXISTS);

  ASSERT_EQ(get("CREATE", "NEWTMPL", 1), 0);
  std::string token = info_.id;
  EXPECT_STREQ(reinterpret_cast<const char*>(&data_->telex), ":ZANTO:envTelex");
  STMPLINFO changed{};
  // The id field carries the token here, yet the template is still found as NEWTMPL afterwards.
  std::snprintf(changed.id, sizeof changed.id, "%s", token.c_str());
  std::strcpy(changed.info, "Changed");
  // make_unique zeroes the new data, which the check of telex.tkc[0] below relies on.
  auto newData = std::make_unique<STMPLDATA>();
  std::strcpy(newData->body, ":20:X");
  ASSERT_EQ(XKDReplaceTemplate(token.c_str(), &changed, newData.get()), 0);
  // The replace ended the lock: its token is spent, and another locking read is free to go.
  EXPECT_EQ(XKDGetTemplateData(token.c_str(), &info_, &type_, data_.get(), nullptr),
            XKD_RC_STALE_TOKEN);
  EXPECT_EQ(XKDReleaseTemplate(token.c_str()), XKD_RC_STALE_TOKEN);
  ASSERT_EQ(get("CREATE", "NEWTMPL", 1), 0);
  token = info_.id;
  EXPECT_STREQ(info_.info, "Changed");
  EXPECT_STREQ(data_->body, ":20:X");
  EXPECT_EQ(data_->telex.tkc[0], 0); // the telex envelope went with the replace
  // A replace is given no type, so the 202 from the put stands.
  EXPECT_STREQ(type_.type, "202");

  ASSERT_EQ(XKDDeleteTemplate(token.c_str()), 0);
  EXPECT_EQ(get("CREATE", "NEWTMPL", 0), XKD_RC_UNKNOWN_TEMPLATE);
  EXPECT_EQ(XKDReleaseTemplate(token.c_str()), XKD_RC_STALE_TOKEN);
}
