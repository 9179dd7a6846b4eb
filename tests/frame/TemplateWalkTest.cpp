// A map saved as a template and a new map made from it, as a user does through the File menu:
// the new map takes the template's set-up (grids, overlays shown or hidden, projection and border
// options, shoreline rings, automatic labels, theme and canvas) and none of its own map's items;
// edits to the new map and saving it leave the template's file as it was.
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include "FileBytes.h"
#include "FrameDriving.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"

TEST_F(MapFrameFixture, ANewMapFromATemplateTakesItsSetUpAndLeavesItsFileAlone)
{
    CMainFrameWx* frame = MakeMapFrame();
    CVizOdirazaDoc* source = NewBlankMap(frame, 1400, 900);
    ASSERT_NE(source, nullptr);
    const wxString folder = GetVLTFolder(VLT_FOLDER_TEMPLATES);
    ASSERT_TRUE(wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));

    // the source map's set-up: two grids, the border hidden and the projection shown, automatic
    // labels for roads
    std::vector<CGridOptions> grids(2);
    grids[0].horSpace = 60;
    grids[0].SetVariableGridOptions(wxSize(1400, 900));
    grids[1].horSpace = 140;
    grids[1].opacity = 40;
    grids[1].SetVariableGridOptions(wxSize(1400, 900));
    source->m_gridOverlay.SetAllGridOverlayOptions(grids);
    source->m_bordersOverlay.SetVisible(false);
    source->m_projectionOverlay.SetVisible(true);
    CDocVars* from = source->DocVarsGetPointer();
    from->m_autoLabelOptions.m_labels[0].show = !from->m_autoLabelOptions.m_labels[0].show;
    from->m_autoLabelOptions.m_labels[0].opacity = 35;
    const CAutoLabelOptions labels = from->m_autoLabelOptions;
    const CTheme theme = source->GetMapTheme();
    const std::vector<CShorelineOptions> rings =
        from->m_shoreline ? from->m_shoreline->GetAllShorelineOptions() : std::vector<CShorelineOptions>();

    // File > Save As Template..., named "coast"
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                TypeFileName(files, "coast");
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8010);
        Settle();
    }
    const wxString path = folder + "coast.vltt";
    ASSERT_TRUE(wxFileExists(path));
    const std::string saved = ReadBytes(path);
    ASSERT_FALSE(saved.empty());

    // File > New From > Template..., the template chosen, the new-map dialog taken as it comes
    wxDocManager* manager = wxDocManager::GetDocumentManager();
    const std::size_t before = manager->GetDocumentsVector().size();
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, path);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, 8004);
        PumpUntil([&] {
            auto* view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
            return manager->GetDocumentsVector().size() > before && view != nullptr && view->IsInitialized();
        });
        Settle();
        EXPECT_TRUE(script.messages.empty()) << script.messages[0].utf8_str();
    }
    ASSERT_EQ(manager->GetDocumentsVector().size(), before + 1);
    auto* made = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
    ASSERT_NE(made, nullptr);
    ASSERT_NE(made, source);
    CDocVars* vars = made->DocVarsGetPointer();
    EXPECT_EQ(vars->m_mapProperties.m_size, wxSize(1400, 900));
    EXPECT_TRUE(made->m_gridOverlay.GetAllGridOverlayOptions() == grids);
    EXPECT_FALSE(made->m_bordersOverlay.GetVisible());
    EXPECT_TRUE(made->m_projectionOverlay.GetVisible());
    EXPECT_TRUE(vars->m_autoLabelOptions == labels);
    EXPECT_EQ(made->GetMapTheme().GetName(), theme.GetName());
    EXPECT_TRUE(made->GetMapTheme() == theme);
    if (vars->m_shoreline) {
        EXPECT_TRUE(vars->m_shoreline->GetAllShorelineOptions() == rings);
    }
    // no items: the new map holds its base landmass and nothing in it
    ASSERT_EQ(vars->m_landmasses.size(), 1u);
    std::vector<CItem*> children;
    vars->m_landmasses.front()->GetAllChildrenVector(&children);
    EXPECT_TRUE(children.empty());
    EXPECT_FALSE(wxFileName(made->GetFilename()).IsAbsolute()) << made->GetFilename().utf8_str();

    // the new map's grids changed and the map saved under a name of its own
    std::vector<CGridOptions> changed = made->m_gridOverlay.GetAllGridOverlayOptions();
    ASSERT_EQ(changed.size(), 2u);
    changed[0].horSpace = 20;
    made->m_gridOverlay.SetAllGridOverlayOptions(changed);
    made->Modify(true);
    const wxString own = m_folder + "/from-template.vlt";
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, own);
                return int(wxID_NONE);
            }
            return int(wxID_OK);
        });
        SendMenuCommand(frame, wxID_SAVE);
        Settle();
    }
    EXPECT_TRUE(wxFileExists(own));
    EXPECT_EQ(ReadBytes(path), saved) << "the template's file changed";
    // the source map's own grids are its own still
    EXPECT_TRUE(source->m_gridOverlay.GetAllGridOverlayOptions() == grids);
}
