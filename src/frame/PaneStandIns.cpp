/*
 * Redraws the splash picture from the bare logo for each task and shows it at once.
 */
#include "frame/PaneStandIns.h"

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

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
    // Going through an image gives the picture its own pixels, so m_logo stays free of earlier
    // texts.
    wxBitmap picture(m_logo.ConvertToImage());
    {
        wxMemoryDC dc(picture);
        dc.SetFont(wxFont(wxFontInfo(10)));
        dc.SetTextForeground(*wxWHITE);
        const int h = picture.GetHeight();
        dc.DrawText(task, 12, h - 24);
        const wxString text = "v" + version;
        // Right-aligned: in a picture 400 wide, a text 50 wide starts at 338 and ends 12 short of
        // the edge.
        dc.DrawText(text, picture.GetWidth() - dc.GetTextExtent(text).x - 12, h - 24);
    }
    GetSplashWindow()->SetBitmap(picture);
    GetSplashWindow()->Refresh();
    GetSplashWindow()->Update();
}
