// CLabelItem stand-in: kind, text, editing flag and box.
#include "items/annotation/LabelItem.h"
#include "items/core/ItemRecord.h"

using namespace Gdiplus;

CLabelItem::CLabelItem()
    : labelType(LABEL_TYPE_POINT)
    , editing(false)
    , position(0.0f, 0.0f)
    , width(0.0f)
    , height(0.0f)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_LABEL;
    pathType = PATH_KIND_POINT;
}

CLabelItem::CLabelItem(const CLabelItem& source)
    : CItem(source)
    , labelType(source.labelType)
    , text(source.text)
    , editing(false)
    , position(source.position)
    , width(source.width)
    , height(source.height)
    , properties(source.properties)
    , itemPath(new GraphicsPath())
{
    itemType = ITEM_LABEL;
    selected = source.selected;
}

CLabelItem& CLabelItem::operator=(const CLabelItem& source)
{
    CItem::operator=(source);
    if (this != &source) {
        labelType = source.labelType;
        text = source.text;
        editing = false;
        position = source.position;
        width = source.width;
        height = source.height;
        properties = source.properties;
    }
    return *this;
}

CLabelItem::~CLabelItem()
{
    delete itemPath;
}

CItem* CLabelItem::Clone()
{
    return new CLabelItem(*this);
}

void CLabelItem::SetPosition(PointF point, bool)
{
    position = point;
    RecomputeBoundingBox();
}

CItemProperties* CLabelItem::GetProperties()
{
    return &properties;
}

RectF CLabelItem::GetBounds(bool)
{
    return RectF(position.X, position.Y, width, height);
}

GraphicsPath* CLabelItem::GetItemPath()
{
    itemPath->Reset();
    if (width > 0.0f && height > 0.0f)
        itemPath->AddRectangle(RectF(position.X, position.Y, width, height));
    return itemPath;
}

void CLabelItem::SetEditPoint(PointF, bool, MouseActionSource, bool)
{
    // TODO: the label item places its caret at the character nearest the point.
}

void CLabelItem::SetSize(PointF size)
{
    width = size.X;
    height = size.Y;
    RecomputeBoundingBox();
}

void CLabelItem::Serialize(CXMLArchive& ar, int fileVersionMajor, int fileVersionMinor, bool identity)
{
    SerializeKindGroup(*this, ar, fileVersionMajor, fileVersionMinor, identity, nullptr);
}
