// Rooms, corridors and caves below full opacity in printing and export: a layer faded as the
// combined bitmap is, or an SVG group with the opacity.
#include "items/dungeon/AreaOutputLayer.h"

#include <algorithm>
#include <cmath>

#include "geometry/Utilities.h"
#include "io/SvgGraphics.h"
#include "items/dungeon/CaveItem.h"
#include "items/dungeon/CorridorItem.h"
#include "items/dungeon/RoomItem.h"
#include "properties/PropertySolidFill.h"

using namespace Gdiplus;

namespace {

// The alpha the combined pre-render fades the area by.
BYTE AlphaOf(int opacity)
{
    return ColorWithOpacity(Color(), opacity).GetA();
}

// The smallest device rectangle of whole pixels holding the world rectangle under the matrix.
bool DeviceRect(const Matrix& world, const RectF& r, Rect* out)
{
    PointF corners[] = {{r.X, r.Y}, {r.X + r.Width, r.Y}, {r.X, r.Y + r.Height}, {r.X + r.Width, r.Y + r.Height}};
    world.TransformPoints(corners, 4);
    double left = corners[0].X, right = corners[0].X, top = corners[0].Y, bottom = corners[0].Y;
    for (const PointF& p : corners) {
        left = std::min(left, double(p.X));
        right = std::max(right, double(p.X));
        top = std::min(top, double(p.Y));
        bottom = std::max(bottom, double(p.Y));
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return false;
    left = std::floor(left);
    top = std::floor(top);
    right = std::ceil(right);
    bottom = std::ceil(bottom);
    constexpr double kLimit = 1 << 30;
    if (left < -kLimit || top < -kLimit || right > kLimit || bottom > kLimit)
        return false;
    *out = Rect(INT(left), INT(top), INT(right - left), INT(bottom - top));
    return true;
}

} // namespace

namespace dungeonarea {

int RecordOpacity(CItem* item)
{
    if (item == nullptr)
        return 100;
    switch (item->GetItemType()) {
    case ITEM_CLOSED_AREA:
        if (auto* room = dynamic_cast<CRoomItem*>(item))
            return room->properties.m_opacity;
        break;
    case ITEM_CORRIDOR:
        if (auto* corridor = dynamic_cast<CCorridorItem*>(item))
            return corridor->properties.m_opacity;
        break;
    case ITEM_CAVE:
        if (auto* cave = dynamic_cast<CCaveItem*>(item))
            return cave->properties.m_opacity;
        break;
    default:
        break;
    }
    return 100;
}

bool DrawsFaded(CItem* item)
{
    return item != nullptr && item->GetVisibility() && AlphaOf(RecordOpacity(item)) != 255;
}

bool DrawFaded(Graphics* target, CItem* area, double scale, const std::function<void(Graphics*)>& draw)
{
    if (target == nullptr || area == nullptr)
        return false;
    Matrix world;
    if (target->GetTransform(&world) != Ok)
        return false;
    // What the combined bitmap holds (the area with its doors, windows and lights), with the
    // margin the tree walk keeps around a child's bounds, within the part that can be drawn on.
    const RectF d = area->GetBoundsWithDangle();
    const REAL s = static_cast<REAL>(scale);
    const REAL margin = 16.0f * s + 2.0f;
    const RectF reach(d.X * s - margin, d.Y * s - margin, d.Width * s + 2 * margin, d.Height * s + 2 * margin);
    Rect covered, visible;
    RectF surface;
    if (!DeviceRect(world, reach, &covered) || target->GetVisibleClipBounds(&surface) != Ok ||
        !DeviceRect(world, surface, &visible))
        return false;
    Rect part;
    if (!Rect::Intersect(part, covered, visible) || part.Width <= 0 || part.Height <= 0)
        return false;
    Bitmap layer(part.Width, part.Height, PixelFormat32bppPARGB);
    if (layer.GetLastStatus() != Ok)
        return false;
    {
        Graphics graphics(&layer);
        if (graphics.GetLastStatus() != Ok)
            return false;
        graphics.Clear(Color(0, 0, 0, 0));
        CUtilities::TakeGraphicsSettings(target, &graphics);
        // The target's world with the layer's corner at the device origin.
        Matrix shifted;
        target->GetTransform(&shifted);
        shifted.Translate(REAL(-part.X), REAL(-part.Y), MatrixOrderAppend);
        graphics.SetTransform(&shifted);
        Region clip;
        target->GetClip(&clip);
        graphics.SetClip(&clip, CombineModeReplace);
        draw(&graphics);
    }
    CUtilities::ApplyAlphaMask(&layer, AlphaOf(RecordOpacity(area)), Rect(0, 0, 0, 0));
    target->ResetTransform();
    target->DrawImage(&layer, RectF(REAL(part.X), REAL(part.Y), REAL(part.Width), REAL(part.Height)), 0.0f, 0.0f,
                      REAL(part.Width), REAL(part.Height), UnitPixel);
    target->SetTransform(&world);
    return true;
}

void WriteFaded(SvgGraphics* svg, CItem* area, const std::function<void(SvgGraphics*)>& write)
{
    if (svg == nullptr)
        return;
    const float opacity = static_cast<float>(std::clamp(RecordOpacity(area), 0, 100)) / 100.0f;
    svg->Body() += "<g " + SvgGraphics::attribute("opacity", opacity) + ">\n";
    write(svg);
    svg->EndGroup();
}

} // namespace dungeonarea
