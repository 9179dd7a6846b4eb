// Labels' pictures while pre-renders wait (a batch of changes): a label changed meanwhile is
// drawn with its change when the renders run, and labels alike drawn afterwards get the picture
// of their own look, not one taken before the change was drawn.
#include <cstdint>
#include <vector>
#include "items/ItemStoreTestSupport.h"
#include "items/annotation/LabelTestSupport.h"
#include "items/annotation/LabelText.h"
#include "items/core/DeferredPreRender.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

std::vector<std::uint32_t> Bytes(Bitmap* bitmap)
{
    std::vector<std::uint32_t> out;
    if (bitmap == nullptr)
        return out;
    out = {bitmap->GetWidth(), bitmap->GetHeight()};
    for (UINT y = 0; y < bitmap->GetHeight(); ++y)
        for (UINT x = 0; x < bitmap->GetWidth(); ++x)
            out.push_back(itemstore::Pixel(bitmap, int(x), int(y)).GetValue());
    return out;
}

// The picture of a label of the text and colour at the place, drawn with no picture kept.
std::vector<std::uint32_t> Fresh(const wxString& text, Color colour, PointF at)
{
    labeltext::KeepPictures(false);
    CLabelItem label;
    SetUpLabel(label, text);
    label.properties.m_font.SetColor(colour);
    label.position = at;
    Bitmap* slot = nullptr;
    label.CreateLabel(&slot, false);
    std::vector<std::uint32_t> bytes = Bytes(slot);
    delete slot;
    labeltext::KeepPictures(true);
    return bytes;
}

TEST(LabelPictures, ALabelChangedWhileRendersWaitIsDrawnWithItsChange)
{
    labeltext::KeepPictures(true);
    const Color red(0xFFC02040), black(0xFF000000);
    const PointF here(100.0f, 50.0f), there(300.0f, 50.0f);
    // (drawn first: drawing them empties the table of pictures)
    const std::vector<std::uint32_t> blackHere = Fresh(wxS("Portsalt"), black, here),
                                     redHere = Fresh(wxS("Portsalt"), red, here),
                                     redThere = Fresh(wxS("Portsalt"), red, there);
    CLabelItem first, alike;
    SetUpLabel(first, wxS("Portsalt"));
    first.properties.m_font.SetColor(black);
    Bitmap* firstSlot = nullptr;
    first.CreateLabel(&firstSlot, false);
    ASSERT_EQ(Bytes(firstSlot), blackHere);
    {
        CDeferredPreRenders batch;
        first.properties.m_font.SetColor(red);
        first.PreRenderItem(false, wxString(), RectF());
        batch.Flush();
    }
    EXPECT_EQ(Bytes(firstSlot), redHere) << "the label changed in the batch";
    SetUpLabel(alike, wxS("Portsalt"));
    alike.properties.m_font.SetColor(red);
    alike.position = there;
    Bitmap* alikeSlot = nullptr;
    alike.CreateLabel(&alikeSlot, false);
    EXPECT_EQ(Bytes(alikeSlot), redThere) << "a label alike drawn afterwards";
    delete firstSlot;
    delete alikeSlot;
}

} // namespace
