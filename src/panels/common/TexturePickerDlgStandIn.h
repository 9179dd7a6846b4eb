#pragma once
// TODO: a stand-in for the texture picker popup until the shared dialogs work builds it: a hidden
// tool frame with the picker's calls (texture sets and the selected texture, shown next to an
// anchor), and no list of its own. ChooseTexture does what a click on a list entry does: a
// different texture or set is stored and queued as "UWM_TEXTURE_SELECTION" at the parent (event
// object the picker, integer texture * 65536 + set), and the picker hides.
#include <vector>
#include <wx/frame.h>

class CPreviewImageList;

class CTexturePickerDlg : public wxFrame
{
public:
    CTexturePickerDlg() = default;

    // Before Create: the texture thumbnails, one list per texture set (not owned).
    void SetImageList(std::vector<CPreviewImageList*>* lists) { m_lists = lists; }
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(380, 300), long style = wxTAB_TRAVERSAL | wxFRAME_NO_TASKBAR);

    // The shown texture set (its list reloads).
    void SetCurrentCategoryIndex(int category);
    // The selected texture of the shown set; -1 selects none.
    void SetCurrentSelection(int texture) { m_selection = texture; }
    // Shows the picker below the anchor (screen coordinates) when it fits on the display, else
    // above it; modal when asked.
    void Show(const wxRect& anchor, bool modal);
    using wxFrame::Show;

    // A click on the texture of the set.
    void ChooseTexture(int texture, int category);

    int GetCurrentCategoryIndex() const { return m_category; }
    int GetCurrentSelection() const { return m_selection; }
    std::vector<CPreviewImageList*>* GetImageList() const { return m_lists; }
    // How often the picker was shown, and whether the last showing was modal.
    int GetShowCount() const { return m_shows; }
    bool WasShownModal() const { return m_modal; }

private:
    std::vector<CPreviewImageList*>* m_lists = nullptr;
    int m_category = 0;
    int m_selection = -1;
    int m_shows = 0;
    bool m_modal = false;
};
