#pragma once
// The popup from which a texture is picked for a property: a choice of texture sets above a list
// of the shown set's thumbnails. The owner makes one per texture sample, keeps it hidden and
// shows it under (or, near the bottom of the screen, over) the sample. A click on a thumbnail
// queues "UWM_TEXTURE_SELECTION" to the owner (event object the picker, integer texture * 65536
// + set) and hides the picker; so does activating another window, without a pick (the set
// choice's own open list is no other window). Textures and sets are known by position only: a
// set is an entry of the owner's list of preview lists.
#include <utility>
#include <vector>
#include <wx/dialog.h>

class CPreviewImageList;
class wxActivateEvent;
class wxChoice;
class wxListCtrl;
class wxListEvent;

class CTexturePickerDlg : public wxDialog
{
public:
    enum { ID_TEXTURESET_CHOICE = 15201, ID_TEXTURE_LIST = 15202 };

    CTexturePickerDlg() = default;

    // Before Create and Show: one preview list per texture set (not owned; outlives the picker).
    void SetImageList(std::vector<CPreviewImageList*>* lists) { m_lists = lists; }
    std::vector<CPreviewImageList*>* GetImageList() const { return m_lists; }
    // Owners pass the title "Texture Picker", 380 x 300 (the picker fits itself to its controls)
    // and a style without caption or border that keeps the picker out of the task bar.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(380, 300), long style = wxTAB_TRAVERSAL | wxFRAME_NO_TASKBAR);

    // The shown set, which also becomes the set of the owner's texture; the list reloads.
    void SetCurrentCategoryIndex(int set);
    // The owner's texture in that set, highlighted; -1 for none.
    void SetCurrentSelection(int texture);
    int GetCurrentCategoryIndex() const { return m_shownSet; }
    int GetCurrentSelection() const { return m_currentTexture; }

    // Brings the set choice in line with the preview lists, places the picker at the anchor (a
    // screen rectangle) and shows it, modeless or modal.
    bool Show(const wxRect& anchor, bool modal);
    using wxDialog::Show;

    // Where the picker's top-left goes for an anchor on a work area: below the anchor, over its
    // last row, when the picker's last row stays above the work area's last row; else above.
    // Its left edge is the anchor's, or further left where the picker would end past the work
    // area's right edge.
    static wxPoint PlaceAt(const wxRect& anchor, const wxRect& workArea, const wxSize& picker);

    void LoadTextureList();
    void CheckCategories();

    // What a click on the thumbnail at position texture does after set was chosen in the choice.
    void ChooseTexture(int texture, int set);

    // How often the picker was shown, and whether the last showing was modal.
    int GetShowCount() const { return m_shows; }
    bool WasShownModal() const { return m_modal; }

    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

private:
    void CreateControls();
    void ShowSet(int set);
    void HighlightCurrent();
    void ScrollToShow(int texture);
    void FitListToColumns();
    // What each item draws (thumbnail and name) from its left to its right pixel in the list
    // scrolled to its start; fewer items when the list cannot tell.
    std::vector<std::pair<int, int>> DrawnItems() const;

    static const wxSize kListSize;
    void Pick(int texture);
    void OnTexturesetComboSelected(wxCommandEvent& event);
    void OnTextureListSelected(wxListEvent& event);
    void OnActivate(wxActivateEvent& event);
    // Whether the set choice's list is open (it holds the keyboard meanwhile).
    bool IsSetListOpen() const;

    wxChoice* m_setChoice = nullptr;
    wxListCtrl* m_textureList = nullptr;
    std::vector<CPreviewImageList*>* m_lists = nullptr;
    int m_shownSet = 0;
    int m_currentTexture = 0;
    int m_currentSet = 0;
    int m_shows = 0;
    bool m_modal = false;
    int m_widest = 0;

    wxDECLARE_DYNAMIC_CLASS_NO_COPY(CTexturePickerDlg);
};
