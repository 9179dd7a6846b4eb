// A world map saved, then a step undone or redone with the keys: the map no longer matches its
// file, so it shows as changed (the "*" in the title, Save enabled, the auto-save and the close
// question take it) until it is saved again.
#include <wx/uiaction.h>
#include <wx/menu.h>
#include "ScreenStaleSupport.h"

using namespace Gdiplus;

namespace {

class WorldUndoAfterSave : public stale::Fixture
{
protected:
    wxString Saved()
    {
        const wxString path = m_folder + "/aldmere.vltx";
        EXPECT_TRUE(doc->OnSaveDocument(path));
        PumpFor(50);
        EXPECT_FALSE(doc->IsModified());
        return path;
    }
    void Keys(int key, int modifiers)
    {
        window->SetFocus();
        wxUIActionSimulator().Char(key, modifiers);
        PumpFor(100);
        Settle();
    }
    bool SaveEnabled()
    {
        wxUpdateUIEvent update(wxID_SAVE);
        update.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(update);
        return update.GetEnabled();
    }
    size_t Islands() { return doc->DocVarsGetPointer()->m_landmasses.size() - 1; }
};

TEST_F(WorldUndoAfterSave, AnUndoOrARedoAfterSavingLeavesTheMapToSave)
{
    Open();
    if (HasFatalFailure())
        return;
    BecomeMainFrame(frame);
    Draw(TOOL_LANDMASS, {PointF(100, 100), PointF(500, 90), PointF(520, 400), PointF(120, 420), PointF(100, 100)});
    Draw(TOOL_LANDMASS, {PointF(650, 150), PointF(800, 160), PointF(780, 300), PointF(660, 290), PointF(650, 150)});
    frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
    Settle();
    ASSERT_EQ(Islands(), 2u);

    Saved();
    Keys('z', wxMOD_CONTROL);
    ASSERT_EQ(Islands(), 1u) << "Ctrl+Z did not take the second island back";
    EXPECT_TRUE(doc->IsModified()) << "the map without the island it was saved with shows as unchanged";
    EXPECT_TRUE(frame->GetTitle().StartsWith(doc->GetUserReadableName() + "*")) << frame->GetTitle().utf8_str();
    EXPECT_TRUE(SaveEnabled()) << "Save is disabled for a map that differs from its file";

    Saved();
    Keys('z', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_EQ(Islands(), 2u) << "Ctrl+Shift+Z did not bring the island back";
    EXPECT_TRUE(doc->IsModified()) << "the map with an island its file lacks shows as unchanged";
    EXPECT_TRUE(SaveEnabled());
}

} // namespace
