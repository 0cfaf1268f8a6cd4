// The tables signature of a working storage and its comparison with the host's.
#include <kytproc/KytAPIMessageProcessing.h>
#include <kytproc/KytAPIWorkingStorage.h>

#include "WorkingStorageErrors.h"

#include <kytdata/MessageProcessing.h>

int KytAPIWorkingStorage::rulesSignatureOf(const void* workingStorage, HString& signature,
                                           HString& error) {
  try {
    error = HString();
    // Raised inside the try, so the handler below catches it and raises the same error again: a
    // null storage and a signature() that throws reach the caller alike. The signature argument is
    // not assigned in either case.
    if (!workingStorage) kytmpap::raise(kytmpap::signatureFailed);
    signature = static_cast<const CMessageProcessing*>(workingStorage)->signature();
    return 1;
  } catch (...) {
    kytmpap::raise(kytmpap::signatureFailed);
  }
}

// Three outcomes: 1 for equal signatures, 0 with a text in error when they differ, and an
// exception when the storage is null or its signature cannot be had. So 0 means a real difference,
// not a failed check.
int KytAPIWorkingStorage::checkRulesSignatureOf(const void* workingStorage,
                                                const HString& hostSignature, HString& error) {
  try {
    error = HString();
    if (!workingStorage) kytmpap::raise(kytmpap::signatureCheckFailed);
    if (static_cast<const CMessageProcessing*>(workingStorage)->signature().std() ==
        hostSignature.std())
      return 1;
    error = kytmpap::text(kytmpap::signaturesDiffer);
    return 0;
  } catch (...) {
    kytmpap::raise(kytmpap::signatureCheckFailed);
  }
}

int KytAPIMessageProcessing::getMessageRulesSignature(HString& signature, HString& error) {
  return rulesSignatureOf(workingStorageAddress(), signature, error);
}

int KytAPIMessageProcessing::checkMessageRulesSignature(const HString& hostSignature,
                                                        HString& error) {
  return checkRulesSignatureOf(workingStorageAddress(), hostSignature, error);
}
