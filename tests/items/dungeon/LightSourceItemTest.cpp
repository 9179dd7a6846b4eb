// Light sources: the glow by its pixels (disc and cone), the clamps of out-of-range records,
// hit tests on the light and its core, transforms and corner drags, records and storage.
#include "VltPaths.h"
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "archive/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "items/dungeon/LightSourceItem.h"

using namespace Gdiplus;

namespace {

// A light placed at the point with the record's values, rendered into its own slot.
struct PlacedLight {
    // SetProperties runs before the point is added and before Create, so the first render already
    // uses the given record. Create receives the address of slot, and later re-renders show up
    // through the same pointer, which is why At can be called again after a record change.
    explicit PlacedLight(PointF at, int intensity = 100, double spread = 50, double angle = 360,
                         double rotation = 0, int beam = 50)
    {
        CLightSourceProperties record;
        record.SetIntensity(intensity);
        record.SetSpread(spread);
        record.SetAngle(angle);
        record.SetRotation(rotation);
        record.SetBeamWidth(beam);
        record.SetColor(Color(255, 255, 147, 41));
        light.SetProperties(&record);
        light.AddPoint(at);
        light.SetPreviewPoint(at);
        light.Create(&slot);
    }
    // The fixture owns the bitmap. The destructor body runs before the members are destroyed, so
    // the slot is freed while the light still exists.
    ~PlacedLight() { delete slot; }
    // The cached pixel at the map point (the cache's origin is the corner of the padded bounds).
    Color At(PointF p)
    {
        // The bounds are asked for on each call, so the offset follows a light that has moved. The
        // casts truncate, so a point on a pixel's middle such as 200.5 names the pixel it lies in.
        const RectF b = light.GetBounds(false);
        Color c;
        slot->GetPixel(static_cast<INT>(p.X - b.X), static_cast<INT>(p.Y - b.Y), &c);
        return c;
    }
    CLightSourceItem light;
    Bitmap* slot = nullptr;
};

// Only the press point is filled in; everything else in the record keeps its default.
CAppData ClickAt(PointF p)
{
    CAppData data;
    data.m_ptDown = p;
    return data;
}

// The process id in the name keeps test programs running at the same time from overwriting each
// other's files.
std::string TempFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() / ("vlt-light-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

// Binary mode keeps line ends untouched for byte comparisons. A file that can't be opened reads as
// an empty string, so callers must rule that out themselves.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(LightSourceGlow, DiscCentreAlphaFollowsTheIntensityAndFallsToTheRim)
{
    struct Row {
        int intensity;
        int centreAlpha;
    };
    // The centre on a pixel's middle.
    const PointF centre(200.5f, 200.5f);
    // The alpha is the percentage of 255 with the fraction dropped: 1 % is 2.55 and gives 2, 50 %
    // is 127.5 and gives 127. The point at y = 252 is 51.5 below the centre, just past the spread
    // of 50.
    for (const Row row : {Row{100, 255}, Row{1, 2}, Row{50, 127}}) {
        PlacedLight placed(centre, row.intensity, 50);
        ASSERT_NE(placed.slot, nullptr);
        EXPECT_NEAR(placed.At(centre).GetA(), row.centreAlpha, 1) << row.intensity;
        EXPECT_EQ(placed.At(PointF(200, 252)).GetA(), 0) << "outside the radius";
    }
    // With a spread of 100, the point 50 away keeps half of 255, about 128, and the one 90 away
    // keeps a tenth, about 26.
    PlacedLight fall(centre, 100, 100);
    EXPECT_NEAR(fall.At(PointF(250.5f, 200.5f)).GetA(), 128, 6) << "linear fall-off: half way";
    EXPECT_NEAR(fall.At(PointF(290.5f, 200.5f)).GetA(), 26, 6);
}

TEST(LightSourceGlow, ConeIsClearOutsideItsPie)
{
    // A 90 degree cone pointing along +x (GDI+ arc angles), default intensity 90: the preset
    // blend gives about 229, 118 and 21 at 0, 50 and 90 % of the radius along the axis; near
    // the apex the blurred mask dims it, so the inner check is at 20 % (229 x 0.79 / 0.94).
    const PointF centre(300.5f, 300.5f);
    // The three axis points lie 24, 60 and 108 from the apex, which is 20, 50 and 90 % of the
    // spread of 120. The points expected to be clear are only about 60 away, well inside the
    // radius, so it is the pie and not the distance that excludes them.
    PlacedLight cone(centre, 90, 120, 90, 0, 50);
    ASSERT_NE(cone.slot, nullptr);
    EXPECT_NEAR(cone.At(PointF(324.5f, 300.5f)).GetA(), 192, 8);
    EXPECT_NEAR(cone.At(PointF(360.5f, 300.5f)).GetA(), 118, 6);
    EXPECT_NEAR(cone.At(PointF(408.5f, 300.5f)).GetA(), 21, 6);
    EXPECT_EQ(cone.At(PointF(240, 300)).GetA(), 0) << "behind the light";
    EXPECT_EQ(cone.At(PointF(300, 360)).GetA(), 0) << "below, 90 degrees off the axis";
    EXPECT_EQ(cone.At(PointF(300, 240)).GetA(), 0) << "above";
    EXPECT_GT(cone.light.lastRayCount, 10);

    // Turned to 90 degrees the cone points down (y grows downwards).
    PlacedLight down(centre, 90, 120, 90, 90, 50);
    // The same distance as the half-way point above, now measured downwards, must give the same
    // 118, while the old direction along +x has gone clear.
    EXPECT_NEAR(down.At(PointF(300.5f, 360.5f)).GetA(), 118, 6);
    EXPECT_EQ(down.At(PointF(360, 300)).GetA(), 0);
}

TEST(LightSourceGlow, OutOfRangeValuesStayWithinAlphaAndRays)
{
    struct Row {
        int intensity;
        int alpha;
    };
    // Intensities outside 0 to 100 are held at the nearer end: 250 gives the full 255 and -40
    // gives 0.
    for (const Row row : {Row{100, 255}, Row{1, 2}, Row{0, 0}, Row{250, 255}, Row{-40, 0}})
        EXPECT_EQ(LightCentreAlpha(row.intensity), row.alpha) << row.intensity;
    struct Ramp {
        int rays;
        int beam;
        int k;
    };
    // The ramp shortens as the beam widens and is 0 from a beam of 100 upwards. A negative beam
    // would lengthen it past the middle, so it stops at half the rays, rounded down: 50 of 100, 3
    // of 7. No rays give no ramp.
    for (const Ramp r : {Ramp{100, 100, 0}, Ramp{100, 1, 48}, Ramp{100, 50, 24}, Ramp{100, -300, 50},
                         Ramp{7, -300, 3}, Ramp{100, 400, 0}, Ramp{0, 1, 0}})
        EXPECT_EQ(LightRampLength(r.rays, r.beam), r.k) << r.rays << " rays, beam " << r.beam;

    // A file's beam width far out of range still draws: the ramp never passes half the rays.
    CLightSourceProperties wild;
    wild.SetBeamWidth(-900);
    wild.SetIntensity(400);
    wild.SetAngle(120);
    wild.SetSpread(60);
    CLightSourceItem light;
    light.SetProperties(&wild);
    // No point is added here; the preview point alone is enough for Create to produce a bitmap.
    light.SetPreviewPoint(PointF(100, 100));
    Bitmap* slot = nullptr;
    light.Create(&slot);
    ASSERT_NE(slot, nullptr);
    EXPECT_LE(light.lastRampLength, light.lastRayCount / 2);
    delete slot;
}

TEST(LightSourceGlow, APlacedLightFollowsThePointerAndADragShowsOnlyItsOutline)
{
    // The added point and the preview point differ on purpose: the position must then read as the
    // preview point.
    CLightSourceItem placing;
    placing.AddPoint(PointF(60, 60));
    placing.SetPreviewPoint(PointF(150.5f, 120.5f));
    Bitmap canvas(400, 300, PixelFormat32bppPARGB);
    {
        // The Graphics ends with this block, so its drawing is finished before the canvas is read
        // pixel by pixel.
        Graphics g(&canvas);
        placing.Draw(&g, true, false, 1.0);
    }
    EXPECT_TRUE(placing.GetPosition().Equals(PointF(150.5f, 120.5f)));
    EXPECT_GT(placing.previewBounds.Width, 2.0f * 250.0f) << "the default spread of 250";
    Color c;
    canvas.GetPixel(150, 120, &c);
    EXPECT_NEAR(c.GetA(), 229, 2) << "the glow at the pointer, default intensity 90";

    // While dragging only the dashed black outline shows.
    PlacedLight dragged(PointF(200.5f, 150.5f), 100, 100);
    dragged.light.appData.m_bDragging = true;
    Bitmap outline(400, 300, PixelFormat32bppPARGB);
    {
        Graphics g(&outline);
        dragged.light.Draw(&g, false, false, 1.0);
    }
    outline.GetPixel(200, 150, &c);
    EXPECT_EQ(c.GetA(), 0) << "no glow inside";
    int dark = 0;
    // The outline is dashed, so one pixel could fall in a gap. The circle of radius 100 about
    // (200.5, 150.5) stays within a pixel of x = 300 over these twenty rows, so scanning them
    // meets at least one dash.
    for (int y = 140; y < 160; ++y) {
        outline.GetPixel(300, y, &c);
        if (c.GetA() > 200 && c.GetR() < 40)
            ++dark;
    }
    EXPECT_GT(dark, 0) << "the outline crosses x = 300";
}

TEST(LightSourceHits, ACoreClickIsWithinAFifthOfTheRadius)
{
    // The core radius is 20 here, so 15 from the centre hits and 25 misses. The point (172, 172)
    // is inside the square around the light but about 101.8 from the centre, so a test against the
    // box alone would wrongly accept it.
    PlacedLight disc(PointF(100, 100), 90, 100);
    EXPECT_TRUE(disc.light.CoreContainsPoint(ClickAt(PointF(115, 100))));
    EXPECT_FALSE(disc.light.CoreContainsPoint(ClickAt(PointF(125, 100))));
    EXPECT_TRUE(disc.light.ContainsPoint(ClickAt(PointF(190, 100))));
    EXPECT_FALSE(disc.light.ContainsPoint(ClickAt(PointF(172, 172))));

    // A cone is hit in its pie only, the core as well.
    PlacedLight cone(PointF(100, 100), 90, 100, 60, 0);
    // The cone opens 30 degrees to each side of +x. The misses lie 80 and 10 behind the apex, near
    // enough for the disc and the core, so only the direction rejects them.
    EXPECT_TRUE(cone.light.ContainsPoint(ClickAt(PointF(180, 100))));
    EXPECT_FALSE(cone.light.ContainsPoint(ClickAt(PointF(20, 100))));
    EXPECT_TRUE(cone.light.CoreContainsPoint(ClickAt(PointF(110, 100))));
    EXPECT_FALSE(cone.light.CoreContainsPoint(ClickAt(PointF(90, 100))));

    // A light not yet placed is hit nowhere.
    CLightSourceItem unplaced;
    EXPECT_FALSE(unplaced.ContainsPoint(ClickAt(PointF(0, 0))));
    EXPECT_FALSE(unplaced.CoreContainsPoint(ClickAt(PointF(0, 0))));
}

TEST(LightSourceTransform, MirrorsTurnTheRotationAndMovesKeepTheSpread)
{
    struct Row {
        REAL m11, m22;
        double rotation;
    };
    // Flipping y turns 30 degrees into 360 - 30 = 330, and flipping x turns it into 180 - 30 =
    // 150. The matrix mirrors about the origin, so the centre changes sign on that axis too, while
    // the spread must not pick up the negative scale.
    for (const Row row : {Row{1, -1, 330}, Row{-1, 1, 150}}) {
        PlacedLight placed(PointF(100, 80), 90, 40, 90, 30);
        Matrix mirror(row.m11, 0, 0, row.m22, 0, 0);
        placed.light.Transform(&mirror, true);
        EXPECT_DOUBLE_EQ(placed.light.GetItemProperties().GetRotation(), row.rotation);
        EXPECT_NEAR(placed.light.GetItemProperties().GetSpread(), 40.0, 0.1);
        EXPECT_NEAR(placed.light.GetPosition().X, 100.0f * row.m11, 0.1);
        EXPECT_NEAR(placed.light.GetPosition().Y, 80.0f * row.m22, 0.1);
    }
    // Turning about a point off the centre moves the centre and keeps the spread.
    PlacedLight turned(PointF(100, 0), 90, 40, 90, 10);
    Matrix quarter;
    // With y growing downwards, a positive quarter turn takes (100, 0) to (0, 100) and adds 90 to
    // the rotation of 10.
    quarter.RotateAt(90.0f, PointF(0, 0));
    turned.light.Transform(&quarter, true);
    EXPECT_NEAR(turned.light.GetItemProperties().GetRotation(), 100.0, 1e-3);
    EXPECT_NEAR(turned.light.GetPosition().X, 0.0f, 0.1);
    EXPECT_NEAR(turned.light.GetPosition().Y, 100.0f, 0.1);
    EXPECT_NEAR(turned.light.GetItemProperties().GetSpread(), 40.0, 0.1);

    PlacedLight moved(PointF(50, 50), 90, 30);
    moved.light.SetPosition(PointF(200, 120), false);
    EXPECT_NEAR(moved.light.GetPosition().X, 200.0f, 0.1);
    EXPECT_NEAR(moved.light.GetPosition().Y, 120.0f, 0.1);
    EXPECT_NEAR(moved.light.GetItemProperties().GetSpread(), 30.0, 0.1);
}

TEST(LightSourceTransform, CornerDragsKeepTheSpreadAtTenOrMore)
{
    struct Row {
        ScaleType handle;
        PointF from, to;
        double spread;  // expected afterwards
    };
    // Spread 50: the box is about 104 wide; dragging a corner by d changes the spread by 2d / w.
    const Row rows[] = {
        {SCALE_BOTTOM_RIGHT, {150, 150}, {-400, -400}, 10.0},  // far inwards: held at 10
        {SCALE_TOP_LEFT, {50, 50}, {500, 500}, 10.0},
        {SCALE_BOTTOM_RIGHT, {150, 150}, {202, 150}, 100.0},   // outwards: k = 2 x 52 / 104
        {SCALE_RIGHT, {150, 100}, {300, 100}, 50.0},            // an edge leaves it
    };
    for (const Row& row : rows) {
        PlacedLight placed(PointF(100, 100), 90, 50);
        placed.light.scaleType = row.handle;
        // The box is measured before the drag, because scaling changes it and the expected factor
        // depends on the starting width.
        const RectF box = placed.light.boundingBox.GetBounds(0.0);
        placed.light.Scale(row.from, row.to, false, true, false);
        const double spread = placed.light.GetItemProperties().GetSpread();
        // The value 100 marks the outward row, whose result is worked out from the measured width
        // since 104 is only approximate: 50 x (1 + 2 x 52 / 104) is 100.
        if (row.spread == 100.0)
            EXPECT_NEAR(spread, 50.0 * (1.0 + 2.0 * 52.0 / box.Width), 0.5);
        else
            EXPECT_NEAR(spread, row.spread, 0.05) << int(row.handle);
        // The centre stays put whichever handle is dragged; the opposite corner is not the anchor.
        EXPECT_NEAR(placed.light.GetPosition().X, 100.0f, 0.01);
    }
}

TEST(LightSourceTransform, ASpreadOfZeroFromAFileScalesWithoutDividingByIt)
{
    PlacedLight placed(PointF(100, 100), 90, 0);
    placed.light.scaleType = SCALE_BOTTOM_RIGHT;
    placed.light.Scale(PointF(101, 101), PointF(-50, -50), false, true, false);
    const double spread = placed.light.GetItemProperties().GetSpread();
    // An infinite spread would pass the check for zero or more, so finiteness is tested
    // separately.
    EXPECT_TRUE(std::isfinite(spread));
    EXPECT_GE(spread, 0.0);
    EXPECT_TRUE(placed.light.GetPosition().Equals(PointF(100, 100)));
}

TEST(LightSourceRecord, ANameOnlyChangeKeepsTheCacheAndOthersRebuildIt)
{
    const PointF centre(100.5f, 100.5f);
    PlacedLight placed(centre, 100, 40);
    const Color before = placed.At(centre);
    CLightSourceProperties named = placed.light.GetItemProperties();
    named.m_name.SetName("Torch");
    // Paint the cache over so that any re-render shows.
    {
        Graphics g(placed.slot);
        // Clear replaces the pixels, alpha included, instead of blending, so the cache really
        // becomes transparent and a leftover alpha of 0 proves that nothing was rendered.
        g.Clear(Color(0, 0, 0, 0));
    }
    // The result reports whether the record changed, not whether the light was redrawn: the new
    // name gives true although the cache is left alone.
    EXPECT_TRUE(placed.light.SetProperties(&named));
    EXPECT_EQ(placed.At(centre).GetA(), 0) << "not re-rendered";
    EXPECT_FALSE(placed.light.SetProperties(&named)) << "equal record";

    CLightSourceProperties dimmer = placed.light.GetItemProperties();
    dimmer.SetIntensity(50);
    EXPECT_TRUE(placed.light.SetProperties(&dimmer));
    EXPECT_NEAR(placed.At(centre).GetA(), 127, 1);
    EXPECT_NEAR(before.GetA(), 255, 1);

    // An intensity of 20 differs from the current 50, so the refusal comes from the lock and not
    // from the records being equal.
    placed.light.propertiesLocked = true;
    dimmer.SetIntensity(20);
    EXPECT_FALSE(placed.light.SetProperties(&dimmer));
}

TEST(LightSourceStorage, BothFormsRoundTripAndTheGoldenFileLoads)
{
    PlacedLight cone(PointF(120.5f, 80), 75, 180, 60, 45, 30);
    for (VLTFileType type : {VLT_FILE_XML, VLT_FILE_BINARY}) {
        const std::string path = TempFile(type == VLT_FILE_XML ? "cone.vltx" : "cone.vlt");
        {
            // The block destroys the archive before the file is opened again for reading. Writing
            // checks the result of Close, and reading checks IsOk.
            CXMLArchive ar(wxString(path), type, true);
            cone.light.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.Close());
        }
        CLightSourceItem back;
        {
            CXMLArchive ar(wxString(path), type, false);
            back.Serialize(ar, 0, 27, false);
            ASSERT_TRUE(ar.IsOk());
        }
        std::filesystem::remove(path);
        EXPECT_TRUE(back.GetPosition().Equals(PointF(120.5f, 80)));
        const CLightSourceProperties r = back.GetItemProperties();
        EXPECT_EQ(r.GetIntensity(), 75);
        EXPECT_DOUBLE_EQ(r.GetSpread(), 180.0);
        EXPECT_DOUBLE_EQ(r.GetAngle(), 60.0);
        EXPECT_DOUBLE_EQ(r.GetRotation(), 45.0);
        EXPECT_EQ(r.GetBeamWidth(), 30);
        EXPECT_EQ(back.GetItemPath()->GetPointCount(), cone.light.GetItemPath()->GetPointCount());
        // The box spans the full circle, twice the spread of 180, even though the cone covers only
        // 60 degrees of it.
        EXPECT_GT(back.boundingBox.GetBounds(0.0).Width, 360.0f) << "loading refits the box";
    }

    const std::string golden = std::string(VLT_TEST_DATA_DIR) + "/dungeon/light-cone.vltx";
    const std::string bytes = ReadBytes(golden);
    // Without this check, a golden file that could not be read would look like valid empty
    // content.
    ASSERT_FALSE(bytes.empty());
    CLightSourceItem loaded;
    {
        CXMLArchive ar(wxString(golden), VLT_FILE_XML, false);
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.IsOk());
    }
    EXPECT_TRUE(loaded.GetPosition().Equals(PointF(300, 200)));
    EXPECT_EQ(loaded.GetItemProperties().GetIntensity(), 80);
    EXPECT_DOUBLE_EQ(loaded.GetItemProperties().GetAngle(), 90.0);
    EXPECT_DOUBLE_EQ(loaded.GetItemProperties().GetRotation(), 270.0);
    // A rotation of 270 points up, as y grows downwards, so the click 10 above the centre lies on
    // the cone's axis.
    EXPECT_TRUE(loaded.CoreContainsPoint(ClickAt(PointF(300, 190))));
    const std::string back = TempFile("golden.vltx");
    {
        CXMLArchive ar(wxString(back), VLT_FILE_XML, true);
        loaded.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    // Saving the loaded light must give back the golden file byte for byte, so a change in the
    // order or formatting of what is written fails here even when the values still load.
    EXPECT_EQ(ReadBytes(back), bytes);
    std::filesystem::remove(back);
}
