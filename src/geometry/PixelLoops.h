#pragma once
// Marks a function whose loops run over every pixel of an image. Under a fuzzing build the
// coverage hooks on their comparisons would cost a hundred times the work itself and tell nothing,
// so such functions are left out of the coverage; in other builds this is nothing.
#if defined(__clang__)
#define VLT_PIXEL_LOOP __attribute__((no_sanitize("coverage")))
#else
#define VLT_PIXEL_LOOP
#endif
