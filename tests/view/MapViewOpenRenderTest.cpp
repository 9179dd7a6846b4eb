// The first render of a map that was just opened: the children that need only themselves drawn
// on worker threads, and each landmass composed once with the automatic-label options, give
// the bytes the plain render gives (one thread, the options taken by a second composition).
#include "ViewTestSupport.h"
#include <cstring>
#include <random>
#include "../../bench/MixedMap.h"
#include "gdiplus/KeptPixels.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/parent/ConcurrentPreRender.h"
#include "items/landmass/AllKindsMap.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

// The bytes of a bitmap (its size first); empty for none.
std::vector<std::uint8_t> Bytes(Bitmap* bitmap)
{
    std::vector<std::uint8_t> out;
    if (bitmap == nullptr)
        return out;
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    out.resize(8);
    std::memcpy(out.data(), &w, 4);
    std::memcpy(out.data() + 4, &h, 4);
    const std::vector<std::uint8_t> pixels = BitmapBytes(bitmap);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

std::vector<std::uint8_t> SlotBytes(Bitmap** slot)
{
    return slot != nullptr ? Bytes(*slot) : std::vector<std::uint8_t>();
}

// Every cached bitmap of the item and of all it holds, in the lists' order.
void CollectBitmaps(CItem* item, std::vector<std::vector<std::uint8_t>>& out)
{
    out.push_back(SlotBytes(item->GetRenderBitmapSlot()));
    out.push_back(SlotBytes(item->GetCombinedBitmapSlot()));
    auto* parent = dynamic_cast<CParentItem*>(item);
    if (parent == nullptr)
        return;
    for (int k = 0; k < CLandmassItem::kKindCount; ++k)
        if (std::vector<CItem*>* list = parent->GetItemArrayForItem(static_cast<ItemType>(k)))
            for (CItem* child : *list)
                if (child != nullptr)
                    CollectBitmaps(child, out);
}

void ClearBitmaps(CItem* item)
{
    item->ClearOffScreenBitmaps();
    if (auto* parent = dynamic_cast<CParentItem*>(item))
        for (int k = 0; k < CLandmassItem::kKindCount; ++k)
            if (std::vector<CItem*>* list = parent->GetItemArrayForItem(static_cast<ItemType>(k)))
                for (CItem* child : *list)
                    if (child != nullptr)
                        ClearBitmaps(child);
}

// What an open leaves behind: every cached bitmap, the view's back buffer and the items' data.
struct Rendered {
    std::vector<std::vector<std::uint8_t>> bitmaps;
    std::vector<std::uint8_t> screen;
    std::vector<std::vector<std::uint8_t>> items;
    std::vector<std::uint8_t> zoomed;  // the window's picture at the far corner, where asked
};

using Builder = std::function<void(CVizOdirazaDoc&, CLandmassItem& base)>;

template <class T>
T* Put(CLandmassItem& land, ItemType kind, T* item)
{
    item->SetItemID(CItem::GetNewUniqueID());
    land.lists[kind].push_back(item);
    return item;
}

CItem* PutRegion(CLandmassItem& land, RectF r)
{
    CItem* region = CreateChildOfKind(ITEM_REGION);
    mixedmap::FiveCornered(region, r);
    return Put(land, ITEM_REGION, region);
}

CRoadItem* PutRoad(CLandmassItem& land, const std::vector<PointF>& course, bool solid)
{
    auto* road = new CRoadItem();
    if (solid)
        road->properties.m_fill.SetStyle(OUTLINE_STYLE_SOLID);
    road->SetPolyline(course);
    return Put(land, ITEM_ROAD, road);
}

CRiverItem* PutRiver(CLandmassItem& land, const std::vector<PointF>& course)
{
    auto* river = new CRiverItem();
    river->properties.m_size = 2;
    river->properties.m_endSize = 6;
    river->SetPolyline(course);
    return Put(land, ITEM_RIVER, river);
}

CLabelItem* PutLabel(CLandmassItem& land, const wchar_t* text, double size, PointF at)
{
    auto* label = new CLabelItem();
    label->SetText(text);
    label->properties.m_font.SetSize(size);
    label->SetPosition(at, true);
    return Put(land, ITEM_LABEL, label);
}

// The big-map benchmark's mix on a small map, from a seed: regions, roads (dashed and solid),
// rivers and labels, spread over the map and crossing each other.
void MixedScene(CLandmassItem& base, int count, unsigned seed, float size)
{
    std::mt19937 random(seed);
    const auto any = [&](float range) { return std::uniform_real_distribution<float>(0.0f, range)(random); };
    const auto course = [&](int points, float step) {
        std::vector<PointF> c{PointF(any(size - 80), any(size - 80))};
        for (int i = 1; i < points; ++i)
            c.emplace_back(std::min(size - 2, c.back().X + step * 0.5f + any(step)),
                           std::clamp(c.back().Y + any(step) - step * 0.5f, 2.0f, size - 2));
        return c;
    };
    static const wchar_t* names[] = {L"Portsalt", L"Highmoor", L"Kettle Cross", L"Grey Sound", L"Ashford"};
    for (int i = 0; i < count; ++i) {
        const int kind = i % 20;
        if (kind == 0) {
            // A named region large enough for its automatic label.
            CItem* region = PutRegion(base, RectF(any(size - 200), any(size - 200), 150, 120));
            region->GetProperties()->m_name.SetName(names[i % 5]);
            region->SetAutoLabelVisibility(true);
        } else if (kind < 7)
            PutRegion(base, RectF(any(size - 80), any(size - 80), 16 + any(60), 16 + any(60)));
        else if (kind < 11)
            PutRoad(base, course(4, 40), kind == 10);
        else if (kind < 12)
            PutRiver(base, course(5, 40));
        else
            PutLabel(base, names[i % 5], 10 + any(14), PointF(any(size - 60), any(size - 60)));
    }
}

// Copies of the item, each moved by (dx, dy) from the last, put in the landmass's list.
void PutCopies(CLandmassItem& land, CItem* item, int copies, float dx, float dy)
{
    for (int i = 1; i <= copies; ++i) {
        CItem* copy = item->Clone();
        Matrix move;
        move.Translate(dx * float(i), dy * float(i));
        copy->Transform(&move, false);
        Put(land, item->GetItemType(), copy);
    }
}

struct MapViewOpenRender : ::testing::Test {
    wxSize mapSize{800, 600};
    int workers = 4;  // of the fast open (0: as many as the program takes)
    double zoom = 0.0;  // with a zoom, the view is zoomed at zoomAt after the open
    PointF zoomAt;
    double farZoom = 0.0;  // when set, the window is also drawn at this zoom at the map's far corner

    void TearDown() override
    {
        concurrentprerender::SetWorkers(0);
        labeltext::KeepOutlines(true);
    }

    // Builds the map, opens it in a view (the first update) and reads what it left. With plain
    // set, the children's bitmaps are dropped and drawn again the plain way afterwards: on one
    // thread, every landmass re-rendered, then composed again with its automatic-label options,
    // every label's text laid out afresh (the fast open starts with no layouts kept).
    Rendered Open(const Builder& build, bool plain)
    {
        concurrentprerender::SetWorkers(plain ? 1 : workers);
        labeltext::KeepOutlines(!plain);
        GetViewHost() = CViewHost();
        EventRecorder recorder;
        GetViewHost().frame = &recorder;
        wxFrame* frame = SharedFrame();
        frame->SetClientSize(wxSize(480, 360));
        auto doc = std::make_unique<CVizOdirazaDoc>();
        CDocVars* vars = doc->DocVarsGetPointer();
        vars->m_mapProperties.m_size = mapSize;
        auto* base = new CLandmassItem();
        base->CreateLandmass(nullptr, nullptr, doc->NewBitmapHolder(), mapSize);
        vars->m_landmasses.push_back(base);
        build(*doc, *base);
        // The slots as the document gives them to a map it opens.
        for (CLandmassItem* land : vars->m_landmasses) {
            if (land != base)
                land->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
            for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                for (CItem* item : land->lists[k])
                    AssignItemSlots(*doc, item);
        }
        doc->SetFinishedDocSetup();
        auto view = std::make_unique<CVLTView>();
        view->Attach(doc.get(), frame);
        CMapWindow* window = view->GetScrolledWindow();
        window->SetSize(frame->GetClientSize());
        frame->Show();
        Pump(50);
        view->OnUpdate(nullptr, nullptr);
        if (plain) {
            // The children come without bitmaps; the landmasses keep theirs, as a map being opened
            // has them from their set-up.
            for (CLandmassItem* land : vars->m_landmasses)
                for (int k = 0; k < CLandmassItem::kKindCount; ++k)
                    for (CItem* item : land->lists[k])
                        ClearBitmaps(item);
            view->ReRenderAll(view->GetOversizedMapBounds(), true, false, nullptr, UNDO_ACTION_NONE,
                              UNDO_TARGET_NONE);
            for (auto it = vars->m_landmasses.rbegin(); it != vars->m_landmasses.rend(); ++it)
                (*it)->SetAutoLabelOptions(vars->m_autoLabelOptions, true);
        }
        if (zoom > 0.0) {
            view->ZoomTo(zoomAt, zoom);
            EXPECT_EQ(zoom, view->GetZoom());
        }
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, PointF(-1, -1));
        Pump();

        Rendered r;
        for (CLandmassItem* land : vars->m_landmasses) {
            CollectBitmaps(land, r.bitmaps);
            r.items.push_back(landtest::Snapshot(*land, 27, false));
        }
        r.screen = Bytes(view->GetViewBitmap());
        if (farZoom > 0.0) {
            view->ZoomTo(PointF(float(mapSize.GetWidth()), float(mapSize.GetHeight())), farZoom);
            Pump();
            const wxSize client = window->GetClientSize();
            wxBitmap picture(client.GetWidth(), client.GetHeight(), 24);
            {
                wxMemoryDC dc(picture);
                view->OnDraw(&dc);
            }
            const wxImage image = picture.ConvertToImage();
            r.zoomed.assign(image.GetData(), image.GetData() + size_t(image.GetWidth()) * image.GetHeight() * 3);
        }
        view.reset();
        delete window;
        Pump();
        doc.reset();
        GetViewHost() = CViewHost();
        return r;
    }

    static void AssignItemSlots(CVizOdirazaDoc& doc, CItem* item)
    {
        auto* parent = dynamic_cast<CParentItem*>(item);
        if (parent != nullptr)
            parent->AssignRenderBitmap(doc.NewBitmapHolder(), doc.NewBitmapHolder());
        else
            item->AssignRenderBitmap(doc.NewBitmapHolder());
        if (parent == nullptr)
            return;
        for (int k = 0; k < CLandmassItem::kKindCount; ++k)
            if (std::vector<CItem*>* list = parent->GetItemArrayForItem(static_cast<ItemType>(k)))
                for (CItem* child : *list)
                    if (child != nullptr)
                        AssignItemSlots(doc, child);
    }

    void ExpectSameOpen(const Builder& build)
    {
        const Rendered fast = Open(build, false);
        const Rendered plain = Open(build, true);
        ASSERT_EQ(plain.bitmaps.size(), fast.bitmaps.size());
        int drawn = 0;
        for (size_t i = 0; i < plain.bitmaps.size(); ++i) {
            EXPECT_TRUE(plain.bitmaps[i] == fast.bitmaps[i]) << "bitmap " << i;
            drawn += plain.bitmaps[i].empty() ? 0 : 1;
        }
        EXPECT_GT(drawn, 0);
        ASSERT_FALSE(plain.screen.empty());
        EXPECT_TRUE(plain.screen == fast.screen) << "the view's back buffer";
        EXPECT_TRUE(plain.items == fast.items) << "the items' data";
        EXPECT_TRUE(plain.zoomed == fast.zoomed) << "the window at the far corner";
        EXPECT_EQ(plain.zoomed.empty(), farZoom <= 0.0);
        // the corner shows more than one colour (the coast runs through it)
        bool varied = false;
        for (size_t i = 3; i < plain.zoomed.size() && !varied; i += 3)
            varied = !std::equal(plain.zoomed.begin() + std::ptrdiff_t(i), plain.zoomed.begin() + std::ptrdiff_t(i) + 3,
                                 plain.zoomed.begin());
        EXPECT_EQ(varied, farZoom > 0.0);
    }
};

TEST_F(MapViewOpenRender, SeededMixesOpenAsThePlainRenderDraws)
{
    for (unsigned seed : {11u, 12u}) {
        SCOPED_TRACE(seed);
        ExpectSameOpen([seed](CVizOdirazaDoc& doc, CLandmassItem& base) {
            MixedScene(base, 300, seed, 800.0f);
            // The map's options draw the regions' automatic labels; the landmass does not have them yet.
            CAutoLabelOptions& options = doc.DocVarsGetPointer()->m_autoLabelOptions;
            options.m_labels[CAutoLabelOptions::MEMBER_REGION].show = true;
            options.m_labels[CAutoLabelOptions::MEMBER_REGION].font.SetSize(14);
            options.m_labels[CAutoLabelOptions::MEMBER_REGION].font.SetFace(CLabelItem().properties.m_font.GetFace());
        });
    }
}

TEST_F(MapViewOpenRender, BigMapsComposedInBandsOpenAsThePlainRenderDraws)
{
    // Big enough for the base landmass's whole compose to be drawn in bands of rows; on two
    // workers and on many.
    mapSize = wxSize(1600, 1400);
    for (const auto& [seed, count] : {std::pair{21u, 2}, std::pair{22u, 15}}) {
        SCOPED_TRACE(count);
        workers = count;
        ExpectSameOpen([seed](CVizOdirazaDoc&, CLandmassItem& base) { MixedScene(base, 700, seed, 1400.0f); });
    }
}

TEST_F(MapViewOpenRender, MapOfEveryKindOpensAsThePlainRenderDraws)
{
    ExpectSameOpen([](CVizOdirazaDoc& doc, CLandmassItem& base) {
        allkinds::FillChildren(base);
        auto* island = new CLandmassItem();
        allkinds::Fill(*island);
        doc.DocVarsGetPointer()->m_landmasses.push_back(island);
        // Runs long enough to be drawn side by side, on both landmasses.
        for (CLandmassItem* land : {&base, island})
            for (ItemType kind : {ITEM_ROAD, ITEM_RIVER, ITEM_REGION})
                PutCopies(*land, land->lists[kind].back(), 20, 3.0f, 2.0f);
        PutLabel(*island, L"Isle of Every Kind", 18, PointF(300, 340));
    });
}

// Labels of every style the text goes through (faces, sizes, bold and italic, alignments, lines,
// background shapes, strokes, outlines, turned, empty, identical, far away) from a seed, with a
// few path labels among them: drawn on the workers with the font lock, they give the plain
// render's bytes.
void LabelScene(CLandmassItem& base, int count, unsigned seed)
{
    std::mt19937 random(seed);
    const auto any = [&](int range) { return int(random() % unsigned(range)); };
    static const wchar_t* texts[] = {L"Portsalt", L"Kettle Cross", L"Grey\nSound", L"", L"W", L"The Long\nBarrows\nof Ash"};
    static const wchar_t* faces[] = {L"DejaVu Sans", L"Liberation Serif", L"DejaVu Sans Mono"};
    for (int i = 0; i < count; ++i) {
        CLabelItem* label =
            PutLabel(base, texts[i % 6], 8 + any(30), PointF(float(20 + any(700)), float(20 + any(540))));
        CLabelProperties& p = label->properties;
        p.m_font.SetFace(faces[i % 3]);
        p.m_font.SetBold(i % 4 == 1);
        p.m_font.SetItalic(i % 5 == 2);
        p.SetAlignment(AlignH(i % 3));
        if (i % 3 == 0) {
            CPropertySolidFill fill = p.GetBackgroundFill();
            fill.SetShow(true);
            fill.SetColor(Color(255, 40, 90, 200));
            p.SetBackgroundFill(fill);
            p.SetBackgroundShape(BackgroundShape(any(4)));
            CPropertyOutline rim = p.GetBackgroundOutline();
            rim.SetShow(i % 2 == 0);
            p.SetBackgroundOutline(rim);
        }
        p.m_stroke.SetShow(i % 4 == 0);
        p.m_stroke.SetSize(1 + any(5));
        p.m_textOutline.SetShow(i % 7 == 3);
        label->SetText(texts[i % 6]);
        if (i % 5 == 4)
            label->Rotate(double(any(360)), label->FindCentroid(nullptr), false, false);
    }
    // The same label twice in one place, and one far off the map.
    CLabelItem* twin = PutLabel(base, L"Twin", 20, PointF(300, 300));
    PutCopies(base, twin, 1, 0.0f, 0.0f);
    PutLabel(base, L"Far", 16, PointF(1.0e7f, -1.0e7f));
    for (int i = 0; i < 4; ++i) {
        auto* along = new CLabelItem();
        CLabelToolSettings settings;
        settings.LabelKind = LABEL_TYPE_PATH;
        settings.PenType = PEN_LINE;
        along->SetToolSettings(&settings);
        along->properties.m_font.SetFace(wxS("DejaVu Sans"));
        along->properties.m_font.SetSize(14.0 + i);
        along->properties.m_stroke.SetShow(i % 2 == 0);
        along->AddPoint(PointF(40.0f + 50 * i, 100.0f + 90 * i));
        along->AddPoint(PointF(200.0f + 50 * i, 60.0f + 90 * i));
        along->AddPoint(PointF(380.0f + 50 * i, 110.0f + 90 * i));
        along->SetLabelPathFinished();
        along->SetText(wxS("Along the coast"));
        Put(base, ITEM_LABEL, along);
    }
}

TEST_F(MapViewOpenRender, LabelsOfEveryStyleOpenAsThePlainRenderDraws)
{
    for (unsigned seed : {3u, 4u}) {
        SCOPED_TRACE(seed);
        ExpectSameOpen([seed](CVizOdirazaDoc&, CLandmassItem& base) {
            LabelScene(base, 160, seed);
            // Runs of roads and regions between the labels, drawn beside them.
            MixedScene(base, 200, seed + 10, 800.0f);
        });
    }
}

// An island of the given coast, after the base landmass.
CLandmassItem* PutIsland(CVizOdirazaDoc& doc, const std::vector<PointF>& coast)
{
    GraphicsPath path;
    path.AddLines(coast.data(), INT(coast.size()));
    path.CloseFigure();
    auto* island = new CLandmassItem();
    island->SetBothItemPaths(&path, &path);
    island->SetStartingPoint(coast.front());
    doc.DocVarsGetPointer()->m_landmasses.push_back(island);
    return island;
}

// A wavy ring of count points round (400, 300), or scaled by `scale` round another centre.
std::vector<PointF> LongCoast(int count, double scale = 1.0, PointF centre = PointF(400, 300))
{
    std::vector<PointF> ring;
    for (int i = 0; i < count; ++i) {
        const double t = 2.0 * 3.14159265358979 * i / count;
        const double r = scale * (220.0 + 20.0 * std::sin(t * 37.0) + 4.0 * std::sin(t * 1013.0));
        ring.emplace_back(float(centre.X + r * std::cos(t)), float(centre.Y + r * std::sin(t)));
    }
    return ring;
}

TEST_F(MapViewOpenRender, IslandsOfLongCoastsOpenAsThePlainRenderDraws)
{
    // Alone, and holding children of every step the coast clips (regions, water, rivers, lights).
    ExpectSameOpen([](CVizOdirazaDoc& doc, CLandmassItem&) { PutIsland(doc, LongCoast(20000)); });
    ExpectSameOpen([](CVizOdirazaDoc& doc, CLandmassItem&) {
        CLandmassItem* island = PutIsland(doc, LongCoast(20000));
        MixedScene(*island, 120, 5, 800.0f);
        island->lists[ITEM_WATER].push_back(
            areastore::FromFixture<CLakeItem>("overland", "water.vltx"));
        PutCopies(*island, island->lists[ITEM_RIVER].front(), 3, 40.0f, 30.0f);
    });
}

// Islands whose own bitmaps are big enough to be drawn in bands of rows on several threads:
// alone, and holding regions, roads and labels (no rivers: their mouths keep it the plain way).
TEST_F(MapViewOpenRender, IslandsDrawnInBandsOpenAsThePlainRenderDraws)
{
    mapSize = wxSize(2000, 1700);
    ExpectSameOpen([](CVizOdirazaDoc& doc, CLandmassItem&) {
        PutIsland(doc, LongCoast(30000, 3.4, PointF(1000, 850)));
    });
    ExpectSameOpen([](CVizOdirazaDoc& doc, CLandmassItem& base) {
        MixedScene(base, 60, 31, 1900.0f);
        CLandmassItem* island = PutIsland(doc, LongCoast(20000, 3.4, PointF(1000, 850)));
        island->properties.m_fill.SetOpacity(60);
        MixedScene(*island, 200, 32, 1500.0f);
        for (CItem* river : island->lists[ITEM_RIVER])
            delete river;
        island->lists[ITEM_RIVER].clear();
    });
}

// An island drawn in bands whose coast repeats every point (runs of one point many times) and
// runs through the map's far corner, the window looking at that corner at zoom 20.
TEST_F(MapViewOpenRender, AnIslandOfRepeatedPointsAtTheFarCornerShowsAsThePlainRenderAtZoom20)
{
    mapSize = wxSize(1800, 1500);
    farZoom = 20.0;
    // the coast's point a quarter of the way round (at 45 degrees) a few pixels inside the corner
    const PointF at = LongCoast(9000, 3.4, PointF(0, 0))[9000 / 8];
    const PointF centre(1795.0f - at.X, 1496.0f - at.Y);
    ExpectSameOpen([centre](CVizOdirazaDoc& doc, CLandmassItem&) {
        std::vector<PointF> coast;
        for (const PointF& p : LongCoast(9000, 3.4, centre)) {
            coast.push_back(p);
            coast.push_back(p);
            if (coast.size() % 499 == 0)
                coast.insert(coast.end(), 30, p);
        }
        PutIsland(doc, coast);
    });
}

// A map big enough for its back buffer, canvas and combined bitmaps to go through the kept pixel
// memory, opened over fresh memory and again after another map has drawn over that memory.
TEST_F(MapViewOpenRender, AMapOpenedOverTheLastMapsKeptMemoryDrawsAsOverFreshMemory)
{
    mapSize = wxSize(2000, 1600);
    const Builder build = [](CVizOdirazaDoc& doc, CLandmassItem& base) {
        // the canvas a translucent fill over the pattern: a picture of the whole map (one of a
        // fill alone keeps only a strip)
        CCanvasProperties canvas = doc.DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetShow(true);
        canvas.m_fill.SetOpacity(60);
        doc.DocVarsGetPointer()->m_canvas.SetProperties(canvas);
        MixedScene(base, 300, 21, 1500.0f);
        // an island whose own bitmap is big enough to be kept too
        CLandmassItem* island = PutIsland(doc, LongCoast(20000, 3.2, PointF(1000, 800)));
        MixedScene(*island, 60, 23, 1500.0f);
    };
    FreeKeptPixels();
    const Rendered fresh = Open(build, false);
    // its big bitmaps (back buffer, canvas, combined ones, the island's) went to the kept memory,
    // and another map draws over it
    ASSERT_GE(KeptPixels().pieces, 5u);
    Open([](CVizOdirazaDoc& doc, CLandmassItem& base) {
        MixedScene(base, 400, 22, 1900.0f);
        PutIsland(doc, LongCoast(500, 3.2, PointF(1000, 800)));
    }, false);
    const size_t kept = KeptPixels().pieces;
    const Rendered reused = Open(build, false);
    EXPECT_EQ(KeptPixels().pieces, kept) << "the second open took the kept memory and gave it back";
    ASSERT_EQ(reused.bitmaps.size(), fresh.bitmaps.size());
    for (size_t i = 0; i < fresh.bitmaps.size(); ++i)
        EXPECT_TRUE(reused.bitmaps[i] == fresh.bitmaps[i]) << "bitmap " << i;
    ASSERT_FALSE(fresh.screen.empty());
    EXPECT_TRUE(reused.screen == fresh.screen) << "the view's back buffer";
    EXPECT_TRUE(reused.items == fresh.items) << "the items' data";
    FreeKeptPixels();
}

TEST_F(MapViewOpenRender, DegenerateMapsOpenAsThePlainRenderDraws)
{
    const std::vector<std::pair<const char*, Builder>> cases = {
        {"empty map", [](CVizOdirazaDoc&, CLandmassItem&) {}},
        {"identical items",
         [](CVizOdirazaDoc&, CLandmassItem& base) {
             for (int i = 0; i < 24; ++i) {
                 PutRoad(base, {{100, 100}, {200, 140}, {260, 90}}, false);
                 PutRiver(base, {{120, 300}, {220, 320}, {300, 280}});
                 PutRegion(base, RectF(400, 100, 60, 40));
             }
         }},
        {"shared endpoints",
         [](CVizOdirazaDoc&, CLandmassItem& base) {
             PointF at(40, 40);
             for (int i = 0; i < 30; ++i) {
                 const PointF next(at.X + 20.0f, at.Y + float(i % 2 == 0 ? 15 : -5));
                 PutRoad(base, {at, next}, i % 3 == 0);
                 PutRiver(base, {PointF(at.X, at.Y + 200), PointF(next.X, next.Y + 200)});
                 at = next;
             }
         }},
        {"huge coordinates", [](CVizOdirazaDoc&, CLandmassItem& base) {
             for (int i = 0; i < 20; ++i) {
                 const float far = 1.0e7f + float(i) * 1000.0f;
                 PutRegion(base, RectF(far, -far, 50, 30));
                 PutRoad(base, {{-far, 50}, {-far + 120, 90}}, false);
                 PutRiver(base, {{300, far}, {360, far + 40}});
             }
             // Across the map from far away on both sides: too large for a bitmap of its own.
             PutRoad(base, {{-1.0e7f, 200}, {1.0e7f, 260}}, true);
             PutRegion(base, RectF(100, 100, 80, 60));
         }}};
    for (const auto& [name, build] : cases) {
        SCOPED_TRACE(name);
        ExpectSameOpen(build);
    }
}

// The program's own thread count, and the view zoomed in at the map's far corner afterwards:
// seeded mixes with identical items and items far off the map.
TEST_F(MapViewOpenRender, ZoomedInAtTheFarCornerWithEveryThreadOpensAsThePlainRenderDraws)
{
    workers = 0;
    zoom = 20.0;
    zoomAt = PointF(float(mapSize.GetWidth() - 1), float(mapSize.GetHeight() - 1));
    for (unsigned seed : {41u, 42u}) {
        SCOPED_TRACE(seed);
        ExpectSameOpen([seed](CVizOdirazaDoc&, CLandmassItem& base) {
            MixedScene(base, 400, seed, 800.0f);
            // a run of identical items in the zoomed corner, and some far off the map
            for (int i = 0; i < 20; ++i) {
                PutRoad(base, {{770, 560}, {790, 590}, {799, 599}}, i % 2 == 0);
                PutRiver(base, {{760, 580}, {785, 595}, {799, 599}});
                PutRegion(base, RectF(775, 575, 24, 24));
                PutLabel(base, L"Corner", 12, PointF(780, 585));
                PutRegion(base, RectF(1.0e7f, 1.0e7f, 40, 30));
            }
        });
    }
}

} // namespace
