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
  int position = 1;          // its n-th entry of that name in the layout
  bool withoutOption = false; // the field may stand without an option letter
  HString options;           // the letters allowed, ascending
  bool optional = false;
};

struct MessageDefinition {
  HString type;
  HString version;
  HString release;
  HString title;
  bool dataEntry = true;
  std::vector<LayoutField> fields;
  StringPairs defaultSettings; // (default setting table, group) applied on create
};

Record messageKey(const HString& type, const HString& version, const HString& release); // 501
Record layoutFieldEntry(const LayoutField& f); // 511
// 504: one entry per field, (position, name) to its layout position, in key order.
Record messageIndex(const std::vector<LayoutField>& fields);
Record messageLayout(const std::vector<LayoutField>& fields); // 510
// Records of a message's network and screen layouts (not yet part of the table: the message
// reader takes empty network and screen id lists so far).
Record networkField(const HString& name, int position, const HString& networkId, const HString& startWithoutOption,
                    const HString& startWithOption, const HString& end, int presence); // 541
Record networkLiteral(const HString& literal); // 544, escaped text
Record screenField(const HString& name, int position, const HString& screenId); // 521

Record messageDefinitionEntry(const MessageDefinition& m, const HString& screenLayout, const HString& networkId);
// Definitions in ascending (type, version, release) whatever order they come in.
HString messageDefinitionTable(const std::string& stamp, std::vector<MessageDefinition> messages,
                               const HString& title, const HString& screenLayout, const HString& networkId);

} // namespace tablegen
