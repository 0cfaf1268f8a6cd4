// Writers of the field definition table (".FDT"): field keys, data areas, subfields and the
// default screen layout of a field, from the expansion of its format.
#pragma once

#include "FieldExpansion.h"
#include "Records.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tablegen {

struct FieldKey {
  HString name;     // "SW" + tag
  HString option;   // the letter, empty for none
  HString category; // message category, type, version and release: empty for a generic field
  HString type;
  HString version;
  HString release;
  int variant = 0;
};

// The order the reader's lookups search by halves: name, option, category, type, variant,
// version, release.
bool keyBefore(const FieldKey& a, const FieldKey& b);

struct FieldScreen {
  HString layoutId; // the screen layout id of the field's screen identifier
  HString label;    // literal in front of a field without option: tag and title
  HString help;     // short fly-over help of its entry items
  // A field with an option letter shows the tag, the letter as its own entry (the view is built
  // again when it changes) and the title.
  HString tag;
  HString option;
  HString title;
  // Subfields (numbered from 1 across the field) chosen from a list: stored value and text.
  std::map<int, StringPairs> choices;
  // Retyped subfields (numbered as choices) whose second keying the comparison exit verifies.
  std::map<int, int> verifyExits;
  // Subfields (numbered as choices) whose prompt list, create literal (kind 4) or fill-active
  // check an exit supplies: its number and control data lines.
  struct ExitCall {
    int exit = 0;
    std::vector<HString> control;
  };
  std::map<int, ExitCall> promptExits;
  std::map<int, ExitCall> createLiterals;
  std::map<int, int> fillActiveExits;
  // Subfields (numbered as choices) whose text edit runs an edit exit on the value shown and
  // read, and those whose prompt opens the window of a prompt window exit.
  std::map<int, int> editExits;
  std::map<int, int> promptWindowExits;
  // Subfields (numbered as choices) whose change determines again the type of the imbedded
  // messages that they decide.
  std::set<int> decidesImbeddedType;
  // Read-only lines below the field that an expansion exit gives for one subfield (none when
  // the subfield is 0).
  struct Expansion {
    int subfield = 0;
    int exit = 0;
    int height = 0;
  };
  Expansion expansion;
};

Record fieldKey(const FieldKey& key);                              // 007
Record subfield(const SubfieldRecords& s);                         // 009
Record dataArea(int first, int last, const DataAreaRecords& area); // 001
// 002 of the expansion; consecutive data areas with the same rules share one 001 record.
Record dataAreaList(const std::vector<DataAreaRecords>& areas);
// 210: the label, then one text edit or list box per subfield (one text edit for a run of lines),
// from column 27 or right of the label.
Record fieldScreenList(const FieldFormat& format, const FieldScreen& screen);
Record screenIdList(const HString& layoutId, const Record& screenList); // 201, one unconditional id
// The whole definition entry: load flag, length, body.
Record fieldDefinitionEntry(const FieldKey& key, const std::vector<DataAreaRecords>& areas,
                            const Record& screens);

// The table; entries are written in key order whatever order they come in.
struct FieldDefinition {
  FieldKey key;
  Record entry;
};
HString fieldDefinitionTable(const std::string& stamp, std::vector<FieldDefinition> definitions);

} // namespace tablegen
