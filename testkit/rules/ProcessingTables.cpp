#include <testkit/ProcessingTables.h>

#include <kytprim/KytAPIFieldReference.h>
#include <kytprim/KytAPIMPMessageError.h>
#include <kytprim/KytAPIMessageManipulationReport.h>

#include <kytdata/DMessage.h>
#include <kytdata/Rules.h>

#include <kytdefs/Message.h>

#include <stdexcept>

namespace testkit {

namespace {

// 0xFF occurs neither in ASCII nor in valid UTF-8, so ordinary item text cannot contain it by
// accident.
constexpr char separator = '\xFF';

// Envelopes: the network's envelope messages; related data: one message with a reference field,
// and one the reference is read from its message name.
constexpr char ownTables[] = R"(kind: fields
category: RELF
network: SWIFT
screen: SCREEN
fields:
  - name: MRDMREF
    title: Message reference
    format: 16x
  - name: MRDNOTE
    title: Note
    format: 35x
  - name: MRDMREFE
    title: Message reference on the host
    format: 16x
  - name: MRDPRINT
    title: Printed
    format: 3x
  - name: MRDACKN
    title: Acknowledgement
    format: 2000x
  - name: MRDACKNE
    title: Acknowledgement on the host
    format: 2000x
  - name: MRDCOMMT
    title: Comment
    format: 50*65x
  - name: MRDXACKS
    title: Acknowledgement headline
    format: 200x
  - name: MRDXACKE
    title: Acknowledgement explanation
    format: 60*65x
  - name: IMBCAT
    title: Imbedded category
    format: 8x
  - name: IMBMT
    title: Imbedded message type
    format: 8x
  - name: TOVRIAM
    title: IAM identifier
    format: 30x
---
kind: messages
category: ZANTOINT
title: Related data with their status
fieldCategory: RELF
screen: SCREEN
network: SWIFT
messages:
  - type: "MRELDATO"
    title: Related data of an output message
    dataEntry: "false"
    fields:
      - O MRDMREF
      - O MRDPRINT
      - O MRDACKN
      - O MRDCOMMT
      - O MRDXACKS
      - O MRDXACKE
      - O IMBCAT
      - O IMBMT
  - type: "MRELDATE"
    title: Related data on the host
    dataEntry: "false"
    fields:
      - O MRDMREFE
      - O MRDACKNE
      - O MRDCOMMT
  - type: "PEXIL"
    title: Interbank envelope
    dataEntry: "false"
    fields:
      - O TOVRIAM
---
kind: messages
category: RELDATA
title: Related data
fieldCategory: RELF
screen: SCREEN
network: SWIFT
messages:
  - type: "MRELDATO"
    title: Related data of an output message
    dataEntry: "false"
    fields:
      - O MRDMREF
      - O MRDNOTE
  - type: "MRELDATQ"
    title: Related data without a reference
    dataEntry: "false"
    fields:
      - O MRDNOTE
  - type: "MRELDATE"
    title: Related data that lack their reference field
    dataEntry: "false"
    fields:
      - O MRDNOTE
---
kind: messages
category: SWIFTENV
title: Envelopes
fieldCategory: SWIFTF
screen: SCREEN
network: SWIFT
messages:
  - type: "TLX"
    title: Telex envelope
    dataEntry: "false"
    fields:
      - O SW20
---
kind: envelopes
category: ENVELOPE
stamp: "ENVSTAMP0001"
envelopes:
  - id: TELEX
    menuTitle: Telex
    category: SWIFTENV
    type: "TLX"
  - id: EXTR
    menuTitle: Extra
    category: SWIFTENV
    type: "TLX"
  - id: ZZZ
    menuTitle: Last
    category: SWIFTENV
    type: "TLX"
  - id: ENVTELEX
    menuTitle: Telex envelope
    category: SWIFTENV
    type: "TLX"
---
kind: application
file: RULESAPP.ADT
stamp: "appstamp0001"
characterSetCategories: [CHARSETS]
applications:
  - id: SWIFTFIN
    title: Interbank network messages
    categories: [SWIFTC1, SWIFTENV, RELDATA, ZANTOINT]
determinationTables: [DETERMIN]
envelopeTable: ENVELOPE
)";

// Empty items between separators are kept, because mapFromNet counts them in its position. Only an
// empty tail is dropped: with "|" for the separator, "a|b" and "a|b|" both give a and b, while
// "|a" gives an empty item and a.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  for (char c : text) {
    if (c == separator) {
      items.push_back(item);
      item.clear();
    } else {
      item += c;
    }
  }
  if (!item.empty()) items.push_back(item);
  return items;
}


// A message without an owner gets an empty name, which the callers record and look up like any
// other.
HString partNameOf(const DMessage& message) {
  return message.owner() ? message.owner()->partName() : HString();
}

} // namespace

// Only the name varies; the position, data area and subfield are fixed at the first occurrence.
KytAPIFieldReference firstDataReference(const HString& name) {
  KytAPIFieldReference reference;
  reference.setName(name);
  reference.setPosition(1);
  reference.setDataArea(1);
  reference.setSubfield("1");
  return reference;
}

// The list is built at the first call and lives until the program ends, so callers may keep the
// reference. It holds bare file names; nothing is opened here.
const std::vector<std::string>& processingSampleTables() {
  static const std::vector<std::string> tables{"charsets.yaml", "codewords.yaml",
                                               "determination.yaml", "fields.yaml",
                                               "headers.yaml", "swiftc1.yaml"};
  return tables;
}

// One text with several documents parted by "---" lines. They refer to each other by category
// name, as the ENVELOPE entries do to SWIFTENV, so renaming a category means changing its users
// too.
const std::string& processingTestTables() {
  static const std::string tables(ownTables);
  return tables;
}


// The last item is closed as well: {"SWIFTENV/TLX", "SW20=A"} gives both items, each followed by
// the separator. An empty list gives an empty text, which mapFromNet refuses for lack of a message
// type.
std::string netText(std::initializer_list<std::string> items) {
  std::string text;
  for (const std::string& item : items) text += item + separator;
  return text;
}

// Returns 1, or 0 with error set. The position counts from 1 and includes the passed-over ":"
// items, so after a failure it names the item at fault: for ":ZANTO:TELEX", "SWIFTENV/TLX", "SW20"
// it is 3, since the third item has no "=". Fields written before the failure are not taken back
// here.
int StandInPartServices::mapFromNet(DMessage& message, const HString&, const HString& text,
                                 HString& error, int& position, int) {
  // Recorded before parsing, so texts that fail are listed too.
  textsMappedFrom.push_back(text.std());
  position = 0;
  bool typed = false;
  for (const std::string& item : split(text.std())) {
    ++position;
    if (item.rfind(":", 0) == 0) continue;
    // Lets a test force a failure at a chosen position, even ahead of the type item.
    if (item == "FAIL") {
      error = "The text cannot be mapped at item " + HString(position) + ".";
      return 0;
    }
    if (!typed) {
      auto slash = item.find('/');
      if (slash == std::string::npos) {
        error = "No message type.";
        return 0;
      }
      // The split is at the first slash, so any further slash belongs to the type.
      if (!createMessage(message, item.substr(0, slash), item.substr(slash + 1), "", "", error))
        return 0;
      typed = true;
      continue;
    }
    // The first "=" ends the name, so the value may contain more of them: "MRDNOTE=a=b" writes
    // "a=b".
    auto equals = item.find('=');
    int status = 0;
    KytAPIMessageManipulationReport report;
    // Without an "=" the write is not tried, and the error then reports status 0.
    if (equals == std::string::npos ||
        !message.write(status, firstDataReference(item.substr(0, equals)), report,
                       item.substr(equals + 1), 0, 0, 0)) {
      error = "Item " + HString(position) + " cannot be written, status " + HString(status) + ".";
      return 0;
    }
  }
  if (!typed) {
    error = "No message type.";
    return 0;
  }
  // Set after the writes, so a mapped message ends up unchanged whatever the writes did to the
  // flag.
  message.setOperation(1);
  message.setHasChanged(0);
  return 1;
}

// Returns 1 with the text, or 0 with error set and text untouched. The call is counted and its
// network recorded before the failure test, so refused parts show up in both.
int StandInPartServices::mapToNet(const DMessage& message, const HString& network, HString& text,
                               HString& error) {
  ++mappedToNet;
  networksMappedTo.push_back(network.std());
  HString part = partNameOf(message);
  if (failToNet.count(part.std())) {
    error = "The part " + part + " cannot be written.";
    return 0;
  }
  std::string out;
  if (part.startsWith("KytMPEnv")) out += ":ZANTO:" + part.subString(9).std() + separator;
  if (part == "KytMPRelData") out += ":ZANTO:RELDATA" + std::string(1, separator);
  // The slash is written even if there is no inner message and the type is empty, because
  // mapFromNet recognises the type item by it.
  out += message.category().std() + "/" +
         (message.message() ? message.message()->messageType().std() : "") + separator;
  // A field that cannot be read or is empty is left out, so message types that lack some of these
  // names need no case of their own.
  for (const char* name : {"SW20", "MRDMREF", "MRDNOTE"}) {
    int status = 0;
    KytAPIMessageManipulationReport report;
    HString value;
    if (message.read(status, firstDataReference(name), report, value, 0, 0) && !value.isEmpty())
      out += std::string(name) + "=" + value.std() + separator;
  }
  text = out;
  return 1;
}

// Returns 1 for a good part, or 0 after appending one error to the caller's list. The part is
// recorded first, so a check that throws is still seen, and throwing wins if a part is in both
// sets.
int StandInPartServices::checkMessage(const DMessage& message, KytAPIMPMessageErrorList& errors) {
  const std::string part = partNameOf(message).std();
  partsChecked.push_back(part);
  if (throwOnCheck.count(part)) throw std::runtime_error("check failed");
  if (!errorOnCheck.count(part)) return 1;
  KytAPIMPMessageError error;
  error.setErrorMessage("The part " + HString(part) + " is in error.");
  errors.addAsLast(error);
  return 0;
}


} // namespace testkit
