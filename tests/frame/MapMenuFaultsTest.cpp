// Map menu overlays as the user leaves them: Map > Grid Options... > OK shows every grid, and the
// map keeps them shown through a later Map > Setup... that narrows the map and through a save and
// reopen.
#include <wx/filename.h>
#include "ScreenStaleSupport.h"
#include "dialogs/newmap/NewMapDlg.h"
#include "dialogs/overlays/GridOptionsDlg.h"
#include "view/overlays/GridOverlay.h"

using namespace Gdiplus;

namespace {

constexpr int kMenuSetup = 8070;
constexpr int kMenuShowGrid = 8072;
constexpr int kMenuGridOptions = 8073;

class MapMenuFaults : public stale::Fixture
{
protected:
    // The tick of a Map menu check item, as the menu shows it when it opens.
    bool Ticked(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(update);
        return update.GetChecked();
    }
    bool AnyGridShown() { return view->GetGridOverlay()->GetAnyVisible(); }
    bool EveryGridShown()
    {
        CGridOverlay* grids = view->GetGridOverlay();
        for (int i = 0; i < int(grids->GetAllGridOverlayOptions().size()); ++i)
            if (!grids->GetVisible(i))
                return false;
        return !grids->GetAllGridOverlayOptions().empty();
    }
};

// A new map's grid is hidden; Grid Options > OK shows it. A narrower map (its grid is narrowed
// with it) still shows the grid, and so does the map saved and opened again.
TEST_F(MapMenuFaults, GridOptionsOkKeepsTheGridShownThroughASetupAndAReopen)
{
    Open(1000, 800);
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(AnyGridShown()) << "a new map starts with its grid hidden";
    {
        DialogScript ok([](wxDialog* dialog) {
            return int(dynamic_cast<CGridOptionsDlg*>(dialog) != nullptr ? wxID_OK : wxID_CANCEL);
        });
        Menu(kMenuGridOptions);
        ASSERT_EQ(1u, ok.seen.size());
    }
    ASSERT_TRUE(EveryGridShown()) << "OK shows every grid";
    EXPECT_TRUE(Ticked(kMenuShowGrid));

    CMapProperties narrower = doc->DocVarsGetPointer()->m_mapProperties;
    narrower.m_size.x = 900;
    {
        DialogScript setup([&](wxDialog* dialog) {
            if (auto* map = dynamic_cast<CNewMapDlg*>(dialog))
                map->SetMapProperties(narrower);
            return int(wxID_OK);
        });
        SendMenuCommand(frame, kMenuSetup);
        Settle();
    }
    ASSERT_EQ(900, view->GetMapSize().GetWidth());
    EXPECT_EQ(900, view->GetGridOverlay()->GetGridOverlayOptions(0).width) << "the grid narrows with the map";
    EXPECT_TRUE(EveryGridShown()) << "Map > Setup... hid the grid the user had just shown";
    EXPECT_TRUE(Ticked(kMenuShowGrid));

    const wxString path = wxFileName::CreateTempFileName("vlt-grid") + ".vltx";
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ShowOpened(path);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(path, doc->GetFilename());
    EXPECT_TRUE(EveryGridShown()) << "the reopened map hides the grid it was saved with";
    EXPECT_TRUE(Ticked(kMenuShowGrid));
    wxRemoveFile(path);
}

} // namespace
