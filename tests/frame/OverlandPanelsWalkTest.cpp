// The overland sample walked through its properties panels. Each item kind's fields (widths,
// banks, shore lines, centre lines, outlines, fills, strokes, scale) changed on one item at 150 %
// and 300 %, the change undone, redone and undone again: after each step the window shows what a
// full re-render shows. Several items of a kind picked with Ctrl and one field changed in the
// panel's record: every item changes in that field alone; undo, redo and undo give back the maps,
// and the map saved and opened again keeps the change. Each projection chosen with the items on
// the map, undone and redone: no point becomes a non-number, the window shows a full re-render and
// undo gives back the map byte for byte.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <wx/ffile.h>
#include <wx/filename.h>
#include "DocumentBytes.h"
#include "MixedMapFixture.h"
#include "archive/files/XMLArchive.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "items/annotation/FeatureItem.h"
#include "panels/AllPropPanels.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/map/CanvasProperties.h"
#include "properties/overland/LakeProperties.h"
#include "properties/overland/RiverProperties.h"
#include "properties/overland/RoadProperties.h"
#include "windows/PropertiesWndWx.h"

using namespace Gdiplus;

namespace {

// One edit to try: change alters a record handed in as the base class, and kind picks both the
// items to walk and the record type that change expects.
struct Restyle {
    const char* name;
    ItemType kind;
    std::function<void(CItemProperties&)> change;
};

// Wraps an edit of a concrete record type as one taking the base class, so edits of different
// kinds fit in one table. The cast is unchecked: the Record named in a table row must be the
// record type of that row's kind, or the edit writes through a wrong type.
template <class Record>
std::function<void(CItemProperties&)> On(std::function<void(Record&)> f)
{
    return [f](CItemProperties& r) { f(static_cast<Record&>(r)); };
}

// Numbers are mostly raised from the item's own value, so the edit differs from what is there: a
// start size of 10 becomes 17, an end size of 10 becomes 15. Rows that set plain members such as
// m_size or m_shorelineSize also set bits in m_flags, while those going through the setters of
// m_outline, m_fill or m_stroke do not.
const Restyle kRestyles[] = {
    {"RiverWidths", ITEM_RIVER, On<CRiverProperties>([](CRiverProperties& r) {
         r.m_size += 7;
         r.m_endSize += 5;
         r.m_flags |= CRiverProperties::FLAG_SIZE | CRiverProperties::FLAG_END_SIZE;
     })},
    {"RiverBanks", ITEM_RIVER, On<CRiverProperties>([](CRiverProperties& r) {
         r.m_outline.SetShow(true);
         r.m_outline.SetSize(r.m_outline.GetSize() + 4);
         r.m_outline.SetColor(Color(0xFFC02040));
     })},
    {"RiverShores", ITEM_RIVER, On<CRiverProperties>([](CRiverProperties& r) {
         r.m_showShorelines = true;
         r.m_shorelineSize = 3;
         r.m_flags |= CRiverProperties::FLAG_SHOW_SHORELINES | CRiverProperties::FLAG_SHORELINE_SIZE;
     })},
    {"RoadWidth", ITEM_ROAD, On<CRoadProperties>([](CRoadProperties& r) {
         r.m_size += 6;
         r.m_flags |= 0x1;
     })},
    {"RoadLines", ITEM_ROAD, On<CRoadProperties>([](CRoadProperties& r) {
         r.m_outline.SetShow(true);
         r.m_outline.SetSize(3);
         r.m_centerLine.SetShow(true);
         r.m_centerLine.SetColor(Color(0xFF2040C0));
     })},
    {"LakeOutline", ITEM_WATER, On<CLakeProperties>([](CLakeProperties& r) {
         r.m_outline.SetShow(true);
         r.m_outline.SetSize(r.m_outline.GetSize() + 5);
         r.m_fill.SetColor(Color(0xFF208040));
     })},
    {"FeatureStroke", ITEM_FEATURE, On<CFeatureProperties>([](CFeatureProperties& r) {
         r.m_stroke.SetShow(true);
         r.m_stroke.SetSize(12);
         r.m_stroke.SetColor(Color(0xFFC02040));
     })},
    {"FeatureScale", ITEM_FEATURE, On<CFeatureProperties>([](CFeatureProperties& r) {
         // Multiplied, not added to, so the step keeps its proportion to the item: a scale of 0.5
         // becomes 0.8.
         r.m_scale *= 1.6;
         r.m_flags |= 0x8;
     })},
};

struct WalkCase {
    Restyle restyle;
    double zoom;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WalkCase; without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.restyle.name << " at " << c.zoom; }

class OverlandPanelsWalk : public stale::MixedMapFixture, public ::testing::WithParamInterface<WalkCase>
{
};

} // namespace

// For up to three items of the kind: click it, zoom to it, send a changed copy of its record, then
// undo, redo and undo, comparing the window with a full render after each of the four steps.
TEST_P(OverlandPanelsWalk, EachRestyleUndoneRedoneAndUndoneShowsWhatAFullRenderShows)
{
    const WalkCase& c = GetParam();
    OpenSample("Overland - The Saltmere Isle.vltx");
    // A fatal assertion inside a helper leaves only that helper, so the test has to ask for it and
    // stop by itself; doc and view could not be relied on below.
    if (HasFatalFailure())
        return;
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    std::vector<CItem*> items;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        items.insert(items.end(), land->lists[c.restyle.kind].begin(), land->lists[c.restyle.kind].end());
    ASSERT_FALSE(items.empty());
    int tried = 0;
    for (CItem* item : items) {
        // a click on the item: the middle point of an open path, the centre of the others
        PointF at = item->FindCentroid(nullptr);
        // The path data holds the control points of curves as well as their ends. With 7 points
        // the entry taken is index 3, an end point of two joined curves; with 4 it is index 2, a
        // control point that may lie off the line, and the click may then miss the item.
        if (GraphicsPath* path = item->GetItemPath(); path != nullptr && item->GetItemType() != ITEM_WATER &&
                                                        item->GetItemType() != ITEM_REGION) {
            PathData data;
            path->GetPathData(&data);
            if (data.Count > 0)
                at = data.Points[data.Count / 2];
        }
        // Cleared first, so that what is selected afterwards comes from this click alone.
        view->ForcedDeselectAllItems(true);
        Click(at);
        // The item must be the only one selected. One that the click misses, or that lies under
        // another, is passed over and does not count as tried.
        if (view->GetVectorSelectedIDs() != std::vector<int>{item->GetItemID()})
            continue;
        ++tried;
        SCOPED_TRACE("item " + std::to_string(item->GetItemID()));
        const RectF bounds = item->GetBounds(false);
        // The item is centred before the edit, so that what the edit repaints lies in the window
        // that is compared.
        view->ZoomTo(PointF(bounds.X + bounds.Width / 2, bounds.Y + bounds.Height / 2), c.zoom);
        Settle();
        // The change is made on a copy owned here; the item itself is to change only through the
        // record sent, as an edit in the pane would do it, so that there is a step to undo.
        std::unique_ptr<CItemProperties> record(item->GetProperties()->Clone());
        c.restyle.change(*record);
        SendRecord(*record);
        PumpFor(100);
        Settle();
        stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "the change: " << d.Text();
        // Command 8023 is Undo and 8024 is Redo, here and in the tests below.
        Menu(8023);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "the undo: " << d.Text();
        Menu(8024);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "the redo: " << d.Text();
        Menu(8023);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "the second undo: " << d.Text();
        // The next item is clicked from this common view; in the window zoomed to the current item
        // it might lie out of sight.
        view->ZoomTo(PointF(0, 0), 1.0);
        Settle();
        if (tried >= 3)
            break;
    }
    // Without this the test would pass with nothing checked when no click picked its item.
    EXPECT_GT(tried, 0);
}

// Pairs each of the eight restyles with both zooms, 16 cases in all. Each case holds its own copy
// of the restyle.
std::vector<WalkCase> WalkCases()
{
    std::vector<WalkCase> cases;
    for (const Restyle& r : kRestyles)
        for (double zoom : {1.5, 3.0})
            cases.push_back({r, zoom});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Restyles, OverlandPanelsWalk, ::testing::ValuesIn(WalkCases()),
                         [](const ::testing::TestParamInfo<WalkCase>& info) {
                             // GoogleTest allows no dot in a test name, so the zoom is written in
                             // percent: RiverWidths at 1.5 becomes RiverWidthsAt150. The names
                             // must differ from each other, so a further zoom needs a suffix of
                             // its own here.
                             return std::string(info.param.restyle.name) + (info.param.zoom > 2 ? "At300" : "At150");
                         });

namespace {
class ProjectionWalk : public stale::MixedMapFixture, public ::testing::WithParamInterface<int>
{
protected:
    void Switch(ProjectionType type) { SwitchProjection(type); }
    // Returns the kind and id of each item with a coordinate that is not finite, or an empty
    // string when there is none, so that a failed comparison with "" names the items itself.
    std::string NonFinite()
    {
        std::string out;
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses) {
            all.push_back(land);
            land->GetAllChildrenVector(&all);
        }
        for (CItem* item : all) {
            const RectF b = item->GetBounds(false);
            bool bad = !std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height);
            // The points are looked at as well as the bounds: a comparison with a NaN is false, so
            // a minimum and maximum taken over the points can pass over a bad one and still come
            // out finite.
            if (GraphicsPath* path = item->GetItemPath()) {
                PathData data;
                path->GetPathData(&data);
                for (INT i = 0; i < data.Count; ++i)
                    bad = bad || !std::isfinite(data.Points[i].X) || !std::isfinite(data.Points[i].Y);
            }
            if (bad)
                out += " kind " + std::to_string(int(item->GetItemType())) + " id " + std::to_string(item->GetItemID());
        }
        return out;
    }
};
} // namespace

// Takes the map's bytes before and after the switch and holds each undo against the first and the
// redo against the second. The window is compared as well, since right bytes do not prove that it
// was repainted.
TEST_P(ProjectionWalk, EachProjectionUndoneAndRedone)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());
    Switch(ProjectionType(GetParam()));
    if (HasFatalFailure())
        return;
    EXPECT_EQ(NonFinite(), "");
    stale::Difference d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after the reprojection: " << d.Text();
    const std::vector<std::uint8_t> reprojected = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    // The vectors are compared inside EXPECT_TRUE, so a failure shows the message and not a dump
    // of bytes.
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "Undo gives back another map";
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after Undo: " << d.Text();
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == reprojected) << "Redo gives back another map";
    d = AgainstFullRender(true);
    EXPECT_EQ(d.pixels, 0) << "after Redo: " << d.Text();
    // The second undo shows that the redo left a step that can be undone as exactly as the first.
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "second Undo gives back another map";
}

// No name generator is given, so the cases are named by their place from 0: the case ending in /0
// runs projection type 1, the one ending in /5 type 6.
INSTANTIATE_TEST_SUITE_P(Types, ProjectionWalk, ::testing::Values(1, 2, 3, 4, 5, 6));

namespace {
// Gives the item's stored XML form as lines, by writing the item alone to a temporary file and
// reading it back. Diff and OnlyTags work on these lines, so they see just what serialization
// writes.
std::vector<std::string> ItemLines(CItem* item)
{
    const wxString path = wxFileName::CreateTempFileName("ovlw") + ".vltx";
    {
        // The archive lives in a block of its own, so it is closed and destroyed before the file
        // is opened for reading.
        CXMLArchive ar(path, VLT_FILE_XML, true);
        item->Serialize(ar, 0, 0, false);
        ar.Close();
    }
    wxFFile file(path, "rb");
    wxString text;
    file.ReadAll(&text, wxConvUTF8);
    file.Close();
    wxRemoveFile(path);
    std::istringstream in(std::string(text.utf8_str()));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}
std::string Diff(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::string out;
    const size_t n = std::max(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
        if (x != y)
            out += "\n    " + std::to_string(i) + ": " + x + "  ->  " + y;
    }
    return out;
}

// Whether every line that differs is an element of one of the tags.
bool OnlyTags(const std::vector<std::string>& a, const std::vector<std::string>& b, const std::vector<std::string>& tags)
{
    // An element added or taken away counts as a change beyond the field, and with unequal lengths
    // the lines could not be paired by number anyway.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        const bool tagged = std::any_of(tags.begin(), tags.end(), [&](const std::string& tag) {
            // The tag must be followed by ">" or a space, so "Size" does not match an element
            // whose name merely begins with Size. Only the line from before the change is looked
            // at.
            return a[i].find("<" + tag + ">") != std::string::npos || a[i].find("<" + tag + " ") != std::string::npos;
        });
        if (!tagged)
            return false;
    }
    return true;
}

// An edit for several items at once. The tags match by element name wherever it stands in the
// item's form, so "Color" admits a change in any element of that name.
struct MultiEdit {
    const char* name;
    ItemType kind;
    std::function<void(CItemProperties&)> change;
    std::vector<std::string> tags;   // the elements of an item's stored form the change may reach
};
const MultiEdit kMultiEdits[] = {
    {"RiverBankColour", ITEM_RIVER,
     On<CRiverProperties>([](CRiverProperties& r) { r.m_outline.SetColor(Color(0xFFC02040)); }), {"Color"}},
    {"RiverStartSize", ITEM_RIVER, On<CRiverProperties>([](CRiverProperties& r) {
         // A fixed value, unlike the increments of kRestyles, as one record goes to all the picked
         // items. An item that already had 13 would show no difference and fail the test.
         r.m_size = 13;
         r.m_flags |= CRiverProperties::FLAG_SIZE;
     }), {"SW", "Size"}},
    {"RiverTextureShow", ITEM_RIVER, On<CRiverProperties>([](CRiverProperties& r) { r.m_texture.SetShow(true); }),
     {"Show"}},
    {"FeatureStroke", ITEM_FEATURE, On<CFeatureProperties>([](CFeatureProperties& r) { r.m_stroke.SetShow(true); }),
     {"Show"}},
    {"FeatureOpacity", ITEM_FEATURE, On<CFeatureProperties>([](CFeatureProperties& r) {
         r.m_opacity = 55;
         r.m_flags |= 0x4;
     }), {"Opacity"}},
};
void PrintTo(const MultiEdit& c, std::ostream* os) { *os << c.name; }

// The sample with the pane's panel records at hand.
class SamplePanels : public stale::MixedMapFixture
{
protected:
    // Gives the record inside the panel, which the panel keeps owning: callers clone it before
    // changing it. A kind without a case gives null, so a kind added to kMultiEdits needs a case
    // here too.
    CItemProperties* PanelRecord(ItemType kind)
    {
        CPropertiesWndWx* w = frame->m_propertiesWnd;
        switch (kind) {
        case ITEM_RIVER: return &w->GetRiverPanel()->m_properties;
        case ITEM_FEATURE: return &w->GetFeaturePanel()->m_properties;
        default: return nullptr;
        }
    }
};
class MultiWalk : public SamplePanels, public ::testing::WithParamInterface<MultiEdit>
{
};
} // namespace

// Finds items that a click can pick, selects them together, and sends one changed copy of the
// panel's record. The items' XML lines show what changed in each, the document's bytes check undo
// and redo, and the lines serve again after the map is reopened.
TEST_P(MultiWalk, OneFieldChangedOnSeveralItemsChangesOnlyThatField)
{
    const MultiEdit& c = GetParam();
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    // the items of the kind on the landmass that holds the most of them
    std::vector<CItem*> items;
    // On a tie the first landmass keeps its place, as only a longer list replaces it.
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        if (land->lists[c.kind].size() > items.size())
            items = land->lists[c.kind];
    ASSERT_GE(items.size(), 2u);
    view->ForcedDeselectAllItems(true);
    // the items a click on picks alone, then picked together with Ctrl held
    const auto pointOn = [&](CItem* item) {
        PointF at = item->FindCentroid(nullptr);
        if (GraphicsPath* path = item->GetItemPath(); path != nullptr && c.kind != ITEM_WATER) {
            PathData data;
            path->GetPathData(&data);
            if (data.Count > 0)
                at = data.Points[data.Count / 2];
        }
        return at;
    };
    std::vector<CItem*> chosen;
    for (CItem* item : items) {
        Click(pointOn(item));
        // This first pass only finds out which items can be picked, each by a plain click. Four at
        // most are taken, and at least two are needed for an edit of several.
        if (view->GetVectorSelectedIDs() == std::vector<int>{item->GetItemID()})
            chosen.push_back(item);
        if (chosen.size() == 4)
            break;
    }
    ASSERT_GE(chosen.size(), 2u);
    view->ForcedDeselectAllItems(true);
    // The first click goes without Ctrl and starts the selection; the later ones add to it.
    for (size_t n = 0; n < chosen.size(); ++n)
        Click(pointOn(chosen[n]), wxMOUSE_BTN_LEFT, n == 0 ? 0 : wxMOD_CONTROL);
    ASSERT_GE(chosen.size(), 2u);
    std::vector<std::vector<std::string>> before;
    for (CItem* item : chosen)
        before.push_back(ItemLines(item));
    const std::vector<std::uint8_t> original = DocumentBytes(doc->DocVarsGetPointer());
    // The record comes from the panel and not from one of the items, because the panel's record is
    // what stands for the whole selection when the pane sends an edit.
    CItemProperties* shown = PanelRecord(c.kind);
    ASSERT_NE(shown, nullptr);
    std::unique_ptr<CItemProperties> record(shown->Clone());
    c.change(*record);
    SendRecord(*record);
    PumpFor(100);
    Settle();
    std::vector<std::vector<std::string>> after;
    for (size_t n = 0; n < chosen.size(); ++n) {
        after.push_back(ItemLines(chosen[n]));
        // Both directions are checked: an empty difference means that the edit did not reach this
        // item, and a line without one of the tags means that it reached too far.
        const std::string diff = Diff(before[n], after[n]);
        EXPECT_FALSE(diff.empty()) << "item " << chosen[n]->GetItemID() << " did not take the change";
        EXPECT_TRUE(OnlyTags(before[n], after[n], c.tags))
            << "item " << chosen[n]->GetItemID() << " changed beyond the field:" << diff;
    }
    const std::vector<std::uint8_t> changed = DocumentBytes(doc->DocVarsGetPointer());
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "Undo gives back another map";
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == changed) << "Redo gives back another map";
    Menu(8023);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == original) << "the second Undo gives back another map";
    // Ends on a redo, so that the map saved below holds the change.
    Menu(8024);

    // saved, closed and opened again: each item (by its place in its landmass's list of the
    // kind; ids are given anew on opening) as the edit left it
    std::vector<std::pair<size_t, size_t>> places;
    const std::vector<CLandmassItem*>& lands = doc->DocVarsGetPointer()->m_landmasses;
    // Pointers into this document are no use once it has been closed, so each item is noted as
    // landmass index and list index: (1, 2) is the third item of the kind on the second landmass.
    // The count asserted afterwards catches an item that is no longer in any list.
    for (CItem* item : chosen)
        for (size_t l = 0; l < lands.size(); ++l) {
            const std::vector<CItem*>& list = lands[l]->lists[c.kind];
            if (const auto at = std::find(list.begin(), list.end(), item); at != list.end())
                places.emplace_back(l, size_t(at - list.begin()));
        }
    ASSERT_EQ(places.size(), chosen.size());
    const wxString path = wxFileName::CreateTempFileName("ovlwalk") + ".vltx";
    ASSERT_TRUE(doc->DoSaveDocument(path));
    Reopen(path);
    if (HasFatalFailure())
        return;
    for (size_t n = 0; n < places.size(); ++n) {
        // Fetched anew, since lands refers to the document from before the reopening.
        const std::vector<CLandmassItem*>& opened = doc->DocVarsGetPointer()->m_landmasses;
        ASSERT_LT(places[n].first, opened.size());
        const std::vector<CItem*>& list = opened[places[n].first]->lists[c.kind];
        ASSERT_LT(places[n].second, list.size());
        EXPECT_EQ(Diff(after[n], ItemLines(list[places[n].second])), "")
            << "item " << n << " opened again";
    }
    wxRemoveFile(path);
}

INSTANTIATE_TEST_SUITE_P(Edits, MultiWalk, ::testing::ValuesIn(kMultiEdits),
                         [](const ::testing::TestParamInfo<MultiEdit>& info) { return std::string(info.param.name); });

// A river (or the map's canvas) restyled, the map saved, and restyled again in the same run of
// edits (one undo step): the map differs from its file again, so closing it asks about the
// change; undo and redo give back the second edit.
class EditAfterSave : public SamplePanels, public ::testing::WithParamInterface<bool>
{
};

// The order matters: edit, save, check that the map counts as unmodified, then edit again with no
// other command in between, so that the second edit falls in the same run as the first.
TEST_P(EditAfterSave, AnEditAfterSavingInTheSameRunMarksTheMapChanged)
{
    const bool canvas = GetParam();
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    CItem* river = nullptr;
    for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
        for (CItem* item : land->lists[ITEM_RIVER]) {
            // Leaves only the inner loop; the outer one goes on, but stops at once on each further
            // landmass. For the canvas case no river is clicked at all.
            if (canvas || river != nullptr)
                break;
            GraphicsPath* path = item->GetItemPath();
            PathData data;
            path->GetPathData(&data);
            Click(data.Points[data.Count / 2]);
            if (view->GetVectorSelectedIDs() == std::vector<int>{item->GetItemID()})
                river = item;
        }
    ASSERT_TRUE(canvas || river != nullptr);
    // the panel's record with one colour changed, as the pane sends it
    const auto restyle = [&](ARGB colour) {
        // Each call starts from a fresh copy of the current record, of the canvas or of the river
        // panel, so the fill colour is the only thing that differs. The unique_ptr owns the copy
        // in both branches.
        std::unique_ptr<CItemProperties> record;
        if (canvas) {
            auto* own = new CCanvasProperties(doc->DocVarsGetPointer()->m_canvas.GetProperties());
            own->m_fill.SetColor(Color(colour));
            record.reset(own);
        } else {
            record.reset(PanelRecord(ITEM_RIVER)->Clone());
            static_cast<CRiverProperties&>(*record).m_fill.SetColor(Color(colour));
        }
        SendRecord(*record);
        Settle();
    };
    restyle(0xFFC02040);
    ASSERT_TRUE(doc->IsModified());
    const wxString path = wxFileName::CreateTempFileName("ovlwalk") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    // Without this the last check of IsModified would prove nothing, as the flag might still be
    // set from the first edit.
    ASSERT_FALSE(doc->IsModified());
    const std::vector<std::uint8_t> saved = DocumentBytes(doc->DocVarsGetPointer());

    // A colour other than the first, so that the map really differs from the saved one; the bytes
    // compared below confirm it.
    restyle(0xFF2040C0);
    const std::vector<std::uint8_t> edited = DocumentBytes(doc->DocVarsGetPointer());
    ASSERT_FALSE(edited == saved) << "the second edit changed the map";
    EXPECT_TRUE(doc->IsModified()) << "the map no longer differs from its file after the second edit";
    // Both edits are one undo step, so the undo goes back past the saved state too; only the state
    // after the redo is compared.
    Menu(8023);
    Menu(8024);
    EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == edited) << "Redo gives back another map";
    wxRemoveFile(path);
}

INSTANTIATE_TEST_SUITE_P(Runs, EditAfterSave, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Canvas" : "River");
                         });

// Each overland kind drawn with its tool's own settings on the sample's island at 150 % and
// 300 % (three clicks, or a closed outline of four), the drawing undone, redone and undone
// again: the window shows what a full re-render shows after each step, and the undos give back
// the map byte for byte.
class ZoomedDrawing : public SamplePanels, public ::testing::WithParamInterface<double>
{
};

// Draws the eight kinds one after another on the same opened map, each undone at the end so that
// the next begins without it.
TEST_P(ZoomedDrawing, EachKindDrawnUndoneAndRedoneShowsWhatAFullRenderShows)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    if (HasFatalFailure())
        return;
    const std::vector<CLandmassItem*>& lands = doc->DocVarsGetPointer()->m_landmasses;
    ASSERT_GE(lands.size(), 2u);
    const RectF island = lands[1]->GetBounds(false);
    view->ZoomTo(PointF(island.X + island.Width / 2, island.Y + island.Height / 2), GetParam());
    Settle();
    // the part of the map the window shows, a fifth in from its edges
    const wxSize client = window->GetClientSize();
    const PointF from = view->ViewToMapCoordinates(PointF(0, 0));
    // Window pixels divided by the zoom give map units: a window 1200 pixels wide at 3.0 shows 400
    // units.
    const float w = float(client.x) / float(view->GetZoom()), h = float(client.y) / float(view->GetZoom());
    // Takes fractions of the inner area, where 0 to 1 runs from 0.2 to 0.8 of the window. With 400
    // units in view, u = 0.1 lies 104 units from the left edge and u = 0.9 lies 296, so the clicks
    // stay off the borders at either zoom.
    const auto at = [&](float u, float v) { return PointF(from.X + w * (0.2f + 0.6f * u), from.Y + h * (0.2f + 0.6f * v)); };
    // Each tool with the list its item is expected in and whether it draws an outline, which is
    // then drawn by returning to the first point.
    const struct {
        ToolSubType tool;
        ItemType kind;
        bool closed;
    } kinds[] = {{TOOL_RIVER, ITEM_RIVER, false},    {TOOL_ROAD, ITEM_ROAD, false},
                 {TOOL_RAILROAD, ITEM_RAILROAD, false}, {TOOL_SEA_ROUTE, ITEM_TRAVEL_ROUTE, false},
                 {TOOL_REGION, ITEM_REGION, true},   {TOOL_LAKE, ITEM_WATER, true},
                 {TOOL_BOUNDARY, ITEM_BOUNDARY, true}, {TOOL_CONTOUR, ITEM_CONTOUR_REGION, true}};
    // Counts over all landmasses, so it does not matter which of them the new item is filed under.
    const auto count = [&](ItemType kind) {
        size_t n = 0;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            n += land->lists[kind].size();
        return n;
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE("tool " + std::to_string(int(k.tool)));
        const std::vector<std::uint8_t> before = DocumentBytes(doc->DocVarsGetPointer());
        const size_t was = count(k.kind);
        if (k.closed)
            Draw(k.tool, {at(0.1f, 0.1f), at(0.9f, 0.15f), at(0.85f, 0.9f), at(0.15f, 0.85f), at(0.1f, 0.1f)}, kDefaults);
        else
            Draw(k.tool, {at(0.1f, 0.4f), at(0.5f, 0.6f), at(0.9f, 0.45f)}, kDefaults);
        // Fatal, because with nothing drawn the undo below would have no step of this drawing to
        // take back, and the later comparisons would mislead.
        ASSERT_EQ(count(k.kind), was + 1) << "not drawn";
        stale::Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "drawn: " << d.Text();
        const std::vector<std::uint8_t> drawn = DocumentBytes(doc->DocVarsGetPointer());
        Menu(8023);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "undone: " << d.Text();
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == before) << "the undo gives back another map";
        Menu(8024);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "redone: " << d.Text();
        EXPECT_TRUE(DocumentBytes(doc->DocVarsGetPointer()) == drawn) << "the redo gives back another map";
        // Takes the drawing off again before the next kind, whose own bytes and count are taken at
        // the top of the loop.
        Menu(8023);
        d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << "undone again: " << d.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomedDrawing, ::testing::Values(1.5, 3.0),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return std::string(info.param > 2 ? "At300" : "At150");
                         });
