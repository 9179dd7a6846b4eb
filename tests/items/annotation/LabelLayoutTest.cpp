// A label's text layout (one measured box per character, each character measured as the first
// of the rest of the text) against the plain measurement it stands for, which measures every
// rest whole: over seeded random texts (several lines, CR and LF, tabs, blanks, empty lines,
// long words, marks, other scripts), fonts and styles, for point and path labels, the boxes and
// the text width are bit for bit the same.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "gdiplus/GdiplusString.h"
#include "items/annotation/LabelTestSupport.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

// The plain measurement: for each character of the text with "a" after it, the whole text
// measured, then the rest of the text from the character laid out in that box, the character's
// range measured.
std::vector<RectF> RestByRestBoxes(const CTextOnPath& layout)
{
    const std::wstring working = layout.GetText().ToStdWstring() + L'a';
    FontFamily family(ToGdiplusString(layout.GetFaceName()).c_str());
    Font font(&family, REAL(layout.GetFontSize()), layout.GetFontStyle(), UnitPoint);
    const std::u16string units = ToGdiplusString(working);
    std::vector<RectF> boxes;
    size_t unitStart = 0;
    for (wchar_t c : working) {
        Bitmap bitmap(1, 1, PixelFormat32bppARGB);
        Graphics graphics(&bitmap);
        RectF whole;
        graphics.MeasureString(units.c_str(), INT(units.size()), &font, RectF(0.0f, 0.0f, 0.0f, 0.0f), nullptr,
                               &whole);
        const std::u16string character = ToGdiplusString(std::wstring(1, c));
        StringFormat format(StringFormatFlagsNoClip);
        format.SetTrimming(StringTrimmingNone);
        format.SetAlignment(StringAlignmentNear);
        const CharacterRange ranges[2] = {CharacterRange(0, INT(character.size())), CharacterRange(0, 0)};
        format.SetMeasurableCharacterRanges(2, ranges);
        const std::u16string rest = units.substr(std::min(unitStart, units.size()));
        Region regions[2];
        graphics.MeasureCharacterRanges(rest.c_str(), INT(rest.size()), &font,
                                        RectF(0.0f, 0.0f, whole.Width, whole.Height), &format, 2, regions);
        RectF box;
        regions[0].GetBounds(&box, &graphics);
        boxes.push_back(box);
        unitStart += character.size();
    }
    return boxes;
}

std::string Describe(const wxString& text)
{
    std::string out;
    for (wxUniChar c : text) {
        const unsigned u = unsigned(c.GetValue());
        if (u >= 0x20 && u < 0x7F)
            out += char(u);
        else
            out += "<" + std::to_string(u) + ">";
    }
    return out;
}

// The label's layout against the plain measurement: the same boxes, bit for bit, and the same
// text width.
void ExpectRestByRestLayout(const CLabelItem& label)
{
    const CTextOnPath& layout = label.textOnPath;
    SCOPED_TRACE(testing::Message() << layout.GetFaceName() << " " << layout.GetFontSize() << " style "
                                    << layout.GetFontStyle() << " text \"" << Describe(layout.GetText()) << "\"");
    const std::vector<RectF> expected = RestByRestBoxes(layout);
    const std::vector<RectF>& actual = layout.GetCharacterBoxes();
    ASSERT_EQ(expected.size(), actual.size());
    double width = 0.0;
    int differing = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        const RectF& e = expected[i];
        const RectF& a = actual[i];
        if (e.X != a.X || e.Y != a.Y || e.Width != a.Width || e.Height != a.Height) {
            if (++differing <= 5)
                ADD_FAILURE() << "box " << i << ": expected " << e.X << "," << e.Y << " " << e.Width << "x"
                              << e.Height << ", got " << a.X << "," << a.Y << " " << a.Width << "x" << a.Height;
        }
        if (i + 1 < expected.size())
            width += e.Width;
    }
    EXPECT_EQ(0, differing);
    EXPECT_EQ(width, layout.GetTextWidth());
}

// Pieces texts are made of: words with kerning pairs and ligatures, letters with marks, Greek,
// Cyrillic and Armenian, digits and punctuation, blanks, tabs, line ends, and characters of
// other scripts, emoji and controls that the layout measures by whole paragraphs.
const wchar_t* const kPieces[] = {
    L"harbour", L"AVATAR", L"Tower", L"fjord", L"office", L"Waffle", L"Type", L"LT", L"naïve", L"Ελλάδα",
    L"Москва", L"Երևան", L"e\u0301clair", L"x\u0332\u0333y", L"12345", L"3.14", L"(1)", L"[Ω]", L"—", L"…",
    L"\u201Cquoted\u201D", L"€42", L"→", L"≤", L"#", L"'s", L" ", L" ", L" ", L"  ", L"\u00A0", L"\u2003", L"\t",
    L"\t\t", L"\n", L"\n", L"\r", L"\r\n", L"\n\n", L"\n \n", L" \n", L"漢字", L"שלום", L"مرحبا", L"\U0001F600",
    L"a\u200Db", L"\u00AD", L"ﬁ", L"\x01"};

wxString RandomText(std::mt19937& random)
{
    const int target = std::uniform_int_distribution<int>(0, 220)(random);
    std::wstring text;
    std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
    std::uniform_int_distribution<int> roll(0, 99);
    while (int(text.size()) < target) {
        const int r = roll(random);
        if (r < 4) {
            // A long word.
            const int n = std::uniform_int_distribution<int>(25, 90)(random);
            for (int i = 0; i < n; ++i)
                text += wchar_t(L'a' + std::uniform_int_distribution<int>(0, 25)(random));
        } else if (r < 6) {
            // A run of digits and signs only.
            const int n = std::uniform_int_distribution<int>(15, 60)(random);
            for (int i = 0; i < n; ++i)
                text += L"0123456789.,-+ "[std::uniform_int_distribution<int>(0, 14)(random)];
        } else if (r < 60) {
            text += kPieces[piece(random) % 12];
            text += L' ';
        } else {
            text += kPieces[piece(random)];
        }
    }
    return wxString(text);
}

struct FontChoice {
    const wchar_t* face;
    double size;
    bool bold, italic, underline;
};

const FontChoice kFonts[] = {
    {L"DejaVu Sans", 14.0, false, false, false}, {L"Arial", 20.0, false, false, true},
    {L"Liberation Serif", 9.0, true, false, false}, {L"DejaVu Sans Mono", 12.0, false, true, false},
    {L"Times New Roman", 30.0, false, true, true}, {L"DejaVu Serif", 11.0, true, false, true},
};

void Style(CLabelItem& label, const FontChoice& font)
{
    SetUpLabel(label, wxString(), font.face, font.size);
    label.properties.m_font.SetBold(font.bold);
    label.properties.m_font.SetItalic(font.italic);
    label.properties.m_font.SetUnderlined(font.underline);
}

void MakePathLabel(CLabelItem& label, const FontChoice& font, int seed)
{
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    label.SetToolSettings(&settings);
    Style(label, font);
    label.AddPoint(PointF(10, 200));
    for (int x = 60; x <= 1500; x += 50)
        label.AddPoint(PointF(float(x), float(200 + ((x / 50 + seed) % 3) * 40)));
    label.SetLabelPathFinished();
}

} // namespace

TEST(LabelLayout, SeededTextsMeasureAsRestByRest)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 48; ++round) {
        const wxString text = RandomText(random);
        const FontChoice& font = kFonts[round % std::size(kFonts)];
        CLabelItem label;
        if (round % 3 == 2)
            MakePathLabel(label, font, round);
        else
            Style(label, font);
        label.SetText(text);
        ExpectRestByRestLayout(label);
        // Typing goes through the same layout.
        label.selectionPosition = label.selectionAnchor = int(text.length() / 2);
        label.AddText(wchar_t(13));
        label.AddText(wchar_t('W'));
        ExpectRestByRestLayout(label);
    }
}

// Lines near the widest, where the plain measurement wraps the first characters' rests, and the
// short texts and degenerate lines users make.
TEST(LabelLayout, LinesNearTheWrappingWidthAndDegenerateTextsMeasureAsRestByRest)
{
    const wchar_t* const texts[] = {
        L"",
        L"W",
        L"i",
        L" ",
        L"\n",
        L"\r\n\r\n",
        L"\t",
        L"AV",
        L"iWAVE Tower of the harbour",
        L". harbour gate mill ford\nLT office",
        L"harbour gate mill ford\nharbour gate mill ford\nharbour gate mill fore\niiii",
        L"T \nx",
        L"T    \r\n   \nW  ",
        L"   leading blanks and a long line after them, long enough to matter\nshort",
        L"ab\tcd\tef\nabc\td",
        L"0123456789012345678901234567890123456789012345678901234567890123456789 Tower",
        L"..........................................................................!",
        L"e\u0301\u0302\u0303\u0304\u0305\u0306\u0307\u0308\u0309\u030A\u030B\u030C\u030D\u030E\u030F\u0310"
        L"\u0311\u0312\u0313\u0314\u0315 AV",
        L"Ελλάδα Москва harbour\r\nשלום harbour\n漢字 gate \U0001F600 mill",
        L"harbour \x01 gate\nford",
        L"waffle office AVATAR Type LT fjord",
    };
    int n = 0;
    for (const wchar_t* text : texts) {
        for (const FontChoice& font : {kFonts[0], kFonts[1], kFonts[4]}) {
            CLabelItem label;
            if (++n % 4 == 0)
                MakePathLabel(label, font, n);
            else
                Style(label, font);
            label.SetText(text);
            ExpectRestByRestLayout(label);
        }
    }
    // A face the library does not know measures every character as the plain measurement does.
    CLabelItem unknown;
    Style(unknown, FontChoice{L"No Such Face Anywhere", 14.0, false, false, false});
    unknown.SetText(wxS("harbour\ngate"));
    ExpectRestByRestLayout(unknown);
}

TEST(LabelLayout, ATextWithANullCharacterMeasuresAsRestByRest)
{
    CLabelItem label;
    Style(label, kFonts[0]);
    label.SetText(wxString(L"harbour gate", 12) + wxUniChar(0) + wxS("mill\nford"));
    ExpectRestByRestLayout(label);
}
