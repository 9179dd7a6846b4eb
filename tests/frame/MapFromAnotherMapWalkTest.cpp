// New maps made from a shipped sample map, from an area of it or from a selection, and items of one
// sample map pasted into another, as a user does it: the map then shows what a full re-render of
// it shows, undoes and redoes, and comes back as it was saved in both file forms.
#include <wx/choice.h>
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
    // theme: the entry of the selection dialog's theme choice to choose (-1 leaves it).
    void MakeMap(int kind, std::vector<std::pair<int, wxString>> fields, int theme = -1)
    {
        CVizOdirazaDoc* source = doc;
        DialogScript script([&](wxDialog* dialog) {
            if (dynamic_cast<CNewMapFromAreaDlg*>(dialog) != nullptr) {
                FillAndClick(dialog, fields, 9010);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapSelectionDlg*>(dialog) != nullptr) {
                if (theme >= 0)
                    dialog->CallAfter([dialog, theme] {
                        auto* choice = dynamic_cast<wxChoice*>(dialog->FindWindow(9006));
                        ASSERT_NE(choice, nullptr);
                        ASSERT_LT(theme, int(choice->GetCount()));
                        choice->SetSelection(theme);
                        wxCommandEvent chosen(wxEVT_CHOICE, 9006);
                        chosen.SetInt(theme);
                        chosen.SetEventObject(choice);
                        choice->GetEventHandler()->ProcessEvent(chosen);
                    });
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

// The children of the island selected and made a map of, with each canvas and theme choice of the
// dialog: the parent landmass as canvas, the current theme, the default theme.
TEST_F(MapFromAnotherMap, IslandChildrenWithEachCanvasAndThemeChoice)
{
    struct Case {
        const char* check;
        int theme;
    } cases[] = {{"1", 0}, {"0", 0}, {"0", 1}};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "parent canvas " << c.check << ", theme " << c.theme);
        const wxString file = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Overland - The Saltmere Isle.vltx";
        if (frame == nullptr)
            OpenFile(file);
        else
            ShowOpened(file);
        ASSERT_FALSE(HasFatalFailure());
        auto& landmasses = doc->DocVarsGetPointer()->m_landmasses;
        ASSERT_GE(landmasses.size(), 2u);
        CLandmassItem* island = landmasses[1];
        int picked = 0;
        for (CItem* feature : island->lists[ITEM_FEATURE])
            if (picked++ < 5)
                island->AddItemToSelection(feature, PointF(-1, -1), *view->GetAppData(), true);
        for (CItem* river : island->lists[ITEM_RIVER])
            island->AddItemToSelection(river, PointF(-1, -1), *view->GetAppData(), true);
        ASSERT_GT(picked, 0);
        MakeMap(1, {{9001, "150"}, {9014, c.check}}, c.theme);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_GT(Count(), 2u);
        ExpectAMapOfItsOwn("island" + std::to_string(++n));
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

// A map made from a room of another map, with each canvas choice, or from an area of it, is in no
// file yet: closing it asks whether to save it, and cancelling keeps it open.
TEST_F(MapFromAnotherMap, AMapMadeFromAnotherAsksToBeSavedWhenClosed)
{
    struct Case {
        int kind;
        const char* parentCanvas;
        int theme;
    } cases[] = {{1, "1", 0}, {1, "0", 0}, {1, "0", 1}, {2, "", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << ", parent canvas " << c.parentCanvas << ", theme "
                                          << c.theme);
        const wxString file = wxString(VLT_RESOURCES_DIR) + "/Sample Maps/Dungeon - The Drowned Crypt.vltx";
        if (frame == nullptr)
            OpenFile(file);
        else
            ShowOpened(file);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_FALSE(List(ITEM_CLOSED_AREA).empty());
        Base()->AddItemToSelection(List(ITEM_CLOSED_AREA).front(), PointF(-1, -1), *view->GetAppData(), true);
        std::vector<std::pair<int, wxString>> fields;
        if (c.kind == 1)
            fields.emplace_back(9014, c.parentCanvas);
        MakeMap(c.kind, fields, c.theme);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(doc->IsModified());
        CVizOdirazaDoc* made = doc;
        DialogScript answer([](wxDialog*) { return int(wxID_CANCEL); });
        Menu(wxID_CLOSE);
        EXPECT_EQ(answer.messages.size(), 1u) << "closing the new map asks nothing";
        if (!answer.messages.empty()) {
            EXPECT_TRUE(answer.messages[0].Contains("save changes")) << answer.messages[0];
        }
        const auto open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        const bool kept = std::find(open.begin(), open.end(), made) != open.end();
        EXPECT_TRUE(kept) << "Cancel keeps the map open";
        if (kept)
            made->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
