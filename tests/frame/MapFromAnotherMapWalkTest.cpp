// New maps made from a shipped sample map, from an area of it or from a selection, as a user makes
// them: the new map shows what a full re-render of it shows, has no step to undo, takes and undoes
// an edit, and comes back as it was saved in both file forms.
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

} // namespace
