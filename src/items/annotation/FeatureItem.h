#pragma once
// CFeatureItem: placed artwork: a single image, images along an open path, a scattered fill
// inside a closed path, or a combined set of images each with its own position, angle and
// record. Parents read and build features through the members below (combining and splitting
// features, relinking their artwork).
//
// TODO: the full feature item (drawing, artwork loading, placement) replaces this stand-in. It
// keeps only what parents use: the kind, the box (top-left position, width, height), the record,
// the artwork library and the three lists of a combined set; it draws nothing and loads no image.
#include <vector>

#include "items/core/Item.h"
#include "properties/FeatureProperties.h"
#include "properties/PropertyEnums.h"

class CTileImageList;

class CFeatureItem : public CItem
{
public:
    // A single feature (kind 34, box item) with the feature defaults and an empty box at (0, 0).
    CFeatureItem();
    CFeatureItem(const CFeatureItem& source);
    CFeatureItem& operator=(const CFeatureItem& source);
    ~CFeatureItem() override;

    CItem* Clone() override;
    // The kind's object group with the common record and the click path.
    // TODO: the kind's own record follows the common one.
    void Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity) override;
    // Moves the box's top-left corner to the point and rebuilds the rotated box.
    void SetPosition(Gdiplus::PointF point, bool flag) override;
    CItemProperties* GetProperties() override;
    // A feature record of another kind is refused; so is a record equal to the own one, or any
    // record while the properties are locked. Otherwise the flag-guarded copy, and true.
    bool SetProperties(CItemProperties* properties) override;
    // unrotated: the box; otherwise the bounds of the box turned by rotationAngle about its
    // centre.
    Gdiplus::RectF GetBounds(bool unrotated) override;
    // The box turned by rotationAngle about its centre.
    Gdiplus::GraphicsPath* GetItemPath() override;

    // Appends one entry to the combined set: the position, the angle (degrees) and a copy of the
    // record (the feature defaults when the record is not a feature record).
    void AddToCombined(Gdiplus::PointF position, double angle, CItemProperties* record);
    // Width and height from the point's x and y; rebuilds the rotated box.
    void SetSize(Gdiplus::PointF size);
    void SetImageList(CTileImageList* list) { imageList = list; }
    CTileImageList* GetImageList() const { return imageList; }
    FeatureType GetFeatureType() const { return featureType; }
    void SetFeatureType(FeatureType type) { featureType = type; }
    Gdiplus::PointF GetPosition() const { return position; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }

    FeatureType featureType;
    Gdiplus::PointF position;  // top-left of the box
    float width;
    float height;
    CFeatureProperties properties;
    CTileImageList* imageList;  // borrowed
    // The combined set (FeatureType 3): parallel lists.
    std::vector<Gdiplus::PointF> combinedPositions;
    std::vector<double> combinedAngles;  // degrees
    std::vector<CFeatureProperties> combinedProperties;

private:
    void RebuildPath();

    Gdiplus::GraphicsPath* itemPath;  // owned
};
