/*
 * Lets the user edit a short list of map grids, one at a time, with a live preview. Loading goes
 * one way: OnInitDialog and UpdateGridOptions copy the selected grid into the controls. Edits go
 * back through the handlers, which write into that grid and usually redraw the preview. Lengths
 * are stored as whole pixels and only shown in the chosen unit. Numeric fields are handled twice:
 * while typing, unacceptable values are ignored; when focus leaves, they are corrected, often with
 * a message. SetGridOptions, the map size and the resolution must be in place before the dialog
 * initialises.
 */
#include "dialogs/overlays/GridOptionsDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include "archive/art/Thumbnails.h"
#include "controls/ColourPickerInvalidCtrl.h"
#include "controls/ComboSlider.h"
#include "controls/FontChoice.h"
#include "controls/LineStyleCombo.h"
#include "controls/ResourceImages.h"
#include "controls/previews/GridPreviewStatic.h"
#include "dialogs/common/DialogColours.h"
#include "dialogs/common/LeaveField.h"
#include "dialogs/common/DecimalPoint.h"
#include "dialogs/common/TypedNumber.h"
#include "dialogs/newmap/NewMapModel.h"
#include "dialogs/overlays/OverlayDialogShared.h"

namespace {

// These limits are in pixels whatever unit is shown. The upper limit for width and height is the
// map side plus the margin, so a map 1000 pixels wide accepts grids up to 1600.
constexpr int kMinExtent = 20;
constexpr int kExtentMargin = 600;
constexpr int kMinSpacing = 10;
constexpr int kMaxSpacing = 1200;
constexpr size_t kMaxGrids = 5;

// Alpha is dropped because transparency has its own percentage field, and the picker is given the
// plain colour.
wxColour Opaque(Gdiplus::Color color)
{
    return wxColour(color.GetR(), color.GetG(), color.GetB());
}

// Alpha is fixed at 255, so picking a colour never changes how transparent the grid or its labels
// are; the opacity percentages do that.
Gdiplus::Color FromPicker(const wxColour& colour)
{
    return Gdiplus::Color(255, colour.Red(), colour.Green(), colour.Blue());
}

// Grids of these types are sized by one cell height instead of a horizontal and vertical spacing
// pair. SpacingTarget and UnitValueTextUpdate must agree on this test, otherwise the field would
// show one value and edit another.
bool UsesUnitHeight(GridType type)
{
    return type == GRID_TYPE_HEX || type == GRID_TYPE_DIAMOND || type == GRID_TYPE_ISOMETRIC;
}

} // namespace

// Text events arrive both from typing and from SetValue, but not from ChangeValue, so the choice
// between those two calls decides whether a handler here runs. The font size has two entries
// because it can be picked from the list or typed. Focus loss is missing here because focus events
// do not propagate to the parent; CreateControls binds it on each field.
wxBEGIN_EVENT_TABLE(CGridOptionsDlg, wxDialog)
    EVT_INIT_DIALOG(CGridOptionsDlg::OnInitDialog)
    EVT_CHOICE(ID_GRID_LIST, CGridOptionsDlg::OnGridChoiceSelected)
    EVT_BUTTON(ID_ADD, CGridOptionsDlg::OnAddButtonClick)
    EVT_BUTTON(ID_DELETE, CGridOptionsDlg::OnDeleteButtonClick)
    EVT_CHOICE(ID_UNITS, CGridOptionsDlg::OnGridUnitsSelected)
    EVT_CHOICE(ID_GRID_TYPE, CGridOptionsDlg::OnGridTypeOptionsSelected)
    EVT_CHECKBOX(ID_CLIP_CELLS, CGridOptionsDlg::OnClipcellsCheckboxClick)
    EVT_TEXT(ID_GRID_WIDTH, CGridOptionsDlg::OnCGridwidthEditTextUpdated)
    EVT_TEXT(ID_GRID_HEIGHT, CGridOptionsDlg::OnCGridheightEditTextUpdated)
    EVT_TEXT(ID_LINE_WIDTH, CGridOptionsDlg::OnCWidthEditTextUpdated)
    EVT_TEXT(ID_LINE_OPACITY, CGridOptionsDlg::OnCOpacityEditTextUpdated)
    EVT_CHECKBOX(ID_ANTI_ALIAS, CGridOptionsDlg::OnEnableAntialiasCheckClick)
    EVT_COLOURPICKER_CHANGED(ID_LINE_COLOUR, CGridOptionsDlg::OnGridColourPickerChanged)
    EVT_COMBOBOX(ID_LINE_STYLE, CGridOptionsDlg::OnStyleComboSelected)
    EVT_TEXT(ID_HOR_SPACING, CGridOptionsDlg::OnCHorizontalEditTextUpdated)
    EVT_TEXT(ID_VERT_SPACING, CGridOptionsDlg::OnCVerticalEditTextUpdated)
    EVT_RADIOBUTTON(ID_HORZ_HEX, CGridOptionsDlg::OnCHorzhexRadioSelected)
    EVT_RADIOBUTTON(ID_VERT_HEX, CGridOptionsDlg::OnCVerthexRadioSelected)
    EVT_CHECKBOX(ID_SHOW_VERT, CGridOptionsDlg::OnCShowVertCheckClick)
    EVT_CHECKBOX(ID_SHOW_LABELS, CGridOptionsDlg::OnShowLabelClick)
    EVT_TEXT(ID_LABEL_OPACITY, CGridOptionsDlg::OnCFontopacityEditTextUpdated)
    EVT_COLOURPICKER_CHANGED(ID_LABEL_COLOUR, CGridOptionsDlg::OnFontColourPickerChanged)
    EVT_TEXT(ID_X_START, CGridOptionsDlg::OnXstartEditTextUpdated)
    EVT_TEXT(ID_Y_START, CGridOptionsDlg::OnYstartEditTextUpdated)
    EVT_COMBOBOX(ID_FONT, CGridOptionsDlg::OnFontOptionsSelected)
    EVT_COMBOBOX(ID_FONT_SIZE, CGridOptionsDlg::OnFontSizeChoiceSelected)
    EVT_TEXT(ID_FONT_SIZE, CGridOptionsDlg::OnFontSizeComboUpdated)
    EVT_CHOICE(ID_ALIGNMENT, CGridOptionsDlg::OnCAlignmentChoiceSelected)
    EVT_CHOICE(ID_SEPARATOR, CGridOptionsDlg::OnLabelSeparatorChoiceSelected)
    EVT_BUTTON(ID_OK, CGridOptionsDlg::OnOkClick)
wxEND_EVENT_TABLE()

CGridOptionsDlg::CGridOptionsDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                                 const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_theme(theme), m_temperature(temperature)
{
    // The theme and temperature are set in the initialiser list because Create builds the
    // controls, and the colour pickers and button images need them.
    Create(parent, id, title, pos, size, style);
}

CGridOptionsDlg::~CGridOptionsDlg() = default;

bool CGridOptionsDlg::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                             const wxSize& size, long style)
{
    // Stops command events of the controls from travelling on to the parent window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, title, pos, size, style, "dialog");
    CreateControls();
    // Fits the dialog to its controls and makes that its smallest size. It has to come before
    // centring, which depends on the final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void CGridOptionsDlg::CreateControls()
{
    m_topSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_topSizer);
    auto* left = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(left, 0, wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    m_topSizer->Add(right, 0, wxALL, 5);

    auto slider = [](wxWindow* parent, int id) {
        return new wxComboSlider(parent, id, wxEmptyString, wxDefaultPosition, wxSize(110, -1));
    };
    // A grid of label, control, spacer, label, control.
    auto fiveColumns = [](wxSizer* into) {
        auto* grid = new wxFlexGridSizer(5, 3, 3);
        into->Add(grid, 0, wxALL, 5);
        return grid;
    };
    // Fills exactly one row of five cells. A 10 pixel gap goes in before the third window, and a
    // null entry becomes an empty cell. The flex grid places items purely by count, so a row with
    // too few cells would shift every later row.
    auto add = [](wxFlexGridSizer* grid, std::initializer_list<wxWindow*> row) {
        int column = 0;
        for (wxWindow* window : row) {
            if (column == 2)
                grid->AddSpacer(10);
            if (window == nullptr)
                grid->AddSpacer(1);
            else
                grid->Add(window, 0, wxALIGN_CENTER_VERTICAL);
            ++column;
        }
        // Pads short rows. With one window, column starts at 1 and adds one empty cell, then the
        // gap and an empty cell at 2, then one at 3: with the window that makes five cells.
        for (; column < 4; ++column) {
            if (column == 2)
                grid->AddSpacer(10);
            grid->AddSpacer(1);
        }
    };

    // the grid list row
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    left->Add(listRow, 0, wxALL, 5);
    listRow->Add(new wxStaticText(this, wxID_STATIC, _("Grids")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_gridList = new wxChoice(this, ID_GRID_LIST, wxDefaultPosition, wxSize(120, -1));
    listRow->Add(m_gridList, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Any temperature other than cool gets the orange images.
    const wxString folder = m_temperature != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    const double scale = GetContentScaleFactor();
    m_addButton = new wxBitmapButton(this, ID_ADD, LoadDIPImage(LoadResourceImage(folder + "Add"), scale));
    m_addButton->SetName(folder + "Add");  // named after the image it shows
    m_deleteButton = new wxBitmapButton(this, ID_DELETE, LoadDIPImage(LoadResourceImage(folder + "remove"), scale));
    m_deleteButton->SetName(folder + "remove");
    listRow->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    listRow->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL);

    // Grid Setup
    auto* setupBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Grid Setup"));
    left->Add(setupBox, 0, wxEXPAND | wxALL, 5);
    // The controls of a group are children of its static box, not of the dialog, which is why
    // FieldWithFocus climbs through parents.
    wxWindow* setup = setupBox->GetStaticBox();
    wxFlexGridSizer* setupGrid = fiveColumns(setupBox);
    m_gridType = new wxChoice(setup, ID_GRID_TYPE);
    m_clipCells = new wxCheckBox(setup, ID_CLIP_CELLS, _("Clip Cells"));
    add(setupGrid, {new wxStaticText(setup, wxID_STATIC, _("Grid Type")), m_gridType, m_clipCells, nullptr});
    m_gridWidth = slider(setup, ID_GRID_WIDTH);
    m_gridHeight = slider(setup, ID_GRID_HEIGHT);
    add(setupGrid, {new wxStaticText(setup, wxID_STATIC, _("Grid Width")), m_gridWidth,
                    new wxStaticText(setup, wxID_STATIC, _("Grid Height")), m_gridHeight});
    m_horSpacingLabel = new wxStaticText(setup, wxID_STATIC, _("Horizontal Spacing"));
    m_horSpacing = slider(setup, ID_HOR_SPACING);
    m_vertSpacingLabel = new wxStaticText(setup, wxID_STATIC, _("Vertical Spacing"));
    m_vertSpacing = slider(setup, ID_VERT_SPACING);
    add(setupGrid, {m_horSpacingLabel, m_horSpacing, m_vertSpacingLabel, m_vertSpacing});
    auto* hexRow = new wxBoxSizer(wxHORIZONTAL);
    setupBox->Add(hexRow, 0, wxALL, 5);
    // wxRB_GROUP starts the pair, so picking one hex direction clears the other. Both are then
    // cleared, and UpdateGridOptions sets one only when a hex grid is loaded.
    m_horzHex = new wxRadioButton(setup, ID_HORZ_HEX, _("Horizontal Hex"), wxDefaultPosition, wxDefaultSize,
                                  wxRB_GROUP);
    m_vertHex = new wxRadioButton(setup, ID_VERT_HEX, _("Vertical Hex"));
    m_horzHex->SetValue(false);
    m_vertHex->SetValue(false);
    m_showVert = new wxCheckBox(setup, ID_SHOW_VERT, _("Show Vertical Lines"));
    hexRow->Add(m_horzHex, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    hexRow->Add(m_vertHex, 0, wxALIGN_CENTER_VERTICAL);
    hexRow->AddSpacer(20);
    hexRow->Add(m_showVert, 0, wxALIGN_CENTER_VERTICAL);

    // Line Setup
    auto* lineBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Line Setup"));
    left->Add(lineBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* line = lineBox->GetStaticBox();
    wxFlexGridSizer* lineGrid = fiveColumns(lineBox);
    m_lineWidthLabel = new wxStaticText(line, wxID_STATIC, _("Width"));
    m_lineWidth = slider(line, ID_LINE_WIDTH);
    m_styleLabel = new wxStaticText(line, wxID_STATIC, _("Style"));
    m_lineStyle = new CLineStyleCombo(line, ID_LINE_STYLE, wxEmptyString, wxDefaultPosition, wxSize(110, -1), 0,
                                      nullptr, wxCB_READONLY);
    m_lineStyle->SetLinesType(CLineStyleCombo::LINES_TYPE_DASH);
    add(lineGrid, {m_lineWidthLabel, m_lineWidth, m_styleLabel, m_lineStyle});
    m_lineColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, line, ID_LINE_COLOUR, defaultColor);
    m_lineOpacity = slider(line, ID_LINE_OPACITY);
    add(lineGrid, {new wxStaticText(line, wxID_STATIC, _("Color")), m_lineColour,
                   new wxStaticText(line, wxID_STATIC, _("Opacity")), m_lineOpacity});
    m_antiAlias = new wxCheckBox(line, ID_ANTI_ALIAS, _("Anti-Alias"));
    m_antiAlias->SetValue(true);
    add(lineGrid, {m_antiAlias});

    // Grid Labels
    auto* labelBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Grid Labels"));
    left->Add(labelBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* labels = labelBox->GetStaticBox();
    m_showLabels = new wxCheckBox(labels, ID_SHOW_LABELS, _("Show"));
    labelBox->Add(m_showLabels, 0, wxALL, 5);
    wxFlexGridSizer* labelGrid = fiveColumns(labelBox);
    m_fontLabel = new wxStaticText(labels, wxID_STATIC, _("Font"));
    m_font = new wxFontChoice(labels, ID_FONT, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0, nullptr,
                              wxCB_READONLY);
    m_separatorLabel = new wxStaticText(labels, wxID_STATIC, _("Separator"));
    m_separator = new wxChoice(labels, ID_SEPARATOR);
    add(labelGrid, {m_fontLabel, m_font, m_separatorLabel, m_separator});
    m_sizeLabel = new wxStaticText(labels, wxID_STATIC, _("Size"));
    m_fontSize = new wxComboBox(labels, ID_FONT_SIZE, wxEmptyString, wxDefaultPosition, wxSize(80, -1), 0, nullptr,
                                wxCB_DROPDOWN);
    m_alignmentLabel = new wxStaticText(labels, wxID_STATIC, _("Alignment"));
    m_alignment = new wxChoice(labels, ID_ALIGNMENT);
    add(labelGrid, {m_sizeLabel, m_fontSize, m_alignmentLabel, m_alignment});
    m_labelColourLabel = new wxStaticText(labels, wxID_STATIC, _("Color"));
    m_labelColour = new wxColourPickerInvalidCtrl(m_theme, m_temperature, labels, ID_LABEL_COLOUR, defaultColor);
    m_startLabel = new wxStaticText(labels, wxID_STATIC, _("Start Index"));
    m_xStart = new wxComboSlider(labels, ID_X_START, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    m_yStart = new wxComboSlider(labels, ID_Y_START, wxEmptyString, wxDefaultPosition, wxSize(70, -1));
    add(labelGrid, {m_labelColourLabel, m_labelColour, m_startLabel, nullptr});
    // the start fields share the last cell of the row
    auto* starts = new wxBoxSizer(wxHORIZONTAL);
    starts->Add(m_xStart, 0, wxRIGHT, 3);
    starts->Add(m_yStart, 0);
    // The null entry of the row left a placeholder in the last cell. It is removed so that the
    // sizer with both start fields takes its place; adding without removing would push that sizer
    // into the next row.
    labelGrid->Detach(labelGrid->GetItemCount() - 1);
    labelGrid->Add(starts, 0, wxALIGN_CENTER_VERTICAL);
    m_labelOpacityLabel = new wxStaticText(labels, wxID_STATIC, _("Opacity"));
    m_labelOpacity = slider(labels, ID_LABEL_OPACITY);
    add(labelGrid, {m_labelOpacityLabel, m_labelOpacity});

    // right column: map size, preview, buttons
    auto* sizeBox = new wxStaticBoxSizer(wxHORIZONTAL, this, _("Current Map Size"));
    right->Add(sizeBox, 0, wxEXPAND | wxALL, 5);
    wxWindow* sizes = sizeBox->GetStaticBox();
    m_mapSizeText = new wxStaticText(sizes, ID_MAP_SIZE, _("Width: px  Height: px"));
    sizeBox->Add(m_mapSizeText, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    sizeBox->Add(new wxStaticText(sizes, wxID_STATIC, _("Units")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_units = new wxChoice(sizes, ID_UNITS);
    sizeBox->Add(m_units, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_preview = new CGridPreviewStatic(this, ID_PREVIEW, wxDefaultPosition, ConvertDialogToPixels(wxSize(270, 249)));
    right->Add(m_preview, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("OK"));
    ok->SetDefault();   // Enter in a field presses OK
    buttons->Add(ok, 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0);

    // Every slider field whose value is checked on leaving is listed here, and the same nine
    // appear in FieldWithFocus and CheckFieldNow. A new field has to be added in all three places
    // to be checked both on focus loss and when Enter presses OK.
    for (wxComboSlider* field : {m_gridWidth, m_gridHeight, m_lineWidth, m_lineOpacity, m_horSpacing, m_vertSpacing,
                                 m_xStart, m_yStart, m_labelOpacity})
        field->Bind(wxEVT_KILL_FOCUS, &CGridOptionsDlg::OnKillFocus, this);
    ApplyDialogColours(this, m_theme);
}

// Replaces the whole list with copies, so edits are made on the dialog's own grids and not in the
// caller's vector. An empty vector is allowed: OnInitDialog then creates one grid.
void CGridOptionsDlg::SetGridOptions(const std::vector<CGridOptions>& options)
{
    m_gridOptions.clear();
    for (const CGridOptions& grid : options)
        m_gridOptions.push_back(grid);
}

// With no grids there is nothing to index, so pixels are reported.
wxString CGridOptionsDlg::GetUnitString() const
{
    if (m_gridOptions.empty())
        return "px";
    return SizeUnitSuffix(m_gridOptions[size_t(m_gridSelection)].sizeUnit);
}

// A stored unit outside the inches to millimetres range counts as pixels, so conversions always
// get one of the four known units.
SizeUnit CGridOptionsDlg::Unit()
{
    const SizeUnit unit = Selected().sizeUnit;
    return unit >= SIZE_UNIT_INCHES && unit <= SIZE_UNIT_MILLIMETERS ? unit : SIZE_UNIT_PIXELS;
}

// The one form in which the dialog writes a length: whole pixels such as "300 px", or two decimals
// in other units such as "4.17 in". Other methods compare a field's text with this result to tell
// whether the user has changed it, so a change of format here affects them too.
wxString CGridOptionsDlg::LengthText(double pixels)
{
    if (Unit() == SIZE_UNIT_PIXELS)
        return wxString::Format("%d %s", TruncToInt(pixels), "px");
    return wxString::Format("%0.2f %s", PixelsToUnit(pixels, Unit(), m_mapResolution), GetUnitString());
}

// Unchanged text returns the stored pixels instead of being converted back, because two decimals
// lose precision. If an inch were 72 pixels, 100 pixels would show as 1.39 in, and reading that
// back would give 100.08. This keeps a grid from drifting when OK is pressed without edits.
double CGridOptionsDlg::TypedPixels(const wxString& text, int stored)
{
    if (text == LengthText(stored))
        return stored;
    return UnitToPixels(TypedDoubleEitherPoint(text), Unit(), m_mapResolution);
}

// The first spacing field serves two members: the cell height for hex, diamond and isometric
// grids, and the horizontal spacing for the others. The result refers into the selected grid, so
// it must not be kept across adding, deleting or a type change.
int& CGridOptionsDlg::SpacingTarget()
{
    CGridOptions& grid = Selected();
    return UsesUnitHeight(grid.gridType) ? grid.unitHeight : grid.horSpace;
}

// The preview gets all grids, not just the selected one, so it shows them together.
void CGridOptionsDlg::RefreshPreview()
{
    m_preview->SetPreviewParameters(m_gridOptions);
}

// Delete is off at one grid because the handlers work on a selected grid and need at least one to
// exist.
void CGridOptionsDlg::UpdateButtons()
{
    m_addButton->Enable(m_gridOptions.size() < kMaxGrids);
    m_deleteButton->Enable(m_gridOptions.size() > 1);
}

// ---------------------------------------------------------------- loading

void CGridOptionsDlg::OnInitDialog(wxInitDialogEvent& event)
{
    // An empty list gets one grid with defaults based on the map size. This must come before the
    // clamp below, which would otherwise get an upper bound of -1, less than its lower bound of 0.
    if (m_gridOptions.empty()) {
        CGridOptions grid;
        grid.SetVariableGridOptions(m_mapSize);
        m_gridOptions.push_back(grid);
    }
    // a selection outside the list is taken as its nearest grid
    m_gridSelection = std::clamp(m_gridSelection, 0, int(m_gridOptions.size()) - 1);
    for (size_t i = 0; i < m_gridOptions.size(); ++i)
        m_gridList->Append(wxString::Format(_("Grid %d"), int(i + 1)));
    m_mapSizeText->SetLabel(_("Width: ") + wxString::Format("%d px      ", m_mapSize.x) + _("Height: ") +
                            wxString::Format("%d px", m_mapSize.y));
    // The position in the list is cast straight to SizeUnit when the user picks one, so the
    // entries must stay in the order of that enum. The grid type, separator and alignment lists
    // below depend on their enums in the same way.
    for (const char* unit : {"px", "in", "cm", "mm"})
        m_units->Append(unit);
    for (const wxString& type : {_("Rectangle"), _("Hex"), _("Diamond"), _("Isometric"), _("Dot")})
        m_gridType->Append(type);
    for (const wxString& style : LineStyleEntries())
        m_lineStyle->Append(style);
    // The length ranges are given in pixels here; UnitValueTextUpdate replaces them with ranges in
    // the selected grid's unit.
    const struct {
        wxComboSlider* field;
        int minimum, maximum;
        const char* units;
    } ranges[] = {
        {m_gridWidth, kMinExtent, m_mapSize.x + kExtentMargin, "px"},
        {m_gridHeight, kMinExtent, m_mapSize.y + kExtentMargin, "px"},
        {m_lineWidth, 1, 10, "px"},
        {m_lineOpacity, 10, 100, "%"},
        {m_horSpacing, kMinSpacing, kMaxSpacing, "px"},
        {m_vertSpacing, kMinSpacing, kMaxSpacing, "px"},
        {m_xStart, -100, 100, ""},
        {m_yStart, -100, 100, ""},
        {m_labelOpacity, 10, 100, "%"},
    };
    for (const auto& range : ranges) {
        range.field->SetRange(range.minimum, range.maximum);
        range.field->SetUnits(range.units);
    }
    m_font->SetPopupMaxHeight(300);
    m_font->SetTrueTypeOnly(true);
    m_font->LoadFontNames();
    // a face the list does not hold (the default Arial) shows the family it is drawn in
    m_font->SelectFont(m_gridOptions.front().font.GetFace());
    for (const wxString& separator : {_("Space"), _("Comma"), _("Hyphen")})
        m_separator->Append(separator);
    for (const wxString& size : FontSizeEntries())
        m_fontSize->Append(size);
    for (const wxString& alignment : {_("Top"), _("Center"), _("Bottom")})
        m_alignment->Append(alignment);
    // Runs after all lists are filled, since it selects entries in them.
    UpdateGridOptions();
    // Set only after the first load, so that focus changes during set-up do not trigger field
    // checks and their messages.
    m_initialized = true;
    // The dialog opens with OK focused, so Enter accepts it: the first control of the tab order
    // is the button that adds a grid, which Enter pressed.
    if (wxWindow* ok = FindWindow(ID_OK))
        ok->SetFocus();
    event.Skip();
}

// Loads the selected grid into every control and adapts labels, visibility and enabled state to
// its type. It runs after anything that changes which controls apply: another grid, another type,
// or labels being switched on or off.
void CGridOptionsDlg::UpdateGridOptions()
{
    CGridOptions& grid = Selected();
    const GridType type = grid.gridType;
    const bool dot = type == GRID_TYPE_DOT;
    m_gridList->SetSelection(m_gridSelection);
    SelectEntry(m_units, grid.sizeUnit);
    SelectEntry(m_gridType, type);
    m_clipCells->SetValue(grid.cellClip);
    m_lineColour->SetColour(Opaque(grid.color));
    m_lineOpacity->SetValue(wxString::Format("%d%%", grid.opacity));
    UnitValueTextUpdate();

    // re-read: the writes above pass through the typing handlers
    CGridOptions& g = Selected();
    // The same field edits the dot size or the line width depending on type, and
    // OnCWidthEditTextUpdated makes the same choice. SetValue does raise a text event, but the
    // value equals the stored one, so the handler changes nothing.
    m_lineWidth->SetValue(wxString::Format("%d px", dot ? g.dotSize : g.lineSize));
    m_lineWidthLabel->SetLabel(dot ? _("Dot Size") : _("Width"));
    if (!dot)
        SelectEntry(m_lineStyle, g.outlineStyle);
    // Dots have no outline style, so the style control is hidden; the stored style is left alone
    // and returns when the type is changed back.
    m_lineStyle->Show(!dot);
    m_styleLabel->Show(!dot);
    if (type == GRID_TYPE_ISOMETRIC)
        m_showVert->SetValue(g.isoVert);
    m_showVert->Enable(type == GRID_TYPE_ISOMETRIC);
    m_antiAlias->SetValue(g.antiAliasing);
    // Any hex type other than vertical shows as horizontal. For other grid types the buttons keep
    // their last state and are only disabled.
    if (type == GRID_TYPE_HEX) {
        m_vertHex->SetValue(g.hexType == HEX_TYPE_VERTICAL);
        m_horzHex->SetValue(g.hexType != HEX_TYPE_VERTICAL);
    }
    m_horzHex->Enable(type == GRID_TYPE_HEX);
    m_vertHex->Enable(type == GRID_TYPE_HEX);

    wxWindow* const labelWindows[] = {m_font, m_fontSize, m_labelColour, m_labelOpacity, m_fontLabel, m_sizeLabel,
                                      m_labelColourLabel, m_labelOpacityLabel, m_separatorLabel, m_startLabel,
                                      m_separator, m_xStart, m_yStart};
    // Labels do not apply to dots, so the whole group is disabled without touching labelShow.
    // Switching back to another type brings the earlier label settings back.
    if (dot) {
        m_showLabels->Disable();
        m_alignment->Disable();
        m_alignmentLabel->Disable();
        for (wxWindow* window : labelWindows)
            window->Disable();
    } else {
        m_font->SelectFont(g.font.GetFace());
        ShowFontSize(m_fontSize, Selected().font.GetSize());
        SelectEntry(m_alignment, Selected().labelAlign);
        m_labelColour->SetColour(Opaque(Selected().font.GetColor()));
        m_labelOpacity->SetValue(wxString::Format("%d%%", Selected().labelOpacity));
        SelectEntry(m_separator, Selected().labelSeparator);
        m_xStart->SetValue(wxString::Format("%d", Selected().xLabelStart));
        m_yStart->SetValue(wxString::Format("%d", Selected().yLabelStart));
        m_showLabels->Enable();
        // The enabled state of the label controls follows this flag, while the Show box itself
        // stays enabled so that labels can be switched on again.
        const bool show = Selected().labelShow;
        m_showLabels->SetValue(show);
        for (wxWindow* window : labelWindows)
            window->Enable(show);
        // Diamond and isometric grids show Center as a fixed alignment. SetSelection sends no
        // event, so the grid's own labelAlign is kept and reappears when the type becomes a
        // rectangle, for example.
        const bool centred = type == GRID_TYPE_DIAMOND || type == GRID_TYPE_ISOMETRIC;
        if (show && centred)
            m_alignment->SetSelection(ALIGN_V_CENTER);
        m_alignment->Enable(show && !centred);
        m_alignmentLabel->Enable(show && !centred);
    }
    RefreshPreview();
    Layout();
    // Showing and hiding controls changes the space needed, so the dialog is resized to its
    // contents on every load.
    GetSizer()->Fit(this);   // the sizer of the scrolled window when the screen is too small
}

// Rewrites every length in the grid's current unit: field ranges, unit suffixes, the map size line
// and the values. The stored pixels are only read, so switching units back and forth does not
// alter the grid.
void CGridOptionsDlg::UnitValueTextUpdate()
{
    CGridOptions& grid = Selected();
    const SizeUnit unit = Unit();
    const wxString name = GetUnitString();
    auto in = [&](double pixels) { return PixelsToUnit(pixels, unit, m_mapResolution); };
    // least whole number not below the bound, in the unit
    auto least = [&](double pixels) { return int(std::ceil(in(pixels))); };
    const int widthLimit = m_mapSize.x + kExtentMargin;
    const int heightLimit = m_mapSize.y + kExtentMargin;
    m_gridWidth->SetRange(least(kMinExtent), TruncToInt(in(widthLimit)));
    m_gridHeight->SetRange(least(kMinExtent), TruncToInt(in(heightLimit)));
    m_horSpacing->SetRange(least(kMinSpacing), TruncToInt(in(kMaxSpacing)));
    m_vertSpacing->SetRange(least(kMinSpacing), TruncToInt(in(kMaxSpacing)));
    for (wxComboSlider* field : {m_gridWidth, m_gridHeight, m_horSpacing, m_vertSpacing})
        field->SetUnits(name);

    if (unit == SIZE_UNIT_PIXELS)
        m_mapSizeText->SetLabel(wxString::Format("%s%d %s      %s%d %s", _("Width: "), m_mapSize.x, "px",
                                                 _("Height: "), m_mapSize.y, "px"));
    else
        m_mapSizeText->SetLabel(wxString::Format("%s%0.2f %s      %s%0.2f %s", _("Width: "), in(m_mapSize.x), name,
                                                 _("Height: "), in(m_mapSize.y), name));
    // Written quietly: a length the dialog writes is shown, never read back into the grid.
    m_gridWidth->ChangeValue(LengthText(grid.width));
    m_gridHeight->ChangeValue(LengthText(grid.height));
    const bool unitHeight = UsesUnitHeight(grid.gridType);
    m_horSpacing->ChangeValue(LengthText(unitHeight ? grid.unitHeight : grid.horSpace));
    m_horSpacingLabel->SetLabel(unitHeight ? _("Height") : _("Horizontal Spacing"));
    // With a cell height there is no second spacing, so this field is hidden and not rewritten.
    // vertSpace stays in the grid for a later change of type.
    if (!unitHeight)
        m_vertSpacing->ChangeValue(LengthText(grid.vertSpace));
    m_vertSpacing->Show(!unitHeight);
    m_vertSpacingLabel->Show(!unitHeight);
    Layout();
}

// ---------------------------------------------------------------- handlers

void CGridOptionsDlg::OnGridChoiceSelected(wxCommandEvent&)
{
    // Picking the grid that is already shown does nothing, so its fields are not rewritten.
    const int chosen = m_gridList->GetSelection();
    if (chosen < 0 || chosen >= int(m_gridOptions.size()) || chosen == m_gridSelection)
        return;
    // Must change before the reload, which sets the list to m_gridSelection and reads the grid it
    // stands for.
    m_gridSelection = chosen;
    UpdateGridOptions();
}

void CGridOptionsDlg::OnAddButtonClick(wxCommandEvent&)
{
    // Checks the limit itself and does not rely on the button being disabled.
    if (m_gridOptions.size() >= kMaxGrids)
        return;
    CGridOptions grid;
    grid.SetVariableGridOptions(m_mapSize);
    m_gridOptions.push_back(grid);
    // The new grid goes to the end and becomes the selected one; with two grids before, the
    // selection becomes 2 and the entry reads "Grid 3".
    m_gridSelection = int(m_gridOptions.size()) - 1;
    m_gridList->Append(wxString::Format(_("Grid %d"), m_gridSelection + 1));
    m_gridList->SetSelection(m_gridSelection);
    UpdateButtons();
    UpdateGridOptions();
}

void CGridOptionsDlg::OnDeleteButtonClick(wxCommandEvent&)
{
    if (m_gridOptions.size() < 2)
        return;
    // The grid and its list entry are removed at the same index, because a list position is used
    // directly as an index into m_gridOptions.
    m_gridOptions.erase(m_gridOptions.begin() + m_gridSelection);
    m_gridList->Delete(unsigned(m_gridSelection));
    // Moves to the grid before the deleted one. Deleting index 2 of three selects 1; deleting
    // index 0 keeps 0, which is now the grid that followed it.
    if (m_gridSelection > 0)
        --m_gridSelection;
    m_gridList->SetSelection(m_gridSelection);
    UpdateButtons();
    UpdateGridOptions();
}

void CGridOptionsDlg::OnGridUnitsSelected(wxCommandEvent&)
{
    const int unit = m_units->GetSelection();
    if (unit < 0)
        return;
    // Only the display unit changes. The pixel sizes stay the same, so the texts are rewritten and
    // the preview needs no redraw.
    Selected().sizeUnit = SizeUnit(unit);
    UnitValueTextUpdate();
}

void CGridOptionsDlg::OnGridTypeOptionsSelected(wxCommandEvent&)
{
    const int type = m_gridType->GetSelection();
    if (type < 0)
        return;
    Selected().gridType = GridType(type);
    // A full reload is needed because the type decides the meaning of the spacing and width fields
    // and which label controls are enabled.
    UpdateGridOptions();
    RefreshPreview();
}

void CGridOptionsDlg::OnClipcellsCheckboxClick(wxCommandEvent&)
{
    Selected().cellClip = m_clipCells->GetValue();
    RefreshPreview();
}

void CGridOptionsDlg::OnEnableAntialiasCheckClick(wxCommandEvent&)
{
    Selected().antiAliasing = m_antiAlias->GetValue();
    RefreshPreview();
}

void CGridOptionsDlg::OnGridColourPickerChanged(wxColourPickerEvent&)
{
    Selected().color = FromPicker(m_lineColour->GetColour());
    RefreshPreview();
}

void CGridOptionsDlg::OnStyleComboSelected(wxCommandEvent&)
{
    if (m_lineStyle->GetSelection() < 0)
        return;
    Selected().outlineStyle = OutlineStyle(m_lineStyle->GetSelection());
    RefreshPreview();
}

void CGridOptionsDlg::OnCHorzhexRadioSelected(wxCommandEvent&)
{
    CGridOptions& grid = Selected();
    grid.hexType = HEX_TYPE_HORIZONTAL;
    // Puts the stored alignment back in the list and enables it, but only while labels are shown,
    // as the control is disabled without them.
    if (grid.labelShow) {
        SelectEntry(m_alignment, grid.labelAlign);
        m_alignment->Enable();
        m_alignmentLabel->Enable();
    }
    RefreshPreview();
}

void CGridOptionsDlg::OnCVerthexRadioSelected(wxCommandEvent&)
{
    Selected().hexType = HEX_TYPE_VERTICAL;
    RefreshPreview();
}

void CGridOptionsDlg::OnCShowVertCheckClick(wxCommandEvent&)
{
    Selected().isoVert = m_showVert->GetValue();
    RefreshPreview();
}

void CGridOptionsDlg::OnShowLabelClick(wxCommandEvent&)
{
    Selected().labelShow = m_showLabels->GetValue();
    // Reloads everything rather than toggling one control, since the enabled state of the whole
    // label group depends on this flag and on the grid type.
    UpdateGridOptions();
}

void CGridOptionsDlg::OnFontOptionsSelected(wxCommandEvent&)
{
    const int face = m_font->GetSelection();
    if (face < 0)
        return;
    CGridOptions& grid = Selected();
    grid.font.SetFace(m_font->GetString(unsigned(face)));
    // The size is taken along with the face if a list entry is selected. A typed size that matches
    // no entry gives wxNOT_FOUND and the font keeps its size.
    const int size = m_fontSize->GetSelection();
    if (size != wxNOT_FOUND)
        grid.font.SetSize(TypedInt(m_fontSize->GetString(unsigned(size))));
    RefreshPreview();
}

void CGridOptionsDlg::OnFontSizeChoiceSelected(wxCommandEvent&)
{
    const int size = m_fontSize->GetSelection();
    if (size == wxNOT_FOUND)
        return;
    Selected().font.SetSize(TypedInt(m_fontSize->GetString(unsigned(size))));
    RefreshPreview();
}

void CGridOptionsDlg::OnFontColourPickerChanged(wxColourPickerEvent&)
{
    Selected().font.SetColor(FromPicker(m_labelColour->GetColour()));
    RefreshPreview();
}

void CGridOptionsDlg::OnCAlignmentChoiceSelected(wxCommandEvent&)
{
    if (m_alignment->GetSelection() < 0)
        return;
    Selected().labelAlign = AlignV(m_alignment->GetSelection());
    RefreshPreview();
}

void CGridOptionsDlg::OnLabelSeparatorChoiceSelected(wxCommandEvent&)
{
    if (m_separator->GetSelection() < 0)
        return;
    Selected().SetLabelSeparator(GridLabelSep(m_separator->GetSelection()));
    RefreshPreview();
}

// ---------------------------------------------------------------- typing

void CGridOptionsDlg::TypeLength(wxComboSlider* field, int& stored, double lower, double upper)
{
    // Runs on every keystroke, so it must tolerate half-typed numbers. Typing 300 into the width
    // in pixels passes through 3, which is below 20 and ignored, then 30, which is stored, then
    // 300. The field text is never rewritten here, and no message appears; that waits until the
    // field is left.
    const wxString text = field->GetValue();
    // Text the dialog wrote itself stands for the stored pixels exactly, so it is not converted
    // back from two decimals.
    if (text == LengthText(stored))
        return;
    const double pixels = UnitToPixels(TypedDoubleEitherPoint(text), Unit(), m_mapResolution);
    if (pixels < lower || pixels > upper || pixels == stored)
        return;
    // The limits were tested on the unrounded value; the grid holds whole pixels.
    stored = TruncToInt(pixels);
    RefreshPreview();
}

// The counterpart of TypeLength for numbers without a unit conversion. For an opacity of 50, the
// first keystroke 5 is below 10 and ignored, and 50 is stored. An equal value returns early, which
// also ends the events raised when the dialog itself calls SetValue.
void CGridOptionsDlg::TypeWhole(wxComboSlider* field, int& stored, int lower, int upper)
{
    const int value = TypedInt(field->GetValue());
    if (value < lower || value > upper || value == stored)
        return;
    stored = value;
    RefreshPreview();
}

void CGridOptionsDlg::OnCGridwidthEditTextUpdated(wxCommandEvent&)
{
    // Text events can arrive while the controls are being set up and the list is still empty;
    // there is no selected grid to write to then. The other typing handlers have the same guard.
    if (!m_gridOptions.empty())
        TypeLength(m_gridWidth, Selected().width, kMinExtent, m_mapSize.x + kExtentMargin);
}

void CGridOptionsDlg::OnCGridheightEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeLength(m_gridHeight, Selected().height, kMinExtent, m_mapSize.y + kExtentMargin);
}

void CGridOptionsDlg::OnCHorizontalEditTextUpdated(wxCommandEvent&)
{
    // SpacingTarget is evaluated on each event, so the number goes to the cell height or the
    // horizontal spacing according to the current type.
    if (!m_gridOptions.empty())
        TypeLength(m_horSpacing, SpacingTarget(), kMinSpacing, kMaxSpacing);
}

void CGridOptionsDlg::OnCVerticalEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeLength(m_vertSpacing, Selected().vertSpace, kMinSpacing, kMaxSpacing);
}

void CGridOptionsDlg::OnCWidthEditTextUpdated(wxCommandEvent&)
{
    if (m_gridOptions.empty())
        return;
    CGridOptions& grid = Selected();
    if (grid.gridType == GRID_TYPE_DOT)
        TypeWhole(m_lineWidth, grid.dotSize, 5, 30);
    else
        TypeWhole(m_lineWidth, grid.lineSize, 1, 10);
}

void CGridOptionsDlg::OnCOpacityEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeWhole(m_lineOpacity, Selected().opacity, 10, 100);
}

void CGridOptionsDlg::OnCFontopacityEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeWhole(m_labelOpacity, Selected().labelOpacity, 10, 100);
}

void CGridOptionsDlg::OnXstartEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeWhole(m_xStart, Selected().xLabelStart, -100, 100);
}

void CGridOptionsDlg::OnYstartEditTextUpdated(wxCommandEvent&)
{
    if (!m_gridOptions.empty())
        TypeWhole(m_yStart, Selected().yLabelStart, -100, 100);
}

void CGridOptionsDlg::OnFontSizeComboUpdated(wxCommandEvent&)
{
    if (m_gridOptions.empty())
        return;
    CPropertyFont& font = Selected().font;
    const int size = TypedInt(m_fontSize->GetValue());
    // While a size such as 12 is typed, the first digit 1 is below 6 and is skipped, so the
    // preview keeps the old size until the number is usable.
    if (size < 6 || size > 1000 || size == font.GetSize())
        return;
    font.SetSize(size);
    RefreshPreview();
}

// ---------------------------------------------------------------- leaving a field

void CGridOptionsDlg::OnKillFocus(wxFocusEvent& event)
{
    // The control needs the event for its own focus handling, so it is always passed on.
    event.Skip();
    if (!m_initialized)
        return;
    const int id = event.GetId();
    // The check runs through CheckAfterFocusLoss and not directly, because it may open a message
    // box, which would move the focus again in the middle of this change. The id is captured by
    // value since the event does not outlive the handler.
    CheckAfterFocusLoss(this, [this, id] { CheckField(id); });
}

void CGridOptionsDlg::CheckField(int id)
{
    // A message box runs the queued checks while it is up: the field being checked is not
    // checked a second time from there.
    if (m_checking)
        return;
    m_checking = true;
    CheckFieldNow(id);
    m_checking = false;
}

// Chooses the target, limits and text form for a field. The type is read at the time of the check,
// so the width field is tested as dot size or line width according to the current grid.
void CGridOptionsDlg::CheckFieldNow(int id)
{
    CGridOptions& grid = Selected();
    const bool dot = grid.gridType == GRID_TYPE_DOT;
    switch (id) {
    case ID_GRID_WIDTH: CheckExtent(m_gridWidth, grid.width, m_mapSize.x + kExtentMargin); break;
    case ID_GRID_HEIGHT: CheckExtent(m_gridHeight, grid.height, m_mapSize.y + kExtentMargin); break;
    case ID_HOR_SPACING: CheckSpacing(m_horSpacing, SpacingTarget()); break;
    case ID_VERT_SPACING: CheckSpacing(m_vertSpacing, grid.vertSpace); break;
    case ID_LINE_WIDTH:
        CheckWhole(m_lineWidth, dot ? grid.dotSize : grid.lineSize, dot ? 5 : 1, dot ? 30 : 10, "%d px", true);
        break;
    case ID_LINE_OPACITY: CheckWhole(m_lineOpacity, grid.opacity, 10, 100, "%d%%", true); break;
    case ID_LABEL_OPACITY: CheckWhole(m_labelOpacity, grid.labelOpacity, 10, 100, "%d%%", true); break;
    // The start indexes pass false for rewriting, so a valid entry stays as typed, while the
    // percentages and widths get their suffix back.
    case ID_X_START: CheckWhole(m_xStart, grid.xLabelStart, -100, 100, "%d", false); break;
    case ID_Y_START: CheckWhole(m_yStart, grid.yLabelStart, -100, 100, "%d", false); break;
    default: break;
    }
}

// Settles a width or height after editing. Too small a value is raised to 20 pixels silently; too
// large a one brings a message and becomes the limit. On a map 1000 pixels wide, typing 2000 px
// leaves the stored width alone while typing, and here it becomes 1600.
void CGridOptionsDlg::CheckExtent(wxComboSlider* field, int& stored, int limit)
{
    const wxString text = field->GetValue();
    const bool written = text == LengthText(stored);
    const double value = written ? PixelsToUnit(stored, Unit(), m_mapResolution) : TypedDoubleEitherPoint(text);
    double pixels = written ? stored : UnitToPixels(value, Unit(), m_mapResolution);
    // The value is already stored, so only the text is tidied: a typed "300" becomes "300 px", and
    // the preview is not redrawn.
    if (pixels == stored) {
        field->ChangeValue(Unit() == SIZE_UNIT_PIXELS ? wxString::Format("%d %s", TruncToInt(value), "px")
                                                      : wxString::Format("%0.2f %s", value, GetUnitString()));
        return;
    }
    if (pixels < kMinExtent) {
        pixels = kMinExtent;
    } else if (pixels > limit) {
        wxMessageBox(_("Grid size can not be larger than map size."), "Veltrana", wxOK, this);
        pixels = limit;
    }
    // Also reached by a fractional value within the limits: 300.5 px differs from the stored 300,
    // is stored as 300 again, and the field shows "300 px".
    stored = TruncToInt(pixels);
    field->ChangeValue(LengthText(pixels));
    RefreshPreview();
}

// Works like CheckExtent, but with fixed limits of 10 and 1200 pixels and a message at both ends.
// The limits in the message are converted to the current unit, always with two decimals.
void CGridOptionsDlg::CheckSpacing(wxComboSlider* field, int& stored)
{
    const wxString name = GetUnitString();
    auto bound = [&](int pixels) {
        return wxString::Format("%0.2f %s", PixelsToUnit(pixels, Unit(), m_mapResolution), name);
    };
    const wxString text = field->GetValue();
    const bool written = text == LengthText(stored);
    const double value = written ? PixelsToUnit(stored, Unit(), m_mapResolution) : TypedDoubleEitherPoint(text);
    double pixels = written ? stored : UnitToPixels(value, Unit(), m_mapResolution);
    if (pixels == stored) {
        field->ChangeValue(Unit() == SIZE_UNIT_PIXELS ? wxString::Format("%d %s", TruncToInt(value), "px")
                                                      : wxString::Format("%0.2f %s", value, name));
        return;
    }
    // Only a value out of range is stored here, since TypeLength has already stored an accepted
    // one. Typing 5 px shows the message and stores 10; typing 2000 px stores 1200.
    if (pixels < kMinSpacing || pixels > kMaxSpacing) {
        wxMessageBox(RangeMessage(bound(kMinSpacing), bound(kMaxSpacing)), "Veltrana", wxOK, this);
        pixels = pixels < kMinSpacing ? kMinSpacing : kMaxSpacing;
        stored = TruncToInt(pixels);
    }
    field->ChangeValue(LengthText(pixels));
    RefreshPreview();
}

// The format must hold exactly one %d, because it is used for the field text and for both limits
// in the message. For a line width, typing 7 is already stored by then and becomes "7 px"; typing
// 15 brings the message for "1 px" to "10 px" and ends as 10.
void CGridOptionsDlg::CheckWhole(wxComboSlider* field, int& stored, int lower, int upper, const wxString& format,
                                 bool rewrite)
{
    const int value = TypedInt(field->GetValue());
    if (value == stored) {
        if (rewrite)
            field->SetValue(wxString::Format(format, stored));
        return;
    }
    if (value >= lower && value <= upper)
        return;
    wxMessageBox(RangeMessage(wxString::Format(format, lower), wxString::Format(format, upper)), "Veltrana", wxOK,
                 this);
    // Stored before the field is written, because SetValue raises a text event. The typing handler
    // then finds the value equal and leaves it.
    stored = value < lower ? lower : upper;
    field->SetValue(wxString::Format(format, stored));
    RefreshPreview();
}

// ---------------------------------------------------------------- OK

int CGridOptionsDlg::FieldWithFocus() const
{
    // The focus may be on a window inside a slider field, so the search climbs from it through the
    // parents until it meets one of the fields or the dialog. No focus, or focus elsewhere, gives
    // wxID_NONE.
    for (const wxWindow* w = wxWindow::FindFocus(); w != nullptr && w != this; w = w->GetParent())
        for (const wxComboSlider* field : {m_gridWidth, m_gridHeight, m_lineWidth, m_lineOpacity, m_horSpacing,
                                           m_vertSpacing, m_xStart, m_yStart, m_labelOpacity})
            if (w == field)
                return field->GetId();
    return wxID_NONE;
}

void CGridOptionsDlg::OnOkClick(wxCommandEvent&)
{
    // Enter presses OK with the focus still in a field: the field is checked as it is when a
    // click on OK takes the focus from it, its message shown while the dialog is open.
    const int leaving = FieldWithFocus();
    LeaveFieldFor(FindWindow(ID_OK));
    if (leaving != wxID_NONE && m_initialized)
        CheckField(leaving);
    CGridOptions& grid = Selected();
    // The other settings are already in the grid through their handlers; width and height are read
    // once more from the text. Unchanged text gives the stored pixels, so pressing OK does not
    // alter the size by rounding.
    const double width = TypedPixels(m_gridWidth->GetValue(), grid.width);
    const double height = TypedPixels(m_gridHeight->GetValue(), grid.height);
    if (width > m_mapSize.x + kExtentMargin || height > m_mapSize.y + kExtentMargin) {
        wxMessageBox(_("Grid size can not be larger than map size."), GetTitle(), wxOK | wxICON_ERROR, nullptr);
        // Returning without EndModal keeps the dialog open, so the user can correct the size.
        // Nothing has been written to the grid by this point of the check.
        return;
    }
    grid.width = TruncToInt(width);
    grid.height = TruncToInt(height);
    EndModal(wxID_OK);
}
