#include "geometry/FractalClass.h"

#include <cmath>
#include <cstdlib>

namespace {
// The largest value of the C library's generator; the fractions below divide by it.
constexpr double kRandMax = 2147483647.0;
static_assert(RAND_MAX == 2147483647, "the fractal sequences assume glibc's rand() range");
}

void CFractalClass::Split(std::vector<double>& values, double amplitude, bool random)
{
    const size_t count = values.size();
    if (count < 2)
        return;
    if (!std::isfinite(amplitude))
        amplitude = 0.0;

    // In place: spread the values to the even indexes (from the back, so nothing unread is
    // overwritten), then fill the odd ones pair by pair in order, one draw per pair.
    values.resize(2 * count - 1);
    for (size_t i = count - 1; i > 0; --i)
        values[2 * i] = values[i];
    double alternate = -0.15;
    for (size_t i = 0; i + 1 < count; ++i) {
        double d;
        if (random) {
            d = std::rand() / kRandMax - 0.5;
        } else {
            d = alternate;
            alternate = -alternate;
        }
        const double v = values[2 * i];
        values[2 * i + 1] = (values[2 * i + 2] - v) * 0.5 + v + d * amplitude;
    }
}

double CFractalClass::fRand(double low, double high)
{
    return low + std::rand() / kRandMax * (high - low);
}
