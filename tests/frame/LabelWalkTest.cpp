// Labels typed as a user types them (the label tool, keys, text pasted from the system clipboard
// with Edit > Paste) on a new map, looked at on the window: letters beyond the 16-bit range (emoji
// and other supplementary characters) are drawn as themselves and the caret counts them as one
// character each, and blanks that end a line leave the caret where the user clicks.
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include "ScreenStaleSupport.h"
#include "items/annotation/LabelItem.h"

using namespace Gdiplus;

namespace {

class LabelWalk : public stale::Fixture
{
protected:
    void SetUp() override
    {
        stale::Fixture::SetUp();
        Open(800, 600);
        ASSERT_FALSE(HasFatalFailure());
        BecomeMainFrame(frame);
    }
    // The text put on the system clipboard, as another program copies it.
    static void ToClipboard(const wxString& text)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new wxTextDataObject(text));
        wxTheClipboard->Close();
    }
    // A label placed with the label tool at the point, the text pasted into it, finished by a
    // click on the empty map: the label made, or null.
    CLabelItem* PasteLabel(PointF at, const wxString& text)
    {
        const size_t before = List(ITEM_LABEL).size();
        Choose(TOOL_LABEL);
        Click(at);
        ToClipboard(text);
        Menu(5033);  // Edit > Paste
        Click(PointF(700, 560));
        Settle();
        if (List(ITEM_LABEL).size() != before + 1)
            return nullptr;
        return static_cast<CLabelItem*>(List(ITEM_LABEL).back());
    }
    // The window's picture of the label: the back buffer's pixels over its box, row by row (the
    // buffer holds the map at one pixel to a map unit).
    std::vector<std::uint32_t> Picture(CItem* label, int width, int height)
    {
        window->Update();
        Settle();
        int w = 0;
        const std::vector<std::uint32_t> all = stale::Pixels(view->GetViewBitmap(), &w);
        const RectF box = label->GetRotatedBounds();
        const int left = int(std::floor(box.X)), top = int(std::floor(box.Y));
        std::vector<std::uint32_t> out;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                out.push_back(x >= 0 && y >= 0 && x < w && size_t(y) * size_t(w) + size_t(x) < all.size()
                                  ? all[size_t(y) * size_t(w) + size_t(x)]
                                  : 0u);
        return out;
    }
};

// An emoji pasted into a label shows as that character, not as the private-use letter that its
// low 16 bits name (U+1F600 is not U+F600); the text keeps it.
TEST_F(LabelWalk, AnEmojiIsDrawnAsItselfNotAsTheLetterOfItsLow16Bits)
{
    const wxString emoji = wxString::FromUTF8("x\xF0\x9F\x98\x80x");  // x, U+1F600, x
    const wxString low(L"x\xF600x");
    CLabelItem* a = PasteLabel(PointF(100, 150), emoji);
    ASSERT_NE(a, nullptr) << "the pasted label was made";
    CLabelItem* b = PasteLabel(PointF(100, 350), low);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetText(), emoji);
    EXPECT_EQ(b->GetText(), low);

    const RectF box = a->GetRotatedBounds();
    const int width = int(std::ceil(box.Width)) + 2, height = int(std::ceil(box.Height)) + 2;
    const std::vector<std::uint32_t> pa = Picture(a, width, height), pb = Picture(b, width, height);
    const stale::Difference d = stale::Compare(pa, pb, width);
    EXPECT_GT(d.pixels, 0) << "the emoji and U+F600 look the same on the window";

    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// The caret steps over an emoji as over any letter: End, then Left twice, then Delete removes
// the emoji whole, and a click on the right half of the last letter puts the caret after it.
TEST_F(LabelWalk, TheCaretCountsAnEmojiAsOneCharacter)
{
    const wxString emoji = wxString::FromUTF8("ab\xF0\x9F\x98\x80" "cd");  // a, b, U+1F600, c, d
    CLabelItem* made = PasteLabel(PointF(100, 150), emoji);
    ASSERT_NE(made, nullptr);
    CLabelItem* label = view->GetLabelToolItem();

    // each letter's box lies right of the one before it, the emoji's included
    Bitmap one(1, 1, PixelFormat32bppARGB);
    Graphics surface(&one);
    float right = -1e9f;
    for (int i = 1; i <= int(emoji.length()); ++i) {
        const RectF r = made->GetCharBounds(&surface, emoji, i);
        EXPECT_GT(r.Width, 0.0f) << "character " << i - 1;
        EXPECT_GE(r.X + 0.5f, right) << "character " << i - 1 << " starts before the one before it ends";
        right = r.X + r.Width;
    }

    // a click on the right half of the "d" opens the label with the caret after it
    const RectF d = made->GetCharBounds(&surface, emoji, 5);
    Choose(TOOL_LABEL);
    Click(PointF(d.X + d.Width * 0.8f, d.Y + d.Height * 0.5f));
    ASSERT_TRUE(label->IsEditing());
    EXPECT_EQ(label->GetSelectionPosition(), 5);
    // the caret before the emoji's right neighbour, then Backspace takes the emoji whole
    wxUIActionSimulator sim;
    sim.Char(WXK_LEFT);
    sim.Char(WXK_LEFT);
    PumpFor(60);
    EXPECT_EQ(label->GetSelectionPosition(), 3);
    sim.Char(WXK_BACK);
    PumpFor(60);
    EXPECT_EQ(label->GetText(), "abcd");
    Click(PointF(700, 560));
    Settle();
    EXPECT_EQ(made->GetText(), "abcd");
    const stale::Difference fresh = AgainstFullRender();
    EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
}

// Blanks at the end of a line (a space typed before Return) leave the caret where the user
// clicks: a click on the right half of the last letter of the next line puts the caret after
// it, and what is typed then goes there.
TEST_F(LabelWalk, BlanksEndingALineLeaveTheCaretWhereTheUserClicks)
{
    struct Case {
        const char* first;  // typed before Return, then "cd"
        const char* after;  // the text once "!" is typed after the last letter
        float y;
    };
    for (const Case& c : {Case{"ab  ", "ab  \ncd!", 150}, Case{"ab\t", "ab    \ncd!", 350}}) {
        SCOPED_TRACE(c.first);
        Choose(TOOL_LABEL);
        Click(PointF(100, c.y));
        wxUIActionSimulator sim;
        sim.Text(c.first);
        sim.Char(WXK_RETURN);
        sim.Text("cd");
        PumpFor(100);
        Click(PointF(700, 560));
        Settle();
        ASSERT_FALSE(List(ITEM_LABEL).empty());
        CLabelItem* made = static_cast<CLabelItem*>(List(ITEM_LABEL).back());
        wxString before(c.after);
        before.RemoveLast();
        ASSERT_EQ(made->GetText(), before);

        // where the "d" stands: the same lines without the blanks lay it out alike
        Bitmap one(1, 1, PixelFormat32bppARGB);
        Graphics surface(&one);
        const RectF d = made->GetCharBounds(&surface, "ab\ncd", 5);
        ASSERT_GT(d.Width, 0.0f);
        Click(PointF(d.X + d.Width * 0.8f, d.Y + d.Height * 0.5f));
        CLabelItem* label = view->GetLabelToolItem();
        ASSERT_TRUE(label->IsEditing());
        EXPECT_EQ(label->GetSelectionPosition(), int(before.length())) << "the caret after the d";
        wxUIActionSimulator().Text("!");
        PumpFor(100);
        EXPECT_EQ(label->GetText(), c.after);
        Click(PointF(700, 560));
        Settle();
        EXPECT_EQ(made->GetText(), c.after);
        const stale::Difference fresh = AgainstFullRender();
        EXPECT_EQ(fresh.pixels, 0) << fresh.Text();
    }
}

} // namespace
