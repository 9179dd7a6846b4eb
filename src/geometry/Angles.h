#pragma once
// The one normalisation of angles in degrees used by the whole model: items, records read from
// files and transforms all bring their angles into [0, 360) through it.

// The angle brought into [0, 360) by a single fmod: -30 becomes 330, 720 becomes 0. A result
// that rounds to 360 becomes 0, and an angle that is not finite (not-a-number, infinity) becomes
// 0. Huge finite angles (1e300) take their exact remainder, so no caller ever loops.
double NormalizeAngle(double degrees);
