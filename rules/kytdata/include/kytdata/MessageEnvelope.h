// The envelope table of the rules: the envelopes a message can carry, sorted by identifier.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <istream>

class DClientRules;

class KYT_EXPORT CMessageEnvelope : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"550"};

  // The record code and the identifier; 0 without a text for another code.
  int extractKey(HString& table, int& position, HString& error, DClientRules& rules);
  // The rest of the record; the envelope's message must exist and must not allow data entry.
  int extractData(HString& table, int& position, HString& error, DClientRules& rules);

  HString envelopeId() const { return envelopeId_.text(this); }
  HString menuTitle() const { return menuTitle_.text(this); }
  HString category() const { return category_.text(this); }
  HString messageType() const { return messageType_.text(this); }
  HString getKey() const { return envelopeId(); }
  const CBuffer* envelopeIdPointer() const { return envelopeId_.get(this); }
  const CBuffer* menuTitlePointer() const { return menuTitle_.get(this); }
  const CBuffer* categoryPointer() const { return category_.get(this); }
  const CBuffer* messageTypePointer() const { return messageType_.get(this); }
  void setEnvelopeIdPointer(const CBuffer* b) { envelopeId_.set(this, b); }
  void setMenuTitlePointer(const CBuffer* b) { menuTitle_.set(this, b); }
  void setCategoryPointer(const CBuffer* b) { category_.set(this, b); }
  void setMessageTypePointer(const CBuffer* b) { messageType_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(envelopeId_, menuTitle_, category_, messageType_); }

private:
  ArenaText envelopeId_;
  ArenaText menuTitle_;
  ArenaText category_;
  ArenaText messageType_;
};

static_assert(sizeof(CMessageEnvelope) == 16 && alignof(CMessageEnvelope) == 1);

class KYT_EXPORT CMessageEnvelopeList : public CArenaList<CMessageEnvelope> {
public:
  // Opens "<directory>/<category>.EDT" and reads its first line.
  int loadTable(const HString& category, HString& error, DClientRules& rules);
  int get(const HString& category, std::istream& stream, HString& error, DClientRules& rules);
  // The table text itself (the file's first line).
  int getText(const HString& category, HString& line, HString& error, DClientRules& rules);

  const CMessageEnvelope* elementWithKey(const CBuffer& key) const;
  CMessageEnvelope* elementWithKey(const CBuffer& key);
  int containsElementWithKey(const CBuffer& key) const { return elementWithKey(key) ? 1 : 0; }
  // The definition of an envelope ID: as it stands in the table, else in upper case (the tables
  // keep IDs as written, such as "envTelex"); null when neither is there.
  const CMessageEnvelope* definitionOf(const HString& envelopeId) const;
  int isAnEnvelope(const HString& category, const HString& messageType) const;
};

static_assert(sizeof(CMessageEnvelopeList) == 4 && alignof(CMessageEnvelopeList) == 1);
