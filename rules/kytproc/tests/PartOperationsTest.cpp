// Creating messages and envelopes, deleting envelopes, mapping and checking one part, and data
// access by part name with its errors.
#include "ProcessingFixture.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytcore/KytAPIMessage.h>

#include <kytprim/Literals.h>

#include <functional>

namespace {

const std::string ff(1, '\xFF');

// Each test starts from a newly created 103 message, which has a body but neither related data nor
// envelopes.
class PartOperationsTest : public ProcessingTest {
protected:
  void SetUp() override {
    ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, "", nullptr), 1) << error;
  }
  // The base fixture is fully built before this member, so make() can rely on what the base holds.
  KytAPIMessageProcessing p = make();
  HString error;
};

TEST_F(PartOperationsTest, ANewMessageWithoutRelatedDataHasOnlyItsBody) {
  EXPECT_EQ(p.operation(), 0);
  EXPECT_EQ(p.messagePartData("KytMPRelData"), nullptr);
  EXPECT_NE(p.messagePartData("KytMPBody"), nullptr);
  EXPECT_TRUE(p.envelopes().isEmpty());
  // Reading a field of absent related data through the helper gives an empty text instead of an
  // exception.
  EXPECT_EQ(readField(p, "KytMPRelData", "MRDMREF"), "");
}

TEST_F(PartOperationsTest, ANewMessageTakesItsRelatedData) {
  std::string related = netText({":ZANTO:RELDATA", "RELDATA/MRELDATO", "MRDMREF=R7"});
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, HString(related), nullptr), 1)
      << error;
  EXPECT_EQ(p.messageReference(), "R7");
  // Bad related data raise 1020 here, and the error text is the mapping's own with nothing added.
  // FAIL is item 2, right after the tag line.
  std::string bad = netText({":ZANTO:RELDATA", "FAIL"});
  Raised r =
      raisedBy([&] { p.createMessage("SWIFTC1", "103", "", "", error, HString(bad), nullptr); });
  EXPECT_EQ(r.number, 1020u);
  EXPECT_EQ(error, "The text cannot be mapped at item 2.");
  HString part;
  unsigned long number = 0;
  EXPECT_EQ(p.mappingErrorInformation(part, number), 1);
  EXPECT_EQ(part, "KytMPRelData");
}

TEST_F(PartOperationsTest, AnUnknownMessageTypeIsAResult) {
  // A type without a definition is an ordinary result of 0 with a text, so callers must check the
  // result as well as catch exceptions.
  EXPECT_EQ(p.createMessage("SWIFTC1", "999", "", "", error, "", nullptr), 0);
  EXPECT_FALSE(error.isEmpty());
}

TEST_F(PartOperationsTest, EnvelopesAreCreatedByTheirDefinitionInUpperCase) {
  // Upper case is used only to find the definition. The envelope keeps the id as it was given, in
  // its part name and in its :ZANTO: line, so later lookups have to use the same spelling.
  ASSERT_EQ(p.createEnvelope("telex", error, nullptr), 1) << error;
  EXPECT_EQ(p.containsEnvelope("telex", error), 1);
  EXPECT_EQ(p.containsEnvelope("TELEX", error), 0);
  EXPECT_EQ(p.messagePartData("KytMPEnvtelex")->partName(), "KytMPEnvtelex");
  EXPECT_EQ(p.envelopes().numberOfElements(), 1u);
  EXPECT_EQ(*p.envelopes().begin(), HString(netText({":ZANTO:telex", "SWIFTENV/TLX"})));

  // The exception and the error text carry different messages: 1076 is raised in both cases, while
  // the text tells a duplicate (1075) from an undefined envelope (1074).
  Raised again = raisedBy([&] { p.createEnvelope("telex", error, nullptr); });
  EXPECT_EQ(again.number, 1076u);
  EXPECT_EQ(again.errorId, 2u);
  EXPECT_EQ(error, getErrorMessage("kytmpap_", 1075, {"telex"}));

  Raised undefined = raisedBy([&] { p.createEnvelope("NONE", error, nullptr); });
  EXPECT_EQ(undefined.number, 1076u);
  EXPECT_EQ(error, getErrorMessage("kytmpap_", 1074, {"NONE"}));
  EXPECT_EQ(p.containsEnvelope("NONE", error), 0);
  EXPECT_EQ(p.envelopes().numberOfElements(), 1u);
}

TEST_F(PartOperationsTest, AnEnvelopeThatCannotBeWrittenIsNotKept) {
  // Creating an envelope writes its network text at once. If that fails, the result is 0 and the
  // new envelope is taken out again, both as a part and as an item.
  services_.failToNet = {"KytMPEnvEXTR"};
  EXPECT_EQ(p.createEnvelope("EXTR", error, nullptr), 0);
  EXPECT_EQ(error, "The part KytMPEnvEXTR cannot be written.");
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 0);
  EXPECT_TRUE(p.envelopes().isEmpty());
}

TEST_F(PartOperationsTest, DeletingAnEnvelope) {
  ASSERT_EQ(p.createEnvelope("EXTR", error, nullptr), 1) << error;
  // A known value, to show that the failed deletion leaves the text alone; the reason travels in
  // the exception only.
  error = "kept";
  // Ids are compared as spelled, so the lower-case name does not find EXTR.
  Raised r = raisedBy([&] { p.deleteEnvelope("extr", error, nullptr); });
  EXPECT_EQ(r.number, 1077u);
  EXPECT_EQ(r.errorId, 1u);
  EXPECT_EQ(error, "kept");
  EXPECT_EQ(p.deleteEnvelope("EXTR", error, nullptr), 1);
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 0);
  EXPECT_TRUE(p.envelopes().isEmpty());
}

TEST_F(PartOperationsTest, MappingOnePartFromNetworkText) {
  std::string body = netText({"SWIFTC1/103", "SW20=ONE"});
  ASSERT_EQ(p.mapMessagePartFromNet("KytMPBody", "", HString(body), error, nullptr), 1) << error;
  EXPECT_EQ(readField(p, "KytMPBody", "SW20"), "ONE");

  std::string badBody = netText({"SWIFTC1/103", "FAIL"});
  EXPECT_EQ(p.mapMessagePartFromNet("KytMPBody", "SWIFT", HString(badBody), error, nullptr), 0);
  HString text;
  // One call is expected below: after the failed mapping the object holds no body text for any
  // network and has to write the body anew.
  services_.mappedToNet = 0;
  ASSERT_EQ(p.mapMessagePartToNet("KytMPBody", "", text, error, nullptr), 1) << error;
  EXPECT_EQ(services_.mappedToNet, 1) << "no network is held after a failed mapping";

  std::string badRelated = netText({":ZANTO:RELDATA", "FAIL"});
  Raised r = raisedBy(
      [&] { p.mapMessagePartFromNet("KytMPRelData", "", HString(badRelated), error, nullptr); });
  EXPECT_EQ(r.number, 1031u);
  // Related data that fail are dropped altogether, whereas a failed body stays and answers 0.
  EXPECT_EQ(p.messagePartData("KytMPRelData"), nullptr);
  HString part;
  unsigned long number = 0;
  EXPECT_EQ(p.mappingErrorInformation(part, number), 1);
  EXPECT_EQ(part, "KytMPRelData");
  EXPECT_TRUE(error.includes("KytMPRelData"));

  // Ends with an empty :FA3: line. The services get the text without it, but the envelope list
  // keeps the text as passed in.
  std::string envelope = netText({":ZANTO:EXTR", "SWIFTENV/TLX", "SW20=E1"}) + ":FA3:" + ff;
  ASSERT_EQ(p.mapMessagePartFromNet("KytMPEnvEXTR", "", HString(envelope), error, nullptr), 1)
      << error;
  EXPECT_EQ(readField(p, "KytMPEnvEXTR", "SW20"), "E1");
  EXPECT_EQ(services_.textsMappedFrom.back(), netText({":ZANTO:EXTR", "SWIFTENV/TLX", "SW20=E1"}));
  EXPECT_EQ(*p.envelopes().begin(), HString(envelope));

  std::string badEnvelope = netText({":ZANTO:EXTR", "FAIL"});
  EXPECT_EQ(raisedBy([&] {
              p.mapMessagePartFromNet("KytMPEnvEXTR", "", HString(badEnvelope), error, nullptr);
            }).number,
            1031u);
  // A failed remapping also removes the EXTR that had been mapped successfully before.
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 0);
  KytAPIMessage out("", "", KytAPIItemList(), "", "", "");
  // The dropped envelope must leave no item behind that a later mapping out would stumble over.
  EXPECT_NO_THROW(p.mapToKytAPIMessage(out, error, nullptr));

  // A name that is neither body, related data nor envelope raises the same 1031; the error text
  // holds the actual cause, 1003.
  EXPECT_EQ(raisedBy([&] { p.mapMessagePartFromNet("Other", "", "", error, nullptr); }).number,
            1031u);
  EXPECT_EQ(error, getErrorMessage("kytmpap_", 1003, {"Other"}));
}

TEST_F(PartOperationsTest, AFailedBodyMappingEmptiesTheHostBody) {
  std::string body = netText({"SWIFTC1/103", "SW20=ONE"});
  ASSERT_EQ(p.mapMessagePartFromNet("KytMPBody", "SWIFT", HString(body), error, nullptr), 1);
  std::string bad = netText({"SWIFTC1/103", "FAIL"});
  EXPECT_EQ(p.mapMessagePartFromNet("KytMPBody", "SWIFT", HString(bad), error, nullptr), 0);
  KytAPIMessage out("", "", KytAPIItemList(), "", "", "");
  // Makes a new mapping of the body visible. If the text of the earlier success were still held,
  // it would be answered without the services and the result would be 1, not 0.
  services_.failToNet = {"KytMPBody"};
  EXPECT_EQ(p.mapToKytAPIMessage(out, error, nullptr), 0) << "the body is mapped again";
}

TEST_F(PartOperationsTest, MappingOnePartToNetworkText) {
  std::string body = netText({"SWIFTC1/103", "SW20=ONE"});
  ASSERT_EQ(p.mapMessagePartFromNet("KytMPBody", "", HString(body), error, nullptr), 1);
  ASSERT_EQ(p.createEnvelope("TELEX", error, nullptr), 1);
  // Set back after createEnvelope, which itself writes through the services.
  services_.mappedToNet = 0;
  HString text;
  ASSERT_EQ(p.mapMessagePartToNet("KytMPBody", "SWIFT", text, error, nullptr), 1);
  EXPECT_EQ(text, HString(body));
  // The body came in with an empty network name and is asked for as SWIFT. The empty name stands
  // for the definition's own network, so the held text fits and no call is made.
  EXPECT_EQ(services_.mappedToNet, 0);
  ASSERT_EQ(p.mapMessagePartToNet("KytMPEnvTELEX", "", text, error, nullptr), 1);
  // An envelope is written anew each time, even when nothing has changed since it was created.
  EXPECT_EQ(services_.mappedToNet, 1);
  EXPECT_EQ(text, HString(netText({":ZANTO:TELEX", "SWIFTENV/TLX"})));

  services_.failToNet = {"KytMPEnvTELEX"};
  // Writing a single failing envelope gives 0, where mapping out a whole message raises 1022. The
  // caller's text keeps its earlier value.
  EXPECT_EQ(p.mapMessagePartToNet("KytMPEnvTELEX", "", text, error, nullptr), 0);
  EXPECT_TRUE(error.startsWith("The part KytMPEnvTELEX cannot be written.\r\n      "));
  EXPECT_EQ(text, HString(netText({":ZANTO:TELEX", "SWIFTENV/TLX"})));

  Raised r = raisedBy([&] { p.mapMessagePartToNet("KytMPEnvNONE", "", text, error, nullptr); });
  EXPECT_EQ(r.number, 1003u);
  EXPECT_EQ(r.errorId, 1u);
  EXPECT_EQ(error, getErrorMessage("kytmpap_", 1003, {"KytMPEnvNONE"}));
}

TEST_F(PartOperationsTest, CheckingAPart) {
  KytAPIMPMessageErrorList errors;
  EXPECT_EQ(p.checkMessagePart("KytMPBody", errors, nullptr), 1);
  // The message has no related data, and checking an absent part is an error rather than a pass.
  Raised unknown = raisedBy([&] { p.checkMessagePart("KytMPRelData", errors, nullptr); });
  EXPECT_EQ(unknown.number, 1003u);
  EXPECT_EQ(unknown.errorId, 1u);
  services_.throwOnCheck = {"KytMPBody"};
  // An exception from within the check is turned into 1030, so callers see one kind of failure for
  // it.
  Raised failed = raisedBy([&] { p.checkMessagePart("KytMPBody", errors, nullptr); });
  EXPECT_EQ(failed.number, 1030u);
  EXPECT_EQ(failed.errorId, 2u);
}

TEST_F(PartOperationsTest, PartDataOfAnUnknownPartIs1050) {
  EXPECT_EQ(raisedBy([&] { p.messagePartData("KytMPEnvNONE"); }).number, 1050u);
  EXPECT_EQ(raisedBy([&] { p.messagePartData("Other"); }).number, 1050u);
}

// Every access operation: the body answers as it is, related data and envelopes refuse 0.
TEST_F(PartOperationsTest, DataAccessErrors) {
  std::string related = netText({":ZANTO:RELDATA", "RELDATA/MRELDATO"});
  // Both parts must exist, because reading absent related data only answers 0 and would not raise.
  ASSERT_EQ(p.createMessage("SWIFTC1", "103", "", "", error, HString(related), nullptr), 1);
  ASSERT_EQ(p.createEnvelope("TELEX", error, nullptr), 1);
  using Op = std::function<int(const HString&, KytAPIFieldReference&)>;
  int status = 0;
  KytAPIMessageManipulationReport report;
  HString value;
  struct Case {
    const char* name;
    Op op;
    unsigned long own, relatedData, envelope;
  } cases[] = {
      {"erase",
       [&](const HString& part, KytAPIFieldReference& r) {
         return p.eraseMessageData(status, part, r, report);
       },
       1041, 1040, 1070},
      {"query",
       [&](const HString& part, KytAPIFieldReference& r) {
         return p.queryMessageData(status, part, r, report);
       },
       1043, 1042, 1071},
      {"read",
       [&](const HString& part, KytAPIFieldReference& r) {
         return p.readMessageData(status, part, r, report, value);
       },
       1045, 1044, 1072},
      {"write",
       [&](const HString& part, KytAPIFieldReference& r) {
         return p.writeMessageData(status, part, r, report, "X");
       },
       1047, 1046, 1073},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KytAPIFieldReference unknown;
    unknown.setName("NOSUCH");
    unknown.setPosition(1);
    // For the body a wrong field name is a result of 0 with a status that is not zero, and no
    // exception.
    EXPECT_EQ(c.op("KytMPBody", unknown), 0);
    EXPECT_NE(status, 0);
    for (const char* part : {"KytMPRelData", "KytMPEnvTELEX"}) {
      Raised r = raisedBy([&] { c.op(part, unknown); });
      // Related data and envelopes turn the same 0 into an exception whose number tells the
      // operation, such as 1045 for read, and whose text names the part.
      EXPECT_EQ(r.number, c.own) << part;
      EXPECT_EQ(r.errorId, 2u);
      EXPECT_TRUE(HString(r.text).includes(part)) << r.text;
    }
    // Parts that do not exist raise that same number, so the number alone does not tell a bad
    // field from a bad part.
    EXPECT_EQ(raisedBy([&] { c.op("KytMPEnvNONE", unknown); }).number, c.own);
    EXPECT_EQ(raisedBy([&] { c.op("Other", unknown); }).number, c.own);
  }
}

TEST_F(ProcessingTest, ReadingMissingRelatedDataAnswersZero) {
  KytAPIMessageProcessing p = make();
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference;
  reference.setName("MRDMREF");
  reference.setPosition(1);
  // Shows that the output is left alone when the part is absent. No message was created here, so
  // the body is missing as well and answers in the same way.
  HString value = "untouched";
  EXPECT_EQ(p.readMessageData(status, "KytMPRelData", reference, report, value), 0);
  EXPECT_EQ(p.readMessageData(status, "KytMPBody", reference, report, value), 0);
  EXPECT_EQ(value, "untouched");
}

} // namespace

namespace {

TEST_F(PartOperationsTest, AnEnvelopePartNameResolvesToExactlyItsId) {
  std::string text = netText({":ZANTO: EXTR ", "SWIFTENV/TLX", "SW20=SPACED"});
  // Everything after KytMPEnv is the id, blanks included. " EXTR " and "EXTR" are thus two
  // different envelopes, and trimming either name would make one answer for the other.
  ASSERT_EQ(p.mapMessagePartFromNet("KytMPEnv EXTR ", "", HString(text), error, nullptr), 1)
      << error;
  EXPECT_EQ(p.containsEnvelope(" EXTR ", error), 1);
  EXPECT_EQ(p.containsEnvelope("EXTR", error), 0);
  EXPECT_EQ(readField(p, "KytMPEnv EXTR ", "SW20"), "SPACED");
  EXPECT_EQ(raisedBy([&] { p.messagePartData("KytMPEnvEXTR"); }).number, 1050u);
}

} // namespace
