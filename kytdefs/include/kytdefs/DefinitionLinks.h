// The services of neighbouring layers that the screen and field definitions call but that are
// built elsewhere: check lists, network id lists, prompt lists, the message screen layout, the character sets of
// the rules being built, the rule exits and the data tree's read. Each is a replaceable function,
// so that the definitions load and run before, and without, the layer that owns the service; the
// owner sets its function once it exists.
#pragma once

#include <halden/HSequence.h>
#include <halden/HString.h>
#include <kyt/Export.h>

#include <vector>

class CBufferPairList;
class CCharacterSetCategoryList;
class CCheckList;
class CFieldCategoryList;
class CMessage;
class CMessageControlList;
class CNetworkIdList;
class CPromptList;
class DClientRules;
class DMessage;
class DResultList;
class KytAPIFieldReference;

// One prompt offered for a field: the value and its description.
struct ScreenPrompt {
  HString value;
  HString description;
};
using ScreenPromptList = std::vector<ScreenPrompt>;

struct DefinitionLinks {
  // Shared sub-rule readers, each the whole shared field at position: 1 read or linked, 0 failed.
  int (*extractCheckList)(CCheckList*& list, HString& text, int& position, HString& error, DClientRules& rules);
  int (*extractNetworkIdList)(CNetworkIdList*& list, HString& text, int& position, HString& error,
                               DClientRules& rules);
  int (*extractPromptList)(CPromptList*& list, HString& text, int& position, HString& error, DClientRules& rules);
  // Runs a check list as the screen choice does (no texts, no related data): 0 at a check that
  // ends in error, error set; results receive every check's outcome.
  int (*runCheckList)(const CCheckList& list, const KytAPIFieldReference& reference, DMessage* tree,
                      HString& error, DResultList& results);
  int (*fillPromptList)(const CPromptList& list, ScreenPromptList& prompts, const HString& value, DMessage* tree,
                        const KytAPIFieldReference& reference, HString& error);
  int (*hasAPrompt)(const CPromptList& list, DMessage* tree, const KytAPIFieldReference& reference);
  // A message screen layout record (never shared) into a new list: 1 read, 0 rejected.
  int (*extractMessageScreenLayout)(CMessageControlList*& layout, HString& text, int& position, HString& error,
                                    DClientRules& rules);
  int (*validateMessageScreenLayout)(const CMessageControlList& layout, const HString& category,
                                     const CMessage& message, HString& error, const HString& layoutId);
  // Loads the default setting tables that the pairs (category, group) name, for an owner of the
  // kind (2 a field entry) at the position: 1 loaded, 0 with error set.
  int (*loadDefaultSettingTables)(const CBufferPairList& pairs, int ownerKind, int position, HString& error,
                                  DClientRules& rules);
  // The field categories of the rules being built, where base fields load; null when none.
  CFieldCategoryList* (*fieldCategories)(DClientRules& rules);
  // The character set categories of the rules being built, null when there are none.
  const CCharacterSetCategoryList* (*characterSetCategories)(DClientRules& rules);
  int (*comparisonExit)(int exit, const HString& controlData, const HString& first, const HString& second,
                        int& equal, HString& error);
  int (*expansionExit)(int exit, const HString& controlData, DMessage* tree, const HString& value,
                       const KytAPIFieldReference& reference, HSequence<HString>& lines, HString& error);
  // Reads one subfield (mode 0) of the field the reference names, at data area and subfield, into
  // value; value stays empty when there is nothing to read.
  void (*readSubfield)(DMessage* tree, const KytAPIFieldReference& reference, int dataArea, int subfield,
                       HString& value);
};

// The links in force. Until its owner sets it, a sub-rule reader takes the shared field whole and
// keeps it unread, a check list passes with no results, a prompt list offers nothing, a message
// layout and an exit fail without a text, and a read gives nothing.
KYT_EXPORT DefinitionLinks& definitionLinks();
KYT_EXPORT DefinitionLinks defaultDefinitionLinks();
