// The link marker: its size at each zoom, its fixed box and centroid, hits, moves,
// reprojection, records and storage.
#include <cmath>

#include <gtest/gtest.h>

#include "AnnotationTestSupport.h"
#include "items/annotation/LinkItem.h"
#include "items/core/BaseProjection.h"
#include "properties/map/GuidelineProperties.h"

using namespace Gdiplus;
using annotation_test::Canvas;

namespace {

CLinkItem LinkAt(float x, float y, LinkType shape = LINK_TYPE_SQUARE)
{
    CLinkItem link;
    link.properties.SetShape(shape);
    link.SetPosition(PointF(x, y), false);
    return link;
}

// The smallest rectangle holding every pixel with some alpha.
Rect Inked(Canvas& canvas, int w, int h)
{
    // The limits start inverted, so the first inked pixel sets all four. With no ink they stay
    // that way and the width is -1 - w + 1 = -w, for example -200, which callers can recognise as
    // less than 1.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (canvas.AlphaAt(x, y) > 0) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // Both limits are pixels that hold ink, hence the + 1: columns 92 to 107 make a width of 16.
    return Rect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// Builds the view context for a hit test. Its defaults, the select tool at zoom 1, give the plain
// box without the transform margin.
CAppData At(float x, float y, ToolSubType tool = TOOL_SELECT, double zoom = 1.0)
{
    CAppData data;
    data.m_ptDown = PointF(x, y);
    data.m_nToolSubType = tool;
    data.m_zoomToolSettings.ZoomFactor = zoom;
    return data;
}

}  // namespace

TEST(LinkItem, SquareKeepsSixteenMapPixelsWithIntegerHalf)
{
    struct Case {
        double scale;
        int left, side;
    } cases[] = {{1.0, 92, 16}, {1.5, 138, 24}, {0.7, 70 - 5, 11}};
    // The side is 16 x scale cut to a whole number, and half of it is an integer division. At 0.7
    // the side is 11.2, cut to 11, and the half is 5, so the left edge is 70 - 5 = 65. A half of
    // 5.5 would shift the marker off the pixel grid.
    for (const Case& c : cases) {
        CLinkItem link = LinkAt(100, 100);
        Canvas canvas(300, 300);
        link.Draw(&canvas.graphics, false, false, c.scale);
        const Rect inked = Inked(canvas, 300, 300);
        EXPECT_EQ(inked.X, c.left) << c.scale;
        EXPECT_EQ(inked.Y, c.left) << c.scale;
        EXPECT_EQ(inked.Width, c.side) << c.scale;
        EXPECT_EQ(inked.Height, c.side) << c.scale;
    }
}

TEST(LinkItem, TriangleApexTopCentreAndPreviewDrawsAtThePreviewPoint)
{
    CLinkItem link = LinkAt(100, 100, LINK_TYPE_TRIANGLE);
    link.properties.SetColor(Color(255, 0, 0, 255));
    link.properties.SetOpacity(50);
    Canvas canvas(200, 200);
    link.Draw(&canvas.graphics, false, false, 1.0);
    // The box runs from 92 to 108. Near the top the triangle is only a sliver around x = 100,
    // while by row 107 it spans almost the full width, so x = 93 is empty above and inked below.
    EXPECT_GT(canvas.AlphaAt(100, 94), 0) << "apex at the top centre";
    EXPECT_EQ(canvas.AlphaAt(93, 94), 0) << "the top corners stay empty";
    EXPECT_NEAR(canvas.AlphaAt(93, 107), 127, 3) << "base on the bottom edge, alpha trunc(50 x 255 / 100)";

    Canvas preview(200, 200);
    // The preview point is held beside the real position. The preview draw must ink around (50,
    // 60) and leave the marker's own place at (100, 100) empty.
    link.SetPreview(PointF(50, 60));
    EXPECT_TRUE(link.IsPreview(CToolSettings()));
    link.Draw(&preview.graphics, true, false, 1.0);
    EXPECT_GT(preview.AlphaAt(50, 66), 0);
    EXPECT_EQ(preview.AlphaAt(100, 106), 0);
    const RectF bounds = link.previewBounds;
    // 50 - 8 = 42 and 60 - 8 = 52. The preview box has the drawn side of 16, one less than the 17
    // that GetBounds reports.
    EXPECT_EQ(bounds.X, 42);
    EXPECT_EQ(bounds.Y, 52);
    EXPECT_EQ(bounds.Width, 16);
}

TEST(LinkItem, BoxHitsAndTransformToolMargin)
{
    CLinkItem link = LinkAt(100, 100);
    for (bool flag : {false, true}) {
        const RectF box = link.GetBounds(flag);
        EXPECT_EQ(box.X, 92);
        EXPECT_EQ(box.Y, 92);
        EXPECT_EQ(box.Width, 17);
        EXPECT_EQ(box.Height, 17);
    }
    // The box goes from 92 to 92 + 17 = 109, so 108.5 is inside and 109.5 is not.
    EXPECT_TRUE(link.ContainsPoint(At(108.5f, 100)));
    EXPECT_FALSE(link.ContainsPoint(At(109.5f, 100)));
    EXPECT_TRUE(link.ContainsPoint(PointF(108.5f, 100), CAppData()));

    // The transform tool named in the stored view context widens the box by 7 device pixels.
    link.SetSelected(true, PointF(), At(0, 0, TOOL_TRANSFORM));
    // At zoom 1 the right edge moves from 109 to 116. At zoom 2 the 7 device pixels are 3.5 map
    // units, which puts it at 112.5. The stored context has zoom 1, so the zoom must come from the
    // context passed with the hit.
    EXPECT_TRUE(link.ContainsPoint(At(115.5f, 100, TOOL_TRANSFORM, 1.0)));
    EXPECT_FALSE(link.ContainsPoint(At(116.5f, 100, TOOL_TRANSFORM, 1.0)));
    EXPECT_TRUE(link.ContainsPoint(At(112.0f, 100, TOOL_TRANSFORM, 2.0)));
    EXPECT_FALSE(link.ContainsPoint(At(112.8f, 100, TOOL_TRANSFORM, 2.0)));
    // The point form never widens.
    EXPECT_FALSE(link.ContainsPoint(PointF(112.0f, 100), At(0, 0, TOOL_TRANSFORM)));
    // This point misses the plain box, which ends at 109, and counts only because the mouse-over
    // check uses the widened one.
    EXPECT_EQ(link.ProcessTransformEditMouseOver(PointF(112.0f, 100), nullptr), 1);
}

TEST(LinkItem, CentroidTruncatesTheCorner)
{
    // The corner is cut and the half size added back: 100.7 - 8 = 92.7 becomes 92, then 100.
    // Cutting goes towards zero, so -3.5 - 8 = -11.5 becomes -11 and yields -3, where rounding
    // down would yield -4.
    EXPECT_EQ(LinkAt(100.7f, 50.2f).FindCentroid(nullptr).X, 100);
    EXPECT_EQ(LinkAt(100.7f, 50.2f).FindCentroid(nullptr).Y, 50);
    EXPECT_EQ(LinkAt(-3.5f, 0).FindCentroid(nullptr).X, -3);
    EXPECT_EQ(LinkAt(-3.5f, 0).FindCentroid(nullptr).Y, 0);
}

TEST(LinkItem, UnknownShapeDrawsNothingButHits)
{
    CLinkItem link = LinkAt(100, 100, static_cast<LinkType>(3));
    Canvas canvas(200, 200);
    link.Draw(&canvas.graphics, false, false, 1.0);
    // Inked returns a negative width when it finds no pixel, so the check is for less than 1 and
    // not for 0. The hit still succeeds because it tests the box and not the shape.
    EXPECT_LT(Inked(canvas, 200, 200).Width, 1) << "no pixel inked";
    EXPECT_TRUE(link.ContainsPoint(At(100, 100)));
}

TEST(LinkItem, MovesCarryOnlyTheCentre)
{
    CLinkItem link = LinkAt(100, 100);
    // The returned area has to cover both the old box and the new one, or the marker would leave a
    // trace behind. The old box is 92 to 109 on both axes and the new one starts at (142, 102), so
    // the union ends at 159 and 119.
    const RectF dirty = link.ProcessTransformTool(PointF(0, 0), PointF(50, 10), false, true, false, nullptr);
    EXPECT_EQ(link.GetPosition().X, 150);
    EXPECT_EQ(link.GetPosition().Y, 110);
    EXPECT_EQ(dirty.X, 92);
    EXPECT_EQ(dirty.Y, 92);
    EXPECT_EQ(dirty.GetRight(), 159);
    EXPECT_EQ(dirty.GetBottom(), 119);

    Matrix grow;
    grow.Scale(2, 2);
    // The matrix acts on the centre alone: x goes from 150 to 300, while the box stays 17 wide.
    link.Transform(&grow, false);
    EXPECT_EQ(link.GetPosition().X, 300);
    EXPECT_EQ(link.GetBounds(false).Width, 17) << "the marker keeps its size";
}

namespace {

// Maps x to latitude and y to longitude; Forward hands them back swapped.
class CSwapProjection : public CBaseProjection
{
public:
    PointF Forward(double latitude, double longitude) override
    {
        return PointF(static_cast<float>(longitude), static_cast<float>(latitude));
    }
    // Reads the point as latitude, longitude, so Reverse followed by Forward swaps the axes: (10,
    // 20) becomes (20, 10). A swap makes it plain whether a link was reprojected.
    void Reverse(PointF point, double& latitude, double& longitude) override
    {
        latitude = point.X;
        longitude = point.Y;
    }
};

}  // namespace

TEST(LinkItem, ReprojectionRefusesOutOfRangeAndNaN)
{
    CSwapProjection projection;
    CLinkItem inside = LinkAt(10, 20);
    inside.TransformProjection(&projection, &projection);
    EXPECT_EQ(inside.GetPosition().X, 20);
    EXPECT_EQ(inside.GetPosition().Y, 10);

    // Latitude ends at 90, so 91 is refused and the link stays where it was. It is not clamped to
    // the limit.
    CLinkItem north = LinkAt(91, 20);
    north.TransformProjection(&projection, &projection);
    EXPECT_EQ(north.GetPosition().X, 91) << "latitude 91 stays";

    // Ordered comparisons with NaN are false, so a check written only as greater than 90 would let
    // it pass. Had it gone through, the swap would have put 20 in X, so X still being NaN shows
    // the refusal.
    CLinkItem nan = LinkAt(std::nanf(""), 20);
    nan.TransformProjection(&projection, &projection);
    EXPECT_TRUE(std::isnan(nan.GetPosition().X));

    // The base projection leaves the outputs alone: nothing to reproject.
    CBaseProjection none;
    CLinkItem untouched = LinkAt(10, 20);
    untouched.TransformProjection(&none, &projection);
    EXPECT_EQ(untouched.GetPosition().X, 10);
}

TEST(LinkItem, RecordsTakenUnlessEqualForeignOrLocked)
{
    CLinkItem link = LinkAt(100, 100);
    CLinkProperties colour = link.properties;
    colour.SetColor(Color(255, 200, 0, 0));
    EXPECT_TRUE(link.SetProperties(&colour));
    EXPECT_EQ(link.properties.GetColor().GetR(), 200);
    // Accepting a record also leaves the flags at their reset value.
    EXPECT_EQ(link.properties.m_flags, CItemProperties::MAIN_FLAGS_RESET);
    CLinkProperties same = link.properties;
    EXPECT_FALSE(link.SetProperties(&same)) << "equal record";

    CGuidelineProperties foreign;
    EXPECT_FALSE(link.SetProperties(&foreign));

    link.propertiesLocked = true;
    CLinkProperties shape = link.properties;
    shape.SetShape(LINK_TYPE_TRIANGLE);
    EXPECT_FALSE(link.SetProperties(&shape));
    EXPECT_EQ(link.properties.GetShape(), LINK_TYPE_SQUARE);
}

namespace {

CLinkItem StoredLink()
{
    // Both coordinates are binary fractions that a float holds exactly, so the loaded values can
    // be compared for equality.
    CLinkItem link = LinkAt(120.5f, 80.25f, LINK_TYPE_TRIANGLE);
    link.properties.SetFilePath(wxT("/maps/keep.vlt"));
    link.properties.SetExtension(wxT("vlt"));
    link.properties.SetColor(Color(255, 10, 20, 30));
    link.properties.SetOpacity(60);
    return link;
}

void ExpectSameLink(CLinkItem& loaded, const char* form)
{
    EXPECT_EQ(loaded.GetPosition().X, 120.5f) << form;
    EXPECT_EQ(loaded.GetPosition().Y, 80.25f) << form;
    EXPECT_EQ(loaded.properties.GetFilePath(), wxT("/maps/keep.vlt")) << form;
    // The name is derived from the stored path, its last part, so this also checks that the path
    // came back whole.
    EXPECT_EQ(loaded.GetFileName(), wxT("keep.vlt")) << form;
    EXPECT_EQ(loaded.properties.GetShape(), LINK_TYPE_TRIANGLE) << form;
    EXPECT_EQ(loaded.properties.GetOpacity(), 60) << form;
    EXPECT_TRUE(loaded.boundingBox.IsValid()) << form << ": the box is refreshed after loading";
}

}  // namespace

TEST(LinkItem, RoundTripsInEveryFormAndTheFixedFile)
{
    CLinkItem link = StoredLink();
    annotation_test::ExpectItemRoundTrips<CLinkItem>(link, ExpectSameLink);
    // The file must agree with StoredLink and ExpectSameLink, so changing a value in one means
    // changing it in all three.
    annotation_test::ExpectFixedXml<CLinkItem>(link, "LinkItem.xml",
                                               [](CLinkItem& loaded) { ExpectSameLink(loaded, "fixed"); });
}
