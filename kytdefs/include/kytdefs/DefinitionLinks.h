// The services of neighbouring layers that the screen and field definitions call: check lists
// and prompt lists. Each is a replaceable function, so that the definitions
// load and run before, and without, the layer that owns the service; the owner sets its function
// once it exists.
#pragma once

#include <kytprim/ScreenPrompt.h>

#include <halden/HString.h>
#include <kyt/Export.h>

class CCheckList;
struct CheckContext;
class CPromptList;
class DClientRules;
class DMessage;
class DRelatedDataList;
class DResultList;
class KytAPIFieldReference;

struct DefinitionLinks {
  // Shared sub-rule readers, each the whole shared field at position: 1 read or linked, 0 failed.
  int (*extractCheckList)(CCheckList*& list, HString& text, int& position, HString& error,
                          DClientRules& rules);
  int (*extractPromptList)(CPromptList*& list, HString& text, int& position, HString& error,
                           DClientRules& rules);
  // Runs a check list on a value (empty for the conditions of screens) with the related data
  // collected for it: 0 at a check that ends in error, error set; results receive every outcome.
  int (*runCheckList)(const CCheckList& list, const HString& value, DRelatedDataList& related,
                      const KytAPIFieldReference& reference, const CheckContext& context,
                      HString& error, DResultList& results);
  // Collects the related data a check list names for a value: 1, or 0 with error set.
  int (*collectRelatedData)(const CCheckList& list, const HString& value, DRelatedDataList& related,
                            const KytAPIFieldReference& reference, const CheckContext& context,
                            HString& error);
  int (*fillPromptList)(const CPromptList& list, ScreenPromptList& prompts, const HString& value,
                        DMessage* tree, const KytAPIFieldReference& reference, HString& error);
  int (*hasAPrompt)(const CPromptList& list, DMessage* tree, const KytAPIFieldReference& reference);
};

// The links in force. Check lists are the check rules' own and prompt lists the prompts' own.
KYT_EXPORT DefinitionLinks& definitionLinks();
KYT_EXPORT DefinitionLinks defaultDefinitionLinks();
