#pragma once
// A shown frame under Xvfb for the controls' tests, with a toolkit assert handler that fails the
// running test, event pumping, real input through the toolkit's simulator, and a screenshot of
// a window's area for looking at a control by eye.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include "SettledInput.h"

class ShownFrameFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousAssert = wxSetAssertHandler(&ShownFrameFixture::FailOnAssert);
        m_frame = new wxFrame(nullptr, wxID_ANY, "controls", wxPoint(40, 40), wxSize(420, 360));
        m_panel = new wxPanel(m_frame);
        m_frame->Show();
        m_frame->Raise();
        wxTheApp->SetTopWindow(m_frame);
        wxStopWatch shown;
        while (!m_frame->IsShownOnScreen() && shown.Time() < 3000)
            Pump(1);
        SettleEvents();
    }
    void TearDown() override
    {
        wxTheApp->SetTopWindow(nullptr);
        m_frame->Destroy();
        SettleEvents();
        wxSetAssertHandler(m_previousAssert);
    }

    // Lets queued events (input, paints, posted events) run.
    static void Pump(int rounds = 10)
    {
        for (int i = 0; i < rounds; ++i) {
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(5);
        }
    }

    // A real click at a point of the window (client coordinates) with the modifier keys held.
    void Click(wxWindow* window, const wxPoint& point, int modifiers = wxMOD_NONE, int button = wxMOUSE_BTN_LEFT)
    {
        wxUIActionSimulator& sim = TestInput();
        const wxPoint target = window->ClientToScreen(point);
        sim.MouseMove(target);
        wxStopWatch moved;
        while (wxGetMousePosition() != target && moved.Time() < 3000)
            Pump(1);
        SettleEvents();
        PressModifiers(sim, modifiers, true);
        sim.MouseClick(button);
        SettleEvents();
        PressModifiers(sim, modifiers, false);
        SettleEvents();
    }

    // A screenshot of the window's area on the screen, saved as PNG for looking at it.
    static void SaveScreenshot(wxWindow* window, const wxString& file)
    {
        if (window->GetParent())
            window->GetParent()->Refresh();
        window->Refresh();
        window->Update();
        Pump(20);
        const wxRect area(window->GetScreenPosition(), window->GetSize());
        wxScreenDC screen;
        wxBitmap shot(area.width, area.height);
        {
            wxMemoryDC dc(shot);
            dc.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        shot.SaveFile(file, wxBITMAP_TYPE_PNG);
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;

private:
    static void PressModifiers(wxUIActionSimulator& sim, int modifiers, bool down)
    {
        const int keys[] = {WXK_SHIFT, WXK_CONTROL, WXK_ALT};
        const int masks[] = {wxMOD_SHIFT, wxMOD_CONTROL, wxMOD_ALT};
        for (int i = 0; i < 3; ++i) {
            if (!(modifiers & masks[i]))
                continue;
            if (down)
                sim.KeyDown(keys[i]);
            else
                sim.KeyUp(keys[i]);
            SettleEvents();
        }
    }

    static void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg)
    {
        ADD_FAILURE() << "toolkit assert at " << file << ":" << line << " in " << func << ": " << cond << " "
                      << msg;
    }

    wxAssertHandler_t m_previousAssert = nullptr;
};
