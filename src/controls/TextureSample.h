#pragma once
// The texture swatch of the property panels and option dialogs: a small window showing the
// thumbnail of the chosen texture. A click posts wxEVT_BUTTON with the swatch's id, after which
// the owner opens the texture picker and sets the chosen texture back. Texture -1 means the
// selected items disagree: the swatch then shows the mixed look.
#include <vector>
#include <wx/window.h>

class CPreviewImageList;

class CTextureSample : public wxWindow
{
public:
    CTextureSample(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // The owner's thumbnail lists, one per texture category (not owned).
    void SetImageList(std::vector<CPreviewImageList*>* lists) { m_lists = lists; }
    // Stores the category; no repaint (owners set the category before the texture).
    void SetCurrentCategoryIndex(int category) { m_category = category; }
    // Stores the texture index; repaints only while enabled.
    void SetCurrentTexture(int texture);
    void SetAutoSize(bool autoSize) { m_autoSize = autoSize; }
    bool Enable(bool enable = true) override;

    int GetCurrentTexture() const { return m_texture; }
    int GetCurrentCategoryIndex() const { return m_category; }
    bool GetAutoSize() const { return m_autoSize; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBkgnd(wxEraseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);
    bool IsPointerOver() const;

    std::vector<CPreviewImageList*>* m_lists = nullptr;
    int m_texture = 0;
    int m_category = 0;
    bool m_autoSize = false;

    wxDECLARE_EVENT_TABLE();
};
