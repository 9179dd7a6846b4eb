// Maps from elsewhere whose single features record no size for their art (or none on one axis),
// opened as a user opens them: the window at zoom 1 shows the art where the PNG export at scale 1
// draws it, pixel for pixel.
#include <algorithm>
#include <array>
#include <utility>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <wx/aui/aui.h>
#include <wx/image.h>
#include "BarsOnAMap.h"
#include "VltPaths.h"
#include "app/WxMyApp.h"
#include "archive/art/ShippedData.h"
#include "gdiplus/Gdiplus.h"
#include "items/annotation/FeatureItem.h"

namespace viewtest {
// tests/view/ScreenPixels.cpp
wxImage ReadScreen(const wxRect& rect);
bool IsCoveredByOthers(const wxRect& rect);
long DifferingPixels(const wxImage& a, const wxImage& b);
} // namespace viewtest

using namespace barsonamap;
using Gdiplus::PointF;

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A feature's recorded size, as a map file holds it, made another: none on an axis, or less.
struct RecordedSize
{
    const char* what;
    float (*x)(float);
    float (*y)(float);
    // whether the box the feature keeps holds where the bat as written takes a click (its hit
    // area is its box, and its art's opaque part inside it)
    bool boxHoldsTheClick = true;
};

float Kept(float v)
{
    return v;
}
float None(float)
{
    return 0.0f;
}
float Negated(float v)
{
    return -v;
}
float Halved(float v)
{
    return v / 2.0f;
}
float Doubled(float v)
{
    return v * 2.0f;
}

const std::vector<RecordedSize> kSizes = {{"as written", Kept, Kept},  {"none", None, None},
                                          {"no height", Kept, None},   {"no width", None, Kept},
                                          {"a negative width", Negated, Kept}};

// The map file's text with every feature's recorded size ("Dimensions") made another; the count
// of sizes rewritten.
std::string Resized(const std::string& text, const RecordedSize& size, int* count)
{
    const std::string tag = "<Dimensions X=\"";
    std::string out;
    size_t from = 0;
    *count = 0;
    for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, from)) {
        float x = 0, y = 0;
        int used = 0;
        if (std::sscanf(text.c_str() + at, "<Dimensions X=\"%f\" Y=\"%f\"/>%n", &x, &y, &used) != 2 || used == 0)
            return std::string();
        out += text.substr(from, at - from);
        out += wxString::Format("<Dimensions X=\"%g\" Y=\"%g\"/>", double(size.x(x)), double(size.y(y))).ToStdString();
        from = at + size_t(used);
        ++*count;
    }
    return out + text.substr(from);
}

float Third(float v)
{
    return v / 3.0f;
}

// A change made to a map file's text before it is opened.
using MapEdit = std::function<std::string(const std::string&)>;

// The block of the first element that starts with `open` at or after `from`, up to and with its
// closing tag `close`: [begin, end).
std::pair<size_t, size_t> Block(const std::string& text, const std::string& open, const std::string& close,
                                 size_t from = 0)
{
    const size_t begin = text.find(open, from);
    if (begin == std::string::npos)
        return {std::string::npos, std::string::npos};
    const size_t end = text.find(close, begin);
    return {begin, end == std::string::npos ? std::string::npos : end + close.size()};
}

// The map with the fill feature ("Feature 4") at Scale 0.5 as the program keeps it once its
// placements are made again (the size it records is the scaled cell's): its placements not yet
// made, so that opening the map makes them.
std::string FillAtHalfScale(const std::string& text)
{
    const size_t name = text.find("<Text0>Feature 4</Text0>");
    const size_t start = text.rfind("<Feature>", name);
    const auto [begin, end] = Block(text, "<Feature>", "</FeatureProp>", start);
    if (name == std::string::npos || begin == std::string::npos || end == std::string::npos)
        return std::string();
    std::string feature = text.substr(begin, end - begin);
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"<Dimensions X=\"56\" Y=\"56\"/>",
                                                                       "<Dimensions X=\"28\" Y=\"28\"/>"},
                                   {"<Scale>1</Scale>", "<Scale>0.5</Scale>"}}) {
        const size_t at = feature.find(from);
        if (at == std::string::npos)
            return std::string();
        feature.replace(at, from.size(), to);
    }
    const size_t close = text.find("</Feature>", end);
    if (close == std::string::npos)
        return std::string();
    return text.substr(0, begin) + feature + "\n            <Children Ct=\"0\"/>\n        " + text.substr(close);
}

// The map with the features of its base landmass moved onto an island of their own: a landmass
// that is not the base one, the rectangle (x0, y0) to (x1, y1), made as a copy of the base one.
MapEdit OnAnIsland(float x0, float y0, float x1, float y1)
{
    return [=](const std::string& text) {
        const auto [begin, end] = Block(text, "<Landmass>", "</Landmass>");
        if (begin == std::string::npos || end == std::string::npos)
            return std::string();
        const std::string base = text.substr(begin, end - begin);
        // a landmass's own list comes first, then its children's lists by kind: the ninth is
        // its features, each a block of its own
        size_t list = 0;
        for (int n = 0; n < 10 && list != std::string::npos; ++n)
            list = base.find("<Children Ct=\"", list + 1);
        int features = 0;
        if (list == std::string::npos || std::sscanf(base.c_str() + list, "<Children Ct=\"%d\"/>", &features) != 1)
            return std::string();
        size_t featuresEnd = base.find("/>", list) + 2;
        for (int n = 0; n < features && featuresEnd != std::string::npos; ++n) {
            featuresEnd = base.find("</Feature>", featuresEnd);
            if (featuresEnd != std::string::npos)
                featuresEnd += std::string("</Feature>").size();
        }
        if (featuresEnd == std::string::npos)
            return std::string();
        const std::string bare = base.substr(0, list) + "<Children Ct=\"0\"/>" + base.substr(featuresEnd);
        std::string island = base;
        const std::string paths = "<Base>1</Base>\n        <Path c=\"0\" p=\"\"/>\n        <Path c=\"0\" p=\"\"/>";
        const size_t at = island.find(paths);
        if (at == std::string::npos)
            return std::string();
        const std::string a = wxString::Format("%g %g", double(x0), double(y0)).ToStdString();
        const std::string b = wxString::Format("%g %g", double(x1), double(y0)).ToStdString();
        const std::string c = wxString::Format("%g %g", double(x1), double(y1)).ToStdString();
        const std::string d = wxString::Format("%g %g", double(x0), double(y1)).ToStdString();
        island.replace(at, paths.size(),
                       "<Base>0</Base>\n        <Path c=\"5\" p=\"" + a + " 0 " + b + " 1 " + c + " 1 " + d + " 1 " + a +
                           " 129 \"/>\n        <Path c=\"4\" p=\"" + a + " 0 " + b + " 1 " + c + " 1 " + d + " 1 \"/>");
        // one landmass more in the count before them
        const std::string one = "<Children Ct=\"1\"/>\n    ";
        if (begin < one.size() || text.compare(begin - one.size(), one.size(), one) != 0)
            return std::string();
        return text.substr(0, begin - one.size()) + "<Children Ct=\"2\"/>\n    " + bare + "\n    " + island +
               text.substr(end);
    };
}

// The map with its first feature turned by the angle (degrees) at the Scale.
MapEdit TurnedAndScaled(int degrees, const char* scale)
{
    return [=](const std::string& text) {
        const size_t feature = text.find("<Feature>");
        const std::string angle = "<Angle>0</Angle>", unscaled = "<Scale>1</Scale>";
        const size_t at = feature == std::string::npos ? feature : text.find(angle, feature);
        const size_t scaleAt = at == std::string::npos ? at : text.find(unscaled, at);
        if (scaleAt == std::string::npos)
            return std::string();
        std::string out = text;
        out.replace(scaleAt, unscaled.size(), std::string("<Scale>") + scale + "</Scale>");
        out.replace(at, angle.size(), "<Angle>" + std::to_string(degrees) + "</Angle>");
        return out;
    };
}

// The features the item holds, its children's included.
void Features(CItem* parent, std::vector<CItem*>& out)
{
    std::vector<CItem*> children;
    parent->GetAllChildrenVector(&children);
    for (CItem* child : children) {
        if (child->GetItemType() == ITEM_FEATURE)
            out.push_back(child);
        Features(child, out);
    }
}

} // namespace

class FeatureArtOnScreen : public BarsOnAMap
{
protected:
    void SetUp() override
    {
        BarsOnAMap::SetUp();
        // the artwork that ships, where a fresh installation finds it
        InstallShippedData(VLT_RESOURCES_DIR, m_folder + "/data");
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler());
        frame = MakeMapFrame();
        // the program's main frame, whose libraries its maps draw from
        GetVltApp()->SetMainFrameForTesting(frame);
        frame->SetSize(wxRect(0, 0, 1800, 1000));
        SetMainFrameTargetForTesting(frame);
    }
    void TearDown() override
    {
        BarsOnAMap::TearDown();
        GetVltApp()->SetMainFrameForTesting(nullptr);
    }

    // The fixture with its features' recorded sizes made another, written into the test's folder;
    // the count of features in it.
    wxString WriteVariant(const std::string& fixture, const RecordedSize& size, int* count, const MapEdit& edit = {})
    {
        std::string text = ReadText(std::string(VLT_TEST_DATA_DIR) + "/" + fixture);
        if (edit)
            text = edit(text);
        text = Resized(text, size, count);
        EXPECT_FALSE(text.empty()) << fixture << " holds a size that does not read";
        const wxString path = m_folder + "/resized.vltx";
        std::ofstream(path.ToStdString(), std::ios::binary) << text;
        return path;
    }

    // A map point the feature takes a click at (where its art is drawn), the nearest to the middle
    // of the rectangle on a 2-pixel grid; (-1, -1) when there is none.
    PointF PointOn(CItem* feature, const wxRect& around)
    {
        const CAppData data = *view->GetAppData();
        const PointF middle(around.x + around.width / 2.0f, around.y + around.height / 2.0f);
        PointF best(-1, -1);
        float nearest = 1e30f;
        for (int y = around.y + 1; y < around.GetBottom(); y += 2)
            for (int x = around.x + 1; x < around.GetRight(); x += 2) {
                const float d = (x - middle.X) * (x - middle.X) + (y - middle.Y) * (y - middle.Y);
                if (d < nearest && feature->ContainsPoint(PointF(float(x), float(y)), data)) {
                    nearest = d;
                    best = PointF(float(x), float(y));
                }
            }
        return best;
    }

    // Every variant of the fixture opened in turn: in the rectangle (map units) the window shows
    // what the export draws, with ink in it, and what it shows of the sizes as written. With
    // clicked, a click with the selection tool where the feature as written takes one takes it.
    void ExpectShownAsExported(const std::string& fixture, const wxRect& around, int features, long ink,
                               bool clicked = false, const std::vector<RecordedSize>& sizes = kSizes,
                               const MapEdit& edit = {}, int tolerance = 0)
    {
        SCOPED_TRACE(fixture);
        wxImage reference;
        PointF on(-1, -1);
        for (const RecordedSize& size : sizes) {
            SCOPED_TRACE(size.what);
            int count = 0;
            OpenChosen(WriteVariant(fixture, size, &count, edit));
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_EQ(count, features);
            long inked = 0;
            wxImage shown;
            EXPECT_EQ(Differing(around, &inked, &shown, tolerance), 0) << "pixels where the window and the export differ";
            EXPECT_GT(inked, ink) << "the export draws the art";
            if (!reference.IsOk())
                reference = shown;
            else
                EXPECT_EQ(viewtest::DifferingPixels(shown, reference), 0) << "pixels unlike the sizes as written";
            if (clicked && size.boxHoldsTheClick) {
                std::vector<CItem*> found;
                Features(doc->DocVarsGetPointer()->m_landmasses.front(), found);
                ASSERT_EQ(found.size(), 1u);
                if (on.X < 0)
                    on = PointOn(found.front(), around);
                ASSERT_GE(on.X, 0.0f) << "the bat as written takes no click";
                frame->ToolSelection(TOOL_SELECT, TOOL_TYPE_EDIT, true, false);
                PumpFor(200);
                window->SetFocus();
                ClickScreen(OnScreen(on));
                Settle();
                EXPECT_TRUE(found.front()->IsSelected()) << "a click on the bat at " << on.X << "," << on.Y;
            }
            SendMenuCommand(frame, wxID_CLOSE);
            ASSERT_TRUE(PumpUntil([] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().empty(); }));
            Settle();
        }
    }

    // File > Open with the file chosen in the dialog; the map at zoom 1 from its origin, the tools
    // pane hidden so that it covers nothing of the map.
    void OpenChosen(const wxString& path)
    {
        wxDocManager* manager = wxDocManager::GetDocumentManager();
        {
            DialogScript script([&](wxDialog* dialog) {
                if (auto* files = dynamic_cast<wxFileDialog*>(dialog)) {
                    AcceptFile(files, path);
                    return int(wxID_NONE);
                }
                return int(wxID_OK);
            });
            SendMenuCommand(frame, wxID_OPEN);
            ASSERT_TRUE(PumpUntil([&] { return !manager->GetDocumentsVector().empty(); }, 8000)) << path;
        }
        doc = dynamic_cast<CVizOdirazaDoc*>(manager->GetDocumentsVector().back());
        ASSERT_NE(doc, nullptr);
        view = dynamic_cast<CVLTView*>(doc->GetFirstView());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return view->IsInitialized(); }));
        Settle();
        wxAuiPaneInfo& tools = frame->GetAuiManager().GetPane(frame->m_toolWnd);
        if (tools.IsOk() && tools.IsShown()) {
            tools.Hide();
            frame->GetAuiManager().Update();
        }
        PumpFor(300);
        window = view->GetScrolledWindow();
        view->ZoomTo(PointF(0, 0), 1.0);
        view->SetScrollPosition(wxPoint(0, 0));
        PumpFor(200);
        Settle();
    }

    // Pixels inside the rectangle (map units) where the window at zoom 1 and the export differ;
    // `inked` counts those the export draws in another colour than the rectangle's corner, and
    // `part` is the window's picture of the rectangle. A pixel differs when a channel differs by
    // more than the tolerance.
    long Differing(const wxRect& around, long* inked, wxImage* part, int tolerance = 0)
    {
        const wxImage shown = Shown();
        std::unique_ptr<Gdiplus::Bitmap> exported = Exported();
        const wxPoint origin = window->ScreenToClient(OnScreen(PointF(0, 0)));
        Gdiplus::Color land;
        exported->GetPixel(around.x, around.y, &land);
        long differing = 0;
        *inked = 0;
        for (int y = around.y; y < around.GetBottom(); ++y)
            for (int x = around.x; x < around.GetRight(); ++x) {
                Gdiplus::Color c;
                exported->GetPixel(x, y, &c);
                *inked += c.GetValue() != land.GetValue() ? 1 : 0;
                const int sx = x + origin.x, sy = y + origin.y;
                differing += std::abs(shown.GetRed(sx, sy) - c.GetR()) > tolerance ||
                                     std::abs(shown.GetGreen(sx, sy) - c.GetG()) > tolerance ||
                                     std::abs(shown.GetBlue(sx, sy) - c.GetB()) > tolerance
                                 ? 1
                                 : 0;
            }
        *part = shown.GetSubImage(wxRect(around.GetPosition() + origin, around.GetSize()));
        wxString shots;
        if (differing > 0 && wxGetEnv("VLT_SHOT_DIR", &shots) && !shots.empty())
            shown.SaveFile(shots + "/feature-art-shown.png", wxBITMAP_TYPE_PNG);
        return differing;
    }
};

// One bat (56 x 56 at scale 1, its corner at 172, 122) on a map, and in a room of a dungeon map,
// whose recorded size is none, none on one axis, negative, half or twice its art's (a size, kept
// as the map records it): the window draws it whole as the export does, and as it draws the bat
// that records its art's size, and a click on it takes it.
TEST_F(FeatureArtOnScreen, ASingleFeatureThatRecordsNoSizeShowsItsArt)
{
    std::vector<RecordedSize> sizes = kSizes;
    sizes.push_back({"half the art's", Halved, Halved, false});
    sizes.push_back({"twice the art's", Doubled, Doubled});
    for (const char* fixture : {"items/feature-single.vltx", "items/feature-in-room.vltx"}) {
        ExpectShownAsExported(fixture, wxRect(150, 100, 100, 100), 1, 600, true, sizes);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Bats along a path of three points, a fill of bats, and a combined feature of two, each without
// its recorded size: the images at the path's ends, the fill's edge and the group's members show
// whole, as the export draws them.
TEST_F(FeatureArtOnScreen, PathFillAndCombinedFeaturesThatRecordNoSizeShowTheirArtWhole)
{
    ExpectShownAsExported("items/feature-kinds.vltx", wxRect(0, 0, 990, 790), 3, 8000);
}

// The bat's opacity as a map file from elsewhere may hold it, outside 0 to 100 percent, plain and
// colorized: opened through File > Open and exported, above 100 it draws as at 100 where its art
// is opaque, its art's soft parts raised towards opaque (never fainter), below 0 as at 0 (not at
// all).
TEST_F(FeatureArtOnScreen, AnOpacityOutsideItsRangeDrawsAsTheNearestInRange)
{
    const std::string text = ReadText(std::string(VLT_TEST_DATA_DIR) + "/items/feature-single.vltx");
    // the feature's opacity and its colorize flag, in the file's order
    const std::string look = "<Color>4283443200</Color>\n                <Opacity>100</Opacity>\n"
                             "                <Colorize>0</Colorize>";
    ASSERT_NE(text.find(look), std::string::npos);
    // The map exported with the bat at the opacity, colorized or not.
    const auto picture = [&](int opacity, bool colorize) -> std::unique_ptr<Gdiplus::Bitmap> {
        std::string variant = text;
        variant.replace(variant.find(look), look.size(),
                        "<Color>4283443200</Color>\n                <Opacity>" + std::to_string(opacity) +
                            "</Opacity>\n                <Colorize>" + (colorize ? "1" : "0") + "</Colorize>");
        const wxString path = m_folder + "/opacity.vltx";
        std::ofstream(path.ToStdString(), std::ios::binary) << variant;
        OpenChosen(path);
        if (HasFatalFailure())
            return nullptr;
        std::vector<CItem*> found;
        Features(doc->DocVarsGetPointer()->m_landmasses.front(), found);
        EXPECT_EQ(found.size(), 1u);
        std::unique_ptr<Gdiplus::Bitmap> exported = Exported();
        SendMenuCommand(frame, wxID_CLOSE);
        EXPECT_TRUE(PumpUntil([] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().empty(); }));
        Settle();
        return exported;
    };
    const auto channels = [](Gdiplus::Bitmap* b, int x, int y) {
        Gdiplus::Color c;
        b->GetPixel(x, y, &c);
        return std::array<int, 3>{c.GetR(), c.GetG(), c.GetB()};
    };
    struct Case {
        const char* what;
        bool colorize;
        int opacity;       // out of range
        int nearOpacity;   // the nearest in range
    };
    const Case cases[] = {
        {"opacity 150", false, 150, 100},
        {"opacity -20", false, -20, 0},
        {"colorized, opacity 150", true, 150, 100},
        {"colorized, opacity -20", true, -20, 0},
    };
    const wxRect around(150, 100, 100, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Gdiplus::Bitmap> out = picture(c.opacity, c.colorize);
        std::unique_ptr<Gdiplus::Bitmap> near = picture(c.nearOpacity, c.colorize);
        std::unique_ptr<Gdiplus::Bitmap> none = picture(0, c.colorize);
        ASSERT_TRUE(out && near && none);
        // Against the land (the map without the bat) every pixel of the nearest value's picture
        // is the art's colour c at the art's alpha a there: land + a (c - land). Above 100 the
        // art's alpha is raised by the factor f = 1.5 up to 1, so each pixel is land + k a (c -
        // land) with k = min(1, f a) / a, between 1 (opaque art) and f (the art's soft parts):
        // the same colour, never fainter, at most f times stronger. Below 0 the bat is gone.
        const double f = double(c.opacity) / c.nearOpacity;
        long unlike = 0, art = 0;
        for (int y = around.y; y < around.GetBottom(); ++y)
            for (int x = around.x; x < around.GetRight(); ++x) {
                const auto land = channels(none.get(), x, y);
                const auto want = channels(near.get(), x, y);
                const auto got = channels(out.get(), x, y);
                if (c.nearOpacity == 0) {
                    unlike += got != want ? 1 : 0;
                    continue;
                }
                int ch = 0;
                for (int k = 1; k < 3; ++k)
                    if (std::abs(want[k] - land[k]) > std::abs(want[ch] - land[ch]))
                        ch = k;
                const int dw = want[ch] - land[ch], dg = got[ch] - land[ch];
                bool alike = true;
                if (std::abs(dw) >= 8) {
                    ++art;
                    const double k = double(dg) / dw;
                    alike = k >= 1.0 - 2.0 / std::abs(dw) && k <= f + 2.0 / std::abs(dw);
                    for (int n = 0; n < 3; ++n)
                        alike = alike && std::abs(got[n] - land[n] - k * (want[n] - land[n])) <= 3.0;
                } else {
                    for (int n = 0; n < 3; ++n)
                        alike = alike && std::abs(got[n] - land[n]) <= f * std::abs(want[n] - land[n]) + 3.0;
                }
                unlike += alike ? 0 : 1;
            }
        if (c.nearOpacity > 0) {
            EXPECT_GT(art, 600) << "the bat at the nearest value shows";
        }
        EXPECT_EQ(unlike, 0) << "pixels unlike the nearest value's picture";
    }
}

// The same maps with their bat's art missing (its file not found): where the window shows the
// translucent red box with the broken-link sign, the PNG export draws it too, pixel for pixel, for
// a single feature on the map and in a room, along a path, a fill and a combined feature.
TEST_F(FeatureArtOnScreen, AFeatureWhoseArtIsMissingIsExportedAsTheWindowShowsIt)
{
    struct Case {
        const char* fixture;
        wxRect around;
        long red;   // at least this many pixels of the red box
    };
    const Case cases[] = {
        {"items/feature-single.vltx", wxRect(150, 100, 100, 100), 1500},
        {"items/feature-in-room.vltx", wxRect(150, 100, 100, 100), 1500},
        {"items/feature-kinds.vltx", wxRect(0, 0, 990, 790), 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        std::string text = ReadText(std::string(VLT_TEST_DATA_DIR) + "/" + c.fixture);
        int renamed = 0;
        for (size_t at = text.find("Bat.svg"); at != std::string::npos; at = text.find("Bat.svg", at)) {
            text.replace(at, 7, "Gone.svg");
            ++renamed;
        }
        ASSERT_GT(renamed, 0);
        const wxString path = m_folder + "/missing.vltx";
        std::ofstream(path.ToStdString(), std::ios::binary) << text;
        OpenChosen(path);
        ASSERT_FALSE(HasFatalFailure());
        long inked = 0;
        wxImage shown;
        EXPECT_EQ(Differing(c.around, &inked, &shown), 0) << "pixels where the window and the export differ";
        // the red box on the land: red well above green and blue
        std::unique_ptr<Gdiplus::Bitmap> exported = Exported();
        long red = 0;
        for (int y = c.around.y; y < c.around.GetBottom(); ++y)
            for (int x = c.around.x; x < c.around.GetRight(); ++x) {
                Gdiplus::Color p;
                exported->GetPixel(x, y, &p);
                red += p.GetR() > p.GetG() + 60 && p.GetR() > p.GetB() + 60 ? 1 : 0;
            }
        EXPECT_GT(red, c.red) << "red pixels of the missing art's box in the export";
        SendMenuCommand(frame, wxID_CLOSE);
        ASSERT_TRUE(PumpUntil([] { return wxDocManager::GetDocumentManager()->GetDocumentsVector().empty(); }));
        Settle();
    }
}

// Bats along a path, a fill of bats and a combined feature of two whose recorded size is half or a
// third of their art's: the images along the path, at the fill's edge and of the group's members
// show whole where they reach past the bounds that size gives, as the export draws them.
TEST_F(FeatureArtOnScreen, PathFillAndCombinedFeaturesRecordingLessThanTheirArtShowItWhole)
{
    // (each its own picture: a fill's placements lie from the corner of its bounds)
    for (const RecordedSize& size : {RecordedSize{"half the art's", Halved, Halved},
                                     RecordedSize{"a third of the art's", Third, Third}}) {
        ExpectShownAsExported("items/feature-kinds.vltx", wxRect(0, 0, 990, 790), 3, 8000, false, {size});
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The fill of bats at Scale 0.5, its placements made again on opening as after a change of its
// Scale: its bounds, grown by the scaled cell's half at that scale again, hold less than the bats
// at its edge; the window shows them whole as the export does, wherever the placements fall (the
// program draws them from its random generator: seeded here, the first four seeds' places once
// set a bat a level apart in the export).
TEST_F(FeatureArtOnScreen, AFillAtHalfScaleShowsTheImagesAtItsEdgeWhole)
{
    for (unsigned seed : {5u, 12u, 13u, 36u, 1u, 2u}) {
        SCOPED_TRACE(testing::Message() << "placements of seed " << seed);
        std::srand(seed);
        ExpectShownAsExported("items/feature-kinds.vltx", wxRect(0, 0, 990, 790), 3, 6000, false,
                              {{"as written", Kept, Kept}}, FillAtHalfScale);
        ASSERT_FALSE(HasFatalFailure());
    }
}

// The features on an island (a landmass that is not the base one) whose art reaches past the
// features' bounds and past the island's edge: the island's picture holds it, and the window shows
// it as the export draws it. (Where art crosses the soft outer edge of the island's coast line,
// the window, which lays the art on the island's picture first, may differ from the export by one
// level of a channel.)
TEST_F(FeatureArtOnScreen, ArtOverhangingAnIslandsEdgeShowsWhole)
{
    ExpectShownAsExported("items/feature-single.vltx", wxRect(150, 100, 100, 100), 1, 600, false,
                          {{"half the art's", Halved, Halved}}, OnAnIsland(100, 100, 210, 300), 1);
    ASSERT_FALSE(HasFatalFailure());
    ExpectShownAsExported("items/feature-kinds.vltx", wxRect(0, 0, 990, 790), 3, 8000, false,
                          {{"a third of the art's", Third, Third}}, OnAnIsland(80, 80, 420, 520), 1);
}

// The bat turned by 30, 90 and 135 degrees at Scale 1.01, so that its art is drawn 57 pixels wide
// (an odd size), on the map and in a room: the window turns it about the same centre as the export,
// pixel for pixel on the map. (In the room, whose picture the window lays the turned bat on first,
// a few of the bat's soft edge pixels may differ by one level of a channel, at any size.)
TEST_F(FeatureArtOnScreen, TurnedArtOfAnOddSizeShowsWhereTheExportDrawsIt)
{
    const std::pair<const char*, int> fixtures[] = {{"items/feature-single.vltx", 0}, {"items/feature-in-room.vltx", 1}};
    for (const auto& [fixture, tolerance] : fixtures)
        for (int degrees : {30, 90, 135}) {
            SCOPED_TRACE(degrees);
            ExpectShownAsExported(fixture, wxRect(140, 90, 120, 120), 1, 600, false, {{"as written", Kept, Kept}},
                                  TurnedAndScaled(degrees, "1.01"), tolerance);
            ASSERT_FALSE(HasFatalFailure());
        }
}
