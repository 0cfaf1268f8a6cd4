// A host message mapped into parts and back, the repair of envelope texts, the reference and
// the place where a mapping failed.
#include "ProcessingFixture.h"

#include <kytproc/KytAPIMPEnvelope.h>

#include <kytcore/KytAPIMessage.h>

namespace {

// Byte that ends an item; literals that bypass netText append it by hand.
const std::string ff(1, '\xFF');

// The second argument is joined on as raw bytes, so a caller that adds items has to end each one
// with ff itself. The two fixed items come first, which makes the first added item number 3 in a
// mapping error.
std::string envelopeText(const std::string& id, const std::string& more = "") {
  return netText({":ZANTO:" + id, "SWIFTENV/TLX"}) + more;
}

// For a MRELDATO part, messageReference() answers the value stored in MRDMREF, so the argument is
// what a test reads back as the reference.
std::string relatedDataText(const std::string& reference) {
  return netText({":ZANTO:RELDATA", "RELDATA/MRELDATO", "MRDMREF=" + reference});
}

// Envelopes keep the order given, and the tests on failures and duplicates depend on that order.
// The last three values are fixed whatever the body says.
KytAPIMessage hostMessage(const std::string& body, const std::string& related,
                          std::initializer_list<std::string> envelopes) {
  KytAPIItemList items;
  for (const std::string& e : envelopes) items.add(HString(e));
  return KytAPIMessage(HString(body), HString(related), items, "SWIFTFIN", "SWIFTC1", "103");
}

const std::string body103 = netText({"SWIFTC1/103", "SW20=REF103"});

TEST_F(ProcessingTest, AHostMessageMapsIntoItsParts) {
  KytAPIMessageProcessing p = make();
  HString error;
  // SW20 appears in the body and in the EXTR envelope with different values, so the reads below
  // also show that a field is looked up within its own part.
  KytAPIMessage message =
      hostMessage(body103, relatedDataText("MREF1"),
                  {envelopeText("EXTR", "SW20=ENV1" + ff), envelopeText("TELEX")});
  ASSERT_EQ(p.mapFromKytAPIMessage(message, error, nullptr), 1) << error;
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "REF103");
  EXPECT_EQ(readField(p, "KytMPEnvEXTR", "SW20"), "ENV1");
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 1);
  EXPECT_EQ(p.messagePartData("KytMPEnvEXTR")->partName(), "KytMPEnvEXTR");
  EXPECT_EQ(p.messageReference(), "MREF1");
  EXPECT_EQ(p.messageTitle(), "Single customer credit transfer");
  // A mapped host message answers 1, where one made by createMessage answers 0.
  EXPECT_EQ(p.operation(), 1);
  EXPECT_EQ(p.envelopes().numberOfElements(), 2u);
  // Both outputs start with junk because the call must clear them as well as answer 0 when no
  // mapping has failed.
  HString part = "x";
  unsigned long number = 9;
  EXPECT_EQ(p.mappingErrorInformation(part, number), 0);
  EXPECT_EQ(part, "");
  EXPECT_EQ(number, 0u);
}

TEST_F(ProcessingTest, ABodyAloneHasNoReference) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(p.mapFromKytAPIMessage(hostMessage(body103, "", {}), error, nullptr), 1) << error;
  EXPECT_EQ(p.messageReference(), "");
  // Absent related data are a null pointer, not an exception, and the reference is then empty.
  EXPECT_EQ(p.messagePartData("KytMPRelData"), nullptr);
}

TEST_F(ProcessingTest, TheReferenceOfOtherRelatedDataIsTheirMessageName) {
  KytAPIMessageProcessing p = make();
  HString error;
  // Here the message name itself is the reference. Only the name after the slash counts:
  // RELDATA/MRELDATQ gives MRELDATQ.
  std::string related = netText({":ZANTO:RELDATA", "RELDATA/MRELDATQ", "MRDNOTE=N"});
  ASSERT_EQ(p.mapFromKytAPIMessage(hostMessage(body103, related, {}), error, nullptr), 1) << error;
  EXPECT_EQ(p.messageReference(), "MRELDATQ");
}

TEST_F(ProcessingTest, AReferenceThatCannotBeReadIs1052) {
  KytAPIMessageProcessing p = make();
  HString error;
  std::string related = netText({":ZANTO:RELDATA", "RELDATA/MRELDATE"});
  // The mapping succeeds; the trouble shows only when the reference is asked for. A result of 1 is
  // therefore no promise that messageReference() will not throw.
  ASSERT_EQ(p.mapFromKytAPIMessage(hostMessage(body103, related, {}), error, nullptr), 1) << error;
  Raised r = raisedBy([&] { p.messageReference(); });
  EXPECT_EQ(r.number, 1052u);
  EXPECT_EQ(r.errorId, 2u);
}

TEST_F(ProcessingTest, AFailedEnvelopeStopsTheMappingBeforeTheBody) {
  KytAPIMessageProcessing p = make();
  HString error;
  // Gives the object an earlier body with its own value, so that the check after the failure can
  // tell the old body from the new one.
  ASSERT_EQ(p.mapFromKytAPIMessage(hostMessage(netText({"SWIFTC1/103", "SW20=OLD"}), "", {}), error,
                                   nullptr),
            1);
  // One good envelope, one that fails and one never reached. The mapping goes in order and undoes
  // nothing: EXTR stays, TELEX and ZZZ are absent, and the body, which comes after the envelopes,
  // is still the old one.
  KytAPIMessage message = hostMessage(
      body103, "", {envelopeText("EXTR"), envelopeText("TELEX", "FAIL" + ff), envelopeText("ZZZ")});
  Raised r = raisedBy([&] { p.mapFromKytAPIMessage(message, error, nullptr); });
  EXPECT_EQ(r.number, 1021u);
  EXPECT_EQ(r.errorId, 2u);
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 1);
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 0);
  EXPECT_EQ(p.containsEnvelope("ZZZ", error), 0);
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "OLD");
  // The mapping's own text comes first, then a line break, six blanks and the message that names
  // the part. Item 3 is FAIL, after the tag line and SWIFTENV/TLX.
  EXPECT_TRUE(error.startsWith("The text cannot be mapped at item 3.\r\n      KYT1051E:")) << error;
  EXPECT_TRUE(error.includes("KytMPEnvTELEX"));
  HString part;
  unsigned long number = 0;
  // The place of the failure outlives the exception and can still be asked for afterwards.
  EXPECT_EQ(p.mappingErrorInformation(part, number), 1);
  EXPECT_EQ(part, "KytMPEnvTELEX");
  EXPECT_EQ(number, 3u);
}

TEST_F(ProcessingTest, FailedRelatedDataKeepTheOldEnvelopesAndBody) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(
      p.mapFromKytAPIMessage(hostMessage(body103, "", {envelopeText("EXTR")}), error, nullptr), 1);
  std::string bad = netText({":ZANTO:RELDATA", "FAIL"});
  // Related data that fail raise the same number as a failed envelope, but nothing of the new
  // message's envelopes has been taken over by then: the earlier EXTR is still held and TELEX
  // never arrives.
  EXPECT_EQ(raisedBy([&] {
              p.mapFromKytAPIMessage(hostMessage(body103, bad, {envelopeText("TELEX")}), error,
                                     nullptr);
            }).number,
            1021u);
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 1);
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 0);
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "REF103");
  EXPECT_TRUE(error.includes("KytMPRelData"));
}

TEST_F(ProcessingTest, AFailedBodyIsAResultWithItsPlace) {
  KytAPIMessageProcessing p = make();
  HString error;
  std::string body = netText({"SWIFTC1/103", "SW20=PART", "FAIL"});
  // Unlike related data and envelopes, a body that fails does not raise; the caller has to look at
  // the result. What was mapped before the bad item stays in the part, so SW20 from item 2 is
  // readable although item 3 failed.
  EXPECT_EQ(p.mapFromKytAPIMessage(hostMessage(body, "", {}), error, nullptr), 0);
  EXPECT_EQ(error, "The text cannot be mapped at item 3.");
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "PART");
  HString part;
  unsigned long number = 0;
  EXPECT_EQ(p.mappingErrorInformation(part, number), 1);
  EXPECT_EQ(part, "KytMPBody");
  EXPECT_EQ(number, 3u);
}

TEST_F(ProcessingTest, TwoItemsOfOneEnvelopeLeaveOneEnvelope) {
  KytAPIMessageProcessing p = make();
  HString error;
  KytAPIMessage message = hostMessage(
      body103, "", {envelopeText("EXTR", "SW20=A" + ff), envelopeText("EXTR", "SW20=B" + ff)});
  ASSERT_EQ(p.mapFromKytAPIMessage(message, error, nullptr), 1) << error;
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 1);
  // The first of two items with the same tag is the one that stays. The flat function for a whole
  // message does the opposite and lets the second replace the first.
  EXPECT_EQ(readField(p, "KytMPEnvEXTR", "SW20"), "A");
}

TEST_F(ProcessingTest, MappingOutUnchangedMapsOnlyTheEnvelopes) {
  KytAPIMessageProcessing p = make();
  HString error;
  KytAPIMessage in =
      hostMessage(body103, relatedDataText("MREF1"), {envelopeText("EXTR"), envelopeText("TELEX")});
  ASSERT_EQ(p.mapFromKytAPIMessage(in, error, nullptr), 1) << error;
  // Reset after mapping in, so that the count covers the mapping out alone.
  services_.mappedToNet = 0;
  KytAPIMessage out = hostMessage("", "", {});
  ASSERT_EQ(p.mapToKytAPIMessage(out, error, nullptr), 1) << error;
  // The two calls are for EXTR and TELEX. Unchanged body and related data are answered from the
  // texts held since the mapping in; mapping them too would make the count 4.
  EXPECT_EQ(services_.mappedToNet, 2);
  EXPECT_EQ(out.body(), HString(body103));
  EXPECT_EQ(out.relatedData(), HString(relatedDataText("MREF1")));
  EXPECT_EQ(out.envelopes().numberOfElements(), 2u);
  EXPECT_EQ(out.envelope("EXTR"), HString(envelopeText("EXTR")));
}

TEST_F(ProcessingTest, MappingOutAChangedMessageWritesEveryChangedPart) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(
      p.mapFromKytAPIMessage(hostMessage(body103, relatedDataText("MREF1"), {}), error, nullptr),
      1);
  ASSERT_EQ(writeField(p, "KytMPBody", "SW20", "NEWREF"), 1);
  ASSERT_EQ(writeField(p, "KytMPRelData", "MRDMREF", "MREF2"), 1);
  ASSERT_EQ(p.createEnvelope("TELEX", error, nullptr), 1) << error;
  // createEnvelope already writes the new envelope through the services, so the record is emptied
  // to leave only the networks of the mapping out.
  services_.networksMappedTo.clear();
  KytAPIMessage out = hostMessage("", "", {});
  ASSERT_EQ(p.mapToKytAPIMessage(out, error, nullptr), 1) << error;
  EXPECT_EQ(out.body(), HString(netText({"SWIFTC1/103", "SW20=NEWREF"})));
  EXPECT_EQ(out.relatedData(), HString(relatedDataText("MREF2")));
  EXPECT_EQ(out.envelope("TELEX"), HString(envelopeText("TELEX")));
  ASSERT_FALSE(services_.networksMappedTo.empty());
  EXPECT_EQ(services_.networksMappedTo.front(), "SWIFT");
}

TEST_F(ProcessingTest, MappingOutWithAFailedBodyLeavesTheMessage) {
  KytAPIMessageProcessing p = make();
  HString error;
  ASSERT_EQ(p.mapFromKytAPIMessage(hostMessage(body103, "", {}), error, nullptr), 1);
  // The change is needed to reach the failure: an unchanged body would be answered from its held
  // text without a call to the services.
  ASSERT_EQ(writeField(p, "KytMPBody", "SW20", "NEWREF"), 1);
  services_.failToNet = {"KytMPBody"};
  KytAPIMessage out = hostMessage("untouched", "", {});
  EXPECT_EQ(p.mapToKytAPIMessage(out, error, nullptr), 0);
  // A failed body gives 0, and the caller's message is not filled in part.
  EXPECT_EQ(out.body(), "untouched");
  EXPECT_EQ(error, "The part KytMPBody cannot be written.");
}

TEST_F(ProcessingTest, MappingOutNamesTheLastFailedEnvelope) {
  KytAPIMessageProcessing p = make();
  HString error;
  KytAPIMessage in =
      hostMessage(body103, "", {envelopeText("EXTR"), envelopeText("TELEX"), envelopeText("ZZZ")});
  ASSERT_EQ(p.mapFromKytAPIMessage(in, error, nullptr), 1) << error;
  // Nothing has to be changed first, since envelopes are mapped on every way out. The first and
  // the last fail: the loop goes on past EXTR, and the error ends up naming ZZZ. This raises 1022,
  // where a failed body only answers 0.
  services_.failToNet = {"KytMPEnvEXTR", "KytMPEnvZZZ"};
  KytAPIMessage out = hostMessage("untouched", "", {});
  Raised r = raisedBy([&] { p.mapToKytAPIMessage(out, error, nullptr); });
  EXPECT_EQ(r.number, 1022u);
  EXPECT_TRUE(error.startsWith("The part KytMPEnvZZZ cannot be written.\r\n      ")) << error;
  EXPECT_EQ(out.body(), "untouched");
}

// An empty line goes only while no filled line stands before it in its run. In :TA3: empty,
// :TA2:Y, :TA1: empty, the first is dropped, but TA1 stays because TA2 above it has a value. If
// all are empty, the result is an empty text.
TEST(ParseAndFixEnvelope, RemovesEmptyLinesInCascades) {
  const std::string f = ff;
  struct Case {
    std::string in, out;
  } cases[] = {
      {":FA3:DATA" + f + ":FA2:" + f, ":FA3:DATA" + f + ":FA2:" + f},
      {":FA3:" + f + ":FA2:" + f + ":FA1:X", ":FA1:X"},
      {":FA3:" + f + ":FA2:" + f + ":FA1:" + f + ":FA0:" + f, ""},
      {":FA2:" + f + ":FA1:" + f, ""},
      {":TA3:" + f + ":TA2:Y" + f + ":TA1:" + f, ":TA2:Y" + f + ":TA1:" + f},
      {":TC2:" + f + ":TC1:" + f + ":FA0:" + f, ""},
      {":TC2:Z" + f + ":TC1:" + f, ":TC2:Z" + f + ":TC1:" + f},
      {":ZANTO:EXTR" + f + "BODY", ":ZANTO:EXTR" + f + "BODY"},
  };
  for (const Case& c : cases) {
    HString text(c.in);
    EXPECT_EQ(parseAndFixEnvelope(text).std(), c.out);
    // The repaired text is a new value; the argument keeps its bytes.
    EXPECT_EQ(text.std(), c.in);
  }
}

TEST_F(ProcessingTest, EnvelopeTextsAreRepairedBeforeTheyAreMapped) {
  KytAPIMessageProcessing p = make();
  HString error;
  KytAPIMessage in = hostMessage(body103, "", {envelopeText("EXTR", ":FA3:" + ff)});
  ASSERT_EQ(p.mapFromKytAPIMessage(in, error, nullptr), 1) << error;
  // With no related data, and the body mapped after the envelopes, the first text the services see
  // is the envelope's, already without its empty :FA3: line.
  EXPECT_EQ(services_.textsMappedFrom.front(), envelopeText("EXTR"));
  // The repair serves the mapping only; the held item is still the text as received.
  EXPECT_EQ((*p.envelopes().begin()).std(), envelopeText("EXTR", ":FA3:" + ff));
}

} // namespace
