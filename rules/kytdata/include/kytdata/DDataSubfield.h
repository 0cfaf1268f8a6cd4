// The values of one data area: numbered subfields, each with its text.
#pragma once

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <halden/HSortedCollection.h>
#include <halden/HString.h>
#include <kyt/Export.h>

class CDataAreaList;
class DMessage;

class KYT_EXPORT DDataSubfield {
public:
  explicit DDataSubfield(int number = 0) : number_(number) {}

  int number() const { return number_; }
  const HString& value() const { return value_; }

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int& imbeddedTypesChanged,
            const CDataAreaList* dataAreaRules, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);

private:
  int number_ = 0;
  HString value_;
};

inline int key(const DDataSubfield& item) { return item.number(); }

class KYT_EXPORT DDataSubfieldList : public HKeySortedSet<DDataSubfield, int> {
public:
  DDataSubfieldList() = default;
  DDataSubfieldList(const DDataSubfieldList&) = default;
  DDataSubfieldList& operator=(const DDataSubfieldList& other);
  // Moved, not copied, when a data area is inserted before others or its list grows.
  DDataSubfieldList(DDataSubfieldList&&) noexcept = default;
  DDataSubfieldList& operator=(DDataSubfieldList&&) noexcept = default;

  // number: the subfield the reference names, as its caller has read it already.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           int number) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CDataAreaList* dataAreaRules, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, int number);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);

  int lastNumber() const { return isEmpty() ? 0 : lastElement().number(); }

private:
  void statusReport(KytAPIMessageManipulationReport& report) const {
    report.setLastSubfield(lastNumber());
  }
};

// Line handling shared by the lines modes of the subfield and data area lists.
namespace DDataLines {
constexpr int dataAreaLines = 1;
constexpr int subfieldLines = 2;
// Drops trailing CR LF pairs; text of line breaks only keeps one.
void trimTrailingLineBreaks(HString& data);
// The next line of data from position at (1-based); at moves beyond it.
HString nextLine(const HString& data, std::size_t& at);
} // namespace DDataLines
