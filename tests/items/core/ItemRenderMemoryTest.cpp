// A render that runs out of memory: the item's bitmap is given back, the program goes on and the
// user is told once while renders keep failing.
#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <vector>

#include "archive/AppServices.h"
#include "items/ItemStoreTestSupport.h"

using namespace Gdiplus;
using itemstore::CRecordItem;

namespace {

const RectF kEmpty(0, 0, 0, 0);

// A region whose drawing runs out of memory while starved is set.
class CStarvedItem : public CRecordItem
{
public:
    CStarvedItem() : CRecordItem(ITEM_REGION, PATH_KIND_CLOSED) {}
    void Draw(Graphics* graphics, bool live, bool ownBitmap, double scale) override
    {
        if (starved)
            throw std::bad_alloc();
        CRecordItem::Draw(graphics, live, ownBitmap, scale);
    }
    bool starved = true;
};

struct Told : CAppServices {
    Told() { SetAppServices(this); }
    ~Told() override { SetAppServices(nullptr); }
    void ShowMessage(const wxString& message) override { messages.push_back(message); }
    std::vector<wxString> messages;
};

} // namespace

TEST(ItemRenderMemory, ARenderOutOfMemoryGivesItsBitmapBackAndIsToldOnce)
{
    Told told;
    Bitmap* slot = nullptr;
    CStarvedItem item;
    itemtest::AddRect(*item.itemPath, 10, 10, 40, 30);
    item.renderBitmap = &slot;
    // a bitmap from an earlier render is there
    item.starved = false;
    item.PreRenderItem(false, wxString(), kEmpty);
    ASSERT_NE(slot, nullptr);

    item.starved = true;
    EXPECT_NO_THROW(item.PreRenderItem(false, wxString(), kEmpty));
    EXPECT_EQ(slot, nullptr) << "the failed render's bitmap is given back";
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_TRUE(told.messages[0].Contains("not enough memory"));

    // an undo step's redraw fails the same way: not told again while renders keep failing
    EXPECT_NO_THROW(item.ReRenderAll(kEmpty, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(told.messages.size(), 1u);

    // memory back: the item draws again, and a later failure is told again
    item.starved = false;
    item.PreRenderItem(false, wxString(), kEmpty);
    EXPECT_NE(slot, nullptr);
    item.starved = true;
    item.PreRenderItem(false, wxString(), kEmpty);
    EXPECT_EQ(told.messages.size(), 2u);
    delete slot;
}
