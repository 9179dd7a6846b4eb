#pragma once
// The settings bars of the four tools that draw closed areas on a landmass: region, boundary,
// lake and contour region. They are one bar with their own numbers (id block, item kind posted,
// window name) and record type: New, Add and Subtract (the stock ids wxID_NEW and wxID_ADD, then
// the bar's own block from Subtract on), the pen choice, the fractal pen panel, "Following" and
// "Snap to Edge". Every change posts the bar's whole record to the main frame.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class CMapPenPanel;

class CAreaToolbar : public wxPanel
{
public:
    static constexpr int kImageCount = 3;
    // The base names of the New, Add and Subtract images.
    static const char* const kImageNames[kImageCount];

    // The children in creation order.
    enum Control : int {
        NEW, ADD, SUBTRACT, SEPARATOR_A, PEN_LABEL, PEN_CHOICE, PEN_PANEL, SEPARATOR_B, FOLLOWING, SNAP_TO_EDGE,
        CONTROL_COUNT
    };

    void CreateControls();
    // Shows the record in the controls; hides the pen panel for the freehand pen. Posts nothing.
    void UpdateToolBar();
    // Posts a heap copy of the record to the main frame with the bar's item kind.
    virtual void SendSettingsUpdate() = 0;

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    void SetAppColorTheme(AppColorTheme theme);

    const CToolSettings& GetBaseSettings() { return Settings(); }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetImage(int index) const { return m_images[index]; }
    wxWindow* GetControl(Control control) const { return m_controls[control]; }
    CMapPenPanel* GetPenPanel() const;
    // The id of the Subtract button; the pen choice, pen panel and check boxes follow it.
    int GetFirstOwnId() const { return m_block * 100; }

protected:
    // block: the bar's window id is block × 100 − 1.
    CAreaToolbar(int block, const char* name);

    bool CreateBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);
    virtual CToolSettings& Settings() = 0;

    void OnSettingsChange(wxCommandEvent& event);
    void OnToggleClick(wxCommandEvent& event);
    void OnPenTypeComboSelected(wxCommandEvent& event);
    void OnCheckClick(wxCommandEvent& event);

private:
    void OnModeClick(int mode);
    int Id(int k) const { return m_block * 100 + k; }

    int m_block;
    const char* m_name;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    wxBitmap m_images[kImageCount];
    wxWindow* m_controls[CONTROL_COUNT] = {};

    wxDECLARE_EVENT_TABLE();
};

// One area bar: its record type, id block, item kind and window name.
#define VLT_AREA_TOOLBAR(Class, Record, Block, Code, Name)                                                    \
    class Class : public CAreaToolbar                                                                         \
    {                                                                                                         \
        wxDECLARE_DYNAMIC_CLASS(Class);                                                                       \
                                                                                                              \
    public:                                                                                                   \
        static constexpr int kSettingsCode = Code;                                                            \
        static constexpr int kWindowId = Block * 100 - 1;                                                     \
                                                                                                              \
        Class() : CAreaToolbar(Block, Name) {}                                                                \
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
        /* Copies the record and shows it; nothing is sent back. */                                           \
        void SetToolBar(const Record& settings)                                                               \
        {                                                                                                     \
            m_settings = settings;                                                                            \
            UpdateToolBar();                                                                                  \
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

VLT_AREA_TOOLBAR(CRegionToolbar, CRegionToolSettings, 136, 3, "Region Toolbar");
VLT_AREA_TOOLBAR(CBoundaryToolbar, CBoundaryToolSettings, 92, 4, "Boundary Toolbar");
VLT_AREA_TOOLBAR(CLakeToolbar, CLakeToolSettings, 111, 5, "Lake Toolbar");
VLT_AREA_TOOLBAR(CContourRegionToolbar, CContourRegionToolSettings, 168, 29, "Contour Region Toolbar");
