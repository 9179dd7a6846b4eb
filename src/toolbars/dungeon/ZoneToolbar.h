#pragma once
// The zone tool's settings bar: New, Add and Subtract; a freehand outline drawn with one of the
// five map pens (the fractal pen panel beside it, but for Freehand) or a rectangle, ellipse or
// polygon (the shape panel beside it); "Following" while drawing with a pen, and "Snap to Edge".
// The state follows the record's pen (the shape pen or not), and showing a record never changes
// it. Every change posts the whole zone record (item kind 19); leaving freehand drawing for a
// primitive first asks the frame to finish the zone being drawn (tool 29).
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ShapedFixtureToolSettings.h"

class CMapPenPanel;
class CMapShapePanel;
class wxChoice;
struct ShapeDrawControls;

class CZoneToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CZoneToolbar);

public:
    static constexpr int kSettingsCode = 19;
    static constexpr int kWindowId = 16199;
    static constexpr int kImageCount = 7;
    // New, Add, Subtract, Pen Draw, Rectangle, Ellipse, Polygon.
    static const char* const kImageNames[kImageCount];

    // The children in creation order.
    enum Control : int {
        NEW, ADD, SUBTRACT, SEPARATOR_A, FREESHAPE, RECTANGLE, ELLIPSE, POLYGON, SEPARATOR_B, PEN_LABEL,
        PEN_CHOICE, PEN_PANEL, SHAPE_PANEL, SEPARATOR_C, FOLLOWING, SNAP_TO_EDGE, CONTROL_COUNT
    };

    CZoneToolbar() = default;
    CZoneToolbar(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and the shape panel's map values (pixels per inch, world unit value, map
    // unit) and shows them; nothing is sent.
    void SetToolBar(const CZoneToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    // Shows the record: the primitive state for the shape pen, else the freeshape state. Posts
    // nothing and leaves the record as it is.
    void UpdateToolBar();
    // Posts a heap copy of the record to the main frame with the settings code.
    void SendSettingsUpdate();
    const CZoneToolSettings& GetToolSettings() const { return m_settings; }

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    MapPenType GetSavedFreehandPen() const { return m_savedPen; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapPenPanel* GetPenPanel() const;
    CMapShapePanel* GetShapePanel() const;

private:
    void OnNewClick(wxCommandEvent& event);
    void OnAddClick(wxCommandEvent& event);
    void OnSubtractClick(wxCommandEvent& event);
    void OnFreeshapeClick(wxCommandEvent& event);
    void OnRectangleClick(wxCommandEvent& event);
    void OnEllipseClick(wxCommandEvent& event);
    void OnPolygonClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnFollowingCheckClick(wxCommandEvent& event);
    void OnSnapedgeClick(wxCommandEvent& event);
    void OnSettingsChange(wxCommandEvent& event);

    void ChooseMode(int mode);
    void ChoosePrimitive(int shapeKind);
    void Press(Control control, bool pressed);
    // The pen panel with the record, or hidden for the freehand pen.
    void ShowPenPanel();
    ShapeDrawControls ShapeControls() const;
    wxChoice* PenChoice() const;

    CZoneToolSettings m_settings;
    MapPenType m_savedPen = PEN_FRACTAL;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
