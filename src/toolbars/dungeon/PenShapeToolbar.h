#pragma once
// The settings bar of a dungeon tool that draws an open path either with a pen or as the outline
// of a rectangle, ellipse or polygon: Freeshape, Rectangle, Ellipse and Polygon toggles, the pen
// label, choice and preview, the embedded shape panel, "Merge" and, on the stream and path bars,
// "Following". The stream and path bars (three pens, "Following") show the state their record's
// pen gives; the wall bar (two pens, no "Following") the state its shape gives, with the pen
// made to match it. Every change posts the bar's whole record to the main frame; leaving the
// freehand shape for a primitive first asks the frame to finish the item being drawn.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "archive/GlobalFunctions.h"
#include "items/toolsettings/ToolSettings.h"

class CMapShapePanel;
class CPenPreviewStatic;
struct ShapeDrawControls;

// The numbers that make one bar of the design.
struct PenShapeBarKind {
    int block;          // the bar's window id is block × 100 − 1, its controls block × 100 + k
    ToolSubType tool;   // finished before a primitive shape follows freehand drawing
    int code;           // the item kind the record is posted with
    const char* name;   // the window name
    // Stream and path: pens Bézier curve, Line, Freehand, "Following", the state by the pen.
    // Wall: pens Bézier curve and Line, no "Following", the state by the shape.
    bool pathFamily;
};

class CPenShapeToolbar : public wxPanel
{
public:
    static constexpr int kImageCount = 4;
    // The base names of the Freeshape, Rectangle, Ellipse and Polygon images.
    static const char* const kImageNames[kImageCount];

    // The children in creation order; the wall bar has no FOLLOWING (null).
    enum Control : int {
        FREESHAPE, RECTANGLE, ELLIPSE, POLYGON, SEPARATOR_A, PEN_LABEL, PEN_CHOICE, PEN_PREVIEW, SHAPE_PANEL,
        SEPARATOR_B, MERGE, FOLLOWING, CONTROL_COUNT
    };

    void CreateControls();
    // Shows the record: the freeshape state (pen controls) or the primitive state (shape panel).
    // Posts nothing.
    void UpdateToolBar();
    // Posts a heap copy of the record, of the bar's own record type, with the bar's item kind.
    virtual void SendSettingsUpdate() = 0;

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    const PenShapeBarKind& GetKind() const { return m_kind; }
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
    explicit CPenShapeToolbar(const PenShapeBarKind& kind) : m_kind(kind) {}

    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Stores the map values (the subclass has stored the record), then shows the record.
    void TakeMapValues(double resolution, double worldUnitValue, double mapUnit);
    virtual CToolSettings& Settings() = 0;

    void OnSettingsChange(wxCommandEvent& event);
    void OnToggleClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnCheckClick(wxCommandEvent& event);

private:
    void OnFreeshapeClick();
    void OnPrimitiveClick(int shapeKind);
    void ShowFreeshapeState(bool preview);
    void ShowPrimitiveState();
    void SelectPenEntry();
    void Press(Control control, bool pressed);
    void ShowFollowing(bool show);
    ShapeDrawControls ShapeControls() const;
    int Id(int k) const { return m_kind.block * 100 + k; }

    PenShapeBarKind m_kind;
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

// One bar of the design: its record type and numbers.
#define VLT_PEN_SHAPE_TOOLBAR(Class, Record, Block, Tool, Code, Name, PathFamily)                              \
    class Class : public CPenShapeToolbar                                                                     \
    {                                                                                                         \
        wxDECLARE_DYNAMIC_CLASS(Class);                                                                       \
                                                                                                              \
    public:                                                                                                   \
        static constexpr int kSettingsCode = Code;                                                            \
        static constexpr int kWindowId = Block * 100 - 1;                                                     \
                                                                                                              \
        Class() : CPenShapeToolbar({Block, Tool, Code, Name, PathFamily}) {}                                  \
        Class(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,            \
              const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                               \
            : Class()                                                                                         \
        {                                                                                                     \
            Create(parent, id, pos, size, style);                                                             \
        }                                                                                                     \
        bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,      \
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL)                         \
        {                                                                                                     \
            return CreateBar(parent, id, pos, size, style);                                                   \
        }                                                                                                     \
        /* Copies the record and the shape panel's map values and shows them; nothing is sent. */             \
        void SetToolBar(const Record& settings, double resolution, double worldUnitValue, double mapUnit)     \
        {                                                                                                     \
            m_settings = settings;                                                                            \
            TakeMapValues(resolution, worldUnitValue, mapUnit);                                               \
        }                                                                                                     \
        const Record& GetToolSettings() const { return m_settings; }                                          \
        void SendSettingsUpdate() override;                                                                   \
                                                                                                              \
    protected:                                                                                                \
        CToolSettings& Settings() override { return m_settings; }                                             \
                                                                                                              \
    private:                                                                                                  \
        Record m_settings;                                                                                    \
    }
