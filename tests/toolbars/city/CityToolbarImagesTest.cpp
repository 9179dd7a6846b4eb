// The images the city wall and building bars load, by interface size and colour temperature: the
// names asked of the loader and that each shipped image shows something at the button size.
#include <wx/tglbtn.h>
#include "../BarTestHelpers.h"
#include "controls/ResourceImages.h"
#include "toolbars/city/BuildingToolbar.h"
#include "toolbars/city/CityWallToolbar.h"

// Fixture without a bar of its own: the test builds both bars itself, and the fixture only takes
// care of removing the image watcher.
class CityToolbarImagesTest : public BarFixture
{
protected:
    void TearDown() override
    {
        // The watcher refers to a list local to the test, which is gone by now, so it is taken off
        // before the base TearDown can do anything that loads an image.
        WatchResourceImagesForTesting({});
        BarFixture::TearDown();
    }
};

TEST_F(CityToolbarImagesTest, EveryImageAtEverySizeInBothSets)
{
    auto* wall = new CCityWallToolbar(m_panel);
    auto* building = new CBuildingToolbar(m_panel);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(wall);
    sizer->Add(building);
    m_panel->SetSizer(sizer);
    Relayout();

    // Both lists are in image index order, since the position in them is also used for GetImage.
    // The courtyard shares RectOpenShape with the wall's rectangle, and "Rotate" comes last.
    const std::vector<const char*> wallNames = {"FreeShape", "RectOpenShape", "EllipseOpenShape", "PolygonOpenShape"};
    const std::vector<const char*> buildingNames = {
        "RectangleShape", "EllipseShape",        "PolygonShape",  "JoinBuilding", "JoinDoubleBuilding",
        "MiterBuilding",  "MiterDoubleBuilding", "RectOpenShape", "RotateCW"};
    struct Look {
        UISize size;
        const char* suffix;
        int edge;
    };
    const Look looks[] = {{UI_SIZE_SMALL, "", kButtonImageSmall},
                          {UI_SIZE_MEDIUM, "MD", kButtonImageMedium},
                          {UI_SIZE_LARGE, "LG", kButtonImageLarge}};
    std::vector<wxString> asked;
    // Installed after the bars are built, so what their constructors load is not recorded.
    WatchResourceImagesForTesting([&asked](const wxString& name) { asked.push_back(name); });
    for (AppColorTemp temperature : {APP_COLOR_COOL, APP_COLOR_WARM}) {
        const wxString set = temperature == APP_COLOR_COOL ? "Blue" : "Orange";
        for (const Look& look : looks) {
            SCOPED_TRACE(set + look.suffix);
            // Builds the full names for the present look: cool and medium turn EllipseShape into
            // "/Toolbar Buttons/Blue/EllipseShapeMD".
            auto expect = [&](const std::vector<const char*>& names) {
                std::vector<wxString> expected;
                for (const char* name : names)
                    expected.push_back("/Toolbar Buttons/" + set + "/" + name + look.suffix);
                return expected;
            };
            asked.clear();
            wall->SetAppColorTemp(temperature);
            wall->SetUISize(look.size);
            // The temperature is set first, while the bar still has its former size, and may load
            // images too. Only the last four names belong to the final look; fewer than four would
            // put the range before the list's start.
            const std::vector<wxString> wallAsked(asked.end() - 4, asked.end());
            EXPECT_EQ(wallAsked, expect(wallNames));
            for (int i = 0; i < 4; ++i) {
                EXPECT_TRUE(ShowsSomething(wall->GetImage(i))) << wallNames[i];
                EXPECT_EQ(wall->GetImage(i).GetWidth(), look.edge) << wallNames[i];
            }
            asked.clear();
            building->SetAppColorTemp(temperature);
            building->SetUISize(look.size);
            const std::vector<wxString> buildingAsked(asked.end() - 9, asked.end());
            EXPECT_EQ(buildingAsked, expect(buildingNames));
            // The count must not go beyond the nine names, which are read with the same index.
            for (int i = 0; i < CBuildingToolbar::kImageCount; ++i) {
                EXPECT_TRUE(ShowsSomething(building->GetImage(i))) << buildingNames[i];
                EXPECT_EQ(building->GetImage(i).GetWidth(), look.edge) << buildingNames[i];
            }
            // The right images in the bar are not enough; the button itself must have been given
            // the new bitmap.
            EXPECT_EQ(static_cast<wxBitmapToggleButton*>(building->GetControl(CBuildingToolbar::MITER))
                          ->GetBitmap().GetWidth(),
                      look.edge);
        }
    }
}
