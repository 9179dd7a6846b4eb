/*
 * Draws the loading task and version over a copy of the splash picture and pushes the result to
 * the screen at once, while the caller is still busy loading.
 */
#include "dialogs/app/SplashDlg.h"

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/utils.h>

CSplashDlg::CSplashDlg(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent, wxWindowID,
                       const wxPoint&, const wxSize&, long)
    : wxSplashScreen(bitmap, splashStyle, milliseconds, parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                     wxSIMPLE_BORDER | wxFRAME_NO_TASKBAR | wxSTAY_ON_TOP),
      m_bitmap(bitmap)
{
}

CSplashDlg::~CSplashDlg() = default;

int CSplashDlg::FilterEvent(wxEvent&)
{
    return Event_Skip;
}

void SplashTextPositions(double contentScale, const wxSize& picture, wxPoint* task, wxPoint* version)
{
    // A scale of 1.5 counts as 1. At scale 2 a 600 by 400 picture puts the task at (20, 350) and
    // the version at (450, 10).
    const int s = int(contentScale);
    *task = wxPoint(10 * s, picture.y - 25 * s);
    *version = wxPoint(picture.x - 75 * s, 5 * s);
}

void CSplashDlg::SetCurrentTask(const wxString& task, const wxString& version)
{
    const wxString versionText = "v" + version;
    if (!m_bitmap.IsOk())
        return;
    // a copy of the pixels: the stored picture stays clean for the next task
    wxBitmap picture = m_bitmap.GetSubBitmap(wxRect(0, 0, m_bitmap.GetWidth(), m_bitmap.GetHeight()));
    wxPoint taskAt;
    wxPoint versionAt;
    SplashTextPositions(GetContentScaleFactor(), picture.GetSize(), &taskAt, &versionAt);
    {
        // The picture is released from the drawing context before the splash window takes it.
        wxMemoryDC dc(picture);
        dc.SetFont(*wxSMALL_FONT);
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.SetTextForeground(wxColour(255, 255, 255));
        dc.DrawText(task, taskAt);
        dc.DrawText(versionText, versionAt);
        dc.SelectObject(wxNullBitmap);
    }
    GetSplashWindow()->SetBitmap(picture);
    GetSplashWindow()->Refresh();
    GetSplashWindow()->Update();
    // Handles pending events, so other handlers may run before this call returns.
    wxYieldIfNeeded();
}
