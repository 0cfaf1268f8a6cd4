// Writers of the message definition table (".MDT"): message keys, the index, the message layout
// of field entries, and the table in key order.
#pragma once

#include "Records.h"

#include <string>
#include <vector>

namespace tablegen {

struct LayoutField {
  HString fieldCategory;
  HString name;
  int position = 1;           // its n-th entry of that name in the layout
  bool withoutOption = false; // the field may stand without an option letter
  HString options;            // the letters allowed, ascending
  bool optional = false;
  bool retype = false; // a definition of the field has subfields keyed again
  HString itemTag;     // in a tagged text: the tag that opens its item (":MID:")
};

// A message imbedded in another: its type is subfield 1 of data area 1 of the type field of the
// enclosing message, its category the prefix and the type's first character. It stands in the
// network text between its separators, in its own type's default network form.
struct ImbeddedEntry {
  HString typeField;
  HString categoryPrefix;
  bool mandatoryFieldsOptional = false;
  bool noCrossFieldChecks = false;
  HString networkStart;
  HString networkEnd;
  // The network layout of the imbedded type that its text takes; empty for the type's default.
  HString network;
};

// One entry of a message layout: a field, the begin or end of a repeatable sequence ("rs") or a
// sequence, by number, or an imbedded message ("message"), by number.
struct LayoutEntry {
  enum Kind { field, beginRS, endRS, beginSequence, endSequence, imbeddedMessage } kind = field;
  ImbeddedEntry imbedded; // kind imbeddedMessage, with number and optional
  LayoutField fieldEntry; // kind field
  int number = 0;         // sequence number of a begin or end entry, imbedded message number
  int partner = 0;        // layout position of the matching end or begin entry
  int minimum = 0;        // begin RS
  int maximum = 0;
  bool optional = false; // begin sequence, imbedded message
  HString title;         // begin entries: shown and printed with the sequence
  // Begin entries: the field-16 block the sequence is, there when its text starts with ":16R:"
  // and the name; empty for the others.
  HString block;
  // The sequences around the entry, outermost first: (repeatable, number).
  std::vector<std::pair<bool, int>> enclosing;
  // A begin sequence of header fields that is a service message's block 4 ("4"), in place of the
  // text; empty for the blocks found by their place.
  HString networkBlock;
  // Fields and begin entries: the automatic fill while creating, its exit number (0 none) and
  // control data lines.
  int autoFillExit = 0;
  std::vector<HString> autoFillControl;
};

struct MessageDefinition {
  HString type;
  HString version;
  HString release;
  HString title;
  bool dataEntry = true;
  std::vector<LayoutEntry> entries;
  StringPairs defaultSettings;          // (default setting table, group) applied on create
  std::vector<Record> crossFieldChecks; // the cross-field condition list
  std::vector<Record> crossCheckRules;  // over the results of crossFieldChecks
  // Related data and envelopes: the kind word of ":ZANTO:<word>" and 0xFF that heads the text;
  // empty for the network's messages.
  HString taggedText;
  // Cross-field rules that hold in every occurrence of one repeatable sequence: its conditions
  // and the rules over them, run once per occurrence with the occurrence's levels at hand.
  struct RSCrossChecks {
    int rs = 0;
    std::vector<Record> conditions;
    std::vector<Record> rules;
  };
  std::vector<RSCrossChecks> rsCrossChecks; // in the order of the source
};

Record messageKey(const HString& type, const HString& version, const HString& release); // 501
Record layoutFieldEntry(const LayoutField& f, int autoFillExit = 0,
                        const std::vector<HString>& autoFillControl = {}); // 511
// Entries of fields only, at the top level.
std::vector<LayoutEntry> topLevel(const std::vector<LayoutField>& fields);
Record layoutEntry(const LayoutEntry& e); // 511, 512, 513, 514, 515 or 516
// 504: one entry per field, repeatable sequence, sequence and imbedded message, (number, name) to
// its layout position, in key order.
Record messageIndex(const std::vector<LayoutEntry>& entries);
Record messageLayout(const std::vector<LayoutEntry>& entries); // 510
// Records of a message's network and screen layouts.
Record networkField(const HString& name, int position, const HString& networkId,
                    const HString& startWithoutOption, const HString& startWithOption,
                    const HString& end, int presence,
                    const HString& emptyOption = HString());                    // 541
Record networkLiteral(const HString& literal);                                  // 544, escaped text
Record screenField(const HString& name, int position, const HString& screenId); // 521

// copyNetwork: the id of a second network layout of the text block's fields alone, the form a
// copy of the message takes inside another; empty for none.
Record messageDefinitionEntry(const MessageDefinition& m, const HString& screenLayout,
                              const HString& networkId, const HString& copyNetwork = HString());
// Definitions in ascending (type, version, release) whatever order they come in.
HString messageDefinitionTable(const std::string& stamp, std::vector<MessageDefinition> messages,
                               const HString& title, const HString& screenLayout,
                               const HString& networkId, const HString& copyNetwork = HString());

} // namespace tablegen
