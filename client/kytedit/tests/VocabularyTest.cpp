// The editor's vocabulary as tables: the display texts and customer codes of the user actions and
// of the request-kind keys.
#include <kytedit/KytMWMessageProcessingVocabulary.h>

#include <haldenui/HResourceId.h>

#include <gtest/gtest.h>

namespace {

using V = KytMWMessageProcessingVocabulary;
using C = KytAPICustomerMessageProcessing;

// Looks the expected text up by number, so the tables below hold resource numbers only and a
// change of wording alone does not touch them.
HString resource(unsigned long number) { return HResourceId(number, "kytresus").string(); }

struct ActionCase {
  int action;
  unsigned long text; // 0: empty
  // 0 where the action has no customer code, which does not mean that it has no text: 13 and 14
  // have texts but code 0. From 15 on the codes therefore lag the actions by two, as in 15 to 13
  // and 18 to 16.
  int code;
};

TEST(VocabularyTest, UserActionsHaveTheirTextsAndCustomerCodes) {
  const ActionCase cases[] = {
      {0, 0, 0},         {1, 14839, 1},     {2, 14840, 2},     {3, 14853, 3},
      {4, 14854, 4},     {5, 14850, 5},     {6, 14851, 6},     {7, 14841, 7},
      {8, 14842, 8},     {9, 14843, 9},     {10, 14844, 10},   {11, 14845, 11},
      {12, 14846, 12},   {13, 14883, 0},    {14, 14884, 0},    {15, 14847, 13},
      {16, 14848, 14},   {17, 14849, 15},   {18, 14852, 16},   {19, 0, 0},
      {20, 0, 0},        {21, 0, 0},        {255, 0, 0},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.action);
    // The cast lets the table pass plain numbers, including 255, which has to come back as the
    // empty text and code 0.
    const auto action = static_cast<V::UserAction>(c.action);
    if (c.text) {
      // Checked apart from the comparison, because a resource that is missing could leave both
      // sides equally empty and the case would prove nothing.
      EXPECT_TRUE(HResourceId(c.text, "kytresus").hasString());
      EXPECT_EQ(V::userActionAsString(action), resource(c.text));
    } else {
      EXPECT_EQ(V::userActionAsString(action), HString());
    }
    EXPECT_EQ(static_cast<int>(V::customerUserAction(action)), c.code);
  }
}

TEST(VocabularyTest, RequestKindKeysHaveTheirTextsCaseMatters) {
  const struct {
    const char* key;
    unsigned long text;
  } cases[] = {
      {"KytMQAuthorize", 14860}, {"KytMQCreate", 14856}, {"KytMQDispatch", 14861},
      {"KytMQDisplay", 14857},   {"KytMQEdit", 14858},   {"KytMQRetype", 14859},
      {"KytMQPrint", 0},         {"kytmqedit", 0},       {"KytMQEDIT", 0},
      {"KytMActSave", 0},        {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    // A key without a text yields the empty string. KytMQPrint is such a key, although the last
    // test expects a code for it.
    EXPECT_EQ(V::queueAttributeAsString(c.key), c.text ? resource(c.text) : HString());
    if (c.text) {
      EXPECT_TRUE(HResourceId(c.text, "kytresus").hasString());
    }
  }
}

HSet<V::CustomerQueueAttribute> codesOf(std::initializer_list<const char*> keys) {
  HSet<HString> data;
  for (const char* key : keys) data.add(key);
  return V::customerQueueAttributes(data);
}

HSet<V::CustomerQueueAttribute> set(std::initializer_list<V::CustomerQueueAttribute> codes) {
  HSet<V::CustomerQueueAttribute> result;
  for (auto code : codes) result.add(code);
  return result;
}

TEST(VocabularyTest, QueueRelatedDataMapsToTheCodesOfItsRequestKinds) {
  // Entries that are not request kinds are passed over: of these three only KytMQEdit adds a code.
  EXPECT_EQ(codesOf({"KytMQEdit", "KytMActSave", "PRODUCTION"}), set({C::edit}));
  EXPECT_EQ(codesOf({"KytMQPrint"}), set({C::print}));
  EXPECT_EQ(codesOf({"KytMQAuthorize", "KytMQCreate", "KytMQDispatch", "KytMQDisplay",
                     "KytMQEdit", "KytMQPrint", "KytMQRetype"}),
            set({C::authorize, C::create, C::dispatch, C::display, C::edit, C::print, C::retype}));
  EXPECT_EQ(codesOf({"kytmqedit", "KytMActCheckTemplate"}), set({}));
  EXPECT_EQ(codesOf({}), set({}));
}

} // namespace
