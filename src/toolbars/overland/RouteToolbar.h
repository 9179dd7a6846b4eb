#pragma once
// The settings bars of the tools that draw open paths either with a pen or as a rectangle,
// ellipse or polygon: road, railroad and river. They are one bar with their own numbers (id block,
// tool, item kind posted, window name) and record type:
// - road and river offer the five map pens and the fractal pen panel (hidden for freehand);
// - the railroad offers Bezier curve, Line and Freehand with a bare pen preview;
// - the river adds "Delta" and its "Branches" field (2 to 8).
// Pen Draw and the three primitive toggles switch between drawing with the pen and drawing a
// primitive with the shape panel; a primitive writes pen 6 and the bar remembers the pen to go
// back to. Every change posts the bar's whole record to the main frame.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "items/toolsettings/RouteToolSettings.h"
#include "items/toolsettings/ToolSettings.h"

class CMapPenPanel;
class CMapShapePanel;
class CPenPreviewStatic;
class wxComboSlider;

class CRouteToolbar : public wxPanel
{
public:
    static constexpr int kImageCount = 4;
    // Pen Draw, Rectangle Draw, Ellipse Draw, Polygon Draw.
    static const char* const kImageNames[kImageCount];
    static constexpr int kBranchesLow = 2, kBranchesHigh = 8;

    // The children in creation order; the last four exist on the river bar only.
    enum Control : int {
        FREESHAPE, RECTANGLE, ELLIPSE, POLYGON, SEPARATOR_A, PEN_LABEL, PEN_CHOICE, PEN_VIEW, SHAPE_PANEL,
        SEPARATOR_B, MERGE, FOLLOWING, SEPARATOR_DELTA, DELTA, BRANCHES_LABEL, BRANCHES, CONTROL_COUNT
    };

    // What sets one bar of this design apart.
    struct Design {
        const char* name;
        ToolSubType tool;   // sent with the request to finish the item being drawn
        int settingsCode;   // the item kind the record is posted with
        int firstId;        // the Pen Draw toggle's id (the window id plus one)
        bool fractalPens;   // five pens and the pen panel; else three pens and a bare preview
        bool delta;         // "Delta" and "Branches"
    };

    void CreateControls();
    // Shows the record in the controls and the controls of its state (pen, freehand or primitive).
    // Posts nothing.
    void UpdateToolBar();
    // Posts a heap copy of the whole record to the main frame with the bar's item kind.
    virtual void SendSettingsUpdate() = 0;

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    const Design& GetDesign() const { return m_design; }
    const CToolSettings& GetBaseSettings() { return Settings(); }
    MapPenType GetLastPenType() const { return m_lastPen; }
    double GetResolution() const { return m_resolution; }
    double GetScaleUnits() const { return m_scaleUnits; }
    double GetScalePixels() const { return m_scalePixels; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    // Null for a control the bar does not have.
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapPenPanel* GetPenPanel() const;          // road and river
    CPenPreviewStatic* GetPenPreview() const;   // railroad
    CMapShapePanel* GetShapePanel() const;
    wxComboSlider* GetBranchesField() const;

    // The pen of a pen-choice entry, and the entry of a pen; -1 where the bar has none.
    int PenOfEntry(int entry) const;
    int EntryOfPen(int pen) const;

protected:
    explicit CRouteToolbar(const Design& design) : m_design(design) {}

    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    void TakeMapValues(double resolution, double scaleUnits, double scalePixels);
    virtual CToolSettings& Settings() = 0;
    // The river record's own fields; null on the bars without them.
    virtual CRiverToolSettings* DeltaSettings() { return nullptr; }

private:
    void OnSettingsChange(wxCommandEvent& event);
    void OnToggleClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnCheckClick(wxCommandEvent& event);
    void OnBranchUpdated(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    void OnFreeshapeClick();
    void OnPrimitiveClick(int shapeKind);
    int Id(Control control) const;
    void Press(Control control, bool pressed);
    // Shows the controls that go with drawing by pen: "Following" and the river's delta row.
    void ShowPenStateControls(bool show);
    void EnableBranches(bool enable);
    void FeedShapePanel();
    // The pen panel refreshed out of sight, so that it never shows half updated.
    void RefreshPenPanelHidden();

    Design m_design;
    MapPenType m_lastPen = PEN_LINE;
    double m_resolution = 300.0;
    double m_scaleUnits = 0.0;
    double m_scalePixels = 0.0;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};

// One bar of the design with its own record type.
template <class Record>
class TRouteToolbar : public CRouteToolbar
{
public:
    // Copies the record and the map values (pixels per inch; so many world units for so many map
    // pixels), then shows them. Nothing is sent back.
    void SetToolBar(const Record& settings, double resolution, double scaleUnits, double scalePixels)
    {
        m_settings = settings;
        TakeMapValues(resolution, scaleUnits, scalePixels);
        UpdateToolBar();
    }
    const Record& GetToolSettings() const { return m_settings; }
    void SendSettingsUpdate() override;

protected:
    using CRouteToolbar::CRouteToolbar;
    CToolSettings& Settings() override { return m_settings; }

    Record m_settings;
};

extern template class TRouteToolbar<CRoadToolSettings>;
extern template class TRouteToolbar<CRailroadToolSettings>;
extern template class TRouteToolbar<CRiverToolSettings>;

// The three bars: each is built at once by its constructor, or by the default constructor and
// Create; the window id defaults to the one before the bar's first control id.
#define VLT_ROUTE_TOOLBAR_BODY(Class, Record)                                                                 \
    wxDECLARE_DYNAMIC_CLASS(Class);                                                                           \
                                                                                                              \
public:                                                                                                       \
    static const Design kDesign;                                                                              \
                                                                                                              \
    Class() : TRouteToolbar<Record>(kDesign) {}                                                               \
    Class(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,                \
          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                                   \
        : Class()                                                                                             \
    {                                                                                                         \
        Create(parent, id, pos, size, style);                                                                 \
    }                                                                                                         \
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,           \
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                             \
    {                                                                                                         \
        return CreateBar(parent, id == wxID_ANY ? kDesign.firstId - 1 : id, pos, size, style);               \
    }

class CRoadToolbar : public TRouteToolbar<CRoadToolSettings>
{
    VLT_ROUTE_TOOLBAR_BODY(CRoadToolbar, CRoadToolSettings)
};

class CRailroadToolbar : public TRouteToolbar<CRailroadToolSettings>
{
    VLT_ROUTE_TOOLBAR_BODY(CRailroadToolbar, CRailroadToolSettings)
};

class CRiverToolbar : public TRouteToolbar<CRiverToolSettings>
{
    VLT_ROUTE_TOOLBAR_BODY(CRiverToolbar, CRiverToolSettings)

protected:
    CRiverToolSettings* DeltaSettings() override { return &m_settings; }
};
