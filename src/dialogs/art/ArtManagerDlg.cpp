/*
 * Shows the art folders as a tree and the pictures of the selected folder as a list of thumbnails,
 * with buttons and a context menu to change both. OnInitDialog fills the tree from disk and ticks
 * the art sets and texture folders that m_incomingExcluded does not name; EndModal collects the
 * unticked ones into m_outgoingExcluded. In between, a change of selection rebuilds the list and
 * decides which buttons are enabled. Paths are put together from the tree's labels, so a label
 * must equal the folder's name on disk, and the depth of a node tells what kind of folder it is.
 */
#include "dialogs/art/ArtManagerDlg.h"

#include <algorithm>
#include <map>
#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dir.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "controls/ResourceImages.h"
#include "controls/TreeCheckCtrl.h"
#include "dialogs/common/ScreenFit.h"
#include "dialogs/common/DialogColours.h"

// The context menu's Delete, Move and Rename are absent here, because OnContextMenu binds them on
// the menu itself.
wxBEGIN_EVENT_TABLE(CArtManagerDlg, wxDialog)
    EVT_INIT_DIALOG(CArtManagerDlg::OnInitDialog)
    EVT_CONTEXT_MENU(CArtManagerDlg::OnContextMenu)
    EVT_TREE_SEL_CHANGED(ID_ART_TREE, CArtManagerDlg::OnArtFileTreeSelChanged)
    EVT_TREE_BEGIN_LABEL_EDIT(ID_ART_TREE, CArtManagerDlg::OnArtFileTreeBeginLabelEdit)
    EVT_TREE_END_LABEL_EDIT(ID_ART_TREE, CArtManagerDlg::OnArtFileTreeEndLabelEdit)
    EVT_TREE_ITEM_RIGHT_CLICK(ID_ART_TREE, CArtManagerDlg::OnArtFileTreeItemRightClick)
    EVT_LIST_ITEM_SELECTED(ID_FILE_LIST, CArtManagerDlg::OnFileListSelected)
    EVT_LIST_ITEM_DESELECTED(ID_FILE_LIST, CArtManagerDlg::OnFileListDeselected)
    EVT_LIST_BEGIN_LABEL_EDIT(ID_FILE_LIST, CArtManagerDlg::OnFileListBeginLabelEdit)
    EVT_LIST_END_LABEL_EDIT(ID_FILE_LIST, CArtManagerDlg::OnFileListEndLabelEdit)
    EVT_LIST_ITEM_RIGHT_CLICK(ID_FILE_LIST, CArtManagerDlg::OnFileListRightClick)
    EVT_MENU(ID_SELECT_ALL, CArtManagerDlg::OnSelectAll)
    EVT_BUTTON(ID_NEW_FOLDER, CArtManagerDlg::OnAddButtonClick)
    EVT_BUTTON(ID_MOVE_FOLDER, CArtManagerDlg::OnMoveCatButtonClick)
    EVT_BUTTON(ID_DELETE_FOLDER, CArtManagerDlg::OnDeleteCatButtonClick)
    EVT_BUTTON(ID_IMPORT, CArtManagerDlg::OnImportButtonClick)
    EVT_BUTTON(ID_MOVE_FILE, CArtManagerDlg::OnMoveButtonClick)
    EVT_BUTTON(ID_DELETE_FILE, CArtManagerDlg::OnDeleteButtonClick)
    EVT_RADIOBUTTON(ID_FEATURE_RADIO, CArtManagerDlg::OnFeatureRadioSelected)
    EVT_RADIOBUTTON(ID_TEXTURE_RADIO, CArtManagerDlg::OnTextureRadioSelected)
    EVT_BUTTON(ID_CONFIRM_ADD, CArtManagerDlg::OnConfirmaddButtonClick)
    EVT_BUTTON(ID_CLOSE_ADD, CArtManagerDlg::OnCloseaddButtonClick)
    EVT_BUTTON(ID_CLOSE, CArtManagerDlg::OnCloseButtonClick)
wxEND_EVENT_TABLE()

namespace {

// The labels of the top-level folders are folder names of the data layout, never translated.
const char* const kFeatures = "Features";
const char* const kTextures = "Textures";
const char* const kBorders = "Borders";
const char* const kBackgrounds = "Backgrounds";

} // namespace

CArtManagerDlg::CArtManagerDlg(AppColorTheme theme, AppColorTemp temperature, wxWindow* parent, wxWindowID id,
                               const wxString& title, const wxPoint& pos, const wxSize& size, long style)
    : m_colorTemp(temperature), m_colorTheme(theme), m_files(std::make_unique<CArtFileOperations>())
{
    // The window is created here rather than by the base constructor; it must exist before
    // CreateControls can give it children.
    wxDialog::Create(parent, id, title, pos, size, style);
    CreateControls();
    // The New Folder group is hidden until it is asked for: hidden before the fitting, so that the
    // dialog is measured (and fitted to a small screen as it shows) at the size it opens with.
    m_addSizer->ShowItems(false);
    m_addBox->Show(false);
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
    // The dialog has no Cancel button for the toolkit to press on Escape: Escape ends it as the
    // close box does, unless it ends the in-place editing of a folder's or a file's name.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const bool editing = (m_tree != nullptr && m_tree->GetEditControl() != nullptr) ||
                             (m_fileList != nullptr && m_fileList->GetEditControl() != nullptr);
        if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE && !editing) {
            Close();
            return;
        }
        // The hook sees keys before the focused control does, so without this no other key would
        // reach the tree, the list or the text fields.
        event.Skip();
    });
}

CArtManagerDlg::~CArtManagerDlg()
{
    // the list borrows the thumbnails
    if (m_fileList != nullptr)
        m_fileList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    // SetImageList, unlike AssignImageList, leaves the image list with its caller, so the dialog
    // has to delete it. The list control is a child and still exists here, as children are
    // destroyed later by the base class.
    delete m_thumbnails;
}

wxBitmapButton* CArtManagerDlg::MakeImageButton(wxWindowID id, const wxString& image)
{
    // Every temperature except the cool one gets the orange images.
    const wxString folder = m_colorTemp != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    const wxBitmap bitmap = LoadDIPImage(LoadResourceImage(folder + image), GetContentScaleFactor());
    return new wxBitmapButton(this, id, bitmap);
}

void CArtManagerDlg::CreateControls()
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(sizer);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(top, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxALL, 5);
    left->Add(new wxStaticText(this, wxID_STATIC, _("Art Folders")), 0, wxALIGN_LEFT | wxALL, 5);
    // The root is hidden and only holds the four top folders together, which is why the methods
    // below keep comparing nodes with GetRootItem. With wxTR_SINGLE there is at most one selected
    // folder, as GetSelectedItemPath assumes.
    m_tree = new wxTreeCheckCtrl(this, ID_ART_TREE, wxDefaultPosition, wxSize(300, 300),
                                 wxTR_HAS_BUTTONS | wxTR_NO_LINES | wxTR_HIDE_ROOT | wxTR_EDIT_LABELS |
                                     wxTR_FULL_ROW_HIGHLIGHT | wxTR_SINGLE | wxBORDER_SIMPLE);
    left->Add(m_tree, 0, wxALL, 5);
    auto* folderButtons = new wxBoxSizer(wxHORIZONTAL);
    left->Add(folderButtons, 0, wxALIGN_LEFT | wxALL, 5);
    m_newFolder = MakeImageButton(ID_NEW_FOLDER, "Add");
    folderButtons->Add(m_newFolder, 0, wxALL, 5);
    m_moveFolder = MakeImageButton(ID_MOVE_FOLDER, "Move");
    folderButtons->Add(m_moveFolder, 0, wxALL, 5);
    m_deleteFolder = MakeImageButton(ID_DELETE_FOLDER, "remove");
    folderButtons->Add(m_deleteFolder, 0, wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    top->Add(right, 0, wxALL, 5);
    // An empty space at the top of this column, where the left one has its label.
    right->Add(5, 15, 0, wxALL, 5);
    m_fileList = new wxListCtrl(this, ID_FILE_LIST, wxDefaultPosition, wxSize(300, 300),
                                wxLC_ICON | wxLC_EDIT_LABELS | wxBORDER_SIMPLE);
    right->Add(m_fileList, 0, wxALL, 5);
    auto* fileButtons = new wxBoxSizer(wxHORIZONTAL);
    right->Add(fileButtons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_import = new wxButton(this, ID_IMPORT, _("Import"));
    fileButtons->Add(m_import, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_moveFile = MakeImageButton(ID_MOVE_FILE, "Move");
    fileButtons->Add(m_moveFile, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_deleteFile = MakeImageButton(ID_DELETE_FILE, "DeleteItem");
    fileButtons->Add(m_deleteFile, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    // the add group; its controls are children of its box
    m_addSizer = new wxStaticBoxSizer(wxVERTICAL, this, _("New Folder"));
    m_addBox = m_addSizer->GetStaticBox();
    sizer->Add(m_addSizer, 0, wxEXPAND | wxALL, 5);
    auto* radios = new wxBoxSizer(wxHORIZONTAL);
    m_addSizer->Add(radios, 0, wxALIGN_LEFT | wxALL, 5);
    // wxRB_GROUP opens a new group; the texture button below has no such flag and so joins it,
    // making the two exclude each other.
    m_featureRadio = new wxRadioButton(m_addBox, ID_FEATURE_RADIO, _("Feature"), wxDefaultPosition, wxDefaultSize,
                                       wxRB_GROUP);
    m_featureRadio->SetValue(true);
    radios->Add(m_featureRadio, 0, wxALL, 5);
    m_textureRadio = new wxRadioButton(m_addBox, ID_TEXTURE_RADIO, _("Texture"));
    m_textureRadio->SetValue(false);
    radios->Add(m_textureRadio, 0, wxALL, 5);
    m_setPrompt = new wxStaticText(m_addBox, wxID_STATIC, _("Enter a new Art Set or choose an existing Art Set"));
    m_addSizer->Add(m_setPrompt, 0, wxALIGN_LEFT | wxALL, 5);
    m_setCombo = new wxComboBox(m_addBox, ID_SET_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                wxCB_DROPDOWN);
    m_addSizer->Add(m_setCombo, 0, wxEXPAND | wxALL, 5);
    m_folderPrompt = new wxStaticText(m_addBox, wxID_STATIC, _("Enter a new Category folder"));
    m_addSizer->Add(m_folderPrompt, 0, wxALIGN_LEFT | wxALL, 5);
    m_folderName = new wxTextCtrl(m_addBox, ID_FOLDER_NAME, wxString());
    m_addSizer->Add(m_folderName, 0, wxEXPAND | wxALL, 5);
    auto* addButtons = new wxBoxSizer(wxHORIZONTAL);
    m_addSizer->Add(addButtons, 0, wxALIGN_RIGHT | wxALL, 5);
    m_confirmAdd = new wxButton(m_addBox, ID_CONFIRM_ADD, _("Add"));
    addButtons->Add(m_confirmAdd, 0, wxALL, 5);
    // not "Close": the dialog's own button below says that
    m_closeAdd = new wxButton(m_addBox, ID_CLOSE_ADD, _("Done"));
    addButtons->Add(m_closeAdd, 0, wxALL, 5);

    m_close = new wxButton(this, ID_CLOSE, _("Close"));
    sizer->Add(m_close, 0, wxALIGN_RIGHT | wxALL, 5);

    wxAcceleratorEntry entries[1];
    // Arrives as a menu event with this id, handled by OnSelectAll. The accelerator takes the key
    // before the focused control sees it, so OnSelectAll has to serve text fields as well.
    entries[0].Set(wxACCEL_CTRL, int('A'), ID_SELECT_ALL);
    SetAcceleratorTable(wxAcceleratorTable(1, entries));

    // Comes last, since it colours the controls that exist at this point.
    ApplyColours();
}

// Widens the file list, once per dialog, so that four columns of thumbnails fit. Until a listing
// has produced two columns there is nothing to measure, and the next LoadFileList tries again.
void CArtManagerDlg::FitFourThumbnailColumns()
{
    // This toolkit's icon view fills columns top to bottom, each as wide as its widest name, so
    // where the columns stand is known once it has laid out a listing of more than one column:
    // the list is then made wide enough to show the first four whole (300 px show only three
    // here), once. With fewer columns, the rest are taken as wide as the ones laid out.
    if (m_columnsFitted || m_fileList->GetItemCount() < 2)
        return;
    m_fileList->GetViewRect();   // lays the rows out now rather than when idle
    // Rows of one column share the same x, so the map gathers one entry per column, sorted from
    // left to right, with the right edge of its widest row.
    std::map<int, int> rightEdges;   // each column's left edge and right edge
    for (long row = 0; row < m_fileList->GetItemCount(); ++row) {
        wxRect rect;
        if (!m_fileList->GetItemRect(row, rect))
            return;
        int& right = rightEdges[rect.x];
        right = std::max(right, rect.GetRight());
    }
    if (rightEdges.size() < 2)
        return;
    // Set only now, after the early returns, so that a listing too short to measure does not use
    // up the one attempt.
    m_columnsFitted = true;
    constexpr std::size_t kColumns = 4;
    const int left = rightEdges.begin()->first;
    int right = 0;
    if (rightEdges.size() >= kColumns) {
        right = std::next(rightEdges.begin(), kColumns - 1)->second;
    } else {
        // The distance from one column to the next, averaged. With columns at 5 and 105 ending at
        // 99 and 199, the pitch is 100 and the missing two columns put the right edge at 199 + 2 *
        // 100 = 399. The test above for two columns also keeps the divisor from being zero.
        const int pitch = (rightEdges.rbegin()->first - left) / static_cast<int>(rightEdges.size() - 1);
        right = rightEdges.rbegin()->second + pitch * static_cast<int>(kColumns - rightEdges.size());
    }
    const wxSize size = m_fileList->GetSize();
    const int frame = size.x - m_fileList->GetClientSize().x;
    // GetRight is the last pixel inside the rectangle, hence the 1; the left margin is repeated on
    // the right. In the example above, with a frame of 2, this gives 399 + 1 + 5 + 2 = 407.
    const int width = right + 1 + left + frame;
    // The list is only ever widened, never narrowed below the size it has.
    if (width > size.x) {
        m_fileList->SetMinSize(wxSize(width, size.y));
        FitToContents();
        Fit();
    }
}

void CArtManagerDlg::ApplyColours()
{
    // the dialog, its children and theirs (the add group's controls)
    if (m_colorTheme != APP_THEME_LIGHT)
        ApplyDialogColours(this, m_colorTheme, 2);
}

// Lays the dialog out again after its contents changed and renews its size limits; once it is
// visible it is also kept on the screen.
void CArtManagerDlg::FitToContents()
{
    Layout();
    GetSizer()->SetSizeHints(this);
    // During construction and initialisation there is no position on screen to correct yet.
    if (!IsShown())
        return;
    // Grown (the New Folder group shown), the dialog stays on its screen: on one too small for it
    // it is fitted as at opening, else it is moved up as far as its bottom edge needs.
    if (CanDoLayoutAdaptation()) {
        DoLayoutAdaptation();
        return;
    }
    const wxRect area = ScreenAreaOf(this);
    const wxRect at = GetRect();
    // On an area with rows 0 to 999, a dialog 900 high at y 200 ends at 1099 and moves up to 999 +
    // 1 - 900 = 100. The max keeps the title bar in view when the dialog is taller than the area.
    if (!area.IsEmpty() && at.GetBottom() > area.GetBottom())
        Move(at.x, std::max(area.y, area.GetBottom() + 1 - at.height));
}

// ---------------------------------------------------------------- the tree

int CArtManagerDlg::Level(const wxTreeItemId& item) const
{
    // The steps from the node up to the hidden root: 1 for "Features", 2 for an art set in it, 3
    // for a category of that set. The root itself and an invalid item both give 0.
    int level = 0;
    for (wxTreeItemId node = item; node.IsOk() && node != m_tree->GetRootItem(); node = m_tree->GetItemParent(node))
        ++level;
    return level;
}

wxTreeItemId CArtManagerDlg::TopLevelNode(const wxString& label) const
{
    return m_tree->FindItemFromText(m_tree->GetRootItem(), label);
}

// Climbs from the node to the root and puts each label in front, so category "Oaks" of set "Trees"
// becomes the data path plus "/Features/Trees/Oaks". The root or an invalid item gives an empty
// string, which callers must not take for a folder.
wxString CArtManagerDlg::GetItemPath(const wxTreeItemId& item, bool* topLevel) const
{
    // Cleared first, so that the flag is also defined when the method returns early.
    if (topLevel)
        *topLevel = false;
    if (!item.IsOk() || item == m_tree->GetRootItem())
        return wxString();
    wxString path;
    for (wxTreeItemId node = item; node.IsOk() && node != m_tree->GetRootItem(); node = m_tree->GetItemParent(node))
        path = "/" + m_tree->GetItemText(node) + path;
    if (topLevel)
        *topLevel = Level(item) == 1;
    return GetDataPath() + path;
}

wxString CArtManagerDlg::GetSelectedItemPath(bool* topLevel) const
{
    return GetItemPath(m_tree->GetSelection(), topLevel);
}

// Gives the label of the top folder above the selection, for example "Textures" for any texture
// folder, or an empty string when nothing is selected.
wxString CArtManagerDlg::GetSelectedItemRoot() const
{
    wxTreeItemId node = m_tree->GetSelection();
    if (!node.IsOk() || node == m_tree->GetRootItem())
        return wxString();
    while (Level(node) > 1)
        node = m_tree->GetItemParent(node);
    return m_tree->GetItemText(node);
}

// Only a category, three levels down under "Features", can move. The level test comes first
// because it guarantees that the two parents asked for below exist.
bool CArtManagerDlg::IsFolderMoveable(const wxTreeItemId& item) const
{
    if (!item.IsOk() || Level(item) != 3)
        return false;
    return m_tree->GetItemText(m_tree->GetItemParent(m_tree->GetItemParent(item))) == kFeatures;
}

// Allows art sets, categories and texture folders. The top folders are refused because their
// parent is the root, and "Frames" and "Corners" because the data layout fixes them, like the top
// folders.
bool CArtManagerDlg::IsFolderDeleteRenameble(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    return parent.IsOk() && parent != m_tree->GetRootItem() && m_tree->GetItemText(parent) != kBorders;
}

// Tells which folders hold pictures directly: "Backgrounds" itself, the folders in "Textures" and
// "Borders", and the categories of an art set. An art set holds only categories, so it lists
// nothing and Import stays disabled for it.
bool CArtManagerDlg::ListsFiles(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    const int level = Level(item);
    if (level == 1)
        return m_tree->GetItemText(item) == kBackgrounds;
    if (level == 2) {
        const wxString parent = m_tree->GetItemText(m_tree->GetItemParent(item));
        return parent == kTextures || parent == kBorders;
    }
    return IsFolderMoveable(item);
}

void CArtManagerDlg::ProcessFeatureSets()
{
    m_featureSets = ReadFeatureSets(GetVLTFolder(VLT_FOLDER_FEATURES));
}

void CArtManagerDlg::OnInitDialog(wxInitDialogEvent&)
{
    m_newFolder->SetToolTip(_("New Folder"));
    m_moveFolder->SetToolTip(_("Move Folder"));
    m_deleteFolder->SetToolTip(_("Delete Folder"));
    m_moveFile->SetToolTip(_("Move File"));
    m_deleteFile->SetToolTip(_("Delete File"));
    // These need a selected folder or file; the selection handlers enable them when there is one.
    for (wxWindow* button : {static_cast<wxWindow*>(m_moveFolder), static_cast<wxWindow*>(m_deleteFolder),
                             static_cast<wxWindow*>(m_import), static_cast<wxWindow*>(m_moveFile),
                             static_cast<wxWindow*>(m_deleteFile)})
        button->Disable();
    ShowAddGroup(false);

    // Both listings must be read before the tree is built from them below.
    ProcessFeatureSets();
    m_textureFolders = ListArtFolder(GetVLTFolder(VLT_FOLDER_TEXTURES), wxDIR_DIRS);

    // Emptying the tree first keeps a repeated initialisation from adding the folders twice.
    m_tree->DeleteAllItems();
    const wxTreeItemId root = m_tree->AddRoot(wxString());
    const wxTreeItemId features = m_tree->AppendItem(root, kFeatures);
    const wxTreeItemId textures = m_tree->AppendItem(root, kTextures);
    const wxTreeItemId borders = m_tree->AppendItem(root, kBorders);
    m_tree->AppendItem(root, kBackgrounds);
    // The node must already hang in the tree when this is called, since GetItemPath climbs its
    // parents to find the path looked up among the excluded folders. Only art sets and texture
    // folders get a check box; a category follows its set.
    auto withCheckBox = [this](const wxTreeItemId& node) {
        m_tree->EnableCheckBox(node, true);
        if (!IsExcludedArtFolder(m_incomingExcluded, GetItemPath(node)))
            m_tree->SetCheck(node, TREE_STATE_CHECKED);
    };
    for (const CFeatureSet& set : m_featureSets) {
        const wxTreeItemId setNode = m_tree->AppendItem(features, set.name);
        withCheckBox(setNode);
        for (const wxString& category : set.categories)
            m_tree->AppendItem(setNode, category);
    }
    for (const wxString& folder : m_textureFolders)
        withCheckBox(m_tree->AppendItem(textures, folder));
    // These two are added by name without looking at the disk, as the four top folders are.
    m_tree->AppendItem(borders, "Frames");
    m_tree->AppendItem(borders, "Corners");
    FitToContents();
}

void CArtManagerDlg::OnArtFileTreeSelChanged(wxTreeEvent&)
{
    // Emptied at once, so that a folder without pictures of its own does not go on showing those
    // of the folder selected before.
    m_fileList->DeleteAllItems();
    // The new listing starts with no file selected, so there is nothing to move or delete.
    SetFileButtons(false, false);
    const wxTreeItemId item = m_tree->GetSelection();
    const bool lists = ListsFiles(item);
    if (lists)
        LoadFileList(GetItemPath(item));
    m_import->Enable(lists);
    if (!item.IsOk()) {
        m_deleteFolder->Disable();
        m_moveFolder->Disable();
        return;
    }
    const wxTreeItemId parent = m_tree->GetItemParent(item);
    // Evaluated first so that the label of a missing parent is never asked for: the && below stops
    // at a top folder. The rule is the one IsFolderDeleteRenameble applies.
    const bool topLevel = !parent.IsOk() || parent == m_tree->GetRootItem();
    m_deleteFolder->Enable(!topLevel && m_tree->GetItemText(parent) != kBorders);
    m_moveFolder->Enable(IsFolderMoveable(item));
}

// Makes the clicked folder the selected one before a command can be chosen for it. The selection
// change also reloads the file list, so tree, list and buttons agree.
void CArtManagerDlg::OnArtFileTreeItemRightClick(wxTreeEvent& event)
{
    if (m_tree->GetSelection().IsOk())
        m_tree->Unselect();
    if (event.GetItem().IsOk())
        m_tree->SelectItem(event.GetItem());
}

// Lets the same folders be renamed as IsFolderDeleteRenameble does. The label is kept in
// m_oldLabel as it was before the edit; a vetoed edit leaves it empty.
void CArtManagerDlg::OnArtFileTreeBeginLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    const wxTreeItemId parent = item.IsOk() ? m_tree->GetItemParent(item) : wxTreeItemId();
    if (parent.IsOk() && parent != m_tree->GetRootItem() && m_tree->GetItemText(parent) != kBorders) {
        m_oldLabel = m_tree->GetItemText(item);
        return;
    }
    m_oldLabel.clear();
    event.Veto();
}

// ---------------------------------------------------------------- the file list

void CArtManagerDlg::SetFileButtons(bool move, bool erase)
{
    m_moveFile->Enable(move);
    m_deleteFile->Enable(erase);
}

// Fills the list with the folder's pictures, one row and one thumbnail for each file. The old
// thumbnails are replaced, not reused, so a second call for the same folder picks up changes on
// disk.
void CArtManagerDlg::LoadFileList(wxString folder)
{
    wxBusyCursor busy;
    // Holds back repainting while the rows go in; it must be paired with the Thaw below on every
    // way out.
    m_fileList->Freeze();
    m_fileList->DeleteAllItems();
    // The list only borrows the images, so it has to let go of them before they are deleted.
    m_fileList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    delete m_thumbnails;
    // 70 units scaled to the screen: 70 pixels at a factor of 1, 105 at 1.5.
    const int edge = int(70 * GetContentScaleFactor());
    const wxSize cell(edge, edge);
    m_thumbnails = new wxImageList(edge, edge, false);
    m_fileList->SetImageList(m_thumbnails, wxIMAGE_LIST_NORMAL);
    long row = 0;
    for (const wxString& name : ArtPictureFiles(folder)) {
        const wxString path = JoinArtPath(folder, name);
        // Whatever is not a plain image format here is taken to be an SVG, so ArtPictureFiles must
        // return nothing else.
        if (IsValidImageExtension(ArtFileExtension(name)))
            LoadSingleThumbnail(*m_thumbnails, path, cell, false);
        else
            LoadSingleSVGThumbnail(*m_thumbnails, path, cell, false);
        // Row and image share one number, so each loader above has to add exactly one image per
        // file; a skipped one would shift the pictures of all later rows.
        m_fileList->InsertItem(row, name, int(row));
        ++row;
    }
    m_fileList->Thaw();
    // Needs the rows in place, because it measures the columns they form.
    FitFourThumbnailColumns();
    m_fileList->Refresh();
}

std::vector<long> CArtManagerDlg::SelectedRows() const
{
    // Rows come in ascending order. It is a copy, so a caller may change the selection while going
    // through it, as OnFileListRightClick does; removing rows from the front would shift the
    // numbers that follow.
    std::vector<long> rows;
    for (long row = m_fileList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = m_fileList->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        rows.push_back(row);
    return rows;
}

void CArtManagerDlg::OnFileListSelected(wxListEvent&)
{
    const wxString root = GetSelectedItemRoot();
    // Backgrounds and borders have no other folder of their kind that the Move button serves, so
    // there only Delete is enabled.
    SetFileButtons(root != kBackgrounds && root != kBorders, true);
}

void CArtManagerDlg::OnFileListDeselected(wxListEvent&)
{
    SetFileButtons(false, false);
}

void CArtManagerDlg::OnFileListBeginLabelEdit(wxListEvent&) {}

void CArtManagerDlg::OnFileListRightClick(wxListEvent& event)
{
    // Deselecting comes before selecting: each deselection disables the file buttons, and the
    // selection that follows enables them again. A click beside the items has index -1 and leaves
    // nothing selected.
    for (long row : SelectedRows())
        m_fileList->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    if (event.GetIndex() >= 0)
        m_fileList->SetItemState(event.GetIndex(), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void CArtManagerDlg::OnSelectAll(wxCommandEvent&)
{
    // in a text field (a label being edited, a name being typed) the key selects its text
    if (auto* text = dynamic_cast<wxTextEntry*>(wxWindow::FindFocus())) {
        text->SelectAll();
        return;
    }
    if (m_fileList->GetItemCount() == 0)
        return;
    for (long row = 0; row < m_fileList->GetItemCount(); ++row)
        if (m_fileList->GetItemState(row, wxLIST_STATE_SELECTED) == 0)
            m_fileList->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_fileList->SetFocus();
}

// ---------------------------------------------------------------- context menu

void CArtManagerDlg::OnContextMenu(wxContextMenuEvent& event)
{
    // Reset on each request, so that the flags describe this menu and not the one before.
    m_menuOverTree = false;
    m_menuOverList = false;
    wxPoint position = event.GetPosition();
    // A menu asked for from the keyboard carries no position, so the pointer's is used.
    if (position == wxDefaultPosition)
        position = wxGetMousePosition();
    int flags = 0;
    const wxTreeItemId node = m_tree->HitTest(m_tree->ScreenToClient(position), flags);
    if (node.IsOk() && node != m_tree->GetRootItem())
        m_menuOverTree = true;
    flags = 0;
    // HitTest gives -1 where there is no item, and 0 is a valid row.
    if (m_fileList->HitTest(m_fileList->ScreenToClient(position), flags) >= 0)
        m_menuOverList = true;
    // Over empty space, or any other control, no menu appears.
    if (m_menuOverTree || m_menuOverList) {
        wxMenu menu;
        menu.Append(ID_POPUP_DELETE, _("Delete"));
        menu.Append(ID_POPUP_MOVE, _("Move"));
        menu.Append(ID_POPUP_RENAME, _("Rename"));
        // Over a file the folder rules are not consulted; over the tree they decide by the node
        // under the pointer.
        const bool deleteRename = m_menuOverList || IsFolderDeleteRenameble(node);
        const bool move = m_menuOverList || IsFolderMoveable(node);
        menu.Enable(ID_POPUP_DELETE, deleteRename);
        menu.Enable(ID_POPUP_MOVE, move);
        menu.Enable(ID_POPUP_RENAME, deleteRename);
        // The menu is a local object, which suffices because PopupMenu returns only after it has
        // closed.
        menu.Bind(wxEVT_MENU, &CArtManagerDlg::OnPopupClick, this);
        // The event's position is in screen coordinates, while PopupMenu expects those of the
        // dialog.
        ShowContextMenu(menu, ScreenToClient(position));
    }
    event.Skip();
}

void CArtManagerDlg::ShowContextMenu(wxMenu& menu, const wxPoint& position)
{
    PopupMenu(&menu, position);
}

// ---------------------------------------------------------------- closing

void CArtManagerDlg::OnCloseButtonClick(wxCommandEvent&)
{
    // Calls the override below, so the check boxes are read before the dialog ends.
    EndModal(wxID_OK);
}

// Collects the excluded folders whatever the return code, so the caller can read them after a
// cancelled dialog too.
void CArtManagerDlg::EndModal(int retCode)
{
    // Starts from empty, so a dialog shown again does not report folders from its previous run.
    m_outgoingExcluded.clear();
    const wxTreeItemId root = m_tree->GetRootItem();
    if (root.IsOk()) {
        wxTreeItemIdValue topCookie;
        for (wxTreeItemId top = m_tree->GetFirstChild(root, topCookie); top.IsOk(); top = m_tree->GetNextSibling(top)) {
            wxTreeItemIdValue cookie;
            // Looks exactly two levels down, where the check boxes are: an unticked texture folder
            // "Stone" adds the data path plus "/Textures/Stone".
            for (wxTreeItemId node = m_tree->GetFirstChild(top, cookie); node.IsOk(); node = m_tree->GetNextSibling(node))
                if (m_tree->GetCheck(node) == TREE_STATE_UNCHECKED)
                    m_outgoingExcluded.push_back(GetItemPath(node));
        }
    }
    // Named with its class, as a plain EndModal would call this method again. It comes last so
    // that the list is complete when the modal loop ends.
    wxDialog::EndModal(retCode);
}
