// What network mapping asks of the world around the rules while it maps one message part: the
// data tree (which the identify checks read too) and the rule exits (edit, separation). The mapping
// code holds no state of its own; the caller hands this in with every call.
#pragma once

#include <kytprim/DResult.h>
#include <kytprim/KytAPIFieldReference.h>

#include <halden/HString.h>
#include <kyt/Export.h>

#include <memory>

class KytAPIMessageManipulationReport;
class CField;
class CMessage;
class CMessageMessageField;
class CMessageMessageImbeddedMessage;
class DMessage;
class RuleExits;
struct CheckContext;

// What the writer reads of one field straight from the data tree, where no exit would see the
// reads. Each answers false where the cursor cannot vouch for the answer the services would give;
// the writer asks the services then.
class KYT_EXPORT NetFieldCursor {
public:
  virtual ~NetFieldCursor();
  // The field's option letter, and whether the field is there.
  virtual bool option(HString& option, bool& present) = 0;
  // Once the field rule is known: whether the cursor reads the field under it; false, and the
  // cursor is not to be asked again for this field.
  virtual bool writtenUnder(const KytAPIFieldReference& reference, const CField& field) = 0;
  // The highest data area with data.
  virtual bool lastDataArea(int& last) = 0;
  // Whether data area number holds data, and its highest subfield with data.
  virtual bool dataArea(int number, bool& present, int& lastSubfield) = 0;
  // Subfield number of the data area asked last: its value in the tree, null when it has none.
  virtual bool subfield(int dataArea, int number, const HString*& value) = 0;
};

class KYT_EXPORT NetMappingServices {
public:
  virtual ~NetMappingServices();

  // The data tree: 1 done, 0 refused with status set. The report of a read tells whether the
  // subfield is there; the mapping never reads the report of a write.
  virtual int read(int& status, const KytAPIFieldReference& reference,
                   KytAPIMessageManipulationReport& report, HString& data) = 0;
  virtual int write(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report, const HString& data) = 0;
  // Whether the item is there; the report gives the highest data area and subfield present.
  // By default nothing is.
  virtual int query(int& status, const KytAPIFieldReference& reference,
                    KytAPIMessageManipulationReport& report);
  // The network edit exit of a network layout: it may read the text at the cursor and move it
  // (from network text) or change the text built so far (to it). 1 done, 0 failed with text set,
  // -1 no exit of that number exists (the default).
  virtual int networkEditFromNet(int exitNumber, const HString& controlData,
                                 const HString& networkId, const HString& text, int& cursor,
                                 KytAPIFieldReference reference, HString& error);
  virtual int networkEditToNet(int exitNumber, const HString& controlData, const HString& networkId,
                               HString& text, KytAPIFieldReference reference, HString& error);
  // The edit exit: direction 1 from network text, 0 to it; value is converted in place.
  // 1 converted, 0 failed with text set.
  virtual int edit(int exitNumber, const HString& controlData, int direction, HString& value,
                   const KytAPIFieldReference& reference, HString& text) = 0;
  // The separation exit: sets length and performed; 1 done, 0 failed with text set.
  virtual int separate(int exitNumber, const HString& controlData, const HString& remainingText,
                       const HString& releaseCharacter, int& length, int& performed,
                       HString& text) = 0;
  // The definition of the imbedded message that the data determine at the reference, from the
  // tree's rules, for the message layout's entry (null when the layout lacks it): null when
  // there is none, with determined 0 when the determination failed (text set). By default the
  // type is determined without a tree and no definition is found.
  virtual const CMessage* determinedMessage(const CMessageMessageImbeddedMessage* entry,
                                            const KytAPIFieldReference& reference, int& determined,
                                            HString& error);
  // The rule exits of the rules storage; by default the storage's own, through the customer
  // exit library.
  virtual const RuleExits& ruleExits() const;
  // What the check lists of the layout read: the data tree and its access; by default no tree,
  // answered as without data.
  virtual CheckContext checkContext();
  // The definition the tree holds at the message levels; null when none (the default).
  virtual const CMessage* messageRule(const KytAPIFieldReference::MessageLevelList& levels);
  // A cursor over the field of the layout entry that the reference names, valid until the next
  // call. Null where the reads must go through read and query (the default).
  virtual NetFieldCursor* fieldCursor(const KytAPIFieldReference& reference,
                                      const CMessageMessageField& entry);
};

// Messages of "kytmp" raised while mapping, and of "kytmtg" while loading.
namespace kytmp {
inline constexpr int subfieldWithSeparator = 2133; // field, data area, subfield
inline constexpr int subfieldTooLong = 2131;       // field, data area, subfield, fixed length
inline constexpr int subfieldOmittedMatch =
    2139; // field, data area, subfield written, omitted subfield
inline constexpr int startSeparatorMissing =
    2144;                                        // position, field, data area, subfield, separator
inline constexpr int endSeparatorMissing = 2145; // position, field, data area, subfield, separator
inline constexpr int subfieldNotStored = 2146;   // field, data area, subfield
inline constexpr int subfieldEmpty = 2243;       // field, data area, subfield
inline constexpr int dataAreaNotIdentified = 2136;  // field, data area
inline constexpr int fieldNotReadBack = 2137;       // field
inline constexpr int dataAreaOmittedMatch = 2138;   // field, data area written, omitted data area
inline constexpr int literalMissing = 2141;         // position, literal
inline constexpr int fieldEndMissing = 2142;        // position, field, separator
inline constexpr int dataAreaEndMissing = 2143;     // position, field, data area, separator
inline constexpr int dataAreaStartMissing = 2226;   // position, field, data area, separator
inline constexpr int fieldStartMissing = 2227;      // position, field, separator
inline constexpr int fieldLinesOver = 2272;         // position, field, lines, lines taken
inline constexpr int networkEditFromNet = 2236;     // exit number
inline constexpr int networkEditToNet = 2237;       // exit number
inline constexpr int dataAreaNoValue = 2244;        // field, data area
inline constexpr int fieldEmpty = 2245;             // field
inline constexpr int dataAreaWithoutNetwork = 2268; // field, data area, network id
inline constexpr int subfieldWithoutNetwork = 2250; // field, data area, subfield, network id
inline constexpr int fieldWithoutDefinition = 2251; // field, option
inline constexpr int fieldNotInLayout = 2265;       // field, position
inline constexpr int sequenceStartMissing = 2228;   // position, sequence, separator
inline constexpr int sequenceEndMissing = 2229;     // position, sequence, separator
inline constexpr int sequenceBeginMissing = 2266;   // layout index named
inline constexpr int textLeftOver = 2140;           // position
inline constexpr int entryNotMapped = 2267;         // layout index, entry kind
inline constexpr int noDataTree = 2269;             // network id
inline constexpr int imbeddedStartMissing = 2234;   // position, message, separator
inline constexpr int imbeddedEndMissing = 2235;     // position, message, separator
// position, sequence, separator
inline constexpr int rsStartMissing = 2230;
inline constexpr int rsEndMissing = 2231;
inline constexpr int rsOccurrenceStartMissing = 2232;
inline constexpr int rsOccurrenceEndMissing = 2233;
} // namespace kytmp

namespace kytmtg {
inline constexpr int separationCharacterSet = 9304; // field category, field name [option], set name
inline constexpr int padCharacterEmpty = 9411;      // field category, field name [option]
inline constexpr int networkIdsUnsorted = 9412;     // network id, the id before it
inline constexpr int aliasIdMissing = 9413;         // network id named by an alias group
inline constexpr int aliasWithoutGroup = 9414;      // network id
// message category, message type, layout network id, field [, option], field network id
inline constexpr int fieldWithoutNetwork = 9226;
inline constexpr int fieldOptionWithoutNetwork = 9227;
inline constexpr int subfieldSeparatorEndsField = 9317;
inline constexpr int subfieldOptionSeparatorEndsField = 9318;
} // namespace kytmtg
