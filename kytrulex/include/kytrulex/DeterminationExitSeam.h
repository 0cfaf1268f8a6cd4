// What the message id exits need of the layers that are joined to them later: the customer
// exits (through the exit protocol) and the read of the type field of an enclosing part
// (through the processing object). The default customer leaves every call to the built-in rule,
// and the default reader finds no field, so that the built-in rules run on their own.
#pragma once

#include <halden/HString.h>
#include <kyt/Export.h>

class KytAPIFieldReference;
class KytAPIMessageProcessing;

class KYT_EXPORT DeterminationExitSeam {
public:
  virtual ~DeterminationExitSeam();
  // The customer result: 0 failed, 1 done, 2 run the built-in rule, other values as answered.
  virtual unsigned char customerDetermineMessageId(int exitNumber, const HString& exitControlData,
                                                   const HString& networkText, HString& category,
                                                   HString& messageType, HString& version, HString& release,
                                                   HString& errorText);
  virtual unsigned char customerDetermineImbeddedMessageId(int exitNumber, const HString& exitControlData,
                                                           KytAPIMessageProcessing& processing,
                                                           const HString& partName,
                                                           const KytAPIFieldReference& fieldReference,
                                                           HString& category, HString& messageType, HString& version,
                                                           HString& release, HString& errorText);
  // Reads subfield 1 of data area 1 of field "SW11" at position 1, option 0, at the message and
  // repeatable-sequence levels of fieldReference, from the part: the read's result (non-zero
  // when it read) with the value. Failures the read raises pass to the caller.
  virtual int readImbeddedTypeField(KytAPIMessageProcessing& processing, const HString& partName,
                                    const KytAPIFieldReference& fieldReference, HString& value);
};

// Installs the seam (null restores the default); returns the one replaced (null for the default).
KYT_EXPORT DeterminationExitSeam* setDeterminationExitSeam(DeterminationExitSeam* seam);
KYT_EXPORT DeterminationExitSeam& determinationExitSeam();
