#pragma once
// Winkel tripel projection, in single precision; the inverse takes four Newton-Raphson steps.
#include "items/core/BaseProjection.h"

class CWinkelTripelProjection : public CBaseProjection
{
public:
    // Every caller passes central meridian 0 and lambda factor 0.88068926.
    CWinkelTripelProjection(int width, int height, float marginX, float marginY, float centralMeridian,
                            float lambdaFactor);

    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    // The centre of the projection (where a Newton step would divide 0 by 0) reverses to (0, the
    // central meridian), as Forward maps it; a pixel that is not finite leaves the outputs.
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;

    float scale = 1.0f;
    float marginX = 0.0f;
    float marginY = 0.0f;
    float centralMeridian = 0.0f; // radians
    float lambdaFactor = 0.0f;
    int projWidth = 0;
    int projHeight = 0;
    int latBottom = -90;
    int latTop = 90;
    int lonLeft = -180;
    int lonRight = 180;
    double offsetX = 0.0;
    double offsetY = 0.0;
};
