// A room with a floor texture from the shipped library, copied and pasted through the view at a
// pointer between whole map pixels (as at a zoom below 100%): the pasted room draws what the same
// room read back from the map (undo, redo, reopening) draws, and has the same bounds.
#include "ViewTestSupport.h"

#include "items/art/TileImageList.h"
#include "items/dungeon/RoomItem.h"
#include "VltPaths.h"

using namespace Gdiplus;
using namespace viewtest;

namespace {

struct PasteTexturedRoom : MapViewFixture {
    void SetUp() override
    {
        mapSize = wxSize(800, 600);
        library.AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Textures/Floors");
        beforeView = [this] { GetViewHost().textureImages = &library; };
        Open();
        GetViewHost().clipboardItems = &clipboard;
        GetViewHost().transferItems = &transfer;
        GetViewHost().clipboardFromCut = &fromCut;
    }
    void TearDown() override
    {
        for (CItem* item : clipboard)
            delete item;
        clipboard.clear();
        MapViewFixture::TearDown();
    }

    // A room of the map whose floor is the shipped stone texture.
    CRoomItem* AddRoom(RectF rect)
    {
        auto* room = new CRoomItem();
        GraphicsPath outline;
        outline.AddRectangle(rect);
        room->SetBothItemPaths(&outline, &outline);
        Textured(room->properties);
        // (a named room: its copy takes a new name, and with it is drawn before it is placed)
        room->properties.m_name.SetName("Hall");
        room->SetImageLists(nullptr, &library);
        room->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        room->SetItemID(CItem::GetNewUniqueID());
        base->lists[ITEM_CLOSED_AREA].push_back(room);
        room->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        room->PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        return room;
    }
    static void Textured(CRoomProperties& record)
    {
        record.m_texture.SetShow(true);
        record.m_texture.SetCategoryName("Floors");
        record.m_texture.SetTextureName("Stone Floor.png");
        record.m_texture.SetScale(100);
        record.m_texture.SetOpacity(100);
        record.m_fill.SetShow(false);
    }

    // The room as reading it back from the map makes it: its outline and record, nothing else.
    std::unique_ptr<CRoomItem> ReadBack(CRoomItem* room)
    {
        auto fresh = std::make_unique<CRoomItem>();
        fresh->SetBothItemPaths(room->GetItemPath(), room->GetItemPath());
        fresh->properties = room->properties;
        fresh->SetImageLists(nullptr, &library);
        fresh->AssignRenderBitmap(doc->NewBitmapHolder(), doc->NewBitmapHolder());
        fresh->PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
        fresh->PreRenderCombined(false, wxString(), RectF(0, 0, 0, 0), false);
        return fresh;
    }

    CTileImageList library;
    std::vector<CItem*> clipboard, transfer;
    bool fromCut = false;
};

// The pixels that differ between two bitmaps; every pixel when their sizes differ.
int DifferingPixels(Bitmap* a, Bitmap* b)
{
    int wa = 0, wb = 0;
    const std::vector<std::uint32_t> pa = PixelsOf(a, &wa), pb = PixelsOf(b, &wb);
    if (wa != wb || pa.size() != pb.size())
        return int(std::max(pa.size(), pb.size()));
    int n = 0;
    for (size_t i = 0; i < pa.size(); ++i)
        n += pa[i] != pb[i];
    return n;
}

TEST_F(PasteTexturedRoom, PastedRoomDrawsAsTheRoomReadBack)
{
    CTileImage* stone = nullptr;
    ASSERT_TRUE(library.LoadTileImage("Stone Floor.png", "Floors", wxString(), &stone) && stone != nullptr)
        << "the shipped texture is loaded";
    struct Case {
        PointF pointer;
        const char* what;
    };
    const Case cases[] = {
        {PointF(500.0f, 400.0f), "on whole pixels"},
        {PointF(500.111f, 400.111f), "a ninth of a pixel past"},
        {PointF(420.5f, 333.75f), "half and three quarters"},
        {PointF(611.9f, 250.3f), "just short of the next pixel"},
    };
    CRoomItem* original = AddRoom(RectF(60, 50, 230, 200));
    for (const Case& c : cases) {
        // the copy Edit > Copy keeps
        for (CItem* item : clipboard)
            delete item;
        clipboard = {original->Clone()};
        view->GetAppData()->m_ptMouse = c.pointer;
        view->ProcessPaste(PASTE_AT_POINT, true, 1.0, true);
        Pump();
        auto* pasted = dynamic_cast<CRoomItem*>(base->lists[ITEM_CLOSED_AREA].back());
        ASSERT_NE(pasted, nullptr) << c.what;
        ASSERT_NE(pasted, original) << c.what;

        std::unique_ptr<CRoomItem> read = ReadBack(pasted);
        const RectF got = pasted->GetBounds(false), want = read->GetBounds(false);
        EXPECT_TRUE(got.Equals(want)) << c.what << ": bounds " << got.X << "," << got.Y << " against " << want.X
                                      << "," << want.Y;
        Bitmap* drawn = *pasted->GetCombinedBitmapSlot();
        Bitmap* oracle = *read->GetCombinedBitmapSlot();
        ASSERT_NE(drawn, nullptr) << c.what;
        ASSERT_NE(oracle, nullptr) << c.what;
        EXPECT_EQ(DifferingPixels(drawn, oracle), 0) << c.what;
    }
}

} // namespace
