#include "ProcessingFixture.h"

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

#include <kytdefs/Message.h>

#include <testkit/StandInUser.h>

#include <stdexcept>

namespace {
KytAPIFieldReference fieldReference(const HString& name) { return testkit::firstDataReference(name); }
} // namespace

ProcessingTest::ProcessingTest()
    : rules_(testkit::processingSampleTables(), testkit::processingTestTables()) {
  EXPECT_EQ(rules_.error(), "");
  header_ = rules_.storage();
  user(); // made before a test traces the objects it makes
}

ProcessingTest::~ProcessingTest() = default;

KytAPIServer* ProcessingTest::server() {
  static int stands;
  return reinterpret_cast<KytAPIServer*>(&stands);
}

KytAPIUser* ProcessingTest::user() { return testkit::userNotSignedOn(); }

KytAPIMessageProcessing ProcessingTest::make() { return make(*partServices_); }

KytAPIMessageProcessing ProcessingTest::make(KytMAPIPartServices& services) {
  return KytAPIMessageProcessing(header_, server(), user(), &anchors_, services);
}

int writeField(KytAPIMessageProcessing& processing, const HString& part, const HString& name,
               const HString& value) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference = fieldReference(name);
  return processing.writeMessageData(status, part, reference, report, value);
}

HString readField(const KytAPIMessageProcessing& processing, const HString& part,
                  const HString& name) {
  int status = 0;
  KytAPIMessageManipulationReport report;
  KytAPIFieldReference reference = fieldReference(name);
  HString value;
  processing.readMessageData(status, part, reference, report, value);
  return value;
}
