// New maps made from a shipped sample map, from an area of it or from a selection, and items of one
// sample map pasted into another, as a user does it: the map then shows what a full re-render of
// it shows, undoes and redoes, and comes back as it was saved in both file forms.
#include <wx/file.h>
#include "ScreenStaleSupport.h"
#include "dialogs/newmap/NewMapFromAreaDlg.h"
#include "dialogs/newmap/NewMapSelectionDlg.h"

using namespace Gdiplus;

namespace {

class MapFromAnotherMap : public stale::Fixture
{
protected:
    // Posts the new-map request of the kind with its dialog filled in, and makes the new map
    // the one the fixture works on.
    void MakeMap(int kind, std::vector<std::pair<int, wxString>> fields)
    {
        CVizOdirazaDoc* source = doc;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapFromAreaDlg*>(dialog) != nullptr) {
                FillAndClick(dialog, fields, 9010);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapSelectionDlg*>(dialog) != nullptr) {
                FillAndClick(dialog, fields, 9015);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(kind);
        frame->GetEventHandler()->AddPendingEvent(event);
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        ASSERT_TRUE(PumpUntil([&] { return manager->GetCurrentDocument() != source; }, 8000)) << "no new map";
        doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetCurrentDocument());
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        Settle();
    }
    size_t Count()
    {
        size_t n = 0;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses) {
            std::vector<CItem*> all;
            landmass->GetAllChildrenVector(&all);
            n += 1 + all.size();
        }
        return n;
    }
    // The new map checked as a user goes on with it.
    void ExpectAMapOfItsOwn(const std::string& stem)
    {
        EXPECT_FALSE(doc->GetUpdateMgr()->CanUndo()) << "the new map starts with nothing to undo";
        AgainstFullRenderAtEveryZoom("made");
        // an edit and its undo
        const std::vector<std::uint8_t> made = FileFormBytes(doc->DocVarsGetPointer());
        const std::vector<CGridOptions> grids = doc->m_gridOverlay.GetAllGridOverlayOptions();
        ASSERT_FALSE(grids.empty()) << "the new map has the grids of the map it was made from";
        const size_t items = Count();
        view->SelectAllItems(true, false);
        Menu(8030);   // Delete
        Settle();
        EXPECT_LT(Count(), items);
        Menu(8023);   // Undo
        Settle();
        EXPECT_EQ(Count(), items);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == made) << "Undo gives back the new map";
        EXPECT_TRUE(doc->m_gridOverlay.GetAllGridOverlayOptions() == grids) << "Undo keeps the grids shown";
        view->ForcedDeselectAllItems(true);
        AgainstFullRenderAtEveryZoom("after undo");
        ExpectReopenedAsSaved(stem);
    }
    // Saved in both forms, closed and opened again: the reopened map shows the picture shown
    // before and, saved again, gives the same file (the text form keeps ten digits of a number,
    // which a scaled map's numbers can exceed, so the file, not the map, is compared).
    void ExpectReopenedAsSaved(const std::string& stem)
    {
        int width = 0;
        const std::vector<std::uint32_t> picture = stale::Pixels(view->GetViewBitmap(), &width);
        for (const std::string& name : {stem + ".vlt", stem + ".vltx"}) {
            SCOPED_TRACE(name);
            const wxString file = m_folder + "/" + name;
            ASSERT_TRUE(doc->OnSaveDocument(file));
            wxDocManager::GetDocumentManager()->CloseDocuments(true);
            Settle();
            ShowOpened(file);
            ASSERT_FALSE(HasFatalFailure());
            const wxString again = m_folder + "/again-" + name;
            ASSERT_TRUE(doc->OnSaveDocument(again));
            EXPECT_TRUE(FileBytes(again) == FileBytes(file)) << "the reopened map saves another file";
            int w = 0;
            const std::vector<std::uint32_t> shown = stale::Pixels(view->GetViewBitmap(), &w);
            ASSERT_EQ(w, width);
            const stale::Difference d = stale::Compare(shown, picture, width);
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
    }
    static std::vector<char> FileBytes(const wxString& path)
    {
        wxFile f(path);
        std::vector<char> bytes(size_t(std::max<wxFileOffset>(f.Length(), 0)));
        if (!bytes.empty())
            f.Read(bytes.data(), bytes.size());
        return bytes;
    }
};

TEST_F(MapFromAnotherMap, AnAreaAtOddScalesDrawsUndoesAndReopensAsItWas)
{
    OpenSample("Overland - The Saltmere Isle.vltx");
    ASSERT_FALSE(HasFatalFailure());
    MakeMap(2, {{9001, "Part"}, {9002, "200"}, {9003, "100"}, {9004, "900"}, {9005, "700"}, {9006, "150"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(doc->DocVarsGetPointer()->m_mapProperties.m_size, wxSize(1350, 1050));
    ExpectAMapOfItsOwn("part");
}

TEST_F(MapFromAnotherMap, ASelectionAtASmallerScaleDrawsUndoesAndReopensAsItWas)
{
    OpenSample("City - Harrowford.vltx");
    ASSERT_FALSE(HasFatalFailure());
    Menu(wxID_SELECTALL);
    MakeMap(1, {{9000, "Quarter"}, {9001, "37"}, {9014, "0"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_GT(Count(), 2u);
    ExpectAMapOfItsOwn("quarter");
}

// Everything selectable of one sample map copied and pasted into another of another kind.
TEST_F(MapFromAnotherMap, EverythingOfOneMapPastedIntoAnotherDrawsUndoesAndReopens)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"Dungeon - The Drowned Crypt.vltx", "Overland - The Saltmere Isle.vltx"},
        {"City - Harrowford.vltx", "Overland - The Saltmere Isle.vltx"},
        {"Overland - The Saltmere Isle.vltx", "Dungeon - The Drowned Crypt.vltx"},
    };
    int n = 0;
    for (const auto& [from, into] : pairs) {
        SCOPED_TRACE(std::string(from) + " into " + into);
        if (frame == nullptr)
            OpenSample(from);
        else
            ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + from);
        ASSERT_FALSE(HasFatalFailure());
        Menu(wxID_SELECTALL);
        Menu(wxID_COPY);
        ASSERT_FALSE(frame->m_clipboardItems.empty()) << "Select All and Copy fill the clipboard";
        const size_t copied = frame->m_clipboardItems.size();
        // the source closed before the paste
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + into);
        ASSERT_FALSE(HasFatalFailure());
        const size_t items = Count();
        const std::vector<std::uint8_t> before = FileFormBytes(doc->DocVarsGetPointer());
        view->ZoomTo(PointF(0, 0), 1.5);
        view->SetScrollPosition(wxPoint(200, 150));
        Settle();
        Menu(wxID_PASTE);
        EXPECT_GT(Count(), items) << copied << " items copied";
        const std::vector<std::uint8_t> pasted = FileFormBytes(doc->DocVarsGetPointer());
        AgainstFullRenderAtEveryZoom("pasted");
        Menu(8023);   // Undo
        EXPECT_EQ(Count(), items);
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == before) << "Undo takes the paste away";
        AgainstFullRenderAtEveryZoom("undone");
        Menu(8024);   // Redo
        EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == pasted) << "Redo gives the paste back";
        AgainstFullRenderAtEveryZoom("redone");
        ExpectReopenedAsSaved("pasted" + std::to_string(++n));
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// A legend copied from a map that is then closed, pasted into another map: its samples are drawn
// as a full re-render draws them, whether the map it came from is still open or not.
TEST_F(MapFromAnotherMap, ALegendPastedAfterItsMapClosedShowsItsSamples)
{
    for (const bool closeSource : {false, true}) {
        SCOPED_TRACE(closeSource ? "source closed" : "source open");
        const wxString samples = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/";
        if (frame == nullptr)
            OpenSample("Overland - The Saltmere Isle.vltx");
        else
            ShowOpened(samples + "Overland - The Saltmere Isle.vltx");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(List(ITEM_LEGEND).empty());
        CItem* legend = List(ITEM_LEGEND).front();
        ASSERT_GT(legend->GetChildrenCount(), 0);
        Base()->AddItemToSelection(legend, PointF(-1, -1), *view->GetAppData(), true);
        Menu(wxID_COPY);
        ASSERT_EQ(frame->m_clipboardItems.size(), 1u);
        CVizOdirazaDoc* source = doc;
        ShowOpened(samples + "Dungeon - The Drowned Crypt.vltx");
        ASSERT_FALSE(HasFatalFailure());
        if (closeSource) {
            source->DeleteAllViews();
            Settle();
            wxDocManager::GetDocumentManager()->ActivateView(view);
            Settle();
        }
        Menu(wxID_PASTE);
        ASSERT_EQ(List(ITEM_LEGEND).size(), 1u);
        const stale::Difference d = AgainstFullRender();
        EXPECT_EQ(d.pixels, 0) << d.Text();
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
