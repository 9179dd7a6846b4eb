#pragma once
// The settings bar of a tool that draws closed shapes either freehand with a pen or as a
// rectangle, ellipse or polygon primitive, in the modes New, Add and Subtract. The shape and
// legend bars are this bar with their own numbers (control id block, tool, settings code) and
// record type; each subclass holds its record and posts it as its own type.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "items/toolsettings/ToolSettings.h"

class CMapShapePanel;
class CPenPreviewStatic;
class wxChoice;
struct ShapeDrawControls;

class CShapeAreaToolbar : public wxPanel
{
public:
    static constexpr int kImageCount = 7;
    // The base names of the seven button images, in button order.
    static const char* const kImageNames[kImageCount];

    // The children in creation order; k of the control ids counts all but the two separators.
    enum Control : int {
        NEW, ADD, SUBTRACT, SEPARATOR_A, FREESHAPE, RECTANGLE, ELLIPSE, POLYGON, SEPARATOR_B, PEN_LABEL,
        PEN_CHOICE, PEN_PREVIEW, SHAPE_PANEL, CONTROL_COUNT
    };

    void CreateControls();
    // Loads every control from the record, shows the controls of its shape, lays the bar out.
    void UpdateToolBar();
    // Posts a heap copy of the record to the main frame with the bar's settings code.
    virtual void SendSettingsUpdate() = 0;

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    const CToolSettings& GetBaseSettings() { return Settings(); }
    MapPenType GetSavedFreehandPen() const { return m_savedPen; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapShapePanel* GetShapePanel() const;
    CPenPreviewStatic* GetPenPreview() const;

protected:
    // block: the bar's window id is block × 100 − 1 and its controls block × 100 + k.
    CShapeAreaToolbar(int block, ToolSubType tool, const char* name);

    // The bar in two steps (dynamic creation) or at once; both end the same way.
    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Stores the record (done by the subclass) and the map values, then reloads.
    void TakeMapValues(double resolution, double worldUnitValue, double mapUnit);
    virtual CToolSettings& Settings() = 0;

    void OnSettingsChange(wxCommandEvent& event);
    void OnToggleClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);

private:
    void OnModeClick(int mode);
    void OnFreeshapeClick();
    void OnPrimitiveClick(int shapeKind);
    void Press(Control control, bool pressed);
    void ShowPen(bool show);
    void FeedShapePanel();
    ShapeDrawControls ShapeControls() const;
    void SelectPenEntry();
    int Id(int k) const { return m_block * 100 + k; }

    int m_block;
    ToolSubType m_tool;
    const char* m_name;
    MapPenType m_savedPen = PEN_LINE;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};
