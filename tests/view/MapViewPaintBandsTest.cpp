// The paint's faster copies: a whole recomposition of a big map copies the canvas and the base
// landmass's combined bitmap into the back buffer in bands of rows on several threads, a new big
// back buffer that the canvas covers is not cleared first, and the window draws the part of the
// back buffer it shows in place. The back buffer's bytes and the window's pixels equal those of
// the plain copies, whatever the map's size, the view's zoom and scroll, the canvas under the
// landmass, the selection shown and the memory a new back buffer reuses.
#include "ViewTestSupport.h"
#include <cstring>
#include <random>
#include "items/annotation/LabelItem.h"
#include "items/overland/RoadItem.h"
#include "gdiplus/KeptPixels.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct MapViewPaintBands : MapViewFixture {
    void TearDown() override
    {
        CVLTView::SetPlainPaint(false);
        MapViewFixture::TearDown();
    }

    template <class T>
    T* Put(ItemType kind, T* item)
    {
        item->SetItemID(CItem::GetNewUniqueID());
        item->AssignRenderBitmap(doc->NewBitmapHolder());
        base->lists[kind].push_back(item);
        return item;
    }

    // Regions, roads and labels from a seed, spread over the map and crossing each other and
    // the bands' rows: their soft edges are composed over the canvas.
    void Scene(unsigned seed, int count)
    {
        if (count == 0)
            return;
        std::mt19937 random(seed);
        const float W = float(mapSize.x), H = float(mapSize.y);
        const auto any = [&](float range) { return std::uniform_real_distribution<float>(0.0f, range)(random); };
        for (int i = 0; i < count; ++i) {
            const PointF p(any(std::max(W - 90, 1.0f)), any(std::max(H - 90, 1.0f)));
            if (i % 3 == 0) {
                CItem* region = CreateChildOfKind(ITEM_REGION);
                const PointF corners[] = {{p.X, p.Y}, {p.X + 70, p.Y + 5}, {p.X + 80, p.Y + 60}, {p.X + 4, p.Y + 83}};
                GraphicsPath outline;
                outline.AddLines(corners, 4);
                outline.CloseFigure();
                region->SetBothItemPaths(&outline, &outline);
                region->SetStartingPoint(corners[0]);
                Put(ITEM_REGION, region);
            } else if (i % 3 == 1) {
                auto* road = new CRoadItem();
                road->SetPolyline({p, PointF(p.X + 40, p.Y + any(80)), PointF(p.X + 85, p.Y + any(85))});
                Put(ITEM_ROAD, road);
            } else {
                auto* label = new CLabelItem();
                label->SetText(L"Kettle Cross");
                label->properties.m_font.SetSize(10 + any(14));
                label->SetPosition(p, true);
                Put(ITEM_LABEL, label);
            }
        }
        // One region along the map's whole height and one identical pair on top of each other.
        AddChild(ITEM_REGION, RectF(W / 3, 0, 7, H));
        for (int twice = 0; twice < 2; ++twice) {
            auto* road = new CRoadItem();
            road->SetPolyline({PointF(0, 0), PointF(W / 2, H / 2), PointF(W - 1, H - 1)});
            Put(ITEM_ROAD, road);
        }
    }


    struct Shown {
        std::vector<std::uint8_t> buffer;
        wxImage screen;
    };

    // The whole view recomposed and painted, through the plain copies or the faster ones.
    Shown Paint(bool plain)
    {
        CVLTView::SetPlainPaint(plain);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();
        Shown shown;
        shown.buffer = BitmapBytes(view->GetViewBitmap());
        shown.screen = WindowPixels([&] { view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1)); });
        return shown;
    }
};

TEST_F(MapViewPaintBands, FasterCopiesShowThePlainCopiesBytes)
{
    struct Case {
        wxSize map;
        double zoom;
        PointF at;      // the point zoomed to
        bool pattern;   // the canvas fill hidden: the transparency pattern under the landmass
        bool select;
        int items = 120;
    };
    // Big maps (their combined bitmaps over memory of their own, where the bands are taken), odd
    // sizes, the zoom's extremes, scrolled to the far corner; a small map smaller than the
    // window, whose combined bitmap is copied on one thread; an empty map.
    const Case cases[] = {
        {{4096, 4096}, 1.0, {4096, 4096}, false, true},
        {{1531, 1447}, 0.05, {0, 0}, true, false},
        {{2049, 1031}, 20.0, {2049, 1031}, false, true},
        {{1449, 2911}, 1.0, {700, 1500}, true, true},
        {{1700, 1300}, 0.37, {1700, 1300}, false, false},
        {{1500, 1500}, 1.0, {750, 750}, false, false, 0},
        {{300, 200}, 1.0, {0, 0}, false, false},
        {{301, 199}, 3.7, {301, 199}, true, true},
    };
    unsigned seed = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.x << " x " << c.map.y << " at zoom " << c.zoom);
        mapSize = c.map;
        clientSize = wxSize(481, 357);
        Open();
        if (c.pattern)
            HideCanvasFill();
        Scene(++seed, c.items);
        view->PreRenderCanvas();
        base->PreRenderCombined(false, wxString(), RectF(), false);
        if (c.select)
            for (CItem* child : base->lists[ITEM_REGION])
                base->SelectChildren(child->GetBounds(false), PointF(-1, -1), true);
        view->ZoomTo(c.at, c.zoom);
        const Shown plain = Paint(true);
        const Shown fast = Paint(false);
        ASSERT_FALSE(plain.buffer.empty());
        EXPECT_TRUE(plain.buffer == fast.buffer) << "the back buffer";
        ASSERT_TRUE(plain.screen.IsOk() && fast.screen.IsOk());
        ASSERT_EQ(plain.screen.GetSize(), fast.screen.GetSize());
        EXPECT_EQ(0, viewtest::DifferingPixelsBesideScrollBars(plain.screen, fast.screen)) << "the window";
        TearDown();
    }
}

// Select All over a band marks the whole map dirty (as an undo does): that update is composed as a
// whole one, through the faster copies, and gives the back buffer the plain copies' bytes.
TEST_F(MapViewPaintBands, WholeDirtyUpdateShowsThePlainCopiesBytes)
{
    struct Case {
        wxSize map;
        double zoom;
        PointF at;
        bool pattern;
    };
    const Case cases[] = {
        {{4096, 4096}, 1.0, {4096, 4096}, false},
        {{2049, 1031}, 0.3, {0, 0}, true},
        {{1449, 2911}, 2.0, {700, 1500}, false},
    };
    unsigned seed = 31;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.x << " x " << c.map.y << " at zoom " << c.zoom);
        std::vector<std::uint8_t> bytes[2];
        for (bool plain : {true, false}) {
            mapSize = c.map;
            clientSize = wxSize(481, 357);
            Open();
            if (c.pattern)
                HideCanvasFill();
            Scene(seed, 150);
            view->PreRenderCanvas();
            base->PreRenderCombined(false, wxString(), RectF(), false);
            view->ZoomTo(c.at, c.zoom);
            CVLTView::SetPlainPaint(plain);
            view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
            Pump();
            // the buffer written over where the next update must draw, so a part it leaves out
            // shows
            if (BYTE* pixels = KeptPixelsOf(view->GetViewBitmap()))
                std::memset(pixels, 0x5A, size_t(c.map.x) * size_t(c.map.y) * 4);
            view->SelectAll(RectF(0, float(c.map.y) / 3, float(c.map.x), float(c.map.y) / 4));
            Pump();
            ASSERT_TRUE(view->IsItemSelected());
            bytes[plain ? 0 : 1] = BitmapBytes(view->GetViewBitmap());
            TearDown();
        }
        ++seed;
        ASSERT_EQ(size_t(c.map.x) * size_t(c.map.y) * 4, bytes[0].size());
        EXPECT_TRUE(bytes[0] == bytes[1]) << "the back buffer";
    }
}

// A map opened over reused memory that still holds other pixels: the first composition, the
// canvas at the back buffer's size laid first over every pixel, gives the plain one's bytes,
// which clears the new back buffer first.
TEST_F(MapViewPaintBands, NewBackBufferOverReusedMemoryShowsThePlainBytes)
{
    enum Fill { Opaque, Hidden, Translucent };
    struct Case {
        wxSize map;
        Fill fill;
        wxSize canvas{};   // the canvas pre-rendered at another size before the first paint
    };
    // Sizes either side of the smallest bitmap whose memory is reused, odd sizes, the
    // transparency pattern alone or under a translucent fill; a canvas of another size, which
    // leaves part of the buffer as the clearing left it.
    const Case cases[] = {
        {{1531, 1447}, Hidden}, {{2049, 1031}, Opaque}, {{1449, 2911}, Translucent},
        {{1449, 1448}, Opaque}, {{1448, 1448}, Hidden}, {{301, 199}, Translucent},
        {{1601, 1503}, Opaque, {1564, 1492}}, {{1601, 1503}, Hidden, {1601, 1502}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.map.x << " x " << c.map.y << " fill " << int(c.fill));
        mapSize = c.map;
        clientSize = wxSize(481, 357);
        beforeView = [&] {
            if (c.fill == Opaque)
                return;
            CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
            canvas.m_fill.SetShow(c.fill == Translucent);
            canvas.m_fill.SetOpacity(40);
            doc->DocVarsGetPointer()->m_canvas.SetProperties(canvas);
        };
        const auto fill = beforeView;
        beforeView = [&, fill] {
            fill();
            if (c.canvas.x > 0)
                doc->DocVarsGetPointer()->m_canvas.PreRenderCanvas(c.canvas, 1.0, 1.0, PREVIEW_QUALITY_0);
        };
        std::vector<std::uint8_t> bytes[2];
        for (bool plain : {true, false}) {
            CVLTView::SetPlainPaint(plain);
            // Memory for the map's bitmaps, each piece written over with bytes of its own, given
            // back for the open to reuse.
            std::vector<Bitmap*> pieces;
            for (int i = 0; i < 6; ++i) {
                pieces.push_back(NewClearedBitmapWithPixels(c.map.x, c.map.y, PixelFormat32bppPARGB));
                if (BYTE* pixels = KeptPixelsOf(pieces.back()))
                    std::memset(pixels, 0x3B + 17 * i, size_t(c.map.x) * size_t(c.map.y) * 4);
            }
            for (Bitmap* piece : pieces)
                delete piece;
            Open();
            bytes[plain ? 0 : 1] = BitmapBytes(view->GetViewBitmap());
            TearDown();
        }
        ASSERT_EQ(size_t(c.map.x) * size_t(c.map.y) * 4, bytes[0].size());
        EXPECT_TRUE(bytes[0] == bytes[1]) << "the back buffer";
    }
    beforeView = nullptr;
}

} // namespace
