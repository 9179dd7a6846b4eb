/*
 * Builds the dialog that chooses how the paths of an SVG drawing come into a map: their scale, the
 * target map, and for each path whether it is imported and as which item kind. SetSVGPathNames
 * makes one record per path and fills the list from them, so a list row is also the index of its
 * record. Choices in the check box and the tree are written straight into the records of the
 * selected rows, and selecting rows shows their records again. The scale lives in m_scalePercent,
 * which follows the text of the percentage field, so code changes the scale by setting that text.
 * OK closes the dialog only with a scale in range.
 */
#include "dialogs/io/SVGImportDlg.h"

#include <algorithm>
#include <cmath>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include "app/AppMessages.h"
#include "archive/settings/AppTheme.h"
#include "controls/FitToEntries.h"
#include "dialogs/io/ImportItemKinds.h"

namespace {
enum {
    ID_SVG_IMPORT_CUSTOM = 10501,
    ID_SVG_IMPORT_PERCENT,
    ID_SVG_IMPORT_FIT,
    ID_SVG_IMPORT_NEW_MAP,
    ID_SVG_IMPORT_CURRENT_MAP,
    ID_SVG_IMPORT_PATH_LIST,
    ID_SVG_IMPORT_CHECK,
    ID_SVG_IMPORT_TREE,
};
} // namespace

// The text and tree entries also run when code calls SetValue on the field or SelectItem on the
// tree. Radio buttons, check box and list set from code send no event, so code that sets them must
// update the dependent controls itself.
wxBEGIN_EVENT_TABLE(CSVGImportDlg, wxDialog)
    EVT_RADIOBUTTON(ID_SVG_IMPORT_CUSTOM, CSVGImportDlg::OnShapecustomRadioSelected)
    EVT_TEXT(ID_SVG_IMPORT_PERCENT, CSVGImportDlg::OnShapecustomEditTextUpdated)
    EVT_RADIOBUTTON(ID_SVG_IMPORT_FIT, CSVGImportDlg::OnShapefitRadioSelected)
    EVT_RADIOBUTTON(ID_SVG_IMPORT_NEW_MAP, CSVGImportDlg::OnShapenewRadioSelected)
    EVT_RADIOBUTTON(ID_SVG_IMPORT_CURRENT_MAP, CSVGImportDlg::OnShapecurrentRadioSelected)
    EVT_LISTBOX(ID_SVG_IMPORT_PATH_LIST, CSVGImportDlg::OnPathListSelected)
    EVT_CHECKBOX(ID_SVG_IMPORT_CHECK, CSVGImportDlg::OnImportpathCheckClick)
    EVT_TREE_SEL_CHANGED(ID_SVG_IMPORT_TREE, CSVGImportDlg::OnItemtypeTreeSelChanged)
    EVT_BUTTON(wxID_OK, CSVGImportDlg::OnOkClick)
wxEND_EVENT_TABLE()

CSVGImportDlg::CSVGImportDlg(AppColorTheme theme, wxWindow* parent, wxWindowID id, const wxString& caption,
                             const wxPoint& pos, const wxSize& size, long style)
    : m_colorTheme(theme)
{
    Create(parent, id, caption, pos, size, style);
}

bool CSVGImportDlg::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size, long style)
{
    // Command events the dialog leaves unhandled stop here instead of climbing to the parent
    // window's handlers.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, id, caption, pos, size, style);
    CreateControls();
    // The size hints fit the window to its controls and make that its smallest size, so centring
    // has to come after them.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void CSVGImportDlg::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* upper = new wxBoxSizer(wxHORIZONTAL);
    top->Add(upper, 0, wxGROW | wxALL, 5);

    auto* scaleSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Scale"));
    wxStaticBox* scaleBox = scaleSizer->GetStaticBox();
    upper->Add(scaleSizer, 0, wxGROW | wxALL, 5);
    auto* scaleGrid = new wxFlexGridSizer(2, 0, 0);
    scaleSizer->Add(scaleGrid, 0, wxGROW | wxALL, 5);
    scaleGrid->Add(new wxStaticText(scaleBox, wxID_STATIC, _("Width:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_widthField = new wxTextCtrl(scaleBox, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    scaleGrid->Add(m_widthField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    scaleGrid->Add(new wxStaticText(scaleBox, wxID_STATIC, _("Height:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_heightField = new wxTextCtrl(scaleBox, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    scaleGrid->Add(m_heightField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // wxRB_GROUP starts a new group and the buttons created after it join it, so Custom and Fit
    // exclude each other. New Map carries the flag again to open a second group; creation order
    // matters here.
    m_customButton = new wxRadioButton(scaleBox, ID_SVG_IMPORT_CUSTOM, _("Custom"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    scaleGrid->Add(m_customButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_percentField = new wxTextCtrl(scaleBox, ID_SVG_IMPORT_PERCENT, wxString(), wxDefaultPosition, wxSize(55, -1));
    // 55 pixels, or as wide as the toolkit's field must be to show the first percentage whole
    FitToText(m_percentField, ImportFixed(100.0, 2) + "%");
    scaleGrid->Add(m_percentField, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_fitButton = new wxRadioButton(scaleBox, ID_SVG_IMPORT_FIT, _("Fit"));
    // Fit measures against the current map, so it stays disabled until Current Map is chosen.
    m_fitButton->Enable(false);
    scaleGrid->Add(m_fitButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* targetSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Target"));
    wxStaticBox* targetBox = targetSizer->GetStaticBox();
    upper->Add(targetSizer, 1, wxGROW | wxALL, 5);
    targetSizer->Add(5, 5, 0, wxALL, 5);
    m_newMapButton = new wxRadioButton(targetBox, ID_SVG_IMPORT_NEW_MAP, _("New Map"), wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
    targetSizer->Add(m_newMapButton, 0, wxALL, 5);
    targetSizer->Add(5, 5, 0, wxALL, 5);
    m_currentMapButton = new wxRadioButton(targetBox, ID_SVG_IMPORT_CURRENT_MAP, _("Current Map"));
    targetSizer->Add(m_currentMapButton, 0, wxALL, 5);

    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    top->Add(lower, 1, wxGROW | wxALL, 5);
    auto* listSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Paths in File"));
    lower->Add(listSizer, 1, wxGROW | wxALL, 5);
    // Extended selection lets several rows be chosen at once, which is why the handlers work on a
    // set of rows and not on one index.
    m_pathList = new wxListBox(listSizer->GetStaticBox(), ID_SVG_IMPORT_PATH_LIST, wxDefaultPosition,
                               wxSize(180, 200), 0, nullptr, wxLB_EXTENDED);
    listSizer->Add(m_pathList, 1, wxGROW | wxALL, 5);

    // The title is replaced by the path's name, or by "Selected Paths" for several rows, once
    // there are paths.
    auto* pathSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("Static"));
    m_pathBox = pathSizer->GetStaticBox();
    lower->Add(pathSizer, 1, wxGROW | wxALL, 5);
    m_importCheck = new wxCheckBox(m_pathBox, ID_SVG_IMPORT_CHECK, _("Import This Path"));
    pathSizer->Add(m_importCheck, 0, wxALL, 5);
    // With the root hidden, the two group headings are the top level; wxTR_LINES_AT_ROOT is what
    // gives them lines and expand buttons there.
    m_kindTree = new wxTreeCtrl(m_pathBox, ID_SVG_IMPORT_TREE, wxDefaultPosition, wxSize(180, 180),
                                wxTR_SINGLE | wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT);
    pathSizer->Add(m_kindTree, 1, wxGROW | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    // Enter in a field accepts the dialog, as a click on OK does
    auto* ok = new wxButton(this, wxID_OK, _("OK"));
    ok->SetDefault();
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, _("Cancel")), 0, wxALL, 5);

    // Must come last, as it colours the controls that exist at that moment.
    ApplyColorTheme();
}

// Walks two levels, because the fields and buttons of a group are children of its static box and
// not of the dialog. A control nested deeper would keep the toolkit's colours, as all of them do
// in the light theme.
void CSVGImportDlg::ApplyColorTheme()
{
    if (m_colorTheme == APP_THEME_LIGHT)
        return;
    const wxColour background = CAppTheme::GetWindowBackgroundColor(m_colorTheme);
    const wxColour foreground = CAppTheme::GetWindowForegroundColor(m_colorTheme);
    SetBackgroundColour(background);
    for (wxWindow* child : GetChildren()) {
        child->SetBackgroundColour(background);
        child->SetForegroundColour(foreground);
        for (wxWindow* grandchild : child->GetChildren()) {
            grandchild->SetBackgroundColour(background);
            grandchild->SetForegroundColour(foreground);
        }
    }
    Refresh();
}

// Fills the list and the tree; meant to be called once, since the rows are appended from all of
// m_records and a second call would break the match of row and record. With no paths it returns
// early, leaving list and tree empty.
void CSVGImportDlg::SetSVGPathNames(std::vector<CSVGItemAtribs> attributes)
{
    if (attributes.empty())
        return;
    for (const CSVGItemAtribs& path : attributes) {
        CImportProperties record;
        record.m_name = path.m_name;
        // Each path starts as an imported landmass, which is what the check box and tree are set
        // to show below.
        record.m_itemType = ITEM_LANDMASS;
        record.m_closed = path.m_closed;
        record.m_import = true;
        m_records.push_back(record);
    }
    // the rows in one insertion: appended one at a time, the list takes the square of their
    // number (minutes for a drawing of ten thousand paths)
    wxArrayString names;
    names.reserve(m_records.size());
    for (const CImportProperties& record : m_records)
        names.push_back(record.m_name);
    m_pathList->Append(names);
    // This sends no list event, so the box title, check box and tree selection for the first row
    // are set by hand.
    m_pathList->SetSelection(0);
    m_pathBox->SetLabel(m_records.front().m_name);
    m_importCheck->SetValue(true);

    m_kindTree->DeleteAllItems();
    const wxTreeItemId root = m_kindTree->AddRoot(wxString());
    const wxTreeItemId overland = m_kindTree->AppendItem(root, _("Overland Items"));
    for (const ImportItemKind& kind : gOverlandItemTypes)
        m_kindTree->AppendItem(overland, wxGetTranslation(kind.name));
    const wxTreeItemId dungeon = m_kindTree->AppendItem(root, _("Dungeon Items"));
    for (const ImportItemKind& kind : gDungeonItemTypes)
        m_kindTree->AppendItem(dungeon, wxGetTranslation(kind.name));
    m_kindTree->ExpandAll();
    SelectLandmass();
    Fit();
}

// Selecting the item runs the tree handler, which gives the selected rows the landmass kind too.
void CSVGImportDlg::SelectLandmass()
{
    const wxTreeItemId landmass = GetTreeItemFromType(ITEM_LANDMASS);
    if (landmass.IsOk())
        m_kindTree->SelectItem(landmass);
}

// Changes the tree alone: the records keep their kinds, because the tree handler ignores an event
// without an item.
void CSVGImportDlg::ClearKind()
{
    m_kindTree->Unselect();
    m_kindTree->UnselectAll();
}

void CSVGImportDlg::SetSVGBounds(Gdiplus::RectF bounds)
{
    m_drawingWidth = bounds.Width;
    m_drawingHeight = bounds.Height;
    m_newMapButton->SetValue(true);
    m_customButton->SetValue(true);
    m_widthField->ChangeValue(ImportFixed(m_drawingWidth, 2));
    m_heightField->ChangeValue(ImportFixed(m_drawingHeight, 2));
    // SetValue runs the text handler, which returns early when the text reads back as the
    // percentage already held; the two size fields were therefore filled just before.
    m_percentField->SetValue(ImportFixed(m_scalePercent, 2) + "%");
    m_percentField->Enable(true);
}

// Without an existing map there is nothing to import into or fit to, so both choices are closed.
// True changes nothing.
void CSVGImportDlg::SetImportingExisting(bool existing)
{
    if (existing)
        return;
    m_currentMapButton->Enable(false);
    m_fitButton->Enable(false);
}

// Returns the first item of the type, searching the overland group before the dungeon group, or an
// invalid id when the tree is empty or has no such item. Callers must test it with IsOk.
wxTreeItemId CSVGImportDlg::GetTreeItemFromType(ItemType type) const
{
    const wxTreeItemId root = m_kindTree->GetRootItem();
    if (!root.IsOk())
        return wxTreeItemId();
    wxTreeItemIdValue groupCookie;
    for (wxTreeItemId group = m_kindTree->GetFirstChild(root, groupCookie); group.IsOk();
         group = m_kindTree->GetNextChild(root, groupCookie)) {
        // Each level needs a cookie of its own; sharing one would lose the place in the outer
        // loop.
        wxTreeItemIdValue kindCookie;
        for (wxTreeItemId kind = m_kindTree->GetFirstChild(group, kindCookie); kind.IsOk();
             kind = m_kindTree->GetNextChild(group, kindCookie))
            if (GetTypeFromTreeItem(kind) == type)
                return kind;
    }
    return wxTreeItemId();
}

// The kind is found from the item's displayed text, as the items carry no data. The tree handler
// takes ITEM_NONE for a valid item to mean a group heading.
ItemType CSVGImportDlg::GetTypeFromTreeItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return ITEM_NONE;
    return ImportKindFromName(m_kindTree->GetItemText(item));
}

// Shows the state shared by the selected rows. The box is checked if at least one of them is
// imported, and a kind is selected only if all have the same one: a landmass and a cave, one of
// them imported, give a checked box and an enabled tree with no selection. An empty selection
// leaves the panel as it was.
void CSVGImportDlg::OnPathListSelected(wxCommandEvent&)
{
    wxArrayInt rows;
    m_pathList->GetSelections(rows);
    if (rows.empty())
        return;
    bool anyImported = false;
    bool sameKind = true;
    for (int row : rows) {
        anyImported = anyImported || m_records[size_t(row)].m_import;
        sameKind = sameKind && m_records[size_t(row)].m_itemType == m_records[size_t(rows[0])].m_itemType;
    }
    m_pathBox->SetLabel(rows.size() == 1 ? m_records[size_t(rows[0])].m_name : _("Selected Paths"));
    if (!anyImported) {
        m_importCheck->SetValue(false);
        ClearKind();
        m_kindTree->Enable(false);
    } else {
        m_importCheck->SetValue(true);
        m_kindTree->Enable(true);
        ClearKind();
        if (sameKind) {
            const wxTreeItemId item = GetTreeItemFromType(m_records[size_t(rows[0])].m_itemType);
            // The tree handler runs on this and writes the same kind back to the rows, so nothing
            // changes.
            if (item.IsOk())
                m_kindTree->SelectItem(item);
        }
    }
    Refresh();
}

// Unchecking clears the tree's selection but not the kinds in the records. Checking again enables
// the tree without a selection, and the kept kinds show when rows are next selected.
void CSVGImportDlg::OnImportpathCheckClick(wxCommandEvent&)
{
    wxArrayInt rows;
    m_pathList->GetSelections(rows);
    const bool checked = m_importCheck->GetValue();
    for (int row : rows)
        m_records[size_t(row)].m_import = checked;
    if (!checked)
        ClearKind();
    m_kindTree->Enable(checked);
}

// Gives the chosen kind to all selected rows, whether the user or SelectItem made the choice.
void CSVGImportDlg::OnItemtypeTreeSelChanged(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk())
        return;
    ItemType kind = GetTypeFromTreeItem(item);
    // A click on a heading counts as its group's default kind: cave for dungeon items, landmass
    // for overland ones.
    if (kind == ITEM_NONE)
        kind = m_kindTree->GetItemText(item) == _("Dungeon Items") ? ITEM_CAVE : ITEM_LANDMASS;
    wxArrayInt rows;
    m_pathList->GetSelections(rows);
    for (int row : rows) {
        CImportProperties& record = m_records[size_t(row)];
        // A closed path cannot take an open kind, so landmass replaces it for this row and those
        // after it. SelectLandmass also re-enters this handler, which resets rows already done:
        // with an open path before a closed one, both end as landmass.
        if (record.m_closed && IsOpenPathKind(kind)) {
            wxMessageBox(_("The current path is a closed figure and cannot be assigned to an open path item type. "
                           "Please choose an item type with a closed path."),
                         "Veltrana", wxOK | wxICON_ERROR, this);
            kind = ITEM_LANDMASS;
            SelectLandmass();
        }
        record.m_itemType = kind;
    }
}

// Sizes are computed from the unscaled drawing, so successive edits do not compound: a width of
// 200 at 50% shows 100.00. Zero or negative values are taken without a message while typing and
// refused on OK.
void CSVGImportDlg::OnShapecustomEditTextUpdated(wxCommandEvent&)
{
    const double value = ImportLeadingNumber(m_percentField->GetValue());
    if (value == m_scalePercent)
        return;
    m_scalePercent = value;
    m_widthField->ChangeValue(ImportFixed(m_drawingWidth * value / 100.0, 2));
    m_heightField->ChangeValue(ImportFixed(m_drawingHeight * value / 100.0, 2));
}

void CSVGImportDlg::OnShapecustomRadioSelected(wxCommandEvent&)
{
    m_percentField->Enable(true);
}

// The smaller ratio is used so that both sides fit. A 500 by 200 drawing on a 1000 by 800 map has
// ratios 2 and 4, giving 200.00% and a size of 1000 by 400. SetValue then runs the text handler,
// which stores the percentage as rounded in the text and updates the size fields.
void CSVGImportDlg::OnShapefitRadioSelected(wxCommandEvent&)
{
    m_percentField->Enable(false);
    const float across = float(m_currentMapSize.x) / m_drawingWidth;
    const float down = float(m_currentMapSize.y) / m_drawingHeight;
    const float fit = std::min(across, down) * 100.0f;
    // a drawing without width or height has no fit: the percentage stays
    if (m_drawingWidth > 0 && m_drawingHeight > 0 && std::isfinite(fit))
        m_percentField->SetValue(ImportFixed(fit, 2) + "%");
}

// Fit has no meaning for a new map, so the scale returns to Custom. A percentage found by Fit
// stays in the field and can be edited again.
void CSVGImportDlg::OnShapenewRadioSelected(wxCommandEvent&)
{
    m_targetNewMap = true;
    m_fitButton->SetValue(false);
    m_fitButton->Enable(false);
    m_customButton->SetValue(true);
    m_percentField->Enable(true);
}

// Makes Fit available but leaves the scale as it is until Fit is chosen.
void CSVGImportDlg::OnShapecurrentRadioSelected(wxCommandEvent&)
{
    m_targetNewMap = false;
    m_fitButton->Enable(true);
}

void CSVGImportDlg::OnOkClick(wxCommandEvent&)
{
    // A scale no map can take is refused here, so the dialog stays open with the kinds and the
    // target chosen in it; the main frame checks it again for callers that end the dialog otherwise.
    const double largest = ImportMaxPercent(m_drawingWidth, m_drawingHeight);
    // Written as a negated range test so that a NaN percentage is refused as well, since its
    // comparisons are false.
    if (!(m_scalePercent > 0.0 && m_scalePercent <= largest)) {
        ShowAppMessage(ImportScaleRangeMessage(largest), wxOK | wxICON_ERROR);
        return;
    }
    EndModal(wxID_OK);
}
