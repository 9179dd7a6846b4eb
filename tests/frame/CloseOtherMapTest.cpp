// A map closed from its tab while another map is shown: the save question names the closed map,
// and the main window's title goes on naming the map that is shown.
#include <algorithm>
#include <wx/aui/tabmdi.h>
#include <wx/docview.h>
#include "FrameDriving.h"

namespace {

class CloseOtherMap : public MapFrameFixture
{
};

TEST_F(CloseOtherMap, TheTitleKeepsNamingTheShownMapWhateverTheAnswer)
{
    struct Case {
        int answer;
        bool closes;
    };
    CMainFrameWx* frame = MakeMapFrame();
    // Runs on across both cases: Cancel gets maps 1 and 2, No gets 3 and 4.
    long untitled = 0;
    for (const Case c : {Case{wxID_CANCEL, false}, Case{wxID_NO, true}}) {
        SCOPED_TRACE(c.answer == wxID_NO ? "No" : "Cancel");
        CVizOdirazaDoc* other = NewBlankMap(frame, 800, 600, ++untitled);
        ASSERT_NE(other, nullptr);
        // Only a modified document asks about saving, so without this the close would go through
        // with no question.
        other->Modify(true);
        CVizOdirazaDoc* shown = NewBlankMap(frame, 800, 600, ++untitled);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(wxDocManager::GetDocumentManager()->GetCurrentDocument(), shown);
        const wxString title = shown->GetUserReadableName() + " - Veltrana";
        // Taken before the close, because answering No destroys the document.
        const wxString closing = other->GetUserReadableName();
        ASSERT_EQ(frame->GetTitle(), title);

        DialogScript script([&](wxDialog*) { return c.answer; });
        auto* tab = dynamic_cast<wxAuiMDIChildFrame*>(other->GetFirstView()->GetFrame());
        ASSERT_NE(tab, nullptr);
        tab->Close();
        Settle();
        ASSERT_EQ(script.messages.size(), 1u);
        EXPECT_NE(script.messages.front().Find(closing), wxNOT_FOUND) << script.messages.front();
        const auto& open = wxDocManager::GetDocumentManager()->GetDocumentsVector();
        // After No the pointer dangles, so it is only compared by address. Cancel must find it in
        // the list (false == false), No must miss it (true == true).
        EXPECT_EQ(std::find(open.begin(), open.end(), other) == open.end(), c.closes);
        EXPECT_EQ(wxDocManager::GetDocumentManager()->GetCurrentDocument(), shown);
        EXPECT_EQ(frame->GetTitle(), title);

        // After Cancel the map is still open and modified; even a forced CloseDocuments would ask
        // about it again. After No there is no document left to touch.
        if (!c.closes)
            other->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
    }
}

} // namespace
