#include "geometry/Angles.h"

#include <cmath>

double NormalizeAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0.0;
    double a = std::fmod(degrees, 360.0);
    if (a < 0.0)
        a += 360.0;
    // -1e-20 + 360 rounds to 360; fmod of a huge multiple of 360 may be exact 0 already.
    if (a >= 360.0 || a == 0.0)
        a = 0.0;  // also turns -0 into +0
    return a;
}
