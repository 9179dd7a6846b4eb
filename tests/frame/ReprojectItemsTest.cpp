// Map > Projection Options with another projection type, answered Yes, on each shipped sample map
// (equirectangular to Robinson, and on to the Winkel tripel): every item that is placed by one
// point (labels, single features, light sources and their glow, doors and windows, wall towers,
// a wind rose placed with its tool) goes where the projections take that point, in the frame of
// the graticule the user sees, and stays where it is when that point lies outside the
// projection's latitudes and longitudes; the window shows what a full re-render shows; Undo gives
// back the map as it was and Redo the reprojected one.
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include "DocumentBytes.h"
#include "ScreenStaleSupport.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/WindroseItem.h"
#include "items/city/WallTowerItem.h"
#include "items/dungeon/fixtures/DoorWinItem.h"
#include "items/dungeon/fixtures/LightSourceItem.h"
#include "view/overlays/EquirectangularProjection.h"
#include "view/overlays/RobisonProjection.h"
#include "view/overlays/WinkelTripelProjection.h"

using namespace Gdiplus;

namespace {

void Collect(CItem* item, std::vector<CItem*>& out)
{
    std::vector<CItem*> children;
    item->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child == nullptr)
            continue;
        out.push_back(child);
        Collect(child, out);
    }
}

// The point that places an item of a point kind, and how far from where the projections take it
// the item may come to rest: doors and towers slide onto their wall's reprojected line.
struct Anchor {
    PointF at;
    float slack;
};

std::optional<Anchor> AnchorOf(CItem* item)
{
    if (auto* label = dynamic_cast<CLabelItem*>(item)) {
        if (label->GetLabelType() != LABEL_TYPE_POINT)
            return std::nullopt;
        const RectF b = label->GetBounds(false);
        return Anchor{PointF(b.X + b.Width / 2, b.Y + b.Height / 2), 0.05f};
    }
    if (auto* feature = dynamic_cast<CFeatureItem*>(item)) {
        if (feature->GetFeatureType() != FEATURE_TYPE_SINGLE)
            return std::nullopt;
        return Anchor{feature->FindCentroid(nullptr), 0.05f};
    }
    if (auto* light = dynamic_cast<CLightSourceItem*>(item))
        return Anchor{light->GetPosition(), 0.05f};
    if (auto* door = dynamic_cast<CDoorWinItem*>(item))
        return Anchor{door->GetPosition(), 12.0f};
    if (auto* tower = dynamic_cast<CWallTowerItem*>(item))
        return Anchor{tower->GetPosition(), 12.0f};
    if (auto* rose = dynamic_cast<CWindroseItem*>(item))
        return Anchor{rose->FindCentroid(nullptr), 0.05f};
    return std::nullopt;
}

// The graticule's projection of the type: the map's width with the options' projection width
// centred in it, as the overlay draws it.
std::unique_ptr<CBaseProjection> Graticule(ProjectionType type, wxSize map, int projWidth)
{
    const int m = (map.GetWidth() - projWidth) / 2;
    std::unique_ptr<CBaseProjection> projection;
    if (type == PROJECTION_TYPE_ROBINSON)
        projection = std::make_unique<CRobisonProjection>(map.GetWidth(), map.GetHeight(), m, 0);
    else if (type == PROJECTION_TYPE_WINKEL_TRIPEL)
        projection = std::make_unique<CWinkelTripelProjection>(map.GetWidth(), map.GetHeight(), float(m), 0.0f, 0.0f,
                                                                0.88068926f);
    else
        projection = std::make_unique<CEquirectangularProjection>(map.GetWidth(), map.GetHeight(), m, 0);
    projection->SetLatLongBounds(-90, 90, -180, 180);
    return projection;
}

// Where the graticules of the two types take the point, through its latitude and longitude.
std::optional<PointF> Reprojected(PointF p, wxSize map, int projWidth, ProjectionType fromType, ProjectionType toType)
{
    std::unique_ptr<CBaseProjection> from = Graticule(fromType, map, projWidth);
    std::unique_ptr<CBaseProjection> to = Graticule(toType, map, projWidth);
    double latitude = std::nan(""), longitude = std::nan("");
    from->Reverse(p, latitude, longitude);
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 180.0))
        return std::nullopt;
    return to->Forward(latitude, longitude);
}

float Distance(PointF a, PointF b) { return std::hypot(a.X - b.X, a.Y - b.Y); }

class Reproject : public stale::Fixture
{
protected:
    void Switch(ProjectionType type) { SwitchProjection(type, &messages); }
    std::vector<CItem*> AllItems()
    {
        std::vector<CItem*> all;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            Collect(landmass, all);
        return all;
    }
    std::vector<wxString> messages;
};

TEST_F(Reproject, AWindRosePlacedWithItsToolMovesWithTheMap)
{
    Open(1500, 750);
    if (HasFatalFailure())
        return;
    Choose(TOOL_WINDROSE, kDefaults);
    Click(PointF(500, 250));
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    ASSERT_EQ(1u, List(ITEM_WINDROSE).size());
    CItem* rose = List(ITEM_WINDROSE).front();
    const PointF before = AnchorOf(rose)->at;
    const std::optional<PointF> after =
        Reprojected(before, view->GetMapSize(), doc->DocVarsGetPointer()->m_projectionOptions.projWidth,
                    PROJECTION_TYPE_EQUIRECTANGULAR, PROJECTION_TYPE_ROBINSON);
    ASSERT_TRUE(after.has_value());
    ASSERT_GT(Distance(before, *after), 10.0f);
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());

    Switch(PROJECTION_TYPE_ROBINSON);
    if (HasFatalFailure())
        return;
    const PointF now = AnchorOf(rose)->at;
    EXPECT_LE(Distance(now, *after), 0.05f) << "the rose's centre is at (" << now.X << ", " << now.Y
                                            << "), the projections take it to (" << after->X << ", " << after->Y
                                            << ")";
    EXPECT_NEAR(dynamic_cast<CWindroseItem*>(rose)->GetMaxSpread(), std::hypot(1500.0, 750.0), 0.5)
        << "the rays still reach the map's edge";
    stale::Difference d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after the reprojection: " << d.Text();
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "Undo gives back another map";
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after Undo: " << d.Text();
}

// The city's ground runs far past the map, beyond both poles of the projection, where the
// projection's formula runs away: reprojected, it would be larger than any picture the window can
// hold, and the window would show none of it, nor the buildings on it, while the export shows them.
// It keeps its outline instead (the user is told), and each building shows on the window where the
// map drawn straight from the document shows it.
TEST_F(Reproject, TheCitysBuildingsShowOnTheWindowWhereTheExportDrawsThem)
{
    OpenSample("City - Harrowford.vltx");
    if (HasFatalFailure())
        return;
    Switch(PROJECTION_TYPE_ROBINSON);
    if (HasFatalFailure())
        return;
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("1 item lies outside the projection and was left unchanged.", messages[1]);
    window->Update();
    Settle();
    int width = 0;
    const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &width);
    const wxSize size = view->GetMapSize();
    Bitmap direct(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
    {
        Graphics graphics(&direct);
        graphics.Clear(Color(0u));
        view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false);
    }
    const std::vector<std::uint32_t> drawn = stale::Pixels(&direct);
    ASSERT_EQ(shown.size(), drawn.size());
    std::vector<CItem*> buildings;
    for (CItem* item : AllItems())
        if (item->GetItemType() == ITEM_BUILDING)
            buildings.push_back(item);
    ASSERT_GE(buildings.size(), 3u);
    for (CItem* building : buildings) {
        const RectF b = building->GetBounds(false);
        const int x = int(b.X + b.Width / 2), y = int(b.Y + b.Height / 2);
        if (x < 0 || y < 0 || x >= width || size_t(y) * size_t(width) + size_t(x) >= shown.size())
            continue;
        // a 5 x 5 patch at the building's centre, as a difference of the two pictures
        std::vector<std::uint32_t> a, e;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const size_t i = size_t(y + dy) * size_t(width) + size_t(x + dx);
                a.push_back(shown[i]);
                e.push_back(drawn[i]);
            }
        const stale::Difference d = stale::CompareNear(a, e, 5);
        EXPECT_EQ(d.pixels, 0) << "the building at (" << x << ", " << y << ") on the window: " << d.Text();
    }
}

class ReprojectItems : public Reproject, public ::testing::WithParamInterface<const char*>
{
protected:
    // The map reprojected from the one type to the other; every point item where the graticules
    // take its anchor, or where it was when that lies outside the projection.
    void Step(ProjectionType from, ProjectionType to, wxSize map, int projWidth)
    {
        struct Expected {
            CItem* item;
            PointF before;
            std::optional<PointF> after;
            float slack;
        };
        std::vector<Expected> expected;
        int inside = 0;
        for (CItem* item : AllItems())
            if (std::optional<Anchor> anchor = AnchorOf(item)) {
                expected.push_back({item, anchor->at, Reprojected(anchor->at, map, projWidth, from, to), anchor->slack});
                // a point the projections move by less than the slack tells nothing
                if (expected.back().after && Distance(*expected.back().after, anchor->at) > 2 * anchor->slack + 2)
                    ++inside;
            }
        ASSERT_GE(inside, 3) << "the map has point items inside the projection";
        Switch(to);
        if (HasFatalFailure())
            return;
        for (const Expected& e : expected) {
            const PointF now = AnchorOf(e.item)->at;
            if (e.after) {
                EXPECT_LE(Distance(now, *e.after), e.slack)
                    << Name(e.item, e.before) << " is at (" << now.X << ", " << now.Y
                    << "), the projections take it to (" << e.after->X << ", " << e.after->Y << ")";
            } else {
                EXPECT_LE(Distance(now, e.before), 0.01f) << Name(e.item, e.before)
                                                          << " lies outside the projection and moved to (" << now.X
                                                          << ", " << now.Y << ")";
            }
        }
    }
    static std::string Name(CItem* item, PointF at)
    {
        char text[96];
        std::snprintf(text, sizeof text, "kind %d at (%.1f, %.1f)", int(item->GetItemType()), at.X, at.Y);
        return text;
    }
};

TEST_P(ReprojectItems, PointItemsFollowTheProjectionAndTheWindowShowsAFullRender)
{
    OpenSample(GetParam());
    if (HasFatalFailure())
        return;
    const CProjectionOptions options = doc->DocVarsGetPointer()->m_projectionOptions;
    ASSERT_EQ(PROJECTION_TYPE_EQUIRECTANGULAR, options.projectionType);
    const wxSize map = view->GetMapSize();
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());

    Step(PROJECTION_TYPE_EQUIRECTANGULAR, PROJECTION_TYPE_ROBINSON, map, options.projWidth);
    if (HasFatalFailure())
        return;
    stale::Difference d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after the reprojection: " << d.Text();
    const std::vector<std::uint8_t> reprojected = DocumentBytes(doc->DocVarsGetPointer());

    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "Undo gives back another map";
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after Undo: " << d.Text();

    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == reprojected) << "Redo gives back another map";
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after Redo: " << d.Text();

    // on to the Winkel tripel, through the equirectangular projection
    Step(PROJECTION_TYPE_ROBINSON, PROJECTION_TYPE_WINKEL_TRIPEL, map, options.projWidth);
    if (HasFatalFailure())
        return;
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after the second reprojection: " << d.Text();
}

INSTANTIATE_TEST_SUITE_P(Samples, ReprojectItems,
                         ::testing::Values("Dungeon - The Drowned Crypt.vltx", "Overland - The Saltmere Isle.vltx",
                                           "City - Harrowford.vltx"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find(' '));
                         });

} // namespace
