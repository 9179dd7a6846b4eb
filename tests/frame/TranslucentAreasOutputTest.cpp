// Rooms, corridors and caves below full opacity are see-through on the window, and the PNG export,
// the printed pages and the SVG export draw them so: a map file holding translucent areas (one
// with a pool in it) and an opaque room over the land, opened in the frame; inside every area the
// exported and printed pixels are the window's to a few levels, and the SVG writes each
// translucent area in a group with its opacity.
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "ScreenStaleSupport.h"
#include "archive/files/VersionInformation.h"
#include "io/MapExport.h"
#include "io/PrintSettings.h"
#include "io/SvgGraphics.h"
#include "items/landmass/LandmassTestSupport.h"
#include "FileBytes.h"

using Gdiplus::RectF;

namespace {

struct AreaCase {
    ItemType kind;
    RectF rect;  // corridors run along its diagonal
    int opacity;
    Gdiplus::Color floor;
};

const AreaCase kAreas[] = {
    {ITEM_CLOSED_AREA, RectF(60, 60, 260, 200), 60, Gdiplus::Color(255, 200, 30, 30)},
    {ITEM_CORRIDOR, RectF(380, 80, 300, 160), 60, Gdiplus::Color(255, 30, 40, 190)},
    {ITEM_CAVE, RectF(80, 330, 240, 200), 40, Gdiplus::Color(255, 20, 150, 40)},
    {ITEM_CLOSED_AREA, RectF(420, 330, 240, 200), 100, Gdiplus::Color(255, 150, 20, 160)},
};

template <class Record> void SetLooks(CItem* item, const AreaCase& area)
{
    if (auto* record = dynamic_cast<Record*>(item->GetProperties())) {
        record->m_opacity = area.opacity;
        record->m_fill.Set(true, 100, area.floor, OUTLINE_STYLE_SOLID);
        record->m_texture.SetShow(false);
    }
}

// A 760 x 600 map written through the model: the areas of the table on the base landmass, the
// first room holding a pool.
bool WriteMap(const wxString& path)
{
    CVizOdirazaDoc doc;
    CDocVars* vars = doc.DocVarsGetPointer();
    vars->m_mapProperties.m_size = wxSize(760, 600);
    auto* base = new CLandmassItem();
    base->CreateLandmass(nullptr, nullptr, doc.NewBitmapHolder(), wxSize(760, 600));
    vars->m_landmasses.push_back(base);
    for (const AreaCase& area : kAreas) {
        CItem* item = landtest::MakeChild(area.kind, area.rect);
        SetLooks<CRoomProperties>(item, area);
        SetLooks<CCorridorProperties>(item, area);
        SetLooks<CCaveProperties>(item, area);
        base->lists[area.kind].push_back(item);
    }
    for (CItem* room : base->lists[ITEM_CLOSED_AREA]) {
        const RectF r = room->GetBounds(false);
        CItem* pool = landtest::MakeChild(ITEM_POOL, RectF(r.X + 60, r.Y + 50, 120, 90));
        dynamic_cast<CParentItem*>(room)->GetItemArrayForItem(ITEM_POOL)->push_back(pool);
    }
    return doc.DoSaveDocument(path);
}

size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A picture of the map: pixel (x, y) of the map at out[(y - top) * width + x - left].
struct Picture {
    std::vector<std::uint32_t> pixels;
    int left = 0, top = 0, width = 0, height = 0;
    bool Holds(int x, int y) const
    {
        return x >= left && y >= top && x < left + width && y < top + height;
    }
    std::uint32_t At(int x, int y) const { return pixels[size_t(y - top) * size_t(width) + size_t(x - left)]; }
};

class TranslucentAreasOutput : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        const wxString path = m_folder + "/translucent.vlt";
        ASSERT_TRUE(WriteMap(path));
        OpenFile(path);
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(List(ITEM_CLOSED_AREA).size(), 2u);
        ASSERT_EQ(List(ITEM_CORRIDOR).size(), 1u);
        ASSERT_EQ(List(ITEM_CAVE).size(), 1u);
    }

    // What the window shows, the view's back buffer at one map pixel to a screen pixel.
    Picture Shown()
    {
        window->Update();
        Settle();
        Picture p;
        p.pixels = stale::Pixels(view->GetViewBitmap(), &p.width);
        p.height = p.width > 0 ? int(p.pixels.size() / size_t(p.width)) : 0;
        return p;
    }

    // The map as Export Map writes it into a PNG at full size, decoded.
    Picture Exported()
    {
        RasterExportRequest request;
        request.path = m_folder + "/translucent.png";
        request.output = view->GetMapSize();
        const ExportResult result = ExportRaster(request, [&](Gdiplus::Graphics* graphics) {
            return view->RenderMap(graphics, 1.0, ~0ULL, true, "png", nullptr, false) || true;
        });
        Picture p;
        wxImage image;
        if (result != ExportResult::Written || !image.LoadFile(request.path, wxBITMAP_TYPE_PNG)) {
            ADD_FAILURE() << "the export was not written or read: " << int(result);
            return p;
        }
        p.width = image.GetWidth();
        p.height = image.GetHeight();
        const unsigned char* rgb = image.GetData();
        const unsigned char* alpha = image.GetAlpha();
        for (size_t i = 0; i < size_t(p.width) * size_t(p.height); ++i)
            p.pixels.push_back(std::uint32_t(alpha != nullptr ? alpha[i] : 255) << 24 | rgb[3 * i] << 16 |
                               rgb[3 * i + 1] << 8 | rgb[3 * i + 2]);
        return p;
    }

    // Every printed page, tiled small so that each holds a part of the map, at print scale 1.
    std::vector<Picture> Printed()
    {
        CPrintSettings print;
        print.SetShowTiling(true);
        print.SetTilingWidth(300);
        print.SetTilingHeight(250);
        print.SetPrintScale(1.0);
        view->SetPrintSettings(print);
        const wxSize page(2480, 3508), ppi(300, 300);
        std::vector<Picture> pages;
        for (int n = 0; n < view->GetPrintPageCount(page, ppi); ++n) {
            const wxRect area = view->GetPrintPageArea(n, page, ppi);
            wxSize destination;
            std::unique_ptr<Gdiplus::Bitmap> bitmap(view->RenderPrintPage(n, page, ppi, &destination));
            if (!bitmap) {
                ADD_FAILURE() << "page " << n << " did not render";
                continue;
            }
            Picture p;
            p.pixels = stale::Pixels(bitmap.get(), &p.width);
            p.height = int(bitmap->GetHeight());
            p.left = area.x;
            p.top = area.y;
            pages.push_back(std::move(p));
        }
        return pages;
    }

    // The pixels within the area's bounds (both pictures holding them) whose channels differ by
    // more than 8, and the box that holds them.
    // The band along a pool's edge is left out: its edge is drawn a little otherwise by the
    // export than on the window in an opaque room too.
    static stale::Difference OffWithin(const Picture& shown, const Picture& output, const RectF& r,
                                       const std::vector<RectF>& edges, long* compared)
    {
        const auto onEdge = [&](int x, int y) {
            for (const RectF& e : edges) {
                const bool outer = x >= e.X - 16 && x < e.GetRight() + 16 && y >= e.Y - 16 && y < e.GetBottom() + 16;
                const bool inner = x >= e.X + 16 && x < e.GetRight() - 16 && y >= e.Y + 16 && y < e.GetBottom() - 16;
                if (outer && !inner)
                    return true;
            }
            return false;
        };
        stale::Difference off;
        for (int y = int(r.Y); y < int(r.GetBottom()); ++y)
            for (int x = int(r.X); x < int(r.GetRight()); ++x) {
                if (!shown.Holds(x, y) || !output.Holds(x, y) || onEdge(x, y))
                    continue;
                ++*compared;
                const std::uint32_t a = shown.At(x, y), b = output.At(x, y);
                for (int shift : {0, 8, 16})
                    if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > 8) {
                        if (off.pixels++ == 0) {
                            off.left = off.right = x;
                            off.top = off.bottom = y;
                            off.shown = a;
                            off.fresh = b;
                        }
                        off.left = std::min(off.left, x);
                        off.right = std::max(off.right, x);
                        off.top = std::min(off.top, y);
                        off.bottom = std::max(off.bottom, y);
                        break;
                    }
            }
        return off;
    }

    // Inside every area each picture of outputs is the window's (the pictures together holding
    // most of the areas).
    void ExpectAsShown(const Picture& shown, const std::vector<Picture>& outputs, const char* what)
    {
        std::vector<RectF> pools;
        for (CItem* room : List(ITEM_CLOSED_AREA))
            for (CItem* pool : *dynamic_cast<CParentItem*>(room)->GetItemArrayForItem(ITEM_POOL))
                pools.push_back(pool->GetBounds(false));
        ASSERT_EQ(pools.size(), 2u);
        long all = 0;
        for (size_t i = 0; i < std::size(kAreas); ++i) {
            CItem* item = List(kAreas[i].kind)[i == 3 ? 1 : 0];
            for (size_t n = 0; n < outputs.size(); ++n) {
                const Picture& output = outputs[n];
                long compared = 0;
                const stale::Difference off = OffWithin(shown, output, item->GetBounds(false), pools, &compared);
                EXPECT_EQ(off.pixels, 0) << what << " " << n << " (at " << output.left << ", " << output.top
                                         << "), area " << i << " (opacity " << kAreas[i].opacity
                                         << "): " << off.Text();
                all += compared;
            }
        }
        EXPECT_GT(all, 60000) << what << ": too little of the areas compared";
    }
};

TEST_F(TranslucentAreasOutput, ExportAndPrintDrawTranslucentAreasAsTheWindowShowsThem)
{
    const Picture shown = Shown();
    ASSERT_GE(shown.width, 760);
    // The window shows the first room see-through: its floor mixed with the land under it.
    const std::uint32_t inside = shown.At(280, 230);
    EXPECT_GT(int(inside >> 8 & 0xFF), 30 + 20) << std::hex << inside;

    ExpectAsShown(shown, {Exported()}, "the PNG export");
    const std::vector<Picture> pages = Printed();
    ASSERT_GE(pages.size(), 4u);
    const auto within = [&](const Picture& p) { return p.left > 0 && p.top > 0; };
    EXPECT_TRUE(std::any_of(pages.begin(), pages.end(), within)) << "a page begins inside the map";
    ExpectAsShown(shown, pages, "printed page");
}

TEST_F(TranslucentAreasOutput, TheSvgExportWritesEachTranslucentAreaInAGroupWithItsOpacity)
{
    const wxString path = m_folder + "/translucent.svg";
    ASSERT_EQ(ExportSvg(path, view->GetMapSize(),
                        [&](SvgGraphics* writer) { view->CreateVectorMap(writer, 1.0, ~0ULL, true); },
                        CVersionInformation()),
              ExportResult::Written);
    const std::string svg = ReadBytes(path);
    EXPECT_EQ(Occurrences(svg, "<g opacity=\"0.6\""), 2u) << "the room and the corridor";
    EXPECT_EQ(Occurrences(svg, "<g opacity=\"0.4\""), 1u) << "the cave";
    EXPECT_EQ(Occurrences(svg, "<g opacity="), 3u) << "the opaque room in no group of its own";
    // The pool in the first room is written inside the room's group.
    const size_t group = svg.rfind("<g opacity=\"0.6\"", svg.find("rgb(200,30,30)"));
    ASSERT_NE(group, std::string::npos);
    const size_t end = svg.find("</g>", group);
    EXPECT_GE(Occurrences(svg.substr(group, end - group), "<path"), 2u) << "the room and its pool";
}

} // namespace
