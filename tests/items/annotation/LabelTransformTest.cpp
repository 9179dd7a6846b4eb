// A label's bounds, hit tests and transforms.
#include <cmath>

#include "items/annotation/LabelTestSupport.h"
#include "items/core/BaseProjection.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

// A point label whose bounds are a given box (the text measuring left out).
class CBoxLabel : public CLabelItem
{
public:
    explicit CBoxLabel(RectF box) : box(box) {}
    RectF GetBounds(bool) override { return box; }
    RectF box;
};

PointF Centre(const RectF& r)
{
    return PointF(r.X + r.Width / 2, r.Y + r.Height / 2);
}

CAppData Transforming(double zoom = 1.0)
{
    CAppData data;
    data.m_nToolSubType = TOOL_TRANSFORM;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

} // namespace

TEST(LabelBounds, TextBoxBackgroundAndStroke)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Harbour"));
    const RectF text = label.GetTextRectangle();
    EXPECT_TRUE(label.GetBounds(false).Equals(text));
    EXPECT_TRUE(label.GetRotatedBounds().Equals(text));

    // A circle around a text wider than high: a square as wide as the box with its margins,
    // centred on it vertically.
    CPropertySolidFill fill = label.properties.GetBackgroundFill();
    fill.SetShow(true);
    label.properties.SetBackgroundFill(fill);
    label.properties.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
    CPropertyOutline rim = label.properties.GetBackgroundOutline();
    rim.SetShow(false);
    label.properties.SetBackgroundOutline(rim);
    const float g = 5.0f;  // ceil(20 x 0.25)
    const RectF circle = label.GetBounds(false);
    EXPECT_NEAR(text.Width + 2 * g, circle.Width, 0.01f);
    EXPECT_NEAR(circle.Width, circle.Height, 0.01f);
    EXPECT_NEAR(Centre(text).Y, Centre(circle).Y, 0.01f);
    EXPECT_NEAR(text.X - g, circle.X, 0.01f);

    label.properties.m_stroke.SetShow(true);
    label.properties.m_stroke.SetSize(3);
    const RectF stroked = label.GetBounds(false);
    EXPECT_NEAR(circle.Width + 6, stroked.Width, 0.01f);
}

TEST(LabelBounds, TurnedBoxAndHitArea)
{
    CBoxLabel label(RectF(0, 0, 100, 20));
    label.rotationAngle = 45.0;
    const RectF turned = label.GetRotatedBounds();
    EXPECT_NEAR(84.85f, turned.Width, 0.05f);
    EXPECT_NEAR(84.85f, turned.Height, 0.05f);
    EXPECT_NEAR(50.0f, Centre(turned).X, 0.01f);

    // The hit area is the turned rectangle; with the transform tool it reaches 7 screen pixels
    // further.
    CLabelItem text;
    SetUpLabel(text, wxS("Gate"));
    const RectF b = text.GetBounds(false);
    CAppData at;
    at.m_ptDown = PointF(b.X + b.Width + 4, b.Y + b.Height / 2);
    EXPECT_FALSE(text.ContainsPoint(at));
    text.SetAppData(Transforming());
    EXPECT_TRUE(text.ContainsPoint(at));
    at.m_zoomToolSettings.ZoomFactor = 2.0;  // 3.5 map units at zoom 2
    EXPECT_FALSE(text.ContainsPoint(at));
    at.m_ptDown = Centre(b);
    EXPECT_TRUE(text.ContainsPoint(at));
}

TEST(LabelScale, CornerDragScalesTheFontWithTheOppositeCornerFixed)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    label.SetAppData(Transforming());
    const RectF b = label.GetBounds(false);
    ASSERT_TRUE(label.ProcessTransformEditLDown(PointF(b.X + b.Width, b.Y + b.Height)));
    EXPECT_EQ(SCALE_BOTTOM_RIGHT, label.scaleType);
    EXPECT_EQ(4, label.moving);
    // The mouse twice as far from the bottom-left corner as the box is wide.
    const RectF dirty = label.Scale(PointF(), PointF(b.X + 2 * b.Width, b.Y + b.Height), false, true, false);
    EXPECT_NEAR(40.0, label.properties.m_font.GetSize(), 1e-6);
    const RectF after = label.GetBounds(false);
    EXPECT_NEAR(b.X, after.X, 0.01f);
    EXPECT_NEAR(b.Y, after.Y, 0.01f);
    EXPECT_GT(after.Width, 1.8f * b.Width);
    EXPECT_LE(dirty.X, b.X - 5.0f);  // grown by 4 x zoom + 1
    EXPECT_TRUE(label.appData.m_bDragging);

    // 10 pixels scaled by a half gives the smallest size, 6.
    CLabelItem small;
    SetUpLabel(small, wxS("Gate"), wxS("DejaVu Sans"), 10.0);
    small.SetAppData(Transforming());
    const RectF s = small.GetBounds(false);
    small.ProcessTransformEditLDown(PointF(s.X + s.Width, s.Y + s.Height));
    small.Scale(PointF(), PointF(s.X + 0.5f * s.Width, s.Y + s.Height), false, false, false);
    EXPECT_EQ(6.0, small.properties.m_font.GetSize());
}

TEST(LabelScale, DegenerateFactorsKeepTheFontSize)
{
    // A matrix factor of 0 or less, or not a number, would make a font the library refuses.
    for (float factor : {0.0f, -2.0f, std::nanf("")}) {
        CLabelItem label;
        SetUpLabel(label, wxS("Gate"));
        Matrix m(factor, 0, 0, factor, 0, 0);
        label.TransformWithScale(&m, true);
        EXPECT_EQ(20.0, label.properties.m_font.GetSize()) << factor;
        EXPECT_GT(label.GetTextRectangle().Width, 0.0f);
    }
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    Matrix twice(2, 0, 0, 2, 0, 0);
    const PointF c = Centre(label.GetBounds(false));
    label.TransformWithScale(&twice, false);
    EXPECT_EQ(40.0, label.properties.m_font.GetSize());
    EXPECT_NEAR(2 * c.X, Centre(label.GetBounds(false)).X, 0.01f);

    // A box of no width keeps the factor 1.
    CBoxLabel flat(RectF(10, 10, 0, 20));
    flat.properties.m_font.SetSize(20.0);
    flat.scaleType = SCALE_BOTTOM_RIGHT;
    flat.Scale(PointF(), PointF(50, 50), false, false, false);
    EXPECT_EQ(20.0, flat.properties.m_font.GetSize());
}

TEST(LabelRotate, AngleAndPivot)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    const PointF c = Centre(label.GetBounds(false));
    label.Rotate(370.0, PointF(), false, false);
    EXPECT_NEAR(10.0, label.rotationAngle, 1e-9);
    EXPECT_NEAR(c.X, Centre(label.GetBounds(false)).X, 0.01f);
    EXPECT_NEAR(c.Y, Centre(label.GetBounds(false)).Y, 0.01f);

    // About a foreign pivot the centre moves on a circle; the dirty rectangle covers both places.
    const RectF before = label.GetRotatedBounds();
    const PointF pivot(c.X - 100, c.Y);
    const RectF dirty = label.Rotate(90.0, pivot, false, true);
    const PointF moved = Centre(label.GetBounds(false));
    EXPECT_NEAR(pivot.X, moved.X, 0.05f);
    EXPECT_NEAR(pivot.Y + 100, moved.Y, 0.05f);
    EXPECT_NEAR(100.0, label.rotationAngle, 1e-9);
    const RectF after = label.GetRotatedBounds();
    EXPECT_LE(dirty.X, std::min(before.X, after.X));
    EXPECT_GE(dirty.X + dirty.Width, std::max(before.X + before.Width, after.X + after.Width));
    EXPECT_GE(dirty.Y + dirty.Height, after.Y + after.Height);

    // The rotate handle's drag snaps with Shift as the other items do.
    CLabelItem turned;
    SetUpLabel(turned, wxS("Gate"));
    CAppData snapping;
    snapping.m_bShiftDown = true;
    turned.SetAppData(snapping);
    const PointF tc = turned.FindCentroid(nullptr);
    const auto at = [&](double degrees) {
        const double t = degrees * M_PI / 180.0;
        return PointF(float(tc.X + 50 * std::cos(t)), float(tc.Y + 50 * std::sin(t)));
    };
    EXPECT_TRUE(turned.Rotate(at(0), at(10), true).Equals(RectF(0, 0, 0, 0)));
    EXPECT_EQ(0.0, turned.rotationAngle);
    turned.Rotate(at(0), at(40), true);
    EXPECT_NEAR(30.0, turned.rotationAngle, 1e-6);
}

TEST(LabelTransform, MovesKeepTheFontAndPathLabelsKeepTheirSize)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    const PointF start = label.position;
    Matrix move;
    move.Translate(30, -10);
    label.Transform(&move, false);
    EXPECT_NEAR(start.X + 30, label.position.X, 0.01f);
    EXPECT_NEAR(start.Y - 10, label.position.Y, 0.01f);
    Matrix scaleAndMove(3, 0, 0, 3, 5, 5);
    label.Transform(&scaleAndMove, false);
    EXPECT_EQ(20.0, label.properties.m_font.GetSize());

    // A path label scaled by a pure scale keeps its font size; its glyphs follow the guide.
    CLabelItem path;
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    path.SetToolSettings(&settings);
    path.properties.m_font.SetFace(wxS("DejaVu Sans"));
    path.properties.m_font.SetSize(16.0);
    path.AddPoint(PointF(10, 100));
    path.AddPoint(PointF(300, 100));
    path.SetLabelPathFinished();
    path.SetText(wxS("Along"));
    const RectF before = path.GetBounds(false);
    Matrix twice(2, 0, 0, 2, 0, 0);
    path.TransformWithScale(&twice, false);
    EXPECT_EQ(16.0, path.properties.m_font.GetSize());
    const RectF after = path.GetBounds(false);
    EXPECT_NEAR(2 * before.X, after.X, 40.0f);
    EXPECT_NEAR(200.0f, after.Y + after.Height / 2, 20.0f);
    EXPECT_LT(after.Height, 2 * before.Height) << "glyphs laid out again at the same size";
}

TEST(LabelHandles, CornersOnlyAndCursorsTurnWithTheLabel)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Harbour"));
    label.SetAppData(Transforming());
    label.SetPosition(PointF(100, 60), false);
    const RectF b = label.GetBounds(false);
    bool rotate = true;
    // Top-left corner at angle 0: the row's 6 plus 8 steps, wrapped back by 8.
    EXPECT_EQ(6, label.ProcessTransformEditMouseOver(PointF(b.X, b.Y), &rotate));
    EXPECT_FALSE(rotate);
    EXPECT_EQ(1, label.ProcessTransformEditMouseOver(Centre(b), &rotate));
    EXPECT_EQ(0, label.ProcessTransformEditMouseOver(PointF(b.X - 60, b.Y - 60), &rotate));

    // A press on the middle of an edge is a move: a point label has corner handles only.
    EXPECT_FALSE(label.ProcessTransformEditLDown(PointF(b.X + b.Width / 2, b.Y)));
    EXPECT_EQ(SCALE_NONE, label.scaleType);
    EXPECT_EQ(1, label.moving);
    EXPECT_TRUE(label.ProcessTransformEditLDown(PointF(b.X + b.Width, b.Y)));
    EXPECT_EQ(SCALE_TOP_RIGHT, label.scaleType);
}

namespace {

// Longitude x / 10 and latitude y / 10; the target projection shifts longitudes by 2 degrees.
class CPlainProjection : public CBaseProjection
{
public:
    explicit CPlainProjection(double shift) : shift(shift) {}
    PointF Forward(double latitude, double longitude) override
    {
        return PointF(float((longitude + shift) * 10), float(latitude * 10));
    }
    void Reverse(PointF point, double& latitude, double& longitude) override
    {
        latitude = point.Y / 10.0;
        longitude = point.X / 10.0;
    }
    double shift;
};

} // namespace

TEST(LabelTransform, ProjectionChangeCarriesTheCentre)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Gate"));
    const PointF c = Centre(label.GetBounds(false));
    CPlainProjection from(0.0), to(2.0);
    label.TransformProjection(&from, &to);
    EXPECT_NEAR(c.X + 20, Centre(label.GetBounds(false)).X, 0.01f);
    EXPECT_NEAR(c.Y, Centre(label.GetBounds(false)).Y, 0.01f);

    // Out of range (latitude above 90): the label stays.
    label.position.Y = 2000;
    const PointF before = label.position;
    label.TransformProjection(&from, &to);
    EXPECT_TRUE(before.Equals(label.position));
}
