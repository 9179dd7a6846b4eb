#pragma once
// Fakes for the tests of the common attributes, the stored record, the cached bitmaps and the
// automatic labels: a leaf item with a real property record that takes records applied to it,
// optional tool settings, a fill colour of its own, a dangle rectangle, and pixel helpers.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "items/ItemTestSupport.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/overland/RegionProperties.h"

namespace itemstore {

class CRecordItem : public itemtest::CFakeItem
{
public:
    CRecordItem(ItemType type, PathKind kind) : itemtest::CFakeItem(type, kind) {}

    bool SetProperties(CItemProperties* properties) override
    {
        ++setProperties;
        if (!record || properties == nullptr)
            return false;
        record->SetProperties(properties);
        return true;
    }
    CToolSettings* GetToolSettings() override { return hasSettings ? &settings : nullptr; }
    Gdiplus::RectF GetDangle() override { return dangle; }

    // Fills the item path in fillColour, offset to the bitmap's corner.
    void Draw(Gdiplus::Graphics* graphics, bool, bool ownBitmap, double scale) override
    {
        ++draws;
        itemtest::FillScaled(*this, graphics, itemPath, ownBitmap, scale, fillColour);
    }

    int setProperties = 0;
    int draws = 0;
    bool hasSettings = false;
    CToolSettings settings;
    Gdiplus::RectF dangle{0, 0, 0, 0};
    Gdiplus::Color fillColour{255, 255, 0, 0};
};

// A region item (closed) holding a region record with the given name.
inline std::unique_ptr<CRecordItem> RegionItem(const wxString& name = wxString())
{
    auto item = std::make_unique<CRecordItem>(ITEM_REGION, PATH_KIND_CLOSED);
    auto record = std::make_shared<CRegionProperties>();
    record->m_name.Set(name);
    item->record = record;
    return item;
}

// The colour at a pixel.
inline Gdiplus::Color Pixel(Gdiplus::Bitmap* bitmap, int x, int y)
{
    Gdiplus::Color c;
    bitmap->GetPixel(x, y, &c);
    return c;
}

// Whether the pixel is about the opaque colour (premultiplied reads come back straight).
inline bool IsAbout(const Gdiplus::Color& c, int r, int g, int b, int a = 255, int tolerance = 24)
{
    return std::abs(c.GetR() - r) <= tolerance && std::abs(c.GetG() - g) <= tolerance &&
           std::abs(c.GetB() - b) <= tolerance && std::abs(c.GetA() - a) <= tolerance;
}

// A fresh temporary folder removed with the object.
class TempDir
{
public:
    TempDir()
    {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("vlt-itemstore-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    wxString File(const std::string& name) const { return wxString((path_ / name).string()); }

private:
    std::filesystem::path path_;
};

} // namespace itemstore
