#pragma once
// The settings bar of the transform tool: the selection's rotation and size in a unit of the
// user's choice, "Lock Proportions", "Clear Angle", what a transform also applies to, and the
// select-by-type filter. Every change goes to the main frame in the bar's scale record (settings
// code 41); typed sizes go 500 ms after the last accepted keystroke, everything else at once.
#include <wx/bitmap.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"

class wxBitmapToggleButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxComboSlider;
class wxTextCtrl;

class CTransformToolbar : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CTransformToolbar);

public:
    // The units of the size fields, as the unit choices list them.
    enum SizeUnit : int { UNIT_PX, UNIT_IN, UNIT_CM, UNIT_MM, UNIT_WORLD, UNIT_PERCENT, UNIT_COUNT };
    static constexpr double kInchesPerCentimetre = 0.3937007874015748;
    static constexpr double kMinimumSize = 10.0;   // map pixels

    CTransformToolbar();
    CTransformToolbar(wxWindow* parent, wxWindowID id = 15399, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void CreateControls();
    // Copies the record and the state (something is selected, how it may be resized, the map's
    // pixels per inch, world unit name, world unit value and map unit); the record's selection
    // size becomes the 100 % reference. Then reloads the controls; nothing is sent back.
    void SetToolBar(const CScaleToolSettings& settings, bool selectionPresent, TransformScaleMode scaleMode,
                    double resolution, const wxString& worldUnitName, double worldUnitValue, double mapUnit);
    void UpdateToolBar();
    // Sends at once (the argument is ignored); a pending delayed send is dropped.
    void SendSettingsUpdate(bool delayed = false);
    void OnSendSettingsUpdate(wxTimerEvent& event);

    void SetUISize(UISize size);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetSizedBitmaps();
    void SetBitmapsToButtons();

    // The value a size of p map pixels shows in the unit, for the width (false) or height (true)
    // field; not finite when the unit cannot be used (a divisor of 0).
    double ShownValue(double pixels, int unit, bool height) const;
    // The map pixels a typed value stands for in the unit; not finite when the unit cannot be used.
    double PixelsFromTyped(double value, int unit, bool height) const;
    // "%d" of the truncated value (saturated to the int range) for pixels, else "%0.2f".
    static wxString FormatSize(double value, int unit);
    // The leading number of a text as the wide-string conversion reads it; 0 for text without
    // one, and for "nan", "inf" and numbers too large for a double.
    static double ReadNumber(const wxString& text);

    const CScaleToolSettings& GetToolSettings() const { return m_settings; }
    bool GetSelectionPresent() const { return m_selectionPresent; }
    TransformScaleMode GetScaleMode() const { return m_scaleMode; }
    float GetReferenceWidth() const { return m_referenceWidth; }
    float GetReferenceHeight() const { return m_referenceHeight; }
    double GetResolution() const { return m_resolution; }
    double GetWorldUnitValue() const { return m_worldUnitValue; }
    double GetMapUnit() const { return m_mapUnit; }
    const wxString& GetWorldUnitName() const { return m_worldUnitName; }
    UISize GetUISize() const { return m_uiSize; }
    AppColorTemp GetAppColorTemp() const { return m_colorTemp; }
    const wxBitmap& GetLockImage() const { return m_lockImage; }
    wxTimer& GetSendTimer() { return m_timer; }

    wxComboSlider* GetRotationCombo() const { return m_rotationCombo; }
    wxButton* GetClearAngleButton() const { return m_clearAngleButton; }
    wxBitmapToggleButton* GetLockToggle() const { return m_lockToggle; }
    wxTextCtrl* GetWidthField() const { return m_widthField; }
    wxTextCtrl* GetHeightField() const { return m_heightField; }
    wxChoice* GetWidthUnitChoice() const { return m_widthUnitChoice; }
    wxChoice* GetHeightUnitChoice() const { return m_heightUnitChoice; }
    wxCheckBox* GetChildrenCheck() const { return m_childrenCheck; }
    wxCheckBox* GetFeaturesCheck() const { return m_featuresCheck; }
    wxCheckBox* GetScaleWidthsCheck() const { return m_scaleWidthsCheck; }
    wxCheckBox* GetItemSelectionCheck() const { return m_itemSelectionCheck; }
    wxButton* GetItemOptionsButton() const { return m_itemOptionsButton; }

private:
    void OnRotateEditUpdated(wxCommandEvent& event);
    void OnResetButtonClick(wxCommandEvent& event);
    void OnLockToggleClick(wxCommandEvent& event);
    void OnWidthTextUpdated(wxCommandEvent& event);
    void OnWidthUnitComboSelected(wxCommandEvent& event);
    void OnHeightTextUpdated(wxCommandEvent& event);
    void OnHeightUnitComboSelected(wxCommandEvent& event);
    void OnApplyChildrenCheckClick(wxCommandEvent& event);
    void OnApplyFeaturesCheckClick(wxCommandEvent& event);
    void OnScaleWidthCheckClick(wxCommandEvent& event);
    void OnItemSelectionCheckClick(wxCommandEvent& event);
    void OnItemOptionButtonClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    // The size handlers for either field.
    void SizeTyped(bool height);
    void UnitSelected(bool height);
    void SizeFocusLost(bool height);
    void RotationFocusLost();
    // Silently shows a size in its field (empty and disabled when it is not above 0).
    void FillSizeField(bool height, double shown);
    wxTextCtrl* Field(bool height) const { return height ? m_heightField : m_widthField; }
    int& Unit(bool height) { return height ? m_settings.HeightUnit : m_settings.WidthUnit; }
    double& Size(bool height) { return height ? m_settings.SelectionHeight : m_settings.SelectionWidth; }

    CScaleToolSettings m_settings;
    bool m_selectionPresent = false;
    float m_referenceWidth = 0.0f;
    float m_referenceHeight = 0.0f;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    TransformScaleMode m_scaleMode = TRANSFORM_SCALE_NONE;
    wxBitmap m_lockImage;
    double m_resolution = 300.0;
    double m_worldUnitValue = 0.0;
    double m_mapUnit = 0.0;
    wxString m_worldUnitName;
    wxTimer m_timer;

    wxComboSlider* m_rotationCombo = nullptr;
    wxButton* m_clearAngleButton = nullptr;
    wxBitmapToggleButton* m_lockToggle = nullptr;
    wxTextCtrl* m_widthField = nullptr;
    wxChoice* m_widthUnitChoice = nullptr;
    wxTextCtrl* m_heightField = nullptr;
    wxChoice* m_heightUnitChoice = nullptr;
    wxCheckBox* m_childrenCheck = nullptr;
    wxCheckBox* m_featuresCheck = nullptr;
    wxCheckBox* m_scaleWidthsCheck = nullptr;
    wxCheckBox* m_itemSelectionCheck = nullptr;
    wxButton* m_itemOptionsButton = nullptr;

    wxDECLARE_EVENT_TABLE();
};
