#pragma once
// Rules shared by every property record and sub-record: flag words, the flag-guarded copy of one
// value, the merge of one flag bit, colour comparison and the file-version gates.
//
// A sub-record's flag word is an unsigned 32-bit word reset to 0xFFFF; a record's main flag word
// is an unsigned 64-bit word reset to 0xFFFFFFFF. One bit per field: going into a panel a set bit
// means "the same for every selected item", coming out of a panel "changed by the user".
#include "gdiplus/GdiplusTypes.h"

// Reset value of every sub-record and name flag word.
constexpr unsigned int PROPERTY_FLAGS_RESET = 0xFFFFU;

// Colours of the records compare on red, green and blue; alpha is ignored.
inline bool IsSameRGB(const Gdiplus::Color& a, const Gdiplus::Color& b)
{
    return (a.GetValue() & 0x00FFFFFFU) == (b.GetValue() & 0x00FFFFFFU);
}

// Guarded copy of one value: copied only when its bit is set in the source's flag word.
template <typename Flags, typename T>
inline void CopyFlagged(Flags sourceFlags, unsigned int bit, T& target, const T& source)
{
    if ((sourceFlags & bit) != 0)
        target = source;
}

// Merge of one value: the bit stays set only when it is set and both values are equal.
// Values never change; the other record's flags are not consulted.
template <typename Flags, typename T>
inline void MergeFlag(Flags& flags, unsigned int bit, const T& mine, const T& theirs)
{
    if (!(mine == theirs))
        flags &= ~static_cast<Flags>(bit);
}

// Merge of one colour, compared on red, green and blue.
template <typename Flags>
inline void MergeFlagRGB(Flags& flags, unsigned int bit, const Gdiplus::Color& mine, const Gdiplus::Color& theirs)
{
    if (!IsSameRGB(mine, theirs))
        flags &= ~static_cast<Flags>(bit);
}

// The gate of values added to the file format after its start: the file is of version
// 0.<minor> or later, or of any later major version.
constexpr bool IsFileVersionAtLeast(int major, int minor, int sinceMinor)
{
    return major > 0 || minor >= sinceMinor;
}

// The file format version that this program writes.
constexpr int FILE_SPEC_VERSION_MAJOR = 0;
constexpr int FILE_SPEC_VERSION_MINOR = 27;
