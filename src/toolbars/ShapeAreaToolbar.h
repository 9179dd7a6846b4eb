#pragma once
// The settings bar of a tool that draws shapes either freehand with a pen or as a rectangle,
// ellipse or polygon primitive, in the modes New, Add and Subtract. The shape and legend bars, and
// the room, structure and pool bars of the dungeon tools, are this bar with their own numbers
// (control id block, tool, settings code) and record type; each subclass holds its record and
// posts it as its own type. The city wall and plot bars are this bar
// in a variant: without the modes, with a check box after the shape panel, and with their own
// rule for the pen that drawing with the pen returns to.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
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

    // The children in creation order; k of the control ids counts all but the separators. A variant
    // leaves out the controls it does not have (their pointers stay null).
    enum Control : int {
        NEW, ADD, SUBTRACT, SEPARATOR_A, FREESHAPE, RECTANGLE, ELLIPSE, POLYGON, SEPARATOR_B, PEN_LABEL,
        PEN_CHOICE, PEN_PREVIEW, SHAPE_PANEL, SEPARATOR_C, CHECK, CONTROL_COUNT
    };

    // The check box after the shape panel: none, "Merge" (always shown), or "Following" (shown with
    // the pen, hidden while a primitive is drawn, keeping its value).
    enum Check : int { NO_CHECK, CHECK_MERGE, CHECK_FOLLOWING };
    // The pen that a record drawn with the pen (shape kind 3) ends with in UpdateToolBar:
    // its own when that is Bezier curve or Line, else Line; the pen kept from before (the last
    // pen that was not the primitive's); or that kept pen when it is Bezier curve or Line, else Line.
    enum FreehandPen : int { OWN_OR_LINE, KEPT, KEPT_OR_LINE };
    struct Variant {
        bool drawModes = true;                          // New, Add, Subtract and their separator
        const char* const* imageNames = kImageNames;    // 7 names with the modes, else the 4 from Pen Draw on
        Check check = NO_CHECK;
        FreehandPen freehandPen = OWN_OR_LINE;
        // The preview gets the record at every UpdateToolBar (before the pen is corrected), or
        // only when the pen layout is shown (with the corrected pen).
        bool previewEveryUpdate = true;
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
    // Colours the bar, the shape panel and every child for the theme.
    void SetAppColorTheme(AppColorTheme theme);

    const CToolSettings& GetBaseSettings() { return Settings(); }
    MapPenType GetSavedFreehandPen() const { return m_savedPen; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    // The bar's images in button order (ImageCount of them).
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    int ImageCount() const { return m_variant.drawModes ? kImageCount : kImageCount - 3; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapShapePanel* GetShapePanel() const;
    CPenPreviewStatic* GetPenPreview() const;

protected:
    // block: the bar's window id is block × 100 − 1 and its controls block × 100 + k.
    CShapeAreaToolbar(int block, ToolSubType tool, const char* name);
    CShapeAreaToolbar(int block, ToolSubType tool, const char* name, const Variant& variant);

    // The bar in two steps (dynamic creation) or at once; both end the same way.
    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    // Stores the record (done by the subclass) and the map values, then reloads.
    void TakeMapValues(double resolution, double worldUnitValue, double mapUnit);
    virtual CToolSettings& Settings() = 0;

    void OnSettingsChange(wxCommandEvent& event);
    void OnToggleClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnCheckClick(wxCommandEvent& event);

private:
    void OnModeClick(int mode);
    void OnFreeshapeClick();
    void OnPrimitiveClick(int shapeKind);
    void Press(Control control, bool pressed);
    void ShowPen(bool show);
    void ShowFollowing(bool show);
    void CorrectFreehandPen();
    void FeedShapePanel();
    ShapeDrawControls ShapeControls() const;
    void SelectPenEntry();
    int Id(int k) const { return m_block * 100 + k; }

    int m_block;
    ToolSubType m_tool;
    const char* m_name;
    Variant m_variant;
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

// One bar of the design with its record type and numbers: control ids Block × 100 + k, the tool
// finished before a primitive follows freehand drawing, the settings code its record is posted
// with, and its window name.
#define VLT_SHAPE_AREA_TOOLBAR(Class, Record, Block, Tool, Code, Name)                                        \
    class Class : public CShapeAreaToolbar                                                                    \
    {                                                                                                         \
        wxDECLARE_DYNAMIC_CLASS(Class);                                                                       \
                                                                                                              \
    public:                                                                                                   \
        static constexpr int kSettingsCode = Code;                                                            \
        static constexpr int kWindowId = Block * 100 - 1;                                                     \
                                                                                                              \
        Class() : CShapeAreaToolbar(Block, Tool, Name) {}                                                     \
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
