// The default seam of the message id exits: every call goes to the built-in rule.
#include <kytrulex/DeterminationExitSeam.h>

namespace {

DeterminationExitSeam defaultSeam;
// Never null: it starts at the default seam, and the setter puts that seam back when given null.
DeterminationExitSeam* installed = &defaultSeam;

} // namespace

DeterminationExitSeam::~DeterminationExitSeam() = default;

unsigned char DeterminationExitSeam::customerDetermineMessageId(int, const HString&, const HString&, HString&,
                                                                HString&, HString&, HString&, HString&) {
  // The answer 2 leaves the decision to the built-in rule; the exits return any other answer to
  // their caller as it is.
  return 2;
}

unsigned char DeterminationExitSeam::customerDetermineImbeddedMessageId(int, const HString&,
                                                                        KytAPIMessageProcessing&, const HString&,
                                                                        const KytAPIFieldReference&, HString&,
                                                                        HString&, HString&, HString&, HString&) {
  return 2;
}

int DeterminationExitSeam::readImbeddedTypeField(KytAPIMessageProcessing&, const HString&,
                                                 const KytAPIFieldReference&, HString& value) {
  // With 0 and an empty value, the built-in imbedded rule settles on SWIFTCG and XXX.
  value = HString();
  return 0;
}

DeterminationExitSeam* setDeterminationExitSeam(DeterminationExitSeam* seam) {
  // The default seam is reported as null, so handing the result back to this function restores the
  // earlier state. Seams are not deleted here, and one must live as long as it is installed.
  DeterminationExitSeam* previous = installed == &defaultSeam ? nullptr : installed;
  installed = seam ? seam : &defaultSeam;
  return previous;
}

DeterminationExitSeam& determinationExitSeam() { return *installed; }
