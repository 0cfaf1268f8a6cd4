// Numbers of the messages of "kytmp" that the data string and position expressions raise; each
// takes the caller's description and the failing id or operator as inserts.
#pragma once

namespace kytmp {
inline constexpr int dataStringReferenceInvalid = 2215;
inline constexpr int positionReferenceMissing = 2216;
inline constexpr int positionReferenceNotNumeric = 2217;
inline constexpr int positionDivisionByZero = 2224;
} // namespace kytmp
