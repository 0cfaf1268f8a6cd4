// The network rules of one subfield under one network id: how its value is found in the network
// text of its data area and how it is written back.
#pragma once

#include <kytnet/MappingContext.h>
#include <kytnet/Separation.h>

#include <kytprim/Buffer.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class CCheckList;
class CSubfieldNet;
class NetMappingServices;

// The subfield list being written, as the guard of omitted subfields sees it: the rules of its
// subfield number under the network id in use, or null when it has none.
class KYT_EXPORT SubfieldNetLookup {
public:
  virtual ~SubfieldNetLookup();
  virtual const CSubfieldNet* subfieldNet(const HString& networkId, int subfieldNumber) const = 0;
};

class KYT_EXPORT CSubfieldNet : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"011"};
  static constexpr SharedKindName sharedKind = SharedKindName::subfieldNet;

  // 1 read; 0 another record code (no text), a sub-rule failed or a fixed length without pad
  // character (text set).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  // 0 present, 1 absent, 2 an identify check ended in error (text set).
  int isSubfieldPresent(const HString& text, int& cursor, NetMappingServices& services,
                        KytAPIFieldReference& reference, HString& error) const;
  // 1 read, skipped or absent; 0 error with text.
  int mapFromNet(const MappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory,
                 const HString& dataAreaEndSeparator, const HString& endOfFieldSeparator, int& stop,
                 int positionOffset, int& dataFound, int& emptySubfield) const;
  // 1 written or omitted; 0 error with text.
  int mapToNet(const MappingContext& context, HString& text, KytAPIFieldReference& reference,
               int subfieldEndSeparatorsMandatory, int lastSubfieldWithData,
               const HString& dataAreaEndSeparator, const HString& endOfFieldSeparator,
               const SubfieldNetLookup& subfieldList, HSequence<int>& omittedSubfields) const;
  // 1 the text at position is not taken for the omitted subfield omitted; 0 it would be, or a
  // check failed, with text.
  int mustNotMatch(const HString& text, int position, NetMappingServices& services,
                   KytAPIFieldReference& reference, HString& error, int omitted) const;
  int containsStartOrEndSubfieldSeparatorEqualToEndOfFieldSeparator(
      const HString& networkId, const HString& endOfFieldSeparator) const;

  HString startSeparator() const { return startSeparator_.text(this); }
  HString endSeparator() const { return endSeparator_.text(this); }
  std::string_view startSeparatorView() const { return startSeparator_.view(this); }
  std::string_view endSeparatorView() const { return endSeparator_.view(this); }
  HString padCharacter() const { return padCharacter_.text(this); }
  std::string_view padCharacterView() const { return padCharacter_.view(this); }
  HString leadingCharacter() const { return leadingCharacter_.text(this); }
  HString trailingCharacter() const { return trailingCharacter_.text(this); }
  std::string_view leadingCharacterView() const { return leadingCharacter_.view(this); }
  std::string_view trailingCharacterView() const { return trailingCharacter_.view(this); }
  HString editExitControlData() const { return editExitControlData_.text(this); }
  const CBuffer* startSeparatorPointer() const { return startSeparator_.get(this); }
  const CBuffer* endSeparatorPointer() const { return endSeparator_.get(this); }
  const CBuffer* padCharacterPointer() const { return padCharacter_.get(this); }
  const CBuffer* leadingCharacterPointer() const { return leadingCharacter_.get(this); }
  const CBuffer* trailingCharacterPointer() const { return trailingCharacter_.get(this); }
  const CBuffer* editExitControlDataPointer() const { return editExitControlData_.get(this); }
  void setStartSeparatorPointer(const CBuffer* b) { startSeparator_.set(this, b); }
  void setEndSeparatorPointer(const CBuffer* b) { endSeparator_.set(this, b); }
  void setPadCharacterPointer(const CBuffer* b) { padCharacter_.set(this, b); }
  void setLeadingCharacterPointer(const CBuffer* b) { leadingCharacter_.set(this, b); }
  void setTrailingCharacterPointer(const CBuffer* b) { trailingCharacter_.set(this, b); }
  void setEditExitControlDataPointer(const CBuffer* b) { editExitControlData_.set(this, b); }
  const CSeparationList* separationList() const { return separationList_.get(this); }
  void setSeparationList(const CSeparationList* list) { separationList_.set(this, list); }
  // The identify checks.
  const CCheckList* identifyList() const { return identifyList_.get(this); }
  void setIdentifyList(const CCheckList* list) { identifyList_.set(this, list); }
  const CExpressionList* identifyExpressionList() const {
    return identifyExpressionList_.get(this);
  }
  void setIdentifyExpressionList(const CExpressionList* list) {
    identifyExpressionList_.set(this, list);
  }
  int presence() const { return presence_.get(); }
  int lengthIsFixed() const { return lengthIsFixed_.get(); }
  int fixedLength() const { return fixedLength_.get(); }
  int editExitNumber() const { return editExitNumber_.get(); }

private:
  bool hasIdentifyCondition() const;
  // 1 with holds set, or 0 when a check ended in error.
  int identified(const HString& text, int position, NetMappingServices& services,
                 const KytAPIFieldReference& reference, int& holds, HString& error) const;
  // The value taken from the text at cursor: a view into the text, or into room where it is not
  // the text's own characters.
  int readValue(const MappingContext& context, const HString& text, int& cursor,
                KytAPIFieldReference& reference, int subfieldEndSeparatorsMandatory, int& stop,
                int positionOffset, std::string_view& value, HString& room) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(startSeparator_, endSeparator_, presence_, separationList_, lengthIsFixed_,
                    fixedLength_, rightJustified_, padCharacter_, stripLeadingCharacters_,
                    keepOneLeadingCharacter_, leadingCharacter_, stripTrailingCharacters_,
                    trailingCharacter_, alwaysWriteEndSeparator_, editExitNumber_,
                    editExitControlData_, identifyList_, identifyExpressionList_);
  }

private:
  ArenaText startSeparator_;
  ArenaText endSeparator_;
  ArenaSigned presence_;
  ArenaRef<const CSeparationList> separationList_;
  ArenaSigned lengthIsFixed_;
  ArenaSigned fixedLength_;
  ArenaSigned rightJustified_;
  ArenaText padCharacter_;
  ArenaSigned stripLeadingCharacters_;
  ArenaSigned keepOneLeadingCharacter_;
  ArenaText leadingCharacter_;
  ArenaSigned stripTrailingCharacters_;
  ArenaText trailingCharacter_;
  ArenaSigned alwaysWriteEndSeparator_;
  ArenaSigned editExitNumber_;
  ArenaText editExitControlData_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
};

static_assert(sizeof(CSubfieldNet) == 72 && alignof(CSubfieldNet) == 1);
