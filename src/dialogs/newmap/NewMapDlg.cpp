/*
 * Runs the dialog that asks for a new map's name, size, resolution, scale and theme, or changes
 * those of an existing map. The constructor builds the controls; OnInitDialog fills them from
 * m_mapProperties as m_mode demands, and the text handlers this sets off read the values back.
 * From then on m_mapProperties is the state, with both sides in pixels, and the texts show it in
 * the chosen units. Sides are stored as typed; limits are applied when a field loses the focus,
 * and sides are checked again at OK. The chosen theme is loaded into m_mapTheme and passed to the
 * three previews.
 */
#include "dialogs/newmap/NewMapDlg.h"

#include <cmath>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tglbtn.h>
#include <wx/utils.h>
#include "archive/settings/Theme.h"
#include "archive/art/Thumbnails.h"
#include "controls/ResourceImages.h"
#include "dialogs/newmap/MapDialogShared.h"
#include "dialogs/newmap/NewMapModel.h"
#include "dialogs/newmap/MapPreviewStatic.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"

namespace {

// The nine anchor buttons take 9010 to 9018, computed as ID_RESIZE_TL + k, so no other id may fall
// in that range.
enum {
    ID_NAME = 9000,
    ID_PRESET = 9001,
    ID_WIDTH = 9002,
    ID_WIDTH_UNIT = 9003,
    ID_HEIGHT = 9004,
    ID_HEIGHT_UNIT = 9005,
    ID_ORIENTATION = 9006,
    ID_RESOLUTION = 9007,
    ID_RESOLUTION_UNIT = 9008,
    ID_LOCK = 9009,
    ID_RESIZE_TL = 9010,  // to 9018, row by row
    ID_WORLD_VALUE = 9019,
    ID_WORLD_UNIT = 9020,
    ID_MAP_UNIT = 9021,
    ID_SCALE_UNIT = 9022,
    ID_THEME = 9023,
    ID_NOTEBOOK = 9024,
    ID_PAGE_OVERLAND = 9025,
    ID_PREVIEW_OVERLAND = 9026,
    ID_PAGE_DUNGEON = 9027,
    ID_PREVIEW_DUNGEON = 9028,
    ID_PAGE_CITY = 9029,
    ID_PREVIEW_CITY = 9030,
    ID_OK = 9031
};

const wxSize kAnchorImageSize(24, 24);

// Any temperature but warm gets the blue set. The image name is appended directly, so the closing
// slash is needed.
wxString AnchorImageFolder(AppColorTemp temperature)
{
    return temperature == APP_COLOR_WARM ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
}

} // namespace

// EVT_TEXT also arrives when code calls SetValue, and several methods below count on that to store
// what they write; ChangeValue is the silent form. Setting a wxChoice from code sends no event.
wxBEGIN_EVENT_TABLE(CNewMapDlg, wxDialog)
    EVT_INIT_DIALOG(CNewMapDlg::OnInitDialog)
    EVT_CHOICE(ID_PRESET, CNewMapDlg::OnPresetSizeComboSelected)
    EVT_TEXT(ID_WIDTH, CNewMapDlg::OnMapWidthTextUpdated)
    EVT_CHOICE(ID_WIDTH_UNIT, CNewMapDlg::OnWidthUnitComboSelected)
    EVT_TEXT(ID_HEIGHT, CNewMapDlg::OnMapHeightTextUpdated)
    EVT_CHOICE(ID_HEIGHT_UNIT, CNewMapDlg::OnHeightUnitComboSelected)
    EVT_CHOICE(ID_ORIENTATION, CNewMapDlg::OnOrientationComboSelected)
    EVT_TEXT(ID_RESOLUTION, CNewMapDlg::OnResolutionEditTextUpdated)
    EVT_CHOICE(ID_RESOLUTION_UNIT, CNewMapDlg::OnResolutionUnitComboSelected)
    EVT_CHECKBOX(ID_LOCK, CNewMapDlg::OnLockPropClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 0, CNewMapDlg::OnResizeTlClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 1, CNewMapDlg::OnResizeTmClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 2, CNewMapDlg::OnResizeTrClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 3, CNewMapDlg::OnResizeMlClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 4, CNewMapDlg::OnResizeMmClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 5, CNewMapDlg::OnResizeMrClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 6, CNewMapDlg::OnResizeBlClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 7, CNewMapDlg::OnResizeBmClick)
    EVT_TOGGLEBUTTON(ID_RESIZE_TL + 8, CNewMapDlg::OnResizeBrClick)
    EVT_TEXT(ID_WORLD_VALUE, CNewMapDlg::OnWorldUnitValueTextUpdated)
    EVT_TEXT(ID_WORLD_UNIT, CNewMapDlg::OnWorldUnitTextUpdated)
    EVT_TEXT(ID_MAP_UNIT, CNewMapDlg::OnMapUnitValueTextUpdated)
    EVT_CHOICE(ID_SCALE_UNIT, CNewMapDlg::OnScaleUnitComboSelected)
    EVT_CHOICE(ID_THEME, CNewMapDlg::OnMapColorSchemeSelected)
    EVT_NOTEBOOK_PAGE_CHANGED(ID_NOTEBOOK, CNewMapDlg::OnNotebookPageChanged)
    EVT_BUTTON(ID_OK, CNewMapDlg::OnOkButtonClick)
wxEND_EVENT_TABLE()

CNewMapDlg::CNewMapDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                       const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTemp(temperature),
      m_colorTheme(theme),
      m_mapTheme(std::make_unique<CTheme>()),
      m_currentTheme(std::make_unique<CTheme>())
{
    // A size of 0 by 0 means that none was given; OnInitDialog then puts in 3750 by 2500 for a new
    // map or a template.
    m_mapProperties.m_size = wxSize(0, 0);
    m_savedResolution = m_mapProperties.m_resolution;
    // Command events that the dialog leaves unhandled stop here and do not travel on to the parent
    // window.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    // Centred after SetSizeHints, which may have changed the dialog's size.
    Centre(wxBOTH);
}

// Defined where CTheme is a complete type, which the unique_ptr members need to delete it.
CNewMapDlg::~CNewMapDlg() = default;

// Keeps a copy. OnInitDialog looks for this theme's name in the list to preselect it, so call this
// before the dialog is shown.
void CNewMapDlg::SetMapTheme(const CTheme& theme)
{
    *m_mapTheme = theme;
}

// Keeps a copy for the theme loader, which receives it together with the list's selection.
void CNewMapDlg::SetCurrentMapTheme(const CTheme& theme)
{
    *m_currentTheme = theme;
}

// Stores the pointers alone. OnInitDialog hands them to the previews and the theme loader, so they
// must be set before the dialog is shown.
void CNewMapDlg::SetImageLists(CTileImageList* textures, CTileImageList* features)
{
    m_textureLibrary = textures;
    m_featureLibrary = features;
}

// Returns a copy, so the caller may keep it after the dialog is gone.
CTheme CNewMapDlg::GetMapTheme() const
{
    return *m_mapTheme;
}

void CNewMapDlg::CreateControls()
{
    // All nine anchor buttons start with this image. Map Setup replaces it through
    // UpdateResizeButtons; the other modes hide the buttons.
    const wxBitmap placeholder = LoadDIPImage(
        LoadResourceImage(AnchorImageFolder(m_colorTemp) + "arrow-placeholder-2x", kAnchorImageSize),
        GetContentScaleFactor());

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    // left column: name, map size, world units
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxEXPAND | wxALL, 5);

    m_nameText = AddMapNameRow(this, left, ID_NAME);

    auto* sizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Map Size"));
    left->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    // The controls inside a static box are made children of the box itself, and each lambda below
    // uses that parent.
    wxWindow* sizeParent = sizeBox->GetStaticBox();
    auto* sizeColumn = new wxBoxSizer(wxVERTICAL);
    sizeBox->Add(sizeColumn, 0, wxALL, 5);
    // Two columns filled in order: each label must be followed by exactly one item, or all later
    // rows shift.
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    sizeColumn->Add(grid, 0, wxEXPAND);
    auto label = [&](const wxString& text) {
        grid->Add(new wxStaticText(sizeParent, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL);
    };
    // Packs a text and its unit choice into one grid cell, with the text taking the spare width.
    auto pair = [&](wxWindow* a, wxWindow* b) {
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(a, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
        row->Add(b, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row, 0, wxEXPAND);
    };
    label(_("Preset Sizes:"));
    m_presetChoice = new wxChoice(sizeParent, ID_PRESET);
    grid->Add(m_presetChoice, 0, wxEXPAND);
    label(_("Width:"));
    m_widthText = new wxTextCtrl(sizeParent, ID_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    m_widthUnitChoice = new wxChoice(sizeParent, ID_WIDTH_UNIT);
    pair(m_widthText, m_widthUnitChoice);
    label(_("Height:"));
    m_heightText = new wxTextCtrl(sizeParent, ID_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    m_heightUnitChoice = new wxChoice(sizeParent, ID_HEIGHT_UNIT);
    pair(m_heightText, m_heightUnitChoice);
    label(_("Orientation:"));
    m_orientationChoice = new wxChoice(sizeParent, ID_ORIENTATION);
    grid->Add(m_orientationChoice, 0, wxEXPAND);
    label(_("Resolution:"));
    m_resolutionText = new wxTextCtrl(sizeParent, ID_RESOLUTION, wxEmptyString, wxDefaultPosition, wxSize(90, -1));
    m_resolutionUnitChoice = new wxChoice(sizeParent, ID_RESOLUTION_UNIT);
    pair(m_resolutionText, m_resolutionUnitChoice);
    m_lockCheck = new wxCheckBox(sizeParent, ID_LOCK, _("Lock Proportions"));
    m_lockCheck->SetValue(false);
    sizeColumn->Add(m_lockCheck, 0, wxTOP, 8);

    auto* anchors = new wxGridSizer(3, 3, 2, 2);
    sizeBox->Add(anchors, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Added row by row, so that k is at once the grid position, the offset from ID_RESIZE_TL and
    // the ResizeDirection value.
    for (int k = 0; k < 9; ++k) {
        m_anchorButtons[k] = new wxBitmapToggleButton(sizeParent, ID_RESIZE_TL + k, placeholder);
        m_anchorButtons[k]->SetValue(false);
        anchors->Add(m_anchorButtons[k], 0);
    }

    auto* worldBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("World Units"));
    left->Add(worldBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* worldParent = worldBox->GetStaticBox();
    m_worldUnitValueText = new wxTextCtrl(worldParent, ID_WORLD_VALUE, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    worldBox->Add(m_worldUnitValueText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_worldUnitText = new wxTextCtrl(worldParent, ID_WORLD_UNIT);
    worldBox->Add(m_worldUnitText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    worldBox->Add(new wxStaticText(worldParent, wxID_STATIC, " = "), 0, wxALIGN_CENTER_VERTICAL);
    m_mapUnitText = new wxTextCtrl(worldParent, ID_MAP_UNIT, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    worldBox->Add(m_mapUnitText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_scaleUnitChoice = new wxChoice(worldParent, ID_SCALE_UNIT);
    worldBox->Add(m_scaleUnitChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // right column: theme and previews, then OK and Cancel
    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 1, wxEXPAND | wxALL, 5);
    auto* themeBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Initial Map Settings"));
    right->Add(themeBox, 1, wxEXPAND | wxALL, 5);
    wxWindow* themeParent = themeBox->GetStaticBox();
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    themeBox->Add(themeRow, 0, wxEXPAND | wxALL, 5);
    themeRow->Add(new wxStaticText(themeParent, wxID_STATIC, _("Map Theme")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_themeChoice = new wxChoice(themeParent, ID_THEME);
    themeRow->Add(m_themeChoice, 1, wxALIGN_CENTER_VERTICAL);
    m_notebook = new wxNotebook(themeParent, ID_NOTEBOOK);
    themeBox->Add(m_notebook, 1, wxEXPAND | wxALL, 5);
    // The page order is a contract: OnInitDialog and GetPreviewToolSet convert between page index
    // and MapToolSet by a plain cast.
    const int pages[3] = {ID_PAGE_OVERLAND, ID_PAGE_DUNGEON, ID_PAGE_CITY};
    const int previews[3] = {ID_PREVIEW_OVERLAND, ID_PREVIEW_DUNGEON, ID_PREVIEW_CITY};
    AddThemePreviewPages(m_notebook, pages, previews, m_previews);
    // The toolkit gives the keyboard focus to the first page as it is added: it goes back to the
    // dialog's first field, or a dialog that scrolls on a small screen opens scrolled to the
    // previews, its fields out of sight.
    m_nameText->SetFocus();

    AddOkCancelRow(this, right, ID_OK, m_okButton, m_cancelButton);

    // Focus events do not propagate to the parent window, so an entry in the dialog's event table
    // would not see them; each field is bound on its own.
    m_widthText->Bind(wxEVT_KILL_FOCUS, &CNewMapDlg::OnKillFocus, this);
    m_heightText->Bind(wxEVT_KILL_FOCUS, &CNewMapDlg::OnKillFocus, this);
    m_resolutionText->Bind(wxEVT_KILL_FOCUS, &CNewMapDlg::OnKillFocus, this);
}

// Two decimals are what the user sees and what the text handler reads back: 3750 pixels at 300
// pixels per inch show as 12.50 inches. Values that need more decimals come back slightly changed,
// which KeepSideInRange and CheckFieldAfterFocusLoss allow for.
wxString CNewMapDlg::FormatSize(int pixels, SizeUnit unit) const
{
    return wxString::Format("%0.2f", PixelsToUnit(pixels, unit, m_mapProperties.m_resolution));
}

// The order of the steps matters: the choices are filled and selected before the texts are set,
// because the text handlers read the units from them, and the starting size is taken after those
// handlers have run.
void CNewMapDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // 1. the choices
    for (const MapSizePreset& preset : MapPresets())
        m_presetChoice->Append(preset.name);
    // The selected index is cast to SizeUnit, so these entries must stay in the order of that
    // enum.
    const wxString units[4] = {_("pixels"), _("inches"), "cm", "mm"};
    for (wxChoice* choice : {m_widthUnitChoice, m_heightUnitChoice, m_scaleUnitChoice})
        for (const wxString& unit : units)
            choice->Append(unit);
    // Here the index is cast to ResUnit, with the same demand on the order.
    for (const char* unit : {"px/in", "px/cm", "px/mm"})
        m_resolutionUnitChoice->Append(unit);
    // Index 0 and 1 stand for the MapOrientation values.
    m_orientationChoice->Append(_("Portrait"));
    m_orientationChoice->Append(_("Landscape"));
    m_presetChoice->SetSelection(m_mapProperties.m_sizePreset);
    m_widthUnitChoice->SetSelection(m_mapProperties.m_widthUnit);
    m_heightUnitChoice->SetSelection(m_mapProperties.m_heightUnit);
    m_scaleUnitChoice->SetSelection(m_mapProperties.m_scaleUnit);

    // 2. by mode
    if (m_mode == NEW_MAP_DLG_NEW || m_mode == NEW_MAP_DLG_TEMPLATE) {
        SetTitle(_("New Map"));
        m_nameText->Enable();
        m_nameText->SetValue(wxString::Format(_("Untitled-%d"), m_untitledNumber));
        if (m_mapProperties.m_size == wxSize(0, 0))
            m_mapProperties.m_size = wxSize(3750, 2500);
        // Anchors tell where the old content goes in a resized map, so a map that is only being
        // created does not show them.
        for (wxBitmapToggleButton* button : m_anchorButtons)
            button->Hide();
    } else if (m_mode == NEW_MAP_DLG_SETUP) {
        SetTitle(_("Map Setup"));
        m_nameText->SetValue(m_mapName);
        m_nameText->Disable();
        // Map Setup starts with the content anchored at the centre.
        m_anchorButtons[RESIZE_CENTER]->SetValue(true);
        m_resizeDirection = RESIZE_CENTER;
        m_startingSize = m_mapProperties.m_size;  // arrows for the unchanged size
        UpdateResizeButtons();
    } else {
        SetTitle(_("New Map"));
        m_nameText->Enable();
        m_nameText->SetValue(m_mapName);
        for (wxBitmapToggleButton* button : m_anchorButtons)
            button->Hide();
    }

    // 3. to 5. the sizes, orientation and resolution; the text handlers run
    const wxSize size = m_mapProperties.m_size;
    // Taken from the copy above, as the handler behind SetValue writes m_mapProperties.m_size
    // while the texts are being filled.
    m_widthText->SetValue(FormatSize(size.x, m_mapProperties.m_widthUnit));
    m_heightText->SetValue(FormatSize(size.y, m_mapProperties.m_heightUnit));
    m_orientationChoice->SetSelection(OrientationOfSize(m_mapProperties.m_size));
    m_resolutionUnitChoice->SetSelection(m_mapProperties.m_resolutionUnit);
    // The handler reads this text back and stores it if it is in range: 300 pixels per inch in
    // px/cm show as 118.11, which comes back as about 299.9994.
    m_resolutionText->SetValue(
        wxString::Format("%0.2f", ResolutionToUnit(m_mapProperties.m_resolution, m_mapProperties.m_resolutionUnit)));
    // Taken after the read-back, so that such a rounding difference does not count as a change and
    // rescale the sides at the first loss of focus.
    m_savedResolution = m_mapProperties.m_resolution;

    // 6. the scale
    m_worldUnitValueText->SetValue(wxString::Format("%0.2f", m_mapProperties.m_worldUnitValue));
    m_worldUnitText->SetValue(m_mapProperties.m_worldUnit);
    // The map unit value is kept in pixels and shown in the scale unit.
    m_mapUnitText->SetValue(wxString::Format(
        "%0.2f", PixelsToUnit(m_mapProperties.m_mapUnitValue, m_mapProperties.m_scaleUnit, m_mapProperties.m_resolution)));

    // 7. the theme list
    if (m_mode != NEW_MAP_DLG_NEW)
        m_themeChoice->Append(currentThemeName);
    // The current theme's entry, where there is one, comes first, so index 0 is the default entry
    // for a new map and the current theme in the other modes.
    m_themeChoice->Append(defaultThemeName);
    m_themeChoice->Append(ListThemeFolders());
    m_initialThemeIndex = 0;
    int found = wxNOT_FOUND;
    for (unsigned i = 0; i < m_themeChoice->GetCount(); ++i) {
        if (m_themeChoice->GetString(i) == m_mapTheme->GetName()) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found != wxNOT_FOUND)
        m_initialThemeIndex = found;
    // This index is also what OK compares with to find out whether the theme was changed.
    m_themeChoice->SetSelection(m_initialThemeIndex);

    // the previews of the map's kind, chosen before the focus is placed
    if (m_notebook->GetSelection() != int(m_previewToolSet))
        m_notebook->ChangeSelection(std::size_t(m_previewToolSet));

    // 8. to 10.
    if (m_mode == NEW_MAP_DLG_NEW)
        m_nameText->SetFocus();
    // Map Setup's name cannot be edited: the focus goes to its first size field (a disabled field
    // holding it would take the keys, Escape among them)
    else if (!m_nameText->IsEnabled())
        m_widthText->SetFocus();
    // Loads by the list's selection, so it must follow SetSelection and come before the previews
    // take m_mapTheme.
    LoadMapThemeFromFile();
    for (int i = 0; i < 3; ++i) {
        // The first call builds the preview's samples; until then it would draw just canvas and
        // frame.
        m_previews[i]->SetImageLists(m_textureLibrary, m_featureLibrary);
        m_previews[i]->SetMapPreviewTheme(*m_mapTheme);
        m_previews[i]->SetItemToolSet(static_cast<MapToolSet>(i));
    }

    // 11. to 13.
    m_startingSize = m_mapProperties.m_size;
    if (m_mode == NEW_MAP_DLG_SETUP)
        UpdateResizeButtons();
    // Computed again, now that the choices have their entries and the anchor buttons may be
    // hidden.
    GetSizer()->SetSizeHints(this);
    Layout();
    ApplyDarkColours(this, m_colorTheme);
    // From here on OnKillFocus acts; focus changes during the filling above are ignored.
    m_initialised = true;
    event.Skip();
}

// Makes the preset choice follow the size, however the size came about. SetSelection sends no
// event, so OnPresetSizeComboSelected does not run and write the size back.
void CNewMapDlg::UpdatePresetSizeState()
{
    const SizePreset match = RecognisePreset(m_mapProperties.m_size, m_mapProperties.m_resolution);
    if (match == m_mapProperties.m_sizePreset)
        return;
    m_mapProperties.m_sizePreset = match;
    if (m_presetChoice->GetCount() > static_cast<unsigned>(match))
        m_presetChoice->SetSelection(match);
}

void CNewMapDlg::SetOrientationFromSize()
{
    m_mapProperties.m_orientation = OrientationOfSize(m_mapProperties.m_size);
    // The count is 2 once OnInitDialog has filled the choice; before that there is nothing to
    // select.
    if (m_orientationChoice->GetCount() == 2)
        m_orientationChoice->SetSelection(m_mapProperties.m_orientation);
}

// Writes the preset into the unit choices and the two texts, whose handlers then compute the
// pixels at the current resolution.
void CNewMapDlg::OnPresetSizeComboSelected(wxCommandEvent&)
{
    const int selection = m_presetChoice->GetSelection();
    if (selection < 0 || selection >= static_cast<int>(MapPresets().size()))
        return;
    m_mapProperties.m_sizePreset = static_cast<SizePreset>(selection);
    // Custom has no size of its own, so the sides stay as they are.
    if (selection == SIZE_PRESET_CUSTOM)
        return;
    const MapSizePreset& preset = MapPresets()[selection];
    // The lock has to go first: otherwise setting the width would drag the height along by the old
    // ratio.
    m_lockProportions = false;
    m_lockCheck->SetValue(false);
    // The units come before the texts, as SizeTextUpdated reads each number in the unit its choice
    // shows.
    m_mapProperties.m_widthUnit = preset.unit;
    m_mapProperties.m_heightUnit = preset.unit;
    m_widthUnitChoice->SetSelection(preset.unit);
    m_heightUnitChoice->SetSelection(preset.unit);
    // With the new width beside the old height the size may match no preset for a moment; the
    // height's handler then recognises it again. The preset reference is not affected by that.
    m_widthText->SetValue(wxString::Format("%0.2f", preset.width));
    m_heightText->SetValue(wxString::Format("%0.2f", preset.height));
}

// Turns the typed text of one side into pixels and brings all that depends on it up to date: the
// locked other side, orientation, preset and resize arrows. Values outside the limits are stored
// too, as the user may be half way through a number.
void CNewMapDlg::SizeTextUpdated(bool width)
{
    // An empty choice has selection -1, which is no unit; the stored unit then stays.
    if (m_heightUnitChoice->GetCount() > 0)
        m_mapProperties.m_heightUnit = static_cast<SizeUnit>(m_heightUnitChoice->GetSelection());
    if (m_widthUnitChoice->GetCount() > 0)
        m_mapProperties.m_widthUnit = static_cast<SizeUnit>(m_widthUnitChoice->GetSelection());

    wxTextCtrl* text = width ? m_widthText : m_heightText;
    wxTextCtrl* other = width ? m_heightText : m_widthText;
    const SizeUnit unit = width ? m_mapProperties.m_widthUnit : m_mapProperties.m_heightUnit;
    const SizeUnit otherUnit = width ? m_mapProperties.m_heightUnit : m_mapProperties.m_widthUnit;
    const double resolution = m_mapProperties.m_resolution;
    const double p = UnitToPixels(TypedDoubleEitherPoint(text->GetValue()), unit, resolution);
    int& side = width ? m_mapProperties.m_size.x : m_mapProperties.m_size.y;
    int& otherSide = width ? m_mapProperties.m_size.y : m_mapProperties.m_size.x;

    // With the proportions locked the other side follows, without a text event of its own. A
    // lock taken on a side of 0 has no proportion: the other side then stays.
    if (m_lockProportions && p != side && m_lockRatio > 0.0 && std::isfinite(m_lockRatio)) {
        // The ratio is height over width. For 4000 by 2000 it is 0.5: typing a width of 3000 gives
        // a height of 1500, and typing a height of 1000 gives a width of 2000.
        otherSide = TruncToInt(width ? m_lockRatio * p : p / m_lockRatio);
        // Written with ChangeValue, since a text event would come back here for the other side and
        // recompute the one being typed.
        const wxString shown = FormatSize(otherSide, otherUnit);
        if (other->GetValue() != shown)
            other->ChangeValue(shown);
    }
    // Set after the locked step, which compares the new value with the old side.
    side = TruncToInt(p);

    SetOrientationFromSize();
    UpdatePresetSizeState();
    if (m_mode == NEW_MAP_DLG_SETUP)
        UpdateResizeButtons();
    // The side just read is already in pixels of this resolution, so the focus check must not
    // scale it again.
    m_savedResolution = m_mapProperties.m_resolution;
}

void CNewMapDlg::OnMapWidthTextUpdated(wxCommandEvent&)
{
    SizeTextUpdated(true);
}

void CNewMapDlg::OnMapHeightTextUpdated(wxCommandEvent&)
{
    SizeTextUpdated(false);
}

// Changing the unit converts what is shown and is not meant to change the map: the same pixels are
// written out in the new unit.
void CNewMapDlg::SizeUnitSelected(bool width)
{
    wxChoice* choice = width ? m_widthUnitChoice : m_heightUnitChoice;
    if (choice->GetSelection() < 0)
        return;
    const SizeUnit unit = static_cast<SizeUnit>(choice->GetSelection());
    (width ? m_mapProperties.m_widthUnit : m_mapProperties.m_heightUnit) = unit;
    // Read before SetValue, whose handler overwrites the side with the value read back from the
    // rounded text.
    const int pixels = width ? m_mapProperties.m_size.x : m_mapProperties.m_size.y;
    (width ? m_widthText : m_heightText)->SetValue(FormatSize(pixels, unit));
    if (pixels >= kMinMapSize && pixels <= kMaxMapSize)
        KeepSideInRange(width, pixels);
}

// Callers pass a fallback that is itself within the limits, so the side is in range afterwards.
// The text is left alone.
void CNewMapDlg::KeepSideInRange(bool width, int fallback)
{
    // A side read back from its two-decimal text can land a pixel outside the limits (500
    // pixels shown as 42.33 mm read back as 499): it then keeps the value it was shown from.
    int& side = width ? m_mapProperties.m_size.x : m_mapProperties.m_size.y;
    if (side >= kMinMapSize && side <= kMaxMapSize)
        return;
    side = fallback;
    // The handler had derived these from the out-of-range value, so they are derived again.
    SetOrientationFromSize();
    UpdatePresetSizeState();
    if (m_mode == NEW_MAP_DLG_SETUP)
        UpdateResizeButtons();
}

void CNewMapDlg::OnWidthUnitComboSelected(wxCommandEvent&)
{
    SizeUnitSelected(true);
}

void CNewMapDlg::OnHeightUnitComboSelected(wxCommandEvent&)
{
    SizeUnitSelected(false);
}

// Swaps the sides by swapping their texts and units and lets the text handlers store the result.
void CNewMapDlg::OnOrientationComboSelected(wxCommandEvent&)
{
    const int selection = m_orientationChoice->GetSelection();
    // The stored orientation follows the size, so picking the one already in force swaps nothing.
    if (selection < 0 || selection == m_mapProperties.m_orientation)
        return;
    // The ratio turns with the map and must do so before the texts change. A locked 4000 by 2000
    // map has 0.5, which becomes 2: setting the width to 2000 then makes the height 4000.
    m_lockRatio = m_lockRatio > 0.0 ? 1.0 / m_lockRatio : 0.0;
    m_mapProperties.m_orientation = static_cast<MapOrientation>(selection);
    // Each text keeps the unit it was typed in: with the units left in place, a height of
    // 500 pixels moved under a width shown in inches would read as 500 inches.
    const int widthUnit = m_widthUnitChoice->GetSelection();
    const int heightUnit = m_heightUnitChoice->GetSelection();
    if (widthUnit >= 0 && heightUnit >= 0 && widthUnit != heightUnit) {
        // Set before the texts, which are read in these units. No event is sent, so
        // SizeUnitSelected does not convert the old texts.
        m_widthUnitChoice->SetSelection(heightUnit);
        m_heightUnitChoice->SetSelection(widthUnit);
    }
    // Both are read first, because with locked proportions the first SetValue also rewrites the
    // other text.
    const wxString widthText = m_widthText->GetValue();
    const wxString heightText = m_heightText->GetValue();
    m_widthText->SetValue(heightText);
    m_heightText->SetValue(widthText);
}

// Stores the resolution while it is being typed, but only within the limits: a number still too
// small on its way to a valid one leaves the last good value. The sides are adapted when the field
// loses the focus.
void CNewMapDlg::OnResolutionEditTextUpdated(wxCommandEvent&)
{
    const double ppi =
        ResolutionFromUnit(TypedDoubleEitherPoint(m_resolutionText->GetValue()), m_mapProperties.m_resolutionUnit);
    if (ppi >= kMinResolution && ppi <= kMaxResolution)
        m_mapProperties.m_resolution = ppi;
}

void CNewMapDlg::OnResolutionUnitComboSelected(wxCommandEvent&)
{
    if (m_resolutionUnitChoice->GetSelection() < 0)
        return;
    // Stored before the text changes, since its handler reads the number in this unit. The
    // resolution is kept and its text converted: 300 px/in becomes 118.11 px/cm.
    m_mapProperties.m_resolutionUnit = static_cast<ResUnit>(m_resolutionUnitChoice->GetSelection());
    m_resolutionText->SetValue(
        wxString::Format("%0.2f", ResolutionToUnit(m_mapProperties.m_resolution, m_mapProperties.m_resolutionUnit)));
}

// Takes the proportion of the size at the moment of the click; later edits follow this ratio, so
// truncated sides do not make it drift.
void CNewMapDlg::OnLockPropClick(wxCommandEvent&)
{
    if (m_lockCheck->GetValue()) {
        m_lockProportions = true;
        const wxSize size = m_mapProperties.m_size;
        // With a side of 0 there is no proportion, and 0.0 tells SizeTextUpdated to leave the
        // other side alone.
        m_lockRatio = size.x > 0 && size.y > 0 ? static_cast<double>(size.y) / size.x : 0.0;
    } else {
        m_lockProportions = false;
        m_lockRatio = 1.0;
    }
}

// Makes the nine toggle buttons act like one radio group. The direction serves as button index
// too, so its values must run row by row from 0 to 8.
void CNewMapDlg::ResizeClicked(int direction)
{
    m_resizeDirection = static_cast<ResizeDirection>(direction);
    UpdateResizeButtons();
    for (int k = 0; k < 9; ++k)
        if (k != direction)
            m_anchorButtons[k]->SetValue(false);
}

// One handler per button, in the order of the ids from ID_RESIZE_TL.
void CNewMapDlg::OnResizeTlClick(wxCommandEvent&) { ResizeClicked(RESIZE_TOP_LEFT); }
void CNewMapDlg::OnResizeTmClick(wxCommandEvent&) { ResizeClicked(RESIZE_TOP_MIDDLE); }
void CNewMapDlg::OnResizeTrClick(wxCommandEvent&) { ResizeClicked(RESIZE_TOP_RIGHT); }
void CNewMapDlg::OnResizeMlClick(wxCommandEvent&) { ResizeClicked(RESIZE_MIDDLE_LEFT); }
void CNewMapDlg::OnResizeMmClick(wxCommandEvent&) { ResizeClicked(RESIZE_CENTER); }
void CNewMapDlg::OnResizeMrClick(wxCommandEvent&) { ResizeClicked(RESIZE_MIDDLE_RIGHT); }
void CNewMapDlg::OnResizeBlClick(wxCommandEvent&) { ResizeClicked(RESIZE_BOTTOM_LEFT); }
void CNewMapDlg::OnResizeBmClick(wxCommandEvent&) { ResizeClicked(RESIZE_BOTTOM_MIDDLE); }
void CNewMapDlg::OnResizeBrClick(wxCommandEvent&) { ResizeClicked(RESIZE_BOTTOM_RIGHT); }

// Gives each button the arrow that fits the chosen anchor and tells whether the map grows or
// shrinks in each dimension against m_startingSize, which must therefore be set before the first
// call.
void CNewMapDlg::UpdateResizeButtons()
{
    if (m_resizeDirection < 0 || m_resizeDirection > 8)
        return;
    // An unchanged side counts as growing. From 3000 by 2000 to 3000 by 1500 the width grows and
    // the height shrinks.
    const bool widthGrows = m_mapProperties.m_size.x >= m_startingSize.x;
    const bool heightGrows = m_mapProperties.m_size.y >= m_startingSize.y;
    const wxString folder = AnchorImageFolder(m_colorTemp);
    for (int k = 0; k < 9; ++k) {
        const wxString name = ResizeArrowImage(m_resizeDirection, k, widthGrows, heightGrows);
        m_anchorButtons[k]->SetBitmap(
            LoadDIPImage(LoadResourceImage(folder + name, kAnchorImageSize), GetContentScaleFactor()));
        m_anchorButtons[k]->SetName(name);  // the button is named after the image it shows
    }
}

void CNewMapDlg::OnWorldUnitValueTextUpdated(wxCommandEvent&)
{
    // A zero, negative or half-typed number leaves the last good value in place, although the text
    // still shows it.
    const double value = TypedDoubleEitherPoint(m_worldUnitValueText->GetValue());
    if (value > 0.0)
        m_mapProperties.m_worldUnitValue = value;
}

void CNewMapDlg::OnWorldUnitTextUpdated(wxCommandEvent&)
{
    m_mapProperties.m_worldUnit = m_worldUnitText->GetValue();
}

// Converts the text to pixels with the current scale unit and resolution; a result that is not a
// positive finite number is dropped and the stored value stays.
void CNewMapDlg::OnMapUnitValueTextUpdated(wxCommandEvent&)
{
    const double pixels = UnitToPixels(TypedDoubleEitherPoint(m_mapUnitText->GetValue()), m_mapProperties.m_scaleUnit,
                                       m_mapProperties.m_resolution);
    if (std::isfinite(pixels) && pixels > 0.0)
        m_mapProperties.m_mapUnitValue = pixels;
}

void CNewMapDlg::OnScaleUnitComboSelected(wxCommandEvent& event)
{
    if (m_scaleUnitChoice->GetSelection() < 0)
        return;
    m_mapProperties.m_scaleUnit = static_cast<SizeUnit>(m_scaleUnitChoice->GetSelection());
    // Unlike the units of width and height, the number stays and its meaning changes: 1 inch at
    // 300 pixels per inch is 300 pixels, and after switching to cm the same 1 stands for about
    // 118.
    OnMapUnitValueTextUpdated(event);
}

// Works on the entry selected in the list. The previews hold their own copies of the theme's
// records, so callers must pass m_mapTheme on to them afterwards.
void CNewMapDlg::LoadMapThemeFromFile()
{
    LoadChosenThemeEntry(m_themeChoice, *m_mapTheme, *m_currentTheme, m_textureLibrary);
}

void CNewMapDlg::OnMapColorSchemeSelected(wxCommandEvent&)
{
    wxBusyCursor wait;
    LoadMapThemeFromFile();
    for (CMapPreviewStatic* preview : m_previews)
        preview->SetMapPreviewTheme(*m_mapTheme);
}

void CNewMapDlg::OnNotebookPageChanged(wxBookCtrlEvent& event)
{
    wxBusyCursor wait;
    // Lets the notebook go on with its own handling of the page change.
    event.Skip();
}

void CNewMapDlg::OnKillFocus(wxFocusEvent& event)
{
    // Skipped first, before any return: the text control needs the event for its own focus
    // handling.
    event.Skip();
    if (!m_initialised)
        return;
    const int id = static_cast<wxWindow*>(event.GetEventObject())->GetId();
    // The other fields have no limits to check when they are left.
    if (id != ID_WIDTH && id != ID_HEIGHT && id != ID_RESOLUTION)
        return;
    // The check may show a message box. Shown from inside the focus change it would take the
    // press that moved the focus (on GTK a click on Cancel would be lost), so it runs after.
    CallAfter([this, id] { CheckFieldAfterFocusLoss(id); });
}

// Checks the field that was left. A side or resolution outside its limits is reported and replaced
// by the nearest limit; a changed resolution then rescales the sides given in real-world units.
void CNewMapDlg::CheckFieldAfterFocusLoss(int id)
{
    // A dialog that is closing, or whose Cancel button took the focus, checks nothing: its
    // values are not read.
    if (!IsModal() || IsBeingDeleted() || wxWindow::FindFocus() == m_cancelButton)
        return;
    // The OK step's message about a side took the focus: it names the bounds already, and the
    // focus goes back to the field, which is checked when it is left again.
    if (m_reportingSide || wxWindow::FindFocus() == FindWindow(id))
        return;
    const double resolution = m_mapProperties.m_resolution;
    if (id == ID_WIDTH || id == ID_HEIGHT) {
        const bool width = id == ID_WIDTH;
        wxTextCtrl* text = width ? m_widthText : m_heightText;
        const SizeUnit unit = width ? m_mapProperties.m_widthUnit : m_mapProperties.m_heightUnit;
        // A text that reads as a limit in the field's unit ("42.33" mm) stands for that limit,
        // although read back it lands a fraction of a pixel outside.
        for (int limit : {kMinMapSize, kMaxMapSize}) {
            if (text->GetValue() == FormatSize(limit, unit)) {
                KeepSideInRange(width, limit);
                return;
            }
        }
        // The text is read again instead of the stored side, which has lost its fraction by
        // truncation.
        const double p = UnitToPixels(TypedDoubleEitherPoint(text->GetValue()), unit, resolution);
        // 0 stands for a value in range. The small margin absorbs rounding errors of the unit
        // conversion.
        int bound = 0;
        if (p < kMinMapSize - 0.00001)
            bound = kMinMapSize;
        else if (p > kMaxMapSize + 0.00001)
            bound = kMaxMapSize;
        if (bound == 0)
            return;
        wxMessageBox(RangeMessage(PixelsToUnit(kMinMapSize, unit, resolution),
                                  PixelsToUnit(kMaxMapSize, unit, resolution), SizeUnitSuffix(unit)),
                     "Veltrana", wxOK | wxICON_ERROR, nullptr);
        (width ? m_mapProperties.m_size.x : m_mapProperties.m_size.y) = bound;
        // The handler reads this text back and may store a side just outside the limit, so
        // KeepSideInRange has to follow.
        text->SetValue(FormatSize(bound, unit));
        KeepSideInRange(width, bound);
        return;
    }

    // resolution
    const ResUnit unit = m_mapProperties.m_resolutionUnit;
    // Read from the text, because the text handler does not store values outside the limits and
    // the stored resolution would look valid.
    const double ppi = ResolutionFromUnit(TypedDoubleEitherPoint(m_resolutionText->GetValue()), unit);
    if (ppi < kMinResolution - 0.00001 || ppi > kMaxResolution + 0.00001) {
        wxMessageBox(RangeMessage(ResolutionToUnit(kMinResolution, unit), ResolutionToUnit(kMaxResolution, unit),
                                  ResUnitSuffix(unit)),
                     "Veltrana", wxOK | wxICON_ERROR, nullptr);
        const double nearer = ppi < kMinResolution ? kMinResolution : kMaxResolution;
        // SetValue runs the text handler, which takes the corrected number over into
        // m_mapProperties.
        m_resolutionText->SetValue(wxString::Format("%0.2f", ResolutionToUnit(nearer, unit)));
    }
    // Read after the correction above, which may just have changed it.
    const double r = m_mapProperties.m_resolution;
    const double s = m_savedResolution;
    // A side given in inches, cm or mm keeps its real length, so its pixels change with the
    // resolution: 10 inches are 3000 pixels at 300 per inch and 1500 at 150. A side given in
    // pixels stays.
    if (r != s) {
        if (m_mapProperties.m_widthUnit != SIZE_UNIT_PIXELS)
            m_mapProperties.m_size.x = TruncToInt(m_mapProperties.m_size.x / s * r);
        if (m_mapProperties.m_heightUnit != SIZE_UNIT_PIXELS)
            m_mapProperties.m_size.y = TruncToInt(r * (m_mapProperties.m_size.y / s));
        // Marks the change as applied; the next loss of focus would otherwise scale the sides once
        // more.
        m_savedResolution = r;
    }
}

// The page in view decides; the stored set serves when there is no notebook or no page is
// selected.
MapToolSet CNewMapDlg::GetPreviewToolSet() const
{
    const int page = m_notebook != nullptr ? m_notebook->GetSelection() : wxNOT_FOUND;
    return page == wxNOT_FOUND ? m_previewToolSet : static_cast<MapToolSet>(page);
}

// Checks in a fixed order and closes the dialog at the end. Each return leaves it open with the
// user's entries, and the next click runs all the steps again.
void CNewMapDlg::OnOkButtonClick(wxCommandEvent&)
{
    // 1. name
    if (m_mode == NEW_MAP_DLG_NEW || m_mode == NEW_MAP_DLG_TEMPLATE) {
        // An emptied name falls back to the numbered one that the dialog proposed.
        m_mapName = m_nameText->GetValue();
        if (m_mapName.empty())
            m_mapName = wxString::Format(_("Untitled-%d"), m_untitledNumber);
    }
    // 2. size
    const wxSize size = m_mapProperties.m_size;
    // The limits themselves are allowed. This repeats the test of the focus check, which may not
    // have run for the last edit.
    const auto inRange = [](int side) { return side >= kMinMapSize && side <= kMaxMapSize; };
    if (!inRange(size.x) || !inRange(size.y)) {
        // When both sides are out of range the width is reported first, and the height at the next
        // click.
        const bool width = !inRange(size.x);
        // The message box takes the focus and its own loop may run a queued field check; the flag
        // keeps that check from opening a second box.
        m_reportingSide = true;
        wxMessageBox(MapSideMessage(width, width ? m_mapProperties.m_widthUnit : m_mapProperties.m_heightUnit,
                                    m_mapProperties.m_resolution),
                     GetTitle(), wxOK | wxICON_ERROR, nullptr);
        m_reportingSide = false;
        (width ? m_widthText : m_heightText)->SetFocus();
        return;
    }
    // 3. and 4. theme
    m_chosenThemeIndex = m_themeChoice->GetSelection();
    if (m_mode == NEW_MAP_DLG_SETUP && m_chosenThemeIndex != m_initialThemeIndex) {
        // Asked in Map Setup when another entry than the initial one is selected; the answer does
        // not stop the dialog from closing.
        m_applyToExistingItems = wxMessageBox(_("Do you want to apply the new map theme to existing items?"),
                                              GetTitle(), wxYES_NO, this) == wxYES;
    }
    // 5. crop
    if (m_mode != NEW_MAP_DLG_NEW && m_mode != NEW_MAP_DLG_TEMPLATE &&
        (size.x < m_startingSize.x || size.y < m_startingSize.y)) {
        // One smaller side is enough: going from 3000 by 2000 to 3500 by 1500 asks as well.
        // Anything but Yes goes back to the dialog.
        if (wxMessageBox(_("You are selecting an smaller map size. This will crop and delete any objects completely "
                           "outside the new map area. Do you want to continue?"),
                         GetTitle(), wxYES_NO, this) != wxYES)
            return;
    }
    // 6. large map
    if (size.x > kLargeMapSize || size.y > kLargeMapSize) {
        // One side above kLargeMapSize is enough to ask; a side exactly at it passes without a
        // question.
        if (wxMessageBox(_("Warning: Maps over 9000 px require higher system resources (i.e. 8 GB of RAM or more). "
                           "Do you want to continue?"),
                         GetTitle(), wxYES_NO, this) != wxYES)
            return;
    }
    EndModal(wxID_OK);
}
