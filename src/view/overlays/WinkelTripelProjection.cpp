/*
 * Converts degrees to pixels and back as the mean of an equirectangular and an Aitoff projection.
 * The constructor sizes the area inside the margins, then SetLatLongBounds measures the map's
 * edges with Forward to fit the scale and offsets. Forward and Reverse share those fields, so
 * bounds set between the two calls break the round trip.
 */
#include "view/overlays/WinkelTripelProjection.h"

#include <cmath>
#include "view/overlays/ProjectionMath.h"

using Gdiplus::PointF;

CWinkelTripelProjection::CWinkelTripelProjection(int width, int height, float marginX_, float marginY_,
                                                 float centralMeridian_, float lambdaFactor_)
    : marginX(marginX_), marginY(marginY_), centralMeridian(centralMeridian_), lambdaFactor(lambdaFactor_)
{
    projectionType = 4;
    projWidth = int(float(width) - 2.0f * marginX);
    projHeight = int(float(height) - 2.0f * marginY);
}

// Forward already applies scale and offsets, so the fit relies on their initial 1 and 0.
void CWinkelTripelProjection::SetLatLongBounds(int bottom, int top, int left, int right)
{
    latBottom = bottom;
    latTop = top;
    lonLeft = left;
    lonRight = right;
    const float xL = Forward(0.0, lonLeft).X, xR = Forward(0.0, lonRight).X;
    // The equator from -180 to 180 spans about 5.908 unscaled, so a projWidth of 1000 gives a
    // scale near 169.25. Equal edges keep the old scale instead of dividing by zero.
    if (xR != xL)
        scale = float(projWidth) / (xR - xL);
    // Measured again because the new scale has moved the left edge; the offset brings it back to
    // marginX.
    offsetX = marginX - Forward(0.0, lonLeft).X;
    const float yB = Forward(latBottom, 0.0).Y, yT = Forward(latTop, 0.0).Y;
    offsetY = marginY + projHeight * 0.5 + double(yB + yT) * 0.5;
}

PointF CWinkelTripelProjection::Forward(double latitude, double longitude)
{
    const float lambda = float(longitude * kRadiansPerDegree) - centralMeridian;
    const float phi = float(latitude * kRadiansPerDegree);
    const float cosPhi = std::cos(phi), cosHalf = std::cos(lambda / 2.0f);
    const float alpha = std::acos(cosPhi * cosHalf);
    float x = 0.0f, y = 0.0f;
    // At the centre alpha / sinAlpha would be 0 / 0, so x and y stay 0.
    if (alpha != 0.0f) {
        const float sinAlpha = std::sqrt(1.0f - cosPhi * cosPhi * cosHalf * cosHalf);
        x = 0.5f * (lambda * lambdaFactor + 2.0f * alpha * cosPhi * std::sin(lambda / 2.0f) / sinAlpha);
        y = 0.5f * (phi + alpha * std::sin(phi) / sinAlpha);
    }
    return PointF(float(double(x * scale + marginX) + offsetX), float(double(y * scale + marginY) + offsetY));
}

// The outputs change only on success, so callers should initialise them.
void CWinkelTripelProjection::Reverse(PointF p, double& latitude, double& longitude)
{
    if (!IsFinitePoint(p))
        return;
    const float x = float((p.X - marginX) - offsetX) / scale;
    const float y = float((p.Y - marginY) - offsetY) / scale;
    const float k = lambdaFactor;
    float phi = y;
    // First guess: Forward's x with alpha / sinAlpha taken as 1 and sin(lambda / 2) as lambda / 2.
    float lambda = 2.0f * x / (std::cos(y) + k);
    for (int step = 0; step < 4; ++step) {
        const float s = std::sin(lambda / 2.0f), c = std::cos(lambda / 2.0f);
        const float cosPhi = std::cos(phi), sinPhi = std::sin(phi);
        // C is sin² of alpha; the negated test below also stops on NaN.
        const float C = 1.0f - cosPhi * cosPhi * c * c;
        // At the centre C is 0 and the step is 0 / 0: the point is already the answer.
        if (!(C > 0.0f))
            break;
        const float F = 1.0f / C;
        const float alpha = std::acos(cosPhi * c);
        const float E = alpha / std::sqrt(C);
        const float fx = 0.5f * (lambda * k + 2.0f * E * cosPhi * s) - x;
        const float fy = 0.5f * (phi + E * sinPhi) - y;
        const float dxdl = 0.5f * F * (cosPhi * cosPhi * s * s + E * cosPhi * c * sinPhi * sinPhi) + 0.5f * k;
        const float dxdp = F * (std::sin(lambda) * std::sin(2.0f * phi) / 4.0f - E * sinPhi * s);
        const float dydl = 0.125f * F * (std::sin(2.0f * phi) * s - E * sinPhi * cosPhi * cosPhi * std::sin(lambda));
        const float dydp = 0.5f * F * (sinPhi * sinPhi * c + E * s * s * cosPhi) + 0.5f;
        // D is the negated Jacobian determinant, which the numerators' signs below match.
        const float D = dxdp * dydl - dydp * dxdl;
        if (D == 0.0f || !std::isfinite(D))
            break;
        lambda -= (fy * dxdp - fx * dydp) / D;
        phi -= (fx * dydl - fy * dxdl) / D;
    }
    if (!std::isfinite(phi) || !std::isfinite(lambda))
        return;
    latitude = phi * kDegreesPerRadian;
    longitude = (lambda + centralMeridian) * kDegreesPerRadian;
}
