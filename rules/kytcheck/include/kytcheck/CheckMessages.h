// Numbers of the "kytmp" messages that the check rules raise.
#pragma once

namespace kytmp {
inline constexpr int optionNotListed = 2102;         // the option list
inline constexpr int trailingWhiteSpace = 2118;      // no inserts
inline constexpr int referenceMisfit = 2130;         // the target's field name
inline constexpr int messageAccessFailed = 2146;     // return code, name, data area, subfield
inline constexpr int relatedDataMissing = 2147;      // the related data id, the check id
inline constexpr int unknownCrossFieldRule = 2155;   // the rule number
inline constexpr int unknownSubfieldRule = 2156;     // the rule number
inline constexpr int amountTooLong = 2161;           // "2", the maximum length
inline constexpr int decimalSeparator = 2162;        // the separator
inline constexpr int thousandsGrouping = 2163;       // the delimiter
inline constexpr int currencyItemMissing = 2164;     // the name of the related data item
inline constexpr int amountDecimals = 2165;          // the maximum number of decimals
inline constexpr int characterSetLength = 2166;      // minimum, maximum, the set's description
inline constexpr int characterSetFixedLength = 2167; // the fixed lengths, the set's description
inline constexpr int characterSetPart = 2168;        // start, end, the set's description
inline constexpr int characterSetMissing = 2169;     // the set's description
inline constexpr int characterSetContained = 2170;   // the set's description
inline constexpr int notEmpty = 2179;                // no inserts
inline constexpr int empty = 2180;                   // no inserts
inline constexpr int lengthOutside = 2181;           // minimum, maximum
inline constexpr int lengthNotFixed = 2182;          // the fixed lengths
inline constexpr int literalDiffers = 2183;          // operator name, literal
inline constexpr int literalPartDiffers = 2184;      // start, end, operator name, literal
inline constexpr int literalMissing = 2185;          // literal
inline constexpr int literalContained = 2186;        // literal
inline constexpr int rangeOutside = 2187;            // type name, minimum, maximum
inline constexpr int rangePartOutside = 2188;        // start, end, type name, minimum, maximum
inline constexpr int codeWordUnknown = 2171;         // no inserts
inline constexpr int codeWordForbidden = 2172;       // no inserts
inline constexpr int codeWordPartUnknown = 2173;     // start position, end position
inline constexpr int codeWordPartForbidden = 2174;   // start position, end position
inline constexpr int codeWordNotContained = 2175;    // no inserts
inline constexpr int codeWordContained = 2176;       // no inserts
inline constexpr int dateTimeInvalid = 2177;         // the format name
inline constexpr int dateTimePartInvalid = 2178;     // start position, end position, format name
inline constexpr int currencyUnknown = 2189;         // no inserts
inline constexpr int currencyPartUnknown = 2190;     // start position, end position
inline constexpr int amountCharacter = 2201;         // the notation name
inline constexpr int queueDataMissing = 2210;        // the check's text
inline constexpr int environmentDiffers = 2221;      // the variable's name
inline constexpr int messageAbsent = 2110;             // the imbedded message's text
inline constexpr int fieldAbsent = 2112;               // field name
inline constexpr int dataAreaAbsent = 2113;            // field name, data area
inline constexpr int subfieldAbsent = 2114;            // field name, data area, subfield
inline constexpr int fieldPresentNotAllowed = 2115;     // field name
inline constexpr int dataAreaPresentNotAllowed = 2116;  // field name, data area
inline constexpr int subfieldPresentNotAllowed = 2117;  // field name, data area, subfield
inline constexpr int sequenceWithoutLevels = 2129;      // the reference name
inline constexpr int occurrenceCount = 2191;            // sequence, operator text, number
inline constexpr int subfieldsCompare = 2192;           // no inserts
inline constexpr int sequenceAbsent = 2193;            // the sequence's text
inline constexpr int sequencePresentNotAllowed = 2198;  // the sequence's text
inline constexpr int fieldOccurrences = 2199;           // field name, operator text, number
inline constexpr int messagePresentNotAllowed = 2225;   // the imbedded message's text
} // namespace kytmp

// Numbers of the "kytmtg" messages that reading the check records raises.
namespace kytmtg {
inline constexpr int characterSetUnknownForMessage = 9303; // message category, message type, key
inline constexpr int characterSetUnknownForField = 9304;   // field category, field and option, key
} // namespace kytmtg
