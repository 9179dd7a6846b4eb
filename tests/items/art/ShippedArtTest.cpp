// The artwork that ships in resources/: every texture, edge image and feature image that a
// default record names is found in the libraries made from the shipped folders and loads with a
// size (so nothing draws the missing-image hint in its place); every shipped image file reads;
// a default textured fill and a feature placed with the default record draw the artwork's pixels.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mutex>
#include <wx/ffile.h>

#include "VltPaths.h"
#include "archive/settings/Defaults.h"
#include "archive/GlobalFunctions.h"
#include "geometry/Utilities.h"
#include "items/ItemsTestSupport.h"
#include "items/annotation/FeatureItem.h"
#include "items/art/SVGImage.h"
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/map/BorderOptions.h"
#include "properties/map/CanvasProperties.h"

using namespace Gdiplus;
namespace fs = std::filesystem;

namespace {

const fs::path kResources = VLT_RESOURCES_DIR;

std::vector<fs::path> SubFolders(const fs::path& folder)
{
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_directory() && entry.path().filename().string()[0] != '.')
            out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The libraries as the main frame builds them at start-up: one category per texture or border
// folder, one per category folder of each feature art set.
struct ShippedLibraries {
    ShippedLibraries()
    {
        for (const fs::path& folder : SubFolders(kResources / "Textures"))
            textures.AddTileFolder(wxString(folder.string()));
        for (const fs::path& folder : SubFolders(kResources / "Borders"))
            borders.AddTileFolder(wxString(folder.string()));
        for (const fs::path& set : SubFolders(kResources / "Features"))
            for (const fs::path& category : SubFolders(set))
                features.AddTileFolder(wxString(category.string()));
    }
    CTileImageList textures, borders, features;
};

ShippedLibraries& Shipped()
{
    static ShippedLibraries libraries;
    return libraries;
}

struct NamedArt {
    const char* user;
    wxString name;
    wxString category;
};

// Every texture and edge image named by the factory defaults and by the default records that do
// not take them from the defaults.
std::vector<NamedArt> DefaultTextures()
{
    const CDefaults d;
    return {
        {"canvas", d.canvasTextureName, d.canvasTextureCategory},
        {"shoreline edge", d.shorelineEdgeImageName, d.shorelineEdgeImageCategory},
        {"landmass", d.landmassTextureName, d.landmassTextureCategory},
        {"region", d.regionTextureName, d.regionTextureCategory},
        {"contour edge", d.contourEdgeImageName, d.contourEdgeImageCategory},
        {"contour", d.contourTextureName, d.contourTextureCategory},
        {"boundary", d.boundaryTextureName, d.boundaryTextureCategory},
        {"lake edge", d.lakeEdgeImageName, d.lakeEdgeImageCategory},
        {"lake", d.lakeTextureName, d.lakeTextureCategory},
        {"river", d.riverTextureName, d.riverTextureCategory},
        {"road", d.roadTextureName, d.roadTextureCategory},
        {"shape", d.shapeTextureName, d.shapeTextureCategory},
        {"legend", d.legendTextureName, d.legendTextureCategory},
        {"legend outline", d.legendOutlineTextureName, d.legendOutlineTextureCategory},
        {"corridor", d.corridorTextureName, d.corridorTextureCategory},
        {"room", d.roomTextureName, d.roomTextureCategory},
        {"cave", d.caveTextureName, d.caveTextureCategory},
        {"pool", d.poolTextureName, d.poolTextureCategory},
        {"wall", d.wallTextureName, d.wallTextureCategory},
        {"structure", d.structureTextureName, d.structureTextureCategory},
        {"stairs", d.stairsTextureName, d.stairsTextureCategory},
        {"stairs second", d.stairsTexture2Name, d.stairsTexture2Category},
        {"door or window", d.doorWinTextureName, d.doorWinTextureCategory},
        {"path outline", d.pathOutlineTextureName, d.pathOutlineTextureCategory},
        {"path", d.pathTextureName, d.pathTextureCategory},
        {"stream outline", d.streamOutlineTextureName, d.streamOutlineTextureCategory},
        {"stream", d.streamTextureName, d.streamTextureCategory},
        {"zone", d.zoneTextureName, d.zoneTextureCategory},
        {"plot", d.plotTextureName, d.plotTextureCategory},
        {"building", d.buildingTextureName, d.buildingTextureCategory},
        {"city wall", d.cityWallTextureName, d.cityWallTextureCategory},
        {"city wall edge", d.cityWallWallEdgeTextureName, d.cityWallWallEdgeTextureCategory},
        {"city wall second edge", d.cityWallWallEdge2TextureName, d.cityWallWallEdge2TextureCategory},
        {"bridge", d.bridgeTextureName, d.bridgeTextureCategory},
        {"bridge second", d.bridgeTexture2Name, d.bridgeTexture2Category},
        {"border line", CBorderOptions().GetBorderLineTexture().GetTextureName(),
         CBorderOptions().GetBorderLineTexture().GetCategoryName()},
    };
}

// Pixels of the tile drawn at its own size with its own colours that are not transparent.
int OpaquePixels(CTileImage* tile)
{
    const int w = int(tile->GetWidth()), h = int(tile->GetHeight());
    items_test::Canvas canvas(w, h);
    tile->Draw(&canvas.graphics, w, h, Color(0xFF000000), 1.0, BLEND_MODE_4, 0, 0);
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            count += items_test::Alpha(canvas.At(x, y)) > 0;
    return count;
}

} // namespace

TEST(ShippedArt, EveryDefaultTextureAndEdgeImageLoadsFromTheShippedTextures)
{
    for (const NamedArt& art : DefaultTextures()) {
        SCOPED_TRACE(std::string(art.user) + ": " + std::string(art.category.utf8_str()) + "/" +
                     std::string(art.name.utf8_str()));
        ASSERT_FALSE(art.name.empty());
        EXPECT_TRUE(fs::is_regular_file(kResources / "Textures" / std::string(art.category.utf8_str()) /
                                        std::string(art.name.utf8_str())));
        // looked up as the fills and bands do: name and category, any art set
        CTileImage* tile = nullptr;
        ASSERT_TRUE(Shipped().textures.LoadTileImage(art.name, art.category, wxString(), &tile));
        ASSERT_NE(nullptr, tile);
        EXPECT_GT(tile->GetWidth(), 0.0);
        EXPECT_GT(tile->GetHeight(), 0.0);
        EXPECT_GT(OpaquePixels(tile), 0) << "a texture of nothing but transparent pixels";
    }
}

TEST(ShippedArt, TheDefaultFeatureArtLoadsFromTheShippedArtSet)
{
    const CFeatureListEntry& art = CFeatureProperties().m_image;
    EXPECT_TRUE(fs::is_regular_file(kResources / "Features" / std::string(art.artSet.utf8_str()) /
                                    std::string(art.category.utf8_str()) / std::string(art.fileName.utf8_str())));
    CTileImage* image = nullptr;
    ASSERT_TRUE(Shipped().features.LoadTileImage(art.fileName, art.category, art.artSet, &image));
    ASSERT_NE(nullptr, image);
    EXPECT_GT(OpaquePixels(image), int(image->GetWidth() * image->GetHeight() / 8));
}

// Every image file that ships in an art folder is taken by the libraries and reads with a size
// (SVG drawings parse, PNGs decode), and each art set holds the categories a map maker expects.
TEST(ShippedArt, EveryShippedArtworkFileReadsWithASize)
{
    ShippedLibraries& shipped = Shipped();
    for (CTileImageList* library : {&shipped.textures, &shipped.borders, &shipped.features}) {
        ASSERT_GT(library->GetCount(), 0u);
        for (size_t i = 0; i < library->GetCount(); ++i) {
            CTileImage* image = nullptr;
            ASSERT_TRUE(library->LoadTileImage(int(i), &image));
            SCOPED_TRACE(std::string(image->GetFilePath().utf8_str()));
            EXPECT_GT(image->GetWidth(), 0.0);
            EXPECT_GT(image->GetHeight(), 0.0);
            EXPECT_GT(OpaquePixels(image), 0);
            // a drawing the renderer refused stands in with the missing-art square
            std::lock_guard<std::recursive_mutex> hold(image->GetLock());
            if (image->GetVector() != nullptr) {
                EXPECT_FALSE(image->GetVector()->IsMissing()) << image->GetVector()->GetFailure();
            }
        }
    }
    // enough drawings for an overland, a dungeon and a city map, in both art sets
    EXPECT_GE(shipped.features.GetCount(), 150u);
    const std::vector<const char*> common = {"Mountains and Hills", "Trees and Forests", "Settlements", "Landmarks",
                                             "Water and Ships",     "Dungeon Dressing",  "Creatures"};
    struct Set {
        wxString name;
        const char* markers;
    };
    const Set sets[] = {{CFeatureProperties().m_image.artSet, "Other Symbols"}, {"Colour Drawings", "Markers"}};
    for (const Set& set : sets) {
        std::vector<const char*> categories = common;
        categories.push_back(set.markers);
        for (const char* category : categories)
            EXPECT_GE(shipped.features.GetIndexFromCategory(category, set.name), 0)
                << set.name.utf8_str() << ": " << category;
    }
    // each set's licence ships beside it and the credits name it
    wxString credits;
    ASSERT_TRUE(wxFFile(wxString((kResources / "CREDITS.txt").string())).ReadAll(&credits));
    for (const char* licence : {"LICENSE-game-icons.txt", "LICENSE-fluent-emoji-flat.txt"}) {
        EXPECT_TRUE(fs::is_regular_file(kResources / "Features" / licence)) << licence;
        EXPECT_TRUE(credits.Contains(licence)) << licence;
    }

    // canvas backgrounds are read as plain bitmaps, the two the panels fall back on among them
    std::set<std::string> backgrounds;
    for (const auto& entry : fs::directory_iterator(kResources / "Backgrounds")) {
        Bitmap bitmap(Gdiplus::ToGdiplusString(wxString(entry.path().string())).c_str());
        EXPECT_EQ(Ok, bitmap.GetLastStatus()) << entry.path();
        EXPECT_GT(bitmap.GetWidth(), 0u) << entry.path();
        backgrounds.insert(entry.path().filename().string());
    }
    EXPECT_TRUE(backgrounds.count("DefaultMapImage.png"));
    EXPECT_TRUE(backgrounds.count("DefaultLandImage.png"));
}

// Textures tile: the left and right columns continue into each other, and so do the top and
// bottom rows (no visible seam where the brush repeats the tile).
TEST(ShippedArt, TexturesContinueAcrossTheirEdges)
{
    ShippedLibraries& shipped = Shipped();
    int checked = 0;
    for (size_t i = 0; i < shipped.textures.GetCount(); ++i) {
        CTileImage* tile = nullptr;
        ASSERT_TRUE(shipped.textures.LoadTileImage(int(i), &tile));
        if (tile->GetCategory() == "Cartography")
            continue; // sparse marks: no edge to continue
        ++checked;
        SCOPED_TRACE(std::string(tile->GetName().utf8_str()));
        const int w = int(tile->GetWidth()), h = int(tile->GetHeight());
        items_test::Canvas canvas(w, h);
        tile->Draw(&canvas.graphics, w, h, Color(0xFF000000), 1.0, BLEND_MODE_4, 0, 0);
        // The mean step between the last column and the first against the largest mean step
        // between two neighbouring columns inside (cell patterns have joints inside too); the
        // same for rows.
        auto step = [&](int x0, int y0, int x1, int y1) {
            const ARGB a = canvas.At(x0, y0), b = canvas.At(x1, y1);
            int s = 0;
            for (int shift = 0; shift < 24; shift += 8)
                s += std::abs(items_test::Channel(a, shift) - items_test::Channel(b, shift));
            return double(s);
        };
        auto columnStep = [&](int x0, int x1) {
            double sum = 0;
            for (int y = 0; y < h; ++y)
                sum += step(x0, y, x1, y);
            return sum / h;
        };
        auto rowStep = [&](int y0, int y1) {
            double sum = 0;
            for (int x = 0; x < w; ++x)
                sum += step(x, y0, x, y1);
            return sum / w;
        };
        double insideX = 0, insideY = 0;
        for (int x = 0; x + 1 < w; ++x)
            insideX = std::max(insideX, columnStep(x, x + 1));
        for (int y = 0; y + 1 < h; ++y)
            insideY = std::max(insideY, rowStep(y, y + 1));
        EXPECT_LE(columnStep(w - 1, 0), 1.2 * insideX + 1.0) << "a seam between the right and left edges";
        EXPECT_LE(rowStep(h - 1, 0), 1.2 * insideY + 1.0) << "a seam between the bottom and top edges";
    }
    EXPECT_GE(checked, 10);
}

// The canvas's default texture fills with the texture's own pixels, not with the hint a
// missing texture shows.
TEST(ShippedArt, TheDefaultCanvasTextureFillsWithTexturePixels)
{
    // the hint is read from the program's resources
    const wxString savedPath = GetApplicationPath();
    SetApplicationPath(VLT_RESOURCES_DIR);
    CPropertyTexture texture = CCanvasProperties().m_texture;
    auto fill = [&](const CPropertyTexture& record) {
        auto canvas = std::make_unique<items_test::Canvas>(96, 96);
        CUtilities::FillWithTexture(&canvas->graphics, &Shipped().textures, RectF(0, 0, 96, 96), record,
                                    PREVIEW_QUALITY_2, PointF(0, 0), 1.0, PointF(0, 0), RectF(0, 0, 96, 96), true);
        return canvas;
    };
    auto textured = fill(texture);
    CPropertyTexture missing = texture;
    missing.SetTextureName("No Such Texture.png");
    auto hint = fill(missing);

    int marked = 0, differing = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            marked += items_test::Alpha(textured->At(x, y)) > 0;
            differing += textured->At(x, y) != hint->At(x, y);
        }
    EXPECT_GT(marked, 50) << "the stipple leaves its dots";
    EXPECT_GT(differing, marked) << "the fill is not the missing-texture hint";
    int hinted = 0;
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x)
            hinted += items_test::Alpha(hint->At(x, y)) > 0;
    EXPECT_GT(hinted, 0) << "the comparison is with a hint that shows";
    SetApplicationPath(savedPath);
}

// A feature placed with the default record draws the shipped drawing: opaque pixels in the
// drawing's own colours, where missing art would draw the translucent red box.
TEST(ShippedArt, AFeaturePlacedWithTheDefaultRecordDrawsItsArt)
{
    CFeatureItem item;
    Bitmap* slot = nullptr;
    item.SetImageList(&Shipped().features);
    item.renderBitmap = &slot;
    CFeatureProperties record;
    item.SetProperties(&record);
    item.SetPosition(PointF(100, 100), false);
    item.PreRenderItem(false, wxString(), RectF(0, 0, 0, 0));
    ASSERT_NE(nullptr, slot);
    EXPECT_FALSE(item.artMissing);

    items_test::Canvas canvas(400, 400);
    item.RenderItem(&canvas.graphics);
    int opaque = 0, redBox = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            const ARGB c = canvas.At(x, y);
            opaque += items_test::Alpha(c) == 255;
            redBox += items_test::Near(c, 0xB4FF0000, 6);
        }
    EXPECT_GT(opaque, 200) << "the drawing shows";
    EXPECT_EQ(0, redBox) << "no missing-art box";
    delete slot;
}
