// Writing a landmass and its children to the SVG writer: the coast path by the record, the layer
// order, the mask with its nested pass, exported children of left-out parents and selected-only
// writing.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "archive/GlobalFunctions.h"
#include "io/SvgGraphics.h"
#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

constexpr unsigned long long kAll = ~0ULL;
constexpr unsigned long long kWallBit = 0x4000;
constexpr unsigned long long kPoolBit = 0x10000;
constexpr unsigned long long kCaveBit = 0x40000;
constexpr unsigned long long kOpeningsBit = 0x20000;

// A leaf whose SVG form writes its path filled, scaled, as an item of a later kind will.
class SvgLeaf : public CKindStandInItem
{
public:
    SvgLeaf(ItemType kind, float x) : CKindStandInItem(kind) { SetRect(RectF(x, 5, 4, 4)); }
    using CKindStandInItem::Draw;
    void Draw(SvgGraphics* svg, double scale) override
    {
        GraphicsPath* p = GetItemPath()->Clone();
        Matrix m;
        m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        p->Transform(&m);
        SolidBrush brush(Color(ColourOf(itemType)));
        svg->FillPath(&brush, p);
        delete p;
    }
};

// A nested parent whose SVG forms write its own path and its shown children of the mask's kinds.
class SvgParent : public CNestedParentStandIn
{
public:
    SvgParent(ItemType kind, float x) : CNestedParentStandIn(kind) { SetRect(RectF(x, 5, 4, 4)); }
    using CNestedParentStandIn::Draw;
    using CNestedParentStandIn::DrawChildren;
    void Draw(SvgGraphics* svg, double scale) override
    {
        GraphicsPath* p = GetItemPath()->Clone();
        Matrix m;
        m.Scale(static_cast<REAL>(scale), static_cast<REAL>(scale));
        p->Transform(&m);
        Pen pen(Color(0xFF000000), 1.0f);
        svg->DrawPath(&pen, p);
        delete p;
    }
    bool DrawChildren(SvgGraphics* svg, double scale, unsigned long long mask, bool, bool selectedOnly) override
    {
        bool drawn = false;
        for (ItemType kind : AcceptedKinds(itemType)) {
            if (!IsItemTypeSelectable(true, mask, kind))
                continue;
            for (CItem* child : *GetItemArrayForItem(kind)) {
                if (!child->GetVisibility() || (selectedOnly && !child->IsSelected()))
                    continue;
                child->Draw(svg, scale);
                drawn = true;
            }
        }
        return drawn;
    }
    // Takes the child into the list of its kind (owned).
    CItem* Hold(CItem* child)
    {
        GetItemArrayForItem(child->GetItemType())->push_back(child);
        UpdateSelectionList();
        return child;
    }
};

bool IsParentKind(ItemType kind)
{
    return CNestedParentStandIn::IsNestedParentKind(kind) || kind == ITEM_LEGEND;
}

struct Island {
    Island() { landtest::SetRectCoast(land, RectF(0, 0, 1000, 100)); }
    // A child of the kind whose path starts at x.
    CItem* Add(ItemType kind, float x)
    {
        CItem* child = IsParentKind(kind) ? static_cast<CItem*>(new SvgParent(kind, x)) : new SvgLeaf(kind, x);
        land.lists[kind].push_back(child);
        return child;
    }
    SvgParent* AddParent(ItemType kind, float x) { return static_cast<SvgParent*>(Add(kind, x)); }
    CLandmassItem land;
};

// The x of each path element's first point, in the order written.
std::vector<float> Starts(const std::string& body)
{
    std::vector<float> xs;
    const std::string key = "d=\"M ";
    for (size_t at = body.find(key); at != std::string::npos; at = body.find(key, at + 1)) {
        const char* first = body.data() + at + key.size();
        float x = 0;
        std::from_chars(first, body.data() + body.size(), x);
        xs.push_back(x);
    }
    return xs;
}

// The steps written to the SVG writer, bottom to top.
const ItemType kLayerOrder[] = {ITEM_REGION,      ITEM_CONTOUR_REGION, ITEM_PLOT,      ITEM_WATER,        ITEM_RIVER,
                                ITEM_ZONE,        ITEM_STREAM,         ITEM_PATH,      ITEM_CAVE,         ITEM_CORRIDOR,
                                ITEM_CLOSED_AREA, ITEM_POOL,           ITEM_STRUCTURE, ITEM_STAIRS,       ITEM_WALL,
                                ITEM_ROAD,        ITEM_RAILROAD,       ITEM_TRAVEL_ROUTE, ITEM_BUILDING,  ITEM_CITY_WALL,
                                ITEM_BRIDGE,      ITEM_BOUNDARY,       ITEM_SHAPE,     ITEM_LINE,         ITEM_FEATURE,
                                ITEM_LIGHT_SOURCE, ITEM_LABEL};

} // namespace

TEST(LandmassSvg, ChildrenAreWrittenInLayerOrderWithoutWindrosesLegendsOrLinks)
{
    Island island;
    // Added in reverse, so that only the layer order can put them right.
    const int steps = static_cast<int>(std::size(kLayerOrder));
    for (int i = steps - 1; i >= 0; --i)
        island.Add(kLayerOrder[i], 10.0f * (i + 1));
    island.Add(ITEM_WINDROSE, 900);
    island.AddParent(ITEM_LEGEND, 910);
    island.Add(ITEM_LINK, 920);
    // A room's fixture follows the room, before the landmass's own pools.
    island.AddParent(ITEM_CLOSED_AREA, 112)->Hold(new SvgLeaf(ITEM_POOL, 113));

    SvgGraphics svg(2000, 200);
    svg.StartGroup();
    island.land.Draw(&svg, 2.0);
    EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 2.0, kAll, false, false));
    svg.EndGroup();

    std::vector<float> expected = {0};  // the coast first
    for (int i = 0; i < steps; ++i) {
        expected.push_back(20.0f * (i + 1));
        if (kLayerOrder[i] == ITEM_CLOSED_AREA) {
            expected.push_back(224);
            expected.push_back(226);
        }
    }
    EXPECT_EQ(Starts(svg.Body()), expected);
    EXPECT_EQ(svg.GetPathCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(svg.Body().rfind("<g>\n\t<path ", 0), 0u);
    EXPECT_EQ(svg.Body().substr(svg.Body().size() - 5), "</g>\n");
}

TEST(LandmassSvg, MaskHiddenItemsAndTheNestedPass)
{
    Island island;
    island.Add(ITEM_WALL, 10);
    SvgParent* room = island.AddParent(ITEM_CLOSED_AREA, 20);
    room->Hold(new SvgLeaf(ITEM_WALL, 21));
    SvgParent* cave = island.AddParent(ITEM_CAVE, 30);
    cave->Hold(new SvgLeaf(ITEM_WALL, 31));
    cave->Hold(new SvgLeaf(ITEM_POOL, 32));
    SvgParent* wall = island.AddParent(ITEM_WALL, 40);  // a free-standing wall with a door
    wall->Hold(new SvgLeaf(ITEM_DOOR_WINDOW, 41));
    CItem* hiddenPool = island.Add(ITEM_POOL, 50);
    hiddenPool->SetVisibility(false);
    room->SetVisibility(false);

    {
        SvgGraphics svg(100, 100);
        EXPECT_FALSE(island.land.DrawLandmassChildren(&svg, 1.0, 0, true, false));
        EXPECT_EQ(svg.Body(), "");
    }
    {
        // Exactly the walls: the landmass's own, then those held by its caves and rooms (the
        // hidden room's too), once each; no door, since the openings bit is clear.
        SvgGraphics svg(100, 100);
        EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kWallBit, false, false));
        EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{10, 40, 31, 21}));
    }
    {
        // With another bit the nested pass does not run: the rooms' walls stay out.
        SvgGraphics svg(100, 100);
        EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kWallBit | kPoolBit, false, false));
        EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{10, 40}));
    }
    {
        // A wall draws its door with the openings bit.
        SvgGraphics svg(100, 100);
        EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kWallBit | kOpeningsBit, false, false));
        EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{10, 40, 41}));
    }
    {
        // The parents' kinds left out: with exportChildren their children of the mask's kinds
        // are written (the cave's pool, the free wall's door), not the parents; the hidden room
        // hides its own; without exportChildren nothing. (The openings bit also keeps the mask
        // from being the pools' bit alone, which would add the nested pass.)
        SvgGraphics svg(100, 100);
        EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kPoolBit | kOpeningsBit, true, false));
        EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{32, 41}));
        SvgGraphics bare(100, 100);
        EXPECT_FALSE(island.land.DrawLandmassChildren(&bare, 1.0, kPoolBit | kOpeningsBit, false, false));
        EXPECT_EQ(bare.Body(), "");
    }
    {
        // The cave's kind in the mask: the cave, then its children of the mask.
        SvgGraphics svg(100, 100);
        EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kCaveBit | kPoolBit, false, false));
        EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{30, 32}));
    }
}

TEST(LandmassSvg, SelectedOnly)
{
    Island island;
    SvgParent* selectedRoom = island.AddParent(ITEM_CLOSED_AREA, 10);
    selectedRoom->Hold(new SvgLeaf(ITEM_POOL, 11));
    selectedRoom->Hold(new SvgLeaf(ITEM_STAIRS, 12));
    selectedRoom->selected = true;
    SvgParent* room = island.AddParent(ITEM_CLOSED_AREA, 20);
    room->Hold(new SvgLeaf(ITEM_POOL, 21));
    room->Hold(new SvgLeaf(ITEM_STAIRS, 22))->selected = true;
    room->UpdateSelectionList();
    island.AddParent(ITEM_CLOSED_AREA, 30)->Hold(new SvgLeaf(ITEM_POOL, 31));
    island.Add(ITEM_ROAD, 40)->selected = true;
    island.Add(ITEM_ROAD, 50);

    SvgGraphics svg(100, 100);
    EXPECT_TRUE(island.land.DrawLandmassChildren(&svg, 1.0, kAll, true, true));
    EXPECT_EQ(Starts(svg.Body()), (std::vector<float>{10, 11, 12, 22, 40}));

    // With the rooms' kind left out the same children are reached through exportChildren.
    SvgGraphics children(100, 100);
    EXPECT_TRUE(island.land.DrawLandmassChildren(&children, 1.0, kAll & ~0x100000ULL, true, true));
    EXPECT_EQ(Starts(children.Body()), (std::vector<float>{11, 12, 22, 40}));
}

TEST(LandmassSvg, TheCoastIsWrittenByTheRecord)
{
    const std::string d = "d=\"M 0 0 L 20 0 L 20 10 L 0 10 L 0 0 Z\" id=\"path1\" />\n";
    const std::string stroke = "stroke=\"rgb(255,0,0)\" stroke-width=\"3\" stroke-linecap=\"round\" "
                               "stroke-linejoin=\"round\" stroke-miterlimit=\"9\" stroke-opacity=\"0.498039\" ";
    const std::string fill = "fill=\"rgb(16,32,48)\" fill-opacity=\"1\" fill-rule=\"evenodd\" ";
    const struct {
        bool outline, fill;
        std::string element;
    } cases[] = {
        {true, true, "\t<path " + fill + stroke + d},
        {true, false, "\t<path fill=\"none\" " + stroke + d},
        {false, true, "\t<path " + fill + "stroke=\"none\" " + d},
        // with neither shown the outline is written all the same
        {false, false, "\t<path fill=\"none\" " + stroke + d},
    };
    for (const auto& c : cases) {
        for (bool base : {false, true}) {
            CLandmassItem land;
            landtest::SetRectCoast(land, RectF(0, 0, 10, 5));
            if (base)
                land.AssignRenderBitmap(static_cast<Bitmap**>(nullptr), wxSize(10, 5));
            ASSERT_EQ(land.IsBaseLandmass(), base);
            land.properties.m_outline.SetShow(c.outline);
            land.properties.m_outline.SetSize(3);  // written unscaled
            land.properties.m_outline.SetColor(Color(0xFFFF0000));
            land.properties.m_outline.SetOpacity(50);
            land.properties.m_fill.SetShow(c.fill);
            land.properties.m_fill.SetColor(Color(0xFF102030));
            land.properties.m_fill.SetOpacity(100);
            SvgGraphics svg(20, 10);
            land.Draw(&svg, 2.0);
            EXPECT_EQ(svg.Body(), c.element) << c.outline << c.fill << base;
        }
    }
    // An empty outline writes nothing.
    CLandmassItem empty;
    SvgGraphics svg(20, 10);
    empty.Draw(&svg, 1.0);
    EXPECT_EQ(svg.Body(), "");
}
