/*
 * Edits the shape options of a drawing tool in one row of controls, with the number rules as free
 * functions and the windows in the panel class. SetToolBar copies the record in and UpdateToolBar
 * writes it to the controls; from there the handlers read a control, change m_settings and queue a
 * copy for the parent. Numbers pass two stages: text out of range is ignored while it is typed,
 * then forced to an allowed value when the field loses focus. Sizes are stored in whole pixels, so
 * units and m_scale matter just for reading and writing text.
 */
#include "toolbars/MapShapePanel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include "archive/settings/AppTheme.h"
#include "controls/ComboSlider.h"
#include "controls/FitToEntries.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "frame/SettingsChangeEvent.h"

namespace MapShape {

namespace {

// Also turns away wxNOT_FOUND (-1), which a wxChoice returns when nothing is selected.
bool IsUnit(int unit)
{
    return unit >= 0 && unit < UNIT_COUNT;
}

// Whole-number arithmetic of the proportion rules, kept inside the int range.
int Saturate(long long v)
{
    // Doubling 2,000,000,000 gives 4,000,000,000, which comes back as INT_MAX instead of wrapping
    // to a negative number.
    return int(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

// Doubles as the test of whether a unit can be used at all: UnitToPixels and SizeText call it
// first and then divide by scale values without checks of their own. At 300 pixels per inch a
// centimetre is about 118.11 pixels and a millimetre about 11.81.
std::optional<double> PixelsPerUnit(int unit, const MapScale& scale)
{
    double perUnit = 1.0;
    switch (IsUnit(unit) ? unit : UNIT_PX) {
    case UNIT_IN: perUnit = scale.resolution; break;
    case UNIT_CM: perUnit = scale.resolution * kInchesPerCentimetre; break;
    case UNIT_MM: perUnit = scale.resolution * kInchesPerCentimetre / 10.0; break;
    case UNIT_WORLD:
        // The negated comparisons refuse NaN as well as zero and negative values; "<= 0.0" would
        // let NaN through. With 5 world units spanning 200 pixels, one world unit is 200 / 5 = 40
        // pixels.
        if (!(scale.worldUnitValue > 0.0) || !(scale.mapUnit > 0.0))
            return std::nullopt;
        perUnit = scale.mapUnit / scale.worldUnitValue;
        break;
    default: break;
    }
    // Catches a zero or NaN resolution, and a world scale so extreme that the division overflowed
    // to infinity or sank to zero.
    if (!std::isfinite(perUnit) || !(perUnit > 0.0))
        return std::nullopt;
    return perUnit;
}

// The result is not held to any range: zero and negative numbers come back as they are, and the
// callers compare them with the size limits. At 300 pixels per inch 0.5 in gives 150 pixels; with
// 5 world units over 200 pixels, 3 world units give 200 * 3 / 5 = 120.
std::optional<double> UnitToPixels(double v, int unit, const MapScale& scale)
{
    if (!PixelsPerUnit(unit, scale))
        return std::nullopt;
    double p = v;
    switch (IsUnit(unit) ? unit : UNIT_PX) {
    case UNIT_IN: p = v * scale.resolution; break;
    case UNIT_CM: p = scale.resolution * v * kInchesPerCentimetre; break;
    case UNIT_MM: p = v / 10.0 * kInchesPerCentimetre * scale.resolution; break;
    case UNIT_WORLD: p = scale.mapUnit * v / scale.worldUnitValue; break;
    default: break;
    }
    // A finite scale can still overflow with a huge typed number, so the product is tested again.
    if (!std::isfinite(p))
        return std::nullopt;
    return p;
}

// The two decimals lose precision: 100 pixels at 300 per inch show as "0.33" in, which read back
// would be 99 pixels. ShowsStoredSize compares texts for this reason, so a change of format here
// affects it too.
wxString SizeText(int pixels, int unit, const MapScale& scale)
{
    // Tested before the scale, so a pixel size has a text even on a map whose scale is unusable.
    if (!IsUnit(unit) || unit == UNIT_PX)
        return wxString::Format("%d", pixels);
    if (!PixelsPerUnit(unit, scale))
        return wxString();
    const double p = pixels;
    double shown = p;
    switch (unit) {
    case UNIT_IN: shown = p / scale.resolution; break;
    case UNIT_CM: shown = p / scale.resolution / kInchesPerCentimetre; break;
    case UNIT_MM: shown = p / scale.resolution / kInchesPerCentimetre * 10.0; break;
    case UNIT_WORLD: shown = p * scale.worldUnitValue / scale.mapUnit; break;
    default: break;
    }
    return wxString::Format("%0.2f", shown);
}

// Keep means that UpdateToolBar does not touch the group, so what the user then sees depends on
// what was shown before.
Visibility VisibilityFor(bool buildingMode, BuildingType type, int shapeKind)
{
    constexpr Shown K = Shown::Keep, S = Shown::Show, H = Shown::Hide;
    constexpr Visibility kUnchanged {K, K, K, K, K, K, K};
    // sides, ratio, fixed size, width, height, separator 2, from centre
    constexpr Visibility kOutlines {H, S, S, S, S, S, S};
    // A polygon gets the sides field and the height group, while the ratio and the width group
    // disappear.
    constexpr Visibility kPolygon {S, H, S, H, S, S, S};
    // The joins differ from the outlines just in hiding the second separator and "From Center".
    constexpr Visibility kJoins {H, S, S, S, S, H, H};
    if (buildingMode) {
        switch (type) {
        case BUILDING_TYPE_RECTANGLE: case BUILDING_TYPE_ELLIPSE: case BUILDING_TYPE_COURTYARD: return kOutlines;
        case BUILDING_TYPE_POLYGON: return kPolygon;
        case BUILDING_TYPE_INTERSECT: case BUILDING_TYPE_DOUBLE_INTERSECT: case BUILDING_TYPE_MITER_INTERSECT:
        case BUILDING_TYPE_DOUBLE_MITER:
            return kJoins;
        default: return kUnchanged;   // the triangle, and templates the panel does not know
        }
    }
    // outside the building tool the separator and "From Center" stay as they are
    switch (shapeKind) {
    case 0: case 1: return {H, S, S, S, S, K, K};
    case 2: return {S, H, S, H, S, K, K};
    default: return kUnchanged;
    }
}

bool IsMiterJoin(BuildingType type)
{
    return type == BUILDING_TYPE_MITER_INTERSECT || type == BUILDING_TYPE_DOUBLE_MITER;
}

bool IsPlainJoin(BuildingType type)
{
    return type == BUILDING_TYPE_INTERSECT || type == BUILDING_TYPE_DOUBLE_INTERSECT;
}

// For a mitred join the width is raised to the height, or the height to the width when turned: 3:5
// becomes 5:5, and 5:3 stays unless turned. For a plain join the smaller part is raised to half
// the other, halves rounded down: unturned 3:9 becomes 4:9, turned 7:2 becomes 7:3. The 2LL keeps
// the doubling from overflowing an int.
void ApplyProportionRule(BuildingType type, bool rotated, int& w, int& h)
{
    if (IsMiterJoin(type)) {
        (rotated ? h : w) = std::max(w, h);
    } else if (IsPlainJoin(type)) {
        if (rotated)
            h = std::max(h, w / 2);
        else if (h > 2LL * w)
            w = h / 2;
    } else {
        w = std::clamp(w, kRatioMin, kRatioMax);
        h = std::clamp(h, kRatioMin, kRatioMax);
    }
    // The joins have no clamp of their own, so a zero or negative part is lifted to 1 here. Their
    // parts may end above 10.
    w = std::max(w, kRatioMin);
    h = std::max(h, kRatioMin);
}

// Works in doubles so that the caller truncates once, at the end: an unturned plain join of 100 by
// 225 gets the width 112.5, stored as 112. The joins are not clamped to the size limits here.
void ApplySizeRule(BuildingType type, bool rotated, double& w, double& h)
{
    if (IsMiterJoin(type)) {
        (rotated ? h : w) = std::max(w, h);
    } else if (IsPlainJoin(type)) {
        if (rotated)
            h = std::max(h, w * 0.5);
        else
            w = std::max(w, h * 0.5);
    } else {
        w = std::clamp(w, double(kSizeMin), double(kSizeMax));
        h = std::clamp(h, double(kSizeMin), double(kSizeMax));
    }
}

// Changes just the part being left, where ApplyProportionRule may raise one particular side. The
// same tie therefore becomes a lower bound for one field and an upper bound for the other.
// Unturned mitred join: width 4 against a stored height 6 becomes 6, and height 8 against a stored
// width 5 becomes 5. Unturned plain join with 7 stored for the other part: the width is at least
// 3, the height at most 14.
int ConstrainRatioPart(BuildingType type, bool rotated, bool widthField, int v, int other)
{
    // the width field's directions; the height field's are the reverse
    const bool atMost = rotated == widthField;
    if (IsMiterJoin(type))
        v = atMost ? std::min(v, other) : std::max(v, other);
    else if (IsPlainJoin(type))
        v = atMost ? std::min(v, Saturate(2LL * other)) : std::max(v, other / 2);
    else
        return std::clamp(v, kRatioMin, kRatioMax);
    // Comes after the tie, because an upper bound taken from a stored 0 would otherwise give 0.
    return std::max(v, kRatioMin);
}

// The pixel counterpart of ConstrainRatioPart. The half is an integer division, so a stored 25
// demands at least 12, not 12.5; the doubling is done in double and cannot overflow an int.
double ConstrainSize(BuildingType type, bool rotated, bool widthField, double p, int other)
{
    const bool atMost = rotated == widthField;
    if (IsMiterJoin(type))
        p = atMost ? std::min(p, double(other)) : std::max(p, double(other));
    else if (IsPlainJoin(type))
        p = atMost ? std::min(p, 2.0 * other) : std::max(p, double(other / 2));
    return std::max(p, double(kSizeMin));
}

}  // namespace MapShape

using namespace MapShape;

wxIMPLEMENT_DYNAMIC_CLASS(CMapShapePanel, wxPanel);

wxBEGIN_EVENT_TABLE(CMapShapePanel, wxPanel)
    EVT_TEXT(CMapShapePanel::ID_SIDES, CMapShapePanel::OnSidesEditTextUpdated)
    EVT_CHECKBOX(CMapShapePanel::ID_RATIO_CHECK, CMapShapePanel::OnProportionsCheckClick)
    EVT_TEXT(CMapShapePanel::ID_RATIO_WIDTH, CMapShapePanel::OnWidthEditTextUpdated)
    EVT_TEXT(CMapShapePanel::ID_RATIO_HEIGHT, CMapShapePanel::OnHeightEditTextUpdated)
    EVT_CHECKBOX(CMapShapePanel::ID_SIZE_CHECK, CMapShapePanel::OnFixedsizeCheckClick)
    EVT_TEXT(CMapShapePanel::ID_SIZE_WIDTH, CMapShapePanel::OnSizewidthEditTextUpdated)
    EVT_CHOICE(CMapShapePanel::ID_WIDTH_UNIT, CMapShapePanel::OnSizewidthUnitComboSelected)
    EVT_TEXT(CMapShapePanel::ID_SIZE_HEIGHT, CMapShapePanel::OnSizeheightEditTextUpdated)
    EVT_CHOICE(CMapShapePanel::ID_HEIGHT_UNIT, CMapShapePanel::OnSizeheightUnitComboSelected)
    EVT_CHECKBOX(CMapShapePanel::ID_CENTER_CHECK, CMapShapePanel::OnCenterCheckClick)
wxEND_EVENT_TABLE()

CMapShapePanel::CMapShapePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// The window must exist before CreateControls, since the controls are made as its children. A
// panel built with the default constructor has no controls until this is called.
bool CMapShapePanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    SetExtraStyle(0);
    wxPanel::Create(parent, id, pos, size, style, "panel");
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    return true;
}

void CMapShapePanel::CreateControls()
{
    SetName("Map Shape Panel");
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);

    auto label = [this](int id, const wxString& text) { return new wxStaticText(this, id, text); };
    auto field = [this](int id, int width) {
        return new wxComboSlider(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), wxTE_PROCESS_ENTER,
                                 wxDefaultValidator, "comboBox");
    };
    auto check = [this](int id, const wxString& text) {
        auto* box = new wxCheckBox(this, id, text);
        box->SetValue(false);
        return box;
    };
    auto units = [this](int id) {
        return new wxChoice(this, id, wxDefaultPosition, wxSize(60, -1), 0, nullptr, 0, wxDefaultValidator, "choice");
    };
    auto line = [this] { return new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL); };

    // Each slot of the Control enum has to be filled here, because the loop below and
    // UpdateToolBar use the pointers without a null check. The creation order also sets the tab
    // order.
    wxWindow** c = m_controls;
    c[SIDES_LABEL] = label(ID_SIDES_LABEL, _("Sides:"));
    c[SIDES] = field(ID_SIDES, 50);
    c[RATIO_CHECK] = check(ID_RATIO_CHECK, _("Fixed Ratio"));
    c[RATIO_WIDTH_LABEL] = label(ID_RATIO_WIDTH_LABEL, "W:");
    c[RATIO_WIDTH] = field(ID_RATIO_WIDTH, 50);
    c[RATIO_HEIGHT_LABEL] = label(ID_RATIO_HEIGHT_LABEL, "H:");
    c[RATIO_HEIGHT] = field(ID_RATIO_HEIGHT, 50);
    c[SEPARATOR1] = line();
    c[SIZE_CHECK] = check(ID_SIZE_CHECK, _("Fixed Size"));
    c[FIXED_WIDTH_LABEL] = label(ID_SIZE_WIDTH_LABEL, "W:");
    c[FIXED_WIDTH] = field(ID_SIZE_WIDTH, 70);
    c[WIDTH_UNIT] = units(ID_WIDTH_UNIT);
    c[FIXED_HEIGHT_LABEL] = label(ID_SIZE_HEIGHT_LABEL, "H:");
    c[FIXED_HEIGHT] = field(ID_SIZE_HEIGHT, 70);
    c[HEIGHT_UNIT] = units(ID_HEIGHT_UNIT);
    c[SEPARATOR2] = line();
    c[CENTER_CHECK] = check(ID_CENTER_CHECK, _("From Center"));
    // The sizer order is the enum order, so moving an enumerator moves its control in the row.
    for (int i = 0; i < CONTROL_COUNT; ++i) {
        const bool separator = i == SEPARATOR1 || i == SEPARATOR2;
        sizer->Add(c[i], 0, separator ? wxEXPAND | wxLEFT | wxRIGHT : wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    }

    // The same limits are tested again by the handlers for what is typed.
    const struct {
        Control field;
        int min, max;
    } ranges[] = {{SIDES, kSidesMin, kSidesMax},        {RATIO_WIDTH, kRatioMin, kRatioMax},
                  {RATIO_HEIGHT, kRatioMin, kRatioMax}, {FIXED_WIDTH, kSizeMin, kSizeMax},
                  {FIXED_HEIGHT, kSizeMin, kSizeMax}};
    for (const auto& r : ranges) {
        // Bound on each field because focus events do not propagate to the parent window; an entry
        // in the panel's event table would not see them.
        Field(r.field)->Bind(wxEVT_KILL_FOCUS, &CMapShapePanel::OnKillFocus, this);
        Field(r.field)->SetRange(r.min, r.max);
        Field(r.field)->SetUnits(wxEmptyString);
    }
    // The index of an entry is the stored SizeUnit value, so the names must be appended in the
    // order of that enum.
    for (Control choice : {WIDTH_UNIT, HEIGHT_UNIT}) {
        for (const char* name : kUnitNames)
            static_cast<wxChoice*>(c[choice])->Append(name);
        FitToEntries(static_cast<wxChoice*>(c[choice]));
    }
    // Last, since it needs the controls and the unit entries in place.
    UpdateToolBar();
}

wxComboSlider* CMapShapePanel::Field(Control control) const
{
    return static_cast<wxComboSlider*>(m_controls[control]);
}

// The map values must be in place before UpdateToolBar, which turns the stored pixels into text
// with them.
void CMapShapePanel::SetToolBar(const CToolSettings& settings, double resolution, double worldUnitValue,
                                double mapUnit)
{
    SetToolSettings(settings);
    SetMapValues(resolution, worldUnitValue, mapUnit);
    UpdateToolBar();
}

std::optional<double> CMapShapePanel::FieldPixels(Control field, int unit) const
{
    return UnitToPixels(TypedDoubleEitherPoint(Field(field)->GetValue()), unit, m_scale);
}

// Relies on the field having been written with the current m_scale. If the resolution went from
// 300 to 600 without UpdateToolBar, a field still showing "0.50" in for 150 pixels would no longer
// match "0.25" and would read as a new size of 300 pixels. In a unit without a size the stored
// text is empty, so an empty field counts as unchanged.
bool CMapShapePanel::ShowsStoredSize(Control field, int stored, int unit) const
{
    // A size shown in a unit other than pixels is rounded to two decimals: read back, that text
    // would be a slightly different size, so the shown text itself stands for the stored one.
    return Field(field)->GetValue() == SizeText(stored, unit, m_scale);
}

void CMapShapePanel::ShowSize(Control field, int pixels, int unit)
{
    Field(field)->ChangeValue(SizeText(pixels, unit, m_scale));
}

// One-way: it reads the record and leaves it unchanged. The texts go in through ChangeValue, which
// by wx convention sends no text event, so showing a record does not come back as an edit.
void CMapShapePanel::UpdateToolBar()
{
    // Lets the setters and this method be called on a panel that has not been created yet.
    if (m_controls[SIDES] == nullptr)
        return;
    const CToolSettings& s = m_settings;
    static_cast<wxCheckBox*>(m_controls[CENTER_CHECK])->SetValue(s.FromCenter);
    auto selectUnit = [this](Control choice, int unit) {
        // An unknown unit is shown as px, in step with SizeText, while the record keeps its value.
        static_cast<wxChoice*>(m_controls[choice])->SetSelection(unit >= 0 && unit < UNIT_COUNT ? unit : UNIT_PX);
    };
    selectUnit(WIDTH_UNIT, s.FixedWidthUnit);
    selectUnit(HEIGHT_UNIT, s.FixedHeightUnit);

    Field(SIDES)->ChangeValue(wxString::Format("%d", s.PolygonSides));
    Field(RATIO_WIDTH)->ChangeValue(wxString::Format("%d", s.ProportionWidth));
    Field(RATIO_HEIGHT)->ChangeValue(wxString::Format("%d", s.ProportionHeight));
    ShowSize(FIXED_WIDTH, s.FixedWidth, s.FixedWidthUnit);
    ShowSize(FIXED_HEIGHT, s.FixedHeight, s.FixedHeightUnit);

    static_cast<wxCheckBox*>(m_controls[RATIO_CHECK])->SetValue(s.KeepProportions);
    for (Control c : {RATIO_WIDTH, RATIO_HEIGHT})
        m_controls[c]->Enable(s.KeepProportions);
    static_cast<wxCheckBox*>(m_controls[SIZE_CHECK])->SetValue(s.FixedSize);
    for (Control c : {FIXED_WIDTH, WIDTH_UNIT, FIXED_HEIGHT, HEIGHT_UNIT})
        m_controls[c]->Enable(s.FixedSize);

    // The building type counts just in building mode; otherwise the record's ShapeKind decides.
    const Visibility v = VisibilityFor(m_buildingMode, m_buildingType, s.ShapeKind);
    auto apply = [this](Shown shown, std::initializer_list<Control> group) {
        if (shown == Shown::Keep)
            return;
        for (Control c : group)
            m_controls[c]->Show(shown == Shown::Show);
    };
    apply(v.sides, {SIDES_LABEL, SIDES});
    apply(v.ratio, {RATIO_CHECK, RATIO_WIDTH_LABEL, RATIO_WIDTH, RATIO_HEIGHT_LABEL, RATIO_HEIGHT});
    apply(v.fixedSize, {SIZE_CHECK});
    apply(v.sizeWidth, {FIXED_WIDTH_LABEL, FIXED_WIDTH, WIDTH_UNIT});
    apply(v.sizeHeight, {FIXED_HEIGHT_LABEL, FIXED_HEIGHT, HEIGHT_UNIT});
    apply(v.separator2, {SEPARATOR2});
    apply(v.fromCenter, {CENTER_CHECK});

    // the bar sizes the panel by its best size, which follows the controls shown
    InvalidateBestSize();
    Layout();
    GetSizer()->Fit(this);
}

// The event is queued, so the parent handles it after the current handler has returned. The record
// must therefore be complete before the call.
void CMapShapePanel::SendSettingsUpdate()
{
    wxWindow* parent = GetParent();
    if (parent == nullptr)
        return;
    // On the heap because it has to outlive this call until the queued event is handled.
    auto* holder = new TToolSettingsHolder<CToolSettings>(m_settings);
    parent->GetEventHandler()->AddPendingEvent(MakeSettingsEvent(holder, 0, GetId()));
}

// Colours the children that exist at the moment of the call, so it has to come after Create.
void CMapShapePanel::SetAppColorTheme(AppColorTheme theme)
{
    const bool dark = theme == APP_THEME_DARK;
    SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(dark ? g_darkFrameBackgroundColor : g_unsetColor);
        child->SetForegroundColour(dark ? g_darkWindowForegroundColor : g_unsetColor);
    }
    Refresh(true);
}

// ---------------------------------------------------------------- typing

void CMapShapePanel::OnSidesEditTextUpdated(wxCommandEvent&)
{
    const int v = TypedInt(Field(SIDES)->GetValue());
    // Halfway through typing "10" the text is "1", which is out of range and leaves the record
    // alone. The comparison with the stored value keeps an unchanged number from being posted
    // again.
    if (v >= kSidesMin && v <= kSidesMax && v != m_settings.PolygonSides) {
        m_settings.PolygonSides = v;
        SendSettingsUpdate();
    }
}

void CMapShapePanel::OnWidthEditTextUpdated(wxCommandEvent&)
{
    const int v = TypedInt(Field(RATIO_WIDTH)->GetValue());
    // Only the range 1..10 is checked while typing; the other part is not consulted.
    if (v >= kRatioMin && v <= kRatioMax && v != m_settings.ProportionWidth) {
        m_settings.ProportionWidth = v;
        SendSettingsUpdate();
    }
}

void CMapShapePanel::OnHeightEditTextUpdated(wxCommandEvent&)
{
    const int v = TypedInt(Field(RATIO_HEIGHT)->GetValue());
    if (v >= kRatioMin && v <= kRatioMax && v != m_settings.ProportionHeight) {
        m_settings.ProportionHeight = v;
        SendSettingsUpdate();
    }
}

// Takes the record's own member by reference, so the new size is already in m_settings when it is
// posted.
void CMapShapePanel::SizeTyped(Control field, int& stored, int unit)
{
    if (ShowsStoredSize(field, stored, unit))
        return;
    const std::optional<double> p = FieldPixels(field, unit);
    // The limits are tested before truncation: 1000.5 pixels are refused, while 10.9 are accepted
    // and stored as 10.
    if (!p || *p == double(stored) || *p < kSizeMin || *p > kSizeMax)
        return;
    stored = TruncToInt(*p);
    SendSettingsUpdate();
}

void CMapShapePanel::OnSizewidthEditTextUpdated(wxCommandEvent&)
{
    SizeTyped(FIXED_WIDTH, m_settings.FixedWidth, m_settings.FixedWidthUnit);
}

void CMapShapePanel::OnSizeheightEditTextUpdated(wxCommandEvent&)
{
    SizeTyped(FIXED_HEIGHT, m_settings.FixedHeight, m_settings.FixedHeightUnit);
}

// ---------------------------------------------------------------- choices and checks

void CMapShapePanel::UnitChosen(Control field, Control choice, int& unit, int stored)
{
    // Only the unit changes, the pixel size stays: 150 pixels become "0.50" when in is chosen at
    // 300 pixels per inch. The unit is a reference into m_settings and must be set before the
    // record is posted.
    unit = static_cast<wxChoice*>(m_controls[choice])->GetSelection();
    // written quietly: the rounded text read back would be another size
    ShowSize(field, stored, unit);
    SendSettingsUpdate();
}

void CMapShapePanel::OnSizewidthUnitComboSelected(wxCommandEvent&)
{
    UnitChosen(FIXED_WIDTH, WIDTH_UNIT, m_settings.FixedWidthUnit, m_settings.FixedWidth);
}

void CMapShapePanel::OnSizeheightUnitComboSelected(wxCommandEvent&)
{
    UnitChosen(FIXED_HEIGHT, HEIGHT_UNIT, m_settings.FixedHeightUnit, m_settings.FixedHeight);
}

void CMapShapePanel::OnProportionsCheckClick(wxCommandEvent&)
{
    // Fixed ratio and fixed size exclude each other, so switching one on switches the other off;
    // switching one off leaves the other alone.
    if (static_cast<wxCheckBox*>(m_controls[RATIO_CHECK])->GetValue()) {
        m_settings.KeepProportions = true;
        m_settings.FixedSize = false;
    } else {
        m_settings.KeepProportions = false;
    }
    // Read from the fields and not from the record, so text that was refused while typing is
    // settled too: outside the joins "25" becomes 10. This happens on switching off as well.
    int w = TypedInt(Field(RATIO_WIDTH)->GetValue());
    int h = TypedInt(Field(RATIO_HEIGHT)->GetValue());
    ApplyProportionRule(m_buildingType, m_buildingRotate, w, h);
    m_settings.ProportionWidth = w;
    m_settings.ProportionHeight = h;
    // Rewrites the fields with the settled numbers and enables or disables both groups, since the
    // click may have changed both checks.
    UpdateToolBar();
    SendSettingsUpdate();
}

void CMapShapePanel::OnFixedsizeCheckClick(wxCommandEvent&)
{
    if (static_cast<wxCheckBox*>(m_controls[SIZE_CHECK])->GetValue()) {
        m_settings.FixedSize = true;
        m_settings.KeepProportions = false;
    } else {
        m_settings.FixedSize = false;
    }
    // a field that shows its stored size, or whose unit has no size on this map, keeps that size
    auto pixels = [this](Control field, int stored, int unit) {
        if (ShowsStoredSize(field, stored, unit))
            return double(stored);
        return FieldPixels(field, unit).value_or(double(stored));
    };
    // Each size is read with its own unit, so the rule compares pixels with pixels even when width
    // and height are typed in different units.
    double w = pixels(FIXED_WIDTH, m_settings.FixedWidth, m_settings.FixedWidthUnit);
    double h = pixels(FIXED_HEIGHT, m_settings.FixedHeight, m_settings.FixedHeightUnit);
    ApplySizeRule(m_buildingType, m_buildingRotate, w, h);
    m_settings.FixedWidth = TruncToInt(w);
    m_settings.FixedHeight = TruncToInt(h);
    UpdateToolBar();
    SendSettingsUpdate();
}

void CMapShapePanel::OnCenterCheckClick(wxCommandEvent&)
{
    m_settings.FromCenter = static_cast<wxCheckBox*>(m_controls[CENTER_CHECK])->GetValue();
    SendSettingsUpdate();
}

// ---------------------------------------------------------------- leaving a field

void CMapShapePanel::RatioLeft(Control field, bool widthField)
{
    // Settles text that differs from the record. Typing "25" stores 2 at the first digit and
    // refuses 25; on leaving, 25 is outside the joins clamped to 10 and written back to the field.
    int& stored = widthField ? m_settings.ProportionWidth : m_settings.ProportionHeight;
    const int other = widthField ? m_settings.ProportionHeight : m_settings.ProportionWidth;
    const int v = TypedInt(Field(field)->GetValue());
    if (v == stored)
        return;
    stored = MapShape::ConstrainRatioPart(m_buildingType, m_buildingRotate, widthField, v, other);
    Field(field)->ChangeValue(wxString::Format("%d", stored));
    SendSettingsUpdate();
}

// At 300 pixels per inch "0.01" in is 3 pixels, which outside the joins becomes 10 and is shown as
// "0.03". The next time the field is left, that text equals the stored size's text and the 10
// stays, although 0.03 in would read as 9 pixels.
void CMapShapePanel::SizeLeft(Control field, bool widthField)
{
    int& stored = widthField ? m_settings.FixedWidth : m_settings.FixedHeight;
    const int other = widthField ? m_settings.FixedHeight : m_settings.FixedWidth;
    const int unit = widthField ? m_settings.FixedWidthUnit : m_settings.FixedHeightUnit;
    if (ShowsStoredSize(field, stored, unit))
        return;
    // text in a unit this map gives no size reads as nothing, like unreadable text
    const double p = FieldPixels(field, unit).value_or(0.0);
    if (p == double(stored))
        return;
    stored = TruncToInt(MapShape::ConstrainSize(m_buildingType, m_buildingRotate, widthField, p, other));
    ShowSize(field, stored, unit);
    SendSettingsUpdate();
}

void CMapShapePanel::OnKillFocus(wxFocusEvent& event)
{
    // Without Skip the control's own focus handling would not run.
    event.Skip();
    switch (event.GetId()) {
    case ID_SIDES:
    {
        const int v = TypedInt(Field(SIDES)->GetValue());
        if (v != m_settings.PolygonSides) {
            // Leaving the field with "1" gives 3 sides and with "12" gives 10.
            m_settings.PolygonSides = std::clamp(v, kSidesMin, kSidesMax);
            Field(SIDES)->ChangeValue(wxString::Format("%d", m_settings.PolygonSides));
            SendSettingsUpdate();
        }
        break;
    }
    case ID_RATIO_WIDTH: RatioLeft(RATIO_WIDTH, true); break;
    case ID_RATIO_HEIGHT: RatioLeft(RATIO_HEIGHT, false); break;
    case ID_SIZE_WIDTH: SizeLeft(FIXED_WIDTH, true); break;
    case ID_SIZE_HEIGHT: SizeLeft(FIXED_HEIGHT, false); break;
    default: break;
    }
}
