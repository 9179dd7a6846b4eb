#pragma once
// Robinson projection: parallel lengths and distances interpolated from a table of 19 nodes at
// 5-degree steps (single precision where the formulas say so).
#include "items/core/BaseProjection.h"

class CRobisonProjection : public CBaseProjection
{
public:
    CRobisonProjection(int width, int height, int marginX, int marginY);

    void SetLatLongBounds(int latBottom, int latTop, int lonLeft, int lonRight) override;
    Gdiplus::PointF Forward(double latitude, double longitude) override;
    // Leaves the outputs untouched for a pixel beyond the outline or not finite; the Newton
    // iteration is capped.
    void Reverse(Gdiplus::PointF point, double& latitude, double& longitude) override;

    int projWidth = 0;
    int projHeight = 0;
    int latBottom = -90;
    int latTop = 90;
    int lonLeft = -180;
    int lonRight = 180;
    int marginX = 0;
    int marginY = 0;
    double scale = 1.0;
    double offsetX = 0.0;
    double offsetY = 0.0;
};
