// The network rules of a data area under one network id: how the data area is delimited in the
// field's network text, whether it is there, and how its subfields are read and written.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <string_view>

class CCheckList;
class CDataAreaList;
class CSubfieldList;
class NetMappingServices;
struct MappingContext;

// What the data areas of one field keep while the field is read from network text.
struct DataAreaReading {
  int endSeparatorMet = 0;
  int stop = 0;
  int dataFound = 0;
  int pendingNumber = 0;
  int pendingCursor = 0;
  int deferredNumber = 0;
  int deferredCursor = 0;
  int deferredErrorCursor = 0;
  HString deferredError;
  // The text of the data area read last: the next one of the field is read into its room.
  HString dataAreaText;
};

// The arguments that stay the same for every data area of one field being read.
struct DataAreaReadCall {
  const MappingContext& context;
  const HString& text;
  int endOfFieldSeparatorAlwaysChecked;
  const HString& endOfFieldSeparator;
};

// The same for writing.
struct DataAreaWriteCall {
  const MappingContext& context;
  int endOfFieldSeparatorAlwaysChecked;
  const HString& endOfFieldSeparator;
  int lastDataAreaWithData;
  const CDataAreaList* dataAreas;
};

class KYT_EXPORT CDataAreaNet : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"003"};
  static constexpr SharedKindName sharedKind = SharedKindName::dataAreaNet;

  // 1 read; 0 another record code (no text) or a sub-rule failed (its text).
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);

  // 0 present, 1 absent, 2 an identify check ended in error (text set).
  int isDataAreaPresent(const HString& text, int& cursor, NetMappingServices& services,
                        KytAPIFieldReference& reference, HString& error) const;
  // Reads the data area the reference names: 1 read, skipped or absent; 0 error with text.
  int mapFromNet(const DataAreaReadCall& call, int& cursor, KytAPIFieldReference& reference,
                 const CSubfieldList* subfields, DataAreaReading& state) const;
  // The bookkeeping after the subfields of a data area were read: 1 go on, 0 error with text.
  int mapFromNetHasDataBeenFound(int& cursor, KytAPIFieldReference& reference, HString& error,
                                 int endOfFieldSeparatorAlwaysChecked,
                                 const HString& endOfFieldSeparator, int metOnEntry,
                                 DataAreaReading& state, int subfieldsFoundData,
                                 const HString& endOfDataAreaSeparator) const;
  // Writes data areas first..last of a definition: 1 done, 0 error with text.
  int mapToNet(const DataAreaWriteCall& call, HString& text, KytAPIFieldReference& reference,
               int first, int last, const CSubfieldList* subfields, int& endSeparatorMet,
               HSequence<int>& omittedDataAreas) const;
  // 1 the text at position is not taken for the omitted data area; 0 it would be, or a check
  // failed, with text.
  int mustNotMatch(const HString& text, int position, NetMappingServices& services,
                   KytAPIFieldReference& reference, HString& error, int omitted) const;

  HString startOfDataAreaSeparator() const { return startSeparator_.text(this); }
  HString endOfDataAreaSeparator() const { return endSeparator_.text(this); }
  std::string_view startOfDataAreaSeparatorView() const { return startSeparator_.view(this); }
  std::string_view endOfDataAreaSeparatorView() const { return endSeparator_.view(this); }
  const CBuffer* startOfDataAreaSeparatorPointer() const { return startSeparator_.get(this); }
  const CBuffer* endOfDataAreaSeparatorPointer() const { return endSeparator_.get(this); }
  void setStartOfDataAreaSeparatorPointer(const CBuffer* b) { startSeparator_.set(this, b); }
  void setEndOfDataAreaSeparatorPointer(const CBuffer* b) { endSeparator_.set(this, b); }
  // The identify checks.
  const CCheckList* identifyList() const { return identifyList_.get(this); }
  void setIdentifyList(const CCheckList* list) { identifyList_.set(this, list); }
  const CExpressionList* identifyExpressionList() const {
    return identifyExpressionList_.get(this);
  }
  void setIdentifyExpressionList(const CExpressionList* list) {
    identifyExpressionList_.set(this, list);
  }
  int subfieldEndSeparatorsMandatory() const { return subfieldEndSeparatorsMandatory_.get(); }
  int presence() const { return presence_.get(); }
  int alwaysWriteEndOfDataAreaSeparator() const { return alwaysWriteEnd_.get(); }

private:
  bool hasIdentifyCondition() const;
  // Reads the subfields in sub (the data area's own text or the whole text) from local.
  int readSubfields(const DataAreaReadCall& call, const HString& sub, int& local,
                    KytAPIFieldReference& reference, const CSubfieldList* subfields,
                    const HString& end, int positionOffset, int& found) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(startSeparator_, endSeparator_, subfieldEndSeparatorsMandatory_, presence_,
                    alwaysWriteEnd_, identifyList_, identifyExpressionList_);
  }

private:
  ArenaText startSeparator_;
  ArenaText endSeparator_;
  ArenaSigned subfieldEndSeparatorsMandatory_;
  ArenaSigned presence_;
  ArenaSigned alwaysWriteEnd_;
  ArenaRef<const CCheckList> identifyList_;
  ArenaRef<const CExpressionList> identifyExpressionList_;
};

static_assert(sizeof(CDataAreaNet) == 28 && alignof(CDataAreaNet) == 1);
