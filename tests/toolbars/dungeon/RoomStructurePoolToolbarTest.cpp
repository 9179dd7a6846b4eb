// The room, structure and pool bars on a shown frame, driven with real clicks, as one table: their
// numbers and first state (New and Rectangle), the finish request queued before the record only
// when a primitive follows freehand drawing, the modes posted alone without a new layout, the
// pen that Freeshape restores, the state and pen a host's record gives (the preview taking the
// record before the pen is made to match the shape), the shape panel's reports and the host.
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/previews/PenPreviewStatic.h"
#include "toolbars/MapShapePanel.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "toolbars/dungeon/PoolToolbar.h"
#include "toolbars/dungeon/RoomToolbar.h"
#include "toolbars/dungeon/StructureToolbar.h"

namespace {

using S = CShapeAreaToolbar;

struct AreaBar {
    const char* className;
    const char* name;
    int windowId;
    ToolSubType tool;
    int code;
    int hostIndex;
    S* (*make)(wxWindow* parent);
    // The record the last event carries, when it is of the bar's own record type.
    const CToolSettings* (*posted)(const RecordingMainFrame& frame);
    // Loads the base fields as a record of the bar's type, with map values, as the host does.
    void (*load)(S* bar, const CToolSettings& fields, double resolution, double world, double pixels);
    // Hands the base fields to the host as the tool's record of the bar's type.
    void (*choose)(CToolOptionsWndWx* host, ToolSubType tool, const CToolSettings& fields);
};

template <class Bar, class Record>
AreaBar Row(const char* className, const char* name, int windowId, ToolSubType tool, int code, int hostIndex)
{
    return {className,
            name,
            windowId,
            tool,
            code,
            hostIndex,
            [](wxWindow* parent) -> S* { return new Bar(parent); },
            [](const RecordingMainFrame& frame) -> const CToolSettings* {
                auto* holder = dynamic_cast<TToolSettingsHolder<Record>*>(frame.received.back().holder.get());
                return holder != nullptr ? &holder->GetRecord() : nullptr;
            },
            [](S* bar, const CToolSettings& fields, double resolution, double world, double pixels) {
                Record record;
                static_cast<CToolSettings&>(record) = fields;
                static_cast<Bar*>(bar)->SetToolBar(record, resolution, world, pixels);
            },
            [](CToolOptionsWndWx* host, ToolSubType tool, const CToolSettings& fields) {
                Record record;
                static_cast<CToolSettings&>(record) = fields;
                host->SetToolWindow(TOOL_TYPE_CREATE, tool, &record);
            }};
}

const AreaBar kBars[] = {
    Row<CRoomToolbar, CRoomToolSettings>("CRoomToolbar", "Room Toolbar", 14199, TOOL_ROOM, 10,
                                         CToolOptionsWndWx::BAR_ROOM),
    Row<CStructureToolbar, CStructureToolSettings>("CStructureToolbar", "Structure Toolbar", 15099,
                                                   TOOL_STRUCTURE, 14, CToolOptionsWndWx::BAR_STRUCTURE),
    Row<CPoolToolbar, CPoolToolSettings>("CPoolToolbar", "Pool Toolbar", 12999, TOOL_POOL, 12,
                                         CToolOptionsWndWx::BAR_POOL),
};

}  // namespace

class RoomStructurePoolToolbarTest : public BarFixture
{
protected:
    S* Make(const AreaBar& row)
    {
        if (m_bar != nullptr) {
            m_panel->SetSizer(nullptr);
            m_bar->Destroy();
            Pump(3);
        }
        m_mainFrame->received.clear();
        m_row = &row;
        m_bar = row.make(m_panel);
        Place(m_bar);
        return m_bar;
    }
    wxWindow* C(S::Control c) { return m_bar->GetControl(c); }
    void ClickControl(S::Control c)
    {
        m_panel->Layout();
        Pump(3);
        ClickOn(C(c));
    }
    // The pressed toggles as "NAS" (modes) and "FREP" (shapes) letters, "-" for released.
    std::string Pressed()
    {
        const S::Control toggles[7] = {S::NEW, S::ADD, S::SUBTRACT, S::FREESHAPE, S::RECTANGLE, S::ELLIPSE, S::POLYGON};
        const char letters[] = "NASFREP";
        std::string s;
        for (int t = 0; t < 7; ++t) {
            if (t == 3)
                s += ' ';
            s += static_cast<wxBitmapToggleButton*>(C(toggles[t]))->GetValue() ? letters[t] : '-';
        }
        return s;
    }
    wxChoice* PenChoice() { return static_cast<wxChoice*>(C(S::PEN_CHOICE)); }
    bool Shown(S::Control c) { return C(c)->IsShown(); }
    // The freeshape layout: the pen label, choice and preview shown and the shape panel hidden;
    // the primitive layout the other way round. Anything else is neither.
    bool FreeshapeLayout()
    {
        return Shown(S::PEN_LABEL) && Shown(S::PEN_CHOICE) && Shown(S::PEN_PREVIEW) && !Shown(S::SHAPE_PANEL);
    }
    bool PrimitiveLayout()
    {
        return !Shown(S::PEN_LABEL) && !Shown(S::PEN_CHOICE) && !Shown(S::PEN_PREVIEW) && Shown(S::SHAPE_PANEL);
    }
    // The last posted record, of the bar's own type and kind.
    const CToolSettings& Posted()
    {
        const CToolSettings* record = m_row->posted(*m_mainFrame);
        EXPECT_NE(record, nullptr) << "the posted record is not the bar's record type";
        static const CToolSettings none;
        EXPECT_EQ(m_mainFrame->received.back().type, UWM_SETTINGS_CHANGE);
        EXPECT_EQ(m_mainFrame->received.back().integer, m_row->code);
        EXPECT_EQ(m_mainFrame->received.back().id, 0);
        return record != nullptr ? *record : none;
    }
    void Load(const CToolSettings& fields, double resolution = 300.0, double world = 0.0, double pixels = 0.0)
    {
        m_row->load(m_bar, fields, resolution, world, pixels);
        Pump(3);
    }

    S* m_bar = nullptr;
    const AreaBar* m_row = nullptr;
};

TEST_F(RoomStructurePoolToolbarTest, EachBarHasItsNumbersAndStartsWithNewAndRectangle)
{
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        EXPECT_STREQ(wxString(m_bar->GetClassInfo()->GetClassName()).utf8_str(), row.className);
        EXPECT_TRUE(m_bar->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(m_bar->GetId(), row.windowId);
        EXPECT_EQ(m_bar->GetName(), row.name);
        // ids block + 0 .. 10 in creation order; the two separators on the static id
        std::vector<int> ids;
        for (wxWindow* child : m_bar->GetChildren())
            ids.push_back(child->GetId() == wxID_STATIC ? -1 : child->GetId() - row.windowId - 1);
        EXPECT_EQ(ids, (std::vector<int> {0, 1, 2, -1, 3, 4, 5, 6, -1, 7, 8, 9, 10}));
        EXPECT_NE(wxDynamicCast(C(S::SEPARATOR_B), wxStaticLine), nullptr);
        ASSERT_EQ(PenChoice()->GetCount(), 2u);
        EXPECT_EQ(PenChoice()->GetString(0), wxString::FromUTF8("B\xc3\xa9zier curve"));
        EXPECT_EQ(PenChoice()->GetString(1), "Line");
        EXPECT_EQ(C(S::PEN_PREVIEW)->GetSize(), wxSize(55, 20));
        EXPECT_EQ(C(S::NEW)->GetToolTipText(), "New");
        EXPECT_EQ(C(S::FREESHAPE)->GetToolTipText(), "Pen Draw");

        // the tool's factory record: a new rectangle drawn with the shape pen
        EXPECT_EQ(m_bar->GetBaseSettings().PenType, PEN_SHAPE);
        EXPECT_EQ(m_bar->GetBaseSettings().ShapeKind, 0);
        EXPECT_EQ(Pressed(), "N-- -R--");
        EXPECT_TRUE(PrimitiveLayout());
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_LINE);
        EXPECT_TRUE(m_mainFrame->received.empty()) << "building posts nothing";

        // its first Freeshape click draws with Line
        ClickControl(S::FREESHAPE);
        ASSERT_EQ(m_mainFrame->received.size(), 1u) << "no finish request on the way to freeshape";
        EXPECT_EQ(Posted().ShapeKind, 3);
        EXPECT_EQ(Posted().PenType, PEN_LINE);
        EXPECT_EQ(PenChoice()->GetSelection(), 1);
        EXPECT_TRUE(FreeshapeLayout());
        EXPECT_EQ(Pressed(), "N-- F---");
    }
}

TEST_F(RoomStructurePoolToolbarTest, RectangleAfterFreeshapeQueuesTheFinishBeforeTheRecord)
{
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings freeshape = m_bar->GetBaseSettings();
        freeshape.ShapeKind = 3;
        freeshape.PenType = PEN_BEZIER;
        freeshape.DrawMode = 1;
        Load(freeshape, 150.0, 2.0, 50.0);
        ClickControl(S::RECTANGLE);
        auto& received = m_mainFrame->received;
        ASSERT_EQ(received.size(), 2u);
        EXPECT_EQ(received[0].type, UWM_FORCE_FINISHITEM);
        EXPECT_EQ(received[0].id, 0);
        EXPECT_EQ(received[0].integer, 1);
        EXPECT_EQ(received[0].extraLong, row.tool);
        EXPECT_FALSE(received[0].hadObject);
        EXPECT_EQ(Posted().ShapeKind, 0);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_EQ(Posted().DrawMode, 1);
        EXPECT_EQ(Pressed(), "-A- -R--");
        EXPECT_TRUE(PrimitiveLayout());
        CMapShapePanel* panel = m_bar->GetShapePanel();
        EXPECT_EQ(panel->GetToolSettings().ShapeKind, 0);
        EXPECT_EQ(panel->GetResolution(), 150.0);
        EXPECT_EQ(panel->GetWorldUnitValue(), 2.0);
        EXPECT_EQ(panel->GetMapUnit(), 50.0);
        EXPECT_EQ(m_bar->GetSavedFreehandPen(), PEN_BEZIER) << "the primitive leaves the remembered pen";

        // between primitives only the record travels
        received.clear();
        ClickControl(S::ELLIPSE);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(Posted().ShapeKind, 1);
        EXPECT_EQ(Posted().PenType, PEN_SHAPE);
        EXPECT_EQ(Pressed(), "-A- --E-");
        EXPECT_EQ(panel->GetToolSettings().ShapeKind, 1);

        // Freeshape brings back the Bézier curve the record arrived with, and Polygon then finishes
        received.clear();
        ClickControl(S::FREESHAPE);
        EXPECT_EQ(Posted().PenType, PEN_BEZIER);
        EXPECT_EQ(PenChoice()->GetSelection(), 0);
        EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, PEN_BEZIER);
        ClickControl(S::POLYGON);
        ASSERT_EQ(received.size(), 3u);
        EXPECT_EQ(received[1].type, UWM_FORCE_FINISHITEM);
        EXPECT_EQ(received[1].extraLong, row.tool);
        EXPECT_EQ(Posted().ShapeKind, 2);
    }
}

TEST_F(RoomStructurePoolToolbarTest, ModesPostTheModeAloneAndLayNothingOut)
{
    const S::Control modes[3] = {S::NEW, S::ADD, S::SUBTRACT};
    const char* const pressed[3] = {"N-- F---", "-A- F---", "--S F---"};
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings freeshape = m_bar->GetBaseSettings();
        freeshape.ShapeKind = 3;
        freeshape.PenType = PEN_LINE;
        freeshape.DrawMode = 2;
        freeshape.FractalFactor = 7;
        Load(freeshape);
        for (int m : {1, 0, 2}) {
            SCOPED_TRACE(m);
            m_panel->Layout();
            Pump(3);
            const wxPoint moved = Displace(C(S::PEN_CHOICE));
            m_mainFrame->received.clear();
            ClickOn(C(modes[m]));
            ASSERT_EQ(m_mainFrame->received.size(), 1u);
            const CToolSettings& sent = Posted();
            EXPECT_EQ(sent.DrawMode, m);
            EXPECT_EQ(sent.ShapeKind, 3);
            EXPECT_EQ(sent.PenType, PEN_LINE);
            EXPECT_EQ(sent.FractalFactor, 7);
            EXPECT_EQ(Pressed(), pressed[m]);
            EXPECT_TRUE(FreeshapeLayout());
            EXPECT_EQ(C(S::PEN_CHOICE)->GetPosition(), moved) << "the bar was laid out again";
        }

        // a click on the pressed mode releases it, keeps the mode and posts all the same
        m_mainFrame->received.clear();
        ClickControl(S::SUBTRACT);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ(Posted().DrawMode, 2);
        EXPECT_EQ(Pressed(), "--- F---");
        m_bar->UpdateToolBar();
        EXPECT_EQ(Pressed(), "--S F---");
    }
}

TEST_F(RoomStructurePoolToolbarTest, AHostsRecordGivesTheStateOfItsShape)
{
    struct Case {
        int shape;
        MapPenType pen;
        std::string pressed;
        MapPenType recordPen;   // the bar's pen afterwards
        MapPenType savedPen;
        int entry;              // the pen choice's selection (freeshape only)
    };
    const Case cases[] = {
        {1, PEN_LINE, "N-- --E-", PEN_SHAPE, PEN_LINE, -1},
        {3, PEN_FREEHAND, "N-- F---", PEN_LINE, PEN_FREEHAND, 1},
        {3, PEN_FRACTAL, "N-- F---", PEN_LINE, PEN_FRACTAL, 1},
        {3, PEN_BEZIER_FRACTAL, "N-- F---", PEN_LINE, PEN_BEZIER_FRACTAL, 1},
        {3, PEN_SHAPE, "N-- F---", PEN_LINE, PEN_BEZIER_FRACTAL, 1},   // the shape pen is never remembered
        {3, PEN_BEZIER, "N-- F---", PEN_BEZIER, PEN_BEZIER, 0},
        {2, PEN_BEZIER, "N-- ---P", PEN_SHAPE, PEN_BEZIER, -1},
        {5, PEN_LINE, "N-- ---P", PEN_LINE, PEN_LINE, -1},   // an unknown shape changes no state
    };
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "shape " << c.shape << " pen " << c.pen);
            CToolSettings record = m_bar->GetBaseSettings();
            record.ShapeKind = c.shape;
            record.PenType = c.pen;
            record.FractalAmplitude = 40;
            record.AutoAmplitude = false;
            Load(record, 120.0, 1.0, 10.0);
            EXPECT_EQ(Pressed(), c.pressed);
            EXPECT_EQ(m_bar->GetBaseSettings().PenType, c.recordPen);
            EXPECT_EQ(m_bar->GetBaseSettings().ShapeKind, c.shape);
            EXPECT_EQ(m_bar->GetSavedFreehandPen(), c.savedPen);
            // the preview takes the record as it arrived, in either state
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().PenType, c.pen);
            EXPECT_EQ(m_bar->GetPenPreview()->GetPreviewSettings().FractalAmplitude, 40);
            if (c.shape == 3) {
                EXPECT_TRUE(FreeshapeLayout());
                EXPECT_EQ(PenChoice()->GetSelection(), c.entry);
            } else {
                EXPECT_TRUE(PrimitiveLayout());
                if (c.shape <= 2) {
                    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().ShapeKind, c.shape);
                    EXPECT_EQ(m_bar->GetShapePanel()->GetToolSettings().PenType, PEN_SHAPE);
                    EXPECT_EQ(m_bar->GetShapePanel()->GetResolution(), 120.0);
                    EXPECT_EQ(m_bar->GetShapePanel()->GetMapUnit(), 10.0);
                }
            }
        }
        EXPECT_TRUE(m_mainFrame->received.empty()) << "loading posts nothing";
    }
}

TEST_F(RoomStructurePoolToolbarTest, AShapePanelReportTakesOnlyTheTenShapeFields)
{
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        Make(row);
        CToolSettings polygon = m_bar->GetBaseSettings();
        polygon.ShapeKind = 2;
        polygon.DrawMode = 1;
        Load(polygon);

        // the panel's sides, typed by the user, come back as one post with the bar's own fields
        TypeInto(m_bar->GetShapePanel()->GetControl(CMapShapePanel::SIDES), "8");
        Pump(5);
        ASSERT_EQ(m_mainFrame->received.size(), 1u);
        EXPECT_EQ(Posted().PolygonSides, 8);
        EXPECT_EQ(Posted().ShapeKind, 2);
        EXPECT_EQ(Posted().DrawMode, 1);

        // a report with every field different, under any id: the ten are taken, the rest stays
        // the bar's, and the report's copy is freed
        CountedToolSettings report;
        report.DrawMode = 2;
        report.PenType = PEN_BEZIER;
        report.ShapeKind = 3;
        report.FractalFactor = 9;
        report.Merge = true;
        report.Following = true;
        report.SnapToEdge = true;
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
        const int destroyed = g_countedDestroyed;
        Report(m_bar, report, 4242);
        EXPECT_EQ(g_countedDestroyed, destroyed + 1) << "the report's copy is freed";
        ASSERT_EQ(m_mainFrame->received.size(), 2u);
        const CToolSettings& sent = Posted();
        EXPECT_EQ(sent.DrawMode, 1);
        EXPECT_EQ(sent.PenType, PEN_SHAPE);
        EXPECT_EQ(sent.ShapeKind, 2);
        EXPECT_EQ(sent.FractalFactor, 5);
        EXPECT_FALSE(sent.Merge);
        EXPECT_FALSE(sent.Following);
        EXPECT_FALSE(sent.SnapToEdge);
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
        EXPECT_EQ(Pressed(), "-A- ---P") << "the report shows nothing new";
    }
}

TEST_F(RoomStructurePoolToolbarTest, TheHostCreatesTheBarsAndLoadsRecordAndMapValues)
{
    auto* host = new CToolOptionsWndWx(m_panel, 15299, wxDefaultPosition, wxSize(1200, -1), wxTAB_TRAVERSAL);
    Place(host);
    ForgetTensionSnaps();   // the bars' defaults, shown by their pen panels
    host->SetMapInfo(150.0, "leagues", 4.0, 600.0);
    for (const AreaBar& row : kBars) {
        SCOPED_TRACE(row.name);
        auto* bar = static_cast<S*>(host->GetBar(row.hostIndex));
        EXPECT_STREQ(wxString(bar->GetClassInfo()->GetClassName()).utf8_str(), row.className);
        EXPECT_EQ(bar->GetId(), row.windowId);
        CToolSettings record;
        record.ShapeKind = 1;
        record.PenType = PEN_LINE;
        record.DrawMode = 2;
        row.choose(host, row.tool, record);
        EXPECT_TRUE(bar->IsShown());
        EXPECT_EQ(bar->GetBaseSettings().ShapeKind, 1);
        EXPECT_EQ(bar->GetBaseSettings().PenType, PEN_SHAPE);
        EXPECT_EQ(bar->GetResolution(), 150.0);
        EXPECT_EQ(bar->GetShapePanel()->GetMapUnit(), 600.0);
        EXPECT_EQ(bar->GetShapePanel()->GetWorldUnitValue(), 4.0);
        EXPECT_TRUE(bar->GetShapePanel()->IsShown());
        EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(S::SUBTRACT))->GetValue());
        EXPECT_TRUE(static_cast<wxBitmapToggleButton*>(bar->GetControl(S::ELLIPSE))->GetValue());
    }
    EXPECT_TRUE(m_mainFrame->received.empty());
}
