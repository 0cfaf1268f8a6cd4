// The element kinds of the data tree.
#pragma once

#include <kytdata/DDataArea.h>
#include <kytdata/DDataList.h>
#include <kytdata/DDataOccurrence.h>

class CMessage;
class CMessageMessageField;
class CMessageMessageBeginRS;
class CMessageMessageBeginSequence;

// A field: its option letter and data areas. It exists while it has either.
class KYT_EXPORT DDataElementField : public DDataElement {
public:
  DDataElementField* clone() const override { return new DDataElementField(*this); }

  const HString& option() const { return option_; }
  void setOption(const HString& option) { option_ = option; }
  DDataAreaList& dataAreas() { return dataAreas_; }
  const DDataAreaList& dataAreas() const { return dataAreas_; }
  int automaticFillActive() const { return automaticFillActive_; }
  void setAutomaticFillActive(int active) { automaticFillActive_ = active; }
  int isEmpty() const { return option_.isEmpty() && dataAreas_.isEmpty() ? 1 : 0; }

  // The field's data by its layout entry: the option letter (reference option 1) or the data
  // areas of the field rule that the letter chooses.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           const CMessageMessageField* entry) const;
  // The data area rules the letter the field holds chooses under its layout entry, and the data
  // areas they allow: what a caller that reads the field again and again may look up once.
  struct LetterRules {
    const CDataAreaList* dataAreas = nullptr;
    int maximumDataAreas = 0;
  };
  LetterRules letterRules(const CMessageMessageField* entry) const;
  // read with the rules letterRules gave for the letter the field holds now.
  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           const CMessageMessageField* entry, const LetterRules& rules) const;
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const CMessageMessageField* entry) const;
  // query with the rules letterRules gave for the letter the field holds now.
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const CMessageMessageField* entry,
            const LetterRules& rules) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CMessage* definition,
            const CMessageMessageField* entry, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);
  // write with the rules letterRules gave for the letter the field holds now; a write of the
  // letter looks up the rules of the letter it writes.
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CMessage* definition,
            const CMessageMessageField* entry, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, const LetterRules& rules);
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            const CMessage* definition, const CMessageMessageField* entry, DMessage* dataMessage,
            int eraseChangedImbeddedMessages);
  // Turns an alias subfield into its number and checks the data area and subfield against the
  // rules; allowWhole admits data area 0 and subfield 0.
  static int convertSubfieldAliasCheckDataareaAndSubfieldNumber(int& status,
                                                                const CDataAreaList* dataAreaRules,
                                                                KytAPIFieldReference& reference,
                                                                int allowWhole);

  enum Status {
    dataAreaRange = 7,
    subfieldRange = 8,
    optionChangeWithData = 9,
    optionNotAllowed = 10,
    dataBeforeOption = 11
  };

private:
  // A field whose letter is still to be chosen holds no addressable data; one that may stand
  // without a letter, or whose entry names the letter for none, never waits for one.
  bool gated(const CMessageMessageField* entry) const;
  // Reports the letter and the data areas it allows; the data area rules of the letter.
  const CDataAreaList* commonStart(KytAPIMessageManipulationReport& report,
                                   const CMessageMessageField* entry) const;
  void commonStart(KytAPIMessageManipulationReport& report, const LetterRules& rules) const;

  HString option_;
  DDataAreaList dataAreas_;
  int automaticFillActive_ = 0;
};

// A sequence: the elements inside it.
class KYT_EXPORT DDataElementSequence : public DDataElement {
public:
  explicit DDataElementSequence(const CMessageMessageBeginSequence* definition = nullptr)
      : definition_(definition) {}
  DDataElementSequence* clone() const override { return new DDataElementSequence(*this); }

  DDataList& dataList() { return dataList_; }
  const DDataList& dataList() const { return dataList_; }
  const CMessageMessageBeginSequence* definition() const { return definition_; }
  int automaticFillActive() const { return automaticFillActive_; }
  void setAutomaticFillActive(int active) { automaticFillActive_ = active; }
  // Set while the sequence's automatic fill exit runs.
  int& automaticFillGuard() { return automaticFillActive_; }

private:
  DDataList dataList_;
  const CMessageMessageBeginSequence* definition_ = nullptr;
  int automaticFillActive_ = 0;
};

// A repeatable sequence: numbered occurrences, each with its element list. An occurrence without
// data is a missing number, and the number of occurrences is the number of the last one. L, S and
// R are the resolution's levels, already advanced for this repeatable sequence: R is the number
// of its occurrence level.
class KYT_EXPORT DDataElementRS : public DDataElement {
public:
  explicit DDataElementRS(const CMessageMessageBeginRS* definition);
  // For a definition not at hand (tests of the storage): the number alone.
  explicit DDataElementRS(int rsNumber = 0) : rsNumber_(rsNumber) {}
  DDataElementRS* clone() const override { return new DDataElementRS(*this); }

  int rsNumber() const { return rsNumber_; }
  const CMessageMessageBeginRS* definition() const { return definition_; }
  DDataOccurrenceList& occurrences() { return occurrences_; }
  const DDataOccurrenceList& occurrences() const { return occurrences_; }
  int numberOfOccurrences() const { return occurrences_.lastNumber(); }
  int automaticFillActive() const { return automaticFillActive_; }
  void setAutomaticFillActive(int active) { automaticFillActive_ = active; }

  int read(int& status, const KytAPIFieldReference& reference,
           KytAPIMessageManipulationReport& report, HString& data, int mode, int modeValue,
           const CMessage* definition, int L, int S, int R, const DMessage* dataMessage,
           const DResolvedTarget* target = nullptr) const;
  int write(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const HString& data, int mode, int modeValue,
            int& imbeddedTypesChanged, const CMessage* definition, int L, int S, int R,
            DMessage* dataMessage, int eraseChangedImbeddedMessages,
            const DResolvedTarget* target = nullptr);
  int query(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, const CMessage* definition, int L, int S,
            int R, const DMessage* dataMessage, const DResolvedTarget* target = nullptr) const;
  int erase(int& status, const KytAPIFieldReference& reference,
            KytAPIMessageManipulationReport& report, int mode, int modeValue,
            const CMessage* definition, int L, int S, int R, DMessage* dataMessage,
            int eraseChangedImbeddedMessages, const DResolvedTarget* target = nullptr);
  int insertOccurrence(int& status, const KytAPIFieldReference& reference,
                       KytAPIMessageManipulationReport& report, const CMessage* definition, int L,
                       int S, int R, DMessage* dataMessage,
                       const DResolvedTarget* target = nullptr);
  const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels,
                              const DMessage* dataMessage, const CMessage* definition, int L, int S,
                              int R) const;

  enum Status { messageLevelOccurrence = 5, occurrenceRange = 6, imbeddedTypeRefused = 15 };

private:
  // The occurrence number the operation uses: 0 (refused) with the status set below 1.
  int selected(int& status, const KytAPIFieldReference& reference, int L, int R) const;
  // The reference addresses this repeatable sequence itself.
  bool addressesThis(const KytAPIFieldReference& reference, int L) const;
  // The occurrence a read or query goes on into, its report filled; null when the element
  // answers itself, with that answer in result (0 refused, status set; 1 done).
  const DDataList* occurrenceToEnter(int& status, const KytAPIFieldReference& reference,
                                     KytAPIMessageManipulationReport& report, int L, int R,
                                     int& result) const;
  void automaticFill(int kind, int operation, int before, int after,
                     const KytAPIFieldReference& reference, int L, int rsLevels,
                     const CMessage* definition, DMessage* dataMessage);
  void runDefaultSetting(KytAPIMessageManipulationReport& report, int occurrence,
                         const KytAPIFieldReference& reference, int L, int rsLevels,
                         const CMessage* definition, DMessage* dataMessage) const;

  DDataOccurrenceList occurrences_;
  int rsNumber_ = 0;
  const CMessageMessageBeginRS* definition_ = nullptr;
  int automaticFillActive_ = 0;
};

// An imbedded message: its elements, and the definition of its determined type.
class KYT_EXPORT DDataElementImbeddedMessage : public DDataElement {
public:
  DDataElementImbeddedMessage(HString category = HString(), const CMessage* definition = nullptr)
      : category_(std::move(category)), definition_(definition) {}
  DDataElementImbeddedMessage* clone() const override {
    return new DDataElementImbeddedMessage(*this);
  }

  DDataList& dataList() { return dataList_; }
  const DDataList& dataList() const { return dataList_; }
  const HString& category() const { return category_; }
  const CMessage* definition() const { return definition_; }

private:
  DDataList dataList_;
  HString category_;
  const CMessage* definition_ = nullptr;
};
