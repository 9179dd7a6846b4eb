/*
 * Builds a panel with a notebook of three icon lists (a theme's presets, recent ones and
 * bookmarks) and keeps the presets and thumbnails behind them. m_presets and m_imageLists are
 * addressed by kind minus one, then theme; ReLoadAllPresets sizes them with empty slots, and
 * GetImageList reads a theme's folder when it is first asked for. On the All page entry, preset
 * and thumbnail share one index, so they must be filled and emptied together. The frame's setters
 * store the kind and the recent and bookmark lists, then LoadPresetListControl refills the page on
 * show. m_selectionFromCode marks selections made here, which apply nothing.
 */
#include "windows/PresetPaletteWnd.h"

#include <algorithm>
#include <wx/app.h>
#include <wx/aui/aui.h>
#include <wx/aui/floatpane.h>
#include "windows/PaneCaption.h"
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "archive/GlobalFunctions.h"
#include "archive/settings/Preset.h"
#include "controls/previews/ItemPreview.h"
#include "controls/ListSelection.h"
#include "controls/ResourceImages.h"
#include "gdiplus/Gdiplus.h"
#include "properties/ItemProperties.h"

wxBEGIN_EVENT_TABLE(CPresetPaletteWnd, wxPanel)
    EVT_CONTEXT_MENU(CPresetPaletteWnd::OnContextMenu)
    EVT_INIT_DIALOG(CPresetPaletteWnd::OnInitDialog)
    EVT_NOTEBOOK_PAGE_CHANGED(kNotebookId, CPresetPaletteWnd::OnNotebookPageChanged)
    EVT_CHOICE(kThemeChoiceId, CPresetPaletteWnd::OnThemeChoiceSelected)
    EVT_LIST_ITEM_SELECTED(kPresetListId, CPresetPaletteWnd::OnPresetListctrlSelected)
    EVT_LIST_ITEM_DESELECTED(kPresetListId, CPresetPaletteWnd::OnPresetListctrlDeselected)
    EVT_LIST_END_LABEL_EDIT(kPresetListId, CPresetPaletteWnd::OnPresetListctrlEndLabelEdit)
    EVT_LIST_ITEM_SELECTED(kRecentListId, CPresetPaletteWnd::OnRecentListctrlSelected)
    EVT_LIST_ITEM_DESELECTED(kRecentListId, CPresetPaletteWnd::OnRecentListctrlDeselected)
    EVT_LIST_END_LABEL_EDIT(kRecentListId, CPresetPaletteWnd::OnRecentListctrlEndLabelEdit)
    EVT_LIST_ITEM_SELECTED(kBookmarkListId, CPresetPaletteWnd::OnBookmarkListctrlSelected)
    EVT_LIST_ITEM_DESELECTED(kBookmarkListId, CPresetPaletteWnd::OnBookmarkListctrlDeselected)
    EVT_LIST_END_LABEL_EDIT(kBookmarkListId, CPresetPaletteWnd::OnBookmarkListctrlEndLabelEdit)
    EVT_CHECKBOX(kApplyCheckId, CPresetPaletteWnd::OnApplyCheckboxClick)
    EVT_CHECKBOX(kApplyCheck2Id, CPresetPaletteWnd::OnApplyCheckbox2Click)
    EVT_CHECKBOX(kApplyCheck3Id, CPresetPaletteWnd::OnApplyCheckbox3Click)
    EVT_BUTTON(kNewThemeId, CPresetPaletteWnd::OnNewthemeBitmapbuttonClick)
    EVT_BUTTON(kDeleteThemeId, CPresetPaletteWnd::OnDeletethemeBitmapbuttonClick)
    EVT_BUTTON(kBookmarkId, CPresetPaletteWnd::OnBookmarkBitmapbuttonClick)
    EVT_BUTTON(kMoveId, CPresetPaletteWnd::OnMoveBitmapbuttonClick)
    EVT_BUTTON(kDeleteId, CPresetPaletteWnd::OnDeleteBitmapbuttonClick)
    EVT_BUTTON(kUnbookmarkId, CPresetPaletteWnd::OnUnbookmarkBitmapbuttonClick)
wxEND_EVENT_TABLE()

namespace {

// Compares code by code, so capitals come before small letters: "Zoo" sorts ahead of "apple", Z
// being 90 and a 97.
bool ByCharacterCode(const wxString& a, const wxString& b)
{
    return a.compare(b) < 0;
}

// The names of one kind of entry of the folder (hidden ones left out), sorted by character code;
// empty when the folder cannot be opened.
std::vector<wxString> ListFolder(const wxString& folder, const wxString& pattern, int flags)
{
    std::vector<wxString> names;
    // Silences wxWidgets' log messages until the function returns; a folder that cannot be opened
    // yields an empty result and no message box.
    wxLogNull quiet;
    if (!wxDir::Exists(folder))
        return names;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, pattern, flags); more; more = dir.GetNext(&name))
        names.push_back(name);
    // wxDir returns names in the file system's order; the sort gives the repeatable order on which
    // theme and preset indexes rest.
    std::sort(names.begin(), names.end(), ByCharacterCode);
    return names;
}

// Kinds count from 1, while m_presets and m_imageLists count from 0, so kind 1 is stored at index
// 0. Code that subtracts 1 from a kind to index them needs this test first.
bool IsPresetKind(int type)
{
    return type >= 1 && type <= CPresetPaletteWnd::kKindCount;
}

const std::vector<CPreset> kNoPresets;

} // namespace

CPresetPaletteWnd::CPresetPaletteWnd() = default;

CPresetPaletteWnd::~CPresetPaletteWnd()
{
    // the controls go before the image lists they show
    DetachAllImageList();
    if (m_recentList != nullptr)
        m_recentList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    if (m_bookmarkListCtrl != nullptr)
        m_bookmarkListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
    // SetImageList does not hand over ownership; the image lists belong to members of this class.
    // Members are destroyed before the base class destructor would remove the child windows, so
    // the controls are destroyed here, while the lists still exist.
    DestroyChildren();
}

bool CPresetPaletteWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer() != nullptr)
        GetSizer()->Fit(this);
    // Sends the init event, and OnInitDialog runs before the call returns, so the palette has its
    // images and entries when Create ends. The controls have to exist by now.
    InitDialog();
    return true;
}

void CPresetPaletteWnd::CreateControls()
{
    const wxSize thumb = GetThumbnailSize();
    // ThumbnailSize gives 0 by 0 for a size it does not know; raising both sides to at least 1
    // keeps the image list's dimensions valid.
    m_recentImageList = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);
    m_bookmarkImageList = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_notebook = new wxNotebook(this, kNotebookId, wxDefaultPosition, wxDefaultSize, wxBK_TOP | wxNO_BORDER);
    top->Add(m_notebook, 1, wxEXPAND | wxALL, 5);

    // Label editing is allowed on the three lists and ends in EndLabelEdit. Single selection is
    // not asked for, so several entries can be selected; the commands act on the one FirstSelected
    // returns.
    const long listStyle = wxLC_ICON | wxLC_EDIT_LABELS;

    // All
    auto* all = new wxPanel(m_notebook, kAllPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* allSizer = new wxBoxSizer(wxVERTICAL);
    all->SetSizer(allSizer);
    auto* themeRow = new wxBoxSizer(wxHORIZONTAL);
    allSizer->Add(themeRow, 0, wxEXPAND | wxALL, 5);
    m_themeText = new wxStaticText(all, wxID_STATIC, _("Theme"));
    themeRow->Add(m_themeText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_themeChoice = new wxChoice(all, kThemeChoiceId);
    themeRow->Add(m_themeChoice, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_presetList = new wxListCtrl(all, kPresetListId, wxDefaultPosition, wxSize(100, 100), listStyle);
    allSizer->Add(m_presetList, 1, wxEXPAND | wxALL, 5);
    auto* allRow = new wxFlexGridSizer(1, 2, 0, 0);
    allRow->AddGrowableCol(1);
    allSizer->Add(allRow, 0, wxEXPAND | wxALL, 5);
    m_applyCheck = new wxCheckBox(all, kApplyCheckId, _("Apply"));
    m_applyCheck->SetValue(true);
    allRow->Add(m_applyCheck, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    allRow->Add(buttons, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL, 0);
    m_newThemeButton = new wxBitmapButton(all, kNewThemeId, wxBitmap());
    buttons->Add(m_newThemeButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_deleteThemeButton = new wxBitmapButton(all, kDeleteThemeId, wxBitmap());
    buttons->Add(m_deleteThemeButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    buttons->Add(new wxStaticLine(all, kSeparatorId, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxEXPAND | wxLEFT | wxRIGHT, 3);
    m_bookmarkButton = new wxBitmapButton(all, kBookmarkId, wxBitmap());
    buttons->Add(m_bookmarkButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_moveButton = new wxBitmapButton(all, kMoveId, wxBitmap());
    buttons->Add(m_moveButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_deleteButton = new wxBitmapButton(all, kDeleteId, wxBitmap());
    buttons->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_notebook->AddPage(all, _("All"));

    // Recent
    auto* recent = new wxPanel(m_notebook, kRecentPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* recentSizer = new wxBoxSizer(wxVERTICAL);
    recent->SetSizer(recentSizer);
    m_recentList = new wxListCtrl(recent, kRecentListId, wxDefaultPosition, wxSize(100, 100), listStyle);
    recentSizer->Add(m_recentList, 1, wxEXPAND | wxALL, 5);
    m_applyCheck2 = new wxCheckBox(recent, kApplyCheck2Id, _("Apply"));
    recentSizer->Add(m_applyCheck2, 0, wxALL, 5);
    m_notebook->AddPage(recent, _("Recent"));

    // Bookmarked
    auto* marked = new wxPanel(m_notebook, kBookmarkPageId, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* markedSizer = new wxBoxSizer(wxVERTICAL);
    marked->SetSizer(markedSizer);
    m_bookmarkListCtrl = new wxListCtrl(marked, kBookmarkListId, wxDefaultPosition, wxSize(100, 100), listStyle);
    markedSizer->Add(m_bookmarkListCtrl, 1, wxEXPAND | wxALL, 5);
    auto* markedRow = new wxBoxSizer(wxHORIZONTAL);
    markedSizer->Add(markedRow, 0, wxEXPAND | wxALL, 5);
    m_applyCheck3 = new wxCheckBox(marked, kApplyCheck3Id, _("Apply"));
    markedRow->Add(m_applyCheck3, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    markedRow->AddStretchSpacer(1);
    m_unbookmarkButton = new wxBitmapButton(marked, kUnbookmarkId, wxBitmap());
    markedRow->Add(m_unbookmarkButton, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_notebook->AddPage(marked, _("Bookmarked"));
}

void CPresetPaletteWnd::OnInitDialog(wxInitDialogEvent&)
{
    SetSizedBitmaps();
    SetBitmapsToButtons();
    m_newThemeButton->SetToolTip(_("New Theme"));
    m_deleteThemeButton->SetToolTip(_("Delete Theme"));
    m_bookmarkButton->SetToolTip(_("Bookmark Preset"));
    m_moveButton->SetToolTip(_("Move Preset"));
    m_deleteButton->SetToolTip(_("Delete Preset"));
    m_unbookmarkButton->SetToolTip(_("Delete Bookmark"));
    m_deleteButton->Disable();
    m_moveButton->Disable();
    m_bookmarkButton->Disable();
    for (wxCheckBox* box : {m_applyCheck, m_applyCheck2, m_applyCheck3})
        box->SetToolTip(_("Apply preset when selected"));
    m_applyCheck->SetValue(true);
    m_applyWhenSelected = m_applyCheck->GetValue();
    m_applyCheck2->SetValue(m_applyWhenSelected);
    m_applyCheck3->SetValue(m_applyWhenSelected);
    for (wxCheckBox* box : {m_applyCheck, m_applyCheck2, m_applyCheck3})
        box->Disable();
    for (const wxString& name : m_themeNames)
        m_themeChoice->Append(name);
    if (m_themeChoice->GetCount() > 0)
        m_themeChoice->SetSelection(0);
    LoadPresetListControl();
}

// ---------------------------------------------------------------- look

wxSize CPresetPaletteWnd::ThumbnailSize(UISize presets)
{
    switch (presets) {
    case UI_SIZE_SMALL: return wxSize(39, 47);
    case UI_SIZE_MEDIUM: return wxSize(48, 58);
    case UI_SIZE_LARGE: return wxSize(65, 78);
    default: return wxSize(0, 0);
    }
}

// Stores the sizes and redraws nothing, so it suits the time before Create; once images exist,
// SetUISize is the call that rebuilds them.
void CPresetPaletteWnd::LoadPresetUISize(UISize buttons, UISize presets)
{
    m_uiSize = buttons;
    m_presetUISize = presets;
}

void CPresetPaletteWnd::SetUISize(UISize buttons, UISize presets)
{
    const bool newThumbnails = presets != m_presetUISize;
    if (newThumbnails) {
        // the thumbnails are drawn again at the new size when next shown
        m_presetUISize = presets;
        ReLoadAllPresets();
        // the page lists follow the size as well (their thumbnails are copies)
        const wxSize thumb = GetThumbnailSize();
        // Both controls let go of their image lists before the assignments below destroy these.
        // LoadPresetListControl attaches the new list to the page it fills, so a page not on show
        // gets its own when it is opened.
        m_recentList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        m_bookmarkListCtrl->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
        m_recentImageList = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);
        m_bookmarkImageList = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);
    }
    m_uiSize = buttons;
    m_presetUISize = presets;
    LoadPresetListControl();
    SetSizedBitmaps();
    SetBitmapsToButtons();
    // wxNotebook::SetSelection sends a page-changed event, so when another page was on show
    // OnNotebookPageChanged updates m_currentPage and fills the All list.
    m_notebook->SetSelection(PAGE_ALL);
}

void CPresetPaletteWnd::SetAppColorTemp(AppColorTemp temperature)
{
    m_colorTemp = temperature;
    SetSizedBitmaps();
    SetBitmapsToButtons();
}

// Image names are built from colour and size: medium with a setting other than cool gives "/Dialog
// Buttons/Orange/MoveMD", and small has no suffix. An unknown size returns early and keeps the
// bitmaps already loaded.
void CPresetPaletteWnd::SetSizedBitmaps()
{
    wxString suffix;
    switch (m_uiSize) {
    case UI_SIZE_SMALL: break;
    case UI_SIZE_MEDIUM: suffix = "MD"; break;
    case UI_SIZE_LARGE: suffix = "LG"; break;
    default: return;
    }
    const wxString folder = m_colorTemp != APP_COLOR_COOL ? "/Dialog Buttons/Orange/" : "/Dialog Buttons/Blue/";
    m_deleteBitmap = LoadResourceImage(folder + "DeleteItem" + suffix);
    m_bookmarkBitmap = LoadResourceImage(folder + "bookmark" + suffix);
    m_moveBitmap = LoadResourceImage(folder + "Move" + suffix);
    m_addBitmap = LoadResourceImage(folder + "Add" + suffix);
    m_removeBitmap = LoadResourceImage(folder + "remove" + suffix);
}

void CPresetPaletteWnd::SetBitmapsToButtons()
{
    // SetAppColorTemp can thus be called before the controls exist; it stores the setting, and
    // OnInitDialog loads and sets the images later.
    if (m_newThemeButton == nullptr)
        return;
    SetButtonImages({{m_newThemeButton, &m_addBitmap},
                     {m_deleteThemeButton, &m_removeBitmap},
                     {m_bookmarkButton, &m_bookmarkBitmap},
                     {m_moveButton, &m_moveBitmap},
                     {m_deleteButton, &m_deleteBitmap},
                     {m_unbookmarkButton, &m_deleteBitmap}},
                    true);
    Layout();
    Fit();
    Refresh();
}

// ---------------------------------------------------------------- presets and thumbnails

void CPresetPaletteWnd::DetachAllImageList()
{
    // Concerns the All list alone. The control merely refers to an image list owned by
    // m_imageLists, so it must let go before that list is destroyed; LoadPresetListControl
    // attaches one again.
    if (m_presetList != nullptr)
        m_presetList->SetImageList(nullptr, wxIMAGE_LIST_NORMAL);
}

// Reads the names of the theme folders again and gives the kinds empty slots; no preset file is
// opened here, since GetImageList loads a theme when it is first asked for. It works without
// controls too. The All list is left empty until LoadPresetListControl fills it.
void CPresetPaletteWnd::ReLoadAllPresets()
{
    wxBusyCursor wait;
    if (m_presetList != nullptr) {
        m_presetList->DeleteAllItems();
        DetachAllImageList();
    }
    if (m_themeChoice != nullptr)
        m_themeChoice->Clear();
    m_themeNames.clear();

    const wxString themes = GetVLTFolder(VLT_FOLDER_THEMES);
    if (wxDir::Exists(themes)) {
        m_themeNames = ListFolder(themes, wxString(), wxDIR_DIRS);
        if (m_themeChoice != nullptr) {
            for (const wxString& name : m_themeNames)
                m_themeChoice->Append(name);
            // This entry has no matching name in m_themeNames, so a selection of 0 does not prove
            // that a theme exists; code that indexes the names has to check their number.
            if (m_themeNames.empty())
                m_themeChoice->Append(_("No Themes Found"));
            m_themeChoice->SetSelection(0);
        }
    }
    m_imageLists.resize(kKindCount);
    m_presets.resize(kKindCount);
    for (int type = 1; type <= kKindCount; ++type)
        LoadItemPresets(ItemType(type));
    m_presetsLoaded = true;
}

void CPresetPaletteWnd::LoadItemPresets(ItemType type)
{
    if (!IsPresetKind(type))
        return;
    m_imageLists.resize(kKindCount);
    m_presets.resize(kKindCount);
    const std::size_t index = std::size_t(type - 1);
    // the All list may show one of the lists about to go
    DetachAllImageList();
    // Cleared before resizing: resize alone would keep old thumbnails and presets under indexes
    // that may now mean other themes. An empty pointer marks a theme as not loaded yet.
    m_imageLists[index].clear();
    m_presets[index].clear();
    m_imageLists[index].resize(m_themeNames.size());
    m_presets[index].resize(m_themeNames.size());
}

// Takes the kind's index counted from 0, unlike LoadItemPresetsTheme, PresetAt and GetPresets,
// which take the kind counted from 1. An index out of range gives null.
wxImageList* CPresetPaletteWnd::GetImageList(int kindIndex, int theme)
{
    if (kindIndex < 0 || kindIndex >= int(m_imageLists.size()) || theme < 0 ||
        theme >= int(m_imageLists[std::size_t(kindIndex)].size()))
        return nullptr;
    std::unique_ptr<wxImageList>& slot = m_imageLists[std::size_t(kindIndex)][std::size_t(theme)];
    if (slot)
        return slot.get();
    wxBusyCursor wait;
    const wxSize thumb = GetThumbnailSize();
    // The list is in its slot before the loading starts, because LoadItemPresetsTheme takes it
    // from there and draws thumbnails only if it finds one. A theme without preset files also gets
    // a list and so counts as loaded.
    slot = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);
    LoadItemPresetsTheme(ItemType(kindIndex + 1), theme);
    return slot.get();
}

// Appends the theme's presets and thumbnails to what the slots hold, so a caller that reloads a
// theme has to empty both beforehand. A kind or theme out of range changes nothing.
void CPresetPaletteWnd::LoadItemPresetsTheme(ItemType type, int theme)
{
    if (!IsPresetKind(type) || theme < 0 || theme >= int(m_themeNames.size()))
        return;
    const std::size_t index = std::size_t(type - 1);
    if (std::size_t(theme) >= m_presets[index].size())
        return;
    const wxString extension = GetPresetExtensionFromItemType(type, false);
    if (extension.empty())
        return;
    const wxString pattern = GetPresetExtensionFromItemType(type, true);
    const wxString& themeName = m_themeNames[std::size_t(theme)];
    const wxString folder = GetVLTFolder(VLT_FOLDER_THEMES) + themeName;
    std::vector<CPreset>& presets = m_presets[index][std::size_t(theme)];
    wxImageList* images = m_imageLists[index][std::size_t(theme)].get();
    for (const wxString& file : ListFolder(folder, pattern, wxDIR_FILES)) {
        CPreset preset;
        const wxString path = folder + wxFILE_SEP_PATH + file;
        // The preset's name is the file name less its last extension: "Oak.abc" becomes "Oak" and
        // "Oak.2.abc" becomes "Oak.2".
        preset.LoadPreset(path, themeName, wxFileName(file).GetName(), file, type);
        // Preset and thumbnail are added in the same pass, which gives them the same index; the
        // All list uses that number for both.
        presets.push_back(preset);
        if (images != nullptr)
            images->Add(DrawThumbnail(preset));
    }
}

wxBitmap CPresetPaletteWnd::DrawThumbnail(const CPreset& preset) const
{
    using namespace Gdiplus;
    const wxSize size = GetThumbnailSize();
    const int W = std::max(size.x, 1);
    const int H = std::max(size.y, 1);
    wxImage image(W, H);
    // The preview fits values of the record it is given to the cell: it draws from a copy, so
    // the preset that "Apply" sends keeps the values read from its file.
    CPreset copy = preset;
    CItemProperties* record = copy.GetProperties();
    auto* bitmap = new Bitmap(W, H, PixelFormat24bppRGB);
    // If the bitmap could not be made, the drawing is skipped and the black image created above is
    // returned; the caller still adds one thumbnail per preset and the indexes stay in step.
    if (bitmap->GetLastStatus() == Ok) {
        {
            // The inner block ends the Graphics object before the pixels are locked and before the
            // bitmap is deleted; GDI+ refuses to lock a bitmap that is still in use for drawing.
            Graphics graphics(bitmap);
            graphics.SetClip(Rect(0, 0, W, H));
            graphics.SetTextRenderingHint(TextRenderingHintAntiAliasGridFit);
            graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            graphics.SetCompositingQuality(CompositingQualityHighSpeed);
            const Color background = record != nullptr && record->GetItemType() == ITEM_LIGHT_SOURCE
                                         ? Color(255, 47, 79, 79)
                                         : Color(255, 255, 255, 255);
            // the ground also where the preview has no sample to draw
            graphics.Clear(background);
            if (record != nullptr) {
                CItemPreview preview;
                preview.SetPreviewItem(record->GetItemType(), m_textureImageList);
                preview.SetPreviewParameters(record, wxString(), false);
                if (record->GetItemType() == ITEM_CANVAS)
                    preview.DrawCanvasPreview(&graphics, wxRect(0, 0, W, H), background);
                else
                    preview.DrawItemPreview(&graphics, wxRect(0, 0, W, H), background);
            }
        }
        Rect whole(0, 0, W, H);
        BitmapData data;
        if (bitmap->LockBits(&whole, ImageLockModeRead, PixelFormat24bppRGB, &data) == Ok) {
            unsigned char* out = image.GetData();
            for (int row = 0; row < H; ++row) {
                // Scan lines are padded to a multiple of four bytes, image rows are not: at width
                // 39 a row has 117 bytes of pixels and a stride of 120. The input pointer
                // therefore starts anew from Stride in each row, while the output pointer just
                // runs on.
                const auto* in = static_cast<const unsigned char*>(data.Scan0) + std::ptrdiff_t(row) * data.Stride;
                for (int col = 0; col < W; ++col, in += 3, out += 3) {
                    // blue, green, red in the bitmap; red, green, blue in the image
                    out[0] = in[2];
                    out[1] = in[1];
                    out[2] = in[0];
                }
            }
            bitmap->UnlockBits(&data);
        }
    }
    delete bitmap;
    return wxBitmap(image, -1, 1.0);
}

// Finds the preset by its file path among the loaded themes of its kind and adds a copy of its
// thumbnail to the target. When it finds none it adds nothing, and the caller notices this by the
// unchanged image count.
void CPresetPaletteWnd::CopySinglePresetThumbnail(wxImageList* target, const CPreset& preset)
{
    if (target == nullptr || !IsPresetKind(preset.GetItemType()))
        return;
    const std::size_t index = std::size_t(preset.GetItemType() - 1);
    if (index >= m_presets.size())
        return;
    const auto& themes = m_presets[index];
    for (std::size_t t = 0; t < themes.size(); ++t) {
        // only themes already loaded for the kind
        if (!m_imageLists[index][t])
            continue;
        for (std::size_t j = 0; j < themes[t].size(); ++j) {
            if (themes[t][j].GetFilePath() != preset.GetFilePath())
                continue;
            wxImageList* images = m_imageLists[index][t].get();
            if (int(j) < images->GetImageCount())
                target->Add(images->GetBitmap(int(j)));
            return;
        }
    }
}

// Refills the page on show from the members: the kind, the chosen theme and the two list pointers.
// It has to be called after one of these changes; the other pages are filled when
// OnNotebookPageChanged opens them.
void CPresetPaletteWnd::LoadPresetListControl()
{
    if (m_presetList == nullptr)
        return;
    EnablePresetButtons(false);
    wxListCtrl* list = nullptr;
    switch (m_currentPage) {
    case PAGE_BOOKMARKED:
    case PAGE_RECENT: {
        const bool marked = m_currentPage == PAGE_BOOKMARKED;
        list = marked ? m_bookmarkListCtrl : m_recentList;
        wxImageList* images = marked ? m_bookmarkImageList.get() : m_recentImageList.get();
        CPresetList* presets = marked ? m_bookmarkList : m_historyList;
        list->Freeze();
        list->DeleteAllItems();
        images->RemoveAll();
        if (presets != nullptr) {
            long i = 0;
            for (const CPreset& preset : *presets) {
                // An element whose theme is not loaded for its kind has no thumbnail: its entry
                // shows none rather than the next element's.
                const int before = images->GetImageCount();
                CopySinglePresetThumbnail(images, preset);
                // With three presets of which the second has no thumbnail, the image numbers are
                // 0, -1 and 1: the count stays at 1 for the second, and the third then takes
                // position 1.
                list->InsertItem(i, preset.GetPresetName(), images->GetImageCount() > before ? before : -1);
                ++i;
            }
        }
        list->SetImageList(images, wxIMAGE_LIST_NORMAL);
        break;
    }
    case PAGE_ALL: {
        list = m_presetList;
        list->Freeze();
        list->DeleteAllItems();
        const int t = m_themeChoice->GetSelection();
        if (!m_themeNames.empty() && IsPresetKind(m_itemType) && t != wxNOT_FOUND) {
            // GetImageList must come before GetPresets: on first use it reads the theme's files
            // into m_presets, which GetPresets merely looks up.
            list->SetImageList(GetImageList(m_itemType - 1, t), wxIMAGE_LIST_NORMAL);
            const std::vector<CPreset>& presets = GetPresets(m_itemType, t);
            for (std::size_t i = 0; i < presets.size(); ++i)
                list->InsertItem(long(i), presets[i].GetPresetName(), int(i));
        }
        break;
    }
    default:
        return;
    }
    list->Thaw();
    list->Refresh();
}

// Does not load: a theme not read yet gives the same empty vector as a kind or theme out of range.
// IsThemeLoaded tells a loaded theme without presets from one not read yet.
const std::vector<CPreset>& CPresetPaletteWnd::GetPresets(int type, int theme) const
{
    if (!IsPresetKind(type) || std::size_t(type - 1) >= m_presets.size() || theme < 0 ||
        std::size_t(theme) >= m_presets[std::size_t(type - 1)].size())
        return kNoPresets;
    return m_presets[std::size_t(type - 1)][std::size_t(theme)];
}

bool CPresetPaletteWnd::IsThemeLoaded(int type, int theme) const
{
    if (!IsPresetKind(type) || std::size_t(type - 1) >= m_imageLists.size() || theme < 0 ||
        std::size_t(theme) >= m_imageLists[std::size_t(type - 1)].size())
        return false;
    return bool(m_imageLists[std::size_t(type - 1)][std::size_t(theme)]);
}

// Gives null for an index out of range, including the -1 that FirstSelected returns. The pointer
// leads into a vector, so a reload of the theme or an erase makes it invalid.
CPreset* CPresetPaletteWnd::PresetAt(int type, int theme, int index)
{
    if (!IsPresetKind(type) || std::size_t(type - 1) >= m_presets.size() || theme < 0 ||
        std::size_t(theme) >= m_presets[std::size_t(type - 1)].size())
        return nullptr;
    std::vector<CPreset>& presets = m_presets[std::size_t(type - 1)][std::size_t(theme)];
    return index >= 0 && std::size_t(index) < presets.size() ? &presets[std::size_t(index)] : nullptr;
}

CPreset* CPresetPaletteWnd::ListElement(CPresetList* list, int index)
{
    if (list == nullptr || index < 0 || std::size_t(index) >= list->size())
        return nullptr;
    return &*std::next(list->begin(), index);
}

void CPresetPaletteWnd::EmptyImageList(int type, int theme)
{
    // Empties the list but keeps the object, so a control showing it still has a valid pointer.
    // The slot stays filled and the theme counts as loaded; without LoadItemPresetsTheme
    // afterwards it would show as empty.
    if (wxImageList* images = GetImageList(type - 1, theme))
        images->RemoveAll();
    if (!IsPresetKind(type) || theme < 0 || std::size_t(theme) >= m_presets[std::size_t(type - 1)].size())
        return;
    m_presets[std::size_t(type - 1)][std::size_t(theme)].clear();
}

// ---------------------------------------------------------------- title and state

wxString CPresetPaletteWnd::TitleOfKind(int type)
{
    // Ordered by kind, starting with kind 1: kind 6 gives "River Presets" before translation. Kind
    // 31 holds a null pointer and falls through to the plain "Presets", as does a number that is
    // not a kind.
    static const char* const names[kKindCount] = {
        "Canvas",    "Landmass", "Region",    "Boundary",   "Water",     "River",      "Road",
        "Travel Route", "Corridor", "Closed Area", "Cave",  "Pool",      "Wall",       "Structure",
        "Stairs",    "Opening",  "Path",      "Stream",     "Zone",      "Shape",      "Railroad",
        "Line",      "Plot",     "Building",  "City Wall",  "Wall Tower", "Bridge",    "Light Source",
        "Contour Region", "Windrose", nullptr, "Legend",    "Label"};
    if (IsPresetKind(type) && names[type - 1] != nullptr)
        return wxGetTranslation(names[type - 1]) + " " + _("Presets");
    return _("Presets");
}

void CPresetPaletteWnd::UpdateItemTypeText(int type)
{
    const wxString title = TitleOfKind(type);
    SetLabel(title);
    wxWindow* top = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    wxAuiManager* manager = top != nullptr ? wxAuiManager::GetManager(top) : nullptr;
    if (manager != nullptr) {
        wxAuiPaneInfo& pane = manager->GetPane(this);
        // The same caption again (a selection of the kind shown) needs nothing; a new one in a
        // docked pane only its caption strip painted again: a layout of the frame lays out and
        // paints every pane and bar.
        if (pane.IsOk() && pane.caption != title) {
            pane.Caption(title);
            // A floating pane sits in a frame of its own with its own manager, which holds a
            // second pane entry and caption; the frame's title and that inner caption are
            // therefore set as well.
            if (pane.IsFloating() && pane.frame != nullptr) {
                pane.frame->SetLabel(title);
                pane.frame->SetTitle(title);
                if (wxAuiManager* floating = wxAuiManager::GetManager(pane.frame)) {
                    wxAuiPaneInfo& inner = floating->GetPane("Presets");
                    if (inner.IsOk()) {
                        inner.Caption(title);
                        floating->Update();
                    }
                }
            }
            ShowPaneCaption(*manager, pane);
        }
    }
    Layout();
    // painted with the rest of the frame: a forced paint here drew every damaged window at once,
    // the map among them, which a selection's own refresh then drew again
    Refresh(false);
}

// Disabling also empties the lists of the three pages. Enabling fills nothing, so
// LoadPresetListControl has to be called for that, and the preset buttons wait for a selection.
void CPresetPaletteWnd::SetDlgState(bool enabled)
{
    m_themeChoice->Enable(enabled);
    m_themeText->Enable(enabled);
    for (wxCheckBox* box : {m_applyCheck, m_applyCheck2, m_applyCheck3})
        box->Enable(enabled);
    if (!enabled) {
        m_presetList->DeleteAllItems();
        m_recentList->DeleteAllItems();
        m_bookmarkListCtrl->DeleteAllItems();
        // emptying a list sends no deselection: the buttons lose the entry they acted on here
        EnablePresetButtons(false);
    }
}

void CPresetPaletteWnd::EnablePresetButtons(bool enable)
{
    for (wxBitmapButton* button : {m_deleteButton, m_moveButton, m_bookmarkButton, m_unbookmarkButton})
        if (button != nullptr)
            button->Enable(enable);
}

void CPresetPaletteWnd::ClearSelection()
{
    for (wxListCtrl* list : {m_presetList, m_recentList, m_bookmarkListCtrl})
        DeselectAllListItems(*list);
    EnablePresetButtons(false);
}

// ---------------------------------------------------------------- the main frame's setters

void CPresetPaletteWnd::SetItemType(int type, CPresetList* recent, CPresetList* bookmarks)
{
    // Stored before the early return, so new lists are kept even for the same kind. This overload
    // does not refill the page then; the one that takes a record does.
    m_historyList = recent;
    m_bookmarkList = bookmarks;
    if (!m_presetsLoaded)
        ReLoadAllPresets();
    if (type == m_itemType)
        return;
    m_itemType = type;
    if (!IsPresetKind(type)) {
        SetDlgState(false);
    } else {
        LoadPresetListControl();
        SetDlgState(true);
    }
    UpdateItemTypeText(type);
}

void CPresetPaletteWnd::SetItemType(CItemProperties* record, CPresetList* recent, CPresetList* bookmarks)
{
    // The Recent or Bookmarked page on show lists the lists it was filled from: handed other
    // lists for the same kind (the frame first sets the kind without lists), it is filled again.
    const bool listsChanged = (m_currentPage == PAGE_RECENT && recent != m_historyList) ||
                              (m_currentPage == PAGE_BOOKMARKED && bookmarks != m_bookmarkList);
    m_historyList = recent;
    m_bookmarkList = bookmarks;
    if (!m_presetsLoaded)
        ReLoadAllPresets();
    if (record == nullptr)
        return;
    // Another kind refills the page inside the other overload, so the refill for changed lists is
    // needed just when the kind stays.
    if (int(record->GetItemType()) != m_itemType)
        SetItemType(int(record->GetItemType()), recent, bookmarks);
    else if (listsChanged && IsPresetKind(m_itemType))
        LoadPresetListControl();

    const CPreset* found = nullptr;
    if (IsPresetKind(m_itemType) && !m_themeNames.empty() && std::size_t(m_itemType - 1) < m_presets.size()) {
        // only themes already read for the kind are searched
        for (const std::vector<CPreset>& theme : m_presets[std::size_t(m_itemType - 1)]) {
            for (const CPreset& preset : theme) {
                if (preset.IsPresetEqual(record)) {
                    found = &preset;
                    break;
                }
            }
            if (found != nullptr)
                break;
        }
    }
    if (found != nullptr) {
        const wxString name = found->GetPresetName();
        const int t = ThemeIndexInChoice(found->GetThemeName());
        if (t != wxNOT_FOUND) {
            // Selecting an entry below can raise the list's selection event; the flag keeps the
            // handlers from applying the found preset to the item it was found for.
            m_selectionFromCode = true;
            wxListCtrl* list = CurrentList();
            if (t == m_themeChoice->GetSelection()) {
                const int first = FirstSelected(list);
                if (first != -1)
                    list->SetItemState(first, 0, wxLIST_STATE_SELECTED);
            } else {
                // wxChoice::SetSelection sends no event, so the list is refilled by hand. The
                // refill also drops the old selection, which the other branch removes itself.
                m_themeChoice->SetSelection(t);
                LoadPresetListControl();
            }
            // Entries show the preset's name, so the match is by text, letter case aside. On the
            // Recent or Bookmarked page the preset may be absent, and then nothing gets selected.
            for (long i = 0; i < list->GetItemCount(); ++i) {
                if (list->GetItemText(i).IsSameAs(name, false)) {
                    SelectListItemFromCode(*list, i);
                    break;
                }
            }
            // On the All page Selected returns before SetPresetFromPalette could clear the flag,
            // and no event comes when no entry matches; left set, it would swallow the user's next
            // selection.
            m_selectionFromCode = false;
        }
        SetDlgState(true);
        return;
    }
    for (wxListCtrl* list : {m_presetList, m_recentList, m_bookmarkListCtrl})
        DeselectAllListItems(*list);
    EnablePresetButtons(false);
}

// Takes effect when the kind changes; a preset of the kind on show replaces just the two list
// pointers. If the new kind is not a valid one or the choice lacks the preset's theme, the palette
// ends up disabled and empty.
void CPresetPaletteWnd::SetPreset(CPreset* preset, CPresetList* recent, CPresetList* bookmarks)
{
    m_historyList = recent;
    m_bookmarkList = bookmarks;
    if (preset == nullptr || int(preset->GetItemType()) == m_itemType)
        return;
    m_itemType = preset->GetItemType();
    bool enabled = false;
    if (IsPresetKind(m_itemType)) {
        const int t = ThemeIndexInChoice(preset->GetThemeName());
        if (t != wxNOT_FOUND) {
            m_themeChoice->SetSelection(t);
            LoadPresetListControl();
            enabled = true;
        }
    }
    SetDlgState(enabled);
    UpdateItemTypeText(preset->GetItemType());
}

void CPresetPaletteWnd::SetTheme(const wxString& name)
{
    int t = ThemeIndexInChoice(name);
    // An unknown theme falls back to "My Theme". If that is missing too, t is wxNOT_FOUND, the
    // choice loses its selection and LoadPresetListControl leaves the All list empty.
    if (t == wxNOT_FOUND)
        t = ThemeIndexInChoice("My Theme");
    m_themeChoice->SetSelection(t);
    LoadPresetListControl();
}

wxString CPresetPaletteWnd::GetTheme() const
{
    return m_themeChoice->GetStringSelection();
}

void CPresetPaletteWnd::ReloadFromPresetSaved(ItemType type, const wxString& theme, const wxString&)
{
    if (!m_presetsLoaded)
        ReLoadAllPresets();
    const auto at = std::find(m_themeNames.begin(), m_themeNames.end(), theme);
    if (at != m_themeNames.end() && IsPresetKind(type)) {
        const int t = int(at - m_themeNames.begin());
        std::unique_ptr<wxImageList>& slot = m_imageLists[std::size_t(type - 1)][std::size_t(t)];
        if (slot) {
            // The list object is kept, since the All list may be showing it.
            slot->RemoveAll();
        } else {
            const wxSize thumb = GetThumbnailSize();
            // Without a list here LoadItemPresetsTheme would fill m_presets but leave the slot
            // empty, and the next GetImageList would read the folder again and append the same
            // presets a second time.
            slot = std::make_unique<wxImageList>(std::max(thumb.x, 1), std::max(thumb.y, 1), false, 0);
        }
        m_presets[std::size_t(type - 1)][std::size_t(t)].clear();
        LoadItemPresetsTheme(type, t);
        m_themeChoice->SetSelection(t);
        LoadPresetListControl();
        return;
    }
    // a new theme folder was made by the save
    ReLoadAllPresets();
    const int t = ThemeIndexInChoice(theme);
    // ThemeIndexInChoice can also match a name that differs in letter case. The exact search keeps
    // such a theme from being selected; the first one then stays selected after the reload.
    if (t != wxNOT_FOUND && std::find(m_themeNames.begin(), m_themeNames.end(), theme) != m_themeNames.end())
        m_themeChoice->SetSelection(t);
    LoadPresetListControl();
}

// ---------------------------------------------------------------- helpers

wxListCtrl* CPresetPaletteWnd::CurrentList() const
{
    switch (m_currentPage) {
    case PAGE_RECENT: return m_recentList;
    case PAGE_BOOKMARKED: return m_bookmarkListCtrl;
    default: return m_presetList;
    }
}

int CPresetPaletteWnd::FirstSelected(wxListCtrl* list) const
{
    // With several entries selected the lowest index is returned; -1 means that none is selected
    // or the list does not exist.
    return list != nullptr ? int(list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) : -1;
}

int CPresetPaletteWnd::ThemeIndexInChoice(const wxString& name) const
{
    // "My Theme" and "my theme" are two folders here: the very name first, then letter case aside
    const int exact = m_themeChoice->FindString(name, true);
    // Asked for "my theme" with just "My Theme" in the choice, the first search fails and the
    // second returns it; wxNOT_FOUND means that both failed.
    return exact != wxNOT_FOUND ? exact : m_themeChoice->FindString(name, false);
}

wxString CPresetPaletteWnd::ThemeFolder(const wxString& theme) const
{
    // The name is joined on without a separator, so the folder that GetVLTFolder returns has to
    // end in one.
    return GetVLTFolder(VLT_FOLDER_THEMES) + theme;
}
