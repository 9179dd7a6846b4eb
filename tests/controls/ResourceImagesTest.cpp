// The button image loader keeps what it has read: a kept picture must give the bitmap a fresh
// read gives, byte for byte, and a file changed on disk must be read again.
#include <string>
#include <vector>
#include <sys/stat.h>
#include <utime.h>
#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include "VltPaths.h"
#include "archive/GlobalFunctions.h"
#include "controls/ResourceImages.h"

namespace {

// Size, colours and alpha of a bitmap as its image shows them; empty for an invalid bitmap.
std::string BytesOf(const wxBitmap& bitmap)
{
    if (!bitmap.IsOk())
        return {};
    const wxImage image = bitmap.ConvertToImage();
    std::string bytes = std::to_string(image.GetWidth()) + "x" + std::to_string(image.GetHeight()) + ":";
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    bytes.append(reinterpret_cast<const char*>(image.GetData()), pixels * 3);
    if (image.HasAlpha())
        bytes.append(reinterpret_cast<const char*>(image.GetAlpha()), pixels);
    return bytes;
}

class ResourceImagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = GetApplicationPath();
        m_folder = wxFileName::CreateTempFileName("vlt-images");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxFileName::Mkdir(m_folder + "/Buttons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ForgetKeptResourceImagesForTesting();
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
    }
    void TearDown() override
    {
        SetApplicationPath(m_previous);
        ForgetKeptResourceImagesForTesting();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    static std::string Svg(const char* fill)
    {
        return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><rect x=\"2\" y=\"2\" "
                           "width=\"6\" height=\"6\" fill=\"") + fill + "\"/></svg>";
    }
    void Write(const wxString& name, const std::string& text)
    {
        wxFFile file(m_folder + name, "wb");
        ASSERT_TRUE(file.IsOpened());
        file.Write(text.data(), text.size());
    }

    wxString m_previous;
    wxString m_folder;
};

} // namespace

TEST_F(ResourceImagesTest, KeptPicturesGiveTheBytesOfAFreshRead)
{
    SetApplicationPath(VLT_RESOURCES_DIR);
    // the three suffixes, both temperatures, sized asks (kept and too large to keep), a PNG,
    // missing names
    const struct { const char* name; wxSize size; } asks[] = {
        {"/Toolbar Buttons/Blue/ZoomIn", wxDefaultSize},       {"/Toolbar Buttons/Blue/ZoomInMD", wxDefaultSize},
        {"/Toolbar Buttons/Blue/ZoomInLG", wxDefaultSize},     {"/Toolbar Buttons/Orange/Save", wxDefaultSize},
        {"/Dialog Buttons/Blue/Save", wxDefaultSize},          {"/Dialog Buttons/Orange/LightMD", wxDefaultSize},
        {"/Logos/vlt", wxSize(64, 64)},                        {"/Logos/vlt", wxSize(20, 30)},
        {"/Logos/SplashLogo", wxSize(480, 270)},               {"/Textures/Cartography/Waves", wxDefaultSize},
        {"/Textures/Cartography/Waves", wxSize(32, 12)},       {"/Toolbar Buttons/Blue/NoSuchImageLG", wxDefaultSize},
        {"/Toolbar Buttons/Green/Save", wxSize(16, 16)},
    };
    const auto load = [](const auto& ask) {
        return ask.size == wxDefaultSize ? LoadResourceImage(ask.name) : LoadResourceImage(ask.name, ask.size);
    };
    std::vector<std::string> fresh;
    for (const auto& ask : asks) {
        ForgetKeptResourceImagesForTesting();
        fresh.push_back(BytesOf(load(ask)));
    }
    // then all of them twice over, the kept pictures of every file and size side by side
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(asks); ++i) {
            const wxBitmap first = load(asks[i]);
            const wxBitmap second = load(asks[i]);
            EXPECT_EQ(fresh[i], BytesOf(first)) << asks[i].name << " pass " << pass;
            EXPECT_EQ(fresh[i], BytesOf(second)) << asks[i].name << " pass " << pass;
            if (first.IsOk()) {
                EXPECT_FALSE(first.IsSameAs(second)) << asks[i].name << ": each ask gives a bitmap of its own";
            }
        }
    }
    EXPECT_FALSE(LoadResourceImage("/Toolbar Buttons/Blue/NoSuchImageLG").IsOk());
    EXPECT_EQ(wxSize(16, 16), LoadResourceImage("/Toolbar Buttons/Blue/ZoomIn").GetSize());
    EXPECT_EQ(wxSize(64, 24), LoadResourceImage("/Textures/Cartography/Waves").GetSize());
}

TEST_F(ResourceImagesTest, AChangedFileIsReadAgain)
{
    SetApplicationPath(m_folder);
    const auto centre = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        return wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8));
    };
    // same length, rewritten in place with an older modification time
    Write("/Buttons/Dot.svg", Svg("#ff0000"));
    EXPECT_EQ(wxColour(255, 0, 0), centre(LoadResourceImage("/Buttons/Dot")));
    Write("/Buttons/Dot.svg", Svg("#0000ff"));
    utimbuf older {1000000000, 1000000000};
    ASSERT_EQ(0, utime((m_folder + "/Buttons/Dot.svg").fn_str(), &older));
    EXPECT_EQ(wxColour(0, 0, 255), centre(LoadResourceImage("/Buttons/Dot")));
    EXPECT_EQ(wxColour(0, 0, 255), centre(LoadResourceImage("/Buttons/Dot")));

    // replaced by another file of the same length and time
    Write("/Buttons/Other.svg", Svg("#00ff00"));
    ASSERT_EQ(0, utime((m_folder + "/Buttons/Other.svg").fn_str(), &older));
    ASSERT_TRUE(wxRenameFile(m_folder + "/Buttons/Other.svg", m_folder + "/Buttons/Dot.svg"));
    EXPECT_EQ(wxColour(0, 255, 0), centre(LoadResourceImage("/Buttons/Dot")));

    // a PNG that appears beside the SVG takes over; a removed one leaves the SVG
    wxImage red(16, 16);
    red.SetRGB(wxRect(0, 0, 16, 16), 200, 10, 10);
    ASSERT_TRUE(red.SaveFile(m_folder + "/Buttons/Dot.png", wxBITMAP_TYPE_PNG));
    EXPECT_EQ(wxColour(200, 10, 10), centre(LoadResourceImage("/Buttons/Dot")));
    ASSERT_TRUE(wxRemoveFile(m_folder + "/Buttons/Dot.png"));
    EXPECT_EQ(wxColour(0, 255, 0), centre(LoadResourceImage("/Buttons/Dot")));

    // removed: invalid, whatever was kept
    ASSERT_TRUE(wxRemoveFile(m_folder + "/Buttons/Dot.svg"));
    EXPECT_FALSE(LoadResourceImage("/Buttons/Dot").IsOk());
}

TEST_F(ResourceImagesTest, PicturesDrawnAheadGiveTheBytesOfAFreshRead)
{
    SetApplicationPath(VLT_RESOURCES_DIR);
    // the three suffixes (the medium and large ones drawn from the plain SVG), both temperatures,
    // a name asked twice, a PNG and missing names
    const std::vector<wxString> names = {
        "/Toolbar Buttons/Blue/ZoomIn",  "/Toolbar Buttons/Blue/ZoomInMD", "/Toolbar Buttons/Orange/ZoomInLG",
        "/Toolwnd Buttons/RoadTool",     "/Toolwnd Buttons/RoadToolLG",    "/Toolwnd Buttons/RoadTool",
        "/Dialog Buttons/Blue/Save",     "/Textures/Cartography/Waves",    "/Toolbar Buttons/Blue/NoSuchImageLG",
        "/No Such Folder/Save",
    };
    // sized asks: kept and too large to keep, a PNG scaled, none
    const std::vector<std::pair<wxString, wxSize>> sized = {
        {"/Logos/vlt", wxSize(64, 64)}, {"/Logos/vlt", wxSize(20, 30)}, {"/Logos/SplashLogo", wxSize(480, 270)},
        {"/Textures/Cartography/Waves", wxSize(32, 12)}, {"/Toolbar Buttons/Green/Save", wxSize(16, 16)},
    };
    std::vector<std::string> fresh, freshSized;
    for (const wxString& name : names) {
        ForgetKeptResourceImagesForTesting();
        fresh.push_back(BytesOf(LoadResourceImage(name)));
    }
    for (const auto& [name, size] : sized) {
        ForgetKeptResourceImagesForTesting();
        freshSized.push_back(BytesOf(LoadResourceImage(name, size)));
    }
    ForgetKeptResourceImagesForTesting();
    PrefetchResourceImages(names, sized);
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(fresh[i], BytesOf(LoadResourceImage(names[i]))) << names[i];
    for (size_t i = 0; i < sized.size(); ++i)
        EXPECT_EQ(freshSized[i], BytesOf(LoadResourceImage(sized[i].first, sized[i].second))) << sized[i].first;
    EXPECT_EQ(wxSize(24, 24), LoadResourceImage("/Toolbar Buttons/Blue/ZoomInMD").GetSize());
}

TEST_F(ResourceImagesTest, AFileChangedWhileDrawnAheadIsReadAgain)
{
    SetApplicationPath(m_folder);
    Write("/Buttons/Dot.svg", Svg("#ff0000"));
    PrefetchResourceImages({"/Buttons/Dot"});
    JoinResourceImagePrefetchForTesting();
    // same length, rewritten in place with an older modification time before the load
    Write("/Buttons/Dot.svg", Svg("#0000ff"));
    utimbuf older {1000000000, 1000000000};
    ASSERT_EQ(0, utime((m_folder + "/Buttons/Dot.svg").fn_str(), &older));
    const wxImage image = LoadResourceImage("/Buttons/Dot").ConvertToImage();
    EXPECT_EQ(wxColour(0, 0, 255), wxColour(image.GetRed(8, 8), image.GetGreen(8, 8), image.GetBlue(8, 8)));
}
