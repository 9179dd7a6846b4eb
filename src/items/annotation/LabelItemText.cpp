// CLabelItem: text measuring (layout rectangle, character boxes, font style) and in-place
// editing (caret and selection, caret keys, typing, pasting, one-step undo).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "gdiplus/Gdiplus.h"
#include "gdiplus/GdiplusString.h"
#include "gdiplus/text/HugeText.h"
#include "items/annotation/LabelItem.h"
#include "items/annotation/LabelText.h"
#include "items/core/DirtyRect.h"

using namespace Gdiplus;

namespace {

const RectF kEmptyRect(0.0f, 0.0f, 0.0f, 0.0f);

// A blank the text layout leaves out at the end of a line.
bool IsBlank(unsigned c)
{
    return c == ' ' || c == '\t' || c == 0xA0u || (c >= 0x2000u && c <= 0x200Bu) || c == 0x202Fu || c == 0x205Fu ||
           c == 0x3000u;
}

// A letter of a script written from right to left (Hebrew, Arabic and their neighbours).
bool IsRightToLeft(unsigned c)
{
    return (c >= 0x0590u && c <= 0x08FFu) || (c >= 0xFB1Du && c <= 0xFDFFu) || (c >= 0xFE70u && c <= 0xFEFFu) ||
           (c >= 0x10800u && c <= 0x10FFFu) || (c >= 0x1E800u && c <= 0x1EFFFu);
}

// Whether the library's character ranges measure the text: they lose their way after a
// character above U+FFFF (a surrogate pair) and after blanks that end a line (left out of the
// layout, they shift every later box by their number). A text with letters written from right
// to left is always theirs: they place its runs as the layout does, the widths measure would
// not.
bool RangesMeasure(const wxString& s)
{
    bool lost = false;
    unsigned last = 0;
    for (wxUniChar ch : s) {
        const unsigned c = static_cast<unsigned>(ch.GetValue());
        if (IsRightToLeft(c))
            return true;
        if (c >= 0x10000u || (c == '\n' && IsBlank(last)))
            lost = true;
        last = c;
    }
    return !lost && !IsBlank(last);
}

bool IsLineFeed(const wxString& s, int i)
{
    return i >= 0 && i < static_cast<int>(s.length()) && s[static_cast<size_t>(i)] == L'\n';
}

// What an empty label's text box is measured from.
const wxString& EmptyMeasured()
{
    static const wxString placeholder(wxS("a"));
    return placeholder;
}

} // namespace

namespace labeltext {

std::u16string Utf16(const wxString& s)
{
    return ToGdiplusString(s);
}

namespace {

void Align(StringFormat& format, int alignment)
{
    switch (alignment) {
    case ALIGN_H_LEFT:
        format.SetAlignment(StringAlignmentNear);
        break;
    case ALIGN_H_CENTER:
        format.SetAlignment(StringAlignmentCenter);
        break;
    case ALIGN_H_RIGHT:
        format.SetAlignment(StringAlignmentFar);
        break;
    default:
        break;
    }
}

// What a text's outline depends on; the numbers compared bit for bit.
struct OutlineKey {
    std::u16string text;
    std::u16string face;
    int style = 0;
    int alignment = 0;
    uint32_t em = 0, x = 0, y = 0;

    bool operator==(const OutlineKey&) const = default;
};

uint32_t Bits(REAL v)
{
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct OutlineKeyHash {
    size_t operator()(const OutlineKey& k) const
    {
        size_t h = std::hash<std::u16string>()(k.text);
        const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<std::u16string>()(k.face));
        mix(static_cast<size_t>(k.style) * 31u + static_cast<size_t>(k.alignment));
        mix(k.em);
        mix((static_cast<size_t>(k.x) << 32) | k.y);
        return h;
    }
};

// Outlines laid out once per distinct key. Bounded: a full table starts again empty, and long
// texts (rarely repeated) are not kept.
constexpr size_t kMaxKeptOutlines = 2048;
constexpr size_t kMaxKeptText = 256;

struct KeptOutlines {
    std::mutex lock;
    bool on = true;
    std::unordered_map<OutlineKey, std::unique_ptr<const GraphicsPath>, OutlineKeyHash> paths;
};

KeptOutlines& Kept()
{
    static KeptOutlines kept;
    return kept;
}

// Lays the text out as the label's tools do (the family of the face, a format aligned by the
// record), under the font lock.
std::unique_ptr<GraphicsPath> LayOut(const std::u16string& text, const std::u16string& face, int style, REAL em,
                                     PointF origin, int alignment)
{
    auto path = std::make_unique<GraphicsPath>(FillModeWinding);
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    FontFamily family(face.c_str());
    StringFormat format;
    Align(format, alignment);
    path->AddString(text.c_str(), static_cast<INT>(text.size()), &family, style, em, RectF(origin.X, origin.Y, 0.0f, 0.0f),
                    &format);
    return path;
}

// The library rounds the layout origin and the glyph outlines to a grid of 1/256 pixel anchored
// at whole pixels, and a whole-pixel move of its numbers is exact: the outline laid out from an
// origin's fraction and moved by its whole pixels is the outline laid out from the origin, bit
// for bit. Not so for a move by a fraction (it rounds otherwise), nor where the grid runs out (far
// origins) or the text is laid out scaled (huge sizes): those are laid out where they are.
constexpr float kMaxWholeShift = float(1 << 20);

bool SplitsIntoWholePixels(PointF origin, REAL em)
{
    return std::isfinite(origin.X) && std::isfinite(origin.Y) && std::fabs(origin.X) <= kMaxWholeShift &&
           std::fabs(origin.Y) <= kMaxWholeShift && !hugetext::IsHuge(em);
}

// The path moved by whole pixels; nullptr when it cannot be.
std::unique_ptr<GraphicsPath> Moved(std::unique_ptr<GraphicsPath> path, PointF whole)
{
    if (!path || (whole.X == 0.0f && whole.Y == 0.0f))
        return path;
    Matrix move;
    move.Translate(whole.X, whole.Y);
    if (path->Transform(&move) != Ok)
        return nullptr;
    return path;
}

} // namespace

Tools::Tools(const CLabelProperties& record, int style, double size)
    : family(Utf16(record.m_font.GetFace()).c_str())
    , font(&family, static_cast<REAL>(size), style, UnitPixel)
{
    Align(format, record.GetAlignment());
}

std::unique_ptr<GraphicsPath> TextOutline(const std::u16string& text, const wxString& face, int style, REAL em,
                                          PointF origin, int alignment, bool keep)
{
    KeptOutlines& kept = Kept();
    keep = keep && text.size() <= kMaxKeptText;
    // Kept from the origin's fraction (x - floor(x) is exact in single precision), shared by every
    // origin a whole number of pixels away.
    PointF whole(0.0f, 0.0f), from = origin;
    if (keep && SplitsIntoWholePixels(origin, em)) {
        whole = PointF(std::floor(origin.X), std::floor(origin.Y));
        from = PointF(origin.X - whole.X, origin.Y - whole.Y);
    }
    OutlineKey key{text, Utf16(face), style, alignment, Bits(em), Bits(from.X), Bits(from.Y)};
    if (keep) {
        // Copied under the table's lock: a copy notes its status in the kept path.
        const std::lock_guard<std::mutex> hold(kept.lock);
        keep = kept.on;
        const auto it = kept.paths.find(key);
        if (it != kept.paths.end())
            if (std::unique_ptr<GraphicsPath> copy = Moved(std::unique_ptr<GraphicsPath>(it->second->Clone()), whole))
                return copy;
    }
    if (!keep)
        return LayOut(text, key.face, style, em, origin, alignment);
    std::unique_ptr<GraphicsPath> path = LayOut(text, key.face, style, em, from, alignment);
    std::unique_ptr<const GraphicsPath> stored(path->Clone());
    {
        const std::lock_guard<std::mutex> hold(kept.lock);
        if (kept.on && stored) {
            if (kept.paths.size() >= kMaxKeptOutlines)
                kept.paths.clear();
            kept.paths.emplace(std::move(key), std::move(stored));
        }
    }
    return Moved(std::move(path), whole);
}

size_t KeptOutlineCount()
{
    const std::lock_guard<std::mutex> hold(Kept().lock);
    return Kept().paths.size();
}

void KeepOutlines(bool on)
{
    const std::lock_guard<std::mutex> hold(Kept().lock);
    Kept().on = on;
    Kept().paths.clear();
}

bool Tools::IsOk() const
{
    return family.GetLastStatus() == Ok && font.GetLastStatus() == Ok && font.IsAvailable();
}

std::recursive_mutex& FontLock()
{
    static std::recursive_mutex lock;
    return lock;
}

MeasuringSurface::MeasuringSurface() : bitmap(1, 1, PixelFormat32bppARGB), graphics(&bitmap) {}

namespace {

// What a text box is measured with besides the text: the face, style, em size (bit for bit) and
// alignment.
struct ToolsKey {
    std::wstring face;
    int style = 0;
    uint64_t size = 0;
    int alignment = 0;

    bool operator==(const ToolsKey&) const = default;
};

struct ToolsKeyHash {
    size_t operator()(const ToolsKey& k) const
    {
        size_t h = std::hash<std::wstring>()(k.face);
        h ^= std::hash<uint64_t>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= static_cast<size_t>(k.style) * 131u + static_cast<size_t>(k.alignment);
        return h;
    }
};

// The measuring surface and the tools of each style measured, made once and used again by every
// label's text box while a measuring session is open (a font made afresh for each label cost more
// than measuring its text). Only the text boxes use them, and nothing changes them after they are
// made. Held by the font lock; dropped when the last session closes, so that no font outlives the
// work that made it (a kept font holds the font configuration's caches, which the graphics
// library's shut-down refuses to finish while they are held).
constexpr size_t kMaxKeptTools = 256;

// A text's box measured from the origin (0, 0): the graphics library lays a text out without
// regard to where it starts and adds the origin to the box last, so the box from any other origin
// is this one moved by the origin, bit for bit. Labels share a few texts and fonts, and laying a
// text out is most of a label's read.
struct BoxKey {
    ToolsKey tools;
    std::u16string text;

    bool operator==(const BoxKey&) const = default;
};

// The same key without copies of the face and the text, to look a box up with.
struct BoxKeyView {
    std::wstring_view face;
    int style = 0;
    uint64_t size = 0;
    int alignment = 0;
    std::u16string_view text;
};

BoxKeyView ViewOf(const BoxKey& k)
{
    return BoxKeyView{k.tools.face, k.tools.style, k.tools.size, k.tools.alignment, k.text};
}

struct BoxKeyHash {
    using is_transparent = void;
    size_t operator()(const BoxKeyView& k) const
    {
        size_t h = std::hash<std::wstring_view>()(k.face);
        h ^= std::hash<uint64_t>()(k.size) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h ^= static_cast<size_t>(k.style) * 131u + static_cast<size_t>(k.alignment);
        h ^= std::hash<std::u16string_view>()(k.text) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h;
    }
    size_t operator()(const BoxKey& k) const { return (*this)(ViewOf(k)); }
};

struct BoxKeyEqual {
    using is_transparent = void;
    static bool Same(const BoxKeyView& a, const BoxKeyView& b)
    {
        return a.style == b.style && a.size == b.size && a.alignment == b.alignment && a.face == b.face &&
               a.text == b.text;
    }
    bool operator()(const BoxKey& a, const BoxKey& b) const { return a == b; }
    bool operator()(const BoxKeyView& a, const BoxKey& b) const { return Same(a, ViewOf(b)); }
    bool operator()(const BoxKey& a, const BoxKeyView& b) const { return Same(ViewOf(a), b); }
};

constexpr size_t kMaxKeptBoxes = 8192;
constexpr size_t kMaxKeptBoxText = 256;

struct KeptMeasuring {
    bool on = true;
    // Counted without the font lock: a read opens a session for each of its lists while the
    // boxes of its labels are measured on another thread, which holds that lock as it measures.
    std::atomic<int> sessions{0};
    std::unique_ptr<MeasuringSurface> surface;
    std::unordered_map<ToolsKey, std::unique_ptr<Tools>, ToolsKeyHash> tools;
    std::unordered_map<BoxKey, RectF, BoxKeyHash, BoxKeyEqual> boxes;
};

// An origin the kept box is moved by (a non-finite one is measured as it stands).
bool MovableOrigin(PointF origin)
{
    return std::isfinite(origin.X) && std::isfinite(origin.Y);
}

KeptMeasuring& Measuring()
{
    static KeptMeasuring* kept = new KeptMeasuring;
    return *kept;
}

} // namespace

MeasuringSession::MeasuringSession()
{
    Measuring().sessions.fetch_add(1);
}

MeasuringSession::~MeasuringSession()
{
    KeptMeasuring& kept = Measuring();
    if (kept.sessions.fetch_sub(1) > 1)
        return;
    // The last session has ended: the tools go, unless a session has begun since (the tools
    // are used only under the lock, so they may go at any time).
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    if (kept.sessions.load() > 0)
        return;
    kept.tools.clear();
    kept.boxes.clear();
    kept.surface.reset();
}

void KeepMeasuringTools(bool on)
{
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    KeptMeasuring& kept = Measuring();
    kept.on = on;
    kept.tools.clear();
    kept.boxes.clear();
    kept.surface.reset();
}

size_t KeptMeasuringToolCount()
{
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    return Measuring().tools.size();
}

size_t KeptTextBoxCount()
{
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    return Measuring().boxes.size();
}

namespace {

std::atomic<size_t>& TextBoxMeasures()
{
    static std::atomic<size_t> count{0};
    return count;
}

} // namespace

size_t TextBoxMeasureCount()
{
    return TextBoxMeasures().load(std::memory_order_relaxed);
}

RectF MeasureTextBox(const std::u16string& text, const CLabelProperties& record, int style, double size, PointF origin)
{
    RectF box = kEmptyRect;
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    KeptMeasuring& kept = Measuring();
    const auto measure = [&](Graphics& graphics, const Tools& tools, PointF from) {
        TextBoxMeasures().fetch_add(1, std::memory_order_relaxed);
        if (graphics.MeasureString(reinterpret_cast<const WCHAR*>(text.c_str()), -1, &tools.font,
                                   RectF(from.X, from.Y, 0.0f, 0.0f), &tools.format, &box) == Ok)
            return true;
        box = kEmptyRect;
        return false;
    };
    if (!kept.on || kept.sessions.load() <= 0) {
        MeasuringSurface surface;
        Tools tools(record, style, size);
        if (tools.IsOk())
            measure(surface.graphics, tools, origin);
        return box;
    }
    uint64_t sizeBits;
    std::memcpy(&sizeBits, &size, sizeof sizeBits);
    const wxString& face = record.m_font.GetFace();
    const int alignment = static_cast<int>(record.GetAlignment());
    const bool keepBox = text.size() <= kMaxKeptBoxText && MovableOrigin(origin);
    const auto moved = [&origin](const RectF& at) {
        return RectF(at.X + origin.X, at.Y + origin.Y, at.Width, at.Height);
    };
    if (keepBox) {
        const auto found = kept.boxes.find(
            BoxKeyView{std::wstring_view(face.wc_str(), face.length()), style, sizeBits, alignment, text});
        if (found != kept.boxes.end())
            return moved(found->second);
    }
    ToolsKey key{face.ToStdWstring(), style, sizeBits, alignment};
    auto it = kept.tools.find(key);
    if (it == kept.tools.end()) {
        auto tools = std::make_unique<Tools>(record, style, size);
        // Tools that cannot measure are not kept: the face may be there at the next ask.
        if (!tools->IsOk())
            return box;
        if (kept.tools.size() >= kMaxKeptTools)
            kept.tools.clear();
        it = kept.tools.emplace(key, std::move(tools)).first;
    }
    if (!kept.surface)
        kept.surface = std::make_unique<MeasuringSurface>();
    if (!keepBox) {
        measure(kept.surface->graphics, *it->second, origin);
        return box;
    }
    if (!measure(kept.surface->graphics, *it->second, PointF(0.0f, 0.0f)))
        return box;  // a failed measure is not kept
    if (kept.boxes.size() >= kMaxKeptBoxes)
        kept.boxes.clear();
    kept.boxes.emplace(BoxKey{std::move(key), text}, box);
    return moved(box);
}

RectF Union(const RectF& a, const RectF& b)
{
    const REAL left = std::min(a.X, b.X);
    const REAL top = std::min(a.Y, b.Y);
    const REAL right = std::max(a.X + a.Width, b.X + b.Width);
    const REAL bottom = std::max(a.Y + a.Height, b.Y + b.Height);
    return RectF(left, top, right - left, bottom - top);
}

} // namespace labeltext

using namespace labeltext;

// ---------------------------------------------------------------- metrics

namespace {

int StyleOf(const CPropertyFont& font)
{
    return (font.GetBold() ? FontStyleBold : 0) | (font.GetItalic() ? FontStyleItalic : 0) |
           (font.GetUnderlined() ? FontStyleUnderline : 0);
}

} // namespace

int CLabelItem::GetFontStyle()
{
    return StyleOf(properties.m_font);
}

CLabelItem::MeasuredFrom CLabelItem::MeasuringNow(const wxString& measured) const
{
    const CPropertyFont& font = properties.m_font;
    return MeasuredFrom{measured, font.GetFace(), font.GetSize(), StyleOf(font),
                        static_cast<int>(properties.GetAlignment()), position};
}

bool CLabelItem::StillMeasuredFrom(const MeasuredFrom& from, const wxString& measured) const
{
    return from.position.X == position.X && from.position.Y == position.Y && SameTextAndFont(from, measured);
}

bool CLabelItem::SameTextAndFont(const MeasuredFrom& from, const wxString& measured) const
{
    const CPropertyFont& font = properties.m_font;
    return from.size == font.GetSize() && from.style == StyleOf(font) &&
           from.align == static_cast<int>(properties.GetAlignment()) && from.text == measured &&
           from.face == font.GetFace();
}

namespace {

std::atomic<bool> g_keepTextBoxes{true};

// A position the box measured from the origin (0, 0) is moved to: the library lays the text out
// without regard to where it starts and adds the origin last, so the moved box is the box measured
// there, bit for bit. A non-finite position is measured where it stands.
bool MovesMeasuredBox(PointF at)
{
    return std::isfinite(at.X) && std::isfinite(at.Y);
}

// The box measured from the origin moved to the position; a measure that failed (the empty
// rectangle) stays empty wherever the label stands.
RectF MovedTo(const RectF& box, PointF at)
{
    if (box.X == 0.0f && box.Y == 0.0f && box.Width == 0.0f && box.Height == 0.0f)
        return box;
    return RectF(box.X + at.X, box.Y + at.Y, box.Width, box.Height);
}

} // namespace

RectF CLabelItem::GetTextRectangle()
{
    if (TextBoxMemoHolds())
        return MovedTo(textBoxMemo.box, position);
    const wxString& measured = text.empty() ? EmptyMeasured() : text;
    if (!MovesMeasuredBox(position) || !g_keepTextBoxes.load(std::memory_order_relaxed)) {
        textBoxMemo.valid = false;
        return MeasureTextBox(Utf16(measured), properties, GetFontStyle(), properties.m_font.GetSize(), position);
    }
    // Measured once for the text and font: a move, a drag or a paste of the label takes the same
    // box moved.
    const RectF box =
        MeasureTextBox(Utf16(measured), properties, GetFontStyle(), properties.m_font.GetSize(), PointF(0.0f, 0.0f));
    textBoxMemo = TextBoxMemo{true, MeasuringNow(measured), box};
    return MovedTo(box, position);
}

void CLabelItem::KeepTextBoxes(bool on)
{
    g_keepTextBoxes.store(on, std::memory_order_relaxed);
}

bool CLabelItem::TextBoxMemoHolds() const
{
    // An empty label measures as "a"
    return textBoxMemo.valid && MovesMeasuredBox(position) && g_keepTextBoxes.load(std::memory_order_relaxed) &&
           SameTextAndFont(textBoxMemo.from, text.empty() ? EmptyMeasured() : text);
}

RectF CLabelItem::FindTightRectangle(Graphics* graphics, const wxString& value)
{
    if (graphics == nullptr)
        return kEmptyRect;
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    Tools tools(properties, GetFontStyle(), properties.m_font.GetSize());
    if (!tools.IsOk())
        return kEmptyRect;
    const std::u16string s = Utf16(value);
    RectF box;
    if (graphics->MeasureString(reinterpret_cast<const WCHAR*>(s.c_str()), static_cast<INT>(s.size()), &tools.font,
                                RectF(position.X, position.Y, 0.0f, 0.0f), &tools.format, &box) != Ok)
        return kEmptyRect;
    return box;
}

RectF CLabelItem::GetCharBounds(Graphics* graphics, const wxString& value, int index)
{
    if (graphics == nullptr || index <= 0 || index > static_cast<int>(value.length()))
        return kEmptyRect;
    if (!RangesMeasure(value)) {
        RectF box;
        MeasureCharBoundsByWidths(graphics, value, index, 1, &box);
        return box;
    }
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    Tools tools(properties, GetFontStyle(), properties.m_font.GetSize());
    if (!tools.IsOk())
        return kEmptyRect;
    const CharacterRange range(index - 1, 1);
    tools.format.SetMeasurableCharacterRanges(1, &range);
    const RectF layout = FindTightRectangle(graphics, value);
    // The block laid out from its origin with no width of its own gives the same line placement
    // as the measured width itself, and never wraps a line on a rounding of that width.
    const RectF origin(layout.X, layout.Y, 0.0f, 0.0f);
    const std::u16string s = Utf16(value);
    Region region;
    if (graphics->MeasureCharacterRanges(reinterpret_cast<const WCHAR*>(s.c_str()), static_cast<INT>(s.size()),
                                         &tools.font, origin, &tools.format, 1, &region) != Ok)
        return kEmptyRect;
    if (region.IsEmpty(graphics))
        return kEmptyRect;
    RectF r;
    region.GetBounds(&r, graphics);
    return r;
}

bool CLabelItem::MeasureCharBoundsRun(Graphics* graphics, const wxString& value, int first, int count, RectF* boxes)
{
    if (graphics == nullptr || count <= 0)
        return false;
    const int n = static_cast<int>(value.length());
    std::vector<CharacterRange> ranges;
    std::vector<int> slots;
    for (int k = 0; k < count; ++k) {
        const int index = first + k;
        boxes[k] = kEmptyRect;
        if (index > 0 && index <= n) {
            ranges.emplace_back(index - 1, 1);
            slots.push_back(k);
        }
    }
    if (ranges.empty())
        return true;
    if (!RangesMeasure(value)) {
        MeasureCharBoundsByWidths(graphics, value, first, count, boxes);
        return true;
    }
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    Tools tools(properties, GetFontStyle(), properties.m_font.GetSize());
    if (!tools.IsOk())
        return true;
    // laid out as GetCharBounds lays each out
    const RectF layout = FindTightRectangle(graphics, value);
    const RectF origin(layout.X, layout.Y, 0.0f, 0.0f);
    const std::u16string s = Utf16(value);
    // the library takes at most 32 ranges for one layout
    constexpr size_t kRangesPerLayout = 32;
    std::vector<Region> regions(std::min(kRangesPerLayout, ranges.size()));
    for (size_t at = 0; at < ranges.size(); at += kRangesPerLayout) {
        const size_t m = std::min(kRangesPerLayout, ranges.size() - at);
        if (tools.format.SetMeasurableCharacterRanges(static_cast<INT>(m), ranges.data() + at) != Ok)
            return false;
        if (graphics->MeasureCharacterRanges(reinterpret_cast<const WCHAR*>(s.c_str()), static_cast<INT>(s.size()),
                                             &tools.font, origin, &tools.format, static_cast<INT>(m),
                                             regions.data()) != Ok)
            return false;
        for (size_t j = 0; j < m; ++j) {
            if (regions[j].IsEmpty(graphics))
                continue;
            RectF r;
            regions[j].GetBounds(&r, graphics);
            boxes[slots[at + j]] = r;
        }
    }
    return true;
}

void CLabelItem::MeasureCharBoundsByWidths(Graphics* graphics, const wxString& value, int first, int count,
                                           RectF* boxes)
{
    for (int k = 0; k < count; ++k)
        boxes[k] = kEmptyRect;
    graphics->SetTextRenderingHint(TextRenderingHintAntiAlias);
    const std::lock_guard<std::recursive_mutex> fonts(FontLock());
    Tools tools(properties, GetFontStyle(), properties.m_font.GetSize());
    if (!tools.IsOk())
        return;
    const RectF layout = FindTightRectangle(graphics, value);
    StringFormat near;
    near.SetAlignment(StringAlignmentNear);
    // The width of a run of characters as the library lays it out alone, with a closing letter
    // after it when asked (blanks at the end of a run take no width).
    const auto width = [&](const wxString& run, bool closed) -> REAL {
        const std::u16string s = Utf16(closed ? run + wxS("x") : run);
        RectF box;
        if (graphics->MeasureString(reinterpret_cast<const WCHAR*>(s.c_str()), static_cast<INT>(s.size()),
                                    &tools.font, RectF(0.0f, 0.0f, 0.0f, 0.0f), &near, &box) != Ok)
            return 0.0f;
        return box.Width;
    };
    // the lines laid out alone and placed in the block as its alignment places them
    std::vector<wxString> lines(1);
    std::vector<std::pair<int, int>> at;  // line and column of each character
    for (wxUniChar ch : value) {
        at.emplace_back(static_cast<int>(lines.size()) - 1, static_cast<int>(lines.back().length()));
        if (ch == L'\n')
            lines.emplace_back();
        else
            lines.back() += ch;
    }
    // of each line asked for: the advance of its first k characters, k = 0 to its length, each
    // measured when first needed, and where the alignment places the line (blanks at a line's
    // end take no part in its alignment)
    struct Measured {
        std::vector<REAL> edges;  // negative until measured
        REAL offset = 0.0f;
    };
    std::vector<Measured> measured(lines.size());
    // Where character k of line l starts: the run up to and with it, closed, less the character
    // closed alone, so that the pair it makes with the letter before it counts and the one it
    // makes with the closing letter does not; a tab, whose width depends on where it stands, and
    // the line's end from the run before them, closed, less the closing letter (the last
    // character ends where its own width after its start takes it).
    const auto before = [&](size_t l, size_t k) {
        return width(lines[l].Left(k), true) - width(wxString(), true);
    };
    const auto start = [&](size_t l, size_t k) -> REAL {
        const wxString& chars = lines[l];
        if (k == 0)
            return 0.0f;
        if (chars[k] == L'\t')
            return before(l, k);
        return width(chars.Left(k + 1), true) - width(wxString(chars[k]), true);
    };
    const auto edge = [&](size_t l, size_t k) {
        REAL& e = measured[l].edges[k];
        if (e >= 0.0f)
            return e;
        const wxString& chars = lines[l];
        if (k < chars.length())
            e = start(l, k);
        else if (IsBlank(static_cast<unsigned>(chars[k - 1].GetValue())))
            e = before(l, k);
        else
            e = start(l, k - 1) + width(wxString(chars[k - 1]), false);
        // (a negative width of a strange run counts as none)
        e = std::max(e, 0.0f);
        return e;
    };
    const auto placed = [&](size_t l) -> const Measured& {
        Measured& m = measured[l];
        if (!m.edges.empty())
            return m;
        const wxString& chars = lines[l];
        m.edges.assign(chars.length() + 1, -1.0f);
        size_t shown = chars.length();
        while (shown > 0 && IsBlank(static_cast<unsigned>(chars[shown - 1].GetValue())))
            --shown;
        const REAL lineWidth = width(chars.Left(shown), false);
        if (properties.GetAlignment() == ALIGN_H_CENTER)
            m.offset = (layout.Width - lineWidth) / 2;
        else if (properties.GetAlignment() == ALIGN_H_RIGHT)
            m.offset = layout.Width - lineWidth;
        return m;
    };
    const REAL lineHeight = layout.Height / static_cast<REAL>(lines.size());
    const int n = static_cast<int>(value.length());
    for (int k = 0; k < count; ++k) {
        const int c = first + k - 1;  // the character before caret position first + k
        // a line feed has no box, as the library measures it
        if (c < 0 || c >= n || value[static_cast<size_t>(c)] == L'\n')
            continue;
        const size_t l = static_cast<size_t>(at[static_cast<size_t>(c)].first);
        const size_t column = static_cast<size_t>(at[static_cast<size_t>(c)].second);
        const REAL offset = placed(l).offset;
        const REAL left = edge(l, column), right = edge(l, column + 1);
        boxes[k] = RectF(layout.X + offset + left, layout.Y + lineHeight * static_cast<REAL>(l), right - left,
                         lineHeight);
    }
}

RectF CLabelItem::CaretCharBounds(Graphics* surface, int index)
{
    const int n = static_cast<int>(text.length());
    if (surface == nullptr || index <= 0 || index > n)
        return kEmptyRect;
    CharBoxMemo& memo = charBoxMemo;
    if (!(memo.valid && StillMeasuredFrom(memo.from, text))) {
        memo = CharBoxMemo{true, MeasuringNow(text),
                           std::vector<RectF>(static_cast<size_t>(n) + 1, kEmptyRect),
                           std::vector<bool>(static_cast<size_t>(n) + 1, false)};
    }
    const size_t at = static_cast<size_t>(index);
    if (!memo.known[at]) {
        // the rest of the text in one layout: the library lays the text out once for all ranges
        const int count = n + 1 - index;
        std::vector<RectF> run(static_cast<size_t>(count));
        if (MeasureCharBoundsRun(surface, text, index, count, run.data())) {
            for (int k = 0; k < count; ++k) {
                memo.boxes[at + size_t(k)] = run[size_t(k)];
                memo.known[at + size_t(k)] = true;
            }
        } else {
            memo.boxes[at] = GetCharBounds(surface, text, index);
            memo.known[at] = true;
        }
    }
    return memo.boxes[at];
}

// ---------------------------------------------------------------- editing

RectF CLabelItem::SetEditing(bool on, PointF point)
{
    const RectF before = GetDrawnReach();
    if (on && !editing) {
        SetEditPoint(point, true, MOUSE_ACTION_DOWN, false);
        editing = true;
    } else if (!on) {
        editing = false;
    }
    return Union(before, GetDrawnReach());
}

void CLabelItem::SetEditPoint(PointF p, bool unrotate, MouseActionSource source, bool extend)
{
    if (labelType == LABEL_TYPE_PATH) {
        const int i = textOnPath.GetCharFromPoint(kEmptyRect, p);
        if (i != -1) {
            selectionPosition = i;
            if (source == MOUSE_ACTION_DOWN && !extend)
                selectionAnchor = i;
        }
        selectionDragging = source == MOUSE_ACTION_DRAG;
        return;
    }
    if (unrotate) {
        const PointF c = FindCentroid(nullptr);
        const double theta = -rotationAngle * M_PI / 180.0;
        const double dx = p.X - c.X, dy = p.Y - c.Y;
        p = PointF(static_cast<REAL>(c.X + std::cos(theta) * dx - std::sin(theta) * dy),
                   static_cast<REAL>(c.Y + std::sin(theta) * dx + std::cos(theta) * dy));
    }
    MeasuringSurface surface;
    const int n = static_cast<int>(text.length());
    int found = -1;
    for (int i = 0; i <= n && found < 0; ++i) {
        const RectF r = CaretCharBounds(&surface.graphics, i);
        if (r.X <= p.X && p.X < r.X + r.Width && r.Y <= p.Y && p.Y < r.Y + r.Height) {
            found = (i > 0 && p.X < r.X + r.Width * 0.5f) ? i - 1 : i;
        } else if ((i == n || IsLineFeed(text, i)) && r.Y <= p.Y && p.Y <= r.Y + r.Height &&
                   p.X >= r.X + r.Width) {
            found = i;
        } else if ((i == 1 || (i >= 2 && IsLineFeed(text, i - 2))) && r.Y <= p.Y && p.Y <= r.Y + r.Height &&
                   p.X <= r.X) {
            found = i - 1;
        }
    }
    if (found >= 0) {
        selectionPosition = found;
        if (source == MOUSE_ACTION_DOWN && !extend)
            selectionAnchor = found;
    }
    selectionDragging = source == MOUSE_ACTION_DRAG;
}

void CLabelItem::SelectAll()
{
    selectionAnchor = 0;
    selectionPosition = static_cast<int>(text.length());
}

void CLabelItem::Navigate(int key, bool extend)
{
    const int n = static_cast<int>(text.length());
    int& c = selectionPosition;
    switch (key) {
    case 312:  // End
        while (c < n && !IsLineFeed(text, c))
            ++c;
        break;
    case 313:  // Home
        while (c > 0 && !IsLineFeed(text, c - 1))
            --c;
        break;
    case 314:  // Left
        c = std::max(0, c - 1);
        break;
    case 316:  // Right
        c = std::min(n, c + 1);
        break;
    case 315: {  // Up: the nearest empty line above, else half a line above the caret
        for (int i = c - 1; c > 1 && i >= 1; --i)
            if (IsLineFeed(text, i - 1) && IsLineFeed(text, i)) {
                c = i;
                goto moved;
            }
        MeasuringSurface surface;
        if (c <= 0 || c >= n) {
            const RectF r = GetCharBounds(&surface.graphics, text, c);
            SetEditPoint(PointF(r.X + r.Width, r.Y - r.Height * 0.5f), false, MOUSE_ACTION_DOWN, extend);
        } else if (IsLineFeed(text, c) || text[static_cast<size_t>(c)] == 0) {
            c = c - 1;
        } else {
            const RectF r = GetCharBounds(&surface.graphics, text, c + 1);
            SetEditPoint(PointF(r.X, r.Y - r.Height * 0.5f), false, MOUSE_ACTION_DOWN, extend);
        }
        break;
    }
    case 317: {  // Down: the nearest empty line below, else half a line below the next line's top
        for (int i = c + 1; c < n - 1 && i <= n - 1; ++i)
            if (IsLineFeed(text, i - 1) && IsLineFeed(text, i)) {
                c = i;
                goto moved;
            }
        MeasuringSurface surface;
        RectF r;
        if (c < n && !IsLineFeed(text, c)) {
            r = GetCharBounds(&surface.graphics, text, c + 1);
        } else {
            wxString probe = text;
            probe.insert(static_cast<size_t>(std::clamp(c, 0, n)), wxS("a"));
            r = GetCharBounds(&surface.graphics, probe, c + 1);
        }
        SetEditPoint(PointF(r.X, r.Y + r.Height * 1.5f), false, MOUSE_ACTION_DOWN, extend);
        break;
    }
    case 127: {  // forward Delete
        if (c < 0 || text.empty())
            return;
        int count = std::abs(selectionAnchor - c);
        if (count == 0)
            count = 1;
        previousText = text;
        if (c < selectionAnchor) {
            text.erase(static_cast<size_t>(c), static_cast<size_t>(count));
            selectionAnchor = c;
        } else if (selectionAnchor < n) {
            text.erase(static_cast<size_t>(selectionAnchor), static_cast<size_t>(count));
            c = selectionAnchor;
        }
        c = std::min(c, static_cast<int>(text.length()));
        selectionAnchor = std::min(selectionAnchor, static_cast<int>(text.length()));
        RebuildTextLayout();
        RefreshSelectionBox(labelType == LABEL_TYPE_PATH ? GetPenWidth() : 1.0);
        return;
    }
    default:
        return;
    }
moved:
    c = std::clamp(c, 0, n);
    if (!extend)
        selectionAnchor = c;
}

PointF CLabelItem::TurnedTopLeft()
{
    const RectF b = GetBounds(false);
    const PointF c = FindCentroid(nullptr);
    const double theta = rotationAngle * M_PI / 180.0;
    const double x = b.X - c.X, y = b.Y - c.Y;
    return PointF(static_cast<REAL>(c.X + x * std::cos(theta) - y * std::sin(theta)),
                  static_cast<REAL>(c.Y + x * std::sin(theta) + y * std::cos(theta)));
}

void CLabelItem::KeepTurnedCorner(PointF before)
{
    const PointF after = TurnedTopLeft();
    const AlignH align = properties.GetAlignment();
    if (align != ALIGN_H_LEFT && align != ALIGN_H_CENTER && align != ALIGN_H_RIGHT)
        return;
    Matrix move;
    move.Translate(before.X - after.X, before.Y - after.Y);
    Transform(&move, false);
}

bool CLabelItem::RemoveSelection()
{
    if (selectionPosition == selectionAnchor)
        return false;
    const int n = static_cast<int>(text.length());
    const int lo = std::clamp(std::min(selectionPosition, selectionAnchor), 0, n);
    const int hi = std::clamp(std::max(selectionPosition, selectionAnchor), 0, n);
    text.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    selectionPosition = selectionAnchor = lo;
    return true;
}

void CLabelItem::AddText(wchar_t ch)
{
    previousText = text;
    const PointF before = TurnedTopLeft();
    const bool hadSelection = RemoveSelection();
    int& c = selectionPosition;
    c = std::clamp(c, 0, static_cast<int>(text.length()));
    switch (ch) {
    case 9:
        text.insert(static_cast<size_t>(c), wxS("    "));
        c += 4;
        break;
    case 13:
        text.insert(static_cast<size_t>(c), wxS("\n"));
        c += 1;
        break;
    case 10:
    case 27:
        break;
    case 127:
    case 8:
        if (!hadSelection && c > 0) {
            text.erase(static_cast<size_t>(c - 1), 1);
            c -= 1;
        }
        break;
    default:
        text.insert(static_cast<size_t>(c), wxString(ch));
        c += 1;
        break;
    }
    // The label being typed by the creation tool has no bitmap slot and stays where it is.
    if (renderBitmap != nullptr)
        KeepTurnedCorner(before);
    RefreshSelectionBox(labelType == LABEL_TYPE_PATH ? GetPenWidth() : 1.0);
    selectionAnchor = selectionPosition;
    RebuildTextLayout();
}

void CLabelItem::AddText(const wxString& s)
{
    previousText = text;
    const PointF before = TurnedTopLeft();
    RemoveSelection();
    int& c = selectionPosition;
    c = std::clamp(c, 0, static_cast<int>(text.length()));
    if (!s.empty()) {
        text.insert(static_cast<size_t>(c), s);
        c += static_cast<int>(s.length());
    }
    KeepTurnedCorner(before);
    RefreshSelectionBox(labelType == LABEL_TYPE_PATH ? GetPenWidth() : 1.0);
    selectionAnchor = selectionPosition;
    textOnPath.SetText(text);
    textOnPath.BuildTextOnPath(labelPath, 1.0);
}

wxString CLabelItem::GetSelectedText() const
{
    if (selectionPosition == selectionAnchor)
        return wxString();
    const int n = static_cast<int>(text.length());
    const int lo = std::clamp(std::min(selectionPosition, selectionAnchor), 0, n);
    const int hi = std::clamp(std::max(selectionPosition, selectionAnchor), 0, n);
    return text.Mid(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
}

void CLabelItem::UndoRedo()
{
    SetText(previousText);
}

RectF CLabelItem::FinishEditing()
{
    const RectF before = GetDrawnReach();
    editing = false;
    const RectF after = GetDrawnReach();
    SetSelected(false, PointF(0.0f, 0.0f), appData);
    RefreshSelectionBox(1.0);
    PreRenderItem(false, wxString(), kEmptyRect);
    return Union(before, after);
}
