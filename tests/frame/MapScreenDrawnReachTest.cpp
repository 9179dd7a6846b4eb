// Maps written with many features and labels whose drawing reaches past what they record (seeded):
// single features without their art library (they record no size) and with it (scaled, turned,
// with shadows), labels of several faces, italic, turned, with wide text outlines (mitred points
// past the letters). Random edits through the view beside and on them (arrow moves of what a
// small box selects, property changes, undos, redos): after each, the view shows what a full
// re-render shows.
#include <array>
#include <map>
#include <memory>
#include <random>
#include "MixedMapFixture.h"
#include "items/art/TileImageList.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/RegionProperties.h"
#include "windows/LayersTreeEvents.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
}

using namespace Gdiplus;

namespace {

// A four-cornered island on the map, its coast through the corners.
CLandmassItem* AddIsland(CVizOdirazaDoc& doc, const std::array<PointF, 4>& corners)
{
    auto* island = new CLandmassItem();
    GraphicsPath coast, click;
    coast.AddLines(corners.data(), 4);
    coast.CloseFigure();
    click.AddLines(corners.data(), 4);
    click.CloseFigure();
    island->SetBothItemPaths(&coast, &click);
    island->startingPoint = corners[0];
    island->SetItemID(CItem::GetNewUniqueID());
    doc.DocVarsGetPointer()->m_landmasses.push_back(island);
    return island;
}

class ScreenDrawnReach : public stale::MixedMapFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    static CLabelItem* NewLabel(const wxString& text, int size, PointF at, int outline)
    {
        auto* label = new CLabelItem();
        label->SetText(text);
        label->properties.m_font.SetSize(size);
        label->properties.m_textOutline.SetShow(outline > 0);
        label->properties.m_textOutline.SetSize(std::max(outline, 1));
        label->SetPosition(at, true);
        label->SetItemID(CItem::GetNewUniqueID());
        return label;
    }
    // A label whose text runs along the guide, as the label tool draws one.
    static CLabelItem* NewPathLabel(const wxString& text, int size, const std::vector<PointF>& guide, int outline)
    {
        auto* label = new CLabelItem();
        CLabelToolSettings settings;
        settings.LabelKind = LABEL_TYPE_PATH;
        settings.PenType = PEN_LINE;
        label->SetToolSettings(&settings);
        label->properties.m_font.SetSize(size);
        label->properties.m_textOutline.SetShow(outline > 0);
        label->properties.m_textOutline.SetSize(std::max(outline, 1));
        for (PointF p : guide)
            label->AddPoint(p);
        label->SetLabelPathFinished();
        label->SetText(text);
        label->SetItemID(CItem::GetNewUniqueID());
        return label;
    }
    static CFeatureItem* NewFeature(CVizOdirazaDoc& doc, PointF at, double scale, int shadow)
    {
        auto* feature = new CFeatureItem();
        feature->SetFeatureType(FEATURE_TYPE_SINGLE);
        feature->SetProperties(&doc.m_defaultFeature);
        feature->properties.m_scale = scale;
        feature->properties.m_stroke.SetShow(shadow > 0);
        feature->properties.m_stroke.SetSize(std::max(shadow, 1));
        feature->SetPosition(at, false);
        feature->SetItemID(CItem::GetNewUniqueID());
        return feature;
    }
    wxString WriteReachingMap(unsigned seed)
    {
        CTileImageList* library = frame->GetFeatureImageList();
        if (library->GetCount() == 0)
            library->AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Features/Zovud Uzudazo Dediz/Other Symbols");
        std::mt19937 random(seed);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        const auto place = [&](int margin) { return PointF(float(pick(10, 900 - margin)), float(pick(10, 700 - margin))); };
        static const wchar_t* faces[] = {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"};
        static const wchar_t* names[] = {L"Wavy Maw", L"Kettle Cross", L"AVMW", L"Highmoor", L"Vif Tarn"};
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 800));
        for (int i = 0; i < 90; ++i) {
            const PointF at = place(80);
            mixedmap::AddRegion(base, RectF(at.X, at.Y, float(pick(12, 70)), float(pick(12, 70))));
        }
        for (int i = 0; i < 60; ++i) {
            CFeatureItem* feature = NewFeature(doc, place(140), pick(0, 3) == 0 ? 1.0 : 0.5 + 0.25 * pick(0, 8),
                                               pick(0, 2) == 0 ? pick(1, 8) : 0);
            if (pick(0, 2) > 0) {
                // written with its library: it records its art's size
                feature->SetImageList(library);
                CFeatureProperties record = feature->properties;
                feature->SetProperties(&record);
            }
            if (pick(0, 2) == 0)
                feature->SetRotationAngle(pick(1, 359));
            base->GetItemArrayForItem(ITEM_FEATURE)->push_back(feature);
        }
        for (int i = 0; i < 60; ++i) {
            CLabelItem* label = NewLabel(names[pick(0, 4)], pick(10, 40), place(200), pick(0, 1) == 0 ? pick(1, 10) : 0);
            label->properties.m_font.SetFace(faces[pick(0, 3)]);
            label->properties.m_font.SetItalic(pick(0, 2) == 0);
            if (pick(0, 3) == 0)
                label->SetRotationAngle(pick(1, 359));
            label->SetText(label->GetText());
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        const wxString path = m_folder + wxString::Format("/reaching-%u.vlt", seed);
        if (!doc.DoSaveDocument(path))
            ADD_FAILURE() << "not saved: " << path;
        return path;
    }
    // One edit of the selected label by the draw what (4 to 11): a delete, an arrow move or a
    // text outline change; what it was.
    std::string EditSelectedLabel(int what, std::mt19937& random)
    {
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        if (what < 6) {
            Menu(8030);
            return "delete";
        }
        if (what < 9) {
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            Nudge(arrows[pick(0, 3)], pick(1, 6));
            return "an arrow move";
        }
        ChangeSelected(random);
        return "a text outline change";
    }
    // A change a user makes in the selected item's panel: a region's fill colour, a label's text
    // outline or a feature's shadow.
    void ChangeSelected(std::mt19937& random)
    {
        CItem* selected = view->GetFirstSelectedItem();
        if (selected == nullptr || selected->GetProperties() == nullptr)
            return;
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        std::unique_ptr<CItemProperties> record(selected->GetProperties()->Clone());
        if (auto* region = dynamic_cast<CRegionProperties*>(record.get()))
            region->m_fill.SetColor(Color(255, BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255))));
        else if (auto* label = dynamic_cast<CLabelProperties*>(record.get())) {
            label->m_textOutline.SetShow(true);
            label->m_textOutline.SetSize(pick(1, 12));
        } else if (auto* feature = dynamic_cast<CFeatureProperties*>(record.get())) {
            feature->m_stroke.SetShow(true);
            feature->m_stroke.SetSize(pick(1, 10));
        } else
            return;
        SendRecord(*record);
        Settle();
    }
    // Opens the map and reads the window over the whole of it, at one screen pixel to a map pixel
    // and zoomed in to two: every pixel of ink the export at one map pixel to a pixel draws (at
    // least that many of them) shows in the window.
    void ExpectShownAsExported(const wxString& path, const wxString& name, long least = 20000)
    {
        OpenFile(path);
        ASSERT_FALSE(HasFatalFailure());
        const wxSize size = view->GetMapSize();
        Bitmap direct(size.GetWidth(), size.GetHeight(), PixelFormat32bppPARGB);
        {
            Graphics graphics(&direct);
            graphics.Clear(Color(0u));
            view->RenderMap(&graphics, 1.0, ~0ULL, true, "png", nullptr, false);
        }
        const std::vector<std::uint32_t> drawn = stale::Pixels(&direct);
        const int mapWidth = size.GetWidth(), mapHeight = size.GetHeight();
        ASSERT_EQ(drawn.size(), size_t(mapWidth) * size_t(mapHeight));
        const std::uint32_t bare = drawn.back();
        const auto far = [](std::uint32_t p, std::uint32_t q, int by) {
            for (int shift = 0; shift < 32; shift += 8)
                if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > by)
                    return true;
            return false;
        };
        for (const int zoom : {1, 2}) {
            view->ZoomTo(PointF(0, 0), zoom);
            PumpFor(100);
            Settle();
            ASSERT_EQ(view->GetZoom(), double(zoom));
            // Ink the export draws that the window leaves as the bare map, with nothing drawn within a
            // map pixel of where it lies (a cached picture drawn at a fraction of a pixel softens its
            // edges, which counts as drawn), read from the screen with the window scrolled over the
            // whole map.
            std::vector<bool> seen(drawn.size(), false);
            long missing = 0, checked = 0;
            const wxSize client = window->GetClientSize();
            for (int top = 0; top < mapHeight * zoom; top += client.GetHeight() / 2)
                for (int left = 0; left < mapWidth * zoom; left += client.GetWidth() / 2) {
                    view->SetScrollPosition(wxPoint(left, top));
                    window->Refresh();
                    window->Update();
                    Settle();
                    const wxRect area(window->ClientToScreen(wxPoint(0, 0)), client);
                    ASSERT_FALSE(viewtest::IsCoveredByOthers(area));
                    const wxImage screen = viewtest::ReadScreen(area);
                    ASSERT_TRUE(screen.IsOk());
                    // the window pixel under the centre of a map pixel, when it lies in the window
                    const PointF origin = view->ViewToMapCoordinates(PointF(0, 0));
                    const auto shownAt = [&](int x, int y, std::uint32_t* p) {
                        const wxPoint at(int(std::floor((double(x) + 0.5 - origin.X) * zoom)),
                                         int(std::floor((double(y) + 0.5 - origin.Y) * zoom)));
                        if (at.x < 0 || at.y < 0 || at.x >= area.width || at.y >= area.height)
                            return false;
                        *p = 0xFF000000u | std::uint32_t(screen.GetRed(at.x, at.y)) << 16 |
                             std::uint32_t(screen.GetGreen(at.x, at.y)) << 8 | screen.GetBlue(at.x, at.y);
                        return true;
                    };
                    for (int y = 1; y + 1 < mapHeight; ++y)
                        for (int x = 1; x + 1 < mapWidth; ++x) {
                            const size_t at = size_t(y) * size_t(mapWidth) + size_t(x);
                            std::uint32_t p = 0;
                            if (seen[at] || !far(drawn[at], bare, 60) || !shownAt(x - 1, y - 1, &p) ||
                                !shownAt(x + 1, y + 1, &p))
                                continue;
                            seen[at] = true;
                            ++checked;
                            bool inked = false;
                            for (int v = y - 1; v <= y + 1 && !inked; ++v)
                                for (int u = x - 1; u <= x + 1 && !inked; ++u)
                                    inked = shownAt(u, v, &p) && far(p, bare, 24);
                            missing += inked ? 0 : 1;
                        }
                    if (missing != 0) {
                        std::vector<std::uint32_t> shown(size_t(area.width) * size_t(area.height));
                        for (size_t i = 0; i < shown.size(); ++i) {
                            const unsigned char* rgb = screen.GetData() + 3 * i;
                            shown[i] = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
                        }
                        stale::MaybeSave(shown, area.width,
                                         wxString::Format("%s-shown-%d-%d-%d", name, zoom, left, top));
                    }
                }
            EXPECT_GT(checked, least) << "zoom " << zoom << ": ink looked at";
            EXPECT_EQ(missing, 0) << "zoom " << zoom << ": pixels of letters and outlines the window leaves out";
            if (missing != 0)
                stale::MaybeSave(drawn, mapWidth, name + "-exported");
        }
    }
};

TEST_P(ScreenDrawnReach, RandomEditsShowAsAFullReRender)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    const wxString path = WriteReachingMap(GetParam());
    ShowOpened(path, [this] { frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false); });
    ASSERT_FALSE(HasFatalFailure());
    size_t bare = 0;
    for (CItem* item : List(ITEM_FEATURE))
        bare += item->GetBounds(false).Width == 0.0f ? 1 : 0;
    ASSERT_GT(bare, 5u) << "features that record no size";
    ASSERT_LT(bare, List(ITEM_FEATURE).size() - 5) << "features that record their art's size";
    ASSERT_EQ(AgainstFullRender(false, 0).pixels, 0);
    std::mt19937 random(GetParam());
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<CItem*> items;
    int failures = 0, moved = 0, changed = 0, done = 0, back = 0;
    for (int step = 0; step < 60 && failures < 4; ++step) {
        const int what = pick(0, 9);
        std::string did;
        if (what < 2 && done > 0) {
            Menu(8023);
            --done;
            ++back;
            did = "undo";
        } else if (what < 3 && back > 0) {
            Menu(8024);
            --back;
            ++done;
            did = "redo";
        } else {
            items.clear();
            Base()->GetAllChildrenVector(&items);
            CItem* item = items[size_t(pick(0, int(items.size()) - 1))];
            RectF box = item->GetRotatedBounds();
            box.Inflate(2, 2);
            if (box.Width <= 4 || box.Height <= 4)
                continue;
            SelectIn(box);
            if (!view->IsItemSelected())
                continue;
            if (what < 7) {
                static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                Nudge(arrows[pick(0, 3)], pick(1, 4));
                did = "an arrow move";
                ++moved;
            } else {
                ChangeSelected(random);
                did = "a property change";
                ++changed;
            }
            ++done;
            back = 0;
        }
        const stale::Difference d = AgainstFullRender();
        failures += d.pixels != 0 ? 1 : 0;
        EXPECT_EQ(d.pixels, 0) << "step " << step << ", " << did << ": " << d.Text();
    }
    EXPECT_GT(moved, 10);
    EXPECT_GT(changed, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenDrawnReach, ::testing::Values(1u, 2u, 3u));

// Labels whose letters draw past their bounds (wide text outlines with mitred points, italics, a
// last "f"), some turned, among regions: random edits of one label at a time (arrow moves,
// deletes, hiding and showing it as its eye in the layers window does, text outline changes,
// undos and redos) show what a full re-render shows after each step.
TEST_P(ScreenDrawnReach, LabelEditsLeaveNoInkBehind)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    std::mt19937 random(GetParam());
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    wxString path;
    {
        static const wchar_t* faces[] = {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"};
        static const wchar_t* names[] = {L"Cliff", L"Wavy Elf", L"AVMW", L"Kettle Reef", L"Vif Tarn"};
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 800));
        for (int i = 0; i < 40; ++i)
            mixedmap::AddRegion(base, RectF(float(pick(10, 900)), float(pick(10, 700)), float(pick(12, 70)),
                                            float(pick(12, 70))));
        for (int i = 0; i < 50; ++i) {
            CLabelItem* label = NewLabel(names[pick(0, 4)], pick(12, 44),
                                         PointF(float(pick(20, 800)), float(pick(20, 700))), pick(0, 3) == 0 ? 0 : pick(3, 12));
            label->properties.m_font.SetFace(faces[pick(0, 3)]);
            label->properties.m_font.SetItalic(pick(0, 1) == 0);
            if (pick(0, 3) == 0)
                label->SetRotationAngle(pick(1, 359));
            label->SetText(label->GetText());
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        path = m_folder + wxString::Format("/labels-%u.vlt", GetParam());
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    ShowOpened(path, [this] { frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(AgainstFullRender(false, 0).pixels, 0);
    size_t reaching = 0;
    for (CItem* label : List(ITEM_LABEL)) {
        const RectF bounds = label->GetRotatedBounds(), reach = static_cast<CLabelItem*>(label)->GetDrawnReach();
        reaching += reach.Width > bounds.Width + 4 && reach.Height > bounds.Height + 4 ? 1 : 0;
    }
    ASSERT_GT(reaching, 20u) << "labels whose letters draw well past their bounds";
    // A label's eye in the layers window: what the window sends the frame when it is clicked.
    const auto eye = [&](size_t at, bool visible) {
        CLayersItem entry;
        entry.SetLandmassPosition(0);
        entry.SetParentPosition(-1);
        entry.SetSecondParentPosition(-1);
        entry.SetParentItemType(ITEM_NONE);
        entry.SetItemPosition(int(at));
        entry.SetItemType(ITEM_LABEL);
        entry.SetRootType(LAYER_ROOT_NONE);
        entry.SetVisible(visible);
        wxCommandEvent event(UWM_LAYERS_VISIBLE_CHANGE, 0);
        event.SetInt(1);
        event.SetClientData(new CLayersItem(entry));
        frame->GetEventHandler()->ProcessEvent(event);
        PumpFor(50);
        Settle();
    };
    int failures = 0, done = 0, back = 0;
    std::map<std::string, int> kinds;
    for (int step = 0, tries = 0; step < 60 && tries < 400 && failures < 4; ++tries) {
        const int what = pick(0, 11);
        std::string did;
        std::vector<CItem*>& labels = List(ITEM_LABEL);
        if (what < 2 && done > 0) {
            Menu(8023);
            --done;
            ++back;
            did = "undo";
        } else if (what < 3 && back > 0) {
            Menu(8024);
            --back;
            ++done;
            did = "redo";
        } else if (what < 4 && !labels.empty()) {
            const size_t at = size_t(pick(0, int(labels.size()) - 1));
            const bool shown = labels[at]->GetVisibility();
            eye(at, !shown);
            did = shown ? "hide" : "show";
            ++done;
            back = 0;
        } else {
            if (labels.empty())
                break;
            CItem* label = labels[size_t(pick(0, int(labels.size()) - 1))];
            if (!label->GetVisibility())
                continue;
            RectF box = label->GetRotatedBounds();
            box.Inflate(2, 2);
            SelectIn(box);
            if (!label->IsSelected())
                continue;
            did = EditSelectedLabel(what, random);
            ++done;
            back = 0;
        }
        ++kinds[did];
        const stale::Difference d = AgainstFullRender();
        failures += d.pixels != 0 ? 1 : 0;
        EXPECT_EQ(d.pixels, 0) << "step " << step << ", " << did << ": " << d.Text();
        ++step;
    }
    for (const char* kind : {"delete", "an arrow move", "a text outline change", "undo"})
        EXPECT_GT(kinds[kind], 2) << kind;
    EXPECT_GT(kinds["hide"] + kinds["show"], 2);
}

// Labels along bent guides with wide text outlines on the map, and labels by an island's coast
// that stand out into the sea (point labels, italic and turned, and labels along guides): random
// edits (arrow moves of a label or of the island, deletes, text outline changes, undos and redos)
// show what a full re-render shows after each step.
TEST_P(ScreenDrawnReach, PathAndIslandLabelEditsLeaveNoInkBehind)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    std::mt19937 random(GetParam());
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    static const wchar_t* faces[] = {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"};
    static const wchar_t* names[] = {L"Cliff", L"Wavy Elf", L"AVMW", L"Kettle Reef", L"Vif Tarn"};
    const auto guideFrom = [&](PointF at) {
        std::vector<PointF> guide{at};
        for (int i = 0; i < 3; ++i)
            guide.emplace_back(guide.back().X + float(pick(40, 90)), guide.back().Y + float(pick(-50, 50)));
        return guide;
    };
    const auto dress = [&](CLabelItem* label) {
        label->properties.m_font.SetFace(faces[pick(0, 3)]);
        label->properties.m_font.SetItalic(pick(0, 1) == 0);
        label->SetText(label->GetText());
        return label;
    };
    wxString path;
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 800));
        for (int i = 0; i < 20; ++i)
            mixedmap::AddRegion(base, RectF(float(pick(10, 900)), float(pick(10, 700)), float(pick(12, 70)),
                                            float(pick(12, 70))));
        for (int i = 0; i < 12; ++i) {
            const std::vector<PointF> guide = guideFrom(PointF(float(pick(20, 650)), float(pick(60, 700))));
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(
                dress(NewPathLabel(names[pick(0, 4)], pick(14, 36), guide, pick(3, 12))));
        }
        CLandmassItem* island = AddIsland(doc, {PointF(300, 250), PointF(700, 270), PointF(680, 560), PointF(320, 580)});
        // on the coasts, half in the sea
        for (int i = 0; i < 12; ++i) {
            const int side = i % 4;
            const PointF at = side == 0   ? PointF(300, float(pick(280, 540)))
                              : side == 1 ? PointF(690, float(pick(290, 540)))
                              : side == 2 ? PointF(float(pick(340, 660)), 260)
                                          : PointF(float(pick(340, 660)), 570);
            CLabelItem* label = dress(NewLabel(names[pick(0, 4)], pick(16, 40), at, pick(4, 14)));
            if (pick(0, 3) == 0)
                label->SetRotationAngle(pick(1, 359));
            island->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        for (int i = 0; i < 3; ++i) {
            const std::vector<PointF> guide = guideFrom(PointF(float(pick(250, 420)), float(pick(300, 520))));
            island->GetItemArrayForItem(ITEM_LABEL)->push_back(
                dress(NewPathLabel(names[pick(0, 4)], pick(16, 30), guide, pick(4, 12))));
        }
        path = m_folder + wxString::Format("/island-edits-%u.vlt", GetParam());
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    ShowOpened(path, [this] { frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false); });
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(AgainstFullRender(false, 0).pixels, 0);
    int failures = 0, done = 0, back = 0;
    std::map<std::string, int> kinds;
    for (int step = 0, tries = 0; step < 50 && tries < 400 && failures < 4; ++tries) {
        const int what = pick(0, 11);
        std::string did;
        // (an undo reads the map again: the island of the step)
        ASSERT_EQ(doc->DocVarsGetPointer()->m_landmasses.size(), 2u);
        CLandmassItem* island = doc->DocVarsGetPointer()->m_landmasses[1];
        if (what < 2 && done > 0) {
            Menu(8023);
            --done;
            ++back;
            did = "undo";
        } else if (what < 3 && back > 0) {
            Menu(8024);
            --back;
            ++done;
            did = "redo";
        } else if (what < 4) {
            // the island, taken by a box round it dragged from the sea
            RectF box = island->GetBounds(false);
            box.Inflate(2, 2);
            SelectIn(box);
            if (!island->IsSelected())
                continue;
            static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
            Nudge(arrows[pick(0, 3)], pick(1, 6));
            did = "an arrow move of the island";
            ++done;
            back = 0;
        } else {
            std::vector<CItem*>& labels = pick(0, 1) == 0 ? List(ITEM_LABEL) : island->lists[ITEM_LABEL];
            if (labels.empty())
                continue;
            CItem* label = labels[size_t(pick(0, int(labels.size()) - 1))];
            RectF box = label->GetRotatedBounds();
            box.Inflate(2, 2);
            SelectIn(box);
            // (a box by the coast may take the island too)
            if (!label->IsSelected() || island->IsSelected())
                continue;
            did = EditSelectedLabel(what, random);
            ++done;
            back = 0;
        }
        ++kinds[did];
        const stale::Difference d = AgainstFullRender();
        failures += d.pixels != 0 ? 1 : 0;
        EXPECT_EQ(d.pixels, 0) << "step " << step << ", " << did << ": " << d.Text();
        ++step;
    }
    for (const char* kind : {"delete", "an arrow move", "a text outline change", "undo", "an arrow move of the island"})
        EXPECT_GT(kinds[kind], 1) << kind;
}

// Labels of several faces and sizes, italic or upright, plain or with text outlines, opened from a
// file: the window shows each whole, as the export at one map pixel to a pixel draws it (the hook
// of a last "f", an italic's slant, an outline's half width and its mitred points reach past the
// text's measured box), at one screen pixel to a map pixel and zoomed in to two.
TEST_F(ScreenDrawnReach, LabelsShowWholeAsTheExportDrawsThem)
{
    const wxString path = m_folder + "/labels.vlt";
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 800));
        float y = 20;
        for (const wchar_t* face : {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"})
            for (bool italic : {false, true})
                for (int outline : {0, 4}) {
                    float x = 30;
                    for (const auto& [text, size] : {std::pair("Wavy fjord Af", 12), std::pair("Hill road elf", 30)}) {
                        CLabelItem* label = NewLabel(text, size, PointF(x, y), outline);
                        label->properties.m_font.SetFace(face);
                        label->properties.m_font.SetItalic(italic);
                        label->SetText(label->GetText());
                        base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
                        x += 250;
                    }
                    y += 48;
                }
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    ExpectShownAsExported(path, "labels");
}

// Labels along guides that bend sharply, of several faces and sizes, italic or upright, with text
// outlines of several widths (mitred points where the guide turns the letters), above, across and
// below their guides: the window shows each whole, as the export draws it.
TEST_F(ScreenDrawnReach, PathLabelsShowWholeAsTheExportDrawsThem)
{
    const wxString path = m_folder + "/path-labels.vlt";
    {
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(900, 800));
        static const wchar_t* faces[] = {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"};
        static const AlignV across[] = {ALIGN_V_ABOVE, ALIGN_V_CENTER, ALIGN_V_BELOW};
        int n = 0;
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 3; ++column, ++n) {
                const float x = 30.0f + 290.0f * float(column), y = 60.0f + 125.0f * float(row);
                // a guide that climbs, turns down sharply and levels out
                const std::vector<PointF> guide{PointF(x, y + 40), PointF(x + 70, y), PointF(x + 140, y + 50),
                                                PointF(x + 250, y + 30)};
                CLabelItem* label = NewPathLabel(n % 2 == 0 ? L"Wavy fjord Af" : L"VAW MAW elf", 16 + 5 * (n % 4),
                                                 guide, n % 6 == 5 ? 0 : 3 + n % 8);
                label->properties.m_font.SetFace(faces[n % 4]);
                label->properties.m_font.SetItalic((n / 2) % 2 == 0);
                label->properties.SetPathPosition(across[n % 3]);
                label->SetText(label->GetText());
                base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
            }
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    ExpectShownAsExported(path, "path-labels", 10000);
}

// An island with labels by its coast that stand out into the sea on every side (thick text
// outlines, italics, a last "f", one turned): the window shows each whole where the island's
// picture ends, as the export draws it.
TEST_F(ScreenDrawnReach, LabelsAtAnIslandsEdgeShowWholeAsTheExportDrawsThem)
{
    const wxString path = m_folder + "/island-labels.vlt";
    {
        CVizOdirazaDoc doc;
        mixedmap::AddBaseLandmass(doc, wxSize(900, 800));
        CLandmassItem* island = AddIsland(doc, {PointF(250, 200), PointF(650, 220), PointF(630, 560), PointF(270, 580)});
        struct Placed {
            const wchar_t* text;
            int size;
            PointF at;
            int outline;
            bool italic;
            double angle;
        };
        // by the west, east, north and south coasts, each past the coast into the sea
        for (const Placed& p : {Placed{L"Wavy Elf", 30, PointF(180, 380), 12, true, 0.0},
                                Placed{L"Cliff", 34, PointF(600, 300), 10, true, 0.0},
                                Placed{L"AVMW Reef", 28, PointF(400, 190), 14, false, 0.0},
                                Placed{L"Vif Tarn", 30, PointF(380, 590), 12, true, 0.0},
                                Placed{L"Kettle Af", 26, PointF(590, 470), 10, true, 35.0}}) {
            CLabelItem* label = NewLabel(p.text, p.size, p.at, p.outline);
            label->properties.m_font.SetFace(L"DejaVu Serif");
            label->properties.m_font.SetItalic(p.italic);
            if (p.angle != 0.0)
                label->SetRotationAngle(p.angle);
            label->SetText(label->GetText());
            island->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        ASSERT_TRUE(doc.DoSaveDocument(path));
    }
    ExpectShownAsExported(path, "island-labels", 10000);
}

} // namespace
