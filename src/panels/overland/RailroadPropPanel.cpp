#include "panels/overland/RailroadPropPanel.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>

#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRailroadPropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 13300,
    ID_STYLE = 13303,
    ID_COLOR,
    ID_SIZE,
    ID_OPACITY,
    ID_SPACING = 13308,
    ID_AUTO
};

// Internal names of the track styles in RailroadStyle order; the combo draws samples instead.
const char* const kStyleEntries[] = {"RRSingle",      "RRMulti",      "RRNarrowSingle", "RRNarrowMulti",
                                     "RRLightStreet", "RRDarkStreet", "RRSubway"};

} // namespace

CRailroadPropPanel::CRailroadPropPanel() : TPropPanel(ITEM_RAILROAD)
{
    m_core.disabledSaveImage = false;
}

bool CRailroadPropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CRailroadPropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &grid);
    m_style = new CLineStyleCombo(this, ID_STYLE, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0, nullptr,
                                  wxCB_READONLY);
    grid->Add(L::MakeLabel(this, "Style"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(m_style, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    grid->Add(L::MakeLabel(this, "Color"), 0, wxALIGN_CENTER | wxALL, 5);
    grid->Add(color, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 65, 6, 40, "px");
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});
    sizeRow->Add(1, 5, 0, wxALL, 0);
    L::AddCells(sizeRow, {L::MakeLabel(this, "Opacity"), opacity});

    auto* spacingRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(spacingRow, 0, wxLEFT | wxRIGHT, 5);
    m_spacingLabel = L::MakeLabel(this, "Crosstie Spacing");
    m_spacing = core.MakeNumber(this, ID_SPACING, 65, 10, 100, "px");
    m_auto = new wxCheckBox(this, ID_AUTO, _("Auto"), wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
    L::AddCells(spacingRow, {m_spacingLabel, m_spacing, m_auto});

    m_style->SetLinesType(CLineStyleCombo::LINES_TYPE_RAILROAD);
    for (const char* entry : kStyleEntries)
        m_style->Append(entry);

    // ---- the record behind the controls
    using R = CRailroadProperties;
    R& r = m_properties;
    const auto number = [](wxComboSlider* control, double min, double max, const char* format, auto value,
                           auto store, std::function<bool()> flagged) {
        return PanelNumberField{control, min,   max,   format, NumberRead::Integer, true, RangeBox::Veltrana,
                                value,   store, flagged};
    };
    core.numbers = {
        number(size, 6, 40, "%d px", [&r] { return double(r.m_size); },
               [&r](double v) { r.m_size = int(v), r.m_flags |= R::FLAG_SIZE; }, FlagBit(r.m_flags, R::FLAG_SIZE)),
        number(opacity, 10, 100, "%d%%", [&r] { return double(r.m_opacity); },
               [&r](double v) { r.m_opacity = int(v), r.m_flags |= R::FLAG_OPACITY; },
               FlagBit(r.m_flags, R::FLAG_OPACITY)),
        number(m_spacing, 10, 100, "%d px", [&r] { return double(r.m_crossTieSpacing); },
               [&r](double v) { r.m_crossTieSpacing = int(v), r.m_flags |= R::FLAG_CROSS_TIE_SPACING; },
               FlagBit(r.m_flags, R::FLAG_CROSS_TIE_SPACING)),
    };
    core.choices = {
        {m_style, m_style, [&r] { return int(r.m_style); },
         [&r](int v) { r.m_style = RailroadStyle(v), r.m_flags |= R::FLAG_STYLE; }, FlagBit(r.m_flags, R::FLAG_STYLE),
         [this] { ArrangeTies(); }},
    };
    core.colours = {
        {color, [&r] { return r.m_color; }, [&r](Gdiplus::Color c) { r.m_color = c, r.m_flags |= R::FLAG_COLOR; },
         FlagBit(r.m_flags, R::FLAG_COLOR)},
    };
    core.checks = {
        {m_auto, {}, [&r] { return r.m_autoSpacing; },
         [&r](bool v) { r.m_autoSpacing = v, r.m_flags |= R::FLAG_AUTO_SPACING; },
         FlagBit(r.m_flags, R::FLAG_AUTO_SPACING), -1, false, [this] { ArrangeTies(); }},
    };
    core.topLevel = {m_style, color, size, opacity, m_spacing, m_auto};
    core.Finish();

    m_auto->Set3StateValue(m_properties.m_autoSpacing ? wxCHK_CHECKED : wxCHK_UNCHECKED);
    ArrangeTies();
    m_style->SetSelection(int(m_properties.m_style));
}

void CRailroadPropPanel::ArrangeTies()
{
    // The style the record holds decides, whether or not the selection agrees on it.
    if (m_properties.m_style == RAILROAD_STYLE_SUBWAY) {
        m_spacing->Enable(false);
        m_spacingLabel->Enable(false);
        m_auto->Enable(false);
        return;
    }
    m_auto->Enable(true);
    // Undetermined (the selection disagrees) leaves the spacing open to typing.
    const bool automatic =
        (m_properties.m_flags & CRailroadProperties::FLAG_AUTO_SPACING) != 0 && m_properties.m_autoSpacing;
    m_spacing->Enable(!automatic);
    m_spacingLabel->Enable(!automatic);
}

void CRailroadPropPanel::UpdateProperties()
{
    m_core.Display();
    ArrangeTies();
}
