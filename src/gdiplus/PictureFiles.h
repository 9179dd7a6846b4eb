#pragma once
// Picture files read from disk. The graphics library reads most; those it reads wrongly are read
// or put right here:
// - JPEGs of four channels (CMYK or YCCK, as print work saves them) come out of the library with
//   red and blue mixed up: they are decoded here into RGB, inks stored inverted (the Adobe
//   convention, told by its marker) or plain.
// - JPEGs whose colour is sampled at fewer pixels than their brightness (most photographs) come
//   out of the library with each colour sample repeated over its block of pixels, where other
//   readers smooth it between samples: they are decoded here through libjpeg as those read them.
// - BMPs of 32 bits per pixel whose channels are told by bit masks (as painting programs save
//   pictures with alpha) are refused by the library, and those of 16 bits come out of it with
//   their alpha dropped or, but for five or six bits a colour, their colours mixed up: they are
//   read here into straight ARGB, with alpha where the file masks it and some pixel is not fully
//   transparent.
// - PNGs of grey or RGB colour that name one colour transparent (a tRNS chunk) show that colour
//   opaque through the library (but for grey of 8 bits or fewer): they are decoded here through
//   libpng into straight ARGB.
// - JPEGs cut short (their data ends before the picture does) come out of the library with the
//   missing part grey and no word of it: they are refused here as no picture.
// - BMPs of run-length coded pixels cut short come out of the library with rows of stray pixels
//   where the missing ones belong: they are refused here as no picture.
// - TIFFs with alpha come out of the library with libtiff's alpha-multiplied colours labelled as
//   straight ARGB: the colours are divided back.
// - BMPs of OS/2's second information header (64 bytes) or Adobe's of 52 bytes are refused by
//   the library: the plain header of 40 bytes is put in its place in memory, the bytes read from
//   there.
// - TIFFs of floating-point samples (16, 32 or 64 bits) or of 32-bit integers are refused by the
//   library and by libtiff's RGBA reader: they are read here sample by sample, 0 to 1 shown as 0
//   to 255 as ImageMagick shows them.
// - GIFs that lack only their trailer (the last byte), as some programs write them, are refused
//   by the library: the trailer is put back in memory and the bytes read from there.

#include "gdiplus/GdiplusFlat.h"

namespace Gdiplus {

// The picture of the file, or a status other than Ok and no bitmap (a file cut short, damaged or
// of no picture format, sides beyond the largest bitmap).
Status LoadPictureFile(const WCHAR* filename, GpBitmap** bitmap);

} // namespace Gdiplus
