// The numbered errors of the processing object and the guard that every operation runs in.
#pragma once

#include <kytcore/KytAPIException.h>

#include <halden/HString.h>

#include <vector>

namespace kytmpap {
inline constexpr char library[] = "kytmpap_";
inline constexpr unsigned long callerError = 1;
inline constexpr unsigned long workError = 2;

enum Number : int {
  nullMember = 1000,
  copyNullMember = 1001,
  assignNullMember = 1002,
  partNotHeld = 1003,
  envelopeSetFailed = 1010,
  copyFailed = 1011,
  assignFailed = 1012,
  createMessageFailed = 1020,
  mapFromMessageFailed = 1021,
  mapToMessageFailed = 1022,
  checkPartFailed = 1030,
  mapPartFromNetFailed = 1031,
  mapPartToNetFailed = 1032,
  relatedDataErase = 1040,
  eraseFailed = 1041,
  relatedDataQuery = 1042,
  queryFailed = 1043,
  relatedDataRead = 1044,
  readFailed = 1045,
  relatedDataWrite = 1046,
  writeFailed = 1047,
  partDataFailed = 1050,
  failedPart = 1051,
  referenceFailed = 1052,
  titleFailed = 1053,
  envelopeCopyFailed = 1060,
  envelopeAssignFailed = 1061,
  envelopeErase = 1070,
  envelopeQuery = 1071,
  envelopeRead = 1072,
  envelopeWrite = 1073,
  envelopeNotDefined = 1074,
  envelopeHeld = 1075,
  createEnvelopeFailed = 1076,
  envelopeNotHeld = 1077,
  deleteEnvelopeFailed = 1078,
  containsEnvelopeFailed = 1079,
  envelopesFailed = 1080,
  enableWindowsFailed = 1085,
  lockWindowsFailed = 1086,
  mappingInformationFailed = 1090,
};

HString text(int number, const std::vector<HString>& inserts = {});
KytAPIMessageProcessingError error(int number, const std::vector<HString>& inserts,
                                   unsigned long errorId);
[[noreturn]] void raise(int number, const std::vector<HString>& inserts = {},
                        unsigned long errorId = workError);

// An error that the guard of the operation hands to the caller as it is.
struct PassedOn {
  KytAPIMessageProcessingError error;
};
[[noreturn]] void raisePassedOn(int number, const std::vector<HString>& inserts,
                                unsigned long errorId);

// Runs the work; whatever fails in it, but an error passed on, becomes the operation's error
// with error id 2.
template <class Work>
auto guarded(int number, const std::vector<HString>& inserts, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (PassedOn& passed) {
    throw passed.error;
  } catch (...) {
  }
  raise(number, inserts, workError);
}

// The same with one insert, which only a failure makes into the error's inserts: the reads and
// writes of a check run pass through here many times each.
template <class Work>
auto guardedWith(int number, const HString& insert, Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (PassedOn& passed) {
    throw passed.error;
  } catch (...) {
  }
  raise(number, {insert}, workError);
}
} // namespace kytmpap
