// The numbers of the formatted screen's texts in the outside message library "kytmp".
#pragma once

namespace screentext {
inline constexpr const char* library = "kytmp";
inline constexpr int optionNotAllowed = 2102;
inline constexpr int optionChangeErasesData = 2105;
inline constexpr int optionLetterMissing = 2107;
inline constexpr int writeFailed = 2146;
inline constexpr int redeterminationFailed = 2148;
inline constexpr int retypeFailed = 2151;
inline constexpr int retypeMismatch = 2152;
inline constexpr int valueTooLong = 2205;
inline constexpr int pasteRefused = 2206;
// The refusals of a multi-line field: too many lines or a line too long, typed or pasted.
inline constexpr int linesTooMany = 2255;
inline constexpr int lineTooLong = 2259;
inline constexpr int pastedLinesTooMany = 2261;
inline constexpr int pastedLineTooLong = 2263;
inline constexpr int promptValueTooLong = 2207;
inline constexpr int dataTreeWarning = 2222;
inline constexpr int keyTextRefused = 2240;
// The confirmation that a write erases imbedded messages whose type changes. Its number in the
// library stood taken by the rules file's damage text.
inline constexpr int imbeddedDataErased = 2128;
} // namespace screentext

class KytAPIFieldReference;

// The occurrence number at 1-based rsLevel of the reference's own repeatable sequence levels
// (messageLevel equal to its message levels) or of those of message level messageLevel + 1 goes
// up by one (increment non-zero) or down by one.
void changeOccurrenceInReference(KytAPIFieldReference& reference, int messageLevel, int rsLevel,
                                 int increment);
