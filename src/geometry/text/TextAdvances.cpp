#include "geometry/text/TextAdvances.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "gdiplus/Gdiplus.h"

using namespace Gdiplus;

namespace {

// Characters after the one measured (and after the first character that fixes the font and the
// script of its run) that a short stretch keeps: far more than any kerning pair, ligature or
// contextual form of the character reaches.
constexpr int kFollowing = 12;

bool IsParagraphEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

bool IsLowSurrogate(char16_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// White space as the library counts it when it drops the blanks that end a line (and a few more:
// counting too many only lengthens a stretch).
bool IsBlank(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}

// Blanks and controls take their font from the characters that follow them.
bool TakesFollowingFont(char16_t c)
{
    return IsBlank(c) || c < 0x20 || (c >= 0x7F && c < 0xA0);
}

// Combining marks (and the second half of a surrogate pair): a stretch never ends before one.
bool IsMark(char16_t c)
{
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0483 && c <= 0x0489) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) || (c >= 0xFE20 && c <= 0xFE2F) ||
           IsLowSurrogate(c);
}

// Left-to-right characters of the common blocks, with no emoji form, joiner or direction mark:
// Latin, Greek, Cyrillic, Armenian, punctuation, currency, letter-like symbols, arrows and
// mathematical operators, tab and the two line ends. Paragraphs of anything else are measured
// whole.
bool IsPlain(char16_t c)
{
    if (c == 0x09 || c == 0x0A || c == 0x0D)
        return true;
    if (c < 0x20)
        return false;
    if (c <= 0x7E)
        return true;
    if (c < 0xA0 || c == 0xAD || c == 0x034F)
        return false;
    return c < 0x0590 || (c >= 0x1E00 && c <= 0x1FFF) || (c >= 0x2000 && c <= 0x200A) ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x202F && c <= 0x205E) || (c >= 0x2070 && c <= 0x20CF) ||
           (c >= 0x2100 && c <= 0x22FF);
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Certainly of no script of its own (common or inherited): it takes the script of the run.
bool IsScriptless(char16_t c)
{
    if (c < 0x80)
        return !IsAsciiLetter(c);
    if (c < 0xC0)
        return c != 0xAA && c != 0xB5 && c != 0xBA;
    return c == 0xD7 || c == 0xF7 || (c >= 0x0300 && c <= 0x036F) || (c >= 0x2000 && c <= 0x206F) ||
           (c >= 0x20A0 && c <= 0x20CF) || (c >= 0x2190 && c <= 0x22FF);
}

// Certainly of a script of its own (assigned Latin, Greek, Cyrillic or Armenian letters): the
// first such character fixes the script of the run that a scriptless character opens.
bool IsScriptLetter(char16_t c)
{
    if (c < 0x80)
        return IsAsciiLetter(c);
    if (c == 0x038B || c == 0x038D || c == 0x03A2)
        return false;
    return (c >= 0xC0 && c <= 0x024F && c != 0xD7 && c != 0xF7) || (c >= 0x0388 && c <= 0x03FF) ||
           (c >= 0x0400 && c <= 0x0482) || (c >= 0x048A && c <= 0x052F) || (c >= 0x0531 && c <= 0x0556) ||
           (c >= 0x0561 && c <= 0x0587);
}

// For every index, the first index at or after it that satisfies the test (units.size() when
// none does).
template <class Test>
std::vector<size_t> NextWhere(const std::u16string& units, Test test)
{
    std::vector<size_t> next(units.size() + 1, units.size());
    for (size_t i = units.size(); i-- > 0;)
        next[i] = test(units[i]) ? i : next[i + 1];
    return next;
}

class Meter
{
public:
    Meter(const std::u16string& units, const Font* font)
        : m_units(units), m_n(units.size()), m_font(font), m_bitmap(1, 1, PixelFormat32bppARGB),
          m_graphics(&m_bitmap)
    {
        m_graphics.MeasureString(units.c_str(), INT(m_n), font, RectF(0.0f, 0.0f, 0.0f, 0.0f), nullptr, &m_whole);
        m_fontOk = font != nullptr && font->IsAvailable();
        if (!m_fontOk)
            return;
        m_a = Measure(u"a", 1, 1);

        // The library wraps a measured rest at its layout width in whole pixels (within the text
        // layout's range), and not at all for less than one pixel.
        m_wraps = !(m_whole.Width < 1.0f);
        if (m_wraps)
            m_wrapWidth = std::isfinite(m_whole.Width)
                              ? std::min(std::floor(double(m_whole.Width)), double(INT_MAX / 1024))
                              : 0.0;
        // What a line's width may change by when a character is cut from its start, with room.
        m_slack = 2.0 * std::max(double(m_a.Height), 1.0) + 4.0;

        m_paragraphEnd = NextWhere(units, IsParagraphEnd);
        m_nextOdd = NextWhere(units, [this](char16_t c) { return !IsParagraphEnd(c) && !IsUniform(c); });
        m_nextFontSetter = NextWhere(units, [](char16_t c) { return !TakesFollowingFont(c); });
        m_nextScripted = NextWhere(units, [](char16_t c) { return !IsScriptless(c); });
        m_nextLetter = NextWhere(units, IsScriptLetter);
        m_nearWrap.assign(m_n, false);
        FindLinesNearTheWrap();
    }

    // The box of the character of length units at start, measured as the first character of
    // the rest of the text.
    RectF Box(size_t start, int length)
    {
        size_t end = start + size_t(length);
        if (m_fontOk && !ShortStretch(start, end))
            end = ParagraphStretch(start);
        return Measure(m_units.data() + start, end - start, length);
    }

private:
    // The box of the length units at first of the count units at text, laid out as every rest
    // is.
    RectF Measure(const char16_t* text, size_t count, int length, int first = 0)
    {
        auto& format = m_formats[{first, length}];
        if (!format) {
            format = std::make_unique<StringFormat>(StringFormatFlagsNoClip);
            format->SetTrimming(StringTrimmingNone);
            format->SetAlignment(StringAlignmentNear);
            const CharacterRange ranges[2] = {CharacterRange(first, length), CharacterRange(0, 0)};
            format->SetMeasurableCharacterRanges(2, ranges);
        }
        Region regions[2];
        m_graphics.MeasureCharacterRanges(reinterpret_cast<const WCHAR*>(text), INT(count), m_font,
                                          RectF(0.0f, 0.0f, m_whole.Width, m_whole.Height), format.get(), 2,
                                          regions);
        RectF box;
        regions[0].GetBounds(&box, &m_graphics);
        return box;
    }

    // Plain, and laid out in a font of the first font's ascent and height: alone its box is as
    // high as that of "a", and between two "a" neither it nor the "a" before it moves down (a
    // character's box starts at its font's ascent above the line's baseline). Then every line
    // of such characters has the same baseline and height, however long.
    bool IsUniform(char16_t c)
    {
        if (!IsPlain(c))
            return false;
        const auto found = m_uniform.find(c);
        if (found != m_uniform.end())
            return found->second;
        const char16_t alone[1] = {c};
        const char16_t between[3] = {u'a', c, u'a'};
        const auto same = [this](const RectF& box) { return box.Y == m_a.Y && box.Height == m_a.Height; };
        const bool uniform = same(Measure(alone, 1, 1)) && same(Measure(between, 3, 1)) &&
                             same(Measure(between, 3, 1, 1));
        m_uniform.emplace(c, uniform);
        return uniform;
    }

    bool IsUniformParagraph(size_t start) const { return m_nextOdd[start] >= m_paragraphEnd[start]; }

    // The width of the units from start to end on one line, in whole pixels.
    double LineWidth(size_t start, size_t end)
    {
        RectF box;
        m_graphics.MeasureString(reinterpret_cast<const WCHAR*>(m_units.data() + start), INT(end - start), m_font,
                                 RectF(0.0f, 0.0f, 0.0f, 0.0f), nullptr, &box);
        return box.Width;
    }

    // Marks the starts of uniform paragraphs whose rest may come near the wrapping width: their
    // rests are measured to the paragraph's end. A rest is never wider than the rest it is cut
    // from by more than one character's slack, so the marks stop at the first rest well inside.
    void FindLinesNearTheWrap()
    {
        if (!m_wraps)
            return;
        for (size_t start = 0; start < m_n;) {
            const size_t end = m_paragraphEnd[start];
            if (end > start && IsUniformParagraph(start) && LineWidth(start, end) + m_slack >= m_wrapWidth) {
                m_nearWrap[start] = true;
                for (size_t s = start + 1; s < end && LineWidth(s, end) + m_slack >= m_wrapWidth; ++s)
                    m_nearWrap[s] = true;
            }
            start = end + 1;
        }
    }

    // The short stretch of the rest at start that measures its first character as the whole rest
    // does: through the character that fixes the font of its run, the letter that fixes its
    // script, kFollowing characters more and any marks on the last, ending on a character that
    // is not blank (the library drops the blanks that end a line, and a line end that ends the
    // string). False where the rest must be measured to its paragraph's end.
    bool ShortStretch(size_t start, size_t& end) const
    {
        if (IsParagraphEnd(m_units[start]) || !IsUniformParagraph(start) || m_nearWrap[start])
            return false;
        const size_t paragraphEnd = m_paragraphEnd[start];
        size_t needed = m_nextFontSetter[start];
        if (needed >= paragraphEnd)
            return false;
        const size_t scripted = m_nextScripted[start];
        if (scripted < paragraphEnd) {
            const size_t letter = IsScriptLetter(m_units[scripted]) ? scripted : m_nextLetter[scripted];
            if (letter >= paragraphEnd)
                return false;
            needed = std::max(needed, letter);
        }
        size_t cut = needed + 1;
        for (int bases = 0; cut < paragraphEnd && bases < kFollowing; ++cut)
            if (!IsMark(m_units[cut]))
                ++bases;
        for (;;) {
            if (cut >= paragraphEnd)
                return false;
            if (IsMark(m_units[cut]) || IsBlank(m_units[cut - 1]))
                ++cut;
            else
                break;
        }
        end = cut;
        return true;
    }

    // The rest at start up to the end of its paragraph with the line end, and on through the next
    // character that is not blank, so that the library keeps the paragraph's blanks and line end
    // as it does in the whole rest (which ends in the "a" that follows the text).
    size_t ParagraphStretch(size_t start) const
    {
        const size_t paragraphEnd = m_paragraphEnd[start];
        if (paragraphEnd >= m_n)
            return m_n;
        size_t end = paragraphEnd + 1;
        if (m_units[paragraphEnd] == u'\r' && end < m_n && m_units[end] == u'\n')
            ++end;
        while (end < m_n && IsBlank(m_units[end - 1]))
            ++end;
        while (end < m_n && IsLowSurrogate(m_units[end]))
            ++end;
        return end;
    }

    const std::u16string& m_units;
    const size_t m_n;
    const Font* m_font;
    Bitmap m_bitmap;
    Graphics m_graphics;
    RectF m_whole;
    bool m_fontOk = false;
    RectF m_a;                            // the box of "a" alone
    bool m_wraps = false;
    double m_wrapWidth = 0.0;
    double m_slack = 0.0;
    std::map<std::pair<int, int>, std::unique_ptr<StringFormat>> m_formats;
    std::unordered_map<char16_t, bool> m_uniform;
    std::vector<size_t> m_paragraphEnd;   // the next line end at or after each index
    std::vector<size_t> m_nextOdd;        // the next character that is not uniform
    std::vector<size_t> m_nextFontSetter; // the next character that chooses its own font
    std::vector<size_t> m_nextScripted;   // the next character that may have a script
    std::vector<size_t> m_nextLetter;     // the next character certain to have one
    std::vector<bool> m_nearWrap;         // rests that may wrap
};

} // namespace

std::vector<RectF> MeasureCharacterAdvances(const std::u16string& units, const std::vector<int>& lengths,
                                            const Font* font)
{
    std::vector<RectF> boxes;
    boxes.reserve(lengths.size());
    if (units.empty())
        return boxes;
    Meter meter(units, font);
    size_t start = 0;
    for (int length : lengths) {
        if (start + size_t(length) > units.size())
            break;
        boxes.push_back(meter.Box(start, length));
        start += size_t(length);
    }
    return boxes;
}
