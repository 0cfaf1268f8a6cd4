// The literal and edit entries of a network layout: a fixed text that is skipped when read and
// written as it stands, and the call of a network edit exit at that point of the text.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>
#include <kyt/Export.h>

struct LayoutMappingContext;

class KYT_EXPORT CMessageNetLiteral : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"544"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // 1 the literal was at the cursor and is passed; 0 with 2141.
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 5; }

  HString literal() const { return literal_.text(this); }
  const CBuffer* literalPointer() const { return literal_.get(this); }
  void setLiteralPointer(const CBuffer* b) { literal_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(literal_); }

private:
  ArenaText literal_;
};

class KYT_EXPORT CMessageNetEdit : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"548"};

  // Also enters the exit in the loading context's exit report.
  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  // The exit's answer: 1 done, 0 failed with text (2236/2237 for an exit that does not exist).
  int mapFromNet(const LayoutMappingContext& context, const HString& text, int& cursor,
                 KytAPIFieldReference& reference, int& index) const;
  int mapToNet(const LayoutMappingContext& context, HString& text, KytAPIFieldReference& reference,
               int& index) const;
  int controlType() const { return 9; }

  int exitNumber() const { return exitNumber_.get(); }
  HString exitControlData() const { return exitControlData_.text(this); }
  const CBuffer* exitControlDataPointer() const { return exitControlData_.get(this); }
  void setExitControlDataPointer(const CBuffer* b) { exitControlData_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(exitNumber_, exitControlData_); }

private:
  ArenaSigned exitNumber_;
  ArenaText exitControlData_;
};

static_assert(sizeof(CMessageNetLiteral) == 4 && alignof(CMessageNetLiteral) == 1);
static_assert(sizeof(CMessageNetEdit) == 8 && alignof(CMessageNetEdit) == 1);
