#pragma once
// CLakeItem: a body of water drawn as a closed area on a landmass. A parent sets its river-update
// flag around the one re-render of a lake that the transform tool moved or that a moved river
// touched, and clears it right after.
//
// TODO: the full water item (outline and shrunk paths, shoreline rings, river list, drawing,
// storage) replaces this stand-in. It keeps the river-update flag and an outline that it fills
// flat and stores; its shrunk path is the outline itself.
#include "items/core/Item.h"

class CLakeItem : public CItem
{
public:
    // A water item (kind 5, closed) with the flag clear.
    CLakeItem();
    // A copy starts with the flag clear.
    CLakeItem(const CLakeItem& source);
    CLakeItem& operator=(const CLakeItem& source);

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;

    // While set, the lake's drawing leaves out the part of its region work that depends on its
    // rivers.
    void SetRiverUpdate(bool on) { riverUpdate = on; }
    bool GetRiverUpdate() const { return riverUpdate; }

    Gdiplus::GraphicsPath* GetItemPath() override { return itemPath; }
    // The outline's bounds.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // Inside the outline.
    bool ContainsPoint(Gdiplus::PointF point, CAppData appData) override;
    // Fills the outline in the stand-in's water colour.
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // The outline that rivers stop short of (owned by the lake).
    // TODO: the lake's shrunk path (its outline drawn inward by its shore), once lakes build it.
    Gdiplus::GraphicsPath* GetLakeShrunkPath() { return itemPath; }
    // The outline as a rectangle (item and click paths).
    void SetRect(Gdiplus::RectF rect);
    ~CLakeItem() override;

    static constexpr Gdiplus::ARGB kWaterColour = 0xFF3060C0;

    bool riverUpdate;

private:
    Gdiplus::GraphicsPath* itemPath;  // owned
};
