#pragma once
// The shape row of the creation tool bars whose tool draws rectangles, ellipses and polygons:
// "Sides:", "Fixed Ratio" with its proportion, "Fixed Size" with a width and height each typed in
// px, in, cm, mm or world units (kept in whole pixels), and "From Center". The panel edits its own
// copy of the bar's record and posts every accepted edit at once to its parent bar as
// "UWM_SETTINGS_CHANGE" with its window id and a heap copy of the whole record, which the bar
// frees. In the building bar it runs in building mode: what it shows and how it ties the
// proportion and the size together then follow the building template and its quarter turn.
#include <optional>
#include <wx/panel.h>
#include "archive/settings/AppSettings.h"
#include "items/toolsettings/ToolSettings.h"
#include "properties/PropertyEnums.h"

class wxComboSlider;

// The rules of the panel as plain data and functions, free of windows.
namespace MapShape {

// The map's scale as the panel needs it: pixels per inch, and so many world units
// (worldUnitValue) spanning so many map pixels (mapUnit).
struct MapScale {
    double resolution = 300.0;
    double worldUnitValue = 0.0;
    double mapUnit = 0.0;
};

enum SizeUnit : int { UNIT_PX = 0, UNIT_IN = 1, UNIT_CM = 2, UNIT_MM = 3, UNIT_WORLD = 4, UNIT_COUNT = 5 };
inline constexpr double kInchesPerCentimetre = 0.3937007874015748;
// The unit items, in index order (not translated).
inline constexpr const char* kUnitNames[UNIT_COUNT] = {"px", "in", "cm", "mm", "world"};

// Pixels per unit; none where the scale gives the unit no positive finite size (a map without
// world units, a zero resolution). An unknown index counts as pixels.
std::optional<double> PixelsPerUnit(int unit, const MapScale& scale);
// The typed number v in the unit as pixels (not truncated); none where the unit has no size.
std::optional<double> UnitToPixels(double v, int unit, const MapScale& scale);
// A stored pixel size as its field shows it: "%d" in pixels, "%0.2f" in the other units, empty
// where the unit has no size.
wxString SizeText(int pixels, int unit, const MapScale& scale);

inline constexpr int kSidesMin = 3, kSidesMax = 10;
inline constexpr int kRatioMin = 1, kRatioMax = 10;
inline constexpr int kSizeMin = 10, kSizeMax = 1000;

// Whether a group of controls is shown, hidden or left as it is.
enum class Shown { Keep, Show, Hide };
struct Visibility {
    Shown sides;        // "Sides:" and its field
    Shown ratio;        // "Fixed Ratio" with its W: and H: labels and fields
    Shown fixedSize;    // "Fixed Size"
    Shown sizeWidth;    // the width label, field and unit
    Shown sizeHeight;   // the height label, field and unit
    Shown separator2;   // the line before "From Center"
    Shown fromCenter;   // "From Center"
};
// What the panel shows: in building mode by the building template, otherwise by the shape kind.
Visibility VisibilityFor(bool buildingMode, BuildingType type, int shapeKind);

// The building templates whose proportion and size are tied: the mitred joins (6, 7), where one
// side is the longer, and the plain joins (3, 5), where one side is at least half the other.
bool IsMiterJoin(BuildingType type);
bool IsPlainJoin(BuildingType type);

// "Fixed Ratio" switched: the proportion W:H under the template's rule (turned or not); outside
// the joins each part is kept to 1..10. Both parts end at least 1.
void ApplyProportionRule(BuildingType type, bool rotated, int& w, int& h);
// "Fixed Size" switched: the pixel sizes under the template's rule; outside the joins each is
// kept to 10..1000.
void ApplySizeRule(BuildingType type, bool rotated, double& w, double& h);
// A proportion part left in its field: v held against the other stored part. widthField tells
// which part v is. Outside the joins 1..10; in the joins at least 1.
int ConstrainRatioPart(BuildingType type, bool rotated, bool widthField, int v, int other);
// A pixel size left in its field: p held against the other stored size, then at least 10 (no
// upper bound here).
double ConstrainSize(BuildingType type, bool rotated, bool widthField, double p, int other);

}  // namespace MapShape

class CMapShapePanel : public wxPanel
{
    wxDECLARE_DYNAMIC_CLASS(CMapShapePanel);
    wxDECLARE_EVENT_TABLE();

public:
    // The controls, left to right.
    enum Control : int {
        SIDES_LABEL, SIDES, RATIO_CHECK, RATIO_WIDTH_LABEL, RATIO_WIDTH, RATIO_HEIGHT_LABEL, RATIO_HEIGHT,
        SEPARATOR1, SIZE_CHECK, FIXED_WIDTH_LABEL, FIXED_WIDTH, WIDTH_UNIT, FIXED_HEIGHT_LABEL, FIXED_HEIGHT,
        HEIGHT_UNIT, SEPARATOR2, CENTER_CHECK, CONTROL_COUNT
    };
    enum : int {
        ID_SIDES_LABEL = 12000, ID_SIDES, ID_RATIO_CHECK, ID_RATIO_WIDTH_LABEL, ID_RATIO_WIDTH,
        ID_RATIO_HEIGHT_LABEL, ID_RATIO_HEIGHT, ID_SIZE_CHECK, ID_SIZE_WIDTH_LABEL, ID_SIZE_WIDTH, ID_WIDTH_UNIT,
        ID_SIZE_HEIGHT_LABEL, ID_SIZE_HEIGHT, ID_HEIGHT_UNIT, ID_CENTER_CHECK
    };

    CMapShapePanel() = default;
    CMapShapePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Replaces the record and the map values, then shows them.
    void SetToolBar(const CToolSettings& settings, double resolution, double worldUnitValue, double mapUnit);
    // The same in two steps, shown by the next UpdateToolBar.
    void SetToolSettings(const CToolSettings& settings) { m_settings = settings; }
    void SetMapValues(double resolution, double worldUnitValue, double mapUnit)
    {
        m_scale = {resolution, worldUnitValue, mapUnit};
    }
    const CToolSettings& GetToolSettings() const { return m_settings; }
    double GetResolution() const { return m_scale.resolution; }
    double GetWorldUnitValue() const { return m_scale.worldUnitValue; }
    double GetMapUnit() const { return m_scale.mapUnit; }

    // The building bar's part; stored only, shown by the next UpdateToolBar.
    void SetBuildingMode(bool on) { m_buildingMode = on; }
    void SetBuildingType(BuildingType type) { m_buildingType = type; }
    void SetBuildingRotate(bool rotate) { m_buildingRotate = rotate; }
    bool GetBuildingMode() const { return m_buildingMode; }
    BuildingType GetBuildingType() const { return m_buildingType; }
    bool GetBuildingRotate() const { return m_buildingRotate; }

    // Record to controls: checks, units, texts, enabled fields, what is shown; then the layout.
    void UpdateToolBar();
    // Posts a heap copy of the record to the parent bar (nothing without a parent).
    void SendSettingsUpdate();
    // Dark ground and light text for the dark theme, the default colours otherwise; not stored.
    void SetAppColorTheme(AppColorTheme theme);

    wxWindow* GetControl(Control control) const { return m_controls[control]; }

private:
    void CreateControls();
    wxComboSlider* Field(Control control) const;
    // The pixel size its field holds; none where the field's unit has no size.
    std::optional<double> FieldPixels(Control field, int unit) const;
    // Whether the field shows the stored size (so it holds nothing new).
    bool ShowsStoredSize(Control field, int stored, int unit) const;
    void ShowSize(Control field, int pixels, int unit);

    void OnSidesEditTextUpdated(wxCommandEvent& event);
    void OnProportionsCheckClick(wxCommandEvent& event);
    void OnWidthEditTextUpdated(wxCommandEvent& event);
    void OnHeightEditTextUpdated(wxCommandEvent& event);
    void OnFixedsizeCheckClick(wxCommandEvent& event);
    void OnSizewidthEditTextUpdated(wxCommandEvent& event);
    void OnSizewidthUnitComboSelected(wxCommandEvent& event);
    void OnSizeheightEditTextUpdated(wxCommandEvent& event);
    void OnSizeheightUnitComboSelected(wxCommandEvent& event);
    void OnCenterCheckClick(wxCommandEvent& event);
    void OnKillFocus(wxFocusEvent& event);

    void SizeTyped(Control field, int& stored, int unit);
    void UnitChosen(Control field, Control choice, int& unit, int stored);
    void RatioLeft(Control field, bool widthField);
    void SizeLeft(Control field, bool widthField);

    CToolSettings m_settings;
    bool m_buildingMode = false;
    bool m_buildingRotate = false;
    BuildingType m_buildingType = BUILDING_TYPE_RECTANGLE;
    MapShape::MapScale m_scale;
    wxWindow* m_controls[CONTROL_COUNT] = {};
};
