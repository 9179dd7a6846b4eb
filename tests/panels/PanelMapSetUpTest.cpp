// The panel tests' map: the blank map their fixture makes through the frame's new-map command,
// the dialog answered unshown, is the map a user makes by typing the size into the shown dialog.
#include "PanelDriving.h"
#include "app/DocVars.h"
#include "archive/settings/Theme.h"
#include "items/landmass/LandmassItem.h"
#include "view/Canvas.h"

namespace {

TEST_F(PanelMapFixture, TheBlankMapIsTheOneTheShownNewMapDialogMakes)
{
    CVizOdirazaDoc* answered = doc;
    wxWindow* shownPanel = properties->GetShownPanel();
    ASSERT_NE(shownPanel, nullptr);
    CVizOdirazaDoc* typed = NewBlankMap(frame, 800, 600, 2);
    ASSERT_NE(typed, nullptr);
    ASSERT_NE(typed, answered);

    EXPECT_EQ(answered->GetTitle(), "Untitled-1");
    EXPECT_EQ(typed->GetTitle(), "Untitled-2");
    EXPECT_EQ(answered->GetFilename(), "Untitled-1");
    EXPECT_EQ(typed->GetFilename(), "Untitled-2");
    CDocVars* a = answered->DocVarsGetPointer();
    CDocVars* t = typed->DocVarsGetPointer();
    EXPECT_EQ(a->m_mapProperties.m_size, wxSize(800, 600));
    EXPECT_TRUE(a->m_mapProperties == t->m_mapProperties);
    EXPECT_TRUE(answered->GetMapTheme() == typed->GetMapTheme());
    EXPECT_EQ(answered->GetMapTheme().GetName(), typed->GetMapTheme().GetName());
    EXPECT_TRUE(a->m_canvas.GetProperties() == t->m_canvas.GetProperties());
    EXPECT_TRUE(a->m_autoLabelOptions == t->m_autoLabelOptions);
    EXPECT_TRUE(a->m_projectionOptions == t->m_projectionOptions);
    EXPECT_TRUE(a->m_gridOptions == t->m_gridOptions);
    ASSERT_EQ(a->m_landmasses.size(), t->m_landmasses.size());
    ASSERT_FALSE(a->m_landmasses.empty());
    EXPECT_EQ(a->m_landmasses.front()->GetBounds(false).Width, t->m_landmasses.front()->GetBounds(false).Width);
    EXPECT_EQ(a->m_landmasses.front()->GetBounds(false).Height, t->m_landmasses.front()->GetBounds(false).Height);
    EXPECT_EQ(answered->IsModified(), typed->IsModified());
    // the properties window shows the same panel for either new map
    EXPECT_EQ(properties->GetShownPanel(), shownPanel);
}

} // namespace
