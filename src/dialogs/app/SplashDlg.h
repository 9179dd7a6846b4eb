#pragma once
// The splash screen that stands while the main frame builds its windows and loads the artwork:
// the splash picture with the current loading task in its lower-left corner and the version in
// its upper-right corner. Clicks and keys do not close it; only its opener does.
#include <wx/bitmap.h>
#include <wx/splash.h>

class CSplashDlg : public wxSplashScreen
{
public:
    // The id, position, size and style are not used: the splash takes any id, the default
    // position and size, and a simple border, no task-bar entry and stays on top.
    CSplashDlg(const wxBitmap& bitmap, long splashStyle, int milliseconds, wxWindow* parent, wxWindowID id,
               const wxPoint& pos, const wxSize& size, long style);
    ~CSplashDlg() override;

    // Shows the task and "v" with the version on a fresh copy of the splash picture, so the
    // previous task disappears, then lets the toolkit paint it.
    void SetCurrentTask(const wxString& task, const wxString& version);

    // Every event passes on unchanged: the toolkit's splash would close on the first click or key.
    int FilterEvent(wxEvent& event) override;

private:
    wxBitmap m_bitmap;  // never drawn on
};

// Where SetCurrentTask writes on a picture of the size: the top-left corners of the task text and
// of the version text, for the window's content scale factor truncated to a whole number.
void SplashTextPositions(double contentScale, const wxSize& picture, wxPoint* task, wxPoint* version);
