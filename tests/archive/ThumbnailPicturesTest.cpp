// Thumbnails of the picture files the toolkit's own decoders read otherwise than the map does:
// each thumbnail must show the picture the map's loader gives (scaled as the thumbnail scales),
// and a file the map refuses must be the broken-link thumbnail. Runs under Xvfb.
#include "VltPaths.h"
#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>
#include <jpeglib.h>
#include <zlib.h>
#include "ArchiveTestSupport.h"
#include "PictureWriters.h"
#include "archive/GlobalFunctions.h"
#include "archive/art/Thumbnails.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A 40 x 30 picture of noise, so that its compressed data runs over most of the file.
wxImage Noise()
{
    wxImage image(40, 30, false);
    unsigned seed = 12345;
    unsigned char* rgb = image.GetData();
    for (int i = 0; i < 40 * 30 * 3; ++i) {
        seed = seed * 1103515245u + 12345u;
        rgb[i] = static_cast<unsigned char>(seed >> 16);
    }
    return image;
}

Bytes ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The file cut to the given share of its length.
void CutFile(const std::string& path, double share)
{
    const Bytes whole = ReadBytes(path);
    ArchiveWriteBytes(path, Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(double(whole.size()) * share)));
}

// A 4 x 3 RGBA TIFF of translucent colours, the colours kept multiplied by their alpha
// (associated) or as they are.
void WriteTranslucentTiff(const std::string& path, bool associated)
{
    const Gdiplus::ARGB colours[4] = {0x80C83214, 0x40FFFFFF, 0xFF102030, 0xC0208040};
    std::vector<std::vector<Gdiplus::ARGB>> rows(3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            rows[size_t(y)].push_back(colours[(x + y) % 4]);
    WriteTiffWithAlpha(path, rows, associated);
}

void PutLe(Bytes& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A 3 x 2 BMP of 32 bits a pixel, its channels told by bit masks (alpha in the top byte), as
// painting programs save pictures with alpha.
Bytes MaskedBmp()
{
    const std::uint32_t pixels[2][3] = {{0x80FF0000, 0xFF00FF00, 0x000000FF}, {0x40FFFFFF, 0xFF102030, 0xC0808080}};
    Bytes bmp = {'B', 'M'};
    PutLe(bmp, 14 + 56 + 24, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 14 + 56, 4);
    PutLe(bmp, 56, 4);   // BITMAPV3INFOHEADER
    PutLe(bmp, 3, 4);
    PutLe(bmp, 2, 4);
    PutLe(bmp, 1, 2);
    PutLe(bmp, 32, 2);
    PutLe(bmp, 3, 4);   // BI_BITFIELDS
    PutLe(bmp, 24, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 2835, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0, 4);
    PutLe(bmp, 0x00FF0000, 4);
    PutLe(bmp, 0x0000FF00, 4);
    PutLe(bmp, 0x000000FF, 4);
    PutLe(bmp, 0xFF000000, 4);
    for (int row = 1; row >= 0; --row)   // bottom row first
        for (std::uint32_t p : pixels[row])
            PutLe(bmp, p, 4);
    return bmp;
}

// The picture the map's loader gives for the file, as a toolkit image of straight RGBA.
bool MapPicture(const std::string& path, wxImage& image)
{
    const std::u16string name = Gdiplus::ToGdiplusString(wxString::FromUTF8(path));
    Gdiplus::Bitmap picture(name.c_str());   // decoded through LoadPictureFile
    if (picture.GetLastStatus() != Gdiplus::Ok)
        return false;
    const int w = int(picture.GetWidth());
    const int h = int(picture.GetHeight());
    image.Create(w, h, false);
    image.SetAlpha();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Gdiplus::Color c;
            picture.GetPixel(x, y, &c);
            image.SetRGB(x, y, c.GetR(), c.GetG(), c.GetB());
            image.SetAlpha(x, y, c.GetA());
        }
    return true;
}

wxImage Thumbnail(const std::string& path, const wxSize& cell, bool texture)
{
    wxImageList list(cell.x, cell.y, false, 1);
    LoadSingleThumbnail(list, wxString::FromUTF8(path), cell, texture);
    EXPECT_EQ(1, list.GetImageCount());
    if (list.GetImageCount() != 1)
        return wxImage();
    return list.GetBitmap(0).ConvertToImage();
}

int AlphaOf(const wxImage& image, int x, int y) { return image.HasAlpha() ? image.GetAlpha(x, y) : 255; }

// Compares the cell with the picture scaled to fw x fh (high quality, as thumbnails scale) and
// centred; outside it the cell must be transparent. Colours count only where the pixel shows.
void ExpectCellShows(const wxImage& cell, const wxImage& picture, int fw, int fh)
{
    const wxImage fitted = fw == picture.GetWidth() && fh == picture.GetHeight()
                               ? picture
                               : picture.Scale(fw, fh, wxIMAGE_QUALITY_HIGH);
    const int ox = (cell.GetWidth() - fw) / 2;
    const int oy = (cell.GetHeight() - fh) / 2;
    int wrong = 0;
    for (int y = 0; y < cell.GetHeight(); ++y)
        for (int x = 0; x < cell.GetWidth(); ++x) {
            const bool inside = x >= ox && x < ox + fw && y >= oy && y < oy + fh;
            const int alpha = inside ? fitted.GetAlpha(x - ox, y - oy) : 0;
            bool same = std::abs(alpha - AlphaOf(cell, x, y)) <= 2;
            if (same && inside && alpha > 8)
                same = std::abs(fitted.GetRed(x - ox, y - oy) - cell.GetRed(x, y)) <= 3 &&
                       std::abs(fitted.GetGreen(x - ox, y - oy) - cell.GetGreen(x, y)) <= 3 &&
                       std::abs(fitted.GetBlue(x - ox, y - oy) - cell.GetBlue(x, y)) <= 3;
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": the map's picture has rgba "
                              << (inside ? fitted.GetRed(x - ox, y - oy) : 0) << ","
                              << (inside ? fitted.GetGreen(x - ox, y - oy) : 0) << ","
                              << (inside ? fitted.GetBlue(x - ox, y - oy) : 0) << "," << alpha
                              << ", the thumbnail " << int(cell.GetRed(x, y)) << "," << int(cell.GetGreen(x, y))
                              << "," << int(cell.GetBlue(x, y)) << "," << AlphaOf(cell, x, y);
        }
    EXPECT_EQ(0, wrong) << "pixels of the thumbnail that differ from the map's picture";
}

class ThumbnailPicturesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxInitAllImageHandlers();
        m_savedAppPath = GetApplicationPath();
        SetApplicationPath(VLT_RESOURCES_DIR);
    }
    void TearDown() override { SetApplicationPath(m_savedAppPath); }

    // The broken-link thumbnail of the cell size, from a file that is no picture at all.
    wxImage BrokenLink(const wxSize& cell, bool texture)
    {
        const std::string garbage = m_dir.Path("garbage.png");
        ArchiveWriteText(garbage, "not a picture");
        return Thumbnail(garbage, cell, texture);
    }

    ArchiveTempDir m_dir;
    wxString m_savedAppPath;
};

struct PictureCase
{
    const char* name;
    std::string file;                       // in the temporary folder, or a path of its own
    std::function<void(const std::string&)> write;   // nothing for a file of the test data
};

std::vector<PictureCase> PicturesTheMapMends()
{
    const std::string data = std::string(VLT_TEST_DATA_DIR) + "/pictures/";
    return {
        {"16-bit BMP, 4 bits of alpha", data + "argb4444.bmp", nullptr},
        {"16-bit BMP, 1 bit of alpha", data + "argb1555.bmp", nullptr},
        {"32-bit BMP with bit masks and alpha", "masked.bmp", [](const std::string& p) { ArchiveWriteBytes(p, MaskedBmp()); }},
        {"CMYK JPEG, Adobe's inverted inks", "adobe.jpg", [](const std::string& p) { WriteCmykJpeg(p, CmykKind::AdobeInverted); }},
        {"CMYK JPEG, plain inks", "plain.jpg", [](const std::string& p) { WriteCmykJpeg(p, CmykKind::Plain); }},
        {"16-bit RGB PNG keyed by a colour", "keyed.png", [](const std::string& p) { ArchiveWriteBytes(p, KeyedPng(2, 16, {65535, 0, 0, 0, 65535, 0, 0, 0, 65535, 0, 65535, 1}, {0, 65535, 0})); }},
        {"TIFF with associated alpha", "associated.tif", [](const std::string& p) { WriteTranslucentTiff(p, true); }},
        {"TIFF with unassociated alpha", "unassociated.tif", [](const std::string& p) { WriteTranslucentTiff(p, false); }},
    };
}

} // namespace

TEST_F(ThumbnailPicturesTest, PicturesTheMapMendsShowAsTheMapShowsThem)
{
    for (const PictureCase& c : PicturesTheMapMends()) {
        SCOPED_TRACE(c.name);
        const std::string path = c.write ? m_dir.Path(c.file) : c.file;
        if (c.write)
            c.write(path);
        wxImage picture;
        ASSERT_TRUE(MapPicture(path, picture));
        const int W = picture.GetWidth();
        const int H = picture.GetHeight();
        // whole in a large cell; shrunk to half the width in a cell of half the width
        ExpectCellShows(Thumbnail(path, wxSize(68, 68), false), picture, W, H);
        const int w = W / 2;
        const int h = std::max(1, int(float(H) * (float(w) / float(W))));
        ExpectCellShows(Thumbnail(path, wxSize(w, H), false), picture, w, h);
    }
}

TEST_F(ThumbnailPicturesTest, PicturesTheMapRefusesAreBrokenLinks)
{
    const std::string jpeg = m_dir.Path("cut.jpg");
    ASSERT_TRUE(Noise().SaveFile(wxString::FromUTF8(jpeg), wxBITMAP_TYPE_JPEG));
    CutFile(jpeg, 0.6);
    const std::string tiff = m_dir.Path("cut.tif");
    ASSERT_TRUE(Noise().SaveFile(wxString::FromUTF8(tiff), wxBITMAP_TYPE_TIFF));
    CutFile(tiff, 0.6);
    const std::string bmp = m_dir.Path("cut.bmp");
    const Bytes masked = MaskedBmp();
    ArchiveWriteBytes(bmp, Bytes(masked.begin(), masked.end() - 10));

    for (const std::string& path : {jpeg, tiff, bmp}) {
        SCOPED_TRACE(path);
        wxImage picture;
        ASSERT_FALSE(MapPicture(path, picture)) << "the map draws the file";
        for (bool texture : {false, true}) {
            SCOPED_TRACE(texture ? "texture preview" : "fitted");
            const wxImage expected = BrokenLink(wxSize(68, 68), texture);
            const wxImage cell = Thumbnail(path, wxSize(68, 68), texture);
            ASSERT_TRUE(cell.IsOk());
            int wrong = 0;
            for (int y = 0; y < 68; ++y)
                for (int x = 0; x < 68; ++x)
                    if (std::abs(AlphaOf(expected, x, y) - AlphaOf(cell, x, y)) > 2 ||
                        (AlphaOf(expected, x, y) > 8 && std::abs(expected.GetRed(x, y) - cell.GetRed(x, y)) > 3))
                        ++wrong;
            EXPECT_EQ(0, wrong) << "pixels that differ from the broken-link thumbnail";
        }
    }
}
