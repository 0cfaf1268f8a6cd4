// The rows of the type selection boxes: each attribute announces a change once, under its own
// identifier, and nothing when it is given the value it has.
#include <kytedit/KytMWMessageApplication.h>
#include <kytedit/KytMWMessageCategory.h>
#include <kytedit/KytMWMessageType.h>

#include <testkit/RecordingObserver.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

template <class Row> struct Attribute {
  const char* id;
  std::function<void(Row&, const HString&)> set;
  std::function<HString(const Row&)> get;
};

template <class Row> void checkAttributes(const std::vector<Attribute<Row>>& attributes) {
  Row row;
  testkit::RecordingObserver observer;
  row.addObserver(observer);
  row.initializePart();
  ASSERT_EQ(observer.ids, std::vector<std::string>{Row::readyId.text()});
  for (const Attribute<Row>& a : attributes) {
    SCOPED_TRACE(a.id);
    observer.clear();
    std::vector<HString> before;
    for (const Attribute<Row>& other : attributes) before.push_back(other.get(row));
    a.set(row, "");
    EXPECT_TRUE(observer.ids.empty());
    a.set(row, a.id);
    a.set(row, a.id);
    EXPECT_EQ(observer.ids, std::vector<std::string>{a.id});
    EXPECT_TRUE(observer.allAttributeEventsWithoutData);
    EXPECT_EQ(a.get(row), a.id);
    for (std::size_t i = 0; i < attributes.size(); ++i) {
      if (&attributes[i] != &a) {
        EXPECT_EQ(attributes[i].get(row), before[i]);
      }
    }
  }
}

TEST(SelectionRowTest, EachAttributeAnnouncesAChangeOnceUnderItsOwnIdentifier) {
  using A = KytMWMessageApplication;
  checkAttributes<A>({{"KytMWMessageApplication::applicationIdentifier",
                       [](A& r, const HString& v) { r.setApplicationIdentifier(v); },
                       [](const A& r) { return r.applicationIdentifier(); }},
                      {"KytMWMessageApplication::applicationTitle",
                       [](A& r, const HString& v) { r.setApplicationTitle(v); },
                       [](const A& r) { return r.applicationTitle(); }}});
  using C = KytMWMessageCategory;
  checkAttributes<C>({{"KytMWMessageCategory::categoryIdentifier",
                       [](C& r, const HString& v) { r.setCategoryIdentifier(v); },
                       [](const C& r) { return r.categoryIdentifier(); }},
                      {"KytMWMessageCategory::categoryTitle",
                       [](C& r, const HString& v) { r.setCategoryTitle(v); },
                       [](const C& r) { return r.categoryTitle(); }}});
  using T = KytMWMessageType;
  checkAttributes<T>({{"KytMWMessageType::messageTypeIdentifier",
                       [](T& r, const HString& v) { r.setMessageTypeIdentifier(v); },
                       [](const T& r) { return r.messageTypeIdentifier(); }},
                      {"KytMWMessageType::messageTypeTitle",
                       [](T& r, const HString& v) { r.setMessageTypeTitle(v); },
                       [](const T& r) { return r.messageTypeTitle(); }},
                      {"KytMWMessageType::owningCategory",
                       [](T& r, const HString& v) { r.setOwningCategory(v); },
                       [](const T& r) { return r.owningCategory(); }}});
}

} // namespace
