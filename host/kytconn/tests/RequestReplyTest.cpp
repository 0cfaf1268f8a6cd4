// Request records: identifier order, the text forms with hidden passwords, ownership of the
// stored error.
#include <kytconn/KytAPIListOfRequestReplies.h>
#include <kytconn/KytAPIRequestReply.h>

#include <testkit/CommFixture.h>

#include <kytcore/KytAPIException.h>

#include <gtest/gtest.h>

using namespace kytconn_test;

namespace {

// Exercises request records and their keyed list directly, without a connection. Records are built
// from an id, a request tree, notifier identifiers and an object, and are mostly judged by their
// printed text. The error made here is allocated with new and handed to setException(), after
// which the record owns it and the caller must not delete it. Records added to a list pass to it
// in the same way, and handles obtained from the list keep a record alive after its removal.
KytAPICommError* commError() {
  return new KytAPICommError("failed", KytAPICommError::RCErrPE, HException::recoverable, 3, 9, 0,
                             0);
}

// Lets expected strings contain whatever form the tree itself prints, so these tests pin the
// record's layout and not the tree's.
std::string print(const KytAPITree& tree) { return tree.print().std(); }

} // namespace

TEST(NotifiersList, IteratesByTextNotByInsertionOrPointer) {
  static const char outputData[] = "KytAPIUserExit::outputData";
  static const char executed[] = "KytAPIUserExit::executed";
  // The copy has its own address, so a set that compared pointers would end up with three elements
  // instead of two.
  std::string sameText = executed; // another pointer to equal bytes
  KytAPIRequestReply::NotifiersList list;
  list.add(outputData);
  list.add(executed);
  list.add(sameText.c_str());
  ASSERT_EQ(list.numberOfElements(), 2u);
  // "executed" was added second but comes first, because e sorts before o after the common prefix.
  EXPECT_STREQ(list.elementAtPosition(1), executed);
  EXPECT_EQ(list.print().std(), "(KytAPIUserExit::executed KytAPIUserExit::outputData)");
}

TEST(NotifiersList, BlanksPrintAsUnderscoresButStayInTheSet) {
  static const char spaced[] = "Kyt Host::with blanks";
  KytAPIRequestReply::NotifiersList list;
  EXPECT_EQ(list.print().std(), "()");
  list.add(spaced);
  // Identifiers are separated by blanks in the printed list, so a blank inside one would look like
  // two entries. Only the output is changed; the stored element keeps its blanks.
  EXPECT_EQ(list.print().std(), "(Kyt_Host::with_blanks)");
  EXPECT_STREQ(list.firstElement(), "Kyt Host::with blanks");
}

TEST(RequestReply, FreshRecordPrintsEveryPieceInOrder) {
  KytAPITree request = requestTree({"GETFUNCTIONLIST", "A"});
  KytAPIRequestReply record(7, request, {}, nullptr, "");
  // The pieces are the id, the executed flag, the request, an empty tree, the error, the notifiers
  // and the object. A missing error or object prints as NULL, a missing notifier list as ().
  std::string expected = "[ #7 | 0 | " + print(request) + " | " + print(KytAPITree(HString(""))) +
                         " | NULL | () | NULL ]";
  EXPECT_EQ(record.print().std(), expected);
}

TEST(RequestReply, PrintNamesTheStoredErrorAndTheObject) {
  TestHost host("Host_3");
  static const char id[] = "KytAPIUser::signedOn";
  KytAPIRequestReply::NotifiersList ids;
  ids.add(id);
  KytAPIRequestReply record(9, requestTree({"SIGNOFF"}), ids, &host, "");
  record.setException(commError()).setExecuted(1);
  std::string text = record.print().std();
  EXPECT_NE(text.find("[ #9 | 1 | "), std::string::npos);
  // The error appears by its class name, not by its message "failed", and the object by the name
  // it was given.
  EXPECT_NE(text.find(" | KytAPICommError | (KytAPIUser::signedOn) | Host_3 ]"), std::string::npos)
      << text;
}

// Where the sign-on's passwords sit decides what is hidden; the record's own tree never changes.
TEST(RequestReply, SignOnPasswordsAreHiddenInPrintOnly) {
  KytAPITree withNew = requestTree({"SIGNON", "USER1", "Xq3!secret"});
  // The new password is not the fourth item itself but a child of the group in that place, so
  // masking has to go one level down to reach it.
  KytAPITree group(KytAPIParser::ReservedList);
  group.nodeList().add(KytAPITree(HString("N3wSecret")));
  withNew.nodeList().add(group);
  // Here the fourth item is the reserved empty list and has no child to mask. Printing must cope
  // with that and still hide the third item.
  KytAPITree fourthEmpty = requestTree({"SIGNON", "USER1", "Xq3!secret"});
  fourthEmpty.nodeList().add(KytAPITree(KytAPIParser::ReservedEList));

  struct Case {
    const char* name;
    KytAPITree request;
    std::vector<std::string> hidden;
    std::vector<std::string> shown;
  } cases[] = {
      {"password and new password", withNew, {"Xq3!secret", "N3wSecret"}, {"USER1", "SIGNON"}},
      {"fourth item without children", fourthEmpty, {"Xq3!secret"}, {"USER1"}},
      {"two items only", requestTree({"SIGNON", "USER1"}), {}, {"USER1"}},
      {"other verb", requestTree({"SIGNOFF", "USER1", "notapassword"}), {}, {"notapassword"}},
      {"verb in lower case", requestTree({"signon", "USER1", "lowercase"}), {}, {"lowercase"}},
  };
  for (const Case& c : cases) {
    KytAPIRequestReply record(1, c.request, {}, nullptr, "");
    std::string text = record.print().std();
    for (const std::string& h : c.hidden)
      EXPECT_EQ(text.find(h), std::string::npos) << c.name << ": " << text;
    for (const std::string& s : c.shown)
      EXPECT_NE(text.find(s), std::string::npos) << c.name << ": " << text;
    // The mask must appear exactly when the row lists something hidden; a request with only two
    // items prints without it.
    EXPECT_EQ(text.find("********") != std::string::npos, !c.hidden.empty()) << c.name;
    // Compared after print() on purpose: masking done in the record's tree instead of a copy would
    // show up here.
    EXPECT_TRUE(record.request() == c.request) << c.name;
  }
}

TEST(RequestReply, EqualityComparesTheIdOnly) {
  KytAPIRequestReply a(5, requestTree({"SIGNOFF"}), {}, nullptr, "");
  // The request and the last argument both differ from those of a, yet the shared id 5 makes the
  // two equal.
  KytAPIRequestReply b(5, requestTree({"GETFUNCTIONLIST"}), {}, nullptr, "x");
  KytAPIRequestReply c(6, requestTree({"SIGNOFF"}), {}, nullptr, "");
  EXPECT_EQ(a == b, 1);
  EXPECT_EQ(a == c, 0);
}

// The sanitizer build shows a leak or a double free here.
TEST(RequestReply, StoredErrorIsFreedOnceByWhoeverDestroysTheRecord) {
  {
    // A record on the stack, outside any list: its destructor frees the error at the end of this
    // block.
    KytAPIRequestReply direct(1, requestTree({"A"}), {}, nullptr, "");
    direct.setException(commError());
  }

  KytAPIListOfRequestReplies list;
  auto* record = new KytAPIRequestReply(2, requestTree({"B"}), {}, nullptr, "");
  record->setException(commError());
  list.add(record);
  // The handle has to be taken before the removal. Afterwards the list no longer holds the record,
  // and the handle alone keeps it and its error alive for the check below.
  KytAPIRequestReplyHandle held = list.elementWithKey(2);
  list.removeElementWithKey(2);
  EXPECT_NE(held->exception(), nullptr); // still alive while a handle holds it
}

TEST(ListOfRequestReplies, KeyOrderPrintAndMissingKeys) {
  KytAPIListOfRequestReplies list;
  EXPECT_EQ(list.print().std(), "()");
  // Added as 12, then 3, and expected as 3, then 12. The order is numeric; sorted as text, "12"
  // would come first.
  list.add(new KytAPIRequestReply(12, requestTree({"B"}), {}, nullptr, ""));
  list.add(new KytAPIRequestReply(3, requestTree({"A"}), {}, nullptr, ""));
  // An id already present is refused with a false result, even though the request differs, and the
  // count stays at 2.
  EXPECT_FALSE(list.add(new KytAPIRequestReply(3, requestTree({"C"}), {}, nullptr, "")));
  ASSERT_EQ(list.numberOfElements(), 2u);
  std::string text = list.print().std();
  EXPECT_EQ(text.front(), '(');
  EXPECT_LT(text.find("[ #3 "), text.find("[ #12 "));
  EXPECT_NE(text.find(" ] [ #12 "), std::string::npos);
  // Lookup and removal both throw for an unknown id instead of returning null or doing nothing,
  // and the failed removal leaves the two records in place.
  EXPECT_THROW(list.elementWithKey(4), HNotContainsKeyException);
  EXPECT_THROW(list.removeElementWithKey(4), HNotContainsKeyException);
  EXPECT_EQ(list.numberOfElements(), 2u);
}
