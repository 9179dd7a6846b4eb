// CFeatureItem stand-in: the box, the record and the combined set that parents use.
#include "items/annotation/FeatureItem.h"
#include "items/core/ItemRecord.h"

#include <algorithm>
#include <memory>

using namespace Gdiplus;

CFeatureItem::CFeatureItem()
    : featureType(FEATURE_TYPE_SINGLE)
    , position(0.0f, 0.0f)
    , width(0.0f)
    , height(0.0f)
    , imageList(nullptr)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_FEATURE;
    pathType = PATH_KIND_POINT;
    lightBlockingCapable = true;
    segmentEditable = false;
    RebuildPath();
}

CFeatureItem::CFeatureItem(const CFeatureItem& source)
    : CItem(source)
    , featureType(source.featureType)
    , position(source.position)
    , width(source.width)
    , height(source.height)
    , properties(source.properties)
    , imageList(source.imageList)
    , combinedPositions(source.combinedPositions)
    , combinedAngles(source.combinedAngles)
    , combinedProperties(source.combinedProperties)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_FEATURE;
    lightBlockingCapable = true;
    selected = source.selected;
    RebuildPath();
}

CFeatureItem& CFeatureItem::operator=(const CFeatureItem& source)
{
    CItem::operator=(source);
    if (this != &source) {
        featureType = source.featureType;
        position = source.position;
        width = source.width;
        height = source.height;
        properties = source.properties;  // an item's own record keeps every bit set
        imageList = source.imageList;
        combinedPositions = source.combinedPositions;
        combinedAngles = source.combinedAngles;
        // Records are built by their copy constructor: their assignment copies flagged values only.
        std::vector<CFeatureProperties> records(source.combinedProperties);
        combinedProperties.swap(records);
        RebuildPath();
    }
    return *this;
}

CFeatureItem::~CFeatureItem()
{
    delete itemPath;
}

CItem* CFeatureItem::Clone()
{
    return new CFeatureItem(*this);
}

void CFeatureItem::SetPosition(PointF point, bool)
{
    position = point;
    RebuildPath();
    RecomputeBoundingBox();
}

CItemProperties* CFeatureItem::GetProperties()
{
    return &properties;
}

bool CFeatureItem::SetProperties(CItemProperties* record)
{
    auto* feature = dynamic_cast<CFeatureProperties*>(record);
    if (feature == nullptr || feature->GetItemType() != ITEM_FEATURE)
        return false;
    if (propertiesLocked || *feature == properties)
        return false;
    properties = *feature;
    // TODO: the feature item reloads its artwork from the library by art set, category and file.
    return true;
}

RectF CFeatureItem::GetBounds(bool unrotated)
{
    const RectF box(position.X, position.Y, width, height);
    if (unrotated || rotationAngle == 0.0)
        return box;
    RebuildPath();
    RectF turned;
    itemPath->GetBounds(&turned);
    return turned;
}

GraphicsPath* CFeatureItem::GetItemPath()
{
    RebuildPath();  // follows the box and the angle as they are now
    return itemPath;
}

void CFeatureItem::AddToCombined(PointF point, double angle, CItemProperties* record)
{
    combinedPositions.push_back(point);
    combinedAngles.push_back(angle);
    if (auto* feature = dynamic_cast<CFeatureProperties*>(record))
        combinedProperties.push_back(*feature);
    else
        combinedProperties.push_back(CFeatureProperties());
}

void CFeatureItem::SetSize(PointF size)
{
    width = size.X;
    height = size.Y;
    RebuildPath();
    RecomputeBoundingBox();
}

void CFeatureItem::RebuildPath()
{
    itemPath->Reset();
    if (width <= 0.0f || height <= 0.0f)
        return;
    itemPath->AddRectangle(RectF(position.X, position.Y, width, height));
    if (rotationAngle != 0.0) {
        Matrix turn;
        turn.RotateAt(static_cast<REAL>(rotationAngle),
                      PointF(position.X + width / 2.0f, position.Y + height / 2.0f));
        itemPath->Transform(&turn);
    }
}

void CFeatureItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
