// The prompts of a field (records "192" in a list "193"): the code words of a table, or what the
// prompt exit supplies, each limited by an optional perform-only-when condition.
#pragma once

#include <kytprim/ArenaList.h>
#include <kytprim/Buffer.h>
#include <kytprim/BufferPair.h>
#include <kytprim/RecordKind.h>
#include <kytprim/ScreenPrompt.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
class CExpressionList;
class DClientRules;
class KytAPIFieldReference;
struct CheckContext;

class KYT_EXPORT CPrompt : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"192"};

  // 1 read, 0 another record code (no text) or a code word table that cannot be had (text set).
  int extractData(HString& text, int& position, HString& errorText, DClientRules& rules);
  // 1 when the prompt applies to the field at the reference.
  int hasAPrompt(const CheckContext& context, const KytAPIFieldReference& reference) const;
  // Appends the prompt's values: 0 failed (errorText set), 1 done, 2 as the exit answered.
  int fillPromptList(ScreenPromptList& prompts, const HString& value, const CheckContext& context,
                     const KytAPIFieldReference& reference, HString& errorText) const;

  int exitFlag() const { return exitFlag_.get(); }
  int exitNumber() const { return exitNumber_.get(); }
  const CBufferPairList* codeWordsList() const { return codeWords_.get(this); }
  void setCodeWordsList(const CBufferPairList* list) { codeWords_.set(this, list); }
  CCheckList* performOnlyWhenList() const { return checks_.get(this); }
  void setPerformOnlyWhenList(CCheckList* list) { checks_.set(this, list); }
  CExpressionList* performOnlyWhenExpressionList() const { return condition_.get(this); }
  void setPerformOnlyWhenExpressionList(CExpressionList* list) { condition_.set(this, list); }
  const CBuffer* userExitControlDataPointer() const { return controlData_.get(this); }
  void setUserExitControlDataPointer(const CBuffer* buffer) { controlData_.set(this, buffer); }
  HString userExitControlData() const { return controlData_.text(this); }

private:
  // -1 the condition holds nowhere here (or a check failed, error set), 0 false, 1 true.
  int applies(const HString& value, const CheckContext& context,
              const KytAPIFieldReference& reference, HString& errorText) const;

public:
  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const {
    return std::tie(exitFlag_, exitNumber_, controlData_, codeWords_, checks_, condition_);
  }

private:
  ArenaSigned exitFlag_;
  ArenaSigned exitNumber_;
  ArenaText controlData_;
  ArenaRef<const CBufferPairList> codeWords_;
  ArenaRef<CCheckList> checks_;
  ArenaRef<CExpressionList> condition_;
};

class KYT_EXPORT CPromptList : public CRecordList<CPromptList, CPrompt> {
public:
  static constexpr RecordCode recordCode{"193"};
  static constexpr SharedKindName sharedKind = SharedKindName::promptList;

  int hasAPrompt(const CheckContext& context, const KytAPIFieldReference& reference) const;
  // Every prompt fills in order; the first that fails ends the fill with 0.
  int fillPromptList(ScreenPromptList& prompts, const HString& value, const CheckContext& context,
                     const KytAPIFieldReference& reference, HString& errorText) const;
};

static_assert(sizeof(CPrompt) == 24 && alignof(CPrompt) == 1);
static_assert(sizeof(CPromptList) == 4 && alignof(CPromptList) == 1);
