#pragma once
// CFractalClass: one-dimensional midpoint displacement, the jagged offsets that make coastlines
// and other outlines look fractal. Items derive from it (with CUtilities) and fill their own
// fractal arrays: start from (0, 0) and split once per level with the amplitude halved each time.

#include <vector>

class CFractalClass
{
public:
    // One level of subdivision in place: n values become 2n - 1, the old values at the even
    // indexes and between each pair its midpoint displaced by d x amplitude. With random set d is
    // drawn uniformly from [-0.5, 0.5] (one draw of the C library's generator per pair);
    // otherwise d alternates -0.15, +0.15, ... from the first pair of every call. Fewer than two
    // values are left as they are; a non-finite amplitude displaces nothing.
    static void Split(std::vector<double>& values, double amplitude, bool random);

    // A uniformly distributed value in [low, high] from the C library's generator.
    static double fRand(double low, double high);
};
