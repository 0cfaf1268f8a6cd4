// The signed-on executor over a fresh local store, and the client's reading of a reply.
#include "LocalStore.h"

#include <kytconn/KytAPIVerbTable.h>

#include <kytcore/KytAPIMatchTrees.h>
#include <kytcore/KytAPIParser.h>

#include <qor/qorclapi.h>

#include <cstdlib>
#include <filesystem>

namespace kythosttest {

void LocalStoreTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kythost-store-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  kytDir_ = pattern;
  ::setenv("KYT_DIR", kytDir_.c_str(), 1);
  ::setenv("KYT_SAMPLE_PASSWORD", "Sesame42", 1);
  ASSERT_EQ(XKDInitServer(), 0);
  char user[9] = "SAMPLE", password[9] = "Sesame42", origin[13], name[65], language[9];
  uint32_t session = 0;
  ASSERT_EQ(XKDSignOn(user, password, "APPL at NODE [LOCAL]", &session, origin, name, language), 0);
  executor_ = std::make_unique<KytAPIServerComm>();
  executor_->setSignedOn(1);
}

void LocalStoreTest::TearDown() {
  executor_.reset();
  XKDSignOff();
  XKDTermServer();
  std::error_code ignored;
  std::filesystem::remove_all(kytDir_, ignored);
}

std::string LocalStoreTest::run(const std::string& request) {
  return executor_->executeRequest(HString(request), "APPL at NODE [LOCAL]").std();
}

KytAPITree parsedReply(const std::string& reply) {
  KytAPIParser parsed;
  parsed.setStream(HString(reply));
  parsed.parseStream();
  return parsed.tree();
}

::testing::AssertionResult clientReads(const char* verb, const std::string& reply) {
  const KytAPIVerb* entry = KytAPIVerbTable::find(verb);
  if (!entry) return ::testing::AssertionFailure() << "no client verb " << verb;
  KytAPITree tree = parsedReply(reply);
  bool success =
      !tree.nodeListC().isEmpty() && tree.nodeListC().elementAtPosition(1).nodeC() == "0";
  KytAPIParser grammar;
  grammar.setStream(HString(success ? entry->grammar : "%NUM %STR"));
  grammar.parseSyntax();
  if (KytAPIMatchTrees(0).match1(grammar.tree(), tree) == 1) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << verb << " reply does not fit "
                                       << (success ? entry->grammar : "%NUM %STR") << ": " << reply;
}

namespace {
const KytAPITree* at(const KytAPITree& tree, std::initializer_list<std::size_t> path) {
  const KytAPITree* t = &tree;
  for (std::size_t p : path) {
    if (p < 1 || p > t->nodeListC().size()) return nullptr;
    t = &t->nodeListC().elementAtPosition(p);
  }
  return t;
}
} // namespace

std::string itemAt(const KytAPITree& tree, std::initializer_list<std::size_t> path) {
  const KytAPITree* t = at(tree, path);
  return t ? t->nodeC().std() : std::string("<none>");
}

std::size_t countAt(const KytAPITree& tree, std::initializer_list<std::size_t> path) {
  const KytAPITree* t = at(tree, path);
  return t ? t->nodeListC().size() : 0;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

} // namespace kythosttest
