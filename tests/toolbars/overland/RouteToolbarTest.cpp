// The road and railroad bars on a shown frame, as one table: each bar's numbers and fresh look,
// leaving the pen for a primitive (the item in progress finished first) and coming back to the
// remembered pen, the pen choice, records handed in by the host, the two panels' reports, the
// check boxes, the images and the theme.
#include <functional>
#include <vector>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "RouteBarTestSupport.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapPenPanel.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"

namespace {

// One row per bar. The plain function pointers hide the concrete bar and record types, so one test
// body can drive both bars through CRouteToolbar and CToolSettings.
struct RouteBar {
    const char* className;
    const char* name;
    int windowId;
    int code;
    int tool;
    std::vector<wxString> entries;
    // Parallel to entries: index e here is the pen of the choice's entry e. EntryOf relies on the
    // two lists having the same order.
    std::vector<MapPenType> pens;   // the pen of each entry
    CRouteToolbar* (*make)(wxWindow* parent);
    // Hands a record of the bar's type with the base fields of settings (and map values).
    void (*load)(CRouteToolbar* bar, const CToolSettings& settings, double resolution, double units, double pixels);
    // The pointer leads into the record held by the newest message, so it is good only while that
    // message stays in received. It needs at least one message, since it calls back(), and gives
    // null when the record is of another type.
    const CToolSettings* (*posted)(const RecordingMainFrame& frame);
    CToolSettings (*defaults)();
};

// Bar and Record must belong together, because the load lambda passes a Record to Bar's
// SetToolBar. The lambdas capture nothing, which is what lets them convert to the function
// pointers of RouteBar.
template <class Bar, class Record>
RouteBar Row(const char* className, const char* name, int windowId, int code, int tool,
             std::vector<wxString> entries, std::vector<MapPenType> pens)
{
    // Aggregate initialisation goes by position, so this order must match the member order of
    // RouteBar.
    return {className,
            name,
            windowId,
            code,
            tool,
            std::move(entries),
            std::move(pens),
            [](wxWindow* parent) -> CRouteToolbar* { return new Bar(parent); },
            [](CRouteToolbar* bar, const CToolSettings& settings, double resolution, double units, double pixels) {
                // A fresh Record keeps its own defaults for whatever it adds to the base; the next
                // line overwrites the base part alone.
                Record record;
                static_cast<CToolSettings&>(record) = settings;
                // The cast is unchecked: the bar must have been made by the same row, which Make
                // ensures by setting m_row and m_bar together.
                static_cast<Bar*>(bar)->SetToolBar(record, resolution, units, pixels);
            },
            [](const RecordingMainFrame& frame) -> const CToolSettings* {
                // A holder of the other bar's record type fails this cast and gives null, so a bar
                // that posts the wrong type is caught in Posted.
                auto* holder = dynamic_cast<TToolSettingsHolder<Record>*>(frame.received.back().holder.get());
                return holder != nullptr ? &holder->GetRecord() : nullptr;
            },
            []() -> CToolSettings { return Record(); }};
}

// The two escaped bytes are the UTF-8 form of the accented e. FromUTF8 decodes them whatever the
// locale, and the escape ends at the z because z is no hex digit. Both names must stand above
// kRouteBars, which copies them during static initialisation.
const wxString kBezierCurve = wxString::FromUTF8("B\xc3\xa9zier curve");
const wxString kBezierFractal = wxString::FromUTF8("B\xc3\xa9zier fractal");

// The order matters: tests that loop by index take row 0 for the road and row 1 for the railroad,
// and pair their own case tables with it.
const RouteBar kRouteBars[] = {
    Row<CRoadToolbar, CRoadToolSettings>("CRoadToolbar", "Road Toolbar", 13999, 7, 13,
                                         {"Fractal", kBezierCurve, kBezierFractal, "Line", "Freehand"},
                                         {PEN_FRACTAL, PEN_BEZIER, PEN_BEZIER_FRACTAL, PEN_LINE, PEN_FREEHAND}),
    Row<CRailroadToolbar, CRailroadToolSettings>("CRailroadToolbar", "Railroad Toolbar", 13399, 21, 31,
                                                 {kBezierCurve, "Line", "Freehand"},
                                                 {PEN_BEZIER, PEN_LINE, PEN_FREEHAND}),
};

using R = CRouteToolbar;

}  // namespace

// Make sets the current row and bar, and the other helpers act on that pair. A test that walks
// both rows destroys its bar at the end of each round, so the pointers are stale until the next
// Make.
class RouteToolbarTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // A watcher set by a test writes into a vector local to that test, so it must not stay
        // installed once the test is over.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }

    CRouteToolbar* Make(const RouteBar& row)
    {
        // Set before anything else so that Load, Posted and EntryOf use the row that made the bar.
        m_row = &row;
        // Counted before the bar exists, so that only messages caused by its creation are looked
        // at afterwards.
        const std::size_t before = m_mainFrame->received.size();
        m_bar = row.make(m_panel);
        Place(m_bar);
        ForgetTensionSnaps(before);   // a pen panel shows the defaults' tension as a whole percentage
        return m_bar;
    }
    // Loads the record; a pen panel sends it back only with the tension it shows.
    void Load(const CToolSettings& settings, double resolution = 300.0, double units = 0.0, double pixels = 0.0)
    {
        // Messages from before the load lie below this count and are left alone.
        const std::size_t before = m_mainFrame->received.size();
        m_row->load(m_bar, settings, resolution, units, pixels);
        m_panel->Layout();
        Pump(5);
        ForgetTensionSnaps(before);
    }
    // The cast is unchecked, so it is meant for the four draw controls only, FREESHAPE to POLYGON.
    wxBitmapToggleButton* Toggle(R::Control c) { return static_cast<wxBitmapToggleButton*>(m_bar->GetControl(c)); }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(m_bar->GetControl(R::PEN_CHOICE)); }
    bool Shown(R::Control c) { return m_bar->GetControl(c)->IsShown(); }
    bool Ticked(R::Control c) { return static_cast<wxCheckBox*>(m_bar->GetControl(c))->GetValue(); }
    std::string Pressed() { return PressedToggles(m_bar); }
    // The last posted record, of the bar's own type and kind.
    CToolSettings Posted()
    {
        // EXPECT does not stop the function, and ASSERT cannot be used where a value is returned.
        // The separate test below therefore keeps back() from being called on an empty list.
        EXPECT_FALSE(m_mainFrame->received.empty());
        if (m_mainFrame->received.empty())
            return CToolSettings();
        const CToolSettings* record = m_row->posted(*m_mainFrame);
        EXPECT_NE(record, nullptr) << "the posted record is not the bar's record type";
        EXPECT_EQ(m_mainFrame->received.back().type, UWM_SETTINGS_CHANGE);
        EXPECT_EQ(m_mainFrame->received.back().integer, m_row->code);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        // Returned by value, so the result outlives a later clear of received.
        return record != nullptr ? *record : CToolSettings();
    }
    // The entry of a pen on this bar.
    int EntryOf(MapPenType pen)
    {
        // The same pen sits at different places: PEN_LINE is entry 3 on the road and 1 on the
        // railroad, PEN_FREEHAND 4 and 2.
        for (std::size_t e = 0; e < m_row->pens.size(); ++e)
            if (m_row->pens[e] == pen)
                return int(e);
        // Marks the test as failed but lets it run on with -1, which is no entry of the choice.
        ADD_FAILURE() << "no entry for pen " << pen;
        return -1;
    }

    const RouteBar* m_row = nullptr;
    CRouteToolbar* m_bar = nullptr;
};

TEST_F(RouteToolbarTest, EachBarHasItsNumbersAndShowsItsDefaults)
{
    for (const RouteBar& row : kRouteBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        // Compares the name in the wxWidgets runtime class information, not the C++ type.
        EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), row.className);
        EXPECT_TRUE(m_bar->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(m_bar->GetId(), row.windowId);
        EXPECT_EQ(m_bar->GetName(), row.name);
        // Listed in the order of their ids, which run on from the bar's own. On the road FREESHAPE
        // is 13999 + 1 = 14000 and FOLLOWING is 13999 + 10 = 14009. PEN_VIEW comes out at + 7 and
        // SHAPE_PANEL at + 8, the ids the panel report test sends from.
        const R::Control owned[] = {R::FREESHAPE, R::RECTANGLE, R::ELLIPSE,     R::POLYGON, R::PEN_LABEL,
                                    R::PEN_CHOICE, R::PEN_VIEW, R::SHAPE_PANEL, R::MERGE,   R::FOLLOWING};
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(m_bar->GetControl(owned[k])->GetId(), row.windowId + 1 + k) << k;
        // The separators share the stock static id and take no number from the bar's own run.
        EXPECT_EQ(m_bar->GetControl(R::SEPARATOR_A)->GetId(), wxID_STATIC);
        EXPECT_EQ(m_bar->GetControl(R::SEPARATOR_B)->GetId(), wxID_STATIC);
        for (R::Control c : {R::SEPARATOR_DELTA, R::DELTA, R::BRANCHES_LABEL, R::BRANCHES})
            EXPECT_EQ(m_bar->GetControl(c), nullptr) << "the river's own controls";
        const char* tips[] = {"Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(Toggle(static_cast<R::Control>(b))->GetToolTipText(), tips[b]);
        // Read back from the control, so a wrong order fails as well as a wrong text.
        std::vector<wxString> entries;
        for (unsigned e = 0; e < PenChoice()->GetCount(); ++e)
            entries.push_back(PenChoice()->GetString(e));
        EXPECT_EQ(entries, row.entries);

        const CToolSettings defaults = row.defaults();
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, defaults.PenType);
        EXPECT_EQ(m_bar->GetLastPenType(), defaults.PenType);
        EXPECT_EQ(Pressed(), "P---");
        EXPECT_EQ(PenChoice()->GetSelection(), 0);
        EXPECT_TRUE(Ticked(R::MERGE));
        EXPECT_FALSE(Ticked(R::FOLLOWING));
        for (R::Control c : {R::PEN_LABEL, R::PEN_CHOICE, R::PEN_VIEW, R::MERGE, R::FOLLOWING})
            EXPECT_TRUE(Shown(c)) << c;
        EXPECT_FALSE(Shown(R::SHAPE_PANEL));
        EXPECT_EQ(m_bar->GetResolution(), 300.0);
        EXPECT_EQ(m_bar->GetScalePixels(), 0.0);
        // A bar has either a pen panel or a plain preview, never both: each branch checks that the
        // one it expects is there or that the other is missing.
        if (CMapPenPanel* panel = m_bar->GetPenPanel()) {
            EXPECT_EQ(panel->GetToolSettings().FractalAmplitude, 5);
            EXPECT_EQ(panel->GetToolSettings().FractalFactor, 2);
            EXPECT_EQ(panel->GetToolSettings().FractalTension, 0.8) << "the percentage shown";
            EXPECT_TRUE(panel->GetToolSettings().AutoAmplitude);
            EXPECT_EQ(m_bar->GetPenPreview(), nullptr);
        } else {
            // ASSERT, because the lines below dereference the preview.
            ASSERT_NE(m_bar->GetPenPreview(), nullptr);
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_BEZIER);
            EXPECT_EQ(m_bar->GetPenPreview()->GetSize(), wxSize(55, 20));
        }
        // Showing a fresh bar must not post settings; the tension snaps that Make forgets are the
        // one exception.
        EXPECT_TRUE(m_mainFrame->received.empty());
        // The bar goes before the next row places its own on the same panel.
        m_bar->Destroy();
        Pump(3);
    }
}

// From a pen, a primitive first asks the main frame to finish the item being drawn; between
// primitives only the settings travel; Pen Draw comes back to the pen used before.
TEST_F(RouteToolbarTest, APrimitiveFinishesTheItemInProgressAndPenDrawRestoresThePen)
{
    struct Case {
        MapPenType pen;   // the pen in use before the primitives
        const char* entry;
    };
    // Matched to kRouteBars by index. Neither pen is its bar's first entry, the one a fresh bar
    // selects, so coming back to it proves that the pen was remembered and not reset to the
    // default.
    const Case cases[] = {{PEN_BEZIER_FRACTAL, "B\xc3\xa9zier fractal"}, {PEN_LINE, "Line"}};
    for (std::size_t r = 0; r < 2; ++r) {
        const RouteBar& row = kRouteBars[r];
        const Case& c = cases[r];
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings record = row.defaults();
        record.PenType = c.pen;
        Load(record, 150.0, 2.0, 100.0);
        // The counts below are running totals from here: 2 after the ellipse, 3 after the polygon,
        // 4 after Pen Draw.
        m_mainFrame->received.clear();

        ClickOn(Toggle(R::ELLIPSE));
        // Two messages in a fixed order: the finish request at index 0, then the settings at the
        // back, where Posted reads them. ASSERT guards the indexing below.
        ASSERT_EQ(m_mainFrame->received.size(), 2u);
        const auto& finish = m_mainFrame->received[0];
        EXPECT_EQ(finish.type, UWM_FORCE_FINISHITEM);
        EXPECT_EQ(finish.id, 0);
        EXPECT_EQ(finish.integer, 1);
        // The finish request carries no record; it names the bar by its tool number, 13 for the
        // road and 31 for the railroad.
        EXPECT_EQ(finish.extraLong, row.tool);
        EXPECT_FALSE(finish.hadObject);
        // The shape kinds follow the toggles: rectangle 0, ellipse 1, polygon 2, and 3 for the
        // free shape of Pen Draw.
        EXPECT_EQ(Posted().ShapeKind, 1);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        // The record's pen is now PEN_SHAPE, so the earlier pen survives only in this separate
        // value, which Pen Draw restores from.
        EXPECT_EQ(m_bar->GetLastPenType(), c.pen);
        EXPECT_EQ(Pressed(), "--E-");
        for (R::Control hidden : {R::PEN_LABEL, R::PEN_CHOICE, R::PEN_VIEW, R::FOLLOWING})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        EXPECT_TRUE(Shown(R::SHAPE_PANEL));
        EXPECT_TRUE(Shown(R::MERGE));
        // the shape panel holds the record with the map values
        EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, 1);
        // The three map values given to Load above, 150, 2 and 100, must reach the shape panel
        // although it was hidden when they came.
        EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 150.0);
        EXPECT_EQ(m_bar->GetShapePanel()->GetWorldUnitValue(), 2.0);
        EXPECT_EQ(m_bar->GetShapePanel()->GetMapUnit(), 100.0);

        ClickOn(Toggle(R::POLYGON));
        ASSERT_EQ(m_mainFrame->received.size(), 3u) << "between primitives nothing is finished";
        EXPECT_EQ(Posted().ShapeKind, 2);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_EQ(Pressed(), "---G");
        EXPECT_FALSE(Shown(R::FOLLOWING));

        ClickOn(Toggle(R::FREESHAPE));
        // One message only: going back to the pen asks for no finish, unlike leaving it.
        ASSERT_EQ(m_mainFrame->received.size(), 4u);
        EXPECT_EQ(Posted().PenType, c.pen);
        EXPECT_EQ(Posted().ShapeKind, 3);
        EXPECT_EQ(PenChoice()->GetStringSelection(), wxString::FromUTF8(c.entry));
        EXPECT_EQ(Pressed(), "P---");
        for (R::Control shown : {R::PEN_LABEL, R::PEN_CHOICE, R::PEN_VIEW, R::FOLLOWING, R::MERGE})
            EXPECT_TRUE(Shown(shown)) << shown;
        EXPECT_FALSE(Shown(R::SHAPE_PANEL));
        if (m_bar->GetPenPanel() != nullptr) {
            EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, c.pen) << "the pen panel is refilled";
        }
        else
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.pen);

        // without a main frame nothing is queued, and the bar changes all the same
        SetMainFrameTargetForTesting(nullptr);
        ClickOn(Toggle(R::RECTANGLE));
        Pump(5);
        // Put back before the next round, which counts messages again.
        SetMainFrameTargetForTesting(m_mainFrame.get());
        // Still 4: neither the finish request nor the settings were posted.
        EXPECT_EQ(m_mainFrame->received.size(), 4u);
        EXPECT_EQ(m_bar->GetBaseSettings().ShapeKind, 0);
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, PEN_SHAPE);
        EXPECT_EQ(Pressed(), "-R--");
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(RouteToolbarTest, ThePenChoiceWritesItsPenAndShowsThePenView)
{
    for (const RouteBar& row : kRouteBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings record = row.defaults();
        // Differs from the default of 5, so the check after the pen change shows that the panel is
        // refilled from the loaded record and not from defaults.
        record.FractalAmplitude = 33;
        Load(record);
        m_mainFrame->received.clear();
        Choose(PenChoice(), EntryOf(PEN_FREEHAND));
        EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
        EXPECT_EQ(m_bar->GetLastPenType(), PEN_FREEHAND);
        // Freehand hides the pen view but, unlike a primitive, leaves Following in place.
        EXPECT_FALSE(Shown(R::PEN_VIEW));
        EXPECT_TRUE(Shown(R::FOLLOWING));
        EXPECT_EQ(Pressed(), "P---");

        Choose(PenChoice(), EntryOf(PEN_LINE));
        EXPECT_EQ(Posted().PenType, PEN_LINE);
        EXPECT_TRUE(Shown(R::PEN_VIEW));
        if (m_bar->GetPenPanel() != nullptr) {
            EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, PEN_LINE);
            EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().FractalAmplitude, 33);
        } else {
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_LINE);
        }
        // One message for each of the two choices, so changing from pen to pen asks for no finish.
        EXPECT_EQ(m_mainFrame->received.size(), 2u);
        // freehand is the pen Pen Draw comes back to after a primitive
        Choose(PenChoice(), EntryOf(PEN_FREEHAND));
        // Pressing a primitive replaces the record's pen, so the freehand found afterwards can
        // come only from the remembered pen. The pen view must stay hidden on the way back.
        ClickOn(Toggle(R::RECTANGLE));
        ClickOn(Toggle(R::FREESHAPE));
        EXPECT_EQ(Posted().PenType, PEN_FREEHAND);
        EXPECT_FALSE(Shown(R::PEN_VIEW));
        EXPECT_TRUE(Shown(R::PEN_CHOICE));
        m_bar->Destroy();
        Pump(3);
    }
}

// Records from the host: the state follows the pen; a pen the railroad does not offer leaves its
// controls, while the road takes it for a fractal pen.
TEST_F(RouteToolbarTest, RecordsFromTheHost)
{
    // Each outcome is given once for the road and once for the railroad, since the two treat some
    // pens differently.
    struct Case {
        const char* what;
        MapPenType pen;
        int shape;
        bool following;
        const char* roadPressed;
        const char* railPressed;
        bool roadShapePanel, railShapePanel;
        MapPenType roadLast, railLast;   // the remembered pen after the record
    };
    // Each case starts from the bar showing a record with the line pen, then a primitive
    // (the rectangle) pressed by the user.
    const Case cases[] = {
        {"a primitive", PEN_SHAPE, 1, false, "--E-", "--E-", true, true, PEN_LINE, PEN_LINE},
        {"pen 6 with a free shape", PEN_SHAPE, 3, false, "-R--", "-R--", true, true, PEN_LINE, PEN_LINE},
        {"the Bezier fractal pen", PEN_BEZIER_FRACTAL, 3, true, "P---", "-R--", false, true, PEN_BEZIER_FRACTAL,
         PEN_BEZIER_FRACTAL},
        {"a pen outside the list", static_cast<MapPenType>(9), 3, false, "P---", "-R--", false, true,
         static_cast<MapPenType>(9), static_cast<MapPenType>(9)},
        {"freehand", PEN_FREEHAND, 3, true, "P---", "P---", false, false, PEN_FREEHAND, PEN_FREEHAND},
    };
    for (std::size_t r = 0; r < 2; ++r) {
        const RouteBar& row = kRouteBars[r];
        SCOPED_TRACE(row.name);
        // One bar serves all the cases of a row, which is why each case first brings it back to a
        // known state.
        Make(row);
        const bool road = r == 0;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            CToolSettings line = row.defaults();
            line.PenType = PEN_LINE;
            Load(line);
            // This leaves the rectangle pressed, the shape panel shown and the line pen
            // remembered. An expected "-R--" with the shape panel therefore means that the record
            // moved no control, while other letters mean that it did.
            ClickOn(Toggle(R::RECTANGLE));
            // Cleared after the click, which posts messages of its own, so that the later check
            // for an empty list concerns the host's record alone.
            m_mainFrame->received.clear();

            CToolSettings record = row.defaults();
            record.PenType = c.pen;
            record.ShapeKind = c.shape;
            record.Following = c.following;
            Load(record);
            EXPECT_EQ(Pressed(), road ? c.roadPressed : c.railPressed);
            EXPECT_EQ(Shown(R::SHAPE_PANEL), road ? c.roadShapePanel : c.railShapePanel);
            // Following and the pen choice are shown exactly when the shape panel is not.
            EXPECT_EQ(Shown(R::FOLLOWING), !(road ? c.roadShapePanel : c.railShapePanel));
            EXPECT_EQ(Shown(R::PEN_CHOICE), !(road ? c.roadShapePanel : c.railShapePanel));
            // The railroad remembers even a pen it does not offer: after the Bezier fractal record
            // its controls still show the rectangle, but the last pen has changed.
            EXPECT_EQ(m_bar->GetLastPenType(), road ? c.roadLast : c.railLast);
            // The tick follows the record even while the box is hidden, as on the railroad with
            // the Bezier fractal pen.
            EXPECT_EQ(Ticked(R::FOLLOWING), c.following);
            EXPECT_TRUE(Shown(R::MERGE));
            EXPECT_EQ(m_bar->GetBaseSettings().PenType, c.pen) << "the record is kept as it came";
            EXPECT_TRUE(m_mainFrame->received.empty()) << "records from the host are not sent back";
            if (road && c.pen == PEN_BEZIER_FRACTAL) {
                // Entry 2 of the road's list is the Bezier fractal pen.
                EXPECT_EQ(PenChoice()->GetSelection(), 2);
                EXPECT_TRUE(Shown(R::PEN_VIEW));
            }
            if (road && c.pen == 9) {
                EXPECT_TRUE(Shown(R::PEN_VIEW)) << "the pen panel, as for a fractal pen";
                EXPECT_EQ(m_bar->GetPenPanel()->GetToolSettings().PenType, 9);
            }
        }
        m_bar->Destroy();
        Pump(3);
    }
}

// A panel's report: the road takes the fields of the panel that sent it, the railroad the shape
// fields whatever the id; the pen and the shape kind stay, the copy is freed, the whole record
// is posted.
TEST_F(RouteToolbarTest, PanelReportsChangeOnlyTheirFields)
{
    for (std::size_t r = 0; r < 2; ++r) {
        const RouteBar& row = kRouteBars[r];
        SCOPED_TRACE(row.name);
        Make(row);
        const bool road = r == 0;
        CToolSettings start = row.defaults();
        // The railroad does not offer this pen, so its controls stay as they were when the bar was
        // made, and "P---" holds for both bars below.
        start.PenType = PEN_BEZIER_FRACTAL;
        Load(start);
        const int penPanelId = row.windowId + 7;
        const int shapePanelId = row.windowId + 8;
        // As no field equals the record's, a field taken by mistake, or one not taken, shows up in
        // the comparison.
        const CountedToolSettings report = EveryFieldChanged(start);
        struct Sent {
            const char* what;
            int id;
            bool pen, shape;   // the fields the road takes
        };
        // The last id belongs to neither panel. The road then takes no field but still posts its
        // record; the railroad takes the shape fields all the same.
        const Sent sent[] = {{"pen panel", penPanelId, true, false},
                             {"shape panel", shapePanelId, false, true},
                             {"another id", 4242, false, false}};
        for (const Sent& s : sent) {
            SCOPED_TRACE(s.what);
            // Undoes the fields taken from the previous report, so that each one is judged against
            // the same start.
            Load(start);
            m_mainFrame->received.clear();
            // The counter is global and keeps growing, so only its difference counts. The local
            // report lives past the check and does not disturb it.
            const int destroyed = g_countedDestroyed;
            Report(m_bar, report, s.id);
            EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the panel's copy is freed";
            ASSERT_EQ(m_mainFrame->received.size(), 1u);
            CToolSettings expected = start;
            // A pen panel sends back the tension it shows, a whole percentage, so the bar's record
            // already holds the rounded value before the report arrives. A report from the pen
            // panel then replaces it with its own, unrounded one.
            if (m_bar->GetPenPanel() != nullptr)
                expected.FractalTension = Percent(start.FractalTension);
            if (road ? s.pen : false)
                WithPenFields(expected, report);
            if (road ? s.shape : true)
                WithShapeFields(expected, report);
            // The report also changes PenType and ShapeKind, which expected keeps from start, so
            // taking over either would fail here.
            EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
            EXPECT_EQ(FieldsOf(m_bar->GetBaseSettings()), FieldsOf(expected));
            EXPECT_EQ(Pressed(), "P---") << "no control changes";
        }
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(RouteToolbarTest, MergeAndFollowingChangeOnlyTheirFlags)
{
    for (const RouteBar& row : kRouteBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        // Taken from the bar and not from the row's defaults, because a pen panel may already have
        // rounded the tension.
        const CToolSettings before = m_bar->GetBaseSettings();
        ClickCheck(m_bar->GetControl(R::MERGE));
        CToolSettings expected = before;
        expected.Merge = false;
        EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
        ClickCheck(m_bar->GetControl(R::FOLLOWING));
        // Added to the same expected record, so the second message must still carry the cleared
        // Merge flag.
        expected.Following = true;
        EXPECT_EQ(FieldsOf(Posted()), FieldsOf(expected));
        EXPECT_EQ(m_mainFrame->received.size(), 2u);
        EXPECT_EQ(Pressed(), "P---");
        EXPECT_TRUE(Shown(R::PEN_VIEW));
        m_mainFrame->received.clear();
        m_bar->Destroy();
        Pump(3);
    }
}

TEST_F(RouteToolbarTest, ImagesFollowSizeAndTemperatureAndTheThemeReachesThePanels)
{
    for (const RouteBar& row : kRouteBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        std::vector<wxString> asked;
        WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
        m_bar->SetAppColorTemp(APP_COLOR_WARM);
        // Drops the names asked for by the change of temperature, leaving those of the size
        // change. Their folder still shows the warm colour, and the LG ending shows the large
        // size.
        asked.clear();
        m_bar->SetUISize(UI_SIZE_LARGE);
        const std::vector<wxString> expected = {
            "/Toolbar Buttons/Orange/FreeShapeLG", "/Toolbar Buttons/Orange/RectangleShapeLG",
            "/Toolbar Buttons/Orange/EllipseShapeLG", "/Toolbar Buttons/Orange/PolygonShapeLG"};
        // Compared as a whole: exactly four images, in the order of the toggles, each asked for
        // once.
        EXPECT_EQ(asked, expected);
        for (int i = 0; i < R::kImageCount; ++i)
            EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << i;
        EXPECT_EQ(Toggle(R::POLYGON)->GetBitmap().GetWidth(), m_bar->GetImage(3).GetWidth());
        asked.clear();
        m_bar->SetUISize(static_cast<UISize>(5));
        // A size value of 5 must not load any image.
        EXPECT_TRUE(asked.empty());
        // The vector dies at the end of this round, so the watcher has to go before the next Make
        // loads images.
        WatchResourceImagesForTesting({});

        m_bar->SetAppColorTheme(APP_THEME_DARK);
        EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
        // The bar is in pen mode here, so this also proves that the theme reaches the shape panel
        // while it is hidden.
        EXPECT_EQ(m_bar->GetShapePanel()->GetBackgroundColour(), g_darkFrameBackgroundColor);
        for (wxWindow* child : m_bar->GetShapePanel()->GetChildren())
            EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
        if (m_bar->GetPenPanel() != nullptr) {
            for (wxWindow* child : m_bar->GetPenPanel()->GetChildren())
                EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
        }
        EXPECT_EQ(m_bar->GetControl(R::FOLLOWING)->GetForegroundColour(), g_darkWindowForegroundColor);
        m_bar->Destroy();
        Pump(3);
    }
}
