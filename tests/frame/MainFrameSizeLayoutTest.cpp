// Settings > Size Settings keeps the user's pane layout: the tools palette stays where the user
// put it, the panes keep their widths, and every pane grows to what its controls need at the new
// size (the presets' "Apply" box stays readable beside the bigger buttons).
#include <algorithm>
#include <wx/aui/aui.h>
#include <wx/aui/auibar.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/config.h>
#include "FrameDriving.h"
#include "ToolbarsInSight.h"
#include "dialogs/app/SizeSettingsDlg.h"
#include "view/MapWindow.h"
#include "view/VLTView.h"
#include "toolbars/ToolOptionsWndWx.h"
#include "windows/LayersWnd.h"
#include "windows/PresetPaletteWnd.h"
#include "windows/PropertiesWndWx.h"
#include "windows/ToolWnd.h"

namespace {

void Command(CMainFrameWx* frame, int id)
{
    SendMenuCommand(frame, id);
    PumpFor(150);
}

// The "Apply" box shown on the presets' page, and the buttons in its row.
wxCheckBox* ShownApply(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* box = dynamic_cast<wxCheckBox*>(child); box != nullptr && box->IsShownOnScreen() &&
                                                          box->GetLabel() == "Apply")
            return box;
        if (wxCheckBox* found = ShownApply(child))
            return found;
    }
    return nullptr;
}

// The box's label is readable: the box has its whole width, inside its page, and no button of its
// row lies over it.
void ExpectApplyReadable(wxCheckBox* box, const char* when)
{
    ASSERT_NE(box, nullptr) << when;
    const wxRect rect = box->GetRect();
    EXPECT_GE(rect.width, box->GetBestSize().x) << when;
    EXPECT_LE(rect.GetRight(), box->GetParent()->GetClientSize().x) << when;
    for (wxWindow* sibling : box->GetParent()->GetChildren())
        if (dynamic_cast<wxBitmapButton*>(sibling) != nullptr && sibling->IsShown()) {
            EXPECT_FALSE(sibling->GetRect().Intersects(rect))
                << when << ": a button at " << sibling->GetRect().x << " over the box ending at " << rect.GetRight();
        }
}

class SizeLayout : public MapFrameFixture
{
protected:
    // A frame of 1,600 x 1,000 with a blank map open.
    CMainFrameWx* OpenWideFrame(CAppSettings settings = CAppSettings())
    {
        CMainFrameWx* frame = MakeMapFrame(settings);
        frame->SetSize(wxRect(0, 0, 1600, 1000));
        PumpFor(200);
        EXPECT_NE(NewBlankMap(frame, 900, 600), nullptr);
        Settle();
        return frame;
    }

    void ChooseMenuSize(CMainFrameWx* frame, UISize size)
    {
        DialogScript ok([&](wxDialog* dialog) {
            if (auto* sizes = dynamic_cast<CSizeSettingsDlg*>(dialog))
                sizes->SetUISizes(size, sizes->GetFeatureUISize(), sizes->GetPresetUISize());
            return int(wxID_OK);
        });
        Command(frame, 8121);
        Settle();
        PumpFor(200);
    }
};

} // namespace

TEST_F(SizeLayout, LargeIconsKeepTheUsersLayoutAndShowApply)
{
    CMainFrameWx* frame = OpenWideFrame();
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "small icons");

    // the user's layout: the right panes widened, the tools palette floated to the frame's right
    // part, the layers pane closed
    wxString layout = aui.SavePerspective();
    const int at = layout.Find("dock_size(2,0,0)=");
    ASSERT_NE(at, wxNOT_FOUND) << layout;
    const int end = layout.find('|', at);
    layout = layout.substr(0, at) + "dock_size(2,0,0)=460" + layout.substr(end);
    ASSERT_TRUE(aui.LoadPerspective(layout, true));
    wxAuiPaneInfo& palette = aui.GetPane(frame->m_toolWnd);
    const wxRect client(frame->ClientToScreen(wxPoint(0, 0)), frame->GetClientSize());
    palette.Float().FloatingPosition(client.x + 900, client.y + 140);
    aui.GetPane(frame->m_layersWnd).Hide();
    aui.Update();
    Settle();
    PumpFor(200);
    ASSERT_TRUE(palette.IsFloating());
    ASSERT_NE(palette.frame, nullptr);
    const wxPoint floatedAt = palette.frame->GetScreenPosition();
    const int presetsWidth = frame->m_presetPaletteWnd->GetSize().x;
    const int propertiesWidth = frame->m_propertiesWnd->GetSize().x;
    ASSERT_GE(presetsWidth, 440);

    ChooseMenuSize(frame, UI_SIZE_LARGE);
    ASSERT_EQ(frame->GetAppSettings().menuToolUISize, UI_SIZE_LARGE);
    MaybeScreenshot("size-large-kept-layout");
    EXPECT_TRUE(palette.IsFloating()) << "the palette stays floating";
    ASSERT_NE(palette.frame, nullptr);
    EXPECT_EQ(palette.frame->GetScreenPosition(), floatedAt) << "where the user put it";
    EXPECT_EQ(frame->m_presetPaletteWnd->GetSize().x, presetsWidth) << "the right panes keep their width";
    EXPECT_EQ(frame->m_propertiesWnd->GetSize().x, propertiesWidth);
    EXPECT_FALSE(aui.GetPane(frame->m_layersWnd).IsShown()) << "a closed pane stays closed";
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "large icons, the widened pane");
}

// In the default layout the docked palette grows with its buttons and stays beside the map; the
// right panes grow as far as the presets' row of large buttons needs.
TEST_F(SizeLayout, LargeIconsInTheDefaultLayoutKeepThePaletteBesideTheMap)
{
    CMainFrameWx* frame = OpenWideFrame();
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    wxAuiManager& aui = frame->GetAuiManager();
    ASSERT_TRUE(aui.GetPane(frame->m_toolWnd).IsDocked());
    const wxSize smallPalette = frame->m_toolWnd->GetSize();

    ChooseMenuSize(frame, UI_SIZE_LARGE);
    MaybeScreenshot("size-large-default-layout");
    wxAuiPaneInfo& palette = aui.GetPane(frame->m_toolWnd);
    EXPECT_TRUE(palette.IsDocked());
    EXPECT_GT(frame->m_toolWnd->GetSize().x, smallPalette.x) << "the palette grew with its buttons";
    EXPECT_GE(frame->m_toolWnd->GetSize().x, frame->m_toolWnd->GetBestSize().x);
    wxWindow* map = frame->GetCurrentView()->GetScrolledWindow();
    const wxRect area(map->GetScreenPosition(), map->GetSize());
    EXPECT_FALSE(area.Intersects(frame->m_toolWnd->GetScreenRect())) << "the palette lies beside the map";
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "large icons, the default layout");
    const int largePalette = frame->m_toolWnd->GetSize().x;

    // Settings > Reset Workspace keeps the sizes the large buttons need
    {
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        Command(frame, 8122);
        Settle();
        PumpFor(200);
        ASSERT_EQ(yes.messages.size(), 1u);
    }
    EXPECT_TRUE(palette.IsDocked());
    EXPECT_EQ(frame->m_toolWnd->GetSize().x, largePalette) << "after Reset Workspace";
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "large icons, the workspace reset");

    // and back to small: the palette shrinks again
    ChooseMenuSize(frame, UI_SIZE_SMALL);
    EXPECT_EQ(frame->m_toolWnd->GetSize().x, smallPalette.x);
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "small icons again");
}

// Started with large icons: the presets' "Apply" box is readable from the start.
TEST_F(SizeLayout, AStartWithLargeIconsShowsApply)
{
    CAppSettings settings;
    settings.menuToolUISize = UI_SIZE_LARGE;
    CMainFrameWx* frame = OpenWideFrame(settings);
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "a start with large icons");
}

// Large icons make the five bars wider than the frame: they take as many rows as they need, above
// the tool options row, and go back to one row at the small size.
TEST_F(SizeLayout, LargeIconsKeepEveryToolbarButtonInSight)
{
    CMainFrameWx* frame = OpenWideFrame();
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    ExpectEveryToolbarButtonReachable(frame, "small icons");
    wxAuiManager& aui = frame->GetAuiManager();
    const int smallTop = frame->m_toolOptionsWnd->GetScreenPosition().y;

    ChooseMenuSize(frame, UI_SIZE_LARGE);
    MaybeScreenshot("size-large-toolbars");
    ExpectEveryToolbarButtonReachable(frame, "large icons");
    int lowestBar = 0;
    for (wxAuiToolBar* bar : {frame->m_fileToolbar, frame->m_editToolbar, frame->m_viewToolbar,
                              frame->m_mapToolbar, frame->m_toolToolbar})
        lowestBar = std::max(lowestBar, bar->GetScreenRect().GetBottom());
    EXPECT_GT(frame->m_toolOptionsWnd->GetScreenPosition().y, lowestBar) << "the tool options row below the bars";
    EXPECT_TRUE(aui.GetPane(frame->m_toolOptionsWnd).IsDocked());

    // Settings > Toolbars: with the edit bar hidden the view bar closes up to the file bar; shown
    // again, it takes its place back
    Command(frame, 8117);
    Settle();
    ASSERT_FALSE(frame->m_editToolbar->IsShownOnScreen());
    EXPECT_EQ(frame->m_viewToolbar->GetScreenRect().x, frame->m_fileToolbar->GetScreenRect().GetRight() + 1);
    EXPECT_EQ(frame->m_viewToolbar->GetScreenRect().y, frame->m_fileToolbar->GetScreenRect().y);
    Command(frame, 8117);
    Settle();
    ExpectEveryToolbarButtonReachable(frame, "large icons, the edit bar shown again");
    EXPECT_EQ(frame->m_editToolbar->GetScreenRect().x, frame->m_fileToolbar->GetScreenRect().GetRight() + 1);

    // Settings > Reset Workspace: the start-up layout, its bars at the size in force
    {
        DialogScript yes([](wxDialog*) { return int(wxID_YES); });
        Command(frame, 8122);
        Settle();
        PumpFor(200);
    }
    ExpectEveryToolbarButtonReachable(frame, "large icons, the workspace reset");

    ChooseMenuSize(frame, UI_SIZE_SMALL);
    ExpectEveryToolbarButtonReachable(frame, "small icons again");
    EXPECT_EQ(frame->m_toolOptionsWnd->GetScreenPosition().y, smallTop) << "one row of bars again";

    // the same when the frame is made narrower than the bars and wide again
    frame->SetSize(wxRect(0, 0, 900, 1000));
    Settle();
    PumpFor(200);
    ExpectEveryToolbarButtonReachable(frame, "a narrow frame");
    EXPECT_GT(frame->m_toolOptionsWnd->GetScreenPosition().y, smallTop) << "the bars in two rows";
    frame->SetSize(wxRect(0, 0, 1600, 1000));
    Settle();
    PumpFor(200);
    ExpectEveryToolbarButtonReachable(frame, "the frame wide again");
    EXPECT_EQ(frame->m_toolOptionsWnd->GetScreenPosition().y, smallTop) << "one row of bars again";
}

// Started with large icons in a frame narrower than the bars: every button is in sight.
TEST_F(SizeLayout, AStartWithLargeIconsKeepsEveryToolbarButtonInSight)
{
    CAppSettings settings;
    settings.menuToolUISize = UI_SIZE_LARGE;
    CMainFrameWx* frame = OpenWideFrame(settings);
    ASSERT_NE(frame->GetCurrentView(), nullptr);
    ExpectEveryToolbarButtonReachable(frame, "a start with large icons");
}

// Bars put in a row below for want of room are not stored as a row of the user's: a program closed
// in a narrow frame and started again wide shows the bars in one row, the tool options row under
// them.
TEST_F(SizeLayout, BarsWrappedInANarrowFrameAreOneRowAgainAfterARestartWide)
{
    const int oneRowTop = OpenWideFrame()->m_toolOptionsWnd->GetScreenPosition().y;
    CMainFrameWx* narrow = m_frames.back();
    narrow->SetSize(wxRect(0, 0, 900, 1000));
    Settle();
    PumpFor(200);
    ASSERT_GT(narrow->m_toolOptionsWnd->GetScreenPosition().y, oneRowTop) << "the bars in two rows";
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->CloseDocuments(true);
    Settle();
    wxTheApp->SetTopWindow(nullptr);
    DestroyFrames();
    UseConfiguration();

    CMainFrameWx* wide = OpenWideFrame();
    ExpectEveryToolbarButtonReachable(wide, "started again wide");
    EXPECT_EQ(wide->m_toolOptionsWnd->GetScreenPosition().y, oneRowTop) << "one row of bars again";
    const int firstRow = wide->GetAuiManager().GetPane(wide->m_fileToolbar).dock_row;
    for (wxAuiToolBar* bar : {wide->m_editToolbar, wide->m_viewToolbar, wide->m_mapToolbar, wide->m_toolToolbar})
        EXPECT_EQ(wide->GetAuiManager().GetPane(bar).dock_row, firstRow) << wide->GetAuiManager().GetPane(bar).name;
}

// Side panes widened on a big screen and the program started again in a smaller frame: the stored
// widths would leave the map no room (and the presets less than their least width). The panes give
// way down to their least widths, so that the map keeps a side pane's width where the frame has it;
// where it has not, every pane keeps its least width.
TEST_F(SizeLayout, SidePanesWidenedOnABigScreenGiveWayToTheMapInASmallerFrame)
{
    CMainFrameWx* wide = OpenWideFrame();
    wxAuiManager& aui = wide->GetAuiManager();
    wxString layout = aui.SavePerspective();
    for (const char* dock : {"dock_size(4,0,0)=", "dock_size(2,0,0)="}) {
        const int at = layout.Find(dock);
        ASSERT_NE(at, wxNOT_FOUND) << layout;
        const int end = layout.find('|', at);
        layout = layout.substr(0, at) + dock + "480" + layout.substr(end);
    }
    ASSERT_TRUE(aui.LoadPerspective(layout, true));
    Settle();
    ASSERT_GE(wide->m_layersWnd->GetSize().x, 470);
    ASSERT_GE(wide->m_presetPaletteWnd->GetSize().x, 470);
    if (wxDocManager* manager = wxDocManager::GetDocumentManager())
        manager->CloseDocuments(true);
    Settle();
    wxTheApp->SetTopWindow(nullptr);
    DestroyFrames();
    UseConfiguration();

    for (const wxSize size : {wxSize(1024, 740), wxSize(800, 580)}) {
        SCOPED_TRACE(size.x);
        CMainFrameWx* frame = MakeMapFrame();
        frame->SetSize(wxRect(wxPoint(0, 0), size));
        PumpFor(200);
        ASSERT_NE(NewBlankMap(frame, 900, 600), nullptr);
        Settle();
        PumpFor(200);
        MaybeScreenshot(wxString::Format("side-panes-%d", size.x));
        wxWindow* map = frame->GetCurrentView()->GetScrolledWindow();
        const int least = kSidePaneWidth;
        const int room = frame->GetClientSize().x - frame->m_toolWnd->GetSize().x - 2 * least;
        EXPECT_GE(map->GetSize().x, std::min(least, room - 40))
            << "the map beside panes of " << frame->m_layersWnd->GetSize().x << " and "
            << frame->m_presetPaletteWnd->GetSize().x;
        EXPECT_GE(frame->m_layersWnd->GetSize().x, least);
        EXPECT_GE(frame->m_presetPaletteWnd->GetSize().x, least);
        ExpectApplyReadable(ShownApply(frame->m_presetPaletteWnd), "the smaller frame");
        if (wxDocManager* manager = wxDocManager::GetDocumentManager())
            manager->CloseDocuments(true);
        Settle();
        wxTheApp->SetTopWindow(nullptr);
        DestroyFrames();
        UseConfiguration();
    }
}
