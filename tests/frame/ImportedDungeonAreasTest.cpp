// Rooms, caves, corridors and walls of an SVG drawing imported into the open map: its window shows
// them at once, as it shows those drawn with their tools, and each goes where its path begins.
#include <vector>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include "BarsOnAMap.h"
#include "ImportDriving.h"
#include "VltPaths.h"
#include "dialogs/io/SVGImportDlg.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
}

namespace {

using Gdiplus::PointF;
using Gdiplus::RectF;
using namespace barsonamap;

struct ImportedDungeonAreas : BarsOnAMap {
    // The pixels of the map rectangle that differ between two readings of the window.
    long Changed(const wxImage& before, const wxImage& after, const wxPoint& origin, RectF map)
    {
        const wxPoint from = OnScreen(PointF(map.X, map.Y)) - origin;
        const wxPoint to = OnScreen(PointF(map.X + map.Width, map.Y + map.Height)) - origin;
        long changed = 0;
        for (int y = std::max(from.y, 0); y < std::min(to.y, before.GetHeight()); ++y)
            for (int x = std::max(from.x, 0); x < std::min(to.x, before.GetWidth()); ++x)
                changed += before.GetRed(x, y) != after.GetRed(x, y) || before.GetGreen(x, y) != after.GetGreen(x, y) ||
                                   before.GetBlue(x, y) != after.GetBlue(x, y)
                               ? 1
                               : 0;
        return changed;
    }
    // File > Import > SVG... of the file into the open map, each path as the kind of its row; true
    // once the import's undo step is recorded.
    bool ImportIntoOpenMap(const wxString& file, const std::vector<ItemType>& kinds)
    {
        DialogScript script([&](wxDialog* dialog) {
            if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                AcceptFile(files, file);
                return int(wxID_NONE);
            }
            if (auto* import = dynamic_cast<CSVGImportDlg*>(dialog)) {
                PressRadio(import->CurrentMapButton());
                for (int row = 0; row < int(kinds.size()); ++row)
                    ChooseSvgKind(import, row, kinds[size_t(row)]);
                return int(wxID_OK);
            }
            return int(wxID_OK);
        });
        wxCommandEvent event(UWM_NEW_MAP, 0);
        event.SetInt(4);
        frame->GetEventHandler()->AddPendingEvent(event);
        return PumpUntil([&] { return doc->GetUpdateMgr()->CanUndo(); }, 20000);
    }
};

TEST_F(ImportedDungeonAreas, AreShownInTheOpenMapAtOnce)
{
    Open();
    const wxString file = m_folder + "/dungeon.svg";
    // moved to the map's origin: the wall about y 240 to 270, the room from (0, 0), the cave
    // from (260, 0), the corridor along y 360
    ASSERT_TRUE(wxFFile(file, "w").Write(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"500\">"
        "<path id=\"wall\" d=\"M 40 300 C 150 260 300 340 500 300\"/>"
        "<path id=\"room\" d=\"M 40 40 h 200 v 150 h -200 z\"/>"
        "<path id=\"cave\" d=\"M 300 40 h 200 v 150 h -200 z\"/>"
        "<path id=\"corridor\" d=\"M 40 400 L 500 400\"/>"
        "</svg>"));
    const struct
    {
        ItemType kind;
        RectF inside;   // map pixels the item covers
    } items[] = {
        {ITEM_WALL, RectF(100, 230, 260, 60)},
        {ITEM_CLOSED_AREA, RectF(20, 20, 160, 110)},
        {ITEM_CAVE, RectF(280, 20, 160, 110)},
        {ITEM_CORRIDOR, RectF(100, 340, 260, 40)},
    };
    const wxSize client = window->GetClientSize();
    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), wxSize(client.x - 14, client.y - 14));
    const wxImage before = Shown();
    const size_t undoable = doc->GetUpdateMgr()->CanUndo() ? 1 : 0;
    std::vector<ItemType> kinds;
    for (const auto& item : items)
        kinds.push_back(item.kind);
    ASSERT_TRUE(ImportIntoOpenMap(file, kinds)) << "the import made no step";
    EXPECT_EQ(undoable, 0u);
    const wxImage after = Shown();
    for (const auto& item : items) {
        SCOPED_TRACE(int(item.kind));
        const long pixels = long(item.inside.Width * item.inside.Height);
        EXPECT_GT(Changed(before, after, area.GetTopLeft(), item.inside), pixels / 5)
            << "the window shows the map without the imported item";
    }
}

// The items a drawing's room at the map's corner holds: none of those imported far from it. A
// wall or a structure imported after the room went into the room (every imported item was placed
// as if it began at the map's origin) and was drawn only within its walls.
TEST_F(ImportedDungeonAreas, ItemsImportedAfterARoomGoWhereTheyBegin)
{
    Open();
    const wxString file = m_folder + "/after-room.svg";
    ASSERT_TRUE(wxFFile(file, "w").Write(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"500\">"
        "<path id=\"room\" d=\"M 0 0 h 200 v 150 h -200 z\"/>"
        "<path id=\"wall\" d=\"M 40 300 C 150 260 300 340 500 300\"/>"
        "<path id=\"structure\" d=\"M 300 350 h 150 v 100 h -150 z\"/>"
        "</svg>"));
    const size_t rooms = Items(ITEM_CLOSED_AREA).size(), walls = Items(ITEM_WALL).size(),
                 structures = Items(ITEM_STRUCTURE).size();
    ASSERT_TRUE(ImportIntoOpenMap(file, {ITEM_CLOSED_AREA, ITEM_WALL, ITEM_STRUCTURE})) << "the import made no step";
    ASSERT_EQ(Items(ITEM_CLOSED_AREA).size(), rooms + 1);
    EXPECT_EQ(Items(ITEM_WALL).size(), walls + 1) << "the wall is not among the map's own walls";
    EXPECT_EQ(Items(ITEM_STRUCTURE).size(), structures + 1) << "the structure is not among the map's own";
    std::vector<CItem*> inRoom;
    Items(ITEM_CLOSED_AREA).back()->GetAllChildrenVector(&inRoom);
    for (CItem* child : inRoom)
        ADD_FAILURE() << "the room holds an item of kind " << int(child->GetItemType()) << " imported outside it";
}

} // namespace
