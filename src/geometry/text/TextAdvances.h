#pragma once
// The measured box of every character of a text as text along paths lays it out: character i
// measured as the first character of the text from i to its end, laid out in the rectangle
// (0, 0, w, h) of the whole text's measured box with a no-clip, untrimmed, near-aligned format.
//
// Measuring every such rest whole costs the square of the text's length. The boxes come out the
// same, bit for bit, from a short stretch of each rest: a character's box depends only on the
// first line of its rest, and there only on the few characters that follow it (its cluster,
// kerning, the font and script of the run it opens), as long as that line is not wrapped and
// every font on it has the ascent and height of the first. Where that cannot be shown cheaply
// (lines near the wrapping width, right-to-left and complex scripts, characters outside the
// common blocks, fonts of other metrics) the rest is measured to the end of its paragraph, which
// gives the same box because later paragraphs never change an earlier one. Every stretch ends
// on a character that is not blank, as the whole rest does, since the library drops the blanks
// that end a line and a line end that ends the string.

#include <string>
#include <vector>

#include "gdiplus/GdiplusTypes.h"

namespace Gdiplus {
class Font;
}

// units: the whole text in GDI+ code units; lengths: the code units of each character in order
// (their sum is the length of units). One box per character.
std::vector<Gdiplus::RectF> MeasureCharacterAdvances(const std::u16string& units, const std::vector<int>& lengths,
                                                     const Gdiplus::Font* font);
