// A save never writes a file its own loader refuses: a map holding an item with a point that is not
// a number is not saved, in either form and whether or not its items are stored in parts on
// several threads; the file saved before stays as it was and still opens, the map stays
// modified, and a message box captioned "Veltrana" names the item.
#include <gtest/gtest.h>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include "AppTestSupport.h"
#include "app/VizOdirazaDoc.h"
#include "archive/files/XMLArchive.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/ChildFactory.h"
#include "items/landmass/LandmassItem.h"
#include "FileBytes.h"

using namespace Gdiplus;

namespace {

struct CCaptionedAnswers : CDialogAnswerer
{
    std::vector<wxString> captions;
    int Enter(wxDialog* dialog) override
    {
        captions.push_back(dialog->GetTitle());
        return CDialogAnswerer::Enter(dialog);
    }
};

// Regions on the base landmass, named "Region n"; the one at bad gets a point that is not a
// number (in the kind's order of storage it stands among the others).
void AddRegions(CVizOdirazaDoc* doc, int count, int bad)
{
    std::vector<CItem*>* regions = doc->DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_REGION);
    for (int i = 0; i < count; ++i) {
        CItem* region = CreateChildOfKind(ITEM_REGION);
        GraphicsPath outline;
        const float x = 20.0f * float(i);
        const PointF ring[4] = {{x, 10}, {x + 15, 10}, {i == bad ? std::nanf("") : x + 15, 25}, {x, 25}};
        outline.AddLines(ring, 4);
        outline.CloseFigure();
        region->SetBothItemPaths(&outline, &outline);
        region->SetName(wxString::Format("Region %d", i));
        regions->push_back(region);
    }
}

} // namespace

TEST(SaveCheck, AMapWithAPointThatIsNotANumberIsNotSavedAndTheOldFileIsKept)
{
    const wxString folder = TestHome() + "/save-check";
    wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL);
    struct Case
    {
        const char* name;
        int threads;   // 1: records stored one after another; 4: in parts of one record
    };
    for (const Case c : {Case{"/isles.vlt", 1}, Case{"/isles.vlt", 4}, Case{"/isles.vltx", 1}}) {
        CXMLArchive::SetRecordParts(c.threads, c.threads > 1 ? 1 : 0);
        const wxString path = folder + c.name;
        CVizOdirazaDoc* doc = MakeNewMap();
        AddRegions(doc, 12, -1);
        ASSERT_TRUE(doc->OnSaveDocument(path)) << c.name;
        const std::string before = ReadBytes(path);
        // a second map, with its ninth region broken, saved over the first
        CloseAllDocuments();
        doc = MakeNewMap();
        AddRegions(doc, 12, 8);
        doc->Modify(true);
        CCaptionedAnswers answers;
        EXPECT_FALSE(doc->OnSaveDocument(path)) << c.name;
        EXPECT_TRUE(doc->IsModified()) << c.name;
        ASSERT_EQ(answers.messages.size(), 1u) << c.name;
        EXPECT_EQ(answers.captions[0], "Veltrana");
        EXPECT_EQ(answers.messages[0],
                  wxString::Format("The file \"%s\" could not be saved. A file that was there before is left "
                                   "unchanged.\n\nThe item \"Region 8\" (Region) holds a point that is not a number; "
                                   "delete or redraw it.",
                                   path))
            << c.name << " " << c.threads;
        EXPECT_EQ(ReadBytes(path), before) << c.name << ": the file saved before is kept";
        CloseAllDocuments();
        // and it still opens, with its twelve regions
        auto* reopened = dynamic_cast<CVizOdirazaDoc*>(
            wxDocManager::GetDocumentManager()->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(reopened, nullptr) << c.name;
        EXPECT_EQ(reopened->DocVarsGetPointer()->m_landmasses.front()->GetItemArrayForItem(ITEM_REGION)->size(), 12u);
        CloseAllDocuments();
    }
    CXMLArchive::SetRecordParts(0);
}
