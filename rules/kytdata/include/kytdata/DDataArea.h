// The data of one field: numbered data areas, each with its subfields.
#pragma once

#include <kytdata/DDataSubfield.h>

class KYT_EXPORT DDataArea {
public:
  explicit DDataArea(int number = 0) : number_(number) {}

  int number() const { return number_; }
  const DDataSubfieldList& subfields() const { return subfields_; }
  int isEmpty() const { return subfields_.isEmpty() ? 1 : 0; }

  // subfield: the number of the subfield the reference names, an alias's included.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           int subfield) const {
    return subfields_.read(status, reference, report, data, mode, modeValue, subfield);
  }
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CDataAreaList* dataAreaRules, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, int subfield) {
    return subfields_.write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged,
                            dataAreaRules, dataMessage, eraseChangedImbeddedMessages, subfield);
  }
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const {
    return subfields_.query(status, reference, report);
  }
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue, DMessage* dataMessage,
            int eraseChangedImbeddedMessages) {
    return subfields_.erase(status, reference, report, mode, modeValue, dataMessage,
                            eraseChangedImbeddedMessages);
  }

private:
  int number_ = 0;
  DDataSubfieldList subfields_;
};

inline int key(const DDataArea& item) { return item.number(); }

class KYT_EXPORT DDataAreaList : public HKeySortedSet<DDataArea, int> {
public:
  DDataAreaList() = default;
  DDataAreaList(const DDataAreaList&) = default;
  DDataAreaList& operator=(const DDataAreaList& other);
  // Moves hand the data areas over without copying them.
  DDataAreaList(DDataAreaList&&) noexcept = default;
  DDataAreaList& operator=(DDataAreaList&&) noexcept = default;

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue) const {
    return read(status, reference, report, data, mode, modeValue, reference.subfield().asInt());
  }
  // The same where the caller has read the subfield's number already, an alias's included.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           int subfield) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CDataAreaList* dataAreaRules, DMessage* dataMessage,
            int eraseChangedImbeddedMessages) {
    return write(status, reference, report, data, mode, modeValue, imbeddedTypesChanged,
                 dataAreaRules, dataMessage, eraseChangedImbeddedMessages,
                 reference.subfield().asInt());
  }
  // The same where the caller has read the subfield's number already.
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CDataAreaList* dataAreaRules, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, int subfield);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);

  int lastNumber() const { return isEmpty() ? 0 : lastElement().number(); }

private:
  void statusReport(KytAPIMessageManipulationReport& report) const;
  // Adds data area number when missing and reports the creation.
  DDataArea& ensure(int number, KytAPIMessageManipulationReport& report);
  // Single-mode erase of the reference's subfield in data area number; removes the area when it
  // became empty and tells so in removed.
  int eraseLine(int& status, const KytAPIFieldReference& reference,
                KytAPIMessageManipulationReport& report, int number, DMessage* dataMessage,
                int eraseChangedImbeddedMessages, bool& removed);
};
