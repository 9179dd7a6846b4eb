#pragma once
// A map drawn with the pointer in a shown frame (the creation tools, the simulator's clicks, a
// right click to finish), and the view's picture checked against drawing the whole document
// again: every item's cached bitmap made afresh, every landmass composed whole, the back buffer
// composed whole.
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include "DocumentBytes.h"
#include "FrameDriving.h"
#include "VltPaths.h"
#include "dialogs/overlays/ProjectionDlg.h"
#include "gdiplus/Gdiplus.h"
#include "items/landmass/LandmassItem.h"
#include "items/landmass/Shoreline.h"
#include "view/PropertiesEventRecord.h"
#include "view/ViewHost.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

namespace stale {

// The back buffer's pixels, row by row (premultiplied ARGB).
inline std::vector<std::uint32_t> Pixels(Gdiplus::Bitmap* bitmap, int* width = nullptr)
{
    std::vector<std::uint32_t> out;
    if (bitmap == nullptr)
        return out;
    const INT w = INT(bitmap->GetWidth()), h = INT(bitmap->GetHeight());
    if (width != nullptr)
        *width = w;
    Gdiplus::BitmapData data;
    const Gdiplus::Rect all(0, 0, w, h);
    if (bitmap->LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok)
        return out;
    for (INT y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(data.Scan0) +
                                                                std::ptrdiff_t(y) * data.Stride);
        out.insert(out.end(), row, row + w);
    }
    bitmap->UnlockBits(&data);
    return out;
}

// A picture read from the screen as pixels the view's pictures compare with (opaque ARGB).
inline std::vector<std::uint32_t> Pixels(const wxImage& image)
{
    std::vector<std::uint32_t> out;
    if (!image.IsOk())
        return out;
    const unsigned char* rgb = image.GetData();
    out.reserve(size_t(image.GetWidth()) * size_t(image.GetHeight()));
    for (size_t i = 0; i < size_t(image.GetWidth()) * size_t(image.GetHeight()); ++i)
        out.push_back(0xFF000000u | std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 |
                      rgb[3 * i + 2]);
    return out;
}

// How two pictures of the map differ: the pixels whose channels differ by more than the
// tolerance (anti-aliasing at a clip's edge), and the box that holds them.
struct Difference {
    long pixels = 0;
    int left = 0, top = 0, right = -1, bottom = -1;
    std::uint32_t shown = 0, fresh = 0;  // the first differing pixel in either picture
    std::string Text() const
    {
        if (pixels == 0)
            return "no pixel differs";
        char first[64];
        std::snprintf(first, sizeof first, " (first: %08X against %08X)", shown, fresh);
        return std::to_string(pixels) + " pixels differ, within (" + std::to_string(left) + ", " +
               std::to_string(top) + ") - (" + std::to_string(right) + ", " + std::to_string(bottom) + ")" + first;
    }
};

inline Difference Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                          int tolerance = 24)
{
    Difference d;
    if (a.size() != b.size() || width <= 0) {
        d.pixels = -1;
        return d;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        bool differs = false;
        for (int shift = 0; shift < 32 && !differs; shift += 8)
            differs = std::abs(int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF)) > tolerance;
        if (!differs)
            continue;
        const int x = int(i % size_t(width)), y = int(i / size_t(width));
        if (d.pixels == 0) {
            d.left = d.right = x;
            d.top = d.bottom = y;
            d.shown = a[i];
            d.fresh = b[i];
        }
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
        d.top = std::min(d.top, y);
        d.bottom = std::max(d.bottom, y);
        ++d.pixels;
    }
    return d;
}

// Writes the picture as <name>.png under $VLT_SHOT_DIR when it is set (to look at a failure).
inline void MaybeSave(const std::vector<std::uint32_t>& pixels, int width, const wxString& name)
{
    wxString folder;
    if (!wxGetEnv("VLT_SHOT_DIR", &folder) || folder.empty() || width <= 0 || pixels.empty())
        return;
    const int height = int(pixels.size() / size_t(width));
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    // Parameterised test names hold "/", which would name a folder that is not there.
    wxString file = name;
    file.Replace("/", "_");
    image.SaveFile(folder + "/" + file + ".png", wxBITMAP_TYPE_PNG);
}

// As Compare, where a pixel of either picture counts as differing only when no pixel of the other
// within `reach` pixels is within the tolerance of it: a line drawn a fraction of a pixel
// apart (an item's cached bitmap sits at whole pixels) differs in no pixel, a line missing or
// added does.
inline Difference CompareNear(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int width,
                              int tolerance = 40, int reach = 1)
{
    Difference d;
    if (a.size() != b.size() || width <= 0) {
        d.pixels = -1;
        return d;
    }
    const int height = int(a.size() / size_t(width));
    const auto close = [tolerance](std::uint32_t p, std::uint32_t q) {
        for (int shift = 0; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    const auto matched = [&](const std::vector<std::uint32_t>& from, const std::vector<std::uint32_t>& in, int x,
                             int y) {
        const std::uint32_t p = from[size_t(y) * size_t(width) + size_t(x)];
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int u = x + dx, v = y + dy;
                if (u >= 0 && v >= 0 && u < width && v < height && close(p, in[size_t(v) * size_t(width) + size_t(u)]))
                    return true;
            }
        return false;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * size_t(width) + size_t(x);
            if (close(a[i], b[i]) || (matched(a, b, x, y) && matched(b, a, x, y)))
                continue;
            if (d.pixels == 0) {
                d.left = d.right = x;
                d.top = d.bottom = y;
                d.shown = a[i];
                d.fresh = b[i];
            }
            d.left = std::min(d.left, x);
            d.right = std::max(d.right, x);
            d.top = std::min(d.top, y);
            d.bottom = std::max(d.bottom, y);
            ++d.pixels;
        }
    return d;
}

class Fixture : public MapFrameFixture
{
protected:
    // Map > Projection Options..., the type changed, OK, and Yes to the question; the messages
    // shown on the way, when asked for.
    void SwitchProjection(ProjectionType type, std::vector<wxString>* messages = nullptr)
    {
        DialogScript answer([&](wxDialog* dialog) {
            if (auto* projection = dynamic_cast<CProjectionDlg*>(dialog)) {
                CProjectionOptions edited = projection->GetProjectionOptions();
                edited.projectionType = type;
                projection->SetProjectionOptions(edited);
                return int(wxID_OK);
            }
            return int(wxID_YES);
        });
        Menu(8080);
        if (messages != nullptr)
            *messages = answer.messages;
        ASSERT_EQ(type, doc->DocVarsGetPointer()->m_projectionOptions.projectionType);
    }
    void Open(int width = 1000, int height = 800)
    {
        frame = MakeMapFrame();
        // room for the map beside the docked windows
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        PumpFor(100);
        doc = NewBlankMap(frame, width, height);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        // one map pixel to a screen pixel, the map's corner in the window's
        view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
    }
    // A shipped sample map opened from its file, shown at one map pixel to a screen pixel from
    // its corner.
    void OpenSample(const wxString& file) { OpenFile(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + file); }
    void OpenFile(const wxString& path)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        PumpFor(100);
        ShowOpened(path);
    }
    // The map file opened in the frame and shown at one map pixel to a screen pixel from its
    // corner; shown (if given) is done once it is scrolled there, before the view settles.
    void ShowOpened(const wxString& path, const std::function<void()>& shown = {})
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        doc = dynamic_cast<CVizOdirazaDoc*>(manager->CreateDocument(path, wxDOC_SILENT));
        ASSERT_NE(doc, nullptr) << path.utf8_str();
        view = dynamic_cast<CVLTView*>(manager->GetCurrentView());
        ASSERT_NE(view, nullptr);
        PumpUntil([this] { return view->IsInitialized(); });
        Settle();
        window = view->GetScrolledWindow();
        view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        if (shown)
            shown();
        PumpFor(100);
        Settle();
    }
    // The map shown closed as it stands (nothing asked) and the file opened and shown in its place.
    void ReopenFrom(const wxString& path, const std::function<void()>& shown = {})
    {
        doc->Modify(false);
        wxDocManager::GetDocumentManager()->CloseDocuments(true);
        Settle();
        ShowOpened(path, shown);
    }
    CLandmassItem* Base() { return doc->DocVarsGetPointer()->m_landmasses.front(); }
    std::vector<CItem*>& List(ItemType kind) { return Base()->lists[kind]; }

    wxPoint OnScreen(Gdiplus::PointF map)
    {
        const Gdiplus::PointF origin = view->ViewToMapCoordinates(Gdiplus::PointF(0, 0));
        const double z = view->GetZoom();
        return window->ClientToScreen(
            wxPoint(int(std::lround((map.X - origin.X) * z)), int(std::lround((map.Y - origin.Y) * z))));
    }
    // A key event as the map window receives it.
    void Key(wxEventType type, int code)
    {
        wxKeyEvent key(type);
        key.m_keyCode = code;
        key.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(key);
    }
    // Presses of the arrow key, as the map window receives them, and its release.
    void Nudge(int code, int presses)
    {
        window->SetFocus();
        for (int i = 0; i < presses; ++i)
            Key(wxEVT_KEY_DOWN, code);
        Key(wxEVT_KEY_UP, code);
        Settle(300);
    }
    // The pointer moved to the map point; when it was elsewhere, until the program has received
    // the move (on a busy machine the pointer is there well before its motion is handled).
    void MoveTo(Gdiplus::PointF map)
    {
        MovePointerUntilReceived(OnScreen(map));
        PumpFor(40);
    }
    void Click(Gdiplus::PointF map, wxMouseButton button = wxMOUSE_BTN_LEFT, int modifiers = 0)
    {
        MoveTo(map);
        wxUIActionSimulator sim;
        // a context menu, should one open, is closed again
        wxTimer escape;
        escape.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxUIActionSimulator().Char(WXK_ESCAPE); });
        if (modifiers & wxMOD_CONTROL)
            sim.KeyDown(WXK_CONTROL);
        if (button == wxMOUSE_BTN_RIGHT) {
            escape.StartOnce(400);
            sim.MouseClick(button);
            PumpFor(500);
        } else {
            LeftClickAndSettle();
        }
        if (modifiers & wxMOD_CONTROL)
            sim.KeyUp(WXK_CONTROL);
        escape.Stop();
        PumpFor(30);
    }
    // A press here, moves to there and a release, as a user drags.
    void Drag(Gdiplus::PointF from, Gdiplus::PointF to, int steps = 6)
    {
        MoveTo(from);
        wxUIActionSimulator sim;
        sim.MouseDown();
        PumpFor(60);
        for (int i = 1; i <= steps; ++i) {
            const float t = float(i) / float(steps);
            const wxPoint screen = OnScreen(Gdiplus::PointF(from.X + (to.X - from.X) * t, from.Y + (to.Y - from.Y) * t));
            sim.MouseMove(screen);
            PumpUntil([&] { return wxGetMousePosition() == screen; }, 2000);
            PumpFor(30);
        }
        sim.MouseUp();
        PumpFor(100);
        Settle();
    }
    // The tool chosen as from its tool bar, its pen the straight line.
    // With kDefaults the tool keeps the settings a new user finds.
    static constexpr int kDefaults = -1;
    CToolSettings* Choose(ToolSubType tool, int pen = PEN_LINE)
    {
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
        PumpFor(50);
        CToolSettings* settings = WithPen(tool, pen);
        window->SetFocus();
        return settings;
    }
    // The tool's settings with the pen given and nothing that joins, follows or snaps; with
    // kDefaults as they are.
    CToolSettings* WithPen(ToolSubType tool, int pen)
    {
        CToolSettings* settings = GetViewHost().tools.Of(tool);
        if (settings != nullptr && pen != kDefaults) {
            settings->PenType = MapPenType(pen);
            settings->Merge = false;
            settings->DrawMode = 0;
            settings->Following = false;
            settings->SnapToEdge = false;
        }
        return settings;
    }
    // What a properties panel does: the record sent to the frame with the selected ids (the
    // caller waits as its steps need).
    void SendRecord(CItemProperties& record)
    {
        std::vector<int> ids = view->GetVectorSelectedIDs();
        CPropertiesRecordRef ref(&record);
        wxCommandEvent event(UWM_PROPERTIES_CHANGE, 0);
        event.SetInt(int(record.GetItemType()));
        event.SetEventObject(&ref);
        event.SetClientData(&ids);
        frame->GetEventHandler()->ProcessEvent(event);
    }
    // Clicks the points with the tool and finishes with a right click on the last one.
    void Draw(ToolSubType tool, const std::vector<Gdiplus::PointF>& points, int pen = PEN_LINE)
    {
        Choose(tool, pen);
        for (const Gdiplus::PointF& p : points)
            Click(p);
        Click(points.back(), wxMOUSE_BTN_RIGHT);
    }
    // A rectangle drawn with the room tool's polygon, closed on its first corner: the room made
    // (the last of the closed areas), or null.
    CItem* DrawSquareRoom(const Gdiplus::RectF& box)
    {
        CToolSettings* room = Choose(TOOL_ROOM);
        room->ShapeKind = 3;
        const Gdiplus::PointF corners[] = {Gdiplus::PointF(box.X, box.Y), Gdiplus::PointF(box.GetRight(), box.Y),
                                           Gdiplus::PointF(box.GetRight(), box.GetBottom()),
                                           Gdiplus::PointF(box.X, box.GetBottom())};
        for (const Gdiplus::PointF& p : corners)
            Click(p);
        Click(corners[0]);
        PumpFor(200);
        return List(ITEM_CLOSED_AREA).empty() ? nullptr : List(ITEM_CLOSED_AREA).back();
    }
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(100);
        Settle();
    }
    // Two edits of a panel made one after the other, the map's bytes before, after the first and
    // after both: with a click on the item between they are two undo steps, else one. Undo and
    // Redo walk the map through them, and the map is left as it was before both.
    void UndoAndRedoTwoEdits(bool clickBetween, const std::vector<std::uint8_t>& before,
                             const std::vector<std::uint8_t>& first, const std::vector<std::uint8_t>& both)
    {
        const auto bytes = [&] { return DocumentBytes(doc->DocVarsGetPointer()); };
        Menu(8023);
        if (clickBetween) {
            EXPECT_TRUE(bytes() == first) << "the first Undo keeps the first edit";
            Menu(8023);
        }
        EXPECT_TRUE(bytes() == before) << "Undo takes back both edits";
        Menu(8024);
        if (clickBetween) {
            EXPECT_TRUE(bytes() == first) << "the first Redo gives the first edit alone";
            Menu(8024);
        }
        EXPECT_TRUE(bytes() == both) << "Redo gives both edits again";
        // the item as it was, for the edits of a next pass to change it again
        Menu(8023);
        if (clickBetween)
            Menu(8023);
        ASSERT_TRUE(bytes() == before) << "the edits undone again";
    }

    // What the view shows now (the back buffer once the pending paint ran), against what drawing
    // the whole document again shows. The view is left drawn afresh. With near, a pixel that a
    // neighbour in the other picture matches does not count (a shadow's edge cut a little
    // otherwise by the changed rectangle's clip).
    // The shoreline's rings, drawn again on their own thread after a step, ready and composed
    // (the view leaves them out while they are drawn, then paints the whole window again).
    void SettleShoreline()
    {
        CShoreline* shore = doc->DocVarsGetPointer()->m_shoreline.get();
        if (shore == nullptr)
            return;
        const wxLongLong end = wxGetLocalTimeMillis() + 5000;
        int count = -1;
        while (wxGetLocalTimeMillis() < end && (shore->IsBusy() || count != shore->GetRenderCount())) {
            count = shore->GetRenderCount();
            PumpFor(3 * CShoreline::kPollMilliseconds);
            Settle();
        }
    }
    // What the view shows once the paints pending have run and the shoreline is through, nothing
    // drawn again.
    std::vector<std::uint32_t> ShownNow(int* width = nullptr)
    {
        window->Update();
        Settle();
        SettleShoreline();
        window->Update();
        Settle();
        return Pixels(view->GetViewBitmap(), width);
    }
    // The back buffer drawn again from the document: every item's cached bitmap made afresh,
    // every landmass composed whole, the back buffer composed whole.
    std::vector<std::uint32_t> FullRender(int* width = nullptr)
    {
        view->ReRenderAll(view->GetOversizedMapBounds(), true, true, nullptr, UNDO_ACTION_NONE, UNDO_TARGET_NONE);
        // (a re-render over the map's bounds composes through the children's boxes: an empty
        // rectangle composes every child)
        for (CLandmassItem* landmass : doc->DocVarsGetPointer()->m_landmasses)
            landmass->PreRenderCombined(false, wxString(), Gdiplus::RectF(0, 0, 0, 0), false);
        view->TriggerScreenUpdate(SCREEN_UPDATE_FULL, nullptr, Gdiplus::PointF(-1, -1));
        Settle();
        return Pixels(view->GetViewBitmap(), width);
    }
    // tolerance: how far a channel may differ in a pixel that counts as the same.
    Difference AgainstFullRender(bool near = false, int tolerance = 24)
    {
        int width = 0;
        const std::vector<std::uint32_t> shown = ShownNow(&width);
        const std::vector<std::uint32_t> fresh = FullRender();
        Difference d = near ? CompareNear(shown, fresh, width, tolerance, 1) : Compare(shown, fresh, width, tolerance);
        if (d.pixels != 0) {
            wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            name.Replace("/", "-");
            MaybeSave(shown, width, name + "-shown");
            MaybeSave(fresh, width, name + "-fresh");
        }
        if (shown.empty())
            d.pixels = -1;
        return d;
    }

    // The window against a full re-render at 100, 150 and 300 %, each a failure of its own under
    // the step's name; back at 100 % after.
    void AgainstFullRenderAtEveryZoom(const char* step)
    {
        for (double zoom : {1.0, 1.5, 3.0}) {
            SCOPED_TRACE(::testing::Message() << step << " at " << zoom * 100 << " %");
            view->ZoomTo(Gdiplus::PointF(0, 0), zoom);
            view->SetScrollPosition(wxPoint(0, 0));
            PumpFor(100);
            Settle();
            const Difference d = AgainstFullRender();
            EXPECT_EQ(d.pixels, 0) << d.Text();
        }
        view->ZoomTo(Gdiplus::PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
    }

    // The map saved as stem.vlt and stem.vltx, closed and opened again from each: the reopened
    // map holds what was saved and shows the picture shown before; opened runs after that on
    // each reopened map (its own checks).
    void ExpectSavedAndReopenedInBothForms(const std::string& stem, const std::function<void()>& opened = {})
    {
        int width = 0;
        const std::vector<std::uint32_t> picture = Pixels(view->GetViewBitmap(), &width);
        const std::vector<std::uint8_t> saved = FileFormBytes(doc->DocVarsGetPointer());
        for (const std::string& name : {stem + ".vlt", stem + ".vltx"}) {
            SCOPED_TRACE(name);
            const wxString file = m_folder + "/" + name;
            ASSERT_TRUE(doc->OnSaveDocument(file));
            wxDocManager::GetDocumentManager()->CloseDocuments(true);
            Settle();
            ShowOpened(file);
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(FileFormBytes(doc->DocVarsGetPointer()) == saved) << "the reopened map differs from the saved one";
            int w = 0;
            const std::vector<std::uint32_t> again = Pixels(view->GetViewBitmap(), &w);
            ASSERT_EQ(w, width);
            const Difference d = Compare(again, picture, width);
            EXPECT_EQ(d.pixels, 0) << d.Text();
            if (opened)
                opened();
        }
    }

    // The whole map drawn straight from the document at 100 %, as an export draws it (no cached
    // bitmap taking part); empty when the drawing fails.
    std::vector<std::uint32_t> ExportedPixels()
    {
        const wxSize size = view->GetMapSize();
        Gdiplus::Bitmap direct(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Gdiplus::Graphics graphics(&direct);
            graphics.Clear(Gdiplus::Color(0u));
            if (!view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false))
                return {};
        }
        return Pixels(&direct);
    }

    // What the view shows now against the whole map drawn straight from the document, as an
    // export draws it (no cached bitmap taking part).
    Difference AgainstDirectRender()
    {
        int width = 0;
        const std::vector<std::uint32_t> shown = ShownNow(&width);
        const std::vector<std::uint32_t> drawn = ExportedPixels();
        Difference d = CompareNear(shown, drawn, width);
        if (shown.empty())
            d.pixels = -1;
        if (d.pixels != 0) {
            const wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            MaybeSave(shown, width, name + "-shown");
            MaybeSave(drawn, width, name + "-direct");
        }
        return d;
    }

    // The map window as the screen shows it once two reads a while apart agree (none when they
    // never do).
    wxImage MapOnScreen()
    {
        const wxRect area(window->GetScreenPosition(), window->GetClientSize());
        wxImage last;
        for (int attempt = 0; attempt < 30; ++attempt) {
            window->Update();
            Settle();
            PumpFor(60);
            if (viewtest::IsCoveredByOthers(area))
                continue;
            wxImage image = viewtest::ReadScreen(area);
            if (last.IsOk() && viewtest::DifferingPixels(image, last) == 0)
                return image;
            last = image;
        }
        return wxImage();
    }

    RecordingFrame* frame = nullptr;
    CVizOdirazaDoc* doc = nullptr;
    CVLTView* view = nullptr;
    wxWindow* window = nullptr;
};

// Pointer input as exact synthesized event sequences (fast, no waiting for the X server), the
// tools chosen and the panels' records sent as the frame receives them.
class Synthesized : public Fixture
{
protected:
    // The map saved to the path, as the file holds it (the binary form for ".vlt").
    std::string Saved(const wxString& path)
    {
        EXPECT_TRUE(doc->DoSaveDocument(path)) << path.utf8_str();
        wxFFile file(path, "rb");
        std::string bytes(file.IsOpened() ? size_t(file.Length()) : 0, '\0');
        EXPECT_TRUE(file.IsOpened() && file.Read(bytes.data(), bytes.size()) == bytes.size()) << path.utf8_str();
        return bytes;
    }
    // The document as a file of the binary form (what an undo must give back).
    std::string Bytes() { return Saved(m_folder + "/now.vlt"); }
    // The window against a full re-render, to the pixel, after the step named.
    void Check(const std::string& step)
    {
        const Difference d = AgainstFullRender(true);
        EXPECT_EQ(d.pixels, 0) << step << ": " << d.Text();
    }
    // A new map of 1,000 x 800 in a frame that is the program's main frame, as in the program (the
    // panels send to it, a tower finds its wall through it, a map takes its textures from it),
    // shown at the zoom from the map's corner.
    void OpenBlankMap(double zoom = 1.0)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        PumpFor(100);
        doc = NewBlankMap(frame, 1000, 800);
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(wxDocManager::GetDocumentManager()->GetCurrentView());
        ASSERT_NE(view, nullptr);
        window = view->GetScrolledWindow();
        view->ZoomTo(Gdiplus::PointF(0, 0), zoom);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(100);
        Settle();
    }
    void Mouse(wxEventType type, Gdiplus::PointF map, bool left, bool right = false, bool control = false)
    {
        const wxPoint at = window->ScreenToClient(OnScreen(map));
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetLeftDown(left);
        event.SetRightDown(right);
        event.SetControlDown(control);
        event.SetEventObject(window);
        event.SetId(window->GetId());
        window->GetEventHandler()->ProcessEvent(event);
    }
    void Tap(Gdiplus::PointF p, bool control = false)
    {
        Mouse(wxEVT_MOTION, p, false, false, control);
        Mouse(wxEVT_LEFT_DOWN, p, true, false, control);
        Mouse(wxEVT_LEFT_UP, p, false, false, control);
        Settle(200);
    }
    void Finish(Gdiplus::PointF p)
    {
        Mouse(wxEVT_RIGHT_DOWN, p, false, true);
        Mouse(wxEVT_RIGHT_UP, p, false);
        Settle(500);
    }
    // An open path of two clicks (the pointer passing the middle point between them), finished
    // with a right click on the last.
    void ClickPath(Gdiplus::PointF from, Gdiplus::PointF via, Gdiplus::PointF to)
    {
        Tap(from);
        Mouse(wxEVT_MOTION, via, false);
        Tap(to);
        Finish(to);
    }
    // A drag of the pointer through the points, the button held.
    void DragThrough(const std::vector<Gdiplus::PointF>& points)
    {
        Mouse(wxEVT_MOTION, points.front(), false);
        Mouse(wxEVT_LEFT_DOWN, points.front(), true);
        for (size_t i = 1; i < points.size(); ++i)
            Mouse(wxEVT_MOTION, points[i], true);
        Mouse(wxEVT_LEFT_UP, points.back(), false);
        Settle(300);
    }
    // The one selected item turned by its rotate handle by the degrees.
    void TurnByHandle(CItem* item, double degrees)
    {
        const double csf = window->GetContentScaleFactor();
        const Gdiplus::PointF handle = item->boundingBox.GetRotateHandleCenter(1.0, csf / view->GetZoom());
        const Gdiplus::PointF c = item->FindCentroid(nullptr);
        const double radius = std::hypot(handle.X - c.X, handle.Y - c.Y);
        const double start = std::atan2(handle.Y - c.Y, handle.X - c.X);
        std::vector<Gdiplus::PointF> around;
        for (int i = 0; i <= 3; ++i) {
            const double a = start + degrees * i / 3 / 57.29577951308232;
            around.emplace_back(float(c.X + radius * std::cos(a)), float(c.Y + radius * std::sin(a)));
        }
        DragThrough(around);
    }
    void Pull(Gdiplus::PointF from, Gdiplus::PointF to)
    {
        Mouse(wxEVT_MOTION, from, false);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        for (int i = 1; i <= 4; ++i)
            Mouse(wxEVT_MOTION,
                  Gdiplus::PointF(from.X + (to.X - from.X) * i / 4, from.Y + (to.Y - from.Y) * i / 4), true);
        Mouse(wxEVT_LEFT_UP, to, false);
        Settle(300);
    }
    // The tool chosen as from its tool bar, without waiting beyond what it queued.
    CToolSettings* Use(ToolSubType tool, int pen)
    {
        frame->ToolSelection(tool, TOOL_TYPE_CREATE, true, false);
        Settle(200);
        return WithPen(tool, pen);
    }
    void Step(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(event);
        Settle(300);
    }
    void Send(CItemProperties& record)
    {
        SendRecord(record);
        Settle(300);
    }
    // Every item of the map, on every landmass and inside their items.
    std::vector<CItem*> AllItems()
    {
        std::vector<CItem*> all;
        for (CLandmassItem* land : doc->DocVarsGetPointer()->m_landmasses)
            land->GetAllChildrenVector(&all);
        return all;
    }
};

// A shipped sample opened in a main frame of 1900 x 1060, tools chosen as the palette chooses
// them, and the node of an item's path nearest a point (the points tool's drags start there).
class SampleNodes : public Synthesized
{
protected:
    void OpenSampleAsMain(const char* file)
    {
        frame = MakeMapFrame();
        frame->SetSize(wxRect(0, 0, 1900, 1060));
        BecomeMainFrame(frame);
        PumpFor(100);
        ShowOpened(wxString(VLT_RESOURCES_DIR) + "/Sample Maps/" + file);
    }
    void Tool(ToolSubType tool)
    {
        frame->ToolSelection(tool, TOOL_TYPE_EDIT, true, false);
        Settle(200);
    }
    static Gdiplus::PointF NearestNode(CItem* item, Gdiplus::PointF near)
    {
        Gdiplus::GraphicsPath* path = item->GetItemPath();
        std::vector<Gdiplus::PointF> points(size_t(path->GetPointCount()));
        path->GetPathPoints(points.data(), INT(points.size()));
        Gdiplus::PointF best = points.front();
        double bestDistance = std::numeric_limits<double>::max();
        for (const Gdiplus::PointF& p : points) {
            const double d = std::hypot(p.X - near.X, p.Y - near.Y);
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }
    // The map window on the screen against the screen once the whole map was drawn again and the
    // whole window painted from it (-1 pixels when either read failed); both pictures are saved
    // under $VLT_SHOT_DIR when they differ.
    Difference ScreenAgainstFullRender()
    {
        PumpFor(100);
        Settle();
        const wxImage shown = MapOnScreen();
        FullRender();
        window->Refresh(false);
        window->Update();
        const wxImage fresh = MapOnScreen();
        Difference d;
        d.pixels = -1;
        if (!shown.IsOk() || !fresh.IsOk() || shown.GetSize() != fresh.GetSize())
            return d;
        const std::vector<std::uint32_t> a = Pixels(shown), b = Pixels(fresh);
        d = CompareNear(a, b, shown.GetWidth());
        if (d.pixels != 0) {
            const wxString name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            MaybeSave(a, shown.GetWidth(), name + "-screen");
            MaybeSave(b, shown.GetWidth(), name + "-screen-fresh");
        }
        return d;
    }
};

} // namespace stale
