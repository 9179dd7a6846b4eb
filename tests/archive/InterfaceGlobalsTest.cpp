// The 16-bit text for GDI+, the selection notice and the palettes kept by the main frame.
#include <gtest/gtest.h>
#include "archive/AppServices.h"
#include "archive/InterfaceGlobals.h"
#include "archive/files/UFT16String.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"

namespace {

// A main frame that records what it is told and reports a palette choice.
class PaletteServices : public CAppServices
{
public:
    // Installs itself as the application's services for its own lifetime. The destructor installs
    // null instead of bringing back an earlier object, so a test should hold one of these at a
    // time.
    explicit PaletteServices(bool mainFrame) : m_mainFrame(mainFrame) { SetAppServices(this); }
    ~PaletteServices() override { SetAppServices(nullptr); }
    bool HasMainFrame() const override { return m_mainFrame; }
    void PostItemSelection(bool layersUpdated) override { posted.push_back(layersUpdated ? 1 : 0); }
    void SetPaletteLists(const std::vector<std::vector<Gdiplus::Color>>& p, const std::vector<wxString>& n) override
    {
        palettes = p;
        names = n;
    }
    std::vector<std::vector<Gdiplus::Color>> GetPaletteColors() const override { return palettes; }
    std::vector<wxString> GetPaletteNames() const override { return names; }
    wxString GetViewCurrentColorPalette() const override { return current; }
    void SetViewCurrentColorPalette(const wxString& name) override { current = name; }

    std::vector<int> posted;
    std::vector<std::vector<Gdiplus::Color>> palettes;
    std::vector<wxString> names;
    wxString current = "My Palette";

private:
    bool m_mainFrame;
};

} // namespace

TEST(UFT16StringTest, WideCharactersBecomeSurrogatePairsAndTheLengthCountsCodeUnits)
{
    // U+1D11E does not fit in 16 bits. Less 0x10000 it is 0xD11E, whose upper ten bits (0x34) give
    // 0xD834 and lower ten (0x11E) give 0xDD1E. Four characters therefore become five units.
    const std::wstring text = L"a\U0001D11Eb\u00E9";
    const CUFT16String units(text);
    ASSERT_EQ(5, units.GetLength());
    const Gdiplus::WCHAR expected[] = {u'a', 0xD834, 0xDD1E, u'b', 0x00E9, 0};
    // Index 5 is the closing zero, which GetLength does not count.
    for (int i = 0; i <= 5; ++i)
        EXPECT_EQ(expected[i], units.GetUFT16String()[i]) << i;
    EXPECT_EQ(text, Gdiplus::FromGdiplusString(units.GetUFT16String(), units.GetLength()));

    const CUFT16String empty(wxString(""));
    EXPECT_EQ(0, empty.GetLength());
    // Even an empty text must give a readable buffer that holds the closing zero.
    EXPECT_EQ(0, empty.GetUFT16String()[0]);
}

TEST(UFT16StringTest, GraphicsMeasuresTheWholeTextWithTheCodeUnitLength)
{
    // Given the character count, the text would lose its last character (a pair takes two units).
    const CUFT16String whole(L"AB\U0001D11EW");
    // The same text without the W. The whole text has five units but four characters: measured
    // with a length of 4 it would end after the pair, be as wide as this one and miss the 5 pixel
    // margin below.
    const CUFT16String head(L"AB\U0001D11E");
    Gdiplus::Bitmap bitmap(10, 10, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    Gdiplus::FontFamily family(u"Liberation Sans");
    Gdiplus::Font font(&family, 20.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
    // The layout is far wider than the text, so neither measurement is changed by wrapping.
    Gdiplus::RectF layout(0, 0, 1000, 100), wholeBox, headBox;
    ASSERT_EQ(Gdiplus::Ok, graphics.MeasureString(whole.GetUFT16String(), whole.GetLength(), &font, layout, &wholeBox));
    ASSERT_EQ(Gdiplus::Ok, graphics.MeasureString(head.GetUFT16String(), head.GetLength(), &font, layout, &headBox));
    EXPECT_GT(wholeBox.Width, headBox.Width + 5.0f);
}

TEST(InterfaceGlobalsTest, WithoutAMainFrameNothingIsPostedAndListsAreEmpty)
{
    // no services installed at all
    PostSelectionChangeEvent(true);
    // Runs before the fake below exists. The setters must drop their values and the getters must
    // answer with empty results, not reach through a null pointer.
    SetMainFramePalettes({{Gdiplus::Color(0xFF112233)}}, {"A"});
    SetCurrentPaletteName("A");
    EXPECT_TRUE(GetMainFramePaletteColors().empty());
    EXPECT_TRUE(GetMainFramePaletteNames().empty());
    EXPECT_EQ("", GetCurrentPaletteName());

    // services installed, but the main frame is gone
    PaletteServices services(false);
    // Filled directly in the fake, so the getters would have something to return if they did not
    // ask HasMainFrame first. The empty results below depend on that check.
    services.palettes = {{Gdiplus::Color(0xFF000000)}};
    services.names = {"kept"};
    PostSelectionChangeEvent(false);
    SetMainFramePalettes({}, {});
    SetCurrentPaletteName("B");
    EXPECT_TRUE(services.posted.empty());
    // An empty list was passed above, so the one palette still here shows that the call was not
    // forwarded.
    EXPECT_EQ(1u, services.palettes.size());
    EXPECT_EQ("My Palette", services.current);
    EXPECT_TRUE(GetMainFramePaletteColors().empty());
    EXPECT_TRUE(GetMainFramePaletteNames().empty());
    EXPECT_EQ("", GetCurrentPaletteName());
}

TEST(InterfaceGlobalsTest, WithAMainFrameCallsReachIt)
{
    PaletteServices services(true);
    PostSelectionChangeEvent(true);
    PostSelectionChangeEvent(false);
    // Compares the whole sequence, so a lost, doubled or swapped notice fails as well as a wrong
    // flag.
    EXPECT_EQ((std::vector<int> {1, 0}), services.posted);

    EXPECT_EQ("My Palette", GetCurrentPaletteName());
    SetCurrentPaletteName("Autumn");
    EXPECT_EQ("Autumn", GetCurrentPaletteName());

    // The half-transparent colour shows that alpha is carried along. The empty second palette must
    // keep its place, because names and palettes belong together by index.
    const std::vector<std::vector<Gdiplus::Color>> palettes = {{Gdiplus::Color(0xFF102030), Gdiplus::Color(0x80405060)},
                                                              {}};
    SetMainFramePalettes(palettes, {"My Palette", "Empty"});
    const auto colours = GetMainFramePaletteColors();
    ASSERT_EQ(2u, colours.size());
    ASSERT_EQ(2u, colours[0].size());
    EXPECT_EQ(0x80405060u, colours[0][1].GetValue());
    EXPECT_TRUE(colours[1].empty());
    EXPECT_EQ((std::vector<wxString> {"My Palette", "Empty"}), GetMainFramePaletteNames());
}
