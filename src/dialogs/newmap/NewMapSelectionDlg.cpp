/*
 * Runs the modal dialog that sets the name, size and theme of a new map whose size starts from a
 * source size given by the caller. OnInitDialog fixes that size as the base; each accepted scale
 * is applied to the base and gives the smallest width and height the canvas may have. Text events
 * take over usable values while the user types, and loss of focus corrects or restores what is
 * left in a field. A theme choice reloads the working theme and passes it to all three previews.
 * The caller supplies image lists, themes and sizes before showing the dialog and reads the
 * results after OK.
 */
#include "dialogs/newmap/NewMapSelectionDlg.h"

#include <algorithm>
#include <cstdint>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "archive/settings/Theme.h"
#include "dialogs/newmap/MapDialogShared.h"
#include "dialogs/newmap/NewMapModel.h"
#include "dialogs/newmap/MapPreviewStatic.h"
#include "dialogs/common/TypedNumber.h"

namespace {

// These ids tie the controls to the event table. ID_OK is not wxID_OK, so wxDialog's built-in OK
// handling does not apply and OnOkButtonClick has to end the modal loop itself.
enum {
    ID_NAME = 9000,
    ID_SCALE = 9001,
    ID_SCALED_SIZE = 9002,
    ID_WIDTH = 9003,
    ID_HEIGHT = 9004,
    ID_THEME_LABEL = 9005,
    ID_THEME = 9006,
    ID_NOTEBOOK = 9007,
    ID_PAGE_OVERLAND = 9008,
    ID_PREVIEW_OVERLAND = 9009,
    ID_PAGE_DUNGEON = 9010,
    ID_PREVIEW_DUNGEON = 9011,
    ID_PAGE_CITY = 9012,
    ID_PREVIEW_CITY = 9013,
    ID_PARENT_CANVAS = 9014,
    ID_OK = 9015
};

// A scaled side must stay below 20000 pixels: scale × side ≤ 1999999.
constexpr std::int64_t kMaxScaledProduct = 1999999;
// Rules out zero and negative scales, which would leave the map without a usable side.
constexpr int kMinScale = 1;  // percent

} // namespace

wxBEGIN_EVENT_TABLE(CNewMapSelectionDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapSelectionDlg::OnInitDialog)
    EVT_TEXT(ID_SCALE, CNewMapSelectionDlg::OnMapScaleTextUpdated)
    EVT_TEXT(ID_WIDTH, CNewMapSelectionDlg::OnMapWidthTextUpdated)
    EVT_TEXT(ID_HEIGHT, CNewMapSelectionDlg::OnMapHeightTextUpdated)
    EVT_CHOICE(ID_THEME, CNewMapSelectionDlg::OnMapColorSchemeSelected)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, CNewMapSelectionDlg::OnNotebookPageChanged)
    EVT_BUTTON(ID_OK, CNewMapSelectionDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

CNewMapSelectionDlg::CNewMapSelectionDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id,
                                         const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_mapTheme(std::make_unique<CTheme>()), m_currentTheme(std::make_unique<CTheme>()), m_colorTheme(theme)
{
    // The extra style is set before Create, and it keeps the command events of the controls from
    // travelling on to the parent window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
}

CNewMapSelectionDlg::~CNewMapSelectionDlg() = default;

// The previews receive these lists only in OnInitDialog, so call this before the dialog is shown.
void CNewMapSelectionDlg::SetImageLists(CTileImageList* textures, CTileImageList* features)
{
    m_textureLibrary = textures;
    m_featureLibrary = features;
}

void CNewMapSelectionDlg::SetMapTheme(const CTheme& theme)
{
    *m_mapTheme = theme;
}

void CNewMapSelectionDlg::SetCurrentTheme(const CTheme& theme)
{
    *m_currentTheme = theme;
}

CTheme CNewMapSelectionDlg::GetMapTheme() const
{
    return *m_mapTheme;
}

// Reads the control itself, so the dialog must still exist. Index 0 is the current theme, 1 the
// default theme, and theme folders follow.
int CNewMapSelectionDlg::GetMapThemeIndex() const
{
    return m_themeChoice->GetSelection();
}

void CNewMapSelectionDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 5);
    m_nameText = AddMapNameRow(this, left, ID_NAME);

    auto* sizeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Map Size"));
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    // Controls inside the box are created as children of the static box, not of the dialog, as
    // wxWidgets recommends for wxStaticBoxSizer.
    wxWindow* box = sizeBox->GetStaticBox();
    auto* grid = new wxFlexGridSizer(4, 5, 5);
    sizeBox->Add(grid, 0, wxALL, 5);
    auto cell = [&](wxWindow* window) { grid->Add(window, 0, wxALIGN_CENTER_VERTICAL); };
    cell(new wxStaticText(box, wxID_STATIC, _("Selection Scale:")));
    m_scaleText = new wxTextCtrl(box, ID_SCALE, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    cell(m_scaleText);
    cell(new wxStaticText(box, wxID_STATIC, "%"));
    m_scaledSizeLabel = new wxStaticText(box, ID_SCALED_SIZE, "(  )");
    cell(m_scaledSizeLabel);
    cell(new wxStaticText(box, wxID_STATIC, _("Canvas Width:")));
    m_widthText = new wxTextCtrl(box, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    cell(m_widthText);
    cell(new wxStaticText(box, wxID_STATIC, _("Pixels")));
    // Fills the fourth column, which only the scale row uses; without it the height label would
    // move up into this row.
    grid->Add(5, 5);
    cell(new wxStaticText(box, wxID_STATIC, _("Canvas Height:")));
    m_heightText = new wxTextCtrl(box, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(80, -1));
    cell(m_heightText);
    cell(new wxStaticText(box, wxID_STATIC, _("Pixels")));
    grid->Add(5, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 1, wxEXPAND | wxALL, 5);
    auto* themeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Initial Map Settings"));
    right->Add(themeBox, 1, wxEXPAND | wxALL, 5);
    wxWindow* themeParent = themeBox->GetStaticBox();
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    themeBox->Add(themeRow, 0, wxEXPAND | wxALL, 5);
    m_themeLabel = new wxStaticText(themeParent, ID_THEME_LABEL, _("Map Theme"));
    themeRow->Add(m_themeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_themeChoice = new wxChoice(themeParent, ID_THEME);
    themeRow->Add(m_themeChoice, 1, wxALIGN_CENTER_VERTICAL);
    m_parentCanvasCheck = new wxCheckBox(themeParent, ID_PARENT_CANVAS, _("Use Parent Landmass Properties as Canvas"));
    // Ticked at the start, so an untouched dialog returns canvas setting 1 whatever theme is
    // chosen.
    m_parentCanvasCheck->SetValue(true);
    themeBox->Add(m_parentCanvasCheck, 0, wxALL, 5);
    m_notebook = new wxNotebook(themeParent, ID_NOTEBOOK);
    themeBox->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    // Page order matters: OnInitDialog casts the page index to MapToolSet.
    const int pages[3] = {ID_PAGE_OVERLAND, ID_PAGE_DUNGEON, ID_PAGE_CITY};
    const int previews[3] = {ID_PREVIEW_OVERLAND, ID_PREVIEW_DUNGEON, ID_PREVIEW_CITY};
    AddThemePreviewPages(m_notebook, pages, previews, m_previews);
    AddOkCancelRow(this, right, ID_OK, m_okButton, m_cancelButton);

    // Focus events do not propagate to the parent window, so an event table entry in the dialog
    // would not see them; each field is bound directly.
    for (wxTextCtrl* text : {m_scaleText, m_widthText, m_heightText})
        text->Bind(wxEVT_KILL_FOCUS, &CNewMapSelectionDlg::OnKillFocus, this);
    ApplyDarkColours(this, m_colorTheme);
}

void CNewMapSelectionDlg::OnInitDialog(wxInitDialogEvent&)
{
    for (CMapPreviewStatic* preview : m_previews)
        preview->SetImageLists(m_textureLibrary, m_featureLibrary);
    m_nameText->SetValue(wxString::Format("Untitled-%d", m_untitledNumber));
    m_scaleText->SetValue("100");

    if (m_mapWidth < kMinMapSize || m_mapHeight < kMinMapSize)
        ShowMinimumSizeNotice();
    // Clamping comes before the base is taken, so the scale works from the corrected size: a 300 x
    // 800 source becomes 500 x 800 after the notice.
    m_mapWidth = std::clamp(m_mapWidth, kMinMapSize, kMaxMapSize);
    m_mapHeight = std::clamp(m_mapHeight, kMinMapSize, kMaxMapSize);

    // The base stays fixed from here on. Scaling from it rather than from the current size keeps
    // repeated scale changes from adding up rounding errors.
    m_baseWidth = m_minWidth = m_mapWidth;
    m_baseHeight = m_minHeight = m_mapHeight;
    m_scaledSizeLabel->SetLabel(wxString::Format("(%d x %d)", m_mapWidth, m_mapHeight));
    // SetValue sends a text event. The sides are already stored, so SideTyped finds an equal value
    // and changes nothing.
    m_widthText->SetValue(wxString::Format("%d", m_mapWidth));
    m_heightText->SetValue(wxString::Format("%d", m_mapHeight));

    m_themeChoice->Append(currentThemeName);
    m_themeChoice->Append(defaultThemeName);
    m_themeChoice->Append(ListThemeFolders());
    m_themeChoice->SetSelection(0);

    LoadMapThemeFromFile();
    for (int i = 0; i < 3; ++i) {
        m_previews[i]->SetMapPreviewTheme(*m_mapTheme);
        m_previews[i]->SetItemToolSet(static_cast<MapToolSet>(i));
    }
    GetSizer()->SetSizeHints(this);
    Layout();
    m_nameText->SetFocus();
    // Set last, so that OnKillFocus ignores focus changes while the fields are still being filled.
    m_initialised = true;
}

// Used both at start and on each theme choice, so the two paths load an entry in the same way. The
// callers pass m_mapTheme on to the previews afterwards.
void CNewMapSelectionDlg::LoadMapThemeFromFile()
{
    LoadChosenThemeEntry(m_themeChoice, *m_mapTheme, *m_currentTheme, m_textureLibrary);
}

void CNewMapSelectionDlg::OnMapColorSchemeSelected(wxCommandEvent&)
{
    wxBusyCursor wait;
    LoadMapThemeFromFile();
    // Pages that are not in view are updated too, so changing the page needs no reload.
    for (CMapPreviewStatic* preview : m_previews)
        preview->SetMapPreviewTheme(*m_mapTheme);
}

void CNewMapSelectionDlg::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    event.Skip();
}

// The 64-bit product keeps a very large typed scale from overflowing. With a base side of 3000,
// 666 % passes (1998000) and 667 % does not (2001000); both sides must pass.
bool CNewMapSelectionDlg::ScaleAcceptable(int scale) const
{
    return scale >= kMinScale && static_cast<std::int64_t>(scale) * m_baseWidth <= kMaxScaledProduct &&
           static_cast<std::int64_t>(scale) * m_baseHeight <= kMaxScaledProduct;
}

// Expects a scale that ScaleAcceptable has passed. Sides are only ever raised here: from a base of
// 1000, 150 % lifts the width to 1500, and going back to 120 % leaves it at 1500 but lowers the
// minimum to 1200. Fractions of a pixel are cut off.
void CNewMapSelectionDlg::ApplyScale(int scale)
{
    const int v = static_cast<int>(static_cast<std::int64_t>(scale) * m_baseWidth / 100);
    const int u = static_cast<int>(static_cast<std::int64_t>(scale) * m_baseHeight / 100);
    m_scaledSizeLabel->SetLabel(wxString::Format("(%d x %d)", v, u));
    if (m_mapWidth < v) {
        m_widthText->SetValue(wxString::Format("%d", v));
        m_mapWidth = v;
    }
    if (m_mapHeight < u) {
        m_heightText->SetValue(wxString::Format("%d", u));
        m_mapHeight = u;
    }
    m_scale = scale;
    m_minWidth = v;
    m_minHeight = u;
}

void CNewMapSelectionDlg::OnMapScaleTextUpdated(wxCommandEvent&)
{
    // A scale that is out of range while being typed is ignored, and the last accepted one stays
    // in force until the field loses focus.
    const int scale = TypedInt(m_scaleText->GetValue());
    if (scale != m_scale && ScaleAcceptable(scale))
        ApplyScale(scale);
}

// Takes a value silently and never rewrites the field, which would disturb typing. With a minimum
// of 1200, the steps 1, 15 and 150 towards 1500 are passed over and only 1500 is stored. Values on
// or beyond the limits wait for SideLeft.
void CNewMapSelectionDlg::SideTyped(bool width)
{
    const int value = TypedInt((width ? m_widthText : m_heightText)->GetValue());
    int& side = width ? m_mapWidth : m_mapHeight;
    const int minimum = width ? m_minWidth : m_minHeight;
    if (value != side && value <= kMaxMapSize - 1 && value > minimum)
        side = value;
}

void CNewMapSelectionDlg::OnMapWidthTextUpdated(wxCommandEvent&)
{
    SideTyped(true);
}

void CNewMapSelectionDlg::OnMapHeightTextUpdated(wxCommandEvent&)
{
    SideTyped(false);
}

// Settles a field once the user leaves it. Unlike SideTyped it accepts the limits themselves, and
// it replaces anything outside them with the nearer one: with a minimum of 1200, 900 becomes 1200.
void CNewMapSelectionDlg::SideLeft(bool width)
{
    wxTextCtrl* text = width ? m_widthText : m_heightText;
    const int value = TypedInt(text->GetValue());
    int& side = width ? m_mapWidth : m_mapHeight;
    const int minimum = width ? m_minWidth : m_minHeight;
    if (value == side)
        return;
    if (value >= minimum && value <= kMaxMapSize) {
        side = value;
        return;
    }
    // The side is stored before the text is written, so the text event this causes finds nothing
    // to change.
    side = value < minimum ? minimum : kMaxMapSize;
    text->SetValue(wxString::Format("%d", side));
}

void CNewMapSelectionDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipped first, on every path, because the native text control needs the focus event for its
    // own handling.
    event.Skip();
    if (!m_initialised)
        return;
    wxObject* source = event.GetEventObject();
    if (source == m_scaleText) {
        const int scale = TypedInt(m_scaleText->GetValue());
        if (scale == m_scale)
            return;
        // A refused scale is not clamped as a side is; the field goes back to the last accepted
        // scale.
        if (ScaleAcceptable(scale))
            ApplyScale(scale);
        else
            m_scaleText->SetValue(wxString::Format("%d", m_scale));
    } else if (source == m_widthText) {
        SideLeft(true);
    } else if (source == m_heightText) {
        SideLeft(false);
    }
}

void CNewMapSelectionDlg::OnOkButtonClick(wxCommandEvent&)
{
    // Only the name and canvas setting are read here; the sizes are those the field handlers last
    // accepted. An emptied name falls back to the numbered one.
    m_mapName = m_nameText->GetValue();
    if (m_mapName.empty())
        m_mapName = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    // 1 takes the parent landmass properties and overrides the theme choice; otherwise 0 means the
    // current theme and 2 any other entry.
    if (m_parentCanvasCheck->GetValue())
        m_canvasSetting = 1;
    else
        m_canvasSetting = m_themeChoice->GetStringSelection() == currentThemeName ? 0 : 2;
    // Valid only for a dialog shown with ShowModal, which then returns wxID_OK.
    EndModal(wxID_OK);
}
