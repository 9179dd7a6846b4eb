#pragma once
// CPresetPaletteWnd: the dockable presets pane. For the item kind in use it shows, on three
// notebook pages, the presets of the chosen theme (All, with the theme choice), the presets the
// current map view applied recently (Recent) and those it bookmarked (Bookmarked), each as a
// grid of thumbnails with the preset names.
//
// Presets are files in the theme folders below the Themes data folder; the palette reads and
// draws them per (kind, theme) the first time that theme is shown for that kind, and changes the
// files and folders itself when the user moves, renames or deletes presets and themes. It never
// calls the view: it sends UWM_PRESET_APPLIED and posts UWM_PRESET_BOOKMARKED to the main frame
// (the application's top window), which calls the setters below. The Recent and Bookmarked lists
// belong to the current view; the palette reads them and removes entries, never owns them.
//
// Sources: PresetPaletteWnd.cpp (window, loading, thumbnails, setters), PresetPaletteCommands.cpp
// (selection, buttons, context menu, rename).
#include <memory>
#include <vector>
#include <wx/bitmap.h>
#include <wx/panel.h>

#include "archive/settings/AppSettings.h"
#include "archive/files/ItemType.h"
#include "archive/settings/PresetStack.h"

class CItemProperties;
class CTileImageList;
class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxContextMenuEvent;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxNotebook;
class wxBookCtrlEvent;
class wxStaticLine;
class wxStaticText;

class CPresetPaletteWnd : public wxPanel
{
public:
    // Window ids of the palette and its controls.
    enum : int {
        kWindowId = 13099,
        kNotebookId = 13100,
        kAllPageId = 13101,
        kThemeChoiceId = 13102,
        kPresetListId = 13103,
        kApplyCheckId = 13104,
        kNewThemeId = 13105,
        kDeleteThemeId = 13106,
        kSeparatorId = 13107,
        kBookmarkId = 13108,
        kMoveId = 13109,
        kDeleteId = 13110,
        kRecentPageId = 13111,
        kRecentListId = 13112,
        kApplyCheck2Id = 13113,
        kBookmarkPageId = 13114,
        kBookmarkListId = 13115,
        kUnbookmarkId = 13116,
        kApplyCheck3Id = 13117
    };
    // Context menu items.
    enum : int {
        kMenuBookmark = 18010,
        kMenuDelete = 18011,
        kMenuMove = 18012,
        kMenuRename = 18013
    };
    // Pages of the notebook.
    enum : unsigned char {
        PAGE_ALL = 0,
        PAGE_RECENT = 1,
        PAGE_BOOKMARKED = 2
    };
    // Kinds with a slot of their own (1 to 33); index kind - 1.
    static constexpr int kKindCount = 33;

    CPresetPaletteWnd();
    ~CPresetPaletteWnd() override;
    CPresetPaletteWnd(const CPresetPaletteWnd&) = delete;
    CPresetPaletteWnd& operator=(const CPresetPaletteWnd&) = delete;

    bool Create(wxWindow* parent, wxWindowID id = kWindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // ---------------------------------------------------------------- set-up and look
    void SetImageLists(CTileImageList* textures) { m_textureImageList = textures; }
    CTileImageList* GetTextureImageList() const { return m_textureImageList; }
    // Stores both sizes without reloading anything.
    void LoadPresetUISize(UISize buttons, UISize presets);
    // A new preset size reloads every kind; then the buttons take their images and the All page
    // is shown.
    void SetUISize(UISize buttons, UISize presets);
    void SetAppColorTemp(AppColorTemp temperature);
    void SetAppColorTheme(AppColorTheme theme) { m_colorTheme = theme; }
    void SetSizedBitmaps();
    void SetBitmapsToButtons();
    // The thumbnail size of a preset interface size: 39 x 47, 48 x 58, 65 x 78; 0 x 0 otherwise.
    static wxSize ThumbnailSize(UISize presets);
    wxSize GetThumbnailSize() const { return ThumbnailSize(m_presetUISize); }

    // ---------------------------------------------------------------- presets and thumbnails
    // Rescans the theme folders and empties every kind's presets and thumbnails.
    void ReLoadAllPresets();
    bool ArePresetsLoaded() const { return m_presetsLoaded; }
    void LoadItemPresets(ItemType type);
    // Reads the kind's presets of one theme from disk and draws their thumbnails (appending).
    void LoadItemPresetsTheme(ItemType type, int theme);
    // The thumbnails of (kind index + 1, theme), read and drawn first when not yet loaded; null
    // for an index out of range.
    wxImageList* GetImageList(int kindIndex, int theme);
    // Appends the thumbnail of the loaded preset with the same file path; nothing when no theme
    // loaded so far holds it.
    void CopySinglePresetThumbnail(wxImageList* target, const CPreset& preset);
    // Refills the list of the current page.
    void LoadPresetListControl();
    // The title: the kind's name and "Presets", also as the pane's caption.
    void UpdateItemTypeText(int type);
    static wxString TitleOfKind(int type);
    void SetDlgState(bool enabled);

    const std::vector<wxString>& GetThemeNames() const { return m_themeNames; }
    // The loaded presets of (kind, theme); empty for a theme not loaded or out of range.
    const std::vector<CPreset>& GetPresets(int type, int theme) const;
    // Whether (kind, theme) has been read (its thumbnail list exists).
    bool IsThemeLoaded(int type, int theme) const;

    // ---------------------------------------------------------------- the main frame's setters
    void SetPreset(CPreset* preset, CPresetList* recent, CPresetList* bookmarks);
    void SetItemType(int type, CPresetList* recent = nullptr, CPresetList* bookmarks = nullptr);
    // Selects the loaded preset equal to the record (the merged record of the selection).
    void SetItemType(CItemProperties* record, CPresetList* recent, CPresetList* bookmarks);
    int GetItemType() const { return m_itemType; }
    void SetHistoryPresets(CPresetList* list) { m_historyList = list; }
    CPresetList* GetHistoryPresets() const { return m_historyList; }
    void SetBookmarkPresets(CPresetList* list) { m_bookmarkList = list; }
    CPresetList* GetBookmarkPresets() const { return m_bookmarkList; }
    // Selects the theme (ignoring case), else "My Theme", and refills the list.
    void SetTheme(const wxString& name);
    wxString GetTheme() const;
    void ClearSelection();
    // Reloads one kind in one theme after a preset was saved there (a new theme: everything).
    void ReloadFromPresetSaved(ItemType type, const wxString& theme, const wxString& preset);

    unsigned char GetCurrentPage() const { return m_currentPage; }
    bool IsApplyWhenSelected() const { return m_applyWhenSelected; }

    // ---------------------------------------------------------------- commands
    void SetPresetFromPalette();
    // Renames the preset's file to the new name; true only for a rename without a name clash.
    bool Rename(int entry, const wxString& theme, const wxString& newName, CPreset* preset);
    // Removes every element with the path (a null list is left alone).
    static void DeleteFromPresetList(CPresetList* list, const wxString& path);
    // Removes every element whose file no longer exists (a null list is left alone).
    static void PrunePresetList(CPresetList* list);

protected:
    // Shows the context menu; a seam for tests, which read the menu instead of popping it up.
    virtual void ShowContextMenu(wxMenu& menu, const wxPoint& position);

private:
    void CreateControls();
    void OnInitDialog(wxInitDialogEvent& event);
    wxBitmap DrawThumbnail(const CPreset& preset) const;
    wxListCtrl* CurrentList() const;
    int FirstSelected(wxListCtrl* list) const;
    int ThemeIndexInChoice(const wxString& name) const;
    void EnablePresetButtons(bool enable);
    void EmptyImageList(int type, int theme);
    void DetachAllImageList();
    CPreset* PresetAt(int type, int theme, int index);
    static CPreset* ListElement(CPresetList* list, int index);
    wxString ThemeFolder(const wxString& theme) const;

    // handlers (PresetPaletteCommands.cpp)
    void OnNotebookPageChanged(wxBookCtrlEvent& event);
    void OnThemeChoiceSelected(wxCommandEvent& event);
    void OnPresetListctrlSelected(wxListEvent& event);
    void OnPresetListctrlDeselected(wxListEvent& event);
    void OnPresetListctrlEndLabelEdit(wxListEvent& event);
    void OnRecentListctrlSelected(wxListEvent& event);
    void OnRecentListctrlDeselected(wxListEvent& event);
    void OnRecentListctrlEndLabelEdit(wxListEvent& event);
    void OnBookmarkListctrlSelected(wxListEvent& event);
    void OnBookmarkListctrlDeselected(wxListEvent& event);
    void OnBookmarkListctrlEndLabelEdit(wxListEvent& event);
    void OnApplyCheckboxClick(wxCommandEvent& event);
    void OnApplyCheckbox2Click(wxCommandEvent& event);
    void OnApplyCheckbox3Click(wxCommandEvent& event);
    void OnNewthemeBitmapbuttonClick(wxCommandEvent& event);
    void OnDeletethemeBitmapbuttonClick(wxCommandEvent& event);
    void OnBookmarkBitmapbuttonClick(wxCommandEvent& event);
    void OnMoveBitmapbuttonClick(wxCommandEvent& event);
    void OnDeleteBitmapbuttonClick(wxCommandEvent& event);
    void OnUnbookmarkBitmapbuttonClick(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnPopupClick(wxCommandEvent& event);
    void Selected(wxListEvent& event, bool allPage);
    void ApplyCheck(bool value);
    void EndLabelEdit(wxListEvent& event, unsigned char page);
    void DeletePreset();
    void DeleteBookmark();

    CTileImageList* m_textureImageList = nullptr;  // not owned
    int m_itemType = 0;
    CPresetList* m_historyList = nullptr;   // the current view's, not owned
    CPresetList* m_bookmarkList = nullptr;  // the current view's, not owned
    bool m_presetsLoaded = false;
    unsigned char m_currentPage = PAGE_ALL;
    bool m_selectionFromCode = false;
    bool m_applyWhenSelected = true;
    // per kind (index kind - 1), per theme (in the order of the theme names)
    std::vector<std::vector<std::unique_ptr<wxImageList>>> m_imageLists;
    std::vector<std::vector<std::vector<CPreset>>> m_presets;
    std::vector<wxString> m_themeNames;
    std::unique_ptr<wxImageList> m_recentImageList;
    std::unique_ptr<wxImageList> m_bookmarkImageList;
    UISize m_uiSize = UI_SIZE_SMALL;
    AppColorTemp m_colorTemp = APP_COLOR_COOL;
    AppColorTheme m_colorTheme = APP_THEME_LIGHT;
    UISize m_presetUISize = UI_SIZE_SMALL;
    wxBitmap m_deleteBitmap;
    wxBitmap m_bookmarkBitmap;
    wxBitmap m_moveBitmap;
    wxBitmap m_addBitmap;
    wxBitmap m_removeBitmap;

    wxNotebook* m_notebook = nullptr;
    wxStaticText* m_themeText = nullptr;
    wxChoice* m_themeChoice = nullptr;
    wxListCtrl* m_presetList = nullptr;
    wxCheckBox* m_applyCheck = nullptr;
    wxBitmapButton* m_newThemeButton = nullptr;
    wxBitmapButton* m_deleteThemeButton = nullptr;
    wxBitmapButton* m_bookmarkButton = nullptr;
    wxBitmapButton* m_moveButton = nullptr;
    wxBitmapButton* m_deleteButton = nullptr;
    wxListCtrl* m_recentList = nullptr;
    wxCheckBox* m_applyCheck2 = nullptr;
    wxListCtrl* m_bookmarkListCtrl = nullptr;
    wxBitmapButton* m_unbookmarkButton = nullptr;
    wxCheckBox* m_applyCheck3 = nullptr;

    wxDECLARE_EVENT_TABLE();
};
