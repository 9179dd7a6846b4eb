// The model's upward services as the interface tier answers them: from the current map view and
// the main frame, with the neutral answers when either is missing.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <utility>
#include <wx/app.h>
#include <wx/docview.h>
#include <wx/progdlg.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "app/WxMyApp.h"
#include "archive/AppServices.h"
#include "frame/MainFrameEvents.h"
#include "frame/MainFrameWx.h"
#include "items/core/AppData.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "view/VLTView.h"

namespace {
void Pump()
{
    for (int i = 0; i < 5; ++i)
        wxYield();
}
}

// Without a view or a frame every service gives its fallback and frees what it was handed.
TEST(InterfaceServices, WithoutViewOrFrameGiveFallbacks)
{
    ASSERT_EQ(GetVltApp()->GetMainFrame(), nullptr);
    CVLTView::m_pActiveView = nullptr;
    CVLTView* saved = g_pCurrentView;
    g_pCurrentView = nullptr;
    CAppServices& services = AppServices();
    EXPECT_FALSE(services.IsDragging());
    EXPECT_DOUBLE_EQ(services.GetZoomLevel(), 1.0);
    EXPECT_EQ(services.GetViewCurrentColorPalette(), "My Palette");
    services.SetViewCurrentColorPalette("Earth");   // nowhere to keep it: nothing happens
    std::unique_ptr<CItem> river(CreateChildOfKind(ITEM_RIVER));
    EXPECT_EQ(services.GetItemArray(river.get(), ITEM_RIVER), nullptr);
    CLayersItem entry;
    entry.SetLandmassPosition(7);
    EXPECT_FALSE(services.GetChildParentage(river.get(), &entry));
    EXPECT_EQ(entry.GetLandmassPosition(), 7) << "the entry is left as it was";
    services.UpdateProgress(nullptr, 50);

    const int live = CEventRecord::GetLiveCount();
    services.PostLayersDeleteItem(new CLayersItem());
    services.PostLayersAddChildren(new CLayersItem());
    services.PostLayersDeleteMultipleItems(new std::vector<CLayersItem>(3));
    services.PostPresetSaved(ITEM_LABEL, "Theme", "Preset");
    services.PostItemSelection(false);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live) << "no frame: nothing stays queued";
    g_pCurrentView = saved;
}

// With a map view current: its dragging flag, zoom and palette name; the item lists of the
// landmass that holds an item; the frame's layers address and the events it receives.
TEST(InterfaceServices, AnswerFromTheCurrentViewAndFrame)
{
    auto* frame = new CMainFrameWx();
    frame->Create(wxDocManager::GetDocumentManager(), nullptr, wxID_ANY, "Veltrana");
    CWxMyApp* app = GetVltApp();
    ASSERT_NE(app, nullptr);
    app->SetMainFrameForTesting(frame);

    CVizOdirazaDoc* doc = MakeNewMap();
    ASSERT_NE(doc, nullptr);
    auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
    ASSERT_NE(view, nullptr);
    view->Activate(true);
    CVLTView::m_pActiveView = view;
    CAppServices& services = AppServices();

    view->GetAppData()->m_bDragging = true;
    EXPECT_TRUE(services.IsDragging());
    view->GetAppData()->m_bDragging = false;
    EXPECT_FALSE(services.IsDragging());
    view->ZoomTo(Gdiplus::PointF(-1.0f, -1.0f), 2.5);
    EXPECT_DOUBLE_EQ(services.GetZoomLevel(), 2.5);

    services.SetViewCurrentColorPalette("Earth Tones");
    EXPECT_EQ(view->GetCurrentColorPalette(), "Earth Tones");
    EXPECT_EQ(services.GetViewCurrentColorPalette(), "Earth Tones");

    // a river of a second landmass: its lists are that landmass's, not the base's
    std::vector<CLandmassItem*>& landmasses = doc->DocVarsGetPointer()->m_landmasses;
    auto* island = new CLandmassItem();
    landmasses.push_back(island);
    CItem* river = CreateChildOfKind(ITEM_RIVER);
    island->GetItemArrayForItem(ITEM_RIVER)->push_back(river);
    EXPECT_EQ(services.GetItemArray(river, ITEM_RIVER), island->GetItemArrayForItem(ITEM_RIVER));
    EXPECT_EQ(services.GetItemArray(river, ITEM_WATER), island->GetItemArrayForItem(ITEM_WATER));
    std::unique_ptr<CItem> stray(CreateChildOfKind(ITEM_RIVER));
    EXPECT_EQ(services.GetItemArray(stray.get(), ITEM_RIVER), nullptr) << "an item of no landmass";

    CLayersItem entry;
    ASSERT_TRUE(services.GetChildParentage(island, &entry));
    EXPECT_EQ(entry.GetLandmassPosition(), 1);
    EXPECT_EQ(entry.GetItemType(), ITEM_LANDMASS);

    // the events reach the frame as its handlers read them, and their records are freed there
    Pump();   // what the new map queued itself
    std::vector<int> selections;
    frame->Bind(UWM_ITEM_SELECTION, [&](wxCommandEvent& event) { selections.push_back(event.GetInt()); });
    std::pair<wxString, wxString> names;
    long savedKind = -1;
    frame->Bind(UWM_PRESET_SAVED, [&](wxCommandEvent& event) {
        if (auto record = TakeEventRecord<std::pair<wxString, wxString>>(event))
            names = record->Get();
        savedKind = event.GetExtraLong();
    });
    std::vector<CLayersItem> deleted;
    frame->Bind(UWM_LAYERS_DELETE_MULTIPLEITEMS, [&](wxCommandEvent& event) { deleted = TakeLayersItems(event); });
    const int live = CEventRecord::GetLiveCount();
    services.PostItemSelection(true);
    services.PostItemSelection(false);
    services.PostPresetSaved(ITEM_LABEL, "Fantasy", "Capital");
    services.PostLayersDeleteMultipleItems(new std::vector<CLayersItem>(2));
    EXPECT_GT(CEventRecord::GetLiveCount(), live) << "queued, not yet handled";
    Pump();
    // the frame may queue its own selection notices; ours arrive in order
    const std::vector<int> ours {1, 0};
    EXPECT_NE(std::search(selections.begin(), selections.end(), ours.begin(), ours.end()), selections.end());
    EXPECT_EQ(names.first, "Fantasy");
    EXPECT_EQ(names.second, "Capital");
    EXPECT_EQ(savedKind, long(ITEM_LABEL));
    EXPECT_EQ(deleted.size(), 2u);
    EXPECT_EQ(CEventRecord::GetLiveCount(), live);

    CVLTView::m_pActiveView = nullptr;
    app->SetMainFrameForTesting(nullptr);
    CloseAllDocuments();
    frame->Destroy();
    wxYield();
}

// The progress dialog the model was handed moves to the percentage.
TEST(InterfaceServices, UpdateProgressMovesTheDialog)
{
    wxProgressDialog dialog("Veltrana", "Saving", 100, nullptr, 0);
    AppServices().UpdateProgress(&dialog, 40);
    EXPECT_EQ(dialog.GetValue(), 40);
    AppServices().UpdateProgress(&dialog, 90);
    EXPECT_EQ(dialog.GetValue(), 90);
}
