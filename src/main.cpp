// TODO: temporary start-up; the application object (document manager, settings, main frame)
// replaces this window.
#include <wx/wx.h>

class CTemporaryApp : public wxApp
{
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Veltrana", wxDefaultPosition, wxSize(800, 600));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(CTemporaryApp);
