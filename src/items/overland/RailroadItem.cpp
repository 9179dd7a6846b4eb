// CRailroadItem stand-in: track drawn as one stroke.
#include "items/overland/RailroadItem.h"

#include <algorithm>
#include "properties/RailroadProperties.h"

CRailroadItem::CRailroadItem()
{
    itemType = ITEM_RAILROAD;
    pathType = PATH_KIND_OPEN;
}

void CRailroadItem::DrawRailRoadPath(Gdiplus::Graphics* graphics, Gdiplus::GraphicsPath* trackPath,
                                     Gdiplus::GraphicsPath*, const CRailroadProperties& record, double scale)
{
    if (graphics == nullptr || trackPath == nullptr || trackPath->GetPointCount() < 2)
        return;
    const int opacity = std::clamp(record.m_opacity, 0, 100);
    const BYTE alpha = static_cast<BYTE>((255 * opacity + 50) / 100);
    const Gdiplus::Color colour(alpha, record.m_color.GetR(), record.m_color.GetG(), record.m_color.GetB());
    const double width = std::max(1.0, record.m_size * scale);
    Gdiplus::Pen pen(colour, static_cast<Gdiplus::REAL>(width));
    graphics->DrawPath(&pen, trackPath);
}
