#include "frame/PaneStandIns.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

CPaneStandIn::CPaneStandIn(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           const wxString& label)
{
    if (parent == nullptr)
        return;   // two-step creation
    wxPanel::Create(parent, id, pos, size, style);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (!label.empty()) {
        auto* text = new wxStaticText(this, wxID_ANY, label);
        text->SetForegroundColour(*wxLIGHT_GREY);
        sizer->Add(text, 0, wxALL, 6);
    }
    SetSizer(sizer);
}

CTutorialWnd::CTutorialWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CPaneStandIn(parent, id, pos, size, style, wxString())
{
}

CSplashDlg::CSplashDlg(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent,
                       wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxSplashScreen(bitmap, splashStyle, milliseconds, parent, id, pos, size, style), m_logo(bitmap)
{
}

void CSplashDlg::SetCurrentTask(const wxString& task, const wxString& version)
{
    m_task = task;
    if (!m_logo.IsOk())
        return;
    wxBitmap picture(m_logo.ConvertToImage());
    {
        wxMemoryDC dc(picture);
        dc.SetFont(wxFont(wxFontInfo(10)));
        dc.SetTextForeground(*wxWHITE);
        const int h = picture.GetHeight();
        dc.DrawText(task, 12, h - 24);
        const wxString text = "v" + version;
        dc.DrawText(text, picture.GetWidth() - dc.GetTextExtent(text).x - 12, h - 24);
    }
    GetSplashWindow()->SetBitmap(picture);
    GetSplashWindow()->Refresh();
    GetSplashWindow()->Update();
}
