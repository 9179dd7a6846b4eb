// CLandmassItem: painting one landmass (fill, texture and inner shadow inside the outline, then
// the outline); its children are drawn separately.
#include <algorithm>
#include <cmath>

#include "items/landmass/LandmassItem.h"

using namespace Gdiplus;

namespace {

Color WithOpacity(Color colour, int opacity)
{
    const int alpha = std::clamp(static_cast<int>(opacity * 255.0 / 100.0), 0, 255);
    return Color((colour.GetValue() & 0x00FFFFFFu) | (static_cast<ARGB>(alpha) << 24));
}

} // namespace

void CLandmassItem::Draw(Graphics* graphics, bool live, bool ownBitmap, double scale)
{
    if (graphics == nullptr || baseLandmass)
        return;
    GraphicsPath* p = outline->Clone();
    const RectF b = GetBounds(false);
    Matrix m;
    if (ownBitmap)
        m.Translate(-b.X, -b.Y);
    m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale), MatrixOrderAppend);
    p->Transform(&m);
    RectF w;
    p->GetBounds(&w);
    const bool dragging = appData.m_bDragging;
    const bool pointEditing = appData.m_nToolSubType == TOOL_POINTS_EDIT && selected;
    if (dragging && ownBitmap)
        SetGraphicsQuality(graphics, 0);
    // TODO: river mouths: the coast band is cut where the rivers' built shapes cross it, once
    // rivers keep their shapes.

    if (!live && !dragging && !pointEditing) {
        if (properties.m_fill.GetShow()) {
            SolidBrush brush(WithOpacity(properties.m_fill.GetColor(), properties.m_fill.GetOpacity()));
            graphics->FillPath(&brush, p);
        }
        // TODO: the background image (DrawBackgroundImage, image form) once the image record is
        // read here.
        if (properties.m_texture.GetShow() && textureImageList != nullptr)
            DrawBackgroundImage(true, textureImageList, PointF(w.X, w.Y), scale, properties.m_texture, graphics, p, w,
                                false);
        if (properties.m_shadow.GetShow())
            DrawShadow(graphics, p, p, properties.m_shadow, SHADOW_TYPE_INNER, b, scale, ownBitmap,
                       PointF(0.0f, 0.0f), false, true, false);
    }
    if (properties.m_outline.GetShow() || live || dragging || pointEditing) {
        const CPropertyOutline& line = properties.m_outline;
        // TODO: while the creation tool draws the landmass (no own bitmap slot), the piece under
        // the mouse is appended and a hidden outline is stroked black, 2 pixels wide.
        Pen pen(WithOpacity(line.GetColor(), line.GetOpacity()), static_cast<REAL>(line.GetSize() * scale));
        pen.SetStartCap(LineCapRound);
        pen.SetEndCap(LineCapRound);
        pen.SetDashCap(DashCapRound);
        pen.SetLineJoin(LineJoinRound);
        graphics->DrawPath(&pen, p);
    }
    if (renderBitmap == nullptr && live)
        DrawStartingPoint(graphics, startingPoint, scale);
    delete p;
}

void CLandmassItem::DrawAutoLabels(Graphics* graphics, double scale, unsigned long long mask, bool selectedOnly,
                                   bool evenWhenHidden)
{
    if (graphics == nullptr || (!visible && !evenWhenHidden))
        return;
    struct LabelKind {
        CAutoLabelOptions::Member member;
        unsigned long long bit;
        ItemType kind;  // ITEM_LANDMASS: the landmass itself
    };
    static constexpr LabelKind kinds[] = {
        {CAutoLabelOptions::MEMBER_LANDMASS, 0x1, ITEM_LANDMASS},
        {CAutoLabelOptions::MEMBER_REGION, 0x2, ITEM_REGION},
        {CAutoLabelOptions::MEMBER_BOUNDARY, 0x20, ITEM_BOUNDARY},
        {CAutoLabelOptions::MEMBER_WATER, 0x4, ITEM_WATER},
        {CAutoLabelOptions::MEMBER_FEATURE, 0x10, ITEM_FEATURE},
        {CAutoLabelOptions::MEMBER_ROAD, 0x40, ITEM_ROAD},
        {CAutoLabelOptions::MEMBER_RAILROAD, 0x2000000, ITEM_RAILROAD},
        {CAutoLabelOptions::MEMBER_TRAVEL_ROUTE, 0x80, ITEM_TRAVEL_ROUTE},
        {CAutoLabelOptions::MEMBER_RIVER, 0x8, ITEM_RIVER}};
    for (const LabelKind& k : kinds) {
        const CAutoLabelOptions::Label& label = autoLabelOptions.m_labels[k.member];
        const bool drawn = (mask & k.bit) != 0 && label.show;
        if (!drawn) {
            if (k.kind == ITEM_FEATURE)
                for (CItem* feature : lists[ITEM_FEATURE])
                    feature->ClearAutoLabelBounds();
            continue;
        }
        const auto draw = [&](CItem* item) {
            if (selectedOnly && !item->IsSelected())
                return;
            item->DrawAutoLabel(graphics, label.font.GetFace(), label.font.GetColor(), label.font.GetSize(),
                                static_cast<double>(label.opacity), scale);
        };
        if (k.kind == ITEM_LANDMASS) {
            if (!baseLandmass)
                draw(this);
            continue;
        }
        for (CItem* item : lists[k.kind])
            draw(item);
    }
}
