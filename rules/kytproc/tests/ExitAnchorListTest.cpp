// The exit anchor list: anchors by exact id, the four reserved reference-data caches that ending
// the list releases with their elements and anchors, and the anchors it leaves alone.
#include <kytproc/KytAPIMPReferenceCache.h>
#include <kytproc/KytAPIMPUserExitAnchorList.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& released() {
  static std::vector<std::string> log;
  return log;
}

struct Element {
  explicit Element(std::string name) : name(std::move(name)) {}
  ~Element() { released().push_back(name); }
  std::string name;
};

// A cache as the reference-data lists keep theirs: elements created with new, never deleted by
// the cache itself.
class TestCache : public KytAPIMPReferenceCache {
public:
  explicit TestCache(std::string name) : name_(std::move(name)) {}
  ~TestCache() override { released().push_back(name_ + " cache"); }
  void deleteElements() override {
    for (Element* element : elements) delete element;
    elements.clear();
  }
  std::vector<Element*> elements;

private:
  std::string name_;
};

KytAPIMPUserExitAnchor* anchorCache(KytAPIMPUserExitAnchorList& list, const char* id,
                                    TestCache* cache) {
  auto* anchor = new KytAPIMPUserExitAnchor;
  anchor->setId(id).setAnchor(static_cast<KytAPIMPReferenceCache*>(cache));
  EXPECT_TRUE(list.add(anchor));
  return anchor;
}

class ExitAnchorListTest : public ::testing::Test {
protected:
  void SetUp() override { released().clear(); }
};

TEST_F(ExitAnchorListTest, TerminateReleasesTheReservedCachesInOrderAndLeavesTheRest) {
  KytAPIMPUserExitAnchorList list;
  list.initializeAnchorList();
  EXPECT_TRUE(list.isEmpty());

  // Added out of order; released correspondents, nicknames, currencies, authentication.
  auto* currencies = new TestCache("currency");
  currencies->elements = {new Element("EUR"), nullptr, new Element("USD")};
  anchorCache(list, "CurrencyAnchor", currencies);
  auto* authentication = new TestCache("authentication");
  anchorCache(list, "AuthenticationInfoAnchor", authentication); // no elements
  auto* correspondents = new TestCache("correspondent");
  correspondents->elements = {new Element("BANKBEBB")};
  anchorCache(list, "CorrespondentAnchor", correspondents);
  auto* nicknames = new TestCache("nickname");
  nicknames->elements = {new Element("HOME")};
  anchorCache(list, "NicknameAnchor", nicknames);

  // Ids are exact: these are not the list's.
  int own = 0;
  KytAPIMPUserExitAnchor other, lookalike;
  other.setId("CustomerAnchor").setAnchor(&own);
  lookalike.setId("currencyAnchor").setAnchor(&own);
  list.add(&other);
  list.add(&lookalike);

  list.terminateAnchorList();
  EXPECT_EQ(released(),
            (std::vector<std::string>{"BANKBEBB", "correspondent cache", "HOME", "nickname cache",
                                      "EUR", "USD", "currency cache", "authentication cache"}));
  ASSERT_EQ(list.numberOfElements(), 2u);
  EXPECT_EQ(list.elementWithKey("CustomerAnchor"), &other);
  EXPECT_EQ(list.elementWithKey("currencyAnchor")->anchor(), &own);

  // A second end finds nothing reserved; a new cache can be anchored again afterwards.
  released().clear();
  list.terminateAnchorList();
  EXPECT_TRUE(released().empty());
  EXPECT_EQ(list.numberOfElements(), 2u);
  anchorCache(list, "CurrencyAnchor", new TestCache("second currency"));
  EXPECT_TRUE(list.containsElementWithKey("CurrencyAnchor"));
  list.terminateAnchorList();
  EXPECT_EQ(released(), std::vector<std::string>{"second currency cache"});
}

TEST_F(ExitAnchorListTest, ReservedAnchorWithoutAnObjectIsRemovedAllTheSame) {
  KytAPIMPUserExitAnchorList list;
  auto* anchor = new KytAPIMPUserExitAnchor;
  anchor->setId("NicknameAnchor");
  list.add(anchor);
  list.terminateAnchorList();
  EXPECT_TRUE(list.isEmpty());
}

TEST_F(ExitAnchorListTest, AnchorsAreKeptByExactIdOncePerId) {
  KytAPIMPUserExitAnchorList list;
  int first = 1, second = 2;
  KytAPIMPUserExitAnchor a, b, c;
  a.setId("B").setAnchor(&first);
  b.setId("B").setAnchor(&second);
  c.setId("A");
  EXPECT_TRUE(list.add(&a));
  EXPECT_FALSE(list.add(&b)); // the id is taken: the first anchor stays
  EXPECT_TRUE(list.add(&c));
  EXPECT_EQ(list.elementWithKey("B")->anchor(), &first);
  EXPECT_FALSE(list.containsElementWithKey("b"));
  EXPECT_EQ(list.firstElement(), &c); // id order
  EXPECT_TRUE(list.removeElementWithKey("B"));
  EXPECT_FALSE(list.containsElementWithKey("B"));
}

TEST_F(ExitAnchorListTest, AnchorsCompareByIdAndCopyThePointerOnly) {
  int x = 1, y = 2;
  KytAPIMPUserExitAnchor a, b;
  a.setId("Same").setAnchor(&x);
  b.setId("Same").setAnchor(&y);
  EXPECT_TRUE(a == b);
  b.setId("same");
  EXPECT_FALSE(a == b);

  KytAPIMPUserExitAnchor copy;
  copy = a;
  EXPECT_EQ(copy.id().std(), "Same");
  EXPECT_EQ(copy.anchor(), &x);
  EXPECT_EQ(key(&copy).std(), "Same");
  EXPECT_EQ(copy.key().std(), "Same");

  KytAPIMPUserExitAnchor fresh;
  EXPECT_TRUE(fresh.id().isEmpty());
  EXPECT_EQ(fresh.anchor(), nullptr);
}

} // namespace
