// The field entry of a screen layout ("521"): places one field of the message with the controls
// of the field's screen definition, and prints it through that definition.
#pragma once


#include <kytprim/BufferList.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class CMessage;
class CMessageControlList;
class CMessageMessageField;
class DClientRules;
struct CheckContext;
class DScreenList;
class KytAPIFieldReference;

class KYT_EXPORT CMessageScreenField : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"521"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 0; }
  // The message layout's entry of the field; null with 2254 when the message index has none.
  const CMessageMessageField* messageField(const CMessage& message, HString& error) const;
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, const CMessageControlList* layout, int& index,
                HString& error) const;
  // The field's controls for the option letter, built into children (the field object rebuilds
  // them when its letter changes): 1 with the lowest line and rightmost column they occupy, or 0
  // with the text.
  int buildControls(const CheckContext& context, const CMessageMessageField& field,
                    KytAPIFieldReference& reference, const HString& option, DScreenList* children,
                    int& lowestLine, int& rightmostColumn, HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;
  // Every field rule of the field has a screen definition for this entry's screen id.
  int validateField(const HString& category, const CMessage& message, HString& error,
                    const HString& layoutId) const;

  HString fieldName() const { return fieldName_.text(this); }
  int position() const { return position_.get(); }
  HString id() const { return id_.text(this); }
  const CBufferList* literalList() const { return literalList_.get(this); }
  const CBuffer* fieldNamePointer() const { return fieldName_.get(this); }
  void setFieldNamePointer(const CBuffer* b) { fieldName_.set(this, b); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* b) { id_.set(this, b); }
  void setLiteralList(const CBufferList* list) { literalList_.set(this, list); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(fieldName_, position_, id_, literalList_); }

private:
  ArenaText fieldName_;
  ArenaSigned position_;
  ArenaText id_;
  ArenaRef<const CBufferList> literalList_;
};

static_assert(sizeof(CMessageScreenField) == 16 && alignof(CMessageScreenField) == 1);
