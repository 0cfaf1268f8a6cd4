// The walk of a whole rules image. The classes name their members (arenaMembers); the few whose
// layout the members do not tell, elements behind a header or a reference typed by a kind, are
// walked here through their own readers.
#include <kytdata/RulesImage.h>

#include <kytdata/MessageApplication.h>
#include <kytdata/MessageEnvelope.h>
#include <kytdata/Rules.h>

#include <kytcheck/CheckList.h>
#include <kytcheck/CheckPointer.h>
#include <kytcheck/CodeWordTable.h>
#include <kytcheck/CrossCheckRule.h>
#include <kytcheck/RSCrossCheck.h>

#include <kytdefs/DataArea.h>
#include <kytdefs/DefaultSetting.h>
#include <kytdefs/Field.h>
#include <kytdefs/FieldCategoryList.h>
#include <kytdefs/FieldScreen.h>
#include <kytdefs/FieldScreenList.h>
#include <kytdefs/Message.h>
#include <kytdefs/MessageControl.h>
#include <kytdefs/MessageDetermination.h>
#include <kytdefs/MessageDeterminationInstructionList.h>
#include <kytdefs/MessageImbeddedMessage.h>
#include <kytdefs/MessageIndex.h>
#include <kytdefs/MessageList.h>
#include <kytdefs/MessageMessageField.h>
#include <kytdefs/MessageScreenField.h>
#include <kytdefs/MessageScreenImbeddedMessage.h>
#include <kytdefs/MessageScreenNetCond.h>
#include <kytdefs/MessageScreenRS.h>
#include <kytdefs/MessageScreenSequence.h>
#include <kytdefs/MessageSequenceEntries.h>
#include <kytdefs/Prompt.h>
#include <kytdefs/RelatedExpansionControl.h>
#include <kytdefs/ScreenId.h>
#include <kytdefs/Subfield.h>

#include <kytnet/DataAreaNet.h>
#include <kytnet/MessageNetField.h>
#include <kytnet/MessageNetImbeddedMessage.h>
#include <kytnet/MessageNetLiteral.h>
#include <kytnet/MessageNetRS.h>
#include <kytnet/MessageNetSequence.h>
#include <kytnet/NetworkId.h>
#include <kytnet/Separation.h>
#include <kytnet/SubfieldNet.h>

#include <kytprim/ArenaVerifier.h>
#include <kytprim/BufferList.h>
#include <kytprim/BufferPair.h>
#include <kytprim/CharacterSet.h>
#include <kytprim/CharacterSetCategory.h>
#include <kytprim/DataStringExpression.h>
#include <kytprim/ExpressionList.h>
#include <kytprim/IntegerList.h>
#include <kytprim/MessageLevel.h>
#include <kytprim/PositionExpression.h>

// The entry of a layout, typed by its tag; a tag that no reader writes holds no entry.
void verifyArenaObject(ArenaVerifier& verifier, const CMessageControlPointer& pointer) {
  const void* entry = pointer.entry();
  if (!entry) return;
  auto as = [&](auto* typed) { verifier.reached(&pointer, static_cast<decltype(typed)>(entry)); };
  switch (pointer.tag()) {
    case messageBeginRSTag:
      return as(static_cast<const CMessageMessageBeginRS*>(nullptr));
    case messageEndRSTag:
      return as(static_cast<const CMessageMessageEndRS*>(nullptr));
    case messageBeginSequenceTag:
      return as(static_cast<const CMessageMessageBeginSequence*>(nullptr));
    case messageEndSequenceTag:
      return as(static_cast<const CMessageMessageEndSequence*>(nullptr));
    case messageFieldTag:
      return as(static_cast<const CMessageMessageField*>(nullptr));
    case messageImbeddedMessageTag:
      return as(static_cast<const CMessageMessageImbeddedMessage*>(nullptr));
    case screenNetCondTag:
      return as(static_cast<const CMessageScreenNetCond*>(nullptr));
    case screenNetLabelTag:
      return as(static_cast<const CMessageScreenNetLabel*>(nullptr));
    case screenBeginRSTag:
      return as(static_cast<const CMessageScreenBeginRS*>(nullptr));
    case screenEndRSTag:
      return as(static_cast<const CMessageScreenEndRS*>(nullptr));
    case screenBeginSequenceTag:
      return as(static_cast<const CMessageScreenBeginSequence*>(nullptr));
    case screenEndSequenceTag:
      return as(static_cast<const CMessageScreenEndSequence*>(nullptr));
    case screenFieldTag:
      return as(static_cast<const CMessageScreenField*>(nullptr));
    case screenImbeddedMessageTag:
      return as(static_cast<const CMessageScreenImbeddedMessage*>(nullptr));
    case netBeginRSTag:
      return as(static_cast<const CMessageNetBeginRS*>(nullptr));
    case netEndRSTag:
      return as(static_cast<const CMessageNetEndRS*>(nullptr));
    case netBeginSequenceTag:
      return as(static_cast<const CMessageNetBeginSequence*>(nullptr));
    case netEndSequenceTag:
      return as(static_cast<const CMessageNetEndSequence*>(nullptr));
    case netFieldTag:
      return as(static_cast<const CMessageNetField*>(nullptr));
    case netLiteralTag:
      return as(static_cast<const CMessageNetLiteral*>(nullptr));
    case netImbeddedMessageTag:
      return as(static_cast<const CMessageNetImbeddedMessage*>(nullptr));
    case netEditTag:
      return as(static_cast<const CMessageNetEdit*>(nullptr));
    default:
      verifier.fail(&pointer);
  }
}

// The entries lie behind the count and the release character; the walks jump between the begin
// and end entries by the positions these store, so those must match once the entries are sound.
void verifyArenaObject(ArenaVerifier& verifier, const CMessageControlList& list) {
  verifier.reached(&list, list.releaseCharacterPointer());
  if (!verifier.holdsElements<CMessageControlPointer>(&list, list.elementAtPosition(1),
                                                      list.count()))
    return;
  int before = verifier.failures();
  for (int i = 1; i <= list.count(); ++i) verifier.inlineObject(*list.elementAtPosition(i));
  // Every entry reached lies in the image now, so the brackets can be read.
  if (verifier.failures() == before && !list.bracketsMatch()) verifier.fail(&list);
}

void verifyArenaObject(ArenaVerifier& verifier, const CMessageList& list) {
  verifier.reached(&list, list.categoryTitlePointer());
  verifier.reached(&list, list.defaultSettingRules());
  if (!verifier.holdsElements<CMessage>(&list, list.elementAtPosition(1), list.count())) return;
  for (int i = 1; i <= list.count(); ++i) verifier.inlineObject(*list.elementAtPosition(i));
}

void verifyArenaObject(ArenaVerifier& verifier, const CDefaultSettingList& list) {
  verifier.reached(&list, list.relatedList());
  if (!verifier.holdsElements<CDefaultSettingPointer>(&list, list.elementAtPosition(1),
                                                      list.count()))
    return;
  for (int i = 1; i <= list.count(); ++i) verifier.inlineObject(*list.elementAtPosition(i));
}

void verifyArenaObject(ArenaVerifier& verifier, const CDefaultSettingPointer& pointer) {
  verifier.reached(&pointer, pointer.defaultSettingByExpression());
  verifier.reached(&pointer, pointer.defaultSettingByUserExit());
}

void verifyArenaObject(ArenaVerifier& verifier, const CMessageDeterminationPointer& pointer) {
  verifier.reached(&pointer, pointer.messageDeterminationByInstruction());
  verifier.reached(&pointer, pointer.messageDeterminationByUserExit());
}

void verifyArenaObject(ArenaVerifier& verifier,
                       const CMessageDeterminationInstructionPointer& pointer) {
  using Kind = CMessageDeterminationInstructionPointer::Kind;
  int kind = pointer.instructionKind();
  if (kind < Kind::data || kind > Kind::scan) return verifier.fail(&pointer);
  verifier.reached(&pointer, pointer.messageDeterminationInstructionData());
  verifier.reached(&pointer, pointer.messageDeterminationInstructionIf());
  verifier.reached(&pointer, pointer.messageDeterminationInstructionLabel());
  verifier.reached(&pointer, pointer.messageDeterminationInstructionScan());
}

void verifyArenaObject(ArenaVerifier& verifier, const CNetworkId& id) {
  verifier.reached(&id, id.idPointer());
  if (!id.hasRule()) return;
  if (id.ruleKind() < CNetworkId::messageLayout || id.ruleKind() > CNetworkId::subfield)
    return verifier.fail(&id);
  verifier.reached(&id, id.messageNetworkList());
  verifier.reached(&id, id.dataAreaNet());
  verifier.reached(&id, id.subfieldNet());
}

void verifyArenaObject(ArenaVerifier& verifier, const CSeparationPointer& pointer) {
  int kind = pointer.separationKind();
  if (kind < CSeparationPointer::length || kind > CSeparationPointer::user)
    return verifier.fail(&pointer);
  verifier.reached(&pointer, pointer.separationLength());
  verifier.reached(&pointer, pointer.separationCharacter());
  verifier.reached(&pointer, pointer.separationSet());
  verifier.reached(&pointer, pointer.separationAll());
  verifier.reached(&pointer, pointer.separationUser());
}

void verifyArenaObject(ArenaVerifier& verifier, const CScreenId& id) {
  verifier.inlineObject(static_cast<const CScreenIdId&>(id));
  verifier.reached(&id, id.fieldScreenList());
  verifier.reached(&id, id.messageScreenList());
  verifier.reached(&id, id.onlyUsedWhenList());
  verifier.reached(&id, id.onlyUsedWhenExpressionList());
}

bool verifyRulesImage(const CRules& root, std::size_t length, std::size_t& badOffset) {
  ArenaVerifier verifier(&root, length);
  if (verifier.verifyImage(root)) return true;
  badOffset = verifier.firstBadOffset();
  return false;
}
