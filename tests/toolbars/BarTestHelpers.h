#pragma once
// Helpers of the measure, partition, feature, label and line bar tests: choosing an entry, typing
// into a field and leaving it, a pen panel report whose copy counts its own destruction, and a
// check that a handler did not lay the bar out again.
#include <wx/choice.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include "ToolbarTestSupport.h"

// The number of destroyed CountedToolSettings.
inline int g_countedDestroyed = 0;

// A pen panel's record whose destruction is counted.
class CountedToolSettings : public CToolSettings
{
public:
    CountedToolSettings() = default;
    CountedToolSettings(const CountedToolSettings&) = default;
    ~CountedToolSettings() { ++g_countedDestroyed; }
};

class BarFixture : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        m_frame->SetSize(wxSize(1500, 300));
    }

    // The bar at the top of the panel and, below it, a field that takes the focus away.
    void PlaceWithElsewhere(wxWindow* bar)
    {
        m_elsewhere = new wxTextCtrl(m_panel, wxID_ANY, "elsewhere");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(bar, 0, wxALL, 4);
        sizer->Add(m_elsewhere, 0, wxALL, 4);
        m_panel->SetSizer(sizer);
        Relayout();
    }
    void Relayout()
    {
        m_panel->Layout();
        m_frame->Layout();
        Pump(10);
    }

    // The user's choice of an entry (the choice's own drop-down list is not driven here).
    static void Choose(wxChoice* choice, int entry)
    {
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
        Pump(3);
    }

    // Clicks into the field, selects its text and types over it, key by key.
    void TypeInto(wxWindow* field, const wxString& text)
    {
        Click(field, wxPoint(12, field->GetClientSize().y / 2));
        wxUIActionSimulator& sim = TestInput();
        sim.Char('a', wxMOD_CONTROL);
        Pump(3);
        if (text.empty())
            sim.Char(WXK_DELETE);
        else
            sim.Text(text.utf8_str());
        Pump(5);
    }
    void Leave()
    {
        Click(m_elsewhere, wxPoint(10, m_elsewhere->GetClientSize().y / 2));
        Pump(5);
    }

    // Sends a pen panel's report to the bar as the panel does: a heap record with its window id.
    static void Report(wxWindow* bar, const CountedToolSettings& record, int panelId)
    {
        auto* holder = new TToolSettingsHolder<CountedToolSettings>(record);
        bar->GetEventHandler()->AddPendingEvent(MakeSettingsEvent(holder, 0, panelId));
        Pump(5);
    }

    // Moves a child off its place; a later Layout of the bar puts it back.
    static wxPoint Displace(wxWindow* child)
    {
        const wxPoint moved(child->GetPosition().x + 37, child->GetPosition().y + 3);
        child->Move(moved);
        return moved;
    }

    // The settings events' codes, in order.
    std::vector<int> Codes() const
    {
        std::vector<int> codes;
        for (const auto* r : m_mainFrame->Settings())
            codes.push_back(r->integer);
        return codes;
    }

    wxTextCtrl* m_elsewhere = nullptr;
};
