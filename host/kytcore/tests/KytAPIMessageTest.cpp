// Host message: tags, envelope operations, checks of the setters, dump and extract round trips.
#include "ItemListTexts.h"
#include "KytAPIValuePartTestSupport.h"

#include <kytcore/KytAPIException.h>
#include <kytcore/KytAPIMessage.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using kytcore_test::items;
using kytcore_test::Strings;
using kytcore_test::texts;
const HString FF("\xFF");

KytAPIMessage message(const HString& relatedData = "", const KytAPIItemList& envelopes = {}) {
  return KytAPIMessage("BODY", relatedData, envelopes, "A", "C", "T");
}

TEST(KytAPIMessage, TagOfText) {
  struct Case {
    const char* name;
    HString text;
    std::optional<HString> tag;
  } cases[] = {
      {"marker first, X'FF' ends the tag", ":ZANTO:BANK" + FF + "more", HString("BANK")},
      {"tag runs to the end", "data:ZANTO:SWIFT", HString("SWIFT")},
      {"marker at the end", "data:ZANTO:", std::nullopt},
      {"X'FF' right after the marker", ":ZANTO:" + FF + "x", std::nullopt},
      {"no marker", "BANK", std::nullopt},
      {"case of the marker counts", ":zanto:BANK", std::nullopt},
      {"first marker only", ":ZANTO:A:ZANTO:B" + FF, HString("A:ZANTO:B")},
      {"empty text", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(KytAPIMessage::tagOf(c.text), c.tag) << c.name;
}

TEST(KytAPIMessage, ConstructorStoresWithoutChecks) {
  KytAPIMessage m = message("untagged", items({"", "also untagged"}));
  EXPECT_EQ(m.relatedData(), "untagged");
  EXPECT_EQ(texts(m.envelopes()), (Strings{"", "also untagged"}));
}

TEST(KytAPIMessage, RelatedDataIsEmptyOrTagged) {
  KytAPIMessage m = message();
  m.initializePart();
  KytAPIValueRecorder recorder(m);
  m.setRelatedData("");
  for (HString refused : {HString("plain"), HString("x:ZANTO:"), ":ZANTO:" + FF}) {
    try {
      m.setRelatedData(refused);
      ADD_FAILURE() << "accepted " << refused;
    } catch (const KytAPIMessageDataError& error) {
      EXPECT_EQ(error.errorId(), KytAPIMessageDataError::RelTypeErr);
      EXPECT_STREQ(error.errorCodeGroup(), "KYTApiMessageDataServices");
      EXPECT_EQ(error.severity(), HException::recoverable);
      EXPECT_EQ(error.serverRC(), 0);
      EXPECT_EQ(error.serverText(), "no text available");
      EXPECT_EQ(error.locationCount(), 0u);
      EXPECT_NE(std::string(error.text(error.textCount() - 1)).find(refused.std()),
                std::string::npos);
    }
  }
  EXPECT_TRUE(recorder.ids.empty());
  m.setRelatedData(":ZANTO:REL");
  EXPECT_EQ(recorder.ids, Strings{"KytAPIMessage::relatedData"});
  EXPECT_EQ(m.relatedData(), ":ZANTO:REL");
}

TEST(KytAPIMessage, SetEnvelopesChecksAndAlwaysAnnounces) {
  KytAPIMessage m = message("", items({":ZANTO:OLD"}));
  m.initializePart();
  KytAPIValueRecorder recorder(m);
  m.setEnvelopes({});
  m.setEnvelopes({});
  EXPECT_EQ(recorder.ids, (Strings{"KytAPIMessage::envelopes", "KytAPIMessage::envelopes"}));
  m.setEnvelopes(items({":ZANTO:OLD"}));
  EXPECT_THROW(m.setEnvelopes(items({":ZANTO:X", ""})), KytAPIMessageDataError);
  EXPECT_EQ(texts(m.envelopes()), Strings{":ZANTO:OLD"}) << "a refused list changes nothing";
  EXPECT_EQ(recorder.ids.size(), 3u);
}

TEST(KytAPIMessage, EnvelopeOperationsByTagWithoutAnnouncing) {
  const HString x1 = "1:ZANTO:X" + FF + "first";
  const HString x2 = "2:ZANTO:X" + FF + "second";
  const HString y = ":ZANTO:Y";
  KytAPIMessage m = message("", items({x2, y, x1, "untagged"}));
  m.initializePart();
  KytAPIValueRecorder recorder(m);

  EXPECT_EQ(m.envelope("X"), x1) << "the first in set order, whole";
  EXPECT_EQ(m.envelope("Z"), "");
  EXPECT_EQ(m.envelope("x"), "") << "tags are case-sensitive";

  m.removeEnvelope("Z");
  EXPECT_EQ(m.envelopes().numberOfElements(), 4u);

  HString replacement = "3:ZANTO:X" + FF + "third";
  m.setEnvelope(&replacement);
  EXPECT_EQ(texts(m.envelopes()), (Strings{replacement.std(), y.std(), "untagged"}))
      << "both X envelopes replaced; the untagged one stays";
  HString added = ":ZANTO:W";
  m.setEnvelope(&added);
  EXPECT_EQ(m.envelope("W"), added);
  EXPECT_EQ(added, ":ZANTO:W") << "the caller keeps its string";

  m.removeEnvelope("X");
  EXPECT_EQ(texts(m.envelopes()), (Strings{added.std(), y.std(), "untagged"}));
  HString untagged = "no tag";
  EXPECT_THROW(m.setEnvelope(&untagged), KytAPIMessageDataError);
  EXPECT_THROW(m.setEnvelope(nullptr), KytAPIMessageDataError);
  EXPECT_TRUE(recorder.ids.empty());
}

TEST(KytAPIMessage, EnvelopeOperationsLeaveListCopiesAlone) {
  KytAPIItemList given = items({":ZANTO:X", ":ZANTO:Y"});
  KytAPIMessage m = message("", given);
  m.removeEnvelope("X");
  EXPECT_EQ(given.numberOfElements(), 2u);
}

TEST(KytAPIMessage, DumpForm) {
  EXPECT_EQ(KytAPIMessage("ABC", "", {}, "A", "C", "T").dump(), "ABC \"\" () A C T");
}

TEST(KytAPIMessage, DumpExtractRoundTrips) {
  const KytAPIMessage cases[] = {
      KytAPIMessage("ABC", "", {}, "A", "C", "T"),
      KytAPIMessage("line one\r\nline \"two\" (x)", ":ZANTO:REL" + FF + "data with blanks",
                    items({":ZANTO:BANK" + FF + "\xFF\xFE binary", "E:ZANTO:X", ":ZANTO:Y" + FF}),
                    "SWIFT", "Category 1", "103"),
      KytAPIMessage("", "", items({":ZANTO:" + HString(std::string("NUL\0inside", 10))}), "", "",
                    ""),
      KytAPIMessage("ROOT", "", items({":ZANTO:LIST"}), "LIST", "ELIST",
                    "LIST0"), // values, not structure
      KytAPIMessage(FF + FF, ":ZANTO:R" + FF + FF, {}, "a", "b", "c"),
  };
  for (const KytAPIMessage& source : cases) {
    KytAPIMessage target = message();
    HString dumped = source.dump();
    target.extract(dumped);
    EXPECT_EQ(target.body(), source.body()) << dumped;
    EXPECT_EQ(target.relatedData(), source.relatedData()) << dumped;
    EXPECT_TRUE(target.envelopes() == source.envelopes()) << dumped;
    EXPECT_EQ(target.application(), source.application()) << dumped;
    EXPECT_EQ(target.category(), source.category()) << dumped;
    EXPECT_EQ(target.type(), source.type()) << dumped;
  }
}

TEST(KytAPIMessage, ExtractAppliesThroughTheSetters) {
  KytAPIMessage m = message();
  m.initializePart();
  KytAPIValueRecorder recorder(m);
  m.extract("NEW \"\" (\":ZANTO:E\" \":ZANTO:E\") A C T2 seventh");
  EXPECT_EQ(recorder.ids,
            (Strings{"KytAPIMessage::body", "KytAPIMessage::envelopes", "KytAPIMessage::type"}));
  EXPECT_EQ(texts(m.envelopes()), Strings{":ZANTO:E"}) << "two equal texts give one envelope";
  EXPECT_EQ(m.type(), "T2");
}

TEST(KytAPIMessage, ExtractFailures) {
  KytAPIMessage m = message();
  try {
    m.extract("A B () C D");
    ADD_FAILURE() << "five items accepted";
  } catch (const KytAPIMessageDataError& error) {
    EXPECT_EQ(error.errorId(), KytAPIMessageDataError::DumpSyntaxErr);
  }
  EXPECT_THROW(m.extract("A B C D E F"), KytAPIMessageDataError) << "third item not a list";
  EXPECT_EQ(m.body(), "BODY");

  // Untagged related data dumps; extracting it sets the body, then refuses the related data.
  HString dumped = KytAPIMessage("NEWBODY", "untagged", {}, "A", "C", "T").dump();
  try {
    m.extract(dumped);
    ADD_FAILURE();
  } catch (const KytAPIMessageDataError& error) {
    EXPECT_EQ(error.errorId(), KytAPIMessageDataError::RelTypeErr);
  }
  EXPECT_EQ(m.body(), "NEWBODY");
  EXPECT_EQ(m.relatedData(), "");

  m.extract("B2 \"\" (\":ZANTO:E\") A C T");
  EXPECT_THROW(m.extract("B3 \":ZANTO:R\" (\":ZANTO:E\" bad) A C T"), KytAPIMessageDataError);
  EXPECT_EQ(m.body(), "B3");
  EXPECT_EQ(m.relatedData(), ":ZANTO:R");
  EXPECT_EQ(texts(m.envelopes()), Strings{":ZANTO:E"});

  EXPECT_THROW(m.extract("B4 (unclosed"), KytAPIParseError);
  EXPECT_EQ(m.body(), "B3") << "a parse error changes nothing";
}

TEST(KytAPIMessage, EmptyParenthesesReadAsListText) {
  KytAPIMessage m = message();
  m.extract("() \"\" () A C T");
  EXPECT_EQ(m.body(), "LIST");
}

TEST(KytAPIMessage, CopyHasNoObservers) {
  KytAPIMessage m = message();
  m.initializePart();
  KytAPIMessage copy(m);
  KytAPIValueRecorder recorder(copy);
  copy.setBody("other");
  EXPECT_TRUE(recorder.ids.empty());
  KytAPIValueRecorder original(m);
  m = copy;
  EXPECT_EQ(m.body(), "other");
  EXPECT_TRUE(original.ids.empty());
}

} // namespace
