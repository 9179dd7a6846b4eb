#pragma once
// CShapeItem: a closed outline filled with a colour and optionally a texture, and stroked with
// an outline pen; drawn as a tool shape (rectangle, ellipse, polygon) or as a free shape of
// clicked points.
#include "items/toolsettings/DrawToolSettings.h"
#include "items/core/Item.h"
#include "properties/annotation/ShapeProperties.h"

class CShapeItem : public CItem
{
public:
    CShapeItem();
    CShapeItem(const CShapeItem& source);
    CShapeItem& operator=(const CShapeItem& source);
    ~CShapeItem() override;

    CItem* Clone() override;
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    // Adds the tool shape spanned by the start and preview points to both paths.
    void FinalizeShapePath() override;
    CItemProperties* GetProperties() override;
    void AddPoint(Gdiplus::PointF point) override;
    void Draw(Gdiplus::Graphics* graphics, bool live, bool ownBitmap, double scale) override;
    // Fill and outline as shown; nothing when both are hidden; no texture.
    void Draw(SvgGraphics* graphics, double scale) override;
    Gdiplus::RectF GetBounds(bool unrotated) override;
    double GetPenWidth() override;
    Gdiplus::GraphicsPath* GetItemPath() override { return shapePath; }
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    CToolSettings* GetToolSettings() override { return &toolSettings; }
    void SetToolSettings(CToolSettings* settings) override;
    // A shape or structure record; a locked shape refuses both.
    bool SetProperties(CItemProperties* record) override;

    // Bounds of any path as this shape draws it: widened by the outline size whether shown or
    // not, one pixel more on the right and bottom than on the left and top.
    Gdiplus::RectF GetBounds(Gdiplus::GraphicsPath* path, bool unrotated);
    // Finishes a drawn shape: closes it, gives it an id, optionally thins it, renders it.
    void Create(CTileImageList* library, Gdiplus::Bitmap** slot, bool simplify, double tolerance);
    CShapeProperties GetItemProperties() const { return properties; }
    void Reset();

    Gdiplus::GraphicsPath* shapePath;
    CShapeProperties properties;
    CShapeToolSettings toolSettings;

private:
    double AspectRatio() const;
    void RefreshBox();
    void TakeRecord(const CShapeProperties& record);
};
