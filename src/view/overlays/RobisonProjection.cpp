/*
 * Converts between degrees and pixels for the Robinson projection by evaluating one cubic per
 * 5-degree band of latitude. Forward reads the tables directly; Reverse finds the band from the
 * distance to the equator and solves its cubic by Newton's method. Both work for the absolute
 * latitude and mirror the result. SetLatLongBounds must run before either gives map pixels, since
 * it derives the scale and offsets that they share.
 */
#include "view/overlays/RobisonProjection.h"

#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

namespace {

// Coefficients of c0 + c1 z + c2 z^2 + c3 z^3, where z is the number of degrees past the node,
// from 0 to 5.
struct Node {
    float c0, c1, c2, c3;
};

// Relative length of the parallel (c0) and the cubic in degrees past the node.
const Node X[19] = {
    {1.0f, 2.2199e-17f, -7.15515e-05f, 3.1103e-06f},
    {0.9986f, -0.000482243f, -2.4897e-05f, -1.3309e-06f},
    {0.9954f, -0.00083103f, -4.48605e-05f, -9.86701e-07f},
    {0.99f, -0.00135364f, -5.9661e-05f, 3.6777e-06f},
    {0.9822f, -0.00167442f, -4.49547e-06f, -5.72411e-06f},
    {0.973f, -0.00214868f, -9.03571e-05f, 1.8736e-08f},
    {0.96f, -0.00305085f, -9.00761e-05f, 1.64917e-06f},
    {0.9427f, -0.00382792f, -6.53386e-05f, -2.6154e-06f},
    {0.9216f, -0.00467746f, -0.00010457f, 4.81243e-06f},
    {0.8962f, -0.00536223f, -3.23831e-05f, -5.43432e-06f},
    {0.8679f, -0.00609363f, -0.000113898f, 3.32484e-06f},
    {0.835f, -0.00698325f, -6.40253e-05f, 9.34959e-07f},
    {0.7986f, -0.00755338f, -5.00009e-05f, 9.35324e-07f},
    {0.7597f, -0.00798324f, -3.5971e-05f, -2.27626e-06f},
    {0.7186f, -0.00851367f, -7.01149e-05f, -8.6303e-06f},
    {0.6732f, -0.00986209f, -0.000199569f, 1.91974e-05f},
    {0.6213f, -0.010418f, 8.83923e-05f, 6.24051e-06f},
    {0.5722f, -0.00906601f, 0.000182f, 6.24051e-06f},
    {0.5322f, -0.00677797f, 0.000275608f, 6.24051e-06f},
};

// Relative distance of the parallel from the equator (c0) and the cubic.
const Node Y[19] = {
    {-5.20417e-18f, 0.0124f, 1.21431e-18f, -8.45284e-11f},
    {0.062f, 0.0124f, -1.26793e-09f, 4.22642e-10f},
    {0.124f, 0.0124f, 5.07171e-09f, -1.60604e-09f},
    {0.186f, 0.0123999f, -1.90189e-08f, 6.00152e-09f},
    {0.248f, 0.0124002f, 7.10039e-08f, -2.24e-08f},
    {0.31f, 0.0123992f, -2.64997e-07f, 8.35986e-08f},
    {0.372f, 0.0124029f, 9.88983e-07f, -3.11994e-07f},
    {0.434f, 0.0123893f, -3.69093e-06f, -4.35621e-07f},
    {0.4958f, 0.0123198f, -1.02252e-05f, -3.45523e-07f},
    {0.5571f, 0.0121916f, -1.54081e-05f, -5.82288e-07f},
    {0.6176f, 0.0119938f, -2.41424e-05f, -5.25327e-07f},
    {0.6769f, 0.011713f, -3.20223e-05f, -5.16405e-07f},
    {0.7346f, 0.0113541f, -3.97684e-05f, -6.09052e-07f},
    {0.7903f, 0.0109107f, -4.89042e-05f, -1.04739e-06f},
    {0.8435f, 0.0103431f, -6.4615e-05f, -1.40374e-09f},
    {0.8936f, 0.00969686f, -6.4636e-05f, -8.547e-06f},
    {0.9394f, 0.00840947f, -0.000192841f, -4.2106e-06f},
    {0.9761f, 0.00616527f, -0.000256f, -4.2106e-06f},
    {1.0f, 0.00328947f, -0.000319159f, -4.2106e-06f},
};

constexpr double kFXC = 0.8487;
constexpr double kFYC = 1.3523;
constexpr double kNodeIndexFactor = 11.459155902616464; // 180 / 5 pi
constexpr double kNodeStep = 0.08726646259971647;       // 5 degrees in radians
constexpr int kMaxNewtonSteps = 100;

double V(const Node& c, double z)
{
    return c.c0 + z * (c.c1 + z * (c.c2 + z * c.c3));
}

// The derivative of V with respect to z, the slope for the Newton steps in Reverse.
double DV(const Node& c, double z)
{
    return c.c1 + z * (2.0 * c.c2 + 3.0 * z * c.c3);
}

} // namespace

CRobisonProjection::CRobisonProjection(int width, int height, int marginX_, int marginY_)
    : projWidth(width - 2 * marginX_), projHeight(height - 2 * marginY_), marginX(marginX_), marginY(marginY_)
{
    projectionType = 3;
}

void CRobisonProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    latBottom = bottom;
    latTop = top;
    lonLeft = left;
    lonRight = right;
    // Forward already applies the scale and offsets held now. On a new object these are 1 and 0,
    // so for -180 to 180 the difference is 2 pi * 0.8487, about 5.33, and a width of 1000 gives a
    // scale of about 187.5.
    const double xL = Forward(0.0, lonLeft).X, xR = Forward(0.0, lonRight).X;
    // Equal bounds keep the old scale instead of dividing by zero.
    if (xR != xL)
        scale = projWidth / (xR - xL);
    // Comes after the scale because Forward uses it. On a new object it moves lonLeft to the left
    // margin: with a width of 1000 and lonLeft = -180 the offset is 500.
    offsetX = float(marginX) - Forward(0.0, lonLeft).X;
    const float yB = Forward(latBottom, 0.0).Y, yT = Forward(latTop, 0.0).Y;
    // The sum is added because BuildCurved passes negated latitudes, which puts the bounds at -yB
    // and -yT. With no vertical margin their middle then falls at half the height; for -90 and 90
    // the sum cancels and the equator lies there.
    offsetY = marginY + projHeight * 0.5 + double(yB + yT) * 0.5;
}

PointF CRobisonProjection::Forward(double latitude, double longitude)
{
    const float phi = float(latitude * kRadiansPerDegree);
    const float lambda = float(longitude * kRadiansPerDegree);
    const double a = std::fabs(phi);
    const double node = std::floor(a * kNodeIndexFactor);
    // Band 17 starts at 85 degrees and also takes the pole itself, with z = 5; larger values and
    // NaN end up there too, so the index stays inside the table. Latitude 47 gives node 9 and z =
    // 2, a relative distance of about 0.5814.
    const int i = node >= 0.0 && node < 17.0 ? int(node) : 17;
    const double z = (a - i * kNodeStep) * kDegreesPerRadian;
    const float x = float(V(X[i], z) * kFXC * lambda * scale);
    float y = float(V(Y[i], z) * kFYC * scale);
    if (phi < 0.0f)
        y = -y;
    return PointF(float(x + marginX + offsetX), float(y + marginY + offsetY));
}

void CRobisonProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    if (!IsFinitePoint(p))
        return;
    // Undoes the margin, offset and scale of Forward. A scale of 0 gives an infinity or NaN, which
    // the next check turns away.
    const float x = float((double(p.X - float(marginX)) - offsetX) / scale);
    const float y = float((double(p.Y - float(marginY)) - offsetY) / scale);
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    const double t = std::fabs(y / kFYC);
    // At the pole there is no further node to interpolate towards, so the last parallel length is
    // used. The small tolerance accepts a pole that rounding has pushed just past 1.
    if (t >= 1.0) {
        if (t > 1.000001)
            return;
        latitude = y < 0.0f ? -90.0 : 90.0;
        longitude = x / kFXC / double(X[18].c0) * kDegreesPerRadian;
        return;
    }
    // A first guess, as the 19 nodes are roughly evenly spaced; the loops then move to the band
    // with Y[i].c0 <= t < Y[i + 1].c0. For t = 0.5 the guess is 9, but node 9 lies at 0.5571, so i
    // becomes 8. Stopping at 17 keeps i + 1 in the table.
    int i = int(t * 18.0);
    while (i > 0 && Y[i].c0 > t)
        --i;
    while (i < 17 && Y[i + 1].c0 <= t)
        ++i;
    // Starts from a straight line between the nodes: for t = 0.5 that is 5 * 0.0042 / 0.0613,
    // about 0.34 degrees past 40.
    double u = 5.0 * (t - Y[i].c0) / double(Y[i + 1].c0 - Y[i].c0);
    Node c = Y[i];
    // With t taken from the constant term, the root of the cubic is the position where the band
    // reaches t.
    c.c0 = float(Y[i].c0 - t);
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        const double slope = DV(c, u);
        if (slope == 0.0)
            break;
        const double delta = V(c, u) / slope;
        u -= delta;
        // The negated comparison also stops the iteration when delta is NaN.
        if (!(std::fabs(delta) >= 1e-8))
            break;
    }
    double phi = 5.0 * i + u;
    if (y < 0.0f)
        phi = -phi;
    latitude = phi;
    // Divides by the parallel's relative length at the latitude just found, which Forward
    // multiplied by, so u must be solved first.
    longitude = x / kFXC / V(X[i], u) * kDegreesPerRadian;
}
