// The envelope object: its identifier and the part facade it owns.
#include "ProcessingFixture.h"

#include <kytproc/KytAPIMPEnvelope.h>

#include <kytdata/DMessage.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

namespace {

class EnvelopeTest : public ProcessingTest {
protected:
  // Hands back a raw pointer that the callers pass straight to setInternalEnvelope. The mapping is
  // checked with EXPECT because ASSERT can't be used in a function that returns a value.
  KytMAPI* newFacade(const HString& value) {
    auto* facade = new KytMAPI(header_, nullptr, "KytMPEnvEXTR", services_);
    HString error;
    std::string text = netText({":ZANTO:EXTR", "SWIFTENV/TLX", "SW20=" + value.std()});
    int position = 0;
    EXPECT_EQ(facade->mapFromNet(HString(text), "", error, position), 1) << error;
    return facade;
  }
  // Reads SW20 back through the facade, the field that newFacade filled. The envelope must have a
  // facade, and it must be a KytMAPI, since the cast is unchecked.
  static HString valueOf(const KytAPIMPEnvelope& envelope) {
    auto* facade = static_cast<KytMAPI*>(envelope.internalEnvelope());
    KytAPIFieldReference reference;
    reference.setName("SW20");
    reference.setPosition(1);
    reference.setDataArea(1);
    reference.setSubfield("1");
    KytAPIMessageManipulationReport report;
    int status = 0;
    HString value;
    facade->read(status, reference, report, value);
    return value;
  }
};

TEST_F(EnvelopeTest, ANewEnvelopeAndItsCopyHaveNoFacade) {
  KytAPIMPEnvelope envelope;
  EXPECT_EQ(envelope.envelopeId(), "");
  EXPECT_EQ(envelope.internalEnvelope(), nullptr);
  KytAPIMPEnvelope copy(envelope);
  EXPECT_EQ(copy.internalEnvelope(), nullptr);
  // Set only after the copy was made, so the copy above is taken from an envelope with neither id
  // nor facade.
  envelope.setEnvelopeId("EXTR");
  EXPECT_EQ(key(&envelope), "EXTR");
  EXPECT_EQ(key(&envelope), envelope.envelopeId());
}

TEST_F(EnvelopeTest, ACopyHasAnIndependentFacade) {
  KytAPIMPEnvelope envelope;
  envelope.setEnvelopeId("EXTR").setInternalEnvelope(newFacade("SOURCE"));
  KytAPIMPEnvelope copy(envelope);
  ASSERT_NE(copy.internalEnvelope(), nullptr);
  EXPECT_NE(copy.internalEnvelope(), envelope.internalEnvelope());
  EXPECT_EQ(copy.envelopeId(), "EXTR");
  auto* copied = static_cast<KytMAPI*>(copy.internalEnvelope());
  // The copied message data must name the copied facade as owner; a pointer taken over from the
  // source would tie the copy to the other envelope's facade.
  EXPECT_EQ(copied->messageData()->owner(), copied);
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference;
  reference.setName("SW20");
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  // Different pointers alone don't prove independence, as both facades could share message data.
  // Writing through the copy and then reading both envelopes does: CHANGED in one, SOURCE still in
  // the other.
  ASSERT_EQ(copied->write(status, reference, report, "CHANGED"), 1);
  EXPECT_EQ(valueOf(copy), "CHANGED");
  EXPECT_EQ(valueOf(envelope), "SOURCE");

  KytAPIMessageProcessing owner = make();
  // The copy can also be given a processing object, which its facade must then refer to. The owner
  // is declared first, so it outlives the envelope that points to it.
  KytAPIMPEnvelope owned(envelope, &owner);
  EXPECT_EQ(static_cast<KytMAPI*>(owned.internalEnvelope())->messageProcessing(), &owner);
}

TEST_F(EnvelopeTest, AssignmentReplacesTheFacade) {
  KytAPIMPEnvelope source;
  source.setEnvelopeId("EXTR").setInternalEnvelope(newFacade("SOURCE"));
  KytAPIMPEnvelope target;
  // The target starts with its own id and facade, so the assignment has something to replace and a
  // leftover OTHER or TARGET would show.
  target.setEnvelopeId("OTHER").setInternalEnvelope(newFacade("TARGET"));
  target = source;
  EXPECT_EQ(target.envelopeId(), "EXTR");
  EXPECT_EQ(valueOf(target), "SOURCE");
  EXPECT_NE(target.internalEnvelope(), source.internalEnvelope());

  KytAPIMPEnvelope empty;
  // Assigning from an envelope without a facade must clear the target, not keep the facade it got
  // from the source.
  target = empty;
  EXPECT_EQ(target.internalEnvelope(), nullptr);
  EXPECT_EQ(target.envelopeId(), "");

  KytAPIMPEnvelope& same = source;
  // Self-assignment through a reference: an assignment that dropped the old facade before copying
  // would lose SOURCE here.
  source = same;
  EXPECT_EQ(valueOf(source), "SOURCE");
}

} // namespace
