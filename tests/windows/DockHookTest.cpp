// The dock notification: raised from the window's move into or out of a floating frame during the
// docking manager's update, once per changed pane, docked panes before floated ones, with the
// pane record's sizes writable and used by the same update's layout.
#include <algorithm>
#include <string>
#include <wx/aui/aui.h>
#include <wx/sizer.h>

#include "WindowsTestSupport.h"
#include "panels/AllPropPanels.h"
#include "panels/annotation/FeaturePropPanel.h"
#include "windows/AuiDockHook.h"
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"

namespace {

struct DockCall {
    std::string pane;
    bool floating;
    bool frameSet;     // the pane record held its floating frame during the call
    bool parentMoved;  // the window already sat in its new parent
};

// A pane window that records its notifications.
class CRecordingPane : public wxPanel, public IAuiDockStateListener
{
public:
    CRecordingPane(wxWindow* parent, const std::string& name, std::vector<DockCall>* calls)
        : wxPanel(parent, wxID_ANY), m_name(name), m_calls(calls)
    {
        SetMinSize(wxSize(120, 80));
    }
    void AUIDockStateChange(bool floating, wxSize*, wxSize*) override
    {
        wxAuiManager* manager = wxAuiManager::GetManager(GetParent());
        const wxAuiPaneInfo& pane = manager->GetPane(this);
        const bool inFloating = wxDynamicCast(GetParent(), wxAuiFloatingFrame) != nullptr;
        m_calls->push_back({m_name, floating, pane.frame != nullptr, floating == inFloating});
    }
    bool Reparent(wxWindowBase* newParent) override
    {
        const bool moved = wxPanel::Reparent(newParent);
        NotifyAuiDockState(this, this, newParent);
        return moved;
    }

private:
    std::string m_name;
    std::vector<DockCall>* m_calls;
};

class DockHookTest : public WindowsFixture
{
protected:
    wxAuiPaneInfo PaneInfo(const char* name)
    {
        return wxAuiPaneInfo().Name(name).Caption(name).Left().FloatingPosition(400, 300).FloatingSize(200, 160);
    }
};

} // namespace

TEST_F(DockHookTest, PaneWithoutTheHookDocksAndFloatsAsBefore)
{
    auto* plain = new wxPanel(m_top, wxID_ANY);
    plain->SetMinSize(wxSize(100, 60));
    m_top->m_aui.AddPane(plain, PaneInfo("plain"));
    m_top->m_aui.Update();
    Pump();
    m_top->m_aui.GetPane(plain).Float();
    m_top->m_aui.Update();
    Pump();
    ASSERT_NE(m_top->m_aui.GetPane(plain).frame, nullptr);
    EXPECT_EQ(plain->GetParent(), m_top->m_aui.GetPane(plain).frame);
    m_top->m_aui.GetPane(plain).Dock();
    m_top->m_aui.Update();
    Pump();
    EXPECT_EQ(m_top->m_aui.GetPane(plain).frame, nullptr);
    EXPECT_EQ(plain->GetParent(), m_top);
}

TEST_F(DockHookTest, FloatDockAndPerspectiveCallOncePerChangedPaneDockedFirst)
{
    std::vector<DockCall> calls;
    auto* a = new CRecordingPane(m_top, "a", &calls);
    auto* b = new CRecordingPane(m_top, "b", &calls);
    auto* quiet = new CRecordingPane(m_top, "quiet", &calls);
    m_top->m_aui.AddPane(a, PaneInfo("a").Float());
    m_top->m_aui.AddPane(b, PaneInfo("b"));
    m_top->m_aui.AddPane(quiet, PaneInfo("quiet").Right());
    m_top->m_aui.Update();
    Pump();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].pane, "a");
    EXPECT_TRUE(calls[0].floating);
    EXPECT_TRUE(calls[0].frameSet);
    EXPECT_TRUE(calls[0].parentMoved);
    const wxString aFloatingBDocked = m_top->m_aui.SavePerspective();

    // b floats and a docks in one update: the docked pane is reported first.
    calls.clear();
    m_top->m_aui.GetPane(b).Float();
    m_top->m_aui.GetPane(a).Dock();
    m_top->m_aui.Update();
    Pump();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pane, "a");
    EXPECT_FALSE(calls[0].floating);
    EXPECT_TRUE(calls[0].parentMoved);
    EXPECT_EQ(calls[1].pane, "b");
    EXPECT_TRUE(calls[1].floating);
    EXPECT_TRUE(calls[1].frameSet);
    // The manager stored the frame the hook showed.
    EXPECT_EQ(b->GetParent(), m_top->m_aui.GetPane(b).frame);

    // An update without a change reports nothing.
    calls.clear();
    m_top->m_aui.Update();
    Pump();
    EXPECT_TRUE(calls.empty());

    // Loading the saved layout swaps both back, once each, docked first.
    m_top->m_aui.LoadPerspective(aFloatingBDocked, true);
    Pump();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].pane, "b");
    EXPECT_FALSE(calls[0].floating);
    EXPECT_EQ(calls[1].pane, "a");
    EXPECT_TRUE(calls[1].floating);
}

TEST_F(DockHookTest, RedockedPaletteTakesItsFittingSizeInTheSameUpdate)
{
    auto* palette = new CToolWnd(m_top, 6000);
    m_top->m_aui.AddPane(palette, wxAuiPaneInfo()
                                      .Name("Map Tools")
                                      .ToolbarPane()
                                      .Left()
                                      .Float()
                                      .FloatingPosition(500, 100)
                                      .GripperTop(true)
                                      .CaptionVisible(false)
                                      .Resizable(false)
                                      .MinSize(150, 500));
    m_top->m_aui.Update();
    Pump();
    // Floating: the palette fitted itself and sized its frame.
    const wxSize fit = palette->GetSizer()->ComputeFittingClientSize(palette);
    wxAuiPaneInfo& floating = m_top->m_aui.GetPane(palette);
    ASSERT_NE(floating.frame, nullptr);
    EXPECT_EQ(floating.min_size, fit);
    EXPECT_GE(floating.frame->GetClientSize().x, fit.x);
    EXPECT_GE(floating.frame->GetClientSize().y, fit.y);

    m_top->m_aui.GetPane(palette).Dock().Left();
    m_top->m_aui.Update();
    const wxAuiPaneInfo& docked = m_top->m_aui.GetPane(palette);
    EXPECT_EQ(docked.best_size, fit);
    EXPECT_EQ(docked.min_size, fit);
    // The same update laid the pane out at that size.
    EXPECT_EQ(palette->GetSize().x, fit.x);
    EXPECT_GE(palette->GetSize().y, fit.y);
}

TEST_F(DockHookTest, FloatingPropertiesWithFeaturePanelRefreshesItsSearchOnce)
{
    auto* properties = new CPropertiesWndWx();
    properties->Create(m_top, 13199);
    m_top->m_aui.AddPane(properties, wxAuiPaneInfo().Name("Properties").Caption("Properties").Right().BestSize(320, 500));
    m_top->m_aui.Update();
    properties->SetPropertyWindow(ITEM_FEATURE, false);
    Pump();
    // the search's refresh on page 0 hides "No Matches Found"
    wxWindow* noMatches = properties->GetFeaturePanel()->m_noMatchesLabel;
    noMatches->Show();
    const wxAuiPaneInfo before = m_top->m_aui.GetPane(properties);

    m_top->m_aui.GetPane(properties).Float();
    m_top->m_aui.Update();
    Pump();
    EXPECT_FALSE(noMatches->IsShown());
    EXPECT_EQ(m_top->m_aui.GetPane(properties).best_size, before.best_size);
    EXPECT_EQ(m_top->m_aui.GetPane(properties).min_size, before.min_size);

    // Docked again with another panel shown: nothing.
    properties->SetPropertyWindow(ITEM_REGION, false);
    noMatches->Show();
    m_top->m_aui.GetPane(properties).Dock();
    m_top->m_aui.Update();
    Pump();
    EXPECT_TRUE(noMatches->IsShown());
}
