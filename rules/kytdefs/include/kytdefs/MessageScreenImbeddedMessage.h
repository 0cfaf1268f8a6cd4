// The imbedded message entry of a screen layout ("528"): determines the imbedded message's type,
// and builds or prints that message's own screen layout under a reference one message level
// deeper.
#pragma once

#include <kytprim/Buffer.h>
#include <kytprim/RecordKind.h>

#include <halden/HString.h>

class CMessage;
class CMessageControlList;
class CMessageControlPointer;
class DClientRules;
struct CheckContext;
class DScreenList;
class KytAPIFieldReference;

namespace kytmp {
inline constexpr int imbeddedScreenLayoutMissing = 2124;
} // namespace kytmp

class KYT_EXPORT CMessageScreenImbeddedMessage : public CArenaObject {
public:
  static constexpr RecordCode recordCode{"528"};

  int extractData(HString& text, int& position, HString& error, DClientRules& rules);
  int controlType() const { return 8; }
  // The message layout's element of the imbedded message; null with 2254 when the message index
  // has none.
  const CMessageControlPointer* messageImbeddedMessage(const CMessage& message,
                                                       HString& error) const;
  int buildView(const CheckContext& context, const CMessage* message, DScreenList* list,
                KytAPIFieldReference& reference, const CMessageControlList* layout, int& index,
                HString& error) const;
  // The definition the data determine now for the imbedded message that reference addresses
  // (named and placed here): 1 with it (null when the rules hold none), 0 with the
  // determination's text.
  int determineDefinition(const CheckContext& context, const CMessage& message,
                          KytAPIFieldReference& reference, const CMessage*& definition,
                          HString& error) const;
  // Builds the screen layout of the imbedded message of that definition into children under
  // inside, the reference of its own level: 1, or 0 with the lookup's or the build's text (2124
  // when the lookup gives none).
  int buildImbeddedLayout(const CheckContext& context, const CMessage* definition,
                          DScreenList* children, KytAPIFieldReference& inside,
                          HString& error) const;
  int print(HString& out, const CheckContext& context, const CMessage& message,
            KytAPIFieldReference& reference, HString& error, int onlyFieldsWithData,
            const HString& layoutId, const CMessageControlList* layout, int& index) const;

  int position() const { return position_.get(); }
  int useDefaultLayout() const { return useDefaultLayout_.get(); }
  HString id() const { return id_.text(this); }
  const CBuffer* idPointer() const { return id_.get(this); }
  void setIdPointer(const CBuffer* b) { id_.set(this, b); }

  // The members, for the load-time check of an image (ArenaVerifier.h).
  auto arenaMembers() const { return std::tie(position_, useDefaultLayout_, id_); }

private:
  ArenaSigned position_;
  ArenaSigned useDefaultLayout_;
  ArenaText id_;
};

static_assert(sizeof(CMessageScreenImbeddedMessage) == 12 &&
              alignof(CMessageScreenImbeddedMessage) == 1);
