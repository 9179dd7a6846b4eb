#pragma once
// CRailroadItem: railroad track along an open path.
//
// TODO: the full railroad item (track styles with rails and cross ties, cross-tie spacing, the
// control-point circles, storage) replaces this stand-in. It only strokes the track path.
#include "items/core/Item.h"

class CRailroadProperties;

class CRailroadItem : public CItem
{
public:
    // A railroad (kind 21, open path).
    CRailroadItem();
    ~CRailroadItem() override = default;

    // Draws track along the track path in the record's colour, size and opacity; the control
    // points are not drawn yet. Nothing for a missing graphics or path.
    // TODO: rails and cross ties in the record's style, spaced by its cross-tie spacing, and
    // circles of 1.5 x size x scale around the distinct control points with the track left out.
    void DrawRailRoadPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* trackPath,
                          Gdiplus::GraphicsPath* pointPath, const CRailroadProperties& record, double scale);
};
