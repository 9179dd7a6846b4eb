/*
 * Checks the font choice control and the font enumerator, partly against fixed name lists and
 * partly against the families that ListFontFamilies reports. The fixed-list tests override the
 * control's name query, so the order and the indices are known once LoadFontNames has run; the
 * others depend on the installed fonts. Painting is judged by calling the control's drawing on a
 * bitmap and counting dark pixels, and one test clicks a popup row with simulated input.
 * LoadFontNames has to run before a test selects or draws.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/settings.h>

#include "ShownFrameFixture.h"
#include "controls/FontChoice.h"
#include "controls/FontEnumerator.h"
#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "gdiplus/text/FontFamilies.h"

namespace {

// A font choice whose family listing is given by the test; drawing reachable from the test.
class ListedFontChoice : public wxFontChoice
{
public:
    ListedFontChoice(wxWindow* parent, const wxArrayString& names)
        : wxFontChoice(parent, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(220, -1), 0, nullptr, wxCB_READONLY)
        , m_names(names)
    {
    }
    using wxFontChoice::OnDrawItem;
    using wxFontChoice::OnMeasureItem;
    using wxFontChoice::GetVListBoxComboPopup;

protected:
    // A virtual call made while the base constructor runs would not reach this override, and
    // m_names does not exist yet at that point. The tests therefore call LoadFontNames on the
    // finished object.
    wxArrayString QueryFaceNames() const override { return m_names; }

private:
    wxArrayString m_names;
};

class DrawableFontChoice : public wxFontChoice
{
public:
    explicit DrawableFontChoice(wxWindow* parent)
        : wxFontChoice(parent, wxID_ANY, wxEmptyString, wxPoint(10, 10), wxSize(220, -1), 0, nullptr, wxCB_READONLY)
    {
    }
    using wxFontChoice::OnDrawItem;
};

wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString result;
    for (const char* n : names)
        result.Add(n);
    return result;
}

std::vector<std::string> Items(const wxFontChoice& choice)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < choice.GetCount(); ++i)
        items.push_back(choice.GetString(i).ToStdString());
    return items;
}

// The image of one call of the control's drawing on a canvas filled with the given colour.
template <typename Control>
wxImage Draw(const Control& control, int item, int flags, const wxSize& size, const wxColour& canvas = wxColour(255, 0, 255))
{
    wxBitmap bitmap(size.x, size.y);
    {
        // The inner scope ends the DC, which releases the bitmap before ConvertToImage reads its
        // pixels.
        wxMemoryDC dc(bitmap);
        // The default canvas is magenta with a channel sum of 510, so pixels the control leaves
        // alone neither count as dark nor pass for a white background.
        dc.SetBackground(wxBrush(canvas));
        dc.Clear();
        dc.SetFont(control.GetFont());
        control.OnDrawItem(dc, wxRect(0, 0, size.x, size.y), item, flags);
    }
    return bitmap.ConvertToImage();
}

bool IsDark(const wxImage& image, int x, int y)
{
    // The sum runs from 0 to 765, so the limit means an average below 100 per channel. Black
    // strokes count, while a mid grey glyph edge at 3 * 128 = 384 does not.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 300;
}

// The bottom row is exclusive, so the ranges 0 to 15 and 15 to 30 split a 30-pixel image without
// counting a row twice.
int DarkInRows(const wxImage& image, int top, int bottom)
{
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += IsDark(image, x, y);
    return n;
}

class FontChoiceTest : public ShownFrameFixture
{
};

} // namespace

TEST_F(FontChoiceTest, LoadingSortsAndDropsOnlyTheLeadingAtNames)
{
    struct Case { wxArrayString given; std::vector<std::string> listed; };
    // Sorting goes by character code: '1' (0x31), '@' (0x40), 'A' (0x41), 'b' (0x62). In the first
    // case both '@' names sort to the front and are dropped. In the second "1Stop" sorts ahead of
    // "@x", which is then no longer leading and stays. The third shows that "Arial" precedes "b"
    // whatever the given order.
    const Case cases[] = {
        {Names({"Arial", "@MS Gothic", "@SimSun"}), {"Arial"}},
        {Names({"1Stop", "@x", "Arial"}), {"1Stop", "@x", "Arial"}},
        {Names({"b", "Arial", "@z"}), {"Arial", "b"}},
        {Names({"@a", "@b"}), {}},
        {Names({}), {}},
    };
    for (const Case& c : cases) {
        auto* choice = new ListedFontChoice(m_panel, c.given);
        choice->LoadFontNames();
        EXPECT_EQ(c.listed, Items(*choice));
        EXPECT_EQ(c.listed.size(), choice->GetFontNames().size());
        choice->Destroy();
    }
}

TEST_F(FontChoiceTest, SelectionByIndexAndByName)
{
    auto* choice = new ListedFontChoice(m_panel, Names({"Times New Roman", "Arial", "Courier New"}));
    choice->SetBackgroundColour(*wxWHITE);
    choice->SetForegroundColour(*wxBLACK);
    choice->LoadFontNames();
    // The sorted list is Arial, Courier New, Times New Roman, so index 2 is the name that was
    // given first.
    choice->SetSelection(2);
    EXPECT_EQ("Times New Roman", choice->GetSelectedFont());
    EXPECT_FALSE(choice->HasNoSelection());

    // Selecting -1 turns on an empty look but still leaves the first entry as the selected font,
    // so callers must ask HasNoSelection to tell the two states apart.
    choice->SetSelection(-1);
    EXPECT_TRUE(choice->HasNoSelection());
    EXPECT_EQ("Arial", choice->GetSelectedFont());
    // The closed control draws nothing; a list row still draws.
    const wxImage closed = Draw(*choice, 0, wxODCB_PAINTING_CONTROL, wxSize(150, 24));
    EXPECT_EQ(0, DarkInRows(closed, 0, 24));
    // A surviving canvas colour in the centre shows that the background is not painted either,
    // which the count of dark pixels alone could not tell.
    EXPECT_EQ(wxColour(255, 0, 255), wxColour(closed.GetRed(75, 12), closed.GetGreen(75, 12), closed.GetBlue(75, 12)));

    // Names match without regard to case, and the result is the list's own spelling. Selecting by
    // name also ends the empty look, although index 0 was already reported before.
    choice->SelectFont("arial");
    EXPECT_EQ("Arial", choice->GetSelectedFont());
    EXPECT_EQ(0, choice->GetSelection());
    choice->SelectFont("courier new");
    EXPECT_EQ("Courier New", choice->GetSelectedFont());
    EXPECT_FALSE(choice->HasNoSelection());
    const wxImage shown = Draw(*choice, 1, wxODCB_PAINTING_CONTROL, wxSize(150, 24));
    EXPECT_GT(DarkInRows(shown, 0, 24), 20);
    // A name that matches nothing does not keep the previous choice: the selection moves from
    // Courier New to Arial.
    choice->SelectFont("Papyrus");
    EXPECT_EQ("Arial", choice->GetSelectedFont());
}

TEST_F(FontChoiceTest, APickEndsTheEmptyLook)
{
    auto* choice = new ListedFontChoice(m_panel, Names({"Liberation Serif", "Liberation Sans", "Liberation Mono"}));
    choice->SetBackgroundColour(*wxWHITE);
    choice->SetForegroundColour(*wxBLACK);
    choice->LoadFontNames();
    std::vector<wxString> picks;
    // The handler reads the control while the event is being delivered, so the new selection has
    // to be in place before the event is sent.
    m_panel->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent&) { picks.push_back(choice->GetSelectedFont()); });
    choice->SetSelection(-1);
    Pump();
    choice->Popup();
    Pump(20);
    wxVListBoxComboPopup* popup = choice->GetVListBoxComboPopup();
    ASSERT_TRUE(popup && popup->IsShownOnScreen());
    // Sorted, the names are Mono, Sans, Serif, so row 2 is "Liberation Serif".
    const wxRect row = popup->GetItemRect(2);
    wxUIActionSimulator& sim = TestInput();
    // The simulator works in screen coordinates. The move gets its own Pump so that the popup has
    // handled it before the click arrives.
    sim.MouseMove(popup->ClientToScreen(row.GetPosition() + wxPoint(row.width / 2, row.height / 2)));
    Pump(6);
    sim.MouseClick();
    Pump(20);
    // Comparing the whole vector also proves that the pick sent exactly one event and that
    // SetSelection(-1) sent none.
    EXPECT_EQ(std::vector<wxString>({"Liberation Serif"}), picks);
    EXPECT_FALSE(choice->HasNoSelection());
    EXPECT_GT(DarkInRows(Draw(*choice, 2, wxODCB_PAINTING_CONTROL, wxSize(150, 24)), 0, 24), 20);
}

TEST_F(FontChoiceTest, AnEmptyListSelectsNothing)
{
    auto* choice = new ListedFontChoice(m_panel, wxArrayString());
    choice->LoadFontNames();
    EXPECT_EQ(0u, choice->GetCount());
    // With no first entry to fall back on, both ways of selecting have to end at wxNOT_FOUND and
    // an empty name.
    choice->SetSelection(-1);
    EXPECT_EQ(wxNOT_FOUND, choice->GetSelection());
    EXPECT_EQ("", choice->GetSelectedFont());
    choice->SelectFont("Arial");
    EXPECT_EQ(wxNOT_FOUND, choice->GetSelection());
    EXPECT_EQ("", choice->GetSelectedFont());
}

TEST_F(FontChoiceTest, RowsDrawTheNameAboutTheMiddleOnTheirBackground)
{
    auto* choice = new ListedFontChoice(m_panel, Names({"Liberation Serif", "Liberation Sans"}));
    choice->SetBackgroundColour(*wxWHITE);
    choice->SetForegroundColour(*wxBLACK);
    choice->LoadFontNames();
    // The images below use this measured height, so their rows match those of a real list.
    EXPECT_EQ(30, choice->OnMeasureItem(0));

    const wxImage row = Draw(*choice, 0, 0, wxSize(200, 30));
    // Pixel (195, 2) lies near the top right corner, clear of the name, and so shows the plain row
    // background.
    EXPECT_EQ(wxColour(*wxWHITE), wxColour(row.GetRed(195, 2), row.GetGreen(195, 2), row.GetBlue(195, 2)));
    // Dark pixels in both halves place the text about the middle, and the three blank rows at the
    // top and bottom show that it is not cut off.
    const int upper = DarkInRows(row, 0, 15), lower = DarkInRows(row, 15, 30);
    EXPECT_GT(upper, 20);
    EXPECT_GT(lower, 20);
    EXPECT_EQ(0, DarkInRows(row, 0, 3));
    EXPECT_EQ(0, DarkInRows(row, 27, 30));

    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    const wxImage selected = Draw(*choice, 0, wxODCB_PAINTING_SELECTED, wxSize(200, 30));
    const wxColour corner(selected.GetRed(195, 2), selected.GetGreen(195, 2), selected.GetBlue(195, 2));
    EXPECT_NEAR(highlight.Red(), corner.Red(), 2);
    EXPECT_NEAR(highlight.Green(), corner.Green(), 2);
    EXPECT_NEAR(highlight.Blue(), corner.Blue(), 2);

    choice->SelectFont("Liberation Serif");
    choice->Popup();
    SaveScreenshot(m_frame, wxFileName::GetTempDir() + "/vlt-font-choice.png");
    choice->Dismiss();
}

TEST_F(FontChoiceTest, TheRealListIsTheFontsFamilies)
{
    auto* choice = new DrawableFontChoice(m_panel);
    choice->SetTrueTypeOnly(true);
    choice->LoadFontNames();
    std::vector<std::string> expected;
    for (const auto& family : ListFontFamilies())
        if (family.latin)
            expected.push_back(wxString(family.name).ToStdString());
    // The control's order is compared too, so the expected names are sorted by the same plain
    // character order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, Items(*choice));
    const auto items = Items(*choice);
    // Needs this family to be installed. The two generic names after it are aliases, which must
    // not appear as families.
    EXPECT_NE(items.end(), std::find(items.begin(), items.end(), "Liberation Sans"));
    EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), "Sans"));
    EXPECT_EQ(items.end(), std::find(items.begin(), items.end(), "Monospace"));
}

namespace {

// A line of text as GDI+ draws it in the named family (the way maps draw labels).
std::vector<Gdiplus::ARGB> DrawnText(const wxString& face)
{
    Gdiplus::Bitmap bitmap(240, 40, PixelFormat32bppARGB);
    Gdiplus::Graphics graphics(&bitmap);
    graphics.Clear(Gdiplus::Color(255, 255, 255, 255));
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
    // The UTF-16 copy is a named variable because the font constructor is given a bare pointer
    // into it.
    const std::u16string family = ToGdiplusString(face);
    Gdiplus::Font font(reinterpret_cast<const WCHAR*>(family.c_str()), 22.0f, Gdiplus::FontStyleRegular,
                       Gdiplus::UnitPixel);
    Gdiplus::SolidBrush black(Gdiplus::Color(255, 0, 0, 0));
    graphics.DrawString(reinterpret_cast<const WCHAR*>(u"Hamburg Rgafy 30"), -1, &font, Gdiplus::PointF(2, 2),
                        &black);
    // Collects 240 * 40 = 9600 pixels row by row, so comparing two results is an exact comparison
    // of the images.
    std::vector<Gdiplus::ARGB> pixels;
    for (INT y = 0; y < 40; ++y)
        for (INT x = 0; x < 240; ++x) {
            Gdiplus::Color colour;
            bitmap.GetPixel(x, y, &colour);
            pixels.push_back(colour.GetValue());
        }
    return pixels;
}

} // namespace

// The entry the list shows for a face draws as text in that face draws: a face the list holds
// is shown itself, an alias or a name it does not hold shows the family it is drawn in (the
// label default Arial, the editor's "Sans"), not the list's first name.
TEST_F(FontChoiceTest, TheShownEntryDrawsAsTheFaceItStandsFor)
{
    auto* choice = new DrawableFontChoice(m_panel);
    choice->LoadFontNames();
    // With a single entry every face would show the same name, and the comparison below would say
    // little.
    ASSERT_GT(choice->GetCount(), 2u);
    for (const char* face : {"Arial", "Times New Roman", "Century Schoolbook", "Sans", "serif", "C059",
                             "DejaVu Serif", "dejavu sans", "No Such Family Xyzzy"}) {
        SCOPED_TRACE(face);
        choice->SelectFont(face);
        ASSERT_FALSE(choice->GetSelectedFont().empty());
        // Comparing inside EXPECT_TRUE keeps the pixel values out of a failure message; the trace
        // and the shown name identify the case.
        EXPECT_TRUE(DrawnText(face) == DrawnText(choice->GetSelectedFont()))
            << "shown as " << choice->GetSelectedFont();
    }
}

// Every family the list offers draws text in its own letters: a family without Latin letters
// ("Droid Sans Fallback") drew them as the fallback family does, so it is not offered.
TEST_F(FontChoiceTest, EveryOfferedFamilyDrawsInItsOwnLetters)
{
    auto* choice = new DrawableFontChoice(m_panel);
    choice->LoadFontNames();
    ASSERT_GT(choice->GetCount(), 2u);
    // Asking for a family that does not exist yields the one used as fallback.
    const wxString fallback(DrawnFontFamily(L"No Such Family Xyzzy"));
    ASSERT_FALSE(fallback.empty());
    const std::vector<Gdiplus::ARGB> fallbackText = DrawnText(fallback);
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        const wxString face = choice->GetString(i);
        // The fallback family equals its own image by definition, so it is the one entry the check
        // has to pass over.
        if (face == fallback)
            continue;
        EXPECT_FALSE(DrawnText(face) == fallbackText) << face << " draws as " << fallback;
    }
}

TEST(FontEnumeratorTest, FlagsFilterAsTheToolkitsEnumerationDoes)
{
    wxArrayString families;
    wxArrayString monospace;
    for (const auto& family : ListFontFamilies()) {
        if (!family.latin)
            continue;
        families.Add(wxString(family.name));
        if (family.monospace)
            monospace.Add(wxString(family.name));
    }
    ASSERT_FALSE(families.IsEmpty());
    // Array equality includes the order, so the enumerator must report the families in the order
    // of ListFontFamilies.
    EXPECT_EQ(families, CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false, false));
    EXPECT_EQ(families, CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false, true));  // filters nothing
    const wxArrayString fixed = CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, true, true);
    EXPECT_EQ(monospace, fixed);
    EXPECT_NE(wxNOT_FOUND, fixed.Index("Liberation Mono"));
    EXPECT_EQ(wxNOT_FOUND, fixed.Index("Liberation Sans"));
    // The toolkit's fonts here report UTF-8: that encoding keeps all, another keeps none.
    EXPECT_EQ(families, CFontEnumerator::GetFacenames(wxFONTENCODING_UTF8, false, false));
    EXPECT_TRUE(CFontEnumerator::GetFacenames(wxFONTENCODING_ISO8859_5, false, false).IsEmpty());
}

TEST(FontEnumeratorTest, StopsWhenTheReceiverSaysSo)
{
    class FirstTwo : public CFontEnumerator
    {
    public:
        bool OnFacename(const wxString& name) override
        {
            seen.Add(name);
            // After the first name the size is 1 and the enumeration goes on; after the second, 2
            // < 2 is false and it stops.
            return seen.size() < 2;
        }
        wxArrayString seen;
    } enumerator;
    // Stopping early still counts as success.
    EXPECT_TRUE(enumerator.EnumerateFacenames());
    ASSERT_EQ(2u, enumerator.seen.size());
    EXPECT_EQ(CFontEnumerator::GetFacenames(wxFONTENCODING_SYSTEM, false, false)[1], enumerator.seen[1]);
}
