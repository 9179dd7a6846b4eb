// Fonts, string formats, text measured and drawn with a Liberation font, text in paths, and the
// conversion between the program's 32-bit strings and GDI+'s UTF-16 strings.
#include <wx/string.h>
#include "gdiplus/WrapperTestSupport.h"

using namespace Gdiplus;
using namespace wrapper_test;

namespace {

// GDI+ hands back UTF-16, so the name is converted to a wide string and the tests can compare it
// with L"" literals.
std::wstring FamilyName(const FontFamily& family)
{
    // LF_FACESIZE is the buffer size GetFamilyName expects. Zero-filling means a call that writes
    // nothing yields an empty string instead of stack garbage.
    WCHAR name[LF_FACESIZE] = {};
    family.GetFamilyName(name);
    return FromGdiplusString(name);
}

const WCHAR* const Sans = u"Liberation Sans";

} // namespace

TEST(FontFamily, FoundThroughTheFontsConfiguration)
{
    FontFamily sans(Sans);
    EXPECT_EQ(Ok, sans.GetLastStatus());
    EXPECT_TRUE(sans.IsAvailable());
    EXPECT_EQ(L"Liberation Sans", FamilyName(sans));
    EXPECT_TRUE(sans.IsStyleAvailable(FontStyleBold));
    // Design metrics of Liberation Sans, the same as Arial's.
    EXPECT_EQ(2048, sans.GetEmHeight(FontStyleRegular));
    EXPECT_EQ(1854, sans.GetCellAscent(FontStyleRegular));
    EXPECT_EQ(434, sans.GetCellDescent(FontStyleRegular));
    // Line spacing is a metric of its own, not ascent plus descent: 1854 + 434 = 2288, and the
    // remaining 67 units are the gap between lines.
    EXPECT_EQ(2355, sans.GetLineSpacing(FontStyleRegular));

    FontFamily arial(u"Arial");  // Debian's fonts configuration maps it to Liberation Sans
    EXPECT_EQ(L"Liberation Sans", FamilyName(arial));

    // Clone returns a new heap object that the caller deletes, unlike the generic families below,
    // which are shared and must not be deleted.
    FontFamily* clone = sans.Clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(L"Liberation Sans", FamilyName(*clone));
    delete clone;

    const FontFamily* generics[] = {FontFamily::GenericSansSerif(), FontFamily::GenericSerif(),
                                    FontFamily::GenericMonospace()};
    for (const FontFamily* family : generics) {
        ASSERT_NE(nullptr, family);
        EXPECT_TRUE(family->IsAvailable());
        EXPECT_FALSE(FamilyName(*family).empty());
    }
    EXPECT_EQ(FontFamily::GenericSerif(), FontFamily::GenericSerif());  // shared

    // A family built without a name refers to no font, so it must report itself unavailable.
    FontFamily none;
    EXPECT_FALSE(none.IsAvailable());
}

// libgdiplus resolves any name through fontconfig's best match: an unknown family is found (as
// fontconfig's default sans-serif family) instead of FontFamilyNotFound.
TEST(FontFamilyPinned, UnknownNamesResolveToTheBestMatch)
{
    FontFamily unknown(u"No Such Family Xyzzy");
    EXPECT_EQ(Ok, unknown.GetLastStatus());
    EXPECT_TRUE(unknown.IsAvailable());
    EXPECT_NE(L"No Such Family Xyzzy", FamilyName(unknown));
    Font font(u"No Such Family Xyzzy", 12);
    EXPECT_TRUE(font.IsAvailable());
}

TEST(FontCollection, InstalledAndPrivate)
{
    InstalledFontCollection installed;
    INT count = installed.GetFamilyCount();
    EXPECT_GT(count, 0);
    // The default-constructed families are empty slots for GetFamilies to fill; found then says
    // how many it filled.
    std::vector<FontFamily> families(count);
    INT found = 0;
    EXPECT_EQ(Ok, installed.GetFamilies(count, families.data(), &found));
    EXPECT_EQ(count, found);
    // The flag gathers over the whole list, so the test does not depend on the order in which the
    // families are listed.
    bool liberation = false;
    for (INT i = 0; i < found; ++i)
        liberation = liberation || FamilyName(families[i]) == L"Liberation Sans";
    EXPECT_TRUE(liberation);

    PrivateFontCollection own;
    // The converted path is kept in a named string so that the pointer from c_str() stays valid
    // during the call.
    std::u16string file = ToGdiplusString(L"/usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf");
    EXPECT_EQ(Ok, own.AddFontFile(file.c_str()));
    ASSERT_EQ(1, own.GetFamilyCount());
    FontFamily serif;
    EXPECT_EQ(Ok, own.GetFamilies(1, &serif, &found));
    EXPECT_EQ(L"Liberation Serif", FamilyName(serif));
    FontFamily byName(u"Liberation Serif", &own);
    EXPECT_TRUE(byName.IsAvailable());
}

TEST(Font, SizeStyleUnitAndFamily)
{
    FontFamily sans(Sans);
    Font font(&sans, 12, FontStyleBold, UnitPixel);
    EXPECT_EQ(Ok, font.GetLastStatus());
    EXPECT_TRUE(font.IsAvailable());
    EXPECT_FLOAT_EQ(12, font.GetSize());
    EXPECT_EQ(FontStyleBold, font.GetStyle());
    EXPECT_EQ(UnitPixel, font.GetUnit());
    // For a 12 px em this is 12 * 2355 / 2048 = 13.799. The tolerance of 0.2 is just too tight for
    // a height rounded up to 14.
    EXPECT_NEAR(12.0 * 2355 / 2048, font.GetHeight(96.0f), 0.2);  // line spacing at the size
    Canvas c(4, 4);
    EXPECT_NEAR(font.GetHeight(96.0f), font.GetHeight(&c.graphics), 0.2);
    FontFamily family;
    EXPECT_EQ(Ok, font.GetFamily(&family));
    EXPECT_EQ(L"Liberation Sans", FamilyName(family));
    // A null output pointer must be refused with a status, not written through.
    EXPECT_EQ(InvalidParameter, font.GetFamily(nullptr));

    Font byName(u"Liberation Serif", 10);
    // With no style or unit given, the constructor falls back to a regular font measured in
    // points.
    EXPECT_EQ(UnitPoint, byName.GetUnit());
    EXPECT_EQ(FontStyleRegular, byName.GetStyle());
    Font* clone = byName.Clone();
    ASSERT_NE(nullptr, clone);
    EXPECT_FLOAT_EQ(10, clone->GetSize());
    // The family object is reused: GetFamily replaces the Liberation Sans it held, so the next
    // check would fail if the call left it alone.
    clone->GetFamily(&family);
    EXPECT_EQ(L"Liberation Serif", FamilyName(family));
    delete clone;
}

TEST(Graphics, MeasureStringWidths)
{
    Canvas c(10, 10);
    FontFamily sans(Sans);
    Font small(&sans, 12, FontStyleRegular, UnitPixel), large(&sans, 24, FontStyleRegular, UnitPixel);
    const WCHAR* text = u"Veltrana maps";
    RectF a, b, longer;
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, -1, &small, PointF(0, 0), &a));
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, -1, &large, PointF(0, 0), &b));
    EXPECT_GT(a.Width, 0);
    EXPECT_GT(a.Height, 0);
    // Twice the em should give twice the box. The slack of 0.15 absorbs rounding of glyph advances
    // at small sizes.
    EXPECT_NEAR(2.0, b.Width / a.Width, 0.15);  // proportional to the size
    EXPECT_NEAR(2.0, b.Height / a.Height, 0.15);
    c.graphics.MeasureString(u"Veltrana maps and more", -1, &small, PointF(0, 0), &longer);
    EXPECT_GT(longer.Width, a.Width);

    // The forms agree, and a length counts UTF-16 units.
    RectF inRect, fromOrigin, counted;
    SizeF size;
    INT fitted = 0, lines = 0;
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, -1, &small, RectF(0, 0, 1000, 1000), nullptr, &inRect, &fitted,
                                           &lines));
    // "Veltrana maps" is 8 + 1 + 4 = 13 units, the space included. The length of -1 passed above
    // means the text runs to its terminating zero.
    EXPECT_EQ(13, fitted);
    EXPECT_EQ(1, lines);
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, -1, &small, SizeF(1000, 1000), nullptr, &size));
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, -1, &small, PointF(5, 5), StringFormat::GenericDefault(),
                                           &fromOrigin));
    EXPECT_EQ(Ok, c.graphics.MeasureString(text, 13, &small, RectF(0, 0, 1000, 1000), &counted));
    EXPECT_NEAR(a.Width, inRect.Width, 0.5);
    EXPECT_NEAR(a.Width, size.Width, 0.5);
    EXPECT_NEAR(a.Width, fromOrigin.Width, 0.5);
    // The origin moves the measured box without changing its width, which the check above compares
    // with the one measured at (0, 0).
    EXPECT_NEAR(5, fromOrigin.X, 0.5);
    EXPECT_NEAR(a.Width, counted.Width, 0.5);
    RectF part;
    // The first 8 units are "Veltrana" alone, so the box must be narrower than that of the whole
    // text.
    c.graphics.MeasureString(text, 8, &small, PointF(0, 0), &part);
    EXPECT_LT(part.Width, a.Width);

    // Narrow layout: the words wrap onto more lines.
    RectF wrapped;
    c.graphics.MeasureString(u"one two three four five", -1, &small, RectF(0, 0, 40, 1000), nullptr, &wrapped,
                             &fitted, &lines);
    EXPECT_GT(lines, 1);
    // A height of more than one and a half single lines shows that the box grew with the wrapped
    // lines, and not only the line count.
    EXPECT_GT(wrapped.Height, a.Height * 1.5);
    EXPECT_LE(wrapped.Width, 40.5);

    EXPECT_NE(Ok, c.graphics.MeasureString(text, -1, nullptr, PointF(0, 0), &a));
    // Reading the status also resets it to Ok. The first read reports the failed measurement and
    // the second finds nothing left, so the order of these two checks matters.
    EXPECT_NE(Ok, c.graphics.GetLastStatus());
    EXPECT_EQ(Ok, c.graphics.GetLastStatus());
}

TEST(Graphics, DrawStringInItsLayout)
{
    Canvas c(200, 60);
    FontFamily sans(Sans);
    Font font(&sans, 20, FontStyleRegular, UnitPixel);
    SolidBrush black(Color{Black});
    c.graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    EXPECT_EQ(Ok, c.graphics.DrawString(u"Mapping", -1, &font, PointF(10, 10), &black));
    RectF box;
    c.graphics.MeasureString(u"Mapping", -1, &font, PointF(10, 10), &box);
    Rect inside(INT(box.X), INT(box.Y), INT(box.Width), INT(box.Height));
    EXPECT_GT(c.CountNot(inside, White, 64), 20);  // glyph pixels in the measured box
    // The text starts at y = 10, so rows 0 to 7 must stay blank, with two rows to spare for
    // antialiased edges.
    EXPECT_EQ(0, c.CountNot(Rect(0, 0, 200, 8), White, 64));
    // The strip runs from 2 px past the measured box to the canvas edge: for a right side at 90 it
    // starts at x = 92 and is 108 wide.
    EXPECT_EQ(0, c.CountNot(Rect(INT(box.GetRight()) + 2, 0, 200 - INT(box.GetRight()) - 2, 60), White, 64));

    // Centred in a layout rectangle: equal margins left and right.
    c.graphics.Clear(Color{White});
    StringFormat centred;
    centred.SetAlignment(StringAlignmentCenter);
    centred.SetLineAlignment(StringAlignmentCenter);
    EXPECT_EQ(Ok, c.graphics.DrawString(u"Mapping", -1, &font, RectF(0, 0, 200, 60), &centred, &black));
    // The bounds start inside out, so the first inked pixel sets all four. If nothing is drawn,
    // right stays -1 and the assertion after the loop stops the test. The scan relies on the
    // canvas having been cleared, or the first string's ink would widen the bounds.
    INT left = 200, right = -1, top = 60, bottom = -1;
    for (INT y = 0; y < 60; ++y)
        for (INT x = 0; x < 200; ++x)
            if (!ColorNear("", "", "", c.At(x, y), White, 64)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GT(right, left);
    // Column 199 is the last one, so 199 - right is the blank margin on the right: ink from 60 to
    // 139 leaves 60 on both sides. The 4 px allow for the blank space that differs between the
    // first and last glyph.
    EXPECT_NEAR(left, 199 - right, 4);
    EXPECT_GT(top, 5);
    EXPECT_LT(bottom, 55);
    // With a point instead of a rectangle there is no box to centre in; only the status of this
    // form is checked.
    EXPECT_EQ(Ok, c.graphics.DrawString(u"Mapping", 7, &font, PointF(0, 0), &centred, &black));
}

TEST(StringFormat, SettingsReadBack)
{
    StringFormat format(StringFormatFlagsNoWrap);
    EXPECT_EQ(Ok, format.GetLastStatus());
    EXPECT_EQ(StringFormatFlagsNoWrap, format.GetFormatFlags());
    // Setting flags replaces the old set and does not add to it: NoWrap from the constructor must
    // be gone when the flags are read back.
    EXPECT_EQ(Ok, format.SetFormatFlags(StringFormatFlagsNoClip | StringFormatFlagsMeasureTrailingSpaces));
    EXPECT_EQ(StringFormatFlagsNoClip | StringFormatFlagsMeasureTrailingSpaces, format.GetFormatFlags());
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    format.SetTrimming(StringTrimmingEllipsisWord);
    format.SetHotkeyPrefix(HotkeyPrefixShow);
    EXPECT_EQ(StringAlignmentFar, format.GetAlignment());
    EXPECT_EQ(StringAlignmentCenter, format.GetLineAlignment());
    EXPECT_EQ(StringTrimmingEllipsisWord, format.GetTrimming());
    EXPECT_EQ(HotkeyPrefixShow, format.GetHotkeyPrefix());
    const REAL tabs[] = {20, 40};
    // The arguments are the offset of the first tab, the number of stops and the stops themselves,
    // and GetTabStops must return the same offset and array.
    EXPECT_EQ(Ok, format.SetTabStops(5, 2, tabs));
    EXPECT_EQ(2, format.GetTabStopCount());
    REAL first = 0, read[2] = {};
    EXPECT_EQ(Ok, format.GetTabStops(2, &first, read));
    EXPECT_FLOAT_EQ(5, first);
    EXPECT_FLOAT_EQ(40, read[1]);
    // A range is a start and a length, so these cover units 0 to 1 and 3 to 6.
    const CharacterRange ranges[] = {CharacterRange(0, 2), CharacterRange(3, 4)};
    EXPECT_EQ(Ok, format.SetMeasurableCharacterRanges(2, ranges));
    EXPECT_EQ(2, format.GetMeasurableCharacterRangeCount());

    StringFormat* clone = format.Clone();
    ASSERT_NE(nullptr, clone);
    clone->SetAlignment(StringAlignmentNear);
    EXPECT_EQ(StringAlignmentFar, format.GetAlignment());  // independent
    EXPECT_EQ(StringTrimmingEllipsisWord, clone->GetTrimming());
    delete clone;
    StringFormat copy(&format);
    EXPECT_EQ(StringAlignmentFar, copy.GetAlignment());

    const StringFormat* typographic = StringFormat::GenericTypographic();
    ASSERT_NE(nullptr, typographic);
    EXPECT_NE(0, typographic->GetFormatFlags() & StringFormatFlagsNoClip);
    EXPECT_EQ(StringTrimmingNone, typographic->GetTrimming());
    EXPECT_EQ(0, StringFormat::GenericDefault()->GetFormatFlags());
    EXPECT_EQ(StringTrimmingCharacter, StringFormat::GenericDefault()->GetTrimming());
    // The generic formats are shared by the whole process, so a caller that wants other settings
    // copies one first. The check below shows that the copy's change does not reach the shared
    // object.
    StringFormat own(StringFormat::GenericTypographic());
    own.SetAlignment(StringAlignmentCenter);
    EXPECT_EQ(StringAlignmentNear, StringFormat::GenericTypographic()->GetAlignment());
    // The format keeps the last failure, so this also covers the setters above whose return values
    // are not checked.
    EXPECT_EQ(Ok, format.GetLastStatus());
}

TEST(GraphicsPath, AddStringMakesGlyphOutlines)
{
    FontFamily sans(Sans);
    GraphicsPath path;
    EXPECT_EQ(Ok, path.AddString(u"Map", -1, &sans, FontStyleRegular, 40, PointF(10, 10), nullptr));
    EXPECT_GT(path.GetPointCount(), 20);
    RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_GT(bounds.X, 9);
    EXPECT_GT(bounds.Y, 9);
    EXPECT_GT(bounds.Width, 40);
    // The outline's height runs from the top of the M to the foot of the p, which stays close to
    // the 40 unit em.
    EXPECT_LT(bounds.Height, 45);
    GraphicsPath boxed;
    EXPECT_EQ(Ok, boxed.AddString(u"Map", 3, &sans, FontStyleBold, 40, Rect(0, 0, 200, 60),
                                  StringFormat::GenericTypographic()));
    EXPECT_GT(boxed.GetPointCount(), 20);
}

TEST(GdiplusString, CharactersAboveTheBasicPlaneBecomeSurrogatePairs)
{
    const std::wstring text = L"a\U0001F5FAb\u00E9";  // a, world map, b, e acute
    std::u16string utf16 = ToGdiplusString(text);
    ASSERT_EQ(5u, utf16.size());
    EXPECT_EQ(u'a', utf16[0]);
    // The pair for U+1F5FA: less 0x10000 it is 0xF5FA, whose upper ten bits 0x3D added to 0xD800
    // give 0xD83D and whose lower ten bits 0x1FA added to 0xDC00 give 0xDDFA.
    EXPECT_EQ(0xD83D, utf16[1]);
    EXPECT_EQ(0xDDFA, utf16[2]);
    EXPECT_EQ(u'b', utf16[3]);
    EXPECT_EQ(0x00E9, utf16[4]);
    EXPECT_EQ(text, FromGdiplusString(utf16));
    EXPECT_EQ(text, FromGdiplusString(utf16.c_str()));
    // The length counts UTF-16 units, so 3 takes the letter and both halves of the pair; 2 would
    // cut the pair apart.
    EXPECT_EQ(L"a\U0001F5FA", FromGdiplusString(utf16.c_str(), 3));
    EXPECT_EQ(utf16, ToGdiplusString(text.c_str()));

    wxString wx(text);
    EXPECT_EQ(utf16, ToGdiplusString(wx));
    EXPECT_EQ(wx, ToWxString(utf16));
    EXPECT_EQ(wxString(L"a"), ToWxString(utf16.c_str(), 1));

    // What is not a character becomes U+FFFD: unpaired surrogates either way, values past U+10FFFF.
    const char16_t lone[] = {u'x', 0xD800, u'y', 0xDC00, 0};
    // The high surrogate is followed by a letter and the low one has no high one before it. Each
    // is replaced alone, and the y between them must survive.
    EXPECT_EQ(L"x\uFFFDy\uFFFD", FromGdiplusString(lone));
    std::wstring bad = L"x";
    // These values are pushed as numbers because a literal cannot spell them: one is just past the
    // last code point, the other lies in the surrogate range.
    bad.push_back(wchar_t(0x110000));
    bad.push_back(wchar_t(0xDFFF));
    EXPECT_EQ(u"x\uFFFD\uFFFD", ToGdiplusString(bad));
    // The cast picks the pointer overload, since a bare nullptr names no character type. Null
    // converts to an empty string.
    EXPECT_TRUE(ToGdiplusString(static_cast<const wchar_t*>(nullptr)).empty());
    EXPECT_TRUE(FromGdiplusString(static_cast<const WCHAR*>(nullptr)).empty());

    // The library takes the pairs: a string with them measures and draws.
    Canvas c(100, 40);
    FontFamily sans(Sans);
    Font font(&sans, 16, FontStyleRegular, UnitPixel);
    SolidBrush black(Color{Black});
    RectF box;
    // The length passed is the 5 UTF-16 units, not the 4 characters; counting characters would
    // drop the final letter.
    EXPECT_EQ(Ok, c.graphics.MeasureString(utf16.c_str(), INT(utf16.size()), &font, PointF(0, 0), &box));
    EXPECT_GT(box.Width, 0);
    EXPECT_EQ(Ok, c.graphics.DrawString(utf16.c_str(), INT(utf16.size()), &font, PointF(0, 0), &black));
}
