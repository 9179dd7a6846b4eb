/*
 * Asks how a shapefile is to be imported and keeps the answers for the caller to read after the
 * dialog ends. Construction builds the controls; the caller then passes in the file's bounds and
 * shape type, whether a map is open, and that map's size. Text written to the percentage and
 * offset fields, by the user or by the code, raises text events, and their handlers keep the scale
 * and offsets in step with the fields. OK checks the scale, takes the chosen kind and ends the
 * modal loop.
 */
#include "dialogs/io/ImportShapeDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include "app/AppMessages.h"
#include "archive/settings/AppTheme.h"
#include "dialogs/io/ImportItemKinds.h"

namespace {
// Only controls with an entry in the event table need an id here; the read-only fields use
// wxID_ANY.
enum {
    ID_SHP_IMPORT_CHOICE = 10531,
    ID_SHP_IMPORT_NEW_MAP,
    ID_SHP_IMPORT_CURRENT_MAP,
    ID_SHP_IMPORT_CUSTOM,
    ID_SHP_IMPORT_PERCENT,
    ID_SHP_IMPORT_FIT,
    ID_SHP_IMPORT_X_OFFSET,
    ID_SHP_IMPORT_Y_OFFSET,
};

// The first name of each list becomes the default choice. These are translation keys: the list
// shows their translations, and it is the translated text that GetItemType later passes to
// ImportKindFromName.
const char* const kAreaKinds[] = {"Landmass", "Region", "Water", "Boundary"};
const char* const kLineKinds[] = {"River", "Road", "Railroad", "Travel Route", "Path", "Stream"};

// The longer side of the map the dialog opens on: a file in degrees (a whole country, the world)
// then fills a map one can work on rather than a few pixels of it.
constexpr double kOpeningMapSide = 2000.0;

// The whole part of a side, then scaled by the whole percentage, both in double: the file's
// bounds may be of any size.
double ScaledSide(float side, int percent)
{
    // Truncating first matters for small sides: 10.9 at 150 percent gives 10 * 1.5 = 15, not
    // 16.35.
    return std::trunc(double(side)) * percent / 100.0;
}

// The whole percentage at which the bounds' longer side fills the opening map, at least 1; 100
// when the bounds have no finite extent.
int OpeningPercent(const Gdiplus::RectF& bounds)
{
    const double side = std::max(double(bounds.Width), double(bounds.Height));
    if (!std::isfinite(side) || side <= 0.0)
        return 100;
    // Bounds of 360 by 180 give 200000 / 360 = 555.55, so 555 percent and a map of 1998 by 999.
    // Rounding down keeps the longer side within the opening size. A side of 1000000 gives 0.2,
    // floored to 0 and raised to 1. Clamping happens in double, before the conversion to int.
    const double percent = std::floor(100.0 * kOpeningMapSide / side);
    return int(std::clamp(percent, 1.0, kImportLargestPercent));
}
} // namespace

// Cancel has no entry and is left to wxDialog. The entry for OK takes the place of wxDialog's own
// handling, so OnButtonClick has to end the dialog itself.
wxBEGIN_EVENT_TABLE(CImportShapeDlg, wxDialog)
    EVT_CHOICE(ID_SHP_IMPORT_CHOICE, CImportShapeDlg::OnChoiceSelected)
    EVT_RADIOBUTTON(ID_SHP_IMPORT_NEW_MAP, CImportShapeDlg::OnRadiobuttonSelected)
    EVT_RADIOBUTTON(ID_SHP_IMPORT_CURRENT_MAP, CImportShapeDlg::OnRadiobutton1Selected)
    EVT_RADIOBUTTON(ID_SHP_IMPORT_CUSTOM, CImportShapeDlg::OnRadiobutton2Selected)
    EVT_TEXT(ID_SHP_IMPORT_PERCENT, CImportShapeDlg::OnTextctrl2TextUpdated)
    EVT_RADIOBUTTON(ID_SHP_IMPORT_FIT, CImportShapeDlg::OnRadiobutton3Selected)
    EVT_TEXT(ID_SHP_IMPORT_X_OFFSET, CImportShapeDlg::OnTextctrl5TextUpdated)
    EVT_TEXT(ID_SHP_IMPORT_Y_OFFSET, CImportShapeDlg::OnTextctrl6TextUpdated)
    EVT_BUTTON(wxID_OK, CImportShapeDlg::OnButtonClick)
wxEND_EVENT_TABLE()

CImportShapeDlg::CImportShapeDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                                 const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    // The theme must already be stored at this point, because Create leads through CreateControls
    // to ApplyColorTheme, which reads it.
    Create(parent, id, caption, pos, size, style);
}

bool CImportShapeDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Command events not handled here stop at the dialog instead of travelling on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // This fits the window to its controls whatever size was passed in, so centring has to come
    // afterwards.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CImportShapeDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(new wxStaticText(this, wxID_STATIC, _("Note: SHP import functionality is in Alpha")), 0,
             wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* kindSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Item Type"));
    top->Add(kindSizer, 0, wxGROW | wxALL, 5);
    m_kindChoice = new wxChoice(kindSizer->GetStaticBox(), ID_SHP_IMPORT_CHOICE);
    kindSizer->Add(m_kindChoice, 0, wxGROW | wxALL, 5);

    auto* targetSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Target"));
    wxStaticBox* targetBox = targetSizer->GetStaticBox();
    top->Add(targetSizer, 0, wxGROW | wxALL, 5);
    // wxRB_GROUP starts a group, so the target pair and the Custom and Fit pair further down are
    // switched independently.
    m_newMapButton = new wxRadioButton(targetBox, ID_SHP_IMPORT_NEW_MAP, _("New Map"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    targetSizer->Add(m_newMapButton, 0, wxALL, 5);
    m_currentMapButton = new wxRadioButton(targetBox, ID_SHP_IMPORT_CURRENT_MAP, _("Current Map"));
    targetSizer->Add(m_currentMapButton, 0, wxALL, 5);

    auto* scaleSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Scale"));
    wxStaticBox* scaleBox = scaleSizer->GetStaticBox();
    top->Add(scaleSizer, 0, wxGROW | wxALL, 5);
    auto* sizeRow = new wxBoxSizer(wxHORIZONTAL);
    scaleSizer->Add(sizeRow, 0, wxGROW | wxALL, 5);
    sizeRow->Add(new wxStaticText(scaleBox, wxID_STATIC, _("Width:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_widthField = new wxTextCtrl(scaleBox, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), wxTE_READONLY);
    sizeRow->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeRow->Add(new wxStaticText(scaleBox, wxID_STATIC, _("Height:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_heightField = new wxTextCtrl(scaleBox, wxID_ANY, wxString(), wxDefaultPosition, wxSize(70, -1), wxTE_READONLY);
    sizeRow->Add(m_heightField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* scaleGrid = new wxFlexGridSizer(2, 0, 0);
    scaleSizer->Add(scaleGrid, 0, wxGROW | wxALL, 5);
    m_customButton = new wxRadioButton(scaleBox, ID_SHP_IMPORT_CUSTOM, _("Custom"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    scaleGrid->Add(m_customButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_percentField = new wxTextCtrl(scaleBox, ID_SHP_IMPORT_PERCENT, wxString(), wxDefaultPosition, wxSize(70, -1));
    scaleGrid->Add(m_percentField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fitButton = new wxRadioButton(scaleBox, ID_SHP_IMPORT_FIT, _("Fit"));
    // The dialog opens on New Map, which has no size to fit into; choosing Current Map enables the
    // button.
    m_fitButton->Enable(false);
    scaleGrid->Add(m_fitButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* offsetSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Start Offset"));
    wxStaticBox* offsetBox = offsetSizer->GetStaticBox();
    top->Add(offsetSizer, 0, wxGROW | wxALL, 5);
    auto* offsetGrid = new wxFlexGridSizer(2, 0, 0);
    offsetGrid->AddGrowableCol(1);
    offsetSizer->Add(offsetGrid, 0, wxGROW | wxALL, 5);
    // Adds a label and its field as one row of the two-column grid and returns the field, so that
    // the caller can keep the pointer. The style makes the bounds rows read-only.
    const auto addRow = [&](const wxString& label, wxWindowID id, long style) {
        offsetGrid->Add(new wxStaticText(offsetBox, wxID_STATIC, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* field = new wxTextCtrl(offsetBox, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
        offsetGrid->Add(field, 1, wxGROW | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return field;
    };
    m_xBoundsField = addRow(_("X Bounds:"), wxID_ANY, wxTE_READONLY);
    m_yBoundsField = addRow(_("Y Bounds:"), wxID_ANY, wxTE_READONLY);
    m_xOffsetField = addRow(_("X (-180 to 180):"), ID_SHP_IMPORT_X_OFFSET, 0);
    m_yOffsetField = addRow(_("Y (90 to -90)"), ID_SHP_IMPORT_Y_OFFSET, 0);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Enter in a field accepts the dialog, as a click on OK does
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Has to follow the creation of all controls, since it colours those it finds among the
    // children.
    ApplyColorTheme();
    // SetValue on a radio button raises no event, so no handler runs here; the initial value of
    // m_targetNewMap already agrees with New Map.
    m_newMapButton->SetValue(true);
    m_customButton->SetValue(true);
}

void CImportShapeDlg::ApplyColorTheme()
{
    if (m_colorTheme == APP_THEME_LIGHT)
        return;
    const wxColour background = CAppTheme::GetWindowBackgroundColor(m_colorTheme);
    const wxColour foreground = CAppTheme::GetWindowForegroundColor(m_colorTheme);
    SetBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(foreground);
        // The controls inside the static boxes are children of the box, not of the dialog, so a
        // second level is needed. Controls nested any deeper would keep their default colours.
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(foreground);
        }
    }
    Refresh();
}

void CImportShapeDlg::SetShapeBounds(Gdiplus::RectF bounds)
{
    m_shapeBounds = bounds;
    // Stored before the percentage field is written: the text event from that write then finds the
    // value unchanged and returns, which is why the width and height are filled in here directly.
    m_scalePercent = OpeningPercent(bounds);
    m_widthField->SetValue(ImportWholePart(ScaledSide(bounds.Width, m_scalePercent)));
    m_heightField->SetValue(ImportWholePart(ScaledSide(bounds.Height, m_scalePercent)));
    m_percentField->SetValue(wxString::Format("%d%%", m_scalePercent));
    m_percentField->Enable(true);
    // Y is the southern edge, so the northern one is Y plus the height: -90 and 180 give 90.
    const double north = double(bounds.Y) + double(bounds.Height);
    m_xBoundsField->SetValue(ImportFixed(bounds.X, 6));
    m_yBoundsField->SetValue(ImportFixed(north, 6));
    // These two writes also set m_xTranslation and m_yTranslation, through the text handlers. The
    // offsets therefore hold what the fields show, two decimals, while the bounds above show six.
    m_xOffsetField->SetValue(ImportFixed(bounds.X, 2));
    m_yOffsetField->SetValue(ImportFixed(north, 2));
}

void CImportShapeDlg::SetShapeType(SHPType type)
{
    m_kindChoice->Clear();
    // 5 is the shapefile code for polygons and 3 the one for polylines. With another type the list
    // stays empty, nothing is selected, and OK stores an empty kind name.
    if (type == 5) {
        for (const char* kind : kAreaKinds)
            m_kindChoice->Append(wxGetTranslation(kind));
    } else if (type == 3) {
        for (const char* kind : kLineKinds)
            m_kindChoice->Append(wxGetTranslation(kind));
    }
    if (m_kindChoice->GetCount() > 0)
        m_kindChoice->SetSelection(0);
}

// Passing true changes nothing: Current Map is created enabled, and Fit waits for it to be chosen.
void CImportShapeDlg::SetImportingExisting(bool existing)
{
    if (existing)
        return;
    m_currentMapButton->Enable(false);
    m_fitButton->Enable(false);
}

ItemType CImportShapeDlg::GetItemType() const
{
    // The name is filled in by OnButtonClick, so the result reflects the user's choice only after
    // OK.
    return ImportKindFromName(m_itemString);
}

void CImportShapeDlg::OnChoiceSelected(wxCommandEvent& event)
{
    // Nothing is recorded here, as the selection is read when OK is pressed.
    event.Skip();
}

void CImportShapeDlg::OnRadiobuttonSelected(wxCommandEvent&)
{
    m_targetNewMap = true;
    // Fit needs the current map, so leaving that target also leaves Fit. As SetValue raises no
    // event, the percentage field, which Fit disables, is enabled here by hand. A percentage found
    // by Fit stays in the field.
    m_fitButton->SetValue(false);
    m_fitButton->Enable(false);
    m_customButton->SetValue(true);
    m_percentField->Enable(true);
}

void CImportShapeDlg::OnRadiobutton1Selected(wxCommandEvent&)
{
    m_targetNewMap = false;
    // Only makes Fit available; the scale stays as it is until Fit is clicked.
    m_fitButton->Enable(true);
}

void CImportShapeDlg::OnRadiobutton2Selected(wxCommandEvent&)
{
    m_percentField->Enable(true);
}

void CImportShapeDlg::OnTextctrl2TextUpdated(wxCommandEvent&)
{
    // Runs on every edit, so it also sees half-typed values. They are stored as they come, and
    // OnButtonClick refuses those out of range. For a width of 360, typing 50 shows 180.
    const int value = ImportLeadingInteger(m_percentField->GetValue());
    if (value == m_scalePercent)
        return;
    m_scalePercent = value;
    m_widthField->SetValue(ImportWholePart(ScaledSide(m_shapeBounds.Width, value)));
    m_heightField->SetValue(ImportWholePart(ScaledSide(m_shapeBounds.Height, value)));
}

void CImportShapeDlg::OnRadiobutton3Selected(wxCommandEvent&)
{
    m_percentField->Enable(false);
    const float across = float(m_currentMapSize.x) / m_shapeBounds.Width;
    const float down = float(m_currentMapSize.y) / m_shapeBounds.Height;
    // The smaller ratio is used so that both sides fit: bounds of 2000 by 1000 in a map of 1000 by
    // 800 give 0.5 and 0.8, hence 50.00%. Writing the field raises its text event even while it is
    // disabled, and that updates the scale, width and height; the stored scale is an int, so it
    // holds no fraction. SetCurrentMapSize must have been called before.
    const float fit = std::min(across, down) * 100.0f;
    // bounds without width or height have no fit: the percentage stays
    if (m_shapeBounds.Width > 0 && m_shapeBounds.Height > 0 && std::isfinite(fit))
        m_percentField->SetValue(ImportFixed(fit, 2) + "%");
}

void CImportShapeDlg::OnTextctrl5TextUpdated(wxCommandEvent&)
{
    // Also runs when SetShapeBounds fills the field, so the offset is set even if the user never
    // touches it.
    m_xTranslation = ImportLeadingNumber(m_xOffsetField->GetValue());
}

void CImportShapeDlg::OnTextctrl6TextUpdated(wxCommandEvent&)
{
    m_yTranslation = ImportLeadingNumber(m_yOffsetField->GetValue());
}

void CImportShapeDlg::OnButtonClick(wxCommandEvent&)
{
    // A scale no map can take is refused here, so the dialog stays open with the kind, target and
    // offsets chosen in it; the main frame checks it again for callers that end the dialog otherwise.
    const double largest = ImportMaxPercent(m_shapeBounds.Width, m_shapeBounds.Height);
    // Written as a negated range so that a largest value that is not a number is refused too, as
    // every comparison with it is false.
    if (!(m_scalePercent > 0 && m_scalePercent <= largest)) {
        ShowAppMessage(ImportScaleRangeMessage(largest), wxOK | wxICON_ERROR);
        return;
    }
    const int selection = m_kindChoice->GetSelection();
    // Copied before the dialog ends, so GetItemString and GetItemType do not depend on the control
    // afterwards.
    m_itemString = selection != wxNOT_FOUND ? m_kindChoice->GetString(unsigned(selection)) : wxString();
    EndModal(wxID_OK);
}
