// A label read from a damaged map (an island holding one label) whose opacity is far beyond 100
// percent (2147483647): it draws as a label of 100 percent, its text outline included, instead of
// overflowing the products of its opacities. Drawn in a forked child, so that a fault ends only
// the child.
#include <memory>
#include <string>

#include "archive/files/XMLArchive.h"
#include "io/ForkedChild.h"
#include "items/ItemStoreTestSupport.h"
#include "items/annotation/LabelItem.h"
#include "items/landmass/LandmassItem.h"
#include "VltPaths.h"

using namespace Gdiplus;
using itemstore::Pixel;

namespace {

// The island of the map file; its label is its one label.
std::unique_ptr<CLandmassItem> Load(const std::string& file)
{
    auto island = std::make_unique<CLandmassItem>();
    CXMLArchive ar(wxString::FromUTF8(file), VLT_FILE_XML, false);
    island->Serialize(ar, 0, 27, false);
    EXPECT_TRUE(ar.Close());
    return island;
}

CLabelItem* LabelOf(CLandmassItem& island)
{
    const std::vector<CItem*>& labels = island.lists[ITEM_LABEL];
    return labels.size() == 1 ? dynamic_cast<CLabelItem*>(labels.front()) : nullptr;
}

} // namespace

TEST(LabelDamagedOpacity, AnOpacityBeyondAHundredDrawsAsAHundred)
{
    const std::string result = forked::Run([] {
        const std::string file = std::string(VLT_TEST_DATA_DIR) + "/items/DamagedLabelOpacity.vltx";
        std::unique_ptr<CLandmassItem> damagedIsland = Load(file);
        std::unique_ptr<CLandmassItem> fullIsland = Load(file);
        CLabelItem* damaged = LabelOf(*damagedIsland);
        CLabelItem* full = LabelOf(*fullIsland);
        if (damaged == nullptr || full == nullptr)
            return std::string("no label read");
        full->properties.SetOpacity(100);
        Bitmap* a = nullptr;
        Bitmap* b = nullptr;
        damaged->CreateLabel(&a, false);
        full->CreateLabel(&b, false);
        std::string text = "opacity " + std::to_string(damaged->properties.GetOpacity());
        if (a == nullptr || b == nullptr || a->GetWidth() != b->GetWidth() || a->GetHeight() != b->GetHeight()) {
            text += ", pictures missing or of different sizes";
        } else {
            int differing = 0, outline = 0, glyphs = 0;
            for (int y = 0; y < int(b->GetHeight()); ++y)
                for (int x = 0; x < int(b->GetWidth()); ++x) {
                    const Color p = Pixel(a, x, y);
                    const Color q = Pixel(b, x, y);
                    differing += p.GetValue() != q.GetValue() ? 1 : 0;
                    // the red outline and the blue glyphs of the full label, opaque or nearly
                    outline += p.GetA() == 255 && p.GetR() > 200 && p.GetB() < 60 ? 1 : 0;
                    glyphs += p.GetA() > 200 && p.GetB() > 150 && p.GetR() < 100 ? 1 : 0;
                }
            text += ", differing pixels " + std::to_string(differing) + ", outline " +
                    std::string(outline > 50 ? "drawn" : "missing") + ", glyphs " +
                    std::string(glyphs > 50 ? "drawn" : "missing");
        }
        delete a;
        delete b;
        return text;
    });
    // the value as the file holds it; only the drawing takes it as 100
    EXPECT_EQ(result, "opacity 2147483647, differing pixels 0, outline drawn, glyphs drawn");
}
