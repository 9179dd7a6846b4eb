// The item preview: the sample built once per kind from its real class, the record fitted to
// the window, the zoom of kinds too wide for it, the frame, zoom label and lock hint; and its
// window's cached image and real paints.
#include "VltPaths.h"
#include <climits>
#include <memory>
#include <gtest/gtest.h>
#include "controls/PreviewTestSupport.h"
#include "controls/WindowTestSupport.h"
#include "archive/GlobalFunctions.h"
#include "controls/previews/ItemPreview.h"
#include "controls/previews/ItemPreviewStatic.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/LinkItem.h"
#include "items/core/Item.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "properties/map/CanvasProperties.h"
#include "properties/dungeon/CorridorProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/dungeon/PathProperties.h"
#include "properties/dungeon/RoomProperties.h"
#include "properties/dungeon/StairsProperties.h"
#include "properties/dungeon/StreamProperties.h"
#include "properties/overland/LandmassProperties.h"
#include "properties/overland/RoadProperties.h"
#include "properties/dungeon/WallProperties.h"
#include "properties/annotation/WindroseProperties.h"

using namespace previewtest;
using Gdiplus::Color;
using Gdiplus::GraphicsPath;
using Gdiplus::PointF;
using Gdiplus::RectF;

namespace {

// A record of the kind as a new item of the kind holds it.
std::unique_ptr<CItemProperties> DefaultRecord(ItemType type)
{
    // A landmass is constructed directly, the other kinds come from the child factory. The item is
    // dereferenced unchecked, so call this just for kinds that the factory can build.
    std::unique_ptr<CItem> item(type == ITEM_LANDMASS ? new CLandmassItem() : CreateChildOfKind(type));
    // The item is destroyed on return, so the caller gets a clone of the record that it owns.
    return std::unique_ptr<CItemProperties>(item->GetProperties()->Clone());
}

// An off-screen image the preview draws into, transparent until drawn.
struct Canvas {
    explicit Canvas(wxSize s) : image(s) {}
    void Draw(CItemPreview& preview, Color background = Color(0xFFFFFFFFU))
    {
        Gdiplus::Graphics graphics(&image.bitmap);
        CUtilities::SetGraphicsQuality(&graphics, PREVIEW_QUALITY_2);
        preview.DrawPreview(&graphics, wxRect(wxPoint(0, 0), image.size), background);
    }
    // Looks at alpha alone, so it tells a preview that drew nothing from one that painted a plain
    // white background, and stops at the first painted pixel.
    bool AllTransparent()
    {
        for (int y = 0; y < image.size.y; ++y)
            for (int x = 0; x < image.size.x; ++x)
                if (image.At(x, y).GetA() != 0)
                    return false;
        return true;
    }
    Offscreen image;
};

// The record is passed as a raw pointer and stays the caller's. Drawing can change it in place, as
// the windrose test shows, so it must outlive this object.
struct Preview {
    Preview(ItemType type, CItemProperties* record, bool locked = false)
    {
        preview.SetPreviewItem(type, nullptr);
        preview.SetPreviewParameters(record, wxString(), locked);
    }
    CItemPreview preview;
};

// No pen is passed to GetBounds, so the line width does not count: the road's straight middle line
// has height 0 however wide the road is.
RectF Bounds(GraphicsPath* path)
{
    RectF bounds;
    path->GetBounds(&bounds);
    return bounds;
}

void ExpectRect(const RectF& r, double x, double y, double w, double h, const char* what)
{
    EXPECT_NEAR(r.X, x, 0.01) << what;
    EXPECT_NEAR(r.Y, y, 0.01) << what;
    EXPECT_NEAR(r.Width, w, 0.01) << what;
    EXPECT_NEAR(r.Height, h, 0.01) << what;
}

} // namespace

// The first drawing, at 200 x 40, builds the sample; the second, at 300 x 80, must reuse it. Both
// the item pointer and the outline's bounds are compared, so neither a rebuilt item nor a refitted
// path passes.
TEST(ItemPreview, SampleGeometryIsBuiltOnceFromTheFirstRectangle)
{
    struct Case {
        ItemType type;
        RectF outline;  // in a 200 x 40 window
        bool click;
    };
    // The rectangles follow from the 200 x 40 window. The road runs at half height, y 20; the line
    // is inset by a fifth on each side, 40 and 8, which leaves 120 x 24; the building is inset by
    // 5 pixels, which leaves 190 x 30. The region starts a quarter down, at y 10, and passes the
    // other three window edges, so just its top edge crosses the window.
    const Case cases[] = {
        {ITEM_REGION, RectF(-20, 10, 240, 50), true},       // area rectangle
        {ITEM_ROAD, RectF(0, 20, 200, 0), true},            // middle line
        {ITEM_LINE, RectF(40, 8, 120, 24), true},           // diagonal
        {ITEM_CITY_WALL, RectF(-40, -40, 280, 60), true},   // wall band
        {ITEM_BUILDING, RectF(5, 5, 190, 30), true},        // inset rectangle
    };
    for (const Case& c : cases) {
        auto record = DefaultRecord(c.type);
        Preview p(c.type, record.get());
        Canvas first({200, 40});
        first.Draw(p.preview);
        CItem* item = p.preview.GetSampleItem();
        ASSERT_NE(item, nullptr) << c.type;
        ExpectRect(Bounds(item->GetItemPath()), c.outline.X, c.outline.Y, c.outline.Width, c.outline.Height, "outline");
        if (c.click)
            ExpectRect(Bounds(item->GetItemClickPath()), c.outline.X, c.outline.Y, c.outline.Width,
                       c.outline.Height, "click path");

        // another size: the same sample, while the frame follows the new rectangle
        Canvas second({300, 80});
        second.Draw(p.preview);
        EXPECT_EQ(p.preview.GetSampleItem(), item);
        ExpectRect(Bounds(item->GetItemPath()), c.outline.X, c.outline.Y, c.outline.Width, c.outline.Height, "kept");
        EXPECT_EQ(p.preview.GetRect(), wxRect(0, 0, 300, 80));
        // the 2-pixel frame on the last column and row of the new rectangle
        EXPECT_TRUE(Near(second.image.At(299, 40), 0, 0, 0, 40)) << c.type << Describe(second.image.At(299, 40));
        EXPECT_TRUE(Near(second.image.At(150, 79), 0, 0, 0, 40)) << c.type << Describe(second.image.At(150, 79));
    }
}

// Kinds placed by a centre or a single point. The checks read the sample's geometry, not pixels,
// so the three previews can draw one over the other into the same image.
TEST(ItemPreview, PointLikeSamples)
{
    // light source: a circle of the smaller side, centred in the window
    auto light = DefaultRecord(ITEM_LIGHT_SOURCE);
    Preview lp(ITEM_LIGHT_SOURCE, light.get());
    Canvas image({200, 40});
    image.Draw(lp.preview);
    const RectF circle = Bounds(lp.preview.GetSampleItem()->GetItemPath());
    EXPECT_NEAR(circle.Width, 40, 0.5);
    EXPECT_NEAR(circle.X + circle.Width / 2, 100, 0.5);
    EXPECT_NEAR(circle.Y + circle.Height / 2, 20, 0.5);

    // windrose and link: a quarter down, half across
    auto rose = DefaultRecord(ITEM_WINDROSE);
    Preview rp(ITEM_WINDROSE, rose.get());
    image.Draw(rp.preview);
    EXPECT_EQ(rp.preview.GetSampleItem()->GetPreviewPoint().X, 100.0f);
    EXPECT_EQ(rp.preview.GetSampleItem()->GetPreviewPoint().Y, 10.0f);
    auto link = DefaultRecord(ITEM_LINK);
    Preview kp(ITEM_LINK, link.get());
    image.Draw(kp.preview);
    const PointF at = static_cast<CLinkItem*>(kp.preview.GetSampleItem())->GetPosition();
    EXPECT_EQ(at.X, 100.0f);
    EXPECT_EQ(at.Y, 10.0f);
}

// Guards against the door's shape being appended to its path anew on each drawing. A doubled shape
// would keep the same bounds, so the point count is compared instead.
TEST(ItemPreview, DoorHoldsExactlyOneShapeAfterManyDrawings)
{
    auto record = DefaultRecord(ITEM_DOOR_WINDOW);
    Preview p(ITEM_DOOR_WINDOW, record.get());
    Canvas image({200, 40});
    image.Draw(p.preview);
    GraphicsPath* outline = p.preview.GetSampleItem()->GetItemPath();
    const int points = outline->GetPointCount();
    // An empty path would let the later comparison pass with 0 == 0.
    ASSERT_GT(points, 0);
    const RectF once = Bounds(outline);
    EXPECT_NEAR(once.X + once.Width / 2, 100, 2.0);
    for (int i = 0; i < 6; ++i)
        image.Draw(p.preview);
    EXPECT_EQ(outline->GetPointCount(), points);
}

TEST(ItemPreview, ZoomOfKindsTooWideForTheWindow)
{
    auto road = DefaultRecord(ITEM_ROAD);
    static_cast<CRoadProperties*>(road.get())->m_size = 100;
    Preview rp(ITEM_ROAD, road.get());
    Canvas roadImage({200, 40});
    roadImage.Draw(rp.preview);
    // Two steps of 1.5: 1 / (1.5 * 1.5) = 0.444.
    EXPECT_NEAR(rp.preview.GetLastZoom(), 1.0 / 2.25, 1e-9);
    EXPECT_EQ(CItemPreview::ZoomLabel(rp.preview.GetLastZoom()), "44%");
    // The sample keeps the record's full width of 100; the zoom is not multiplied into it.
    EXPECT_EQ(rp.preview.GetSampleItem()->GetPathStartWidths().at(0), 100);
    // the paths are back at their sample geometry after the drawing
    ExpectRect(Bounds(rp.preview.GetSampleItem()->GetItemPath()), 0, 20, 200, 0, "road");

    auto wall = DefaultRecord(ITEM_WALL);
    static_cast<CWallProperties*>(wall.get())->m_size = 1000;
    // A size of 1000 in a window 20 high stops at 0.1, and INT_MAX below ends at the same value,
    // so 0.1 acts as the lower limit.
    EXPECT_DOUBLE_EQ(CItemPreview::ZoomFor(ITEM_WALL, wall.get(), 200, 20), 0.1);
    EXPECT_EQ(CItemPreview::ZoomLabel(0.1), "10%");

    auto label = DefaultRecord(ITEM_LABEL);
    auto* font = &static_cast<CLabelProperties*>(label.get())->m_font;
    font->Set(wxS("Arial"), 12, false, false, false, Color(0xFF000000U));
    EXPECT_DOUBLE_EQ(CItemPreview::ZoomFor(ITEM_LABEL, label.get(), 200, 40), 1.0);
    font->Set(wxS("Arial"), 90, false, false, false, Color(0xFF000000U));
    const double t = CItemPreview::ZoomFor(ITEM_LABEL, label.get(), 200, 40);
    EXPECT_NEAR(t, 1.0 / (1.75 * 1.75), 1e-9);
    // 1 / 3.0625 = 0.3265, so the label rounds to the nearest percent: cutting off would give 32%.
    EXPECT_EQ(CItemPreview::ZoomLabel(t), "33%");

    // sizes a file can carry: huge and negative, and a window with no height
    static_cast<CRoadProperties*>(road.get())->m_size = INT_MAX;
    EXPECT_DOUBLE_EQ(CItemPreview::ZoomFor(ITEM_ROAD, road.get(), 200, 40), 0.1);
    static_cast<CRoadProperties*>(road.get())->m_size = -500;
    EXPECT_DOUBLE_EQ(CItemPreview::ZoomFor(ITEM_ROAD, road.get(), 200, 40), 1.0);
    static_cast<CRoadProperties*>(road.get())->m_size = 100;
    // The same size 100 that needs zooming at height 40 gives 1.0 at height 0, where there is
    // nothing to fit into.
    EXPECT_DOUBLE_EQ(CItemPreview::ZoomFor(ITEM_ROAD, road.get(), 200, 0), 1.0);
}

// The expected zoom is one step of the kind for each whole threshold in the size. For the path, 34
// goes into 70 twice, so the zoom is 1 / (1.5 * 1.5) = 0.444; for the stream, 30 goes into 61
// twice, so it is 1 / (1.4 * 1.4) = 0.510.
TEST(ItemPreview, ZoomTableRowsOfTheOtherKinds)
{
    // window 200 x 40; each size is a bit over two of its thresholds
    struct Case {
        ItemType type;
        int size;
        double expected;
    };
    const Case cases[] = {
        {ITEM_PATH, 70, 1.0 / (1.5 * 1.5)},        // 0.85 h = 34
        {ITEM_STAIRS, 57, 1.0 / (1.6 * 1.6)},      // 0.7 h = 28
        {ITEM_STREAM, 61, 1.0 / (1.4 * 1.4)},      // 0.75 h = 30
        {ITEM_CLOSED_AREA, 33, 1.0 / (1.75 * 1.75)},  // walls: 0.4 h = 16
        {ITEM_CORRIDOR, 161, 1.0 / (1.75 * 1.75)},    // own size against 0.4 w = 80
        {ITEM_REGION, 1000, 1.0},
    };
    for (const Case& c : cases) {
        auto record = DefaultRecord(c.type);
        // The size that counts sits in a different field per kind, hence the casts: a closed area
        // is zoomed by its walls, while a corridor has both walls and a size of its own.
        switch (c.type) {
        case ITEM_PATH: static_cast<CPathProperties*>(record.get())->m_size = c.size; break;
        case ITEM_STAIRS: static_cast<CStairsProperties*>(record.get())->m_size = c.size; break;
        case ITEM_STREAM: static_cast<CStreamProperties*>(record.get())->m_size = c.size; break;
        case ITEM_CLOSED_AREA: static_cast<CRoomProperties*>(record.get())->m_walls.m_size = c.size; break;
        case ITEM_CORRIDOR: {
            auto* corridor = static_cast<CCorridorProperties*>(record.get());
            corridor->m_size = c.size;
            // Walls of 1 stay far below their threshold of 16, so the corridor's own size alone
            // sets the zoom.
            corridor->m_walls.m_size = 1;
            break;
        }
        default: break;
        }
        EXPECT_NEAR(CItemPreview::ZoomFor(c.type, record.get(), 200, 40), c.expected, 1e-9) << c.type;
    }
    // the corridor takes the smaller zoom of its walls (against the height) and its own size
    auto corridor = DefaultRecord(ITEM_CORRIDOR);
    // The own size 10 is under 80 and asks for no zoom; walls of 17 pass 16 once, giving 1 / 1.75
    // = 0.571, the smaller of the two.
    static_cast<CCorridorProperties*>(corridor.get())->m_size = 10;
    static_cast<CCorridorProperties*>(corridor.get())->m_walls.m_size = 17;
    EXPECT_NEAR(CItemPreview::ZoomFor(ITEM_CORRIDOR, corridor.get(), 200, 40), 1.0 / 1.75, 1e-9);
}

// The small font must be drawn before the font is changed, because both previews point at one
// record.
TEST(ItemPreview, ZoomLabelEndsAtTheBottomRightCorner)
{
    // a label sample leaves the corner free: the zoom text is the only ink there
    auto dark = [](Offscreen& image) {
        // Counts dark pixels in columns 160 to 196 and rows 24 to 36. The 2-pixel frame on columns
        // 198 and 199 and rows 38 and 39 lies outside this area and cannot be mistaken for text.
        int count = 0;
        for (int y = 24; y < 37; ++y)
            for (int x = 160; x < 197; ++x)
                count += image.At(x, y).GetR() < 100 ? 1 : 0;
        return count;
    };
    auto label = DefaultRecord(ITEM_LABEL);
    auto* font = &static_cast<CLabelProperties*>(label.get())->m_font;
    font->Set(wxS("Arial"), 12, false, false, false, Color(0xFF000000U));
    Preview small(ITEM_LABEL, label.get());
    Canvas plain({200, 40});
    plain.Draw(small.preview);
    font->Set(wxS("Arial"), 90, false, false, false, Color(0xFF000000U));
    Preview big(ITEM_LABEL, label.get());
    Canvas zoomed({200, 40});
    zoomed.Draw(big.preview);
    EXPECT_EQ(dark(plain.image), 0);
    EXPECT_GT(dark(zoomed.image), 20);
}

// Drawing writes the fitted values into the record it was given, so the test reads them back from
// there. Half the window's height, 40 / 2 = 20, limits the radius of 50.
TEST(ItemPreview, WindroseIsFittedToTheWindow)
{
    auto record = DefaultRecord(ITEM_WINDROSE);
    auto* rose = static_cast<CWindroseProperties*>(record.get());
    rose->SetInnerRadius(50.0);
    // Cleared after SetInnerRadius, so the three flags checked below must have been set by the
    // drawing.
    rose->m_flags = 0;
    Preview p(ITEM_WINDROSE, record.get());
    Canvas image({200, 40});
    image.Draw(p.preview);
    EXPECT_DOUBLE_EQ(rose->GetInnerRadius(), 20.0);
    EXPECT_EQ(rose->GetLineReach(), WINDROSE_LINE_REACH_CUSTOM);
    EXPECT_DOUBLE_EQ(rose->GetCustomLineLength(), 400.0);
    EXPECT_TRUE(rose->m_flags & CWindroseProperties::FLAG_INNER_RADIUS);
    EXPECT_TRUE(rose->m_flags & CWindroseProperties::FLAG_LINE_REACH);
    EXPECT_TRUE(rose->m_flags & CWindroseProperties::FLAG_CUSTOM_LINE_LENGTH);

    // a radius within half the height stays
    rose->SetInnerRadius(12.0);
    // 12 is under the limit of 20, so this shows that fitting caps a radius and does not overwrite
    // it with 20.
    image.Draw(p.preview);
    EXPECT_DOUBLE_EQ(rose->GetInnerRadius(), 12.0);
}

TEST(ItemPreview, LockHintOnLockedRecordsButNeverOnTheCanvas)
{
    // The application path is global state and is emptied again at the end of the test. An ASSERT
    // added in between would return early and skip that.
    SetApplicationPath(VLT_RESOURCES_DIR);
    for (ItemType type : {ITEM_REGION, ITEM_CANVAS}) {
        std::unique_ptr<CItemProperties> record =
            type == ITEM_CANVAS ? std::unique_ptr<CItemProperties>(new CCanvasProperties()) : DefaultRecord(type);
        // Both previews share one record and differ just in the locked flag, so a differing pixel
        // can be put down to the lock hint.
        Preview open(type, record.get(), false), locked(type, record.get(), true);
        Canvas a({200, 40}), b({200, 40});
        a.Draw(open.preview);
        b.Draw(locked.preview);
        int differ = 0;
        // The hint's corner is columns 180 to 197 and rows 20 to 37, inside the frame. The second
        // scan takes columns 2 to 169, which leaves ten columns between the two unchecked.
        for (int y = 20; y < 38; ++y)
            for (int x = 180; x < 198; ++x)
                differ += a.image.At(x, y).GetValue() != b.image.At(x, y).GetValue() ? 1 : 0;
        int elsewhere = 0;
        for (int y = 2; y < 38; ++y)
            for (int x = 2; x < 170; ++x)
                elsewhere += a.image.At(x, y).GetValue() != b.image.At(x, y).GetValue() ? 1 : 0;
        if (type == ITEM_CANVAS)
            EXPECT_EQ(differ, 0);
        else
            EXPECT_GT(differ, 20);
        EXPECT_EQ(elsewhere, 0) << type;
    }
    SetApplicationPath(wxString());
}

// The background is fully transparent, so the alpha left in the image is that of the landmass
// itself.
TEST(ItemPreview, TranslucentLandmassIsFadedAsAWhole)
{
    auto record = DefaultRecord(ITEM_LANDMASS);
    auto* land = static_cast<CLandmassProperties*>(record.get());
    land->m_opacity = 100;
    Preview opaque(ITEM_LANDMASS, record.get());
    Canvas full({200, 40});
    full.Draw(opaque.preview, Color(0));
    EXPECT_EQ(full.image.At(100, 30).GetA(), 255) << Describe(full.image.At(100, 30));
    EXPECT_EQ(full.image.At(100, 4).GetA(), 0) << "above the coast the transparent background shows";

    land->m_opacity = 50;
    Preview half(ITEM_LANDMASS, record.get());
    Canvas faded({200, 40});
    faded.Draw(half.preview, Color(0));
    // Half of 255 is 127.5, cut to 127. If overlapping parts were faded one by one, two layers of
    // 127 would add up to about 190, so this value shows that the finished picture is faded once.
    EXPECT_EQ(faded.image.At(100, 30).GetA(), 127) << Describe(faded.image.At(100, 30));
}

// Two reasons for drawing nothing are told apart by IsBuilt. A kind without a sample counts as
// built, with no item; a missing record or an empty rectangle leaves the preview unbuilt, so a
// later drawing can still make the sample.
TEST(ItemPreview, KindsWithoutASampleDrawNothing)
{
    for (ItemType type : {ITEM_FEATURE, ITEM_GUIDELINE, ITEM_NONE, ITEM_MEASURE_TOOL, ITEM_PARTITION,
                          static_cast<ItemType>(99)}) {
        auto record = DefaultRecord(ITEM_REGION);
        Preview p(type, record.get());
        Canvas image({60, 30});
        image.Draw(p.preview);
        EXPECT_TRUE(image.AllTransparent()) << type;
        EXPECT_EQ(p.preview.GetSampleItem(), nullptr);
        EXPECT_TRUE(p.preview.IsBuilt());
    }
    // no record yet, or no room: nothing, and the sample waits for a real drawing
    CItemPreview none;
    none.SetPreviewItem(ITEM_REGION, nullptr);
    Canvas image({60, 30});
    image.Draw(none);
    EXPECT_TRUE(image.AllTransparent());
    EXPECT_FALSE(none.IsBuilt());
    auto record = DefaultRecord(ITEM_REGION);
    none.SetPreviewParameters(record.get(), wxString(), false);
    // Canvas::Draw passes the full image size, so a rectangle without height needs a direct call.
    // The white background must not be painted either.
    Gdiplus::Graphics graphics(&image.image.bitmap);
    none.DrawPreview(&graphics, wxRect(0, 0, 60, 0), Color(0xFFFFFFFFU));
    EXPECT_FALSE(none.IsBuilt());
    EXPECT_TRUE(image.AllTransparent());
}

namespace {

// Shows the control in a real frame and counts its paint events, so tests can tell a paint,
// counted in m_paints, from a render of the cached image, counted by the control itself.
class ItemPreviewStaticTest : public ShownFrameTest
{
protected:
    void SetUp() override
    {
        ShownFrameTest::SetUp();
        m_window = new CItemPreviewStatic(m_frame, wxID_ANY, wxPoint(10, 10), wxSize(200, 40));
        m_window->Bind(wxEVT_PAINT, [this](wxPaintEvent& e) {
            // This handler runs before the control's own paint handling. Skip passes the event on;
            // without it the control would not draw.
            ++m_paints;
            e.Skip();
        });
        PumpEvents(60);
    }
    void Repaint()
    {
        m_window->Refresh();
        m_window->Update();
        PumpEvents(60);
    }
    int PaintsAfter(const std::function<void()>& change)
    {
        // Paints already pending are let through first, so that the difference counts those which
        // follow the change. Nothing here calls Refresh: a result above 0 means the change itself
        // asked for the repaint.
        PumpEvents(40);
        const int before = m_paints;
        change();
        PumpEvents(80);
        return m_paints - before;
    }
    Color CachedAt(int x, int y)
    {
        Color c;
        // The cached image is used unchecked, so the window must have been painted before this is
        // called.
        m_window->GetCachedImage()->GetPixel(x, y, &c);
        return c;
    }
    CItemPreviewStatic* m_window = nullptr;
    int m_paints = 0;
};

} // namespace

TEST_F(ItemPreviewStaticTest, PaintBeforeAnyRecordDrawsNothing)
{
    m_window->SetPreviewItem(ITEM_REGION, nullptr);
    Repaint();
    ASSERT_NE(m_window->GetCachedImage(), nullptr);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ(CachedAt(x, y).GetA(), 0) << x << "," << y;
    EXPECT_EQ(m_window->GetPreview()->GetSampleItem(), nullptr);
    EXPECT_FALSE(m_window->GetPreview()->IsBuilt());
}

TEST_F(ItemPreviewStaticTest, DrawsAFittedCloneAndLeavesThePanelsRecordAlone)
{
    CWindroseProperties panel = *static_cast<CWindroseProperties*>(DefaultRecord(ITEM_WINDROSE).get());
    panel.SetInnerRadius(50.0);
    // Set to a value other than the custom reach, so that a change to the panel's own record would
    // show.
    panel.SetLineReach(WINDROSE_LINE_REACH_MAP_EDGE);
    m_window->SetPreviewItem(ITEM_WINDROSE, nullptr);
    m_window->SetPreviewParameters(&panel, wxString(), false);
    Repaint();
    EXPECT_DOUBLE_EQ(panel.GetInnerRadius(), 50.0);
    EXPECT_EQ(panel.GetLineReach(), WINDROSE_LINE_REACH_MAP_EDGE);
    auto* clone = static_cast<CWindroseProperties*>(m_window->GetRecordClone());
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, &panel);
    EXPECT_DOUBLE_EQ(clone->GetInnerRadius(), 20.0);
    EXPECT_EQ(clone->GetLineReach(), WINDROSE_LINE_REACH_CUSTOM);

    // a second SetPreviewItem keeps the preview it made
    CItemPreview* preview = m_window->GetPreview();
    m_window->SetPreviewItem(ITEM_ROAD, nullptr);
    EXPECT_EQ(m_window->GetPreview(), preview);
    // The road is ignored: the kind stays that of the first call.
    EXPECT_EQ(preview->GetItemType(), ITEM_WINDROSE);
}

TEST_F(ItemPreviewStaticTest, RendersOnlyAfterNewParametersColourOrSize)
{
    auto record = DefaultRecord(ITEM_REGION);
    m_window->SetPreviewItem(ITEM_REGION, nullptr);
    m_window->SetPreviewParameters(record.get(), wxString(), false);
    Repaint();
    // Taken as a baseline because showing the window may render more than once; the later checks
    // count from here.
    const int rendered = m_window->GetRenderCount();
    ASSERT_GE(rendered, 1);
    // white above the region's edge, a quarter down; black frame on the last column
    EXPECT_TRUE(Near(CachedAt(100, 4), 255, 255, 255, 4)) << Describe(CachedAt(100, 4));
    EXPECT_TRUE(Near(CachedAt(199, 20), 0, 0, 0, 40)) << Describe(CachedAt(199, 20));

    // an unchanged window copies its cache
    Repaint();
    Repaint();
    EXPECT_EQ(m_window->GetRenderCount(), rendered);

    // red in the low byte: a new colour repaints once on it, the same colour not at all
    EXPECT_GE(PaintsAfter([&] { m_window->SetBackgroundColor(0x0000FFU); }), 1);
    EXPECT_EQ(m_window->GetRenderCount(), rendered + 1);
    EXPECT_TRUE(Near(CachedAt(100, 4), 255, 0, 0, 4)) << Describe(CachedAt(100, 4));
    // The colour goes in with red in the low byte and comes out as ARGB: 0x0000FF becomes
    // 0xFFFF0000, opaque red.
    EXPECT_EQ(m_window->GetPreviewBackground().GetValue(), 0xFFFF0000U);
    EXPECT_EQ(PaintsAfter([&] { m_window->SetBackgroundColor(0x0000FFU); }), 0);
    EXPECT_EQ(m_window->GetRenderCount(), rendered + 1);

    // new parameters render again, and so does a new size
    m_window->SetPreviewParameters(record.get(), wxString(), true);
    Repaint();
    EXPECT_EQ(m_window->GetRenderCount(), rendered + 2);
    m_window->SetSize(wxSize(120, 60));
    Repaint();
    EXPECT_EQ(m_window->GetRenderCount(), rendered + 3);
    EXPECT_EQ(m_window->GetCachedImage()->GetWidth(), 120u);
    EXPECT_EQ(m_window->GetCachedImage()->GetHeight(), 60u);
}

TEST_F(ItemPreviewStaticTest, RealPaintShowsTheCachedImage)
{
    auto record = DefaultRecord(ITEM_REGION);
    m_window->SetPreviewItem(ITEM_REGION, nullptr);
    m_window->SetPreviewParameters(record.get(), wxString(), false);
    // Red 0x40, green 0xA0 and blue 0x20 are three different values, so swapped channels would
    // show.
    m_window->SetBackgroundColor(0x20A040U);
    Repaint();
    const wxImage shown = GrabClientArea(m_window);
    SaveShot(m_window, "item-preview-region");
    ASSERT_EQ(shown.GetWidth(), 200);
    for (const wxPoint p : {wxPoint(100, 4), wxPoint(100, 30), wxPoint(199, 20), wxPoint(10, 39)}) {
        const Color c = CachedAt(p.x, p.y);
        EXPECT_TRUE(Near(shown, p.x, p.y, c.GetR(), c.GetG(), c.GetB(), 2)) << p.x << "," << p.y << Describe(shown, p.x, p.y);
    }
    // A fixed colour is checked as well, because the loop compares the window with the cache and
    // would pass if both were wrong in the same way.
    EXPECT_TRUE(Near(shown, 100, 4, 0x40, 0xA0, 0x20, 4)) << Describe(shown, 100, 4);
}
