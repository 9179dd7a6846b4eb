#pragma once
// The drop-down of the number field: a small borderless dialog holding one horizontal slider.
// It tells its combo about slider moves by posting copies of the scroll events, and asks to be
// hidden (VLT_HIDE_SLIDER) when it becomes inactive.
#include <wx/dialog.h>

class wxSlider;

wxDECLARE_EVENT(VLT_HIDE_SLIDER, wxCommandEvent);

class wxSliderFrame : public wxDialog
{
public:
    enum { ID_POPUP = 15999, ID_SLIDER = 16000 };

    wxSliderFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxFRAME_NO_TASKBAR);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);

    // Slider range min..max with page size max(1, (max - min + 1) / 10).
    void SetRange(int min, int max);
    int GetPos() const;
    void SetPos(int pos);
    wxSlider* GetSlider() const { return m_slider; }

    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    static int PageSize(int min, int max);

private:
    void OnActivate(wxActivateEvent& event);
    void OnSliderScroll(wxScrollEvent& event);

    wxSlider* m_slider = nullptr;

    wxDECLARE_CLASS(wxSliderFrame);
    wxDECLARE_EVENT_TABLE();
};
