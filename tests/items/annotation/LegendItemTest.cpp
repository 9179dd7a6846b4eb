// The legend: its samples and their storage, copies, the box drawn with the tool, bounds and
// records, drawing (box, samples, automatic texts, SVG, the combined bitmap), the Add hooks and
// the editing of samples.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>

#include "archive/files/XMLArchive.h"
#include "io/SvgGraphics.h"
#include "items/ItemStoreTestSupport.h"
#include "items/ItemsTestSupport.h"
#include "items/TransformTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LegendItem.h"
#include "items/annotation/LineItem.h"
#include "items/art/TileImageList.h"
#include "items/core/DirtyRect.h"
#include "items/overland/RegionItem.h"
#include "items/overland/RoadItem.h"
#include "items/overland/SearouteItem.h"

using namespace Gdiplus;
using items_test::Canvas;
using transformtest::CLegend;
using transformtest::CRecordingServices;
using transformtest::Covers;
using transformtest::SameRect;

namespace {

// In these tests a zero-size rectangle asks PreRenderCombined for the whole bitmap, adds nothing
// to the label box in GetItemLabelBounds, and serves as the blank start value of a dirty
// rectangle.
const RectF kNone(0, 0, 0, 0);

// A legend that keeps the rectangles its combined pre-renders were given and counts its own
// pre-renders.
class CWatchedLegend : public CLegend
{
public:
    explicit CWatchedLegend(RectF box = RectF(0, 0, 600, 400)) : CLegend(box) {}
    void PreRenderCombined(bool live, wxString name, RectF rect, bool flag) override
    {
        // The rectangle is noted before forwarding, so the list keeps call order and the base
        // class still renders into the real bitmaps.
        combined.push_back(rect);
        CLegend::PreRenderCombined(live, name, rect, flag);
    }
    void PreRenderItem(bool live, wxString name, RectF rect) override
    {
        // A call count is enough here: the tests ask whether the box itself was rendered again,
        // not with which rectangle.
        ++own;
        CLegend::PreRenderItem(live, name, rect);
    }
    std::vector<RectF> combined;
    int own = 0;
};

// The legend font the texts are measured and drawn with, black.
void UseFont(CLegendItem& legend, double size = 12.0)
{
    // The font is edited as a local copy; nothing reaches the legend until SetFontProperties
    // writes it back.
    CPropertyFont font = legend.properties.GetFontProperties();
    font.SetFace(wxS("DejaVu Sans"));
    font.SetSize(size);
    // InkIn recognises text by dark pixels, so another font colour would make the ink counts of
    // the drawing tests fail.
    font.SetColor(Color(0xFF000000));
    legend.properties.SetFontProperties(font);
}

// Selection lives in two places, the sample's own flag and the legend's list of pointers. Both are
// set together here, because a test that set one alone would leave them disagreeing.
void SelectSample(CLegendItem& legend, CItem* sample)
{
    sample->selected = true;
    legend.selectedChildren.push_back(sample);
}

// An opaque region of one colour without outline, named.
std::unique_ptr<CRegionItem> DrawnRegion(RectF r, const wxString& name = wxString(), ARGB colour = 0xFFFF0000)
{
    auto region = std::make_unique<CRegionItem>();
    // With outline, soft edge and texture off, the pixels inside the region carry exactly the fill
    // colour, which lets the drawing tests compare against values such as 0xFFFF0000.
    region->properties.m_outline.SetShow(false);
    region->properties.m_softEdge.SetShow(false);
    region->properties.m_texture.SetShow(false);
    region->properties.m_fill.Set(true, 100, Color(colour), OUTLINE_STYLE_SOLID);
    region->SetRect(r);
    region->properties.m_name.SetName(name);
    // The helper sets the ID by hand because the item is built directly and not drawn with a tool.
    region->itemID = CItem::GetNewUniqueID();
    return region;
}

// An open straight route of the class T from a to b, Merge on or off, with the pen given.
template <class T>
std::unique_ptr<T> Route(PointF a, PointF b, bool merge, MapPenType pen = PEN_LINE)
{
    auto route = std::make_unique<T>();
    // Drawn path and click path get the same stretch. A test that adds a second stretch to the
    // route has to add it to both as well.
    route->GetItemPath()->AddLine(a, b);
    route->GetItemClickPath()->AddLine(a, b);
    route->startingPoint = a;
    route->GetToolSettings()->Merge = merge;
    route->GetToolSettings()->PenType = pen;
    route->itemID = CItem::GetNewUniqueID();
    return route;
}

std::unique_ptr<CFeatureItem> Feature(RectF box, FeatureType type = FEATURE_TYPE_SINGLE)
{
    auto f = std::make_unique<CFeatureItem>();
    f->SetFeatureType(type);
    f->properties.m_scale = 1.0;
    f->position = PointF(box.X, box.Y);
    f->SetSize(PointF(box.Width, box.Height));
    // A path feature gets a line across the diagonal of the box; the other types are described by
    // position and size alone.
    if (type == FEATURE_TYPE_PATH) {
        f->GetItemPath()->AddLine(PointF(box.X, box.Y), PointF(box.X + box.Width, box.Y + box.Height));
    }
    f->itemID = CItem::GetNewUniqueID();
    return f;
}

// Darkish pixels (text) in the canvas rectangle.
int InkIn(Canvas& c, int x0, int y0, int x1, int y1)
{
    // The right and lower limits are exclusive, so InkIn(c, 0, 0, 400, 200) covers a 400 by 200
    // canvas exactly.
    int ink = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const ARGB p = c.At(x, y);
            // Alpha, blue and red are tested, green is not. An opaque red sample (0xFFFF0000) is
            // not ink, but a pure green one would be, so windows must stay clear of green samples.
            if ((p >> 24) > 128 && (p & 0xFF) < 100 && ((p >> 16) & 0xFF) < 100)
                ++ink;
        }
    return ink;
}

// The sample counts written at the legend's own level: the "Children" elements directly inside
// "Legend" (eight spaces in), leaving out the notes counts that follow each item's angle.
std::vector<int> StoredCounts(const std::string& xml)
{
    std::vector<int> counts;
    // The anchors and the exact indent do the filtering: a "Children" element of a nested item is
    // indented further and cannot match.
    const std::regex children("^        <Children Ct=\"(-?[0-9]+)\"/>$");
    std::istringstream lines(xml);
    std::string line, previous;
    while (std::getline(lines, line)) {
        std::smatch m;
        // A count straight after an "<Angle>" line belongs to an item's notes, so the preceding
        // line decides whether a match is kept.
        if (std::regex_match(line, m, children) && previous.find("<Angle>") == std::string::npos)
            counts.push_back(std::stoi(m[1]));
        // Updated for matching and other lines alike, since the test above needs the line directly
        // before, whatever it holds.
        previous = line;
    }
    return counts;
}

} // namespace

// ---------------------------------------------------------------- model, copies, storage

TEST(LegendModel, ANewLegendAndItsSampleVectors)
{
    CLegendToolSettings defaults;
    CLegendItem legend;
    // The two defaults have to differ; otherwise the next check could not show that the legend's
    // constructor chooses the pen itself.
    EXPECT_NE(defaults.PenType, PEN_LINE) << "the tool's own default is not the Line pen";
    EXPECT_EQ(legend.toolSettings.PenType, PEN_LINE);
    EXPECT_EQ(legend.GetItemType(), ITEM_LEGEND);
    EXPECT_EQ(legend.boxPath->GetPointCount(), 0);
    EXPECT_EQ(legend.startingPoint.X, -1.0f);
    EXPECT_EQ(legend.startingPoint.Y, -1.0f);
    EXPECT_FALSE(legend.IsLightBlockingCapable());
    EXPECT_EQ(legend.GetChildrenCount(), 0);
    // Kinds that cannot be samples, such as a landmass or another legend, yield null, so a caller
    // has to check the pointer before using the vector.
    EXPECT_EQ(legend.GetItemArrayForItem(ITEM_LANDMASS), nullptr);
    EXPECT_EQ(legend.GetItemArrayForItem(ITEM_LABEL), &legend.labelSamples);
    EXPECT_EQ(legend.GetItemArrayForItem(ITEM_LEGEND), nullptr);
    // Compared with >= because a vector may allocate more than was reserved.
    EXPECT_GE(legend.featureSamples.capacity(), 3000u);
    EXPECT_GE(legend.shapeSamples.capacity(), 300u);
}

TEST(LegendModel, ACopyHoldsCopiesAndItsSelectionNamesOnlyThem)
{
    // Held by pointer so that the source can be destroyed before the copies, which would expose a
    // copy still pointing into it.
    auto source = std::make_unique<CLegend>(RectF(0, 0, 400, 300));
    source->AddRegionSample(RectF(10, 10, 40, 30), wxS("Forest"), false);
    CItem* chosen = source->AddRegionSample(RectF(10, 60, 40, 30), wxS("Marsh"), true);
    ASSERT_EQ(source->selectedChildren.size(), 1u);

    // Copy construction and assignment are separate code paths, so both results go through the
    // same checks below.
    CLegendItem copy(*source);
    CLegendItem assigned;
    assigned = *source;
    for (CLegendItem* legend : {&copy, &assigned}) {
        ASSERT_EQ(legend->regionSamples.size(), 2u);
        // A different address proves that the sample was cloned and not shared.
        EXPECT_NE(legend->regionSamples[1], chosen);
        ASSERT_EQ(legend->selectedChildren.size(), 1u);
        // The selection has to be translated by position: the source had its second sample
        // selected, so the copy must name its own sample at index 1 and not the source's pointer.
        EXPECT_EQ(legend->selectedChildren.front(), legend->regionSamples[1]);
        EXPECT_EQ(legend->boxPath->GetPointCount(), source->boxPath->GetPointCount());
    }
    source.reset();  // the copies name nothing of the destroyed source
    EXPECT_EQ(copy.selectedChildren.front()->GetProperties()->m_name.GetName(), wxS("Marsh"));
}

TEST(LegendStorage, CountsFollowTheStoreOrderAndReloadWithClassesAndLibraries)
{
    itemstore::TempDir dir;
    CTileImageList artwork, textures;
    CLegend legend(RectF(0, 0, 500, 300));
    legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("Forest"), false);
    legend.AddRegionSample(RectF(10, 60, 40, 30), wxS("Marsh"), false);
    CLabelItem label;
    label.SetText(wxS("Key"));
    // The label and the feature are local objects handed in as patterns; the legend stores samples
    // of its own.
    legend.AddLabel(&label, CAppData(), nullptr);
    auto feature = Feature(RectF(20, 120, 30, 30));
    legend.AddFeature(feature.get(), CAppData(), nullptr, FEATURE_PLACEMENT_TOP, true);

    const wxString file = dir.File("legend.vltx");
    {
        // The inner scope ends the writing archive before the file is opened again for reading.
        CXMLArchive ar(file, VLT_FILE_XML, true);
        legend.Serialize(ar, 0, 27, false);
        ASSERT_TRUE(ar.Close());
    }
    std::ifstream in(file.ToStdString());
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<int> counts = StoredCounts(text.str());
    // Twelve counts, with a 0 written for a kind that has no samples. The two regions lead, and
    // the ninth and tenth entries are the single label and the single feature. Changing this order
    // would change how stored files are read.
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0}));

    CLegendItem loaded;
    // The image lists are set before loading, so that the samples created by Serialize can be
    // given them; the checks below expect the textures on the regions and the artwork on the
    // feature.
    loaded.SetImageLists(&artwork, &textures);
    CXMLArchive ar(file, VLT_FILE_XML, false);
    loaded.Serialize(ar, 0, 27, false);
    EXPECT_TRUE(ar.IsOk());
    ASSERT_EQ(loaded.regionSamples.size(), 2u);
    ASSERT_EQ(loaded.labelSamples.size(), 1u);
    ASSERT_EQ(loaded.featureSamples.size(), 1u);
    for (CItem* region : loaded.regionSamples) {
        // The vectors hold base class pointers, so the cast is what proves that loading created
        // the right class.
        EXPECT_NE(dynamic_cast<CRegionItem*>(region), nullptr);
        EXPECT_EQ(region->textureImageList, &textures);
    }
    EXPECT_EQ(loaded.regionSamples[1]->GetProperties()->m_name.GetName(), wxS("Marsh"));
    EXPECT_NE(dynamic_cast<CLabelItem*>(loaded.labelSamples[0]), nullptr);
    auto* loadedFeature = dynamic_cast<CFeatureItem*>(loaded.featureSamples[0]);
    ASSERT_NE(loadedFeature, nullptr);
    EXPECT_EQ(loadedFeature->GetImageList(), &artwork);
    EXPECT_TRUE(SameRect(loaded.GetBounds(false), legend.GetBounds(false)));
}

TEST(LegendStorage, ASnapshotReloadsSamplesInPlaceAndDropsTheDeletedOne)
{
    CLegend legend(RectF(0, 0, 400, 300));
    CItem* a = legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("A"), false);
    CItem* b = legend.AddRegionSample(RectF(10, 60, 40, 30), wxS("B"), true);
    CItem* c = legend.AddRegionSample(RectF(10, 110, 40, 30), wxS("C"), false);
    // The snapshot taken after the second region went.
    CLegendItem after(legend);
    // Reloading in place matches samples by ID. The copies of A and C therefore get the IDs of the
    // live samples; B needs none because it is deleted from the snapshot next.
    after.regionSamples[0]->itemID = a->GetItemID();
    after.regionSamples[2]->itemID = c->GetItemID();
    std::vector<CLayersItem> rows;
    // B is the one selected sample, so this leaves A and C in the snapshot.
    after.DeleteSelectedChildren(CLayersItem(), &rows);
    ASSERT_EQ(after.regionSamples.size(), 2u);
    std::vector<std::uint8_t> buffer;
    {
        // The snapshot goes to memory with the last Serialize argument true, where the file test
        // passes false; the read below has to pass the same value.
        CXMLArchive ar(buffer, true);
        after.Serialize(ar, 0, 27, true);
        ASSERT_TRUE(ar.Close());
    }
    CXMLArchive ar(buffer, false);
    int id = 0;
    ar.PeakID(id);  // as the snapshot's owner reads the first of the two ids
    legend.Serialize(ar, 0, 27, true);
    EXPECT_TRUE(ar.IsOk());
    ASSERT_EQ(legend.regionSamples.size(), 2u);
    // The same addresses as before the reload: A and C were refilled and not recreated, so
    // pointers held elsewhere stay valid.
    EXPECT_EQ(legend.regionSamples[0], a);
    EXPECT_EQ(legend.regionSamples[1], c);
    // The removed sample is no longer named by the selection.
    EXPECT_TRUE(legend.selectedChildren.empty());
    (void)b;
}

// ---------------------------------------------------------------- the box

TEST(LegendBox, ClicksCloseAndShapesFollowThePen)
{
    // The two gaps lie on either side of the half pixel that decides whether the end counts as
    // already being at the start.
    for (float gap : {0.4f, 0.6f}) {
        SCOPED_TRACE(gap);
        CLegendItem legend;
        legend.AddPoint(PointF(10, 10));
        legend.AddPoint(PointF(10.5f, 10.5f));  // within half a pixel: nothing
        // After two clicks the path is still empty: the first adds no path point by itself, and
        // the second is too close to count.
        EXPECT_EQ(legend.boxPath->GetPointCount(), 0);
        legend.AddPoint(PointF(100, 10));
        legend.AddPoint(PointF(100, 80));
        legend.AddPoint(PointF(10 + gap, 10));
        // The count is taken before Create, so the check below sees just the point that Create may
        // add.
        const int drawn = legend.boxPath->GetPointCount();
        Bitmap* own = nullptr;
        Bitmap* combined = nullptr;
        // Create hands the new bitmaps back through the two pointers, and the test deletes them at
        // the end of the pass.
        legend.Create(nullptr, nullptr, &own, &combined, false, 0.0);
        // At 0.6 the box is led back to its start first; at 0.4 the figure is only closed.
        EXPECT_EQ(legend.boxPath->GetPointCount(), gap > 0.5f ? drawn + 1 : drawn);
        std::vector<PointF> points(static_cast<size_t>(legend.boxPath->GetPointCount()));
        legend.boxPath->GetPathPoints(points.data(), static_cast<INT>(points.size()));
        // GetPathPoints includes the point that leads back to the start. At a gap of 0.6 the last
        // X is thus 10, while at 0.4 the last click at 10.4 remains the final point.
        EXPECT_FLOAT_EQ(points.back().X, gap > 0.5f ? 10.0f : 10.4f);
        EXPECT_NE(legend.GetItemID(), 0);
        EXPECT_NE(own, nullptr);
        EXPECT_NE(combined, nullptr);
        delete own;
        delete combined;
    }
}

TEST(LegendBox, BoundsTruncateTowardZero)
{
    // The left edge 11.5 less 1 for the border and 1 for the world bounds is 9.5, cut to 9. On the
    // negative side -9.5 - 2 = -11.5 becomes -11, where rounding down would give -12. The width
    // grows from 98 to 102 by the same margins and is expected as 103 in both cases.
    const struct {
        RectF path;
        RectF expected;
    } cases[] = {{RectF(11.5f, 21.5f, 98, 48), RectF(9, 19, 103, 53)},
                 {RectF(-9.5f, -19.5f, 98, 48), RectF(-11, -21, 103, 53)}};
    for (const auto& c : cases) {
        CLegend legend(c.path);
        CPropertyOutline border = legend.properties.GetBorderProperties();
        border.SetSize(2);  // widened by 1 on every side: world bounds 1 larger all round
        legend.properties.SetBorderProperties(border);
        EXPECT_TRUE(SameRect(legend.GetBounds(false), c.expected));
    }
}

// The test walks through refusals and accepted changes on one legend, so the render counts add up
// from step to step and the order of the steps matters.
TEST(LegendBox, RecordsNameOnlyBorderWidthAndLocked)
{
    CWatchedLegend legend(RectF(20, 20, 100, 60));
    const RectF before = legend.GetRotatedBounds();

    CLegendProperties other = legend.properties;
    // A record of another item kind must be refused before its fields are read as legend
    // properties.
    CRegionProperties wrongKind;
    EXPECT_FALSE(legend.SetProperties(&wrongKind));
    EXPECT_FALSE(legend.SetProperties(&other)) << "an equal record";

    CLegendProperties named = other;
    named.m_name.SetName(wxS("Key"));
    EXPECT_TRUE(legend.SetProperties(&named));
    EXPECT_EQ(legend.own, 0) << "a new name re-renders only the combined bitmap";
    EXPECT_EQ(legend.combined.size(), 1u);
    EXPECT_TRUE(SameRect(legend.GetRotatedBounds(), before));

    // Copied after the new name was applied, so this record differs from the legend's in border
    // width alone.
    CLegendProperties wide = legend.properties;
    CPropertyOutline border = wide.GetBorderProperties();
    border.SetSize(border.GetSize() + 10);
    wide.SetBorderProperties(border);
    legend.propertiesLocked = true;
    // The locked legend must refuse without rendering; the count of 1 checked after the unlocked
    // call would be higher otherwise.
    EXPECT_FALSE(legend.SetProperties(&wide));
    legend.propertiesLocked = false;
    EXPECT_TRUE(legend.SetProperties(&wide));
    EXPECT_EQ(legend.own, 1);
    EXPECT_GT(legend.GetRotatedBounds().Width, before.Width) << "the bounding box follows the border";
}

// ---------------------------------------------------------------- drawing

TEST(LegendDrawing, TextsOfVisibleNonLabelSamplesWhateverTheLayers)
{
    // The second mask clears the single bit 0x100 and leaves every other layer on. The automatic
    // texts must still appear, because they do not depend on that layer.
    const unsigned long long all = ~0ULL, noLabels = ~0x100ULL;
    const struct {
        const char* what;
        bool show;
        unsigned long long layers;
        bool hidden;
        bool textExpected;
    } cases[] = {{"shown", true, all, false, true},
                 {"texts off", false, all, false, false},
                 {"no Label layer", true, noLabels, false, true},
                 {"hidden sample", true, all, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CLegend legend(RectF(0, 0, 400, 200));
        UseFont(legend, 16.0);
        legend.properties.SetLabelShow(c.show);
        CItem* sample = legend.AddRegionSample(RectF(20, 20, 40, 30), wxS("Forest"), false);
        sample->SetVisibility(!c.hidden);
        Canvas canvas(400, 200);
        const bool drawn = legend.DrawChildren(&canvas.graphics, 1.0, c.layers, false, false);
        // DrawChildren reports whether it drew something, so with the one sample hidden it must
        // return false.
        EXPECT_EQ(drawn, !c.hidden);
        // The sample spans x 20 to 60, so the window begins where the sample ends and catches its
        // text. The threshold of 20 keeps a few stray dark pixels from passing as text.
        EXPECT_EQ(InkIn(canvas, 60, 15, 260, 60) > 20, c.textExpected);
        EXPECT_EQ(canvas.At(40, 35) >> 24 != 0, !c.hidden) << "the sample itself";
    }

    // A label sample gets no text of its own.
    CLegend legend(RectF(0, 0, 400, 200));
    UseFont(legend, 16.0);
    CLabelItem label;
    label.properties.m_name.SetName(wxS("Forest"));
    label.position = PointF(40, 40);
    legend.AddLabel(&label, CAppData(), nullptr);
    Canvas canvas(400, 200);
    // Called directly and not through DrawChildren, because the label sample would draw its own
    // text there and the ink count could not be 0.
    legend.DrawAutoLegendLabels(&canvas.graphics, 1.0);
    EXPECT_EQ(InkIn(canvas, 0, 0, 400, 200), 0);
}

TEST(LegendDrawing, TheTextBoxStartsFivePixelsRightAndAlignsWithin)
{
    // Sample bounds B at scale 2 with font size 12: the box is at ((B.X + B.W) * 2 + 5,
    // B.Y * 2 + B.H - 12) and 400 wide.
    for (AlignH align : {ALIGN_H_LEFT, ALIGN_H_RIGHT}) {
        SCOPED_TRACE(static_cast<int>(align));
        CLegend legend(RectF(0, 0, 400, 200));
        UseFont(legend, 12.0);
        legend.properties.SetFontAlignment(align);
        CItem* sample = legend.AddRegionSample(RectF(10, 20, 40, 30), wxS("Wood"), false);
        const RectF b = sample->GetBounds(false);
        // With bounds of exactly (10, 20, 40, 30) this is (10 + 40) * 2 + 5 = 105. The gap of 5 is
        // added after scaling, so it stays 5 pixels at any zoom.
        const int left = static_cast<int>((b.X + b.Width) * 2 + 5);
        // The text is centred on the sample: its middle (Y + H / 2) * 2 equals Y * 2 + H, less
        // half the font size at scale 2, which is 12. With the bounds above, 40 + 30 - 12 = 58.
        const int top = static_cast<int>(b.Y * 2 + b.Height - 12);
        // The canvas is much wider than the text box, which ends near 505, so text running past
        // the right edge would be seen and not clipped away.
        Canvas canvas(1000, 300);
        legend.DrawAutoLegendLabels(&canvas.graphics, 2.0);
        EXPECT_EQ(InkIn(canvas, 0, 0, left - 1, 300), 0);
        EXPECT_EQ(InkIn(canvas, 0, 0, 1000, top - 1), 0);
        const int nearStart = InkIn(canvas, left, top, left + 100, top + 40);
        // The window runs one pixel past the 400 wide box to allow for smoothed edges; the check
        // further down demands nothing from left + 402 on.
        const int nearEnd = InkIn(canvas, left + 300, top, left + 401, top + 40);
        if (align == ALIGN_H_LEFT) {
            EXPECT_GT(nearStart, 20);
            EXPECT_EQ(nearEnd, 0);
        } else {
            EXPECT_EQ(nearStart, 0);
            EXPECT_GT(nearEnd, 20);
            EXPECT_EQ(InkIn(canvas, left + 402, 0, 1000, 300), 0);
        }
    }
}

TEST(LegendDrawing, SvgWritesTheBoxAlone)
{
    // The fill and border case expects one path and not two: a single path element carries both.
    // With neither shown, no element is written.
    const struct {
        bool fill, border;
        int paths;
        bool stroke;
    } cases[] = {{false, false, 0, false}, {true, false, 1, false}, {false, true, 1, true}, {true, true, 1, true}};
    for (const auto& c : cases) {
        CLegend legend(RectF(10, 10, 200, 100));
        legend.AddRegionSample(RectF(20, 20, 40, 30), wxS("Forest"), false);
        CPropertySolidFill fill = legend.properties.GetFillProperties();
        fill.SetShow(c.fill);
        legend.properties.SetFillProperties(fill);
        CPropertyOutline border = legend.properties.GetBorderProperties();
        border.SetShow(c.border);
        legend.properties.SetBorderProperties(border);
        SvgGraphics svg(300, 200);
        legend.Draw(&svg, 1.0);
        // A region sample is present, yet this call must leave the path count unchanged, since
        // samples are not part of the legend's SVG output.
        legend.DrawChildren(&svg, 1.0, ~0ULL, false, false);
        EXPECT_EQ(svg.GetPathCount(), c.paths);
        // A fill without border may be written either without a stroke attribute or with
        // stroke="none"; both count as no stroke.
        EXPECT_EQ(svg.Body().find("stroke=") != std::string::npos && svg.Body().find("stroke=\"none\"") == std::string::npos,
                  c.stroke)
            << svg.Body();
    }
}

TEST(LegendDrawing, TheBoxBeingDrawnShowsItsOutlineRubberBandAndStart)
{
    CLegendItem legend;
    CPropertyOutline border = legend.properties.GetBorderProperties();
    // The finished box's border is hidden, so whatever appears comes from the drawing feedback and
    // not from the border settings.
    border.SetShow(false);
    legend.properties.SetBorderProperties(border);
    legend.AddPoint(PointF(20, 20));
    legend.AddPoint(PointF(180, 20));
    // The pointer stands below the last click at (180, 20), so the rubber band runs down x = 180
    // and passes the tested point (180, 100).
    legend.previewPoint = PointF(180, 150);
    Canvas canvas(200, 200);
    legend.Draw(&canvas.graphics, true, false, 1.0);
    EXPECT_NE(canvas.At(100, 20) >> 24, 0u) << "the outline so far";
    EXPECT_NE(canvas.At(180, 100) >> 24, 0u) << "the rubber band to the pointer";
    // The start symbol is drawn around the start point, off the outline.
    int around = 0;
    // The window ends at x = 18, left of the start at x = 20 where the outline begins, so coloured
    // pixels here belong to the start symbol.
    for (int y = 12; y < 29; ++y)
        for (int x = 12; x < 19; ++x)
            around += (canvas.At(x, y) >> 24) != 0;
    EXPECT_GT(around, 0);
    EXPECT_GT(legend.previewBounds.Width, 0.0f);
}

// After a move, the bitmap is kept as the partial redraw left it, then the whole is drawn again
// and the two are compared inside the returned rectangle. A stale pixel or a missing text in the
// partial redraw shows up as a difference.
TEST(LegendDrawing, APartialRedrawEqualsTheWholeInsideItsRectangle)
{
    CLegend legend(RectF(0, 0, 300, 200));
    UseFont(legend);
    Bitmap* own = nullptr;
    Bitmap* combined = nullptr;
    // The legend gets the addresses of the test's pointers and writes its bitmaps through them, so
    // both variables must outlive the rendering.
    legend.AssignRenderBitmap(&own, &combined);
    // The drawn region is destroyed at the end of this statement. The returned pointer stays valid
    // because it names the legend's own copy.
    CItem* a = legend.AddRegion(DrawnRegion(RectF(20, 20, 40, 30), wxS("Forest")).get(), CAppData(), nullptr);
    legend.AddRegion(DrawnRegion(RectF(20, 100, 40, 30), wxS("Marsh"), 0xFF00FF00).get(), CAppData(), nullptr);
    // Sized once and never grown: the samples keep the addresses of the elements, which a
    // reallocation would invalidate.
    std::vector<Bitmap*> slots(2, nullptr);
    a->AssignRenderBitmap(&slots[0]);
    legend.regionSamples[1]->AssignRenderBitmap(&slots[1]);
    for (CItem* s : legend.regionSamples)
        s->PreRenderItem(false, wxString(), kNone);
    legend.PreRenderCombined(false, wxString(), kNone, false);
    ASSERT_NE(combined, nullptr);

    SelectSample(legend, a);
    // The move redraws the combined bitmap just within the rectangle it returns, which has to
    // include the old and the new place of the sample.
    const RectF moved = legend.AlignChildrenTop(RectF(0, 60, 10, 10));
    // Cloned before the full redraw below, which would otherwise overwrite the result under test.
    Bitmap* partial = combined->Clone(0, 0, combined->GetWidth(), combined->GetHeight(), PixelFormat32bppPARGB);
    legend.PreRenderCombined(false, wxString(), kNone, false);  // empty: the whole bitmap again
    const RectF b = legend.GetBounds(false);
    int compared = 0, differing = 0;
    // Bitmap pixels count from the corner of the legend's bounds, hence the subtraction of b. One
    // pixel is left out on each side, where smoothing at the clip edge may differ.
    for (int y = static_cast<int>(moved.Y - b.Y) + 1; y < static_cast<int>(moved.Y + moved.Height - b.Y) - 1; ++y)
        for (int x = static_cast<int>(moved.X - b.X) + 1; x < static_cast<int>(moved.X + moved.Width - b.X) - 1; ++x) {
            // The returned rectangle may reach beyond the bitmap, for example with a text box
            // wider than the legend, and pixels there cannot be read.
            if (x < 0 || y < 0 || x >= static_cast<int>(combined->GetWidth()) || y >= static_cast<int>(combined->GetHeight()))
                continue;
            Color p, q;
            partial->GetPixel(x, y, &p);
            combined->GetPixel(x, y, &q);
            ++compared;
            differing += p.GetValue() != q.GetValue();
        }
    // Guards against an empty comparison: if the loop skipped everything, a difference of 0 would
    // prove nothing.
    EXPECT_GT(compared, 1000);
    EXPECT_EQ(differing, 0);
    // The old place of the moved sample is cleared in the partial redraw.
    Color old, kept;
    // The point (40, 115) is the middle of the second sample, which spans 20 to 60 across and 100
    // to 130 down.
    combined->GetPixel(static_cast<int>(40 - b.X), static_cast<int>(115 - b.Y), &kept);
    EXPECT_EQ(kept.GetValue(), 0xFF00FF00u) << "the other sample is drawn";
    int ink = 0;  // the other sample's text, to its right
    // The text box begins at 60 + 5 = 65, so starting at 66 keeps the sample out of the ink count.
    for (int y = static_cast<int>(100 - b.Y); y < static_cast<int>(135 - b.Y); ++y)
        for (int x = static_cast<int>(66 - b.X); x < static_cast<int>(160 - b.X); ++x) {
            Color p;
            combined->GetPixel(x, y, &p);
            ink += p.GetA() > 128 && p.GetR() < 100 && p.GetG() < 100;
        }
    EXPECT_GT(ink, 20);
    // The point (40, 25) lies in the old span of 20 to 50 and outside the new one of 60 to 90, so
    // red here would be a leftover of the move.
    partial->GetPixel(static_cast<int>(40 - b.X), static_cast<int>(25 - b.Y), &old);
    EXPECT_NE(old.GetValue(), 0xFFFF0000u);
    partial->GetPixel(static_cast<int>(40 - b.X), static_cast<int>(70 - b.Y), &old);
    EXPECT_EQ(old.GetValue(), 0xFFFF0000u) << "the sample at its new place";
    // The clone and the bitmaps written through the assigned pointers are the test's to delete.
    delete partial;
    delete own;
    delete combined;
    for (Bitmap* s : slots)
        delete s;
}

TEST(LegendDrawing, AnEmptyRectangleRedrawsTheWholeBitmapEvenWithASampleSelected)
{
    CLegend legend(RectF(0, 0, 300, 200));
    UseFont(legend);
    Bitmap* own = nullptr;
    Bitmap* combined = nullptr;
    legend.AssignRenderBitmap(&own, &combined);
    CPropertyOutline border = legend.properties.GetBorderProperties();
    border.SetShow(false);
    legend.properties.SetBorderProperties(border);
    // Selected on purpose: a redraw limited to the selected samples would miss the corner checked
    // below.
    legend.AddRegionSample(RectF(20, 20, 40, 30), wxS("Forest"), true);
    legend.PreRenderCombined(false, wxString(), kNone, false);
    ASSERT_NE(combined, nullptr);

    // A new box colour reaches the corner far from the selected sample and its text.
    CLegendProperties blue = legend.properties;
    CPropertySolidFill fill = blue.GetFillProperties();
    fill.Set(true, 100, Color(0xFF0000FF), OUTLINE_STYLE_SOLID);
    blue.SetFillProperties(fill);
    // The test does not render again after this, so SetProperties has to bring the combined bitmap
    // up to date by itself.
    ASSERT_TRUE(legend.SetProperties(&blue));
    const RectF b = legend.GetBounds(false);
    Color corner;
    // The point is inside the 300 by 200 box but right of the sample's text box, which ends near
    // 60 + 205 = 265. It turns blue just when the redraw covered more than the sample and its
    // text.
    combined->GetPixel(static_cast<int>(280 - b.X), static_cast<int>(190 - b.Y), &corner);
    EXPECT_EQ(corner.GetValue(), 0xFF0000FFu);
    delete own;
    delete combined;
}

// ---------------------------------------------------------------- adding samples

TEST(LegendAdd, AClosedAreaIsCopiedInPlaceAndItsTextBoxReRendered)
{
    for (bool show : {false, true}) {
        SCOPED_TRACE(show);
        CWatchedLegend legend;
        UseFont(legend, 12.0);
        legend.properties.SetLabelShow(show);
        auto drawn = DrawnRegion(RectF(30, 40, 50, 20), wxS("Forest"));
        // Odd start values make a write visible: a plain add must leave the caller's rectangle as
        // it was.
        RectF dirty(1, 2, 3, 4);
        CItem* sample = legend.AddItem(drawn.get(), CAppData(), &dirty, 0);
        ASSERT_NE(sample, nullptr);
        // The legend stores a copy, so the drawn item still belongs to the caller and is freed by
        // its own pointer.
        EXPECT_NE(sample, drawn.get());
        EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));
        const RectF b = drawn->GetBounds(false);
        EXPECT_TRUE(SameRect(sample->GetBounds(false), b));
        ASSERT_FALSE(legend.combined.empty());
        // The last recorded rectangle is the one used for the add, even if earlier steps caused
        // renders of their own.
        const RectF r = legend.combined.back();
        if (!show) {
            EXPECT_TRUE(SameRect(r, b));
            continue;
        }
        // The dirty area is the sample joined with its text box: 5 pixels of gap plus 200 of
        // width. For bounds ending at x = 80 the right edge is 285.
        EXPECT_FLOAT_EQ(r.X + r.Width, b.X + b.Width + 205);
        // The text box starts half a font size above the sample's middle and is 200 high. With
        // bounds of exactly (30, 40, 50, 20) the lower edge is 40 + 10 - 6 + 200 = 244.
        EXPECT_FLOAT_EQ(r.Y + r.Height, b.Y + b.Height / 2 - 6 + 200);
    }
    // An area of width 0 gives the label box alone.
    CLegendItem legend;
    UseFont(legend, 12.0);
    // X is 10 + 40 + 5 = 55 and Y is 20 + 15 - 6 = 29. The second rectangle has height 50 but no
    // width, so it must not be joined; otherwise the result would start at 5.
    const RectF box = legend.GetItemLabelBounds(RectF(10, 20, 40, 30), RectF(5, 5, 0, 50));
    EXPECT_TRUE(SameRect(box, RectF(55, 29, 200, 200)));
}

// AddItem returns the stored sample when the road stands alone and null when it was joined to an
// existing one, so a caller must not treat null as a failure.
TEST(LegendAdd, RoadsJoinTouchingSamplesOrStandApart)
{
    CRecordingServices services;
    // This address stands for the legend in the layer tree; the report of an absorbed road,
    // checked at the end, has to carry its parent position and parent type.
    services.parentage.SetLandmassPosition(2);
    services.parentage.SetParentPosition(4);
    services.parentage.SetParentItemType(ITEM_LEGEND);
    services.parentage.SetItemPosition(0);
    services.parentage.SetItemType(ITEM_ROAD);

    CWatchedLegend legend;
    // The two roads leave a gap from x = 100 to 200, and the roads added later touch one or both
    // of these ends.
    auto first = Route<CRoadItem>(PointF(10, 50), PointF(100, 50), false);
    auto second = Route<CRoadItem>(PointF(200, 50), PointF(300, 50), false);
    ASSERT_NE(legend.AddItem(first.get(), CAppData(), nullptr, 2), nullptr);
    ASSERT_NE(legend.AddItem(second.get(), CAppData(), nullptr, 2), nullptr);

    // Merge off: a road across both stays apart.
    auto apart = Route<CRoadItem>(PointF(100, 50), PointF(200, 50), false);
    EXPECT_NE(legend.AddItem(apart.get(), CAppData(), nullptr, 2), nullptr);
    ASSERT_EQ(legend.roadSamples.size(), 3u);
    CItem* third = legend.roadSamples[2];
    // Removed from the vector before it is deleted, so the legend no longer holds the pointer; the
    // merge steps then start from two samples again.
    legend.roadSamples.pop_back();
    delete third;

    // Merge on, touching one sample at its end.
    auto one = Route<CRoadItem>(PointF(100, 50), PointF(100, 120), true);
    RectF dirty = kNone;
    // The road starts at (100, 50), the end of the first sample, and so extends that one to (100,
    // 120).
    EXPECT_EQ(legend.AddItem(one.get(), CAppData(), &dirty, 2), nullptr);
    ASSERT_EQ(legend.roadSamples.size(), 2u);
    EXPECT_TRUE(Covers(dirty, legend.roadSamples[0]->GetBounds(false)));
    // The dirty rectangle has to include a text box as well as the grown road, since the text
    // moves with the bounds.
    EXPECT_TRUE(Covers(dirty, legend.GetItemLabelBounds(one->GetBounds(false), kNone)));
    EXPECT_TRUE(services.deleted.empty());

    // Merge on, touching both: the second absorbs the first, which goes and is reported once.
    CItem* keeper = legend.roadSamples[1];
    // The new road runs from the extended end of the first sample to the start of the second, so
    // it bridges them.
    auto both = Route<CRoadItem>(PointF(100, 120), PointF(200, 50), true);
    EXPECT_EQ(legend.AddItem(both.get(), CAppData(), &dirty, 2), nullptr);
    ASSERT_EQ(legend.roadSamples.size(), 1u);
    EXPECT_EQ(legend.roadSamples[0], keeper);
    // One entry for the absorbed sample; the drawn road was never stored in the legend, so it is
    // not reported as deleted.
    ASSERT_EQ(services.deleted.size(), 1u);
    EXPECT_EQ(services.deleted[0].GetParentPosition(), 4) << "addressed inside this legend";
    EXPECT_EQ(services.deleted[0].GetParentItemType(), ITEM_LEGEND);
    EXPECT_EQ(services.deleted[0].GetItemType(), ITEM_ROAD);
}

TEST(LegendAdd, TravelRoutesAndLinesJoinEndToEndEvenWithAShapePen)
{
    CLegend legend(RectF(0, 0, 400, 300));
    auto route = Route<CSearouteItem>(PointF(10, 50), PointF(100, 50), false);
    legend.AddItem(route.get(), CAppData(), nullptr, 0);
    // The pen is a shape pen, yet the joining depends on Merge and touching ends, so the route
    // must still be joined.
    auto joining = Route<CSearouteItem>(PointF(100, 50), PointF(100, 150), true, PEN_SHAPE);
    EXPECT_EQ(legend.AddItem(joining.get(), CAppData(), nullptr, 0), nullptr);
    ASSERT_EQ(legend.travelRouteSamples.size(), 1u);
    // The union of both stretches runs from 10 to 100 across and 50 to 150 down. Losing either one
    // would shrink it.
    EXPECT_TRUE(Covers(transformtest::PathBounds(legend.travelRouteSamples[0]), RectF(10, 50, 90, 100)))
        << "both stretches kept";

    // Built without the Route helper, because this test fills a line through its linePath and
    // toolSettings members.
    auto line = std::make_unique<CLineItem>();
    line->linePath->AddLine(PointF(10, 200), PointF(100, 200));
    line->startingPoint = PointF(10, 200);
    legend.AddItem(line.get(), CAppData(), nullptr, 0);
    auto next = std::make_unique<CLineItem>();
    next->linePath->AddLine(PointF(100, 200), PointF(150, 250));
    next->startingPoint = PointF(100, 200);
    next->toolSettings.Merge = true;
    next->toolSettings.PenType = PEN_SHAPE;
    EXPECT_EQ(legend.AddItem(next.get(), CAppData(), nullptr, 0), nullptr);
    ASSERT_EQ(legend.lineSamples.size(), 1u);
    EXPECT_TRUE(Covers(transformtest::PathBounds(legend.lineSamples[0]), RectF(10, 200, 140, 50)));
}

// The vector order is the stacking order: the front is the bottom and the back is the top. The
// steps share one legend, so later placements depend on the samples added before them.
TEST(LegendAdd, FeaturesArePlacedByTheChosenOrder)
{
    CLegend legend(RectF(0, 0, 600, 400));
    auto a = Feature(RectF(100, 100, 40, 40));
    auto b = Feature(RectF(300, 100, 40, 40));
    legend.AddFeature(a.get(), CAppData(), nullptr, FEATURE_PLACEMENT_TOP, true);
    legend.AddFeature(b.get(), CAppData(), nullptr, FEATURE_PLACEMENT_TOP, true);

    auto bottom = Feature(RectF(500, 300, 20, 20));
    CItem* stored = legend.AddFeature(bottom.get(), CAppData(), nullptr, FEATURE_PLACEMENT_BOTTOM, true);
    EXPECT_EQ(legend.featureSamples.front(), stored);

    auto alone = Feature(RectF(500, 10, 20, 20));
    stored = legend.AddFeature(alone.get(), CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, true);
    EXPECT_EQ(legend.featureSamples.back(), stored) << "Auto Order without overlap";

    // Overlapping b, which lies further down: inserted just before it.
    auto above = Feature(RectF(310, 90, 20, 20));
    stored = legend.AddFeature(above.get(), CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, true);
    auto at = std::find(legend.featureSamples.begin(), legend.featureSamples.end(), stored);
    ASSERT_NE(at + 1, legend.featureSamples.end());
    // Compared by bounds because the stored sample is a copy and not b itself.
    EXPECT_TRUE(SameRect((*(at + 1))->GetBounds(false), b->GetBounds(false)));

    // Overlapping only a, which lies higher: appended.
    auto below = Feature(RectF(110, 130, 20, 30));
    stored = legend.AddFeature(below.get(), CAppData(), nullptr, FEATURE_PLACEMENT_AUTO, true);
    EXPECT_EQ(legend.featureSamples.back(), stored);

    auto path = Feature(RectF(50, 300, 40, 40), FEATURE_TYPE_PATH);
    stored = legend.AddFeature(path.get(), CAppData(), nullptr, FEATURE_PLACEMENT_BOTTOM, true);
    EXPECT_EQ(legend.featureSamples.back(), stored) << "only single features go to the bottom";

    // The single and path features added so far left the selection empty, which makes the combined
    // feature the cause of the entry checked next.
    EXPECT_TRUE(legend.selectedChildren.empty());
    auto combined = Feature(RectF(200, 200, 40, 40), FEATURE_TYPE_COMBINED);
    stored = legend.AddFeature(combined.get(), CAppData(), nullptr, FEATURE_PLACEMENT_TOP, true);
    ASSERT_EQ(legend.selectedChildren.size(), 1u);
    EXPECT_EQ(legend.selectedChildren.front(), stored);
}

TEST(LegendAdd, ADrawnLabelReplacesTheSelectedOne)
{
    CLegend legend(RectF(0, 0, 400, 300));
    CLabelItem first;
    first.SetText(wxS("Old"));
    CItem* stored = legend.AddLabel(&first, CAppData(), nullptr);
    ASSERT_NE(stored, nullptr);
    // The selection is what turns the next AddLabel from an addition into a replacement.
    SelectSample(legend, stored);
    CLabelItem drawn;
    drawn.SetText(wxS("New"));
    // Null again means that no new sample was stored; the text went to the selected label's place.
    EXPECT_EQ(legend.AddLabel(&drawn, CAppData(), nullptr), nullptr);
    ASSERT_EQ(legend.labelSamples.size(), 1u);
    EXPECT_EQ(static_cast<CLabelItem*>(legend.labelSamples[0])->GetText(), wxS("New"));
    EXPECT_TRUE(legend.selectedChildren.empty());
}

// ---------------------------------------------------------------- editing samples

TEST(LegendEditing, DeletingSelectedSamplesListsTheirRowsLaterFirst)
{
    CLegend legend(RectF(0, 0, 400, 300));
    UseFont(legend);
    // The zoom sets the margin of the returned rectangle: 4 * 2 = 8 pixels, so its left edge must
    // be at 2 or less for a sample starting at 10.
    legend.WriteAppData().m_zoomToolSettings.ZoomFactor = 2.0;
    legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("A"), true);
    legend.AddRegionSample(RectF(10, 60, 40, 30), wxS("B"), false);
    CItem* c = legend.AddRegionSample(RectF(10, 110, 40, 30), wxS("C"), true);
    // Measured now, because C is freed by the deletion and its pointer must not be used
    // afterwards.
    const RectF cBox = legend.GetItemLabelBounds(c);
    CLabelItem label;
    label.SetText(wxS("Key"));
    SelectSample(legend, legend.AddLabel(&label, CAppData(), nullptr));

    // This row is the pattern for the reported ones: parent position and parent type are carried
    // over, and the call fills in the item type and position.
    CLayersItem row;
    row.SetLandmassPosition(1);
    row.SetParentPosition(3);
    row.SetParentItemType(ITEM_LEGEND);
    std::vector<CLayersItem> rows;
    const RectF r = legend.DeleteSelectedChildren(row, &rows);
    EXPECT_TRUE(legend.selectedChildren.empty());
    ASSERT_EQ(legend.regionSamples.size(), 1u);
    EXPECT_TRUE(legend.labelSamples.empty());
    ASSERT_EQ(rows.size(), 3u);
    // Later positions come first so that they stay valid while rows are removed in turn. Taking
    // out 0 first would shift C from 2 to 1.
    EXPECT_EQ(rows[0].GetItemPosition(), 2);
    EXPECT_EQ(rows[1].GetItemPosition(), 0);
    EXPECT_EQ(rows[2].GetItemType(), ITEM_LABEL);
    EXPECT_EQ(rows[0].GetParentPosition(), 3);
    EXPECT_EQ(rows[0].GetRootType(), LAYER_ROOT_NONE);
    EXPECT_TRUE(Covers(r, cBox));
    EXPECT_LE(r.X, 10 - 8.0f) << "four times the zoom beyond the bounds";
}

TEST(LegendEditing, ARoadWithASelectedSegmentLosesOnlyThatSegment)
{
    CLegend legend(RectF(0, 0, 400, 300));
    auto road = Route<CRoadItem>(PointF(10, 50), PointF(100, 50), false);
    // A new figure keeps the second stretch separate from the first, which makes it a segment of
    // its own.
    road->GetItemPath()->StartFigure();
    road->GetItemPath()->AddLine(PointF(10, 100), PointF(100, 100));
    road->GetItemClickPath()->StartFigure();
    road->GetItemClickPath()->AddLine(PointF(10, 100), PointF(100, 100));
    // One width for each of the two stretches.
    road->widths = {4, 4};
    CItem* sample = legend.AddItem(road.get(), CAppData(), nullptr, 0);
    SelectSample(legend, sample);
    // Segments count from 0, so 1 names the stretch at y = 100.
    sample->selectedSegment = 1;
    std::vector<CLayersItem> rows;
    legend.DeleteSelectedChildren(CLayersItem(), &rows);
    ASSERT_EQ(legend.roadSamples.size(), 1u);
    // The road itself stays in the legend, so no row may be reported and its selection remains.
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(legend.selectedChildren.size(), 1u);
    // The remaining stretch is flat, while both together would be 50 high.
    EXPECT_LT(transformtest::PathBounds(sample).Height, 10.0f) << "the second stretch went";
}

TEST(LegendEditing, TheRecordShownMergesPerKindOfTheFirstSelected)
{
    CLegend legend(RectF(0, 0, 400, 300));
    std::vector<int> ids;
    // With no sample selected the legend's own record is shown, and no IDs are listed.
    EXPECT_EQ(legend.GetSelectedItemProperties(&ids), &legend.properties);
    EXPECT_TRUE(ids.empty());

    CItem* a = legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("A"), true);
    // For a single selected sample its own record is returned, not a copy, so changes made through
    // the pointer reach the sample.
    EXPECT_EQ(legend.GetSelectedItemProperties(&ids), a->GetProperties());
    EXPECT_EQ(ids, std::vector<int>{a->GetItemID()});

    CItem* b = legend.AddRegionSample(RectF(10, 60, 40, 30), wxS("B"), true);
    auto road = Route<CRoadItem>(PointF(10, 200), PointF(100, 200), false);
    SelectSample(legend, legend.AddItem(road.get(), CAppData(), nullptr, 0));
    ids.clear();
    CItemProperties* merged = legend.GetSelectedItemProperties(&ids);
    ASSERT_NE(merged, nullptr);
    // The first selected sample is a region, so the regions are merged and the road is left out of
    // both the record and the IDs.
    EXPECT_EQ(merged->GetItemType(), ITEM_REGION);
    // Merging has to go into a separate record; writing into A's own would change the sample just
    // by showing it.
    EXPECT_NE(merged, a->GetProperties());
    EXPECT_EQ(ids, (std::vector<int>{a->GetItemID(), b->GetItemID()}));
}

TEST(LegendEditing, ChildRecordsApplyOnlyToListedSelectedSamples)
{
    CWatchedLegend legend;
    UseFont(legend);
    CItem* a = legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("A"), true);
    CRegionProperties blue = *static_cast<CRegionProperties*>(a->GetProperties());
    blue.m_fill.SetColor(Color(0xFF0000FF));
    RectF dirty(1, 2, 3, 4);
    bool onlyName = false;
    // An empty ID list must apply nothing although the sample is selected, and the caller's
    // rectangle stays as it was.
    std::vector<int> none;
    EXPECT_FALSE(legend.SetChildProperties(&blue, ITEM_REGION, &dirty, &onlyName, &none));
    EXPECT_TRUE(SameRect(dirty, RectF(1, 2, 3, 4)));

    for (bool show : {false, true}) {
        legend.properties.SetLabelShow(show);
        // Each pass uses a new colour, so the second record again differs from what the first one
        // left in the sample.
        blue.m_fill.SetColor(Color(show ? 0xFF00FF00 : 0xFF0000FF));
        std::vector<int> ids{a->GetItemID()};
        dirty = kNone;
        EXPECT_TRUE(legend.SetChildProperties(&blue, ITEM_REGION, &dirty, &onlyName, &ids));
        EXPECT_FALSE(onlyName);
        const RectF b = a->GetBounds(false);
        // With texts on the dirty area reaches about 205 beyond the sample, with texts off it
        // stays near the bounds. The limit of 100 separates the two.
        EXPECT_EQ(dirty.X + dirty.Width > b.X + b.Width + 100, show);
    }
}

TEST(LegendEditing, HidingASampleDeselectsItAndCoversItsText)
{
    CLegend legend(RectF(0, 0, 400, 300));
    UseFont(legend);
    CItem* a = legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("Forest"), true);
    // Taken while the sample is still visible, as the redraw has to clear the text that was shown
    // then.
    const RectF text = legend.GetItemLabelBounds(a);
    // The row addresses the sample by kind and position and carries the wanted visibility with it.
    CLayersItem row;
    row.SetItemType(ITEM_REGION);
    row.SetItemPosition(0);
    row.SetVisible(false);
    const RectF r = legend.SetChildVisibility(row, nullptr);
    EXPECT_FALSE(a->GetVisibility());
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(legend.selectedChildren.empty());
    EXPECT_TRUE(Covers(r, text));
}

TEST(LegendEditing, CentringAndAligningMoveTheSelectedSamples)
{
    CLegend legend(RectF(0, 0, 400, 300));
    UseFont(legend);
    CItem* a = legend.AddRegionSample(RectF(10, 10, 40, 30), wxS("A"), true);
    // The flag true below centres across the legend, so the height noted here must not change.
    const float y = a->FindCentroid(nullptr).Y;
    legend.CenterChildren(PointF(0, 0), true);
    EXPECT_NEAR(a->FindCentroid(nullptr).X, legend.FindCentroid(nullptr).X, 0.5f);
    EXPECT_NEAR(a->FindCentroid(nullptr).Y, y, 0.01f);

    CItem* b = legend.AddRegionSample(RectF(100, 150, 80, 30), wxS("B"), true);
    // Without a rectangle to align to, the first selected sample serves as the reference, so A
    // stays and B moves to its right edge.
    const RectF reference = a->GetRotatedBounds();
    // The text box is noted before the move; without it in the returned rectangle, the old text
    // would remain in the combined bitmap.
    const RectF text = legend.GetItemLabelBounds(b);
    const RectF r = legend.AlignChildrenRight(kNone);
    const RectF moved = b->GetBounds(false);
    EXPECT_NEAR(moved.X + moved.Width, reference.X + reference.Width, 0.5f);
    EXPECT_TRUE(Covers(r, text)) << "the text at its old place";
    EXPECT_TRUE(Covers(r, moved));

    // Several selected: all shift by one amount that brings the point onto the centre line.
    const PointF ca = a->FindCentroid(nullptr), cb = b->FindCentroid(nullptr);
    const PointF c = legend.FindCentroid(nullptr);
    // The given point stands for the selection as a whole. If the box, 300 high, has its centre at
    // 150, a point at y = 100 gives a shift of 50 for both samples, which keeps their distance.
    legend.CenterChildren(PointF(ca.X, 100), false);
    EXPECT_NEAR(a->FindCentroid(nullptr).Y - ca.Y, c.Y - 100, 0.5f);
    EXPECT_NEAR(b->FindCentroid(nullptr).Y - cb.Y, c.Y - 100, 0.5f);
}

TEST(LegendEditing, DeletingARiverRedrawsTheWaterItTouches)
{
    CLegend legend(RectF(0, 0, 400, 300));
    auto* river = new transformtest::CTestLeaf(ITEM_RIVER, RectF(100, 100, 200, 10), PATH_KIND_OPEN);
    // The river and the lakes go straight into the vectors, bypassing the Add hooks. From then on
    // they belong to the legend, and the test does not delete them.
    legend.riverSamples.push_back(river);
    SelectSample(legend, river);
    // The river covers x 100 to 300 and y 100 to 110, so this lake, starting at x 290, overlaps
    // its end. The other lake ends at x 30 and lies far below.
    auto* touched = new transformtest::CLake(RectF(290, 90, 60, 60));
    auto* apart = new transformtest::CLake(RectF(10, 250, 20, 20));
    legend.waterSamples = {touched, apart};
    std::vector<CLayersItem> rows;
    legend.DeleteSelectedChildren(CLayersItem(), &rows);
    EXPECT_TRUE(legend.riverSamples.empty());
    // One entry means one pre-render: the touched lake is drawn again without the river, and the
    // distant one is left alone.
    EXPECT_EQ(touched->draggingAtPreRender.size(), 1u);
    EXPECT_TRUE(apart->draggingAtPreRender.empty());
}

TEST(LegendRecords, ALabelRecordGoesToTheListedSelectedLabelsOnly)
{
    CWatchedLegend legend;
    // Not empty at the start, so the reset is visible. Unlike SetChildProperties with an empty ID
    // list, this call overwrites the rectangle even when it returns false.
    RectF dirty(1, 1, 1, 1);
    CLabelProperties record;
    EXPECT_FALSE(legend.SetLabelProperties(record, &dirty, nullptr));
    EXPECT_TRUE(SameRect(dirty, kNone)) << "no labels: an empty rectangle";

    CLabelItem drawn;
    drawn.SetText(wxS("North"));
    drawn.properties.m_font.SetFace(wxS("DejaVu Sans"));
    drawn.properties.m_font.SetSize(12.0);
    auto* chosen = static_cast<CLabelItem*>(legend.AddLabel(&drawn, CAppData(), nullptr));
    auto* other = static_cast<CLabelItem*>(legend.AddLabel(&drawn, CAppData(), nullptr));
    SelectSample(legend, chosen);
    // Both samples come from the same drawn label, so a fresh ID makes sure that the list below
    // names just the chosen one.
    other->itemID = CItem::GetNewUniqueID();
    other->selected = true;  // selected but not listed in the ids
    record = chosen->properties;
    record.m_font.SetSize(30.0);
    std::vector<int> ids{chosen->GetItemID()};
    // Adding the labels may already have rendered, so the record is emptied to count the renders
    // of the next call alone.
    legend.combined.clear();
    EXPECT_TRUE(legend.SetLabelProperties(record, &dirty, &ids));
    EXPECT_DOUBLE_EQ(chosen->properties.m_font.GetSize(), 30.0);
    EXPECT_DOUBLE_EQ(other->properties.m_font.GetSize(), 12.0);
    EXPECT_TRUE(Covers(dirty, chosen->GetRotatedBounds()));
    // The change ends in a single combined redraw, not in one for each selected label.
    ASSERT_EQ(legend.combined.size(), 1u);
}
