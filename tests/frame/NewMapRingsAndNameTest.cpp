// A map made from a shipped template: its layers tree lists the same overlay roots when it is
// new, after an undo and a redo, and after it was saved and opened again; and File > Save As
// offers a map never saved under the name its tab shows.
#include <functional>
#include <string>
#include <vector>
#include <wx/docview.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "FrameDriving.h"
#include "VltPaths.h"
#include "archive/art/ShippedData.h"
#include "controls/CustomTreeCtrl.h"
#include "items/landmass/Shoreline.h"
#include "windows/LayersWnd.h"

namespace {

// The labels of the tree's top-level nodes, in order, one a line.
std::string TopLevelRows(CMainFrameWx* frame)
{
    CCustomTreeCtrl* tree = frame->m_layersWnd->GetTreeCtrl();
    std::string rows;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree->GetFirstChild(tree->GetRootItem(), cookie); c.IsOk(); c = tree->GetNextSibling(c))
        rows += tree->GetItemText(c).ToStdString() + "\n";
    return rows;
}

size_t Rings(CVizOdirazaDoc* doc)
{
    return doc->DocVarsGetPointer()->m_shoreline->GetAllShorelineOptions().size();
}

} // namespace

class NewMapFromShippedTemplate : public MapFrameFixture
{
protected:
    // File > New From > Template with the template picked and the new-map dialog's OK pressed.
    CVizOdirazaDoc* MapFromTemplate(CMainFrameWx* frame, const wxString& file)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, GetVLTFolder(VLT_FOLDER_TEMPLATES) + file);
                return int(wxID_NONE);
            }
            if (dynamic_cast<CNewMapDlg*>(dialog) != nullptr) {
                FillNewMapDialog(dialog, 1000, 800);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        const size_t open = manager->GetDocumentsVector().size();
        SendMenuCommand(frame, 8004);
        PumpUntil([&] {
            auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return manager->GetDocumentsVector().size() == open + 1 && view != nullptr && view->IsInitialized();
        });
        Settle();
        if (manager->GetDocumentsVector().size() != open + 1)
            return nullptr;
        return dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    }
};

TEST_F(NewMapFromShippedTemplate, ItsOverlayRootsStayTheSameThroughUndoRedoAndReopening)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    for (const char* file : {"Dungeon Map.vltt", "City Map.vltt"}) {
        SCOPED_TRACE(file);
        CVizOdirazaDoc* doc = MapFromTemplate(frame, file);
        ASSERT_NE(doc, nullptr);
        // the template holds no shoreline ring: the map has none, and so no Shorelines root
        EXPECT_EQ(Rings(doc), 0u);
        const std::string made = TopLevelRows(frame);
        EXPECT_EQ(made.find("Shorelines"), std::string::npos) << made;
        EXPECT_NE(made.find("Border"), std::string::npos) << made;

        // a change of the canvas colour, undone and redone
        auto* view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        CCanvasProperties canvas = doc->DocVarsGetPointer()->m_canvas.GetProperties();
        canvas.m_fill.SetColor(Gdiplus::Color(255, 12, 34, 56));
        view->SetCanvasProperties(&canvas, true);
        Settle();
        ASSERT_TRUE(doc->GetUpdateMgr()->CanUndo());
        for (int id : {8023, 8024}) {
            SCOPED_TRACE(id == 8023 ? "undo" : "redo");
            SendMenuCommand(frame, id);
            Settle();
            EXPECT_EQ(Rings(doc), 0u);
            EXPECT_EQ(TopLevelRows(frame), made);
        }

        // saved and opened again
        const wxString path = m_folder + "/" + wxFileName(file).GetName() + ".vlt";
        ASSERT_TRUE(doc->OnSaveDocument(path));
        manager->CloseDocuments(true);
        Settle();
        auto* reopened = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(reopened, nullptr);
        PumpUntil([&] {
            auto* shown = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return shown != nullptr && shown->GetDocument() == reopened && shown->IsInitialized();
        });
        Settle();
        EXPECT_EQ(Rings(reopened), 0u);
        EXPECT_EQ(TopLevelRows(frame), made);
        reopened->Modify(false);
        manager->CloseDocuments(true);
        Settle();
    }
}

// The chooser of File > Save As proposes a map never saved under its title, as its tab shows it,
// however the map was made.
TEST_F(NewMapFromShippedTemplate, SaveAsProposesTheTitleOfAMapNeverSaved)
{
    ASSERT_GT(InstallShippedData(VLT_RESOURCES_DIR, GetDataPath()), 0);
    CMainFrameWx* frame = MakeMapFrame();
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    struct Case {
        const char* made;
        std::function<CVizOdirazaDoc*()> make;
    };
    const std::vector<Case> cases = {
        {"blank", [&] { return NewBlankMap(frame, 800, 600); }},
        {"from a template", [&] { return MapFromTemplate(frame, "Dungeon Map.vltt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.made);
        CVizOdirazaDoc* doc = c.make();
        ASSERT_NE(doc, nullptr);
        const wxString title = doc->GetTitle();
        ASSERT_TRUE(title.StartsWith("Untitled-")) << title;
        wxString proposed;
        bool asked = false;
        {
            DialogScript script([&](wxDialog* dialog) {
                auto* files = dynamic_cast<wxFileDialog*>(dialog);
                if (files == nullptr)
                    return int(wxID_CANCEL);
                if (!asked) {
                    asked = true;
                    files->CallAfter([files, &proposed] {
                        PumpUntil([&] { return files->IsShownOnScreen(); });
                        PumpFor(300);
                        proposed = files->GetFilename();
                        files->EndModal(wxID_CANCEL);
                    });
                }
                return int(wxID_NONE);
            });
            SendMenuCommand(frame, wxID_SAVEAS);
            PumpUntil([&] { return !proposed.empty(); });
            Settle();
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(proposed, title);
        doc->Modify(false);
        manager->CloseDocuments(true);
        Settle();
    }
}
