#pragma once
// A shown recording top window with a docking manager for the dockable windows' tests: it keeps
// every tool selection, recentre request and mini map update posted to it, answers toolkit
// asserts with a test failure (through the shared fixture), and reads pixels off the screen.
#include "VltPaths.h"
#include <memory>
#include <ostream>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/image.h>

#include "archive/GlobalFunctions.h"
#include "controls/ShownFrameFixture.h"
#include "view/ViewEvents.h"
#include "windows/MiniMapWnd.h"

namespace viewtest {
wxImage ReadScreen(const wxRect& rect);   // tests/view/ScreenPixels.cpp
}

inline void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << colour.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

class CRecordingFrame : public wxFrame
{
public:
    struct Selection {
        int tool;
        long kind;
    };

    CRecordingFrame() : wxFrame(nullptr, wxID_ANY, "windows", wxPoint(10, 10), wxSize(900, 980))
    {
        m_aui.SetManagedWindow(this);
        Bind(UWM_TOOL_SELECTION, [this](wxCommandEvent& e) { m_selections.push_back({e.GetInt(), e.GetExtraLong()}); });
        Bind(UWM_MINIMAP_RECENTER, [this](wxCommandEvent& e) {
            auto* rect = static_cast<wxRect*>(e.GetClientData());
            m_recenters.push_back(rect != nullptr ? *rect : wxRect(-1, -1, -1, -1));
            delete rect;
        });
        Bind(UWM_MINIMAP_UPDATE, [this](wxCommandEvent& e) { m_updates.push_back(e.GetInt()); });
    }
    ~CRecordingFrame() override { m_aui.UnInit(); }

    wxAuiManager m_aui;
    std::vector<Selection> m_selections;
    std::vector<wxRect> m_recenters;
    std::vector<int> m_updates;
};

class WindowsFixture : public ShownFrameFixture
{
protected:
    void SetUp() override
    {
        ShownFrameFixture::SetUp();
        SetApplicationPath(VLT_RESOURCES_DIR);
        m_top = new CRecordingFrame();
        m_top->Show();
        m_top->Raise();
        wxTheApp->SetTopWindow(m_top);
        Pump(20);
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(m_frame);
        m_top->Destroy();
        Pump(5);
        ShownFrameFixture::TearDown();
    }

    // The colour on the screen at a client point of the window, read from the X server.
    static wxColour ScreenPixel(wxWindow* window, const wxPoint& point)
    {
        const wxImage image = viewtest::ReadScreen(wxRect(window->ClientToScreen(point), wxSize(1, 1)));
        return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    }

    CRecordingFrame* m_top = nullptr;
};
