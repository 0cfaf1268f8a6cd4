// What the layers above the data tree use of one message part's data: access by field reference
// with status codes and a report, RS numbers, the governing definition, and the flags that tell
// nested calls what is under way. The fake tree and the real one both answer it, and both pass
// the contract test of MessageTreeContract.h.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSequence.h>
#include <halden/HString.h>

namespace testkit {

class MessageTree {
public:
  // The request kind of the screen being built.
  enum RequestType { create = 0, display = 1, edit = 2, retype = 3, authorize = 4, dispatch = 8 };

  virtual ~MessageTree() = default;

  // Every access sets status 0 and clears the report on entry, returns 1 done (also when there
  // was nothing to do) or 0 refused with the status set.
  virtual int read(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report, HString& data, int mode,
                   int modeValue) const = 0;
  virtual int write(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, const HString& data, int mode,
                    int modeValue, int eraseChangedImbeddedMessages) = 0;
  virtual int query(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report) const = 0;
  virtual int erase(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, int mode, int modeValue,
                    int eraseChangedImbeddedMessages) = 0;
  virtual int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                               KytAPIMessageManipulationReport& report) = 0;
  // The numbers of the repeatable sequences that enclose the "rs" the reference names; 0 and the
  // numbers unchanged when there is no such definition or entry.
  virtual int getRSNumbers(const KytAPIFieldReference& reference,
                           HSequence<int>& numbers) const = 0;
  // The message type of the definition that governs the message at those levels; empty when no
  // imbedded message is there.
  virtual HString messageRule(const KytAPIFieldReference::MessageLevelList& levels) const = 0;

  virtual int hasChanged() const = 0;
  virtual int defaultSettingActive() const = 0;
  virtual void setDefaultSettingActive(int active) = 0;
  virtual int mappingFromNetActive() const = 0;
  virtual int requestType() const = 0;
};

} // namespace testkit
