// The stream, path and wall bars on a shown frame, driven with real clicks, as one table: their
// numbers and first state, the finish request queued before the record when a primitive shape
// follows freehand drawing, the pen remembered across primitives, the state a host's record
// gives (by the pen on the stream and path bars, by the shape on the wall bar), the shape
// panel's reports, re-clicked toggles, images, the preview's amplitude and the dark theme.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "archive/settings/AppTheme.h"
#include "controls/ResourceImages.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/PathToolbar.h"
#include "toolbars/dungeon/StreamToolbar.h"
#include "toolbars/dungeon/WallToolbar.h"

namespace {

using P = CPenShapeToolbar;

// One row describes one bar: the constants expected of it and three functions that hide its
// concrete type. The tests loop over the rows and work through CPenShapeToolbar pointers, while
// make, posted and load do what needs the real bar and record types: constructing the bar,
// checking the type of a posted record and passing a typed record to SetToolBar.
struct PenShapeBar {
    const char* className;
    const char* name;
    // The bar's own id; its numbered children start at windowId + 1.
    int windowId;
    ToolSubType tool;
    // The number that a posted settings event must carry in its integer field.
    int code;
    // True for the stream and path bars, which have the "Following" check and a third pen entry
    // and start with the Bézier pen. The wall bar has neither and starts with Line.
    bool pathFamily;
    P* (*make)(wxWindow* parent);
    // The record the last event carries, when it is of the bar's own record type.
    const CToolSettings* (*posted)(const RecordingMainFrame& frame);
    // Loads the base fields as a record of the bar's type, with map values, as the host does.
    void (*load)(P* bar, const CToolSettings& fields, double resolution, double world, double pixels);
    // The bar's slot in the tool options host, used where the host builds the bars itself.
    int hostIndex;
};

// Fills a row for one pair of bar and record types. The lambdas capture nothing, so they convert
// to plain function pointers, with the types fixed by the template arguments. The values must
// follow the field order of PenShapeBar.
template <class Bar, class Record>
PenShapeBar Row(const char* className, const char* name, int windowId, ToolSubType tool, int code, bool pathFamily,
                int hostIndex)
{
    return {className,
            name,
            windowId,
            tool,
            code,
            pathFamily,
            [](wxWindow* parent) -> P* { return new Bar(parent); },
            [](const RecordingMainFrame& frame) -> const CToolSettings* {
                // Needs at least one event in received. The result is null if the last event holds
                // a record of another type or no holder at all, and Posted reports that as a
                // failure.
                auto* holder = dynamic_cast<TToolSettingsHolder<Record>*>(frame.received.back().holder.get());
                return holder != nullptr ? &holder->GetRecord() : nullptr;
            },
            [](P* bar, const CToolSettings& fields, double resolution, double world, double pixels) {
                // The record starts with its type's defaults and then takes the base fields, so
                // anything the derived type adds keeps its default.
                Record record;
                static_cast<CToolSettings&>(record) = fields;
                // The cast holds because the bar passed in was created by the make function of the
                // same row.
                static_cast<Bar*>(bar)->SetToolBar(record, resolution, world, pixels);
            },
            hostIndex};
}

// The order matters to the wall bar's own test, which takes the third row by its index.
const PenShapeBar kBars[] = {
    Row<CStreamToolbar, CStreamToolSettings>("CStreamToolbar", "Stream Toolbar", 14899, TOOL_STREAM, 18, true,
                                             CToolOptionsWndWx::BAR_STREAM),
    Row<CPathToolbar, CPathToolSettings>("CPathToolbar", "Path Toolbar", 12499, TOOL_PATH, 17, true,
                                         CToolOptionsWndWx::BAR_PATH),
    Row<CWallToolbar, CWallToolSettings>("CWallToolbar", "Wall Toolbar", 15699, TOOL_WALL, 13, false,
                                         CToolOptionsWndWx::BAR_WALL),
};

}  // namespace

// Holds one bar at a time together with its row. Make can be called repeatedly in a test and
// replaces the previous bar; Load, ClickControl and Choose then drive the current one, and Posted
// checks the last event against the current row.
class PenShapeToolbarTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // A failed ASSERT can leave a test while its watcher still refers to a local list, so the
        // watcher is replaced here as well.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }

    P* Make(const PenShapeBar& row)
    {
        if (m_bar != nullptr) {
            // The old sizer goes before the bar that it was laying out. The pump lets events still
            // queued arrive before received is cleared, so nothing from the old bar is counted for
            // the new one.
            m_panel->SetSizer(nullptr);
            m_bar->Destroy();
            Pump(3);
        }
        m_mainFrame->received.clear();
        // Posted and Load go through m_row, so it must change together with m_bar.
        m_row = &row;
        m_bar = row.make(m_panel);
        Place(m_bar);
        return m_bar;
    }
    wxWindow* C(P::Control c) { return m_bar->GetControl(c); }
    void ClickControl(P::Control c)
    {
        // An earlier click may have shown or hidden controls, so the panel is laid out and the
        // events are run before the control's place is used.
        m_panel->Layout();
        Pump(3);
        ClickOn(C(c));
    }
    // The pressed shape toggles as "FREP" letters, "-" for released.
    std::string Pressed()
    {
        std::string s;
        const char letters[] = "FREP";
        // Relies on the four toggles having consecutive values from FREESHAPE on, in the order of
        // the letters. With only the rectangle pressed the result is "-R--".
        for (int t = 0; t < 4; ++t)
            s += static_cast<wxBitmapToggleButton*>(C(static_cast<P::Control>(P::FREESHAPE + t)))->GetValue()
                     ? letters[t]
                     : '-';
        return s;
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(C(P::PEN_CHOICE)); }
    bool Shown(P::Control c) { return C(c)->IsShown(); }
    bool PenShown() { return Shown(P::PEN_LABEL) && Shown(P::PEN_CHOICE); }
    // The last posted record, of the bar's own type and kind.
    const CToolSettings& Posted()
    {
        const CToolSettings* record = m_row->posted(*m_mainFrame);
        EXPECT_NE(record, nullptr) << "the posted record is not the bar's record type";
        // Returned when the record has the wrong type, so the caller goes on with default values
        // instead of dereferencing null. It is static because the function returns a reference.
        static const CToolSettings none;
        EXPECT_EQ(m_mainFrame->received.back().type, UWM_SETTINGS_CHANGE);
        EXPECT_EQ(m_mainFrame->received.back().integer, m_row->code);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return record != nullptr ? *record : none;
    }
    // Tests that do not look at the map values leave them at a resolution of 300 and zeros.
    void Load(const CToolSettings& fields, double resolution = 300.0, double world = 0.0, double pixels = 0.0)
    {
        m_row->load(m_bar, fields, resolution, world, pixels);
        Pump(3);
    }

    // The panel is the parent and owns the bar; null means that Make has not run yet in this test.
    P* m_bar = nullptr;
    const PenShapeBar* m_row = nullptr;
};

TEST_F(PenShapeToolbarTest, EachBarHasItsNumbersAndStartsInTheFreeshapeState)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), row.className);
        EXPECT_EQ(m_bar->GetId(), row.windowId);
        EXPECT_EQ(m_bar->GetName(), row.name);
        // ids block + 0 .. in creation order; the separators on the static id
        std::vector<int> ids;
        // Ids are reduced to offsets, so one expected list serves the three bars. On the stream
        // bar 14904 becomes 14904 - 14899 - 1 = 4, and a separator becomes -1.
        for (wxWindow* child : m_bar->GetChildren())
            ids.push_back(child->GetId() == wxID_STATIC ? -1 : child->GetId() - row.windowId - 1);
        std::vector<int> expected = {0, 1, 2, 3, -1, 4, 5, 6, 7, -1, 8, 9};
        if (!row.pathFamily)
            expected.pop_back();   // no "Following"
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(C(P::FOLLOWING) != nullptr, row.pathFamily);
        EXPECT_NE(wxDynamicCast(C(P::SEPARATOR_B), wxStaticLine), nullptr);
        const char* tips[4] = {"Pen Draw", "Rectangle Draw", "Ellipse Draw", "Polygon Draw"};
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(C(static_cast<P::Control>(P::FREESHAPE + t))->GetToolTipText(), tips[t]);
        // The third entry of the stream and path bars is freehand.
        ASSERT_EQ(PenChoice()->GetCount(), row.pathFamily ? 3u : 2u);
        EXPECT_EQ(PenChoice()->GetString(0), wxString::FromUTF8("B\xc3\xa9zier curve"));
        EXPECT_EQ(PenChoice()->GetString(1), "Line");
        EXPECT_EQ(C(P::PEN_PREVIEW)->GetSize(), wxSize(55, 20));
        EXPECT_EQ(C(P::MERGE)->GetLabel(), "Merge");

        // the tool's own record, shown: stream and path draw Bézier curves, walls lines
        const MapPenType pen = row.pathFamily ? PEN_BEZIER : PEN_LINE;
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, pen);
        // The remembered pen starts as the record's own pen, so there is one to restore even if
        // the user has chosen none.
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), pen);
        EXPECT_EQ(Pressed(), "F---");
        EXPECT_EQ(PenChoice()->GetSelection(), row.pathFamily ? 0 : 1);
        EXPECT_TRUE(PenShown());
        EXPECT_TRUE(Shown(P::PEN_PREVIEW));
        EXPECT_FALSE(Shown(P::SHAPE_PANEL));
        EXPECT_TRUE(static_cast<wxCheckBox*>(C(P::MERGE))->GetValue());
        // The wall bar has no such control, and Shown would go through a null pointer there.
        if (row.pathFamily) {
            EXPECT_TRUE(Shown(P::FOLLOWING));
            EXPECT_FALSE(static_cast<wxCheckBox*>(C(P::FOLLOWING))->GetValue());
        }
        EXPECT_TRUE(m_mainFrame->received.empty()) << "building posts nothing";
    }
}

TEST_F(PenShapeToolbarTest, LeavingFreeshapeQueuesTheFinishBeforeTheRecord)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        // Loads the bar's own record again just to give it map values that differ from the
        // defaults, so that the shape panel can be seen to receive them.
        Load(m_bar->GetBaseSettings(), 150.0, 2.0, 50.0);
        ClickControl(P::RECTANGLE);
        auto& received = m_mainFrame->received;
        // The list keeps the order of arrival: the finish request, which names the tool and
        // carries no object, must come first and the record second.
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
        EXPECT_EQ(received[0].id, 0);
        EXPECT_EQ(received[0].integer, 1);
        EXPECT_EQ(received[0].extraLong, row.tool);
        EXPECT_FALSE(received[0].hadObject);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        // The shape kinds are 0 for rectangle, 1 for ellipse, 2 for polygon and 3 for freeshape.
        EXPECT_EQ(Posted().ShapeKind, 0);
        EXPECT_TRUE(Posted().Merge);
        EXPECT_EQ(Pressed(), "-R--");
        EXPECT_FALSE(PenShown());
        EXPECT_FALSE(Shown(P::PEN_PREVIEW));
        EXPECT_TRUE(Shown(P::MERGE));
        if (row.pathFamily) {
            EXPECT_FALSE(Shown(P::FOLLOWING));
        }
        CMapShapePanel* panel = m_bar->GetShapePanel();
        EXPECT_TRUE(panel->IsShown());
        EXPECT_EQ(panel->GetToolSettings().ShapeKind, 0);
        EXPECT_EQ(panel->GetResolution(), 150.0);
        EXPECT_EQ(panel->GetWorldUnitValue(), 2.0);
        EXPECT_EQ(panel->GetMapUnit(), 50.0);

        // between primitives only the record travels
        received.clear();
        // The bar is already in the primitive state, so there is no freehand drawing to finish and
        // one event is enough.
        ClickControl(P::ELLIPSE);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(Posted().ShapeKind, 1);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_EQ(Pressed(), "--E-");
        EXPECT_EQ(panel->GetToolSettings().ShapeKind, 1);

        // without a main frame nothing is queued; the bar changes all the same
        SetMainFrameTargetForTesting(nullptr);
        ClickControl(P::FREESHAPE);
        ClickControl(P::POLYGON);
        SetMainFrameTargetForTesting(m_mainFrame.get());
        Pump(5);
        EXPECT_EQ(received.size(), 1u);
        EXPECT_EQ(m_bar->GetBaseSettings().ShapeKind, 2);
    }
}

TEST_F(PenShapeToolbarTest, FreeshapeRestoresThePenLastChosen)
{
    // Picks a pen by its entry, leaves for a primitive and comes back. The preview flag tells
    // whether the preview is shown with that pen; freehand hides it.
    struct PenCase {
        bool pathFamilyOnly;
        int entry;
        P::Control primitive;
        MapPenType pen;
        bool preview;
    };
    const PenCase cases[] = {
        {false, 1, P::RECTANGLE, PEN_LINE, true},
        {false, 0, P::POLYGON, PEN_BEZIER, true},
        {true, 2, P::POLYGON, PEN_FREEHAND, false},
        {true, 2, P::ELLIPSE, PEN_FREEHAND, false},
    };
    for (const PenShapeBar& row : kBars) {
        for (const PenCase& c : cases) {
            // The wall bar has two entries, so entry 2 does not exist there.
            if (c.pathFamilyOnly && !row.pathFamily)
                continue;
            SCOPED_TRACE(testing::Message() << row.name << " entry " << c.entry << " shape " << c.primitive);
            Make(row);
            // Some picks choose the entry that is already selected, such as Line on the wall bar.
            // They must post too, because Posted reads the last event.
            Choose(PenChoice(), c.entry);
            EXPECT_EQ(Posted().PenType, c.pen);
            EXPECT_EQ(Shown(P::PEN_PREVIEW), c.preview);
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.pen);
            ClickControl(c.primitive);
            EXPECT_EQ(Posted().PenType, PEN_SHAPE);
            EXPECT_EQ(m_bar->GetSavedFreehandPen(), c.pen) << "kept through the primitive";
            // Cleared so that the way back is counted alone; leaving for the primitive has queued
            // a finish request of its own.
            m_mainFrame->received.clear();
            ClickControl(P::FREESHAPE);
            ASSERT_EQ(m_mainFrame->received.size(), 1u) << "no finish request on the way back";
            EXPECT_EQ(Posted().PenType, c.pen);
            EXPECT_EQ(Posted().ShapeKind, 3);
            EXPECT_EQ(Pressed(), "F---");
            EXPECT_TRUE(PenShown());
            EXPECT_EQ(PenChoice()->GetSelection(), c.entry);
            EXPECT_EQ(Shown(P::PEN_PREVIEW), c.preview);
            EXPECT_FALSE(Shown(P::SHAPE_PANEL));
            if (row.pathFamily) {
                EXPECT_TRUE(Shown(P::FOLLOWING));
            }
        }
    }
}

TEST_F(PenShapeToolbarTest, TheStreamAndPathBarsShowTheStateTheirRecordsPenGives)
{
    for (const PenShapeBar& row : kBars) {
        if (!row.pathFamily)
            continue;
        SCOPED_TRACE(row.name);
        // The loads below run on one bar and build on each other: the second and third expect to
        // find the toggles and the panel as the polygon left them.
        Make(row);
        // pen 6 with a polygon: the primitive state, the panel fed with the record and the map
        CToolSettings polygon = m_bar->GetBaseSettings();
        polygon.PenType = PEN_SHAPE;
        polygon.ShapeKind = 2;
        polygon.PolygonSides = 7;
        polygon.Following = true;
        Load(polygon, 200.0, 3.0, 90.0);
        EXPECT_EQ(Pressed(), "---P");
        EXPECT_FALSE(PenShown());
        EXPECT_FALSE(Shown(P::PEN_PREVIEW));
        EXPECT_FALSE(Shown(P::FOLLOWING));
        EXPECT_TRUE(static_cast<wxCheckBox*>(C(P::FOLLOWING))->GetValue()) << "loaded though hidden";
        EXPECT_TRUE(Shown(P::SHAPE_PANEL));
        EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().PolygonSides, 7);
        EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 200.0);
        EXPECT_EQ(m_bar->GetShapePanel()->GetMapUnit(), 90.0);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_BEZIER) << "the shape pen is never remembered";

        // pen 6 with the freeshape kind: the primitive state with no toggle pressed or released
        CToolSettings odd = polygon;
        odd.ShapeKind = 3;
        Load(odd);
        // The pressed polygon is left over from the load before, as kind 3 with the shape pen does
        // not touch the toggles.
        EXPECT_EQ(Pressed(), "---P");
        EXPECT_FALSE(PenShown());
        EXPECT_TRUE(Shown(P::SHAPE_PANEL));

        // a pen of neither state loads the checks, the preview and the remembered pen only
        CToolSettings fractal = polygon;
        fractal.PenType = PEN_FRACTAL;
        fractal.Merge = false;
        Load(fractal);
        EXPECT_EQ(Pressed(), "---P");
        EXPECT_TRUE(Shown(P::SHAPE_PANEL));
        EXPECT_FALSE(static_cast<wxCheckBox*>(C(P::MERGE))->GetValue());
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_FRACTAL);
        // A fractal pen is remembered although it belongs to neither state; only the shape pen is
        // left out.
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_FRACTAL);

        // Line with a polygon kind: the freeshape state by the pen, the record left as it is
        CToolSettings line = polygon;
        line.PenType = PEN_LINE;
        Load(line);
        EXPECT_EQ(Pressed(), "F---");
        EXPECT_TRUE(PenShown());
        EXPECT_TRUE(Shown(P::PEN_PREVIEW));
        EXPECT_FALSE(Shown(P::SHAPE_PANEL));
        EXPECT_TRUE(Shown(P::FOLLOWING));
        EXPECT_EQ(PenChoice()->GetSelection(), 1);
        // On these bars the pen alone selects the state, so kind 2 stays in the record while
        // Freeshape is shown as pressed.
        EXPECT_EQ(m_bar->GetBaseSettings().ShapeKind, 2);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_LINE);
        EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";
    }
}

TEST_F(PenShapeToolbarTest, TheWallBarShowsTheStateItsRecordsShapeGivesAndMatchesThePen)
{
    // The third row is the wall bar.
    Make(kBars[2]);
    struct ShapeCase {
        int shape;
        MapPenType pen;
        std::string pressed;
        MapPenType recordPen;   // the bar's pen afterwards
        MapPenType savedPen;
        bool primitive;
    };
    // The cases run in this order on one bar, because the remembered pen carries over. Line is
    // kept in the first, where the record's pen becomes PEN_SHAPE. The second stores Bézier, the
    // third leaves it alone since its pen is PEN_SHAPE, and the fourth takes it back as the
    // record's pen. The last one has no known shape, so the toggles stay, but its Line pen is
    // still stored.
    const ShapeCase cases[] = {
        {1, PEN_LINE, "--E-", PEN_SHAPE, PEN_LINE, true},
        {3, PEN_BEZIER, "F---", PEN_BEZIER, PEN_BEZIER, false},
        {0, PEN_SHAPE, "-R--", PEN_SHAPE, PEN_BEZIER, true},
        {3, PEN_SHAPE, "F---", PEN_BEZIER, PEN_BEZIER, false},   // the remembered pen
        {7, PEN_LINE, "F---", PEN_LINE, PEN_LINE, false},        // an unknown shape changes nothing
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " pen " << c.pen);
        // Starts from the bar's current record, so that shape and pen are the only fields a case
        // changes.
        CToolSettings record = m_bar->GetBaseSettings();
        record.ShapeKind = c.shape;
        record.PenType = c.pen;
        Load(record, 120.0, 1.0, 10.0);
        EXPECT_EQ(Pressed(), c.pressed);
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, c.recordPen);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), c.savedPen);
        EXPECT_EQ(Shown(P::SHAPE_PANEL), c.primitive);
        EXPECT_EQ(PenShown(), !c.primitive);
        EXPECT_EQ(Shown(P::PEN_PREVIEW), !c.primitive);
        EXPECT_TRUE(Shown(P::MERGE));
        if (c.primitive) {
            EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, c.shape);
            EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 120.0);
        } else if (c.shape == 3) {
            EXPECT_EQ(PenChoice()->GetSelection(), c.recordPen == PEN_LINE ? 1 : 0);
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.recordPen);
        }
    }
    EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";

    // the pen chosen in the freeshape state is what Freeshape restores after a primitive
    Choose(PenChoice(), 1);
    ClickControl(P::ELLIPSE);
    ClickControl(P::FREESHAPE);
    EXPECT_EQ(Posted().PenType, PEN_LINE);
}

TEST_F(PenShapeToolbarTest, AShapePanelReportTakesOnlyTheTenShapeFields)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings polygon = m_bar->GetBaseSettings();
        polygon.PenType = PEN_SHAPE;
        polygon.ShapeKind = 2;
        polygon.Merge = false;
        // The report below carries the opposite value, so on each bar a "Following" taken over by
        // mistake would be seen.
        polygon.Following = row.pathFamily;
        Load(polygon);

        // the panel's sides, typed by the user, come back as one post with the bar's own fields
        TypeInto(m_bar->GetShapePanel()->GetControl(CMapShapePanel::SIDES), "8");
        Pump(5);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ(Posted().PolygonSides, 8);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_EQ(Posted().ShapeKind, 2);

        // a report with every field different, under an id not the panel's: the ten are taken,
        // the rest stays the bar's, and the report's copy is freed
        CountedToolSettings report;
        report.DrawMode = 2;
        report.PenType = PEN_FREEHAND;
        report.ShapeKind = 0;
        report.FractalFactor = 9;
        report.Merge = true;
        report.Following = !row.pathFamily;
        report.PolygonSides = 4;
        report.KeepProportions = true;
        report.ProportionWidth = 3;
        report.ProportionHeight = 4;
        report.FixedSize = true;
        report.FixedWidth = 250;
        report.FixedWidthUnit = 2;
        report.FixedHeight = 400;
        report.FixedHeightUnit = 3;
        report.FromCenter = true;
        // Taken while the local report is alive, which it stays until the end of this turn. A rise
        // of exactly one is therefore the copy that was sent.
        const int destroyed = g_countedDestroyed;
        // The id 4242 is not the panel's, and the report must be accepted all the same.
        Report(m_bar, report, 4242);
        EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the report's copy is freed";
        ASSERT_EQ(m_mainFrame->received.size(), 2u);
        const CToolSettings& sent = Posted();
        EXPECT_EQ(sent.DrawMode, 0);
        EXPECT_EQ(sent.PenType, PEN_SHAPE);
        EXPECT_EQ(sent.ShapeKind, 2);
        EXPECT_EQ(sent.FractalFactor, 5);
        EXPECT_FALSE(sent.Merge);
        EXPECT_EQ(sent.Following, row.pathFamily);
        // From here on the ten shape fields follow, and they must come from the report: the sides
        // change from the typed 8 to 4.
        EXPECT_EQ(sent.PolygonSides, 4);
        EXPECT_TRUE(sent.KeepProportions);
        EXPECT_EQ(sent.ProportionWidth, 3);
        EXPECT_EQ(sent.ProportionHeight, 4);
        EXPECT_TRUE(sent.FixedSize);
        EXPECT_EQ(sent.FixedWidth, 250);
        EXPECT_EQ(sent.FixedWidthUnit, 2);
        EXPECT_EQ(sent.FixedHeight, 400);
        EXPECT_EQ(sent.FixedHeightUnit, 3);
        EXPECT_TRUE(sent.FromCenter);
    }
}

TEST_F(PenShapeToolbarTest, APressedToggleClickedAgainComesUpAndStillPosts)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        // A toggle button flips by itself when clicked, so a click on the pressed one releases it.
        // The bar still posts its kind.
        ClickControl(P::FREESHAPE);
        ASSERT_EQ(m_mainFrame->received.size(), 1u) << "one record, no finish request";
        EXPECT_EQ(Posted().ShapeKind, 3);
        EXPECT_EQ(Pressed(), "----");
        // Showing the record again presses the toggle that belongs to it, since the record's kind
        // has not changed.
        m_bar->UpdateToolBar();
        EXPECT_EQ(Pressed(), "F---");

        ClickControl(P::RECTANGLE);
        // Entering the rectangle state queued a finish request and a record; they are dropped so
        // that the second click is counted alone.
        m_mainFrame->received.clear();
        ClickControl(P::RECTANGLE);
        ASSERT_EQ(m_mainFrame->received.size(), 1u) << "from a primitive no finish request";
        EXPECT_EQ(Posted().ShapeKind, 0);
        EXPECT_EQ(Pressed(), "----");
        m_bar->UpdateToolBar();
        EXPECT_EQ(Pressed(), "-R--");
    }
}

TEST_F(PenShapeToolbarTest, ChecksPostTheirFlagAlone)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        // Merge is first clicked in the primitive state, to show that the flag leaves the shape
        // and the pen of the record as they are.
        ClickControl(P::ELLIPSE);
        ClickCheck(C(P::MERGE));
        EXPECT_FALSE(Posted().Merge);
        EXPECT_EQ(Posted().ShapeKind, 1);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_TRUE(Shown(P::MERGE)) << "Merge shows in both states";
        if (row.pathFamily) {
            // "Following" is hidden while a primitive is chosen, so the bar must return to
            // Freeshape before the check can be clicked. Merge must still be off in that later
            // post.
            ClickControl(P::FREESHAPE);
            ClickCheck(C(P::FOLLOWING));
            EXPECT_TRUE(Posted().Following);
            EXPECT_FALSE(Posted().Merge);
        }
    }
}

TEST_F(PenShapeToolbarTest, ImagesPreviewAmplitudeAndTheDarkTheme)
{
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        std::vector<wxString> asked;
        // Installed after the bar is built, so the list starts with the images that the size
        // change asks for.
        WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
        m_bar->SetUISize(UI_SIZE_MEDIUM);
        // The names must come in toggle order. The extra parentheses keep the macro from splitting
        // the list at its commas.
        EXPECT_EQ(asked, (std::vector<wxString> {"/Toolbar Buttons/Blue/FreeShapeMD",
                                                 "/Toolbar Buttons/Blue/RectangleShapeMD",
                                                 "/Toolbar Buttons/Blue/EllipseShapeMD",
                                                 "/Toolbar Buttons/Blue/PolygonShapeMD"}));
        for (int i = 0; i < P::kImageCount; ++i)
            EXPECT_TRUE(ShowsSomething(m_bar->GetImage(i))) << i;
        EXPECT_EQ(static_cast<wxBitmapToggleButton*>(C(P::POLYGON))->GetBitmap().GetSize(), wxSize(24, 24));
        asked.clear();
        m_bar->SetAppColorTemp(APP_COLOR_WARM);
        m_bar->SetUISize(UI_SIZE_LARGE);
        // Both calls load the four images again: the temperature gives entries 0 to 3 and the size
        // 4 to 7, so entry 5 is the large orange rectangle.
        ASSERT_EQ(asked.size(), 8u);
        EXPECT_EQ(asked[5], "/Toolbar Buttons/Orange/RectangleShapeLG");
        asked.clear();
        // The value 3 is not taken as a size: no image is requested, and the 32 pixel images of
        // the large size remain.
        m_bar->SetUISize(static_cast<UISize>(3));
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(m_bar->GetImage(1).GetSize(), wxSize(32, 32)) << "the images stay";
        // The watcher refers to asked, which ends with this turn of the loop.
        WatchResourceImagesForTesting({});

        // the preview draws with the automatic amplitude, the record keeps its own (the wall bar
        // shows no record pen but its two)
        struct AmplitudeCase {
            MapPenType pen;
            bool automatic;
            int drawn;
        };
        for (const AmplitudeCase& c :
             {AmplitudeCase {PEN_BEZIER, true, 150}, AmplitudeCase {PEN_BEZIER_FRACTAL, true, 75},
              AmplitudeCase {PEN_LINE, false, 10}}) {
            if (!row.pathFamily && c.pen == PEN_BEZIER_FRACTAL)
                continue;
            CToolSettings record = m_bar->GetBaseSettings();
            // The wall bar selects its state by the shape, so kind 3 is needed there for the pen
            // to reach the preview.
            record.ShapeKind = 3;
            record.PenType = c.pen;
            record.AutoAmplitude = c.automatic;
            record.FractalAmplitude = 10;
            Load(record);
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().FractalAmplitude, c.drawn) << c.pen;
            EXPECT_EQ(m_bar->GetBaseSettings().FractalAmplitude, 10);
        }

        m_bar->SetAppColorTheme(APP_THEME_DARK);
        EXPECT_EQ(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
        EXPECT_EQ(m_bar->GetShapePanel()->GetBackgroundColour(), g_darkFrameBackgroundColor);
        // GetChildren lists direct children only, so the controls inside the shape panel need a
        // loop of their own.
        for (wxWindow* child : m_bar->GetShapePanel()->GetChildren())
            EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
        for (wxWindow* child : m_bar->GetChildren())
            EXPECT_EQ(child->GetForegroundColour(), g_darkWindowForegroundColor);
        m_bar->SetAppColorTheme(APP_THEME_LIGHT);
        EXPECT_NE(m_bar->GetBackgroundColour(), g_darkFrameBackgroundColor);
        EXPECT_NE(C(P::MERGE)->GetForegroundColour(), g_darkWindowForegroundColor);
    }
}

TEST_F(PenShapeToolbarTest, TheHostLoadsTheRecordAndItsMapValues)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    // The map values are set before a tool is chosen, and the bars must have them once their tool
    // is shown: 150 as the resolution and 600 as the shape panel's map unit.
    host->SetMapInfo(150.0, "leagues", 4.0, 600.0);
    for (const PenShapeBar& row : kBars) {
        SCOPED_TRACE(row.name);
        // The record is taken by value with its own type and lives until this call returns. The
        // checks on the bar come after that.
        auto choose = [&](auto record) {
            record.PenType = PEN_SHAPE;
            record.ShapeKind = 0;
            record.Merge = false;
            host->SetToolWindow(TOOL_TYPE_CREATE, row.tool, &record);
        };
        // Each tool must be given a record of its own type, because SetToolWindow receives just a
        // pointer to it.
        if (row.tool == TOOL_STREAM)
            choose(CStreamToolSettings());
        else if (row.tool == TOOL_PATH)
            choose(CPathToolSettings());
        else
            choose(CWallToolSettings());
        auto* bar = static_cast<P*>(host->GetBar(row.hostIndex));
        EXPECT_TRUE(bar->IsShown());
        EXPECT_EQ(bar->GetBaseSettings().ShapeKind, 0);
        EXPECT_FALSE(bar->GetBaseSettings().Merge);
        EXPECT_EQ(bar->GetResolution(), 150.0);
        EXPECT_EQ(bar->GetShapePanel()->GetMapUnit(), 600.0);
        EXPECT_TRUE(bar->GetShapePanel()->IsShown());
        EXPECT_EQ(bar->GetUISize(), host->GetUISize());
    }
    // received is not cleared in the loop, so this covers the loading of all three bars.
    EXPECT_TRUE(m_mainFrame->received.empty());
}
