#include "panels/overland/TravelRoutePropPanel.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/LineStyleCombo.h"
#include "panels/annotation/LinePropPanel.h"
#include "panels/common/PanelBits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CTravelroutePropPanel, wxPanel);

namespace {

enum : int {
    ID_BLOCK = 15500,
    ID_COLOR = 15503,
    ID_SIZE,
    ID_OPACITY,
    ID_CAP_SIZE,
    ID_END_CAP,
    ID_STYLE
};

} // namespace

CTravelroutePropPanel::CTravelroutePropPanel() : TPropPanel(ITEM_TRAVEL_ROUTE) {}

bool CTravelroutePropPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                   long style)
{
    return CreatePanel(parent, id, pos, size, style);
}

void CTravelroutePropPanel::CreateControls()
{
    CPropPanelCore& core = m_core;
    using L = CPropPanelCore;
    core.sendNeedsParent = false;
    core.themeDepth = 2;

    wxFlexGridSizer* grid = nullptr;
    wxSizer* top = core.BuildFrame(ID_BLOCK, &grid);
    CLineStyleCombo* style = CLinePropPanel::MakeStyleCombo(this, ID_STYLE);
    grid->Add(L::MakeLabel(this, "Style"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(style, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    wxColourPickerInvalidCtrl* color = core.MakeColour(this, ID_COLOR);
    grid->Add(L::MakeLabel(this, "Color"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(color, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(sizeRow, 0, wxLEFT | wxRIGHT, 5);
    wxComboSlider* size = core.MakeNumber(this, ID_SIZE, 65, 1, 20, "px");
    wxComboSlider* opacity = core.MakeNumber(this, ID_OPACITY, 65, 10, 100, "%");
    L::AddCells(sizeRow, {L::MakeLabel(this, "Size"), size});
    sizeRow->Add(5, 5, 0, wxALL, 0);
    L::AddCells(sizeRow, {L::MakeLabel(this, "Opacity"), opacity});

    auto* caps = new wxStaticBoxSizer(wxVERTICAL, this, _("Caps"));
    top->Add(caps, 0, wxEXPAND | wxALL, 5);
    wxWindow* box = caps->GetStaticBox();
    auto* capGrid = new wxFlexGridSizer(2, 0, 0);
    caps->Add(capGrid, 0, wxALL, 0);
    wxComboSlider* capSize = core.MakeNumber(box, ID_CAP_SIZE, 65, 1, 3, wxEmptyString);
    auto* endCap = new wxChoice(box, ID_END_CAP);
    L::AddCells(capGrid, {L::MakeLabel(box, "Size"), capSize, L::MakeLabel(box, "Style"), endCap});
    CLinePropPanel::AppendCaps(endCap);
    // a new panel shows the default style and end cap
    style->SetSelection(int(m_properties.m_lineStyle));
    endCap->SetSelection(int(m_properties.m_endCap));

    // ---- the record behind the controls
    using R = CSearouteProperties;
    R& r = m_properties;
    const auto number = [](wxComboSlider* control, double min, double max, const char* format, auto value,
                           auto store, std::function<bool()> flagged, bool rewriteSame) {
        PanelNumberField field{control, min,   max,   format, NumberRead::Integer, true, RangeBox::InvalidValue,
                               value,   store, flagged};
        field.rewriteSame = rewriteSame;
        return field;
    };
    core.numbers = {
        number(size, 1, 20, "%d px", [&r] { return double(r.m_size); },
               [&r](double v) { r.m_size = int(v), r.m_flags |= R::FLAG_SIZE; }, FlagBit(r.m_flags, R::FLAG_SIZE),
               true),
        number(opacity, 10, 100, "%d%%", [&r] { return double(r.m_opacity); },
               [&r](double v) { r.m_opacity = int(v), r.m_flags |= R::FLAG_OPACITY; },
               FlagBit(r.m_flags, R::FLAG_OPACITY), true),
        number(capSize, 1, 3, "%d", [&r] { return double(r.m_capSize); },
               [&r](double v) { r.m_capSize = int(v), r.m_flags |= R::FLAG_CAP_SIZE; },
               FlagBit(r.m_flags, R::FLAG_CAP_SIZE), false),
    };
    core.choices = {
        {style, style, [&r] { return int(r.m_lineStyle); },
         [&r](int v) { r.m_lineStyle = OutlineStyle(v), r.m_flags |= R::FLAG_LINE_STYLE; },
         FlagBit(r.m_flags, R::FLAG_LINE_STYLE)},
        {endCap, endCap, [&r] { return int(r.m_endCap); },
         [&r](int v) { r.m_endCap = LineToolCap(v), r.m_flags |= R::FLAG_END_CAP; },
         FlagBit(r.m_flags, R::FLAG_END_CAP)},
    };
    core.colours = {
        {color, [&r] { return r.m_color; }, [&r](Gdiplus::Color c) { r.m_color = c, r.m_flags |= R::FLAG_COLOR; },
         FlagBit(r.m_flags, R::FLAG_COLOR)},
    };
    core.topLevel = {style, color, size, opacity, capSize, endCap};
    core.Finish();
}
