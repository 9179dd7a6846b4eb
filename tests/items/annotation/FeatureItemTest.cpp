// The feature item: kinds, records with the artwork lookup, storage of the four kinds with their
// placements, and the fill placement walk (tiles, bricks, scatter, multi-image lists, and the
// cases whose step would never advance).
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "items/ItemsTestSupport.h"
#include "items/annotation/AnnotationTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/FeatureScatterIndex.h"
#include "items/art/TileImageList.h"
#include "properties/annotation/LineProperties.h"

using namespace Gdiplus;
using namespace annotation_test;
using items_test::TempFolder;

namespace {

// Every entry lies in Set/Trees, the one folder SetUp fills. The file need not exist: an entry for
// "gone.png" is valid but its lookup finds nothing, which several tests rely on.
CFeatureListEntry Art(const char* file)
{
    CFeatureListEntry entry;
    entry.artSet = "Set";
    entry.category = "Trees";
    entry.fileName = file;
    return entry;
}

// Art in a temporary folder: tree.png 40 x 20 with transparent corners, three 20 x 10 bushes,
// a 10 x 10 rock and a 30 x 16 SVG.
class FeatureArt : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto folder = art.Path() / "Set" / "Trees";
        items_test::WritePng(folder / "tree.png", 40, 20, [](int x, int y) -> ARGB {
            // Each corner is a 4 x 4 block: x 0 to 3 or 36 to 39, together with y 0 to 3 or 16 to
            // 19. The rest is opaque.
            const bool corner = (x < 4 || x >= 36) && (y < 4 || y >= 16);
            return corner ? 0x00000000 : 0xFF208020;
        });
        for (const char* name : {"bush1.png", "bush2.png", "bush3.png"})
            items_test::WriteSolidPng(folder / name, 20, 10, 0xFF406020);
        items_test::WriteSolidPng(folder / "rock.png", 10, 10, 0xFF808080);
        items_test::WriteText(folder / "hill.svg",
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"30\" height=\"16\">"
                              "<rect width=\"30\" height=\"16\" fill=\"#884400\"/></svg>");
        // The files must be on disk before the folder is added. A file written afterwards needs
        // another AddTileFolder call, as the test with "gone.png" makes.
        library.AddTileFolder(art.Wx("Set/Trees"));
    }

    CFeatureProperties Record(const char* file) const
    {
        CFeatureProperties record;
        record.m_image = Art(file);
        record.ResetFlags();
        return record;
    }

    // A fill feature over a rectangle, with its artwork looked up.
    void MakeFill(CFeatureItem& item, RectF outline, const char* file, FeatureFillType type, int spacing = 100)
    {
        // The library has to be in place before SetProperties, because that call does the artwork
        // lookup and takes the item's size from it.
        item.SetImageList(&library);
        item.SetFeatureType(FEATURE_TYPE_FILL);
        item.featurePath->AddRectangle(outline);
        CFeatureProperties record = Record(file);
        // Spacing is relative to the image size: 100 steps by exactly one image, so a 20 x 10 bush
        // advances by (20, 10).
        record.m_fillType = type;
        record.m_fillSpacing = spacing;
        item.SetProperties(&record);
    }

    // Members are destroyed in reverse order, so the library goes before the folder its files live
    // in. Items are locals of each test and are gone before both, which matters because they are
    // given only a pointer to the library.
    TempFolder art;
    CTileImageList library;
};

// Collects the artwork of each placement in stored order, so that one comparison covers the
// number, the order and the entries.
std::vector<CFeatureListEntry> Images(const CFeatureItem& item)
{
    std::vector<CFeatureListEntry> all;
    for (const CFeatureProperties& record : item.placementProperties)
        all.push_back(record.m_image);
    return all;
}

}  // namespace

// ---------------------------------------------------------------- kinds and records

TEST(FeatureItem, ANewItemIsAnEmptySingleBoxAndKindsSetThePathKind)
{
    CFeatureItem item;
    EXPECT_EQ(FEATURE_TYPE_SINGLE, item.GetFeatureType());
    EXPECT_EQ(PATH_KIND_POINT, item.GetPathType());
    EXPECT_EQ(PointF(0, 0), item.GetSize());
    EXPECT_EQ(0.0, item.GetPenWidth());
    EXPECT_EQ(PointF(-1, -1), item.GetStartingPoint());
    // The result is not a success flag: it is false for fill and path and true for combined, yet
    // the path kind changes in all three calls.
    EXPECT_FALSE(item.SetFeatureType(FEATURE_TYPE_FILL));
    EXPECT_EQ(PATH_KIND_CLOSED, item.GetPathType());
    EXPECT_FALSE(item.SetFeatureType(FEATURE_TYPE_PATH));
    EXPECT_EQ(PATH_KIND_OPEN, item.GetPathType());
    EXPECT_TRUE(item.SetFeatureType(FEATURE_TYPE_COMBINED));
    EXPECT_EQ(PATH_KIND_POINT, item.GetPathType());
}

// The size comes from the lookup and the position is the box's top left corner, so a change of
// scale has to move the corner to hold the centre still. The steps share one item, and each starts
// from the state the previous one left.
TEST_F(FeatureArt, RecordsLookUpTheArtworkAndScalingKeepsTheCentre)
{
    CFeatureItem item;
    item.SetImageList(&library);
    CFeatureProperties record = Record("tree.png");
    ASSERT_TRUE(item.SetProperties(&record));
    EXPECT_EQ(PointF(40, 20), item.GetSize());
    // With false the point is the corner: 100 + 40 / 2 = 120 and 100 + 20 / 2 = 110 give the
    // centre.
    item.SetPosition(PointF(100, 100), false);
    EXPECT_EQ(PointF(120, 110), item.FindCentroid(nullptr));

    EXPECT_FALSE(item.SetProperties(&record)) << "an equal record with known art changes nothing";

    record.m_scale = 2.0;
    ASSERT_TRUE(item.SetProperties(&record));
    // At scale 2 the box is 80 x 40, and around the centre (120, 110) its corner is 120 - 40 = 80
    // and 110 - 20 = 90. GetBounds reports the scaled box.
    EXPECT_EQ(PointF(80, 90), item.GetPosition());
    EXPECT_EQ(PointF(120, 110), item.FindCentroid(nullptr));
    EXPECT_TRUE(RectF(80, 90, 80, 40).Equals(item.GetBounds(false)));

    CFeatureProperties svg = Record("hill.svg");
    svg.m_scale = 2.0;
    ASSERT_TRUE(item.SetProperties(&svg));
    EXPECT_EQ(PointF(30, 16), item.GetSize()) << "a vector image gives its own size";

    CFeatureProperties named = svg;
    // Only the name differs here. That still counts as a change, and the artwork size has to come
    // through it untouched.
    named.m_name.SetName("Old oak");
    named.ResetFlags();
    ASSERT_TRUE(item.SetProperties(&named));
    EXPECT_EQ(PointF(30, 16), item.GetSize());
}

// The lock is tested on an item without art because missing art otherwise makes SetProperties try
// again even for an equal record. The lock must win over that retry.
TEST_F(FeatureArt, ALockedItemRefusesEveryRecordEvenWithoutArt)
{
    CFeatureItem missing;  // no library: the art is never found
    missing.propertiesLocked = true;
    CFeatureProperties record = Record("tree.png");
    // The opacity differs from the default of 100, so a record that slipped past the lock would
    // show in the last check.
    record.m_opacity = 40;
    EXPECT_FALSE(missing.SetProperties(&record));
    EXPECT_EQ(100, missing.GetFeatureProperties().m_opacity);

    // Unlocked, an item whose art is missing retries the lookup with an unchanged record.
    CFeatureItem retry;
    retry.SetImageList(&library);
    CFeatureProperties absent = Record("gone.png");
    EXPECT_TRUE(retry.SetProperties(&absent));
    EXPECT_EQ(PointF(64, 64), retry.GetSize());   // the missing-art stand-in
    // The file appears only after the first lookup has failed. Adding the folder again lets the
    // library find it, and the same unchanged record then returns true and replaces the 64 x 64
    // size with 12 x 6.
    items_test::WriteSolidPng(art.Path() / "Set" / "Trees" / "gone.png", 12, 6, 0xFF000000);
    library.AddTileFolder(art.Wx("Set/Trees"));
    EXPECT_TRUE(retry.SetProperties(&absent));
    EXPECT_EQ(PointF(12, 6), retry.GetSize());
}

// SetProperties accepts a pointer to other kinds of record too, so it has to check the kind itself
// and answer false instead of reading foreign fields.
TEST(FeatureItem, ARecordOfAnotherKindIsRefused)
{
    CFeatureItem item;
    CLineProperties other;
    EXPECT_FALSE(item.SetProperties(&other));
}

// Placements depend on layout values such as the spacing, not on how the images are drawn. A
// change of opacity therefore keeps them, while a change of spacing drops them.
TEST_F(FeatureArt, FillPlacementsStayForTheLookAndGoForTheLayout)
{
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 200, 100), "bush1.png", FEATURE_FILL_TYPE_TILE);
    item.EnsurePlacements();
    ASSERT_FALSE(item.placementPoints.empty());
    CFeatureProperties record = item.GetFeatureProperties();
    record.m_opacity = 50;
    item.SetProperties(&record);
    EXPECT_FALSE(item.placementPoints.empty());
    record.m_fillSpacing = 150;
    item.SetProperties(&record);
    // SetProperties leaves the list empty here and does not compute a new one, so code that reads
    // placements after a layout change has to call EnsurePlacements first.
    EXPECT_TRUE(item.placementPoints.empty());
}

// Tool settings do not travel with an item. Count is checked through the copy constructor (9 falls
// back to 2) and PenType through assignment (bezier falls back to line), so both ways of copying
// are covered.
TEST_F(FeatureArt, ACopyHoldsDefaultToolSettings)
{
    CFeatureItem item;
    CFeatureToolSettings settings;
    settings.Count = 9;
    settings.PenType = PEN_BEZIER;
    item.SetToolSettings(&settings);
    CFeatureItem copy(item);
    EXPECT_EQ(2, static_cast<CFeatureToolSettings*>(copy.GetToolSettings())->Count);
    CFeatureItem assigned;
    assigned = item;
    EXPECT_EQ(PEN_LINE, static_cast<CFeatureToolSettings*>(assigned.GetToolSettings())->PenType);
}

TEST(FeatureItem, CombinedArraysAreTheItemsOwn)
{
    CFeatureItem item;
    item.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties record;
    item.AddToCombined(PointF(5, 6), 30.0, &record);
    std::vector<PointF>* points = nullptr;
    std::vector<double>* angles = nullptr;
    std::vector<CFeatureProperties>* records = nullptr;
    // The three pointers lead to the item's own vectors, not to copies: writes through them change
    // the item at once.
    item.GetCombinedArrays(&points, &angles, &records);
    ASSERT_EQ(1u, points->size());
    (*angles)[0] = 90.0;
    // Nothing keeps the arrays in step. After this push there are two points but still one record,
    // so a caller who adds a member this way has to extend all three, as AddToCombined does.
    points->push_back(PointF(1, 1));
    EXPECT_EQ(90.0, item.placementAngles[0]);
    EXPECT_EQ(2u, item.placementPoints.size());
    EXPECT_EQ(1u, records->size());
}

// ---------------------------------------------------------------- storage

TEST_F(FeatureArt, TheFourKindsRoundTripWithTheirPlacementsInOrder)
{
    CFeatureItem single;
    single.SetImageList(&library);
    CFeatureProperties tree = Record("tree.png");
    single.SetProperties(&tree);
    single.SetPosition(PointF(12, 34), false);

    CFeatureItem path;
    path.SetFeatureType(FEATURE_TYPE_PATH);
    path.featurePath->AddBezier(PointF(0, 0), PointF(10, 40), PointF(50, 40), PointF(60, 0));

    CFeatureItem fill;
    MakeFill(fill, RectF(0, 0, 120, 60), "bush1.png", FEATURE_FILL_TYPE_SCATTER);
    // The placements are made before storing, because scatter draws random points: a loaded item
    // that generated its own would not match. More than two are required so that a comparison of
    // their order means something.
    fill.EnsurePlacements();
    ASSERT_GT(fill.placementPoints.size(), 2u);

    CFeatureItem combined;
    combined.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties rock = Record("rock.png");
    combined.AddToCombined(PointF(1, 2), 45.0, &tree);
    combined.AddToCombined(PointF(30, 4), 0.0, &rock);
    combined.SetSize(PointF(50, 30));

    // The callback runs for each stored form, and the form's name is added to every message to
    // tell which one failed. Points and angles are compared exactly, so storing may not round or
    // reorder them.
    for (CFeatureItem* item : {&single, &path, &fill, &combined}) {
        ExpectItemRoundTrips<CFeatureItem>(*item, [&](CFeatureItem& loaded, const char* form) {
            EXPECT_EQ(item->GetFeatureType(), loaded.GetFeatureType()) << form;
            EXPECT_EQ(item->GetPathType(), loaded.GetPathType()) << form;
            EXPECT_EQ(item->GetSize(), loaded.GetSize()) << form;
            EXPECT_EQ(item->GetPosition(), loaded.GetPosition()) << form;
            EXPECT_EQ(item->featurePath->GetPointCount(), loaded.featurePath->GetPointCount()) << form;
            EXPECT_EQ(item->placementPoints, loaded.placementPoints) << form;
            EXPECT_EQ(item->placementAngles, loaded.placementAngles) << form;
            EXPECT_EQ(Images(*item), Images(loaded)) << form;
            EXPECT_TRUE(item->GetFeatureProperties() == loaded.GetFeatureProperties()) << form;
        });
    }
}

// The same text is written with version 27 and read with 21, so the version argument alone decides
// whether a fill's placements are read. A combined set has no outline to compute its members from,
// so its members are read at 21 as well.
TEST_F(FeatureArt, FillsFromBeforePlacementsWereStoredLoadNone)
{
    CFeatureItem fill;
    MakeFill(fill, RectF(0, 0, 120, 60), "bush1.png", FEATURE_FILL_TYPE_TILE);
    fill.EnsurePlacements();
    const std::string text = records_test::StoreXmlText([&](CXMLArchive& ar) { fill.Serialize(ar, 0, 27, false); });
    CFeatureItem older;
    records_test::LoadXmlText(text, [&](CXMLArchive& ar) { older.Serialize(ar, 0, 21, false); });
    EXPECT_EQ(FEATURE_TYPE_FILL, older.GetFeatureType());
    EXPECT_TRUE(older.placementPoints.empty());
    // Combined members are read whatever the version.
    CFeatureItem combined;
    combined.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties rock = Record("rock.png");
    combined.AddToCombined(PointF(1, 2), 10.0, &rock);
    const std::string set = records_test::StoreXmlText([&](CXMLArchive& ar) { combined.Serialize(ar, 0, 27, false); });
    CFeatureItem loaded;
    records_test::LoadXmlText(set, [&](CXMLArchive& ar) { loaded.Serialize(ar, 0, 21, false); });
    EXPECT_EQ(1u, loaded.placementPoints.size());
}

TEST(FeatureItem, AKindOutsideTheKnownOnesLoadsAsSingle)
{
    CFeatureItem item;
    // The field is written directly to get a value outside the known kinds into the stored bytes.
    item.featureType = static_cast<FeatureType>(7);
    std::vector<std::uint8_t> buffer;
    {
        // The inner scope ends the writing archive before the buffer is read back.
        CXMLArchive ar(buffer, true);
        item.Serialize(ar, 0, 27, false);
    }
    CFeatureItem loaded;
    // The target starts as a fill, so ending as a single shows that loading replaced the kind and
    // did not just leave the default of a new item. The archive also stays good: an unknown kind
    // is not a read error.
    loaded.SetFeatureType(FEATURE_TYPE_FILL);
    CXMLArchive ar(buffer, false);
    loaded.Serialize(ar, 0, 27, false);
    EXPECT_TRUE(ar.IsOk());
    EXPECT_EQ(FEATURE_TYPE_SINGLE, loaded.GetFeatureType());
    EXPECT_EQ(PATH_KIND_POINT, loaded.GetPathType());
}

TEST(FeatureItem, TheFixedFileOfAFillWithTwoPlacements)
{
    CFeatureItem fill;
    fill.SetFeatureType(FEATURE_TYPE_FILL);
    fill.featurePath->AddRectangle(RectF(10, 10, 40, 20));
    fill.SetSize(PointF(20, 10));
    // Setting the field directly passes by SetProperties, whose lookup would replace the size
    // given above.
    fill.properties.m_fillType = FEATURE_FILL_TYPE_TILE;
    CFeatureProperties record;
    // AddToCombined works on a fill too and gives it two fixed placements, one 20 unit step apart.
    // The stored text thus does not depend on the placement walk.
    fill.AddToCombined(PointF(10, 10), 0.0, &record);
    fill.AddToCombined(PointF(30, 10), 0.0, &record);
    ExpectFixedXml<CFeatureItem>(fill, "feature_fill.xml", [](CFeatureItem& loaded) {
        EXPECT_EQ(FEATURE_TYPE_FILL, loaded.GetFeatureType());
        EXPECT_EQ((std::vector<PointF>{PointF(10, 10), PointF(30, 10)}), loaded.placementPoints);
        EXPECT_EQ(PointF(20, 10), loaded.GetSize());
        EXPECT_EQ(FEATURE_FILL_TYPE_TILE, loaded.GetFeatureProperties().m_fillType);
    });
}

// ---------------------------------------------------------------- fill placement

TEST_F(FeatureArt, TilesAreTheGridThroughTheCentroidInsideTheOutline)
{
    // The walk starts at the centroid, but the resulting list is ordered by rows from the top and
    // from left to right within a row. The whole vector is compared, so that order is part of what
    // callers get.
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 100, 50), "bush1.png", FEATURE_FILL_TYPE_TILE);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 100, 50));
    item.GenerateFeaturesInPath(&outline);
    // The centroid (50, 25); steps (20, 10).
    std::vector<PointF> expected;
    // Stepping out from (50, 25) gives y 5, 15, 25, 35, 45 and x 10, 30, 50, 70, 90: five rows of
    // five, 25 points. The values are whole numbers, so float equality is exact.
    for (float y = 5; y < 50; y += 10)
        for (float x = 10; x < 100; x += 20)
            if (outline.IsVisible(PointF(x, y), nullptr))
                expected.push_back(PointF(x, y));
    EXPECT_EQ(expected, item.placementPoints);
    EXPECT_EQ(PointF(20, 10), item.GetSize());
}

TEST_F(FeatureArt, BricksShiftEveryOtherRowByHalfAStep)
{
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 100, 50), "bush1.png", FEATURE_FILL_TYPE_BRICK);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 100, 50));
    item.GenerateFeaturesInPath(&outline);
    std::map<float, std::set<float>> rows;
    for (const PointF& p : item.placementPoints)
        rows[p.Y].insert(p.X);
    // Rows at c.y +- 10 (y 15 and 35) are shifted by 10; c.y and c.y +- 20 are not.
    for (const auto& [y, xs] : rows) {
        // An unshifted row has x at 10, 30, 50 and so on, a shifted one at multiples of 20.
        // Subtracting 10 or 20 leaves a multiple of the step 20 in both cases, so the remainder is
        // 0.
        const bool shifted = y == 15.0f || y == 35.0f;
        for (float x : xs)
            EXPECT_EQ(0.0f, std::fmod(x - (shifted ? 20.0f : 10.0f), 20.0f)) << y << " " << x;
    }
    // The rows are counted before the lookups below, because operator[] on a map inserts an empty
    // row when the key is absent and would change the count.
    EXPECT_EQ(5u, rows.size());
    EXPECT_TRUE(rows[15].count(60.0f));
    EXPECT_TRUE(rows[25].count(50.0f));
}

// Scatter draws from std::rand, so each seed gives a repeatable run. The outline passed in is an
// ellipse while the item's own path is its bounding rectangle: the points have to respect the
// argument, not the item's path.
TEST_F(FeatureArt, ScatterStaysInsideAndNeverOverlaps)
{
    GraphicsPath outline;
    outline.AddEllipse(RectF(0, 0, 300, 200));
    for (unsigned seed : {1u, 2u, 3u, 42u}) {
        std::srand(seed);
        CFeatureItem item;
        MakeFill(item, RectF(0, 0, 300, 200), "bush1.png", FEATURE_FILL_TYPE_SCATTER);
        item.GenerateFeaturesInPath(&outline);
        const auto& points = item.placementPoints;
        ASSERT_GT(points.size(), 20u);
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_TRUE(outline.IsVisible(points[i], nullptr));
            // Two 20 x 10 boxes overlap only if their centres are closer than 20 in x and also
            // closer than 10 in y. Each pair is checked once.
            for (size_t j = i + 1; j < points.size(); ++j)
                EXPECT_FALSE(std::fabs(points[i].X - points[j].X) < 20.0f &&
                             std::fabs(points[i].Y - points[j].Y) < 10.0f)
                    << i << " " << j;
            // The accepted points end up sorted by y and then by x, whatever order they were drawn
            // in. Equal neighbours pass this check; the overlap check is what rules them out.
            if (i > 0) {
                EXPECT_TRUE(points[i - 1].Y < points[i].Y ||
                            (points[i - 1].Y == points[i].Y && points[i - 1].X <= points[i].X));
            }
        }
    }
}

TEST(FeatureItem, TheScatterTestIsStrictAndTouchingBoxesDoNotOverlap)
{
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 100, 100));
    std::vector<PointF> accepted{PointF(50, 50)};
    const PointF size(20, 10);
    // The centres are exactly 20 apart in x, and 20 < 20 is false, so the boxes only touch. The
    // next line does the same in y with 10.
    EXPECT_TRUE(CFeatureItem::IsScatterRandomPointValid(&outline, PointF(70, 50), size, &accepted));
    EXPECT_TRUE(CFeatureItem::IsScatterRandomPointValid(&outline, PointF(50, 60), size, &accepted));
    // Offsets of 19 and 9 are both below the limits of 20 and 10, so the boxes share a strip of 1
    // x 1 and the point is refused.
    EXPECT_FALSE(CFeatureItem::IsScatterRandomPointValid(&outline, PointF(69, 59), size, &accepted));
    // A null list leaves only the outline test: (150, 50) fails it, and (50, 50) passes although
    // the list above holds that very point.
    EXPECT_FALSE(CFeatureItem::IsScatterRandomPointValid(&outline, PointF(150, 50), size, nullptr));
    EXPECT_TRUE(CFeatureItem::IsScatterRandomPointValid(&outline, PointF(50, 50), size, nullptr));
}

// One row through the centroid: quadrant 1 walks rightward from it, so the placements right of
// the centroid in x order are in walk order.
class FeatureListFill : public FeatureArt
{
protected:
    std::vector<CFeatureListEntry> RightOfCentre(FeatureListMode mode, std::vector<CFeatureListEntry> list)
    {
        CFeatureItem item;
        // The outline is 6 high and its centroid is at y 3. The next rows, 10 above and below,
        // fall outside, so one row remains and its order is the order of the walk.
        MakeFill(item, RectF(0, 0, 400, 6), "bush1.png", FEATURE_FILL_TYPE_TILE);
        // Starting from the item's current record keeps the fill type and spacing that MakeFill
        // set; a fresh record would lose them.
        CFeatureProperties record = item.GetFeatureProperties();
        record.SetMultipleImage(true);
        record.SetMultipleMode(mode);
        record.SetFillImageArray(list);
        item.SetProperties(&record);
        GraphicsPath outline;
        outline.AddRectangle(RectF(0, 0, 400, 6));
        item.GenerateFeaturesInPath(&outline);
        std::vector<CFeatureListEntry> right;
        // Points and records are parallel arrays, so index i means the same placement in both. The
        // limit of 200 includes the centroid, where the walk begins.
        for (size_t i = 0; i < item.placementPoints.size(); ++i)
            if (item.placementPoints[i].X >= 200.0f)
                right.push_back(item.placementProperties[i].m_image);
        return right;
    }
};

TEST_F(FeatureListFill, InOrderCyclesTheList)
{
    const auto right = RightOfCentre(FEATURE_LIST_MODE_IN_ORDER, {Art("bush1.png"), Art("bush2.png"), Art("bush3.png")});
    // From 200 in steps of 20 the last point inside is 380, which makes ten. The cycle begins with
    // the first entry at the centroid, so indices 0, 3, 6 and 9 are bush1.
    ASSERT_EQ(10u, right.size());
    for (size_t i = 0; i < right.size(); ++i)
        EXPECT_EQ(Art(i % 3 == 0 ? "bush1.png" : i % 3 == 1 ? "bush2.png" : "bush3.png"), right[i]) << i;
}

// With two entries, no immediate repeat means that they alternate strictly, so one wrong pick
// shows up at once.
TEST_F(FeatureListFill, RandomNeverRepeatsAnEntryTwiceInARow)
{
    for (unsigned seed : {5u, 6u, 7u}) {
        std::srand(seed);
        const auto right = RightOfCentre(FEATURE_LIST_MODE_RANDOM, {Art("bush1.png"), Art("bush2.png")});
        ASSERT_GT(right.size(), 5u);
        for (size_t i = 1; i < right.size(); ++i)
            EXPECT_NE(right[i - 1], right[i]) << i;
    }
    // A list of one entry has nothing else to pick, so here the repeat has to be allowed or the
    // search for a different entry could not end.
    const auto one = RightOfCentre(FEATURE_LIST_MODE_RANDOM, {Art("bush2.png")});
    for (const auto& entry : one)
        EXPECT_EQ(Art("bush2.png"), entry);
}

// The outline has room for many 20 x 10 tiles, so the single placement comes from the empty list
// and not from a lack of space. The record's single image, bush1.png, does not fill in for the
// list: the placement holds a default entry.
TEST_F(FeatureListFill, AnEmptyListGivesOneCentroidPlacementWithoutArt)
{
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 400, 60), "bush1.png", FEATURE_FILL_TYPE_TILE);
    CFeatureProperties record = item.GetFeatureProperties();
    record.SetMultipleImage(true);
    item.SetProperties(&record);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 400, 60));
    item.GenerateFeaturesInPath(&outline);
    ASSERT_EQ(1u, item.placementPoints.size());
    EXPECT_EQ(PointF(200, 30), item.placementPoints[0]);
    EXPECT_EQ(CFeatureListEntry(), item.placementProperties[0].m_image);
}

TEST_F(FeatureArt, ImagesOfDifferentSizesStepByTheLargerAndSizeEndsAtTheLargest)
{
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 400, 6), "bush1.png", FEATURE_FILL_TYPE_TILE);
    CFeatureProperties record = item.GetFeatureProperties();
    record.SetMultipleImage(true);
    record.SetMultipleMode(FEATURE_LIST_MODE_IN_ORDER);
    // Rock is 10 x 10 and tree 40 x 20, and their alternation covers both a step from small to
    // large and one from large to small.
    record.SetFillImageArray({Art("rock.png"), Art("tree.png")});
    item.SetProperties(&record);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 400, 6));
    item.GenerateFeaturesInPath(&outline);
    std::vector<float> xs;
    for (const PointF& p : item.placementPoints)
        if (p.X >= 200.0f)
            xs.push_back(p.X);
    // rock (10) then tree (40): every step is the larger, 40.
    ASSERT_GE(xs.size(), 3u);
    // Rock to tree takes max(10, 40) = 40 and reaches 240, tree to rock takes 40 again and reaches
    // 280. Stepping by the current image alone would put the tree at 210, on top of the rock.
    EXPECT_EQ(200.0f, xs[0]);
    EXPECT_EQ(240.0f, xs[1]);
    EXPECT_EQ(280.0f, xs[2]);
    EXPECT_EQ(PointF(40, 20), item.GetSize());
}

// A step of 0 or less, or not finite, would never advance: the walk ends with one placement.
TEST_F(FeatureArt, WalksWhoseStepCannotAdvanceEndWithTheCentroid)
{
    struct Case { const char* what; double scale; int spacing; const char* file; };
    const Case cases[] = {{"spacing 0", 1.0, 0, "bush1.png"},     {"spacing -50", 1.0, -50, "bush1.png"},
                          {"scale 0", 0.0, 100, "bush1.png"},      {"scale -1", -1.0, 100, "bush1.png"},
                          {"scale NaN", std::nan(""), 100, "bush1.png"}, {"art never found", 1.0, 100, "gone.png"}};
    // All three fill types are run, because each has to end for such a step. A loop that missed
    // one of these cases would hang the test, not fail it. NaN needs care: it compares false with
    // everything, so a check for step <= 0 does not catch it.
    for (const Case& c : cases) {
        for (FeatureFillType type : {FEATURE_FILL_TYPE_TILE, FEATURE_FILL_TYPE_BRICK, FEATURE_FILL_TYPE_SCATTER}) {
            CFeatureItem item;
            MakeFill(item, RectF(0, 0, 100, 50), c.file, type, c.spacing);
            CFeatureProperties record = item.GetFeatureProperties();
            record.m_scale = c.scale;
            // The record is stored directly, so the scale reaches the walk as given and
            // SetProperties does not first resize the item around its centre.
            item.properties = record;
            GraphicsPath outline;
            outline.AddRectangle(RectF(0, 0, 100, 50));
            item.GenerateFeaturesInPath(&outline);
            ASSERT_EQ(1u, item.placementPoints.size()) << c.what;
            EXPECT_EQ(PointF(50, 25), item.placementPoints[0]) << c.what;
        }
    }
    // MultiImage with an empty list and no art anywhere ends too.
    CFeatureItem item;
    MakeFill(item, RectF(0, 0, 100, 50), "gone.png", FEATURE_FILL_TYPE_SCATTER);
    item.properties.SetMultipleImage(true);
    GraphicsPath outline;
    outline.AddRectangle(RectF(0, 0, 100, 50));
    item.GenerateFeaturesInPath(&outline);
    EXPECT_EQ(1u, item.placementPoints.size());
}

// Stored placements are offsets from the corner of the item's bounds, so that corner has to be
// added to get map positions. With the corner at (1000, 500), the map point (1050, 525) is stored
// as (50, 25). The outline lies far from the origin so that a missing offset cannot go unnoticed.
TEST_F(FeatureArt, PlacementsAreInMapUnitsFromTheBoundsCorner)
{
    CFeatureItem item;
    MakeFill(item, RectF(1000, 500, 100, 50), "bush1.png", FEATURE_FILL_TYPE_TILE);
    item.EnsurePlacements();
    const RectF bounds = item.GetBounds(false);
    ASSERT_FALSE(item.placementPoints.empty());
    for (const PointF& p : item.placementPoints) {
        EXPECT_GE(p.X + bounds.X, 1000.0f);
        EXPECT_LE(p.X + bounds.X, 1100.0f);
        EXPECT_GE(p.Y + bounds.Y, 500.0f);
        EXPECT_LE(p.Y + bounds.Y, 550.0f);
    }
}

// The bucket index answers as the plain scan does, over seeded random points with the cases
// users make: repeated points, boxes that touch exactly, far coordinates and changing sizes.
TEST(FeatureScatterIndex, AnswersAsTheScanOfEveryAcceptedPoint)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::srand(seed);
        auto uniform = [](double a, double b) { return a + (b - a) * std::rand() / 2147483647.0; };
        const PointF cell(static_cast<REAL>(uniform(2, 40)), static_cast<REAL>(uniform(2, 40)));
        // Every fourth seed spreads the points over a million units each way, where the bucket
        // numbers grow large and float coordinates become coarse.
        const double spread = seed % 4 == 0 ? 1e6 : 400.0;
        CScatterIndex index(cell);
        std::vector<PointF> accepted;
        for (int i = 0; i < 600; ++i) {
            PointF p(static_cast<REAL>(uniform(-spread, spread)), static_cast<REAL>(uniform(-spread, spread)));
            if (!accepted.empty() && i % 7 == 0)
                p = accepted[static_cast<size_t>(std::rand()) % accepted.size()];  // the same point again
            // When i is a multiple of both 7 and 11, as 77 is, this case replaces the repeated
            // point.
            if (!accepted.empty() && i % 11 == 0) {
                const PointF q = accepted[static_cast<size_t>(std::rand()) % accepted.size()];
                p = PointF(q.X + cell.X, q.Y);  // touching on the right
            }
            // Every fifth query is three cells wide and half a cell high. A box that wide can
            // overlap points beyond the neighbouring buckets, so the index has to take its search
            // range from the size asked for and not assume one cell.
            const PointF size = i % 5 == 0 ? PointF(cell.X * 3.0f, cell.Y * 0.5f) : cell;
            bool scan = false;
            for (const PointF& q : accepted)
                scan = scan || ScatterBoxesOverlap(p, q, size);
            ASSERT_EQ(scan, index.Overlaps(p, size, accepted)) << seed << " " << i;
            if (!scan) {
                // The index stores the position the point is about to have in accepted, so Add
                // comes before push_back. In the other order the number would point one past the
                // end.
                index.Add(p, accepted.size());
                accepted.push_back(p);
            }
        }
    }
}

TEST(FeatureItem, PlacingACombinedSetByItsCentreMovesEveryMember)
{
    CFeatureItem item;
    item.SetFeatureType(FEATURE_TYPE_COMBINED);
    CFeatureProperties record;
    item.AddToCombined(PointF(10, 10), 0.0, &record);
    item.AddToCombined(PointF(40, 20), 30.0, &record);
    item.SetSize(PointF(50, 30));
    // This puts the corner of the 50 x 30 box where the first member already is. The expected
    // points below show that the members are not moved by this call.
    item.SetPosition(PointF(10, 10), false);
    item.SetPosition(PointF(100, 100), true);  // the box's centre (35, 25) goes to (100, 100)
    EXPECT_EQ(PointF(75, 85), item.GetPosition());
    // The centre moves by (100 - 35, 100 - 25) = (65, 75), and the same offset is added to each
    // member: (10, 10) becomes (75, 85) and (40, 20) becomes (105, 95). Angles are not affected by
    // a move.
    EXPECT_EQ((std::vector<PointF>{PointF(75, 85), PointF(105, 95)}), item.placementPoints);
    EXPECT_EQ(30.0, item.placementAngles[1]);
}
