// The field-16 block name at a position: the type of the message that holds the field chooses
// the list, read through a reference that carries only the message levels.
#include "CompiledQualifierTables.h"
#include "MessageDataRead.h"

#include <kytrulex/DF16MessageTable.h>
#include <kytrulex/QualifierTableSet.h>

#include <kytprim/KytAPIFieldReference.h>

namespace qualifier_tables {

HString getSWIFTfield16CodeWord(const DQualifierTableSet& set, const KytAPIMessageProcessing& mp,
                                const HString& partName, const KytAPIFieldReference& ref) {
  KytAPIFieldReference message;
  message.setName("message");
  message.messageLevel() = ref.messageLevel();
  HString messageType;
  if (readPartData(mp, partName, message, messageType) == 0) return HString();
  for (int i = 0; i < set.numberOfMessageTypes; ++i) {
    const DF16MessageTable& table = set.blockTables[i];
    if (table.messageType != messageType.view()) continue;
    const int position = ref.position();
    if (position < 1 || position > table.numberOfBlocks) return HString();
    return HString(table.blocks[position - 1]);
  }
  return HString();
}

} // namespace qualifier_tables

HString getSWIFTfield16CodeWord(const KytAPIMessageProcessing& mp, const HString& partName,
                                const KytAPIFieldReference& ref) {
  return qualifier_tables::getSWIFTfield16CodeWord(kytCompiledQualifierTables, mp, partName, ref);
}
