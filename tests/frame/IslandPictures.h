#pragma once
// A map frame showing the overland sample whose islands are chosen by their rows of the layers
// tree, and the view's back buffer and the map window on the screen, each checked against what
// drawing the whole document again shows.
#include <cstdint>
#include <vector>
#include <wx/image.h>
#include "LayersRows.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
} // namespace viewtest

namespace islandpictures {

class Fixture : public layersrows::Fixture
{
protected:
    // The island's row of the layers tree chosen as a user clicks it (the tree lists the
    // topmost landmass first).
    void SelectIsland(int index)
    {
        wxTreeItemId landmasses = layersrows::Row(Tree(), {"Canvas", "Landmasses"});
        ASSERT_TRUE(landmasses.IsOk());
        Tree()->Expand(landmasses);
        wxTreeItemIdValue cookie;
        wxTreeItemId row = Tree()->GetFirstChild(landmasses, cookie);
        for (int i = 0; i < index && row.IsOk(); ++i)
            row = Tree()->GetNextSibling(row);
        ASSERT_TRUE(row.IsOk());
        Tree()->UnselectAll();
        Tree()->SelectItem(row);
        Settle();
        chosen = nullptr;
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            if (landmass->IsSelected()) {
                ASSERT_EQ(chosen, nullptr) << "two islands selected by one row";
                chosen = landmass;
            }
        ASSERT_NE(chosen, nullptr) << "row " << index << " selected no island";
    }
    CLandmassItem* chosen = nullptr;  // the island SelectIsland chose
    // The map window as the screen shows it (the overlay scroll bars along its right and bottom
    // edges left out), as pixels the pictures of the view compare with.
    std::vector<std::uint32_t> WindowPixels(int* width)
    {
        window->Update();
        Settle();
        const wxSize client = window->GetClientSize();
        const wxRect area(window->ClientToScreen(wxPoint(0, 0)), wxSize(client.x - 14, client.y - 14));
        EXPECT_FALSE(viewtest::IsCoveredByOthers(area));
        const wxImage shot = viewtest::ReadScreen(area);
        *width = shot.GetWidth();
        std::vector<std::uint32_t> pixels(size_t(shot.GetWidth()) * size_t(shot.GetHeight()));
        const unsigned char* rgb = shot.GetData();
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                        std::uint32_t(rgb[3 * i + 2]);
        return pixels;
    }
    // The view's back buffer and the map window on the screen, each against what they show once
    // the whole document is drawn again.
    struct Pictures {
        stale::Difference buffer, screen;
    };
    Pictures AgainstFullRenderOnScreen()
    {
        SettleShoreline();
        int width = 0;
        const std::vector<std::uint32_t> shown = WindowPixels(&width);
        Pictures out;
        out.buffer = AgainstFullRender(false);
        int freshWidth = 0;
        const std::vector<std::uint32_t> fresh = WindowPixels(&freshWidth);
        out.screen = stale::Compare(shown, fresh, width);
        return out;
    }
};

} // namespace islandpictures
