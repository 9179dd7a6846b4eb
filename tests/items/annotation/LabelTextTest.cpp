// A label's text metrics and in-place editing, without a window.
#include <cmath>
#include <functional>
#include <random>

#include "items/annotation/LabelTestSupport.h"

using namespace Gdiplus;
using namespace labeltest;

TEST(LabelMetrics, EmptyTextMeasuresAsTheLetterA)
{
    CLabelItem empty, a;
    SetUpLabel(empty, wxString());
    SetUpLabel(a, wxS("a"));
    const RectF r = empty.GetTextRectangle();
    EXPECT_GT(r.Width, 0.0f);
    EXPECT_GT(r.Height, 0.0f);
    EXPECT_TRUE(r.Equals(a.GetTextRectangle()));
    // Without that substitute the empty string has no width.
    Surface s;
    EXPECT_EQ(0.0f, empty.FindTightRectangle(&s.graphics, wxString()).Width);
}

TEST(LabelMetrics, ABlockOfLinesStartsAtThePositionForEveryAlignment)
{
    for (const wxString face : {wxS("DejaVu Sans"), wxS("Arial")}) {
        CLabelItem one;
        SetUpLabel(one, wxS("ab"), face);
        const RectF line = one.GetTextRectangle();
        for (AlignH align : {ALIGN_H_LEFT, ALIGN_H_CENTER, ALIGN_H_RIGHT}) {
            CLabelItem label;
            SetUpLabel(label, wxS("ab\nc"), face, 20.0, align);
            const RectF r = label.GetTextRectangle();
            EXPECT_NEAR(100.0f, r.X, 0.01f) << face << " " << align;
            EXPECT_NEAR(50.0f, r.Y, 0.01f);
            EXPECT_NEAR(line.Width, r.Width, 0.5f) << "as wide as the wider line";
            EXPECT_NEAR(2 * line.Height, r.Height, 2.0f) << "two lines high";
            // The character boxes lie inside the block; right-aligned, "c" ends where "b" ends.
            const RectF a = CharBox(label, 0), b = CharBox(label, 1), c = CharBox(label, 3);
            EXPECT_GE(a.X, r.X - 0.5f) << align;
            EXPECT_LE(b.X + b.Width, r.X + r.Width + 0.5f) << align;
            EXPECT_GT(c.Y, a.Y);
            if (align == ALIGN_H_RIGHT) {
                EXPECT_NEAR(b.X + b.Width, c.X + c.Width, 1.0f) << face << " b " << b.X << "+" << b.Width << " c "
                                                                << c.X << "+" << c.Width << " r " << r.Width;
            }
            if (align == ALIGN_H_LEFT) {
                EXPECT_NEAR(a.X, c.X, 1.0f);
            }
        }
    }
}

TEST(LabelMetrics, CharacterBoxesAndFontStyle)
{
    CLabelItem label;
    SetUpLabel(label, wxS("ab"));
    Surface s;
    for (int outside : {0, 3, -1})
        EXPECT_TRUE(label.GetCharBounds(&s.graphics, label.text, outside).Equals(RectF(0, 0, 0, 0))) << outside;
    const RectF first = label.GetCharBounds(&s.graphics, label.text, 1);
    const RectF second = label.GetCharBounds(&s.graphics, label.text, 2);
    EXPECT_NEAR(100.0f, first.X, 2.0f);
    EXPECT_GT(first.Width, 0.0f);
    EXPECT_NEAR(first.X + first.Width, second.X, 0.5f);

    label.properties.m_font.SetBold(true);
    label.properties.m_font.SetItalic(true);
    EXPECT_EQ(3, label.GetFontStyle());
    label.properties.m_font.SetBold(false);
    label.properties.m_font.SetItalic(false);
    label.properties.m_font.SetUnderlined(true);
    EXPECT_EQ(4, label.GetFontStyle());

    // A font the library refuses measures as nothing.
    label.properties.m_font.SetSize(0.0);
    EXPECT_TRUE(label.GetTextRectangle().Equals(RectF(0, 0, 0, 0)));
}

TEST(LabelEditing, PressesPlaceTheCaretByCharacterHalves)
{
    CLabelItem label;
    SetUpLabel(label, wxS("ab"));
    const RectF b = CharBox(label, 1);
    const float mid = b.Y + b.Height / 2;
    struct Press {
        float x;
        int caret;
    };
    for (Press p : {Press{b.X + b.Width * 0.25f, 1}, Press{b.X + b.Width * 0.75f, 2}, Press{b.X + b.Width + 30, 2}}) {
        label.SetEditPoint(PointF(p.x, mid), false, MOUSE_ACTION_DOWN, false);
        EXPECT_EQ(p.caret, label.selectionPosition) << p.x;
        EXPECT_EQ(p.caret, label.selectionAnchor);
    }
    // A point beyond every line leaves the caret where it was.
    label.SetEditPoint(PointF(b.X, mid + 200), false, MOUSE_ACTION_DOWN, false);
    EXPECT_EQ(2, label.selectionPosition);
    // A drag moves only the caret and hides it.
    label.SetEditPoint(PointF(b.X + b.Width * 0.25f, mid), false, MOUSE_ACTION_DRAG, false);
    EXPECT_EQ(1, label.selectionPosition);
    EXPECT_EQ(2, label.selectionAnchor);
    EXPECT_TRUE(label.selectionDragging);
    EXPECT_EQ(wxS("b"), label.GetSelectedText());
}

TEST(LabelEditing, LinesHomeEndAndShiftLeft)
{
    CLabelItem label;
    SetUpLabel(label, wxS("ab\ncd"));
    const RectF c = CharBox(label, 3);
    label.SetEditPoint(PointF(c.X - 3, c.Y + c.Height / 2), false, MOUSE_ACTION_DOWN, false);
    EXPECT_EQ(3, label.selectionPosition);

    label.selectionPosition = label.selectionAnchor = 0;
    label.Navigate(312, false);  // End
    EXPECT_EQ(2, label.selectionPosition);
    label.selectionPosition = label.selectionAnchor = 5;
    label.Navigate(313, false);  // Home
    EXPECT_EQ(3, label.selectionPosition);
    EXPECT_EQ(3, label.selectionAnchor);
    label.Navigate(316, false);  // Right
    EXPECT_EQ(4, label.selectionPosition);

    CLabelItem two;
    SetUpLabel(two, wxS("ab"));
    two.Navigate(314, true);  // Shift+Left from 2
    EXPECT_EQ(1, two.selectionPosition);
    EXPECT_EQ(2, two.selectionAnchor);
    EXPECT_EQ(wxS("b"), two.GetSelectedText());
    two.Navigate(400, false);  // other keys do nothing
    EXPECT_EQ(1, two.selectionPosition);
}

TEST(LabelEditing, UpAndDown)
{
    // Up right before a line feed, with no empty line above: one position back.
    CLabelItem label;
    SetUpLabel(label, wxS("ab\ncd"));
    label.selectionPosition = label.selectionAnchor = 2;
    label.Navigate(315, false);
    EXPECT_EQ(1, label.selectionPosition);

    // Up from inside the second line lands on the first line, above the caret's x.
    label.selectionPosition = label.selectionAnchor = 4;
    label.Navigate(315, false);
    EXPECT_GE(label.selectionPosition, 0);
    EXPECT_LE(label.selectionPosition, 2);

    // Down at the end of the text measures an "a" there and finds no line below.
    label.selectionPosition = label.selectionAnchor = 5;
    label.Navigate(317, false);
    EXPECT_EQ(5, label.selectionPosition);

    // Down from the first line reaches the second.
    label.selectionPosition = label.selectionAnchor = 1;
    label.Navigate(317, false);
    EXPECT_GE(label.selectionPosition, 3);

    // The nearest empty line, however far up or down.
    CLabelItem far;
    SetUpLabel(far, wxS("x\n\ny\nz\nw"));
    far.Navigate(315, false);  // from the end
    EXPECT_EQ(2, far.selectionPosition);
    far.selectionPosition = far.selectionAnchor = 0;
    far.Navigate(317, false);
    EXPECT_EQ(2, far.selectionPosition);
}

TEST(LabelEditing, TypingReplacesTheSelection)
{
    CLabelItem label;
    SetUpLabel(label, wxS("abcdef"));
    label.selectionAnchor = 1;
    label.selectionPosition = 4;
    label.AddText(wchar_t(9));  // Tab
    EXPECT_EQ(wxS("a    ef"), label.text);
    EXPECT_EQ(5, label.selectionPosition);
    EXPECT_EQ(5, label.selectionAnchor);

    label.AddText(wchar_t(13));  // Return
    EXPECT_EQ(wxS("a    \nef"), label.text);
    EXPECT_EQ(6, label.selectionPosition);
    label.AddText(wchar_t(10));  // a typed line feed
    label.AddText(wchar_t(27));
    EXPECT_EQ(wxS("a    \nef"), label.text);

    label.selectionPosition = label.selectionAnchor = 0;
    label.AddText(wchar_t(8));  // Backspace at the start
    EXPECT_EQ(wxS("a    \nef"), label.text);
    label.selectionAnchor = 7;
    label.selectionPosition = 8;
    label.AddText(wchar_t(8));  // only the selection goes
    EXPECT_EQ(wxS("a    \ne"), label.text);
    label.AddText(wchar_t(8));
    EXPECT_EQ(wxS("a    \n"), label.text);

    label.AddText(wxS("xyz"));  // paste
    EXPECT_EQ(wxS("a    \nxyz"), label.text);
    EXPECT_EQ(9, label.selectionPosition);
    label.SelectAll();
    EXPECT_EQ(wxS("a    \nxyz"), label.GetSelectedText());
}

TEST(LabelEditing, DeleteAndOneStepUndo)
{
    CLabelItem label;
    SetUpLabel(label, wxS("first"));
    label.SetText(wxS("second"));
    EXPECT_TRUE(label.CanUndoRedo());
    label.UndoRedo();
    EXPECT_EQ(wxS("first"), label.text);
    label.UndoRedo();
    EXPECT_EQ(wxS("second"), label.text);
    label.UndoRedo();
    EXPECT_EQ(wxS("first"), label.text);

    // Delete at the end removes nothing but still records the text.
    label.Navigate(127, false);
    EXPECT_EQ(wxS("first"), label.text);
    EXPECT_FALSE(label.CanUndoRedo());

    label.selectionPosition = label.selectionAnchor = 0;
    label.Navigate(127, false);
    EXPECT_EQ(wxS("irst"), label.text);
    label.selectionAnchor = 3;
    label.Navigate(127, false);  // a selection 0..3
    EXPECT_EQ(wxS("t"), label.text);
    EXPECT_EQ(0, label.selectionAnchor);

    const CLabelItem copy(label);
    EXPECT_FALSE(copy.CanUndoRedo());
    EXPECT_EQ(wxS("t"), copy.GetText());
}

TEST(LabelEditing, TypingIntoATurnedLabelKeepsItsTurnedCorner)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Port"));
    label.rotationAngle = 30.0;
    Bitmap* cached = nullptr;
    label.renderBitmap = &cached;  // a map label copied for editing carries its slot
    const auto corner = [&] {
        const RectF b = label.GetBounds(false);
        const PointF c = label.FindCentroid(nullptr);
        const double t = 30.0 * M_PI / 180.0;
        const double x = b.X - c.X, y = b.Y - c.Y;
        return PointF(float(c.X + x * std::cos(t) - y * std::sin(t)), float(c.Y + x * std::sin(t) + y * std::cos(t)));
    };
    const PointF before = corner();
    const PointF origin = label.position;
    label.AddText(wxString(wxS("\nland")));
    label.AddText(wchar_t('s'));
    const PointF after = corner();
    EXPECT_NEAR(before.X, after.X, 0.05f);
    EXPECT_NEAR(before.Y, after.Y, 0.05f);
    EXPECT_FALSE(origin.Equals(label.position)) << "the label moved to keep the corner";
    delete cached;

    // The creation tool's label (no slot) is not moved by typing.
    CLabelItem typed;
    SetUpLabel(typed, wxS("Port"));
    typed.rotationAngle = 30.0;
    const PointF start = typed.position;
    typed.AddText(wchar_t('s'));
    EXPECT_TRUE(start.Equals(typed.position));
}

TEST(LabelEditing, StartAndFinishEditing)
{
    CLabelItem label;
    SetUpLabel(label, wxS("ab"));
    const RectF b = CharBox(label, 0);
    const RectF dirty = label.SetEditing(true, PointF(b.X + 1, b.Y + b.Height / 2));
    EXPECT_TRUE(label.IsEditing());
    EXPECT_EQ(0, label.selectionPosition);
    EXPECT_TRUE(dirty.Equals(label.GetRotatedBounds()));
    label.selected = true;
    label.FinishEditing();
    EXPECT_FALSE(label.IsEditing());
    EXPECT_FALSE(label.IsSelected());
    EXPECT_EQ(2, label.selectionPosition);
    EXPECT_EQ(2, label.selectionAnchor);
}

// The text box is measured once and kept while what it was measured from stays: after each of
// these changes to a measured label its box equals that of a fresh copy, measured anew.
TEST(LabelMetrics, AKeptTextBoxFollowsEveryChangeThatMovesIt)
{
    const struct {
        const char* change;
        std::function<void(CLabelItem&)> apply;
    } changes[] = {
        {"text", [](CLabelItem& l) { l.SetText(wxS("Highmoor and the Barrows")); }},
        {"text emptied", [](CLabelItem& l) { l.SetText(wxString()); }},
        {"one more line", [](CLabelItem& l) { l.SetText(wxS("Highmoor\nBarrows")); }},
        {"size", [](CLabelItem& l) { l.properties.m_font.SetSize(31.0); }},
        {"face", [](CLabelItem& l) { l.properties.m_font.SetFace(wxS("Liberation Serif")); }},
        {"bold", [](CLabelItem& l) { l.properties.m_font.SetBold(true); }},
        {"italic", [](CLabelItem& l) { l.properties.m_font.SetItalic(true); }},
        {"centred", [](CLabelItem& l) { l.properties.SetAlignment(ALIGN_H_CENTER); }},
        {"right", [](CLabelItem& l) { l.properties.SetAlignment(ALIGN_H_RIGHT); }},
        {"moved", [](CLabelItem& l) { l.position = PointF(731.25f, 19.5f); }},
        {"an unknown face", [](CLabelItem& l) { l.properties.m_font.SetFace(wxS("No Such Face Anywhere")); }},
    };
    CLabelItem label;
    SetUpLabel(label, wxS("Highmoor"));
    for (const auto& c : changes) {
        const RectF before = label.GetTextRectangle();
        label.GetBounds(false);
        c.apply(label);
        const RectF measured = label.GetTextRectangle();
        EXPECT_FALSE(measured.Equals(before)) << c.change << ": a change that moves the box";
        CLabelItem fresh(label);
        EXPECT_TRUE(measured.Equals(fresh.GetTextRectangle())) << c.change;
        EXPECT_TRUE(label.GetBounds(false).Equals(fresh.GetBounds(false))) << c.change;
        EXPECT_TRUE(label.GetRotatedBounds().Equals(fresh.GetRotatedBounds())) << c.change;
    }
}

namespace {

// The caret a press at p gives, measured plainly: the box before each caret position from the
// first on, each measured from the whole text on a fresh surface, tested as a press tests them;
// was when no position qualifies.
int PlainCaret(CLabelItem& label, PointF p, int was)
{
    const wxString& text = label.text;
    const int n = static_cast<int>(text.length());
    auto feed = [&](int i) { return i >= 0 && i < n && text[static_cast<size_t>(i)] == '\n'; };
    for (int i = 0; i <= n; ++i) {
        const RectF r = CharBox(label, i - 1);
        if (r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height)
            return (i > 0 && p.X < r.X + r.Width * 0.5f) ? i - 1 : i;
        if ((i == n || feed(i)) && r.Y <= p.Y && p.Y <= r.Y + r.Height && p.X >= r.X + r.Width)
            return i;
        if ((i == 1 || feed(i - 2)) && r.Y <= p.Y && p.Y <= r.Y + r.Height && p.X <= r.X)
            return i - 1;
    }
    return was;
}

} // namespace

// Presses and drags over labels of seeded texts, fonts and places, edited and moved between the
// clicks: every caret is the one the plain measuring gives.
TEST(LabelEditing, ClicksPlaceTheCaretAsThePlainMeasuringDoes)
{
    std::mt19937 rng(20261231);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const wxString letters = wxS("abcdefghijklmnopqrstuvwxyz WMil.,'");
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif")};
    const AlignH aligns[] = {ALIGN_H_LEFT, ALIGN_H_CENTER, ALIGN_H_RIGHT};
    int compared = 0;
    for (int round = 0; round < 12; ++round) {
        wxString text;
        const int length = pick(1, 70);
        for (int k = 0; k < length; ++k)
            text += pick(0, 11) == 0 ? wxUniChar('\n') : letters[static_cast<size_t>(pick(0, int(letters.length()) - 1))];
        CLabelItem label;
        SetUpLabel(label, text, faces[pick(0, 1)], 9.0 + pick(0, 60) * 0.5, aligns[pick(0, 2)]);
        label.position = PointF(100.0f + pick(0, 40) * 0.25f, 50.0f + pick(0, 40) * 0.25f);
        for (int step = 0; step < 24; ++step) {
            // now and then an edit or a move between the clicks
            switch (pick(0, 7)) {
            case 0: label.AddText(wchar_t(letters[static_cast<size_t>(pick(0, int(letters.length()) - 1))])); break;
            case 1: label.AddText(wchar_t(13)); break;
            case 2: label.position = PointF(label.position.X + pick(-8, 8) * 0.5f, label.position.Y + pick(-3, 3)); break;
            case 3: label.properties.m_font.SetSize(9.0 + pick(0, 60) * 0.5); break;
            case 4: label.properties.m_font.SetBold(!label.properties.m_font.GetBold()); break;
            case 5: label.properties.SetAlignment(aligns[pick(0, 2)]); break;
            default: break;
            }
            const RectF box = label.GetTextRectangle();
            const PointF p(box.X - 10.0f + std::uniform_real_distribution<float>(0.0f, box.Width + 20.0f)(rng),
                           box.Y - 4.0f + std::uniform_real_distribution<float>(0.0f, box.Height + 8.0f)(rng));
            const int was = label.selectionPosition;
            const int expected = PlainCaret(label, p, was);
            const bool drag = pick(0, 2) == 0;
            label.SetEditPoint(p, false, drag ? MOUSE_ACTION_DRAG : MOUSE_ACTION_DOWN, false);
            ASSERT_EQ(expected, label.selectionPosition)
                << "round " << round << " step " << step << " at " << p.X << "," << p.Y << " text \"" << label.text << "\"";
            ++compared;
        }
    }
    EXPECT_EQ(compared, 12 * 24);

    // after the last of 1,000 characters, and back at the first
    CLabelItem typed;
    wxString thousand;
    for (int i = 0; i < 1000; ++i)
        thousand += letters[static_cast<size_t>(i % 27)];
    SetUpLabel(typed, thousand, wxS("DejaVu Sans"), 14.0);
    const RectF box = typed.GetTextRectangle();
    const PointF after(box.X + box.Width + 5.0f, box.Y + box.Height / 2);
    EXPECT_EQ(PlainCaret(typed, after, -1), 1000);
    typed.SetEditPoint(after, false, MOUSE_ACTION_DOWN, false);
    EXPECT_EQ(1000, typed.selectionPosition);
    // presses over the first few hundred characters, the boxes measured once for the whole text
    for (int k = 0; k < 12; ++k) {
        const PointF p(box.X + std::uniform_real_distribution<float>(0.0f, box.Width * 0.3f)(rng),
                       box.Y + std::uniform_real_distribution<float>(0.0f, box.Height)(rng));
        const int was = typed.selectionPosition;
        typed.SetEditPoint(p, false, MOUSE_ACTION_DOWN, false);
        EXPECT_EQ(PlainCaret(typed, p, was), typed.selectionPosition) << p.X << "," << p.Y;
    }
}

// A text whose lines end in blanks has every other character's box where the library measures
// the same lines without those blanks (the blanks take no part in the lines' alignment), for
// seeded lines of words in each alignment, within the 2 pixels the library's rounding of glyph
// places to whole pixels leaves between widths of runs and boxes of characters; each blank's box
// follows the letter before it.
TEST(LabelMetrics, LinesEndingInBlanksMeasureTheirLettersAsWithoutTheBlanks)
{
    std::mt19937 random(20270101u);
    const wxString letters = wxS("abcdefghijklmnopqrstuvwxyzWMI.,'");
    for (int round = 0; round < 40; ++round) {
        // 1 to 3 lines of 1 to 3 words, each line but possibly the last with 1 to 3 blanks after it
        wxString plain, blanked;
        std::vector<int> at;  // the index in blanked of each character of plain
        const int lines = 1 + int(random() % 3);
        for (int l = 0; l < lines; ++l) {
            const int words = 1 + int(random() % 3);
            for (int w = 0; w < words; ++w) {
                if (w > 0) {
                    at.push_back(int(blanked.length()));
                    plain += ' ';
                    blanked += ' ';
                }
                const int n = 1 + int(random() % 6);
                for (int k = 0; k < n; ++k) {
                    const wxUniChar c = letters[random() % letters.length()];
                    at.push_back(int(blanked.length()));
                    plain += c;
                    blanked += c;
                }
            }
            const int blanks = (l + 1 < lines || random() % 2 == 0) ? 1 + int(random() % 3) : 0;
            blanked += wxString(random() % 2 == 0 ? ' ' : '\t', size_t(blanks));
            if (blanks == 0)
                blanked += ' ';
            if (l + 1 < lines) {
                at.push_back(int(blanked.length()));
                plain += '\n';
                blanked += '\n';
            }
        }
        for (AlignH align : {ALIGN_H_LEFT, ALIGN_H_CENTER, ALIGN_H_RIGHT}) {
            CLabelItem a, b;
            SetUpLabel(a, plain, wxS("DejaVu Sans"), 20.0, align);
            SetUpLabel(b, blanked, wxS("DejaVu Sans"), 20.0, align);
            SCOPED_TRACE(std::string(blanked.utf8_str()) + " align " + std::to_string(int(align)));
            Surface s;
            for (int i = 0; i < int(plain.length()); ++i) {
                if (plain[size_t(i)] == '\n')
                    continue;
                const RectF want = a.GetCharBounds(&s.graphics, plain, i + 1);
                const RectF got = b.GetCharBounds(&s.graphics, blanked, at[size_t(i)] + 1);
                EXPECT_NEAR(want.X, got.X, 2.0f) << "character " << i;
                EXPECT_NEAR(want.Y, got.Y, 1.0f) << "character " << i;
                EXPECT_NEAR(want.Width, got.Width, 2.0f) << "character " << i;
                EXPECT_NEAR(want.Height, got.Height, 1.0f) << "character " << i;
            }
            // the blanks after a line's last letter follow it, each with a width of its own
            for (int i = 1; i < int(blanked.length()); ++i) {
                const wxUniChar c = blanked[size_t(i)];
                if ((c != ' ' && c != '\t') || blanked[size_t(i - 1)] == '\n')
                    continue;
                const RectF before = b.GetCharBounds(&s.graphics, blanked, i);
                const RectF blank = b.GetCharBounds(&s.graphics, blanked, i + 1);
                EXPECT_GT(blank.Width, 0.0f) << "blank " << i;
                EXPECT_NEAR(before.X + before.Width, blank.X, 2.0f) << "blank " << i;
            }
        }
    }
}
