// Drawing labels, checked by pixels: opacities, selection bands, backgrounds, turned labels,
// cached bitmaps and path labels with their guide and stroke.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <memory>
#include <thread>
#include <vector>

#include "items/ItemStoreTestSupport.h"
#include "items/annotation/LabelTestSupport.h"
#include "items/annotation/LabelText.h"

using namespace Gdiplus;
using namespace labeltest;
using itemstore::Pixel;

namespace {

struct Canvas {
    Canvas(int w, int h) : bitmap(w, h, PixelFormat32bppPARGB), graphics(&bitmap)
    {
        graphics.Clear(Color(0, 0, 0, 0));
    }
    Bitmap bitmap;
    Graphics graphics;
};

bool IsGrey(const Color& c)
{
    return c.GetA() == 255 && std::abs(c.GetR() - 168) <= 3 && std::abs(c.GetG() - 168) <= 3 &&
           std::abs(c.GetB() - 168) <= 3;
}

// The box of inked pixels (alpha above 40): x, y, right, bottom; -1 when none.
Rect InkBox(Bitmap& bitmap)
{
    int left = -1, top = -1, right = -1, bottom = -1;
    for (int y = 0; y < int(bitmap.GetHeight()); ++y)
        for (int x = 0; x < int(bitmap.GetWidth()); ++x)
            if (Pixel(&bitmap, x, y).GetA() > 40) {
                left = left < 0 ? x : std::min(left, x);
                top = top < 0 ? y : top;
                right = std::max(right, x);
                bottom = y;
            }
    return Rect(left, top, right, bottom);
}

CLabelItem* GuideLabel(bool finished)
{
    auto* label = new CLabelItem();
    CLabelToolSettings settings;
    settings.LabelKind = LABEL_TYPE_PATH;
    settings.PenType = PEN_LINE;
    label->SetToolSettings(&settings);
    label->properties.m_font.SetFace(wxS("DejaVu Sans"));
    label->properties.m_font.SetSize(24.0);
    label->properties.m_stroke.SetShow(false);
    label->AddPoint(PointF(10, 60));
    label->AddPoint(PointF(200, 60));
    if (finished)
        label->SetLabelPathFinished();
    label->SetText(wxS("Coast"));
    return label;
}

} // namespace

TEST(LabelDraw, OpacityScalesTheTextButNotTheBackground)
{
    CLabelItem label;
    SetUpLabel(label, wxS("H"), wxS("DejaVu Sans"), 60.0);
    label.properties.m_font.SetColor(Color(255, 200, 0, 0));
    label.properties.SetOpacity(50);
    CPropertySolidFill fill = label.properties.GetBackgroundFill();
    fill.SetShow(true);
    fill.SetOpacity(100);
    fill.SetColor(Color(255, 0, 0, 200));
    label.properties.SetBackgroundFill(fill);
    label.properties.SetBackgroundShape(BACKGROUND_SHAPE_RECTANGLE);
    Bitmap* cached = nullptr;
    label.CreateLabel(&cached, false);
    ASSERT_NE(nullptr, cached);
    // Glyph pixels over the opaque background mix red at alpha 127 into it; without the
    // background the glyphs alone have that alpha.
    CLabelItem bare;
    SetUpLabel(bare, wxS("H"), wxS("DejaVu Sans"), 60.0);
    bare.properties.m_font.SetColor(Color(255, 200, 0, 0));
    bare.properties.SetOpacity(50);
    Bitmap* bareCached = nullptr;
    bare.CreateLabel(&bareCached, false);
    ASSERT_NE(nullptr, bareCached);
    // The glyphs' inside, the most frequent alpha, is 50 % of 255 (anti-aliased seams aside).
    std::map<int, int> alphas;
    for (int y = 0; y < int(bareCached->GetHeight()); ++y)
        for (int x = 0; x < int(bareCached->GetWidth()); ++x)
            if (const int alpha = Pixel(bareCached, x, y).GetA(); alpha > 0)
                alphas[alpha]++;
    const auto mode = std::max_element(alphas.begin(), alphas.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    ASSERT_NE(alphas.end(), mode);
    EXPECT_EQ(127, mode->first);
    // The background keeps its own full opacity.
    const RectF bounds = label.GetBounds(false);
    const RectF back = label.GetBackgroundAreaRectangle();
    const Color corner = Pixel(cached, int(back.X - bounds.X) + 2, int(back.Y - bounds.Y) + 2);
    EXPECT_EQ(255, corner.GetA());
    EXPECT_NEAR(200, corner.GetB(), 2);
    delete cached;
    delete bareCached;
}

TEST(LabelDraw, ASelectionOverALineFeedGivesOneBandPerLine)
{
    CLabelItem label;
    SetUpLabel(label, wxS("ab\nc"), wxS("DejaVu Sans"), 40.0);
    label.properties.SetFontColorShow(false);  // only the bands show
    const PointF a = CharCentre(label, 0), b = CharCentre(label, 1), c = CharCentre(label, 3);
    const RectF bBox = CharBox(label, 1);
    const auto draw = [&](int from, int to) {
        auto canvas = std::make_unique<Canvas>(400, 250);
        label.selectionAnchor = from;
        label.selectionPosition = to;
        label.DrawPointLabel(&canvas->graphics, false, 1.0);
        return canvas;
    };
    auto all = draw(0, 4);
    EXPECT_TRUE(IsGrey(Pixel(&all->bitmap, int(a.X), int(a.Y))));
    EXPECT_TRUE(IsGrey(Pixel(&all->bitmap, int(b.X), int(b.Y))));
    EXPECT_TRUE(IsGrey(Pixel(&all->bitmap, int(c.X), int(c.Y))));
    // The second line is only "c": nothing under "b" on it, and nothing right of "b" on the first.
    EXPECT_FALSE(IsGrey(Pixel(&all->bitmap, int(b.X), int(c.Y))));
    EXPECT_FALSE(IsGrey(Pixel(&all->bitmap, int(bBox.X + bBox.Width + 6), int(b.Y))));

    // Ending right after the line feed highlights nothing on the next line.
    auto first = draw(3, 0);
    EXPECT_TRUE(IsGrey(Pixel(&first->bitmap, int(a.X), int(a.Y))));
    EXPECT_FALSE(IsGrey(Pixel(&first->bitmap, int(c.X), int(c.Y))));
}

TEST(LabelDraw, CircleBackgroundIsCentredOnTheText)
{
    for (const wxString text : {wxS("I"), wxS("Wide harbour")}) {
        CLabelItem label;
        SetUpLabel(label, text, wxS("DejaVu Sans"), 30.0);
        CPropertySolidFill fill = label.properties.GetBackgroundFill();
        fill.SetShow(true);
        fill.SetOpacity(100);
        fill.SetColor(Color(255, 0, 160, 0));
        label.properties.SetBackgroundFill(fill);
        label.properties.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
        label.properties.m_font.SetColor(Color(255, 0, 0, 0));
        Bitmap* cached = nullptr;
        label.CreateLabel(&cached, false);
        ASSERT_NE(nullptr, cached);
        const int w = int(cached->GetWidth()), h = int(cached->GetHeight());
        EXPECT_NEAR(w, h, 1) << text;
        const RectF bounds = label.GetBounds(false);
        const RectF back = label.GetBackgroundAreaRectangle();
        EXPECT_NEAR(back.Width, back.Height, 0.01f);
        const int bx = int(back.X - bounds.X), by = int(back.Y - bounds.Y), side = int(back.Width);
        EXPECT_EQ(0, Pixel(cached, bx + 1, by + 1).GetA()) << "outside the circle";
        EXPECT_EQ(255, Pixel(cached, bx + 3, by + side / 2).GetA()) << "inside, at the left";
        EXPECT_EQ(255, Pixel(cached, bx + side / 2, by + 3).GetA()) << "inside, at the top";
        // The glyphs sit in the middle of the circle: dark ink around the centre, balanced.
        int left = w, right = -1;
        for (int x = 0; x < w; ++x) {
            const Color p = Pixel(cached, x, h / 2);
            if (p.GetG() < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        ASSERT_GE(right, 0) << text;
        EXPECT_NEAR(w / 2.0, (left + right) / 2.0, 4.0) << text;
        delete cached;
    }
}

TEST(LabelDraw, CachedBitmapIsTurnedOnlyWhenComposited)
{
    CLabelItem label;
    SetUpLabel(label, wxS("MMMMMM"), wxS("DejaVu Sans"), 30.0);
    label.SetPosition(PointF(200, 200), true);
    label.rotationAngle = 90.0;
    Bitmap* cached = nullptr;
    label.CreateLabel(&cached, false);
    ASSERT_NE(nullptr, cached);
    EXPECT_GT(cached->GetWidth(), 2 * cached->GetHeight()) << "the cache stays unturned";

    Canvas owner(400, 400);
    label.RenderItem(&owner.graphics);
    const Rect ink = InkBox(owner.bitmap);
    ASSERT_GE(ink.X, 0);
    EXPECT_GT(ink.Height - ink.Y, 2 * (ink.Width - ink.X)) << "composited upright";
    EXPECT_NEAR(200, (ink.Y + ink.Height) / 2, 6);

    // Drawn directly, the text and the caret turn about the same centre.
    Canvas direct(400, 400);
    label.renderBitmap = nullptr;
    label.DrawPointLabel(&direct.graphics, false, 1.0);
    const Rect turned = InkBox(direct.bitmap);
    EXPECT_GT(turned.Height - turned.Y, 2 * (turned.Width - turned.X));
    label.renderBitmap = &cached;

    // While it is edited, the map label's cached picture is not drawn.
    label.SetEditing(true);
    Canvas hidden(400, 400);
    label.RenderItem(&hidden.graphics);
    EXPECT_LT(InkBox(hidden.bitmap).X, 0);
    delete cached;
}

TEST(LabelDraw, CaretOnlyInTheDirectForm)
{
    CLabelItem label;
    SetUpLabel(label, wxString(), wxS("DejaVu Sans"), 40.0);
    label.SetBlinkState(true);
    Canvas direct(400, 250);
    label.DrawPointLabel(&direct.graphics, false, 1.0);
    EXPECT_GE(InkBox(direct.bitmap).X, 0) << "an empty label shows its caret";
    const Rect caret = InkBox(direct.bitmap);
    const RectF a = label.GetTextRectangle();
    EXPECT_NEAR(a.X + 40 * 0.1511627906976744, (caret.X + caret.Width) / 2.0, 2.0);

    label.SetBlinkState(false);
    Canvas off(400, 250);
    label.DrawPointLabel(&off.graphics, false, 1.0);
    EXPECT_LT(InkBox(off.bitmap).X, 0);

    label.SetBlinkState(true);
    Canvas cachedForm(400, 250);
    label.DrawPointLabel(&cachedForm.graphics, true, 1.0);
    EXPECT_LT(InkBox(cachedForm.bitmap).X, 0) << "no caret in the cached form";
}

TEST(LabelDraw, PathLabelGuideAndStroke)
{
    // The temporary label: a red guide 2 x zoom wide.
    std::unique_ptr<CLabelItem> typed(GuideLabel(true));
    typed->properties.SetFontColorShow(false);
    Canvas zoomed(500, 200);
    typed->DrawPathLabel(&zoomed.graphics, false, 2.0);
    int red = 0;
    for (int y = 100; y < 140; ++y) {
        const Color p = Pixel(&zoomed.bitmap, 390, y);
        red += p.GetA() > 200 && p.GetR() > 200 && p.GetG() < 60;
    }
    EXPECT_NEAR(4, red, 1);
    EXPECT_FALSE(typed->GetPreviewBounds(false).Equals(RectF(0, 0, 0, 0)));

    // A finished label with a stroke: in its cached picture, and gone while it is edited.
    std::unique_ptr<CLabelItem> label(GuideLabel(true));
    label->properties.m_stroke.SetShow(true);
    label->properties.m_stroke.SetSize(4);
    label->properties.m_stroke.SetOpacity(100);
    label->properties.m_stroke.SetColor(Color(255, 0, 200, 0));
    label->properties.m_font.SetColor(Color(255, 0, 0, 0));
    Bitmap* cached = nullptr;
    label->CreateLabel(&cached, false);
    ASSERT_NE(nullptr, cached);
    const auto greenPixels = [](Bitmap* bitmap) {
        int n = 0;
        for (int y = 0; y < int(bitmap->GetHeight()); ++y)
            for (int x = 0; x < int(bitmap->GetWidth()); ++x) {
                const Color p = Pixel(bitmap, x, y);
                n += p.GetA() > 30 && p.GetG() > p.GetR() + 40;
            }
        return n;
    };
    const auto redPixels = [](Bitmap* bitmap) {
        int n = 0;
        for (int y = 0; y < int(bitmap->GetHeight()); ++y)
            for (int x = 0; x < int(bitmap->GetWidth()); ++x) {
                const Color p = Pixel(bitmap, x, y);
                n += p.GetA() > 200 && p.GetR() > 200 && p.GetG() < 60;
            }
        return n;
    };
    EXPECT_GT(greenPixels(cached), 50);
    EXPECT_EQ(0, redPixels(cached)) << "no guide in the cached picture";
    label->SetEditing(true);
    label->PreRenderItem(false, wxString(), RectF());
    EXPECT_EQ(0, greenPixels(*label->renderBitmap)) << "no stroke while edited";
    EXPECT_GT(redPixels(*label->renderBitmap), 50) << "the guide shows while edited";
    delete *label->renderBitmap;
}

TEST(LabelDraw, PathSelectionBandFollowsTheGuide)
{
    std::unique_ptr<CLabelItem> label(GuideLabel(true));
    label->properties.SetFontColorShow(false);
    const auto& lines = label->textOnPath.GetCursorLines();
    ASSERT_GE(lines.size(), 5u);
    const LineF first = lines.front();
    const double length = std::hypot(first.P2.X - first.P1.X, first.P2.Y - first.P1.Y);
    const auto greyRows = [&](int from, int to) {
        Canvas canvas(300, 160);
        label->selectionAnchor = from;
        label->selectionPosition = to;
        label->DrawPathLabel(&canvas.graphics, false, 1.0);
        // Along the column halfway between the first and the third cursor line.
        const int x = int((lines[0].P1.X + lines[0].P2.X + lines[2].P1.X + lines[2].P2.X) / 4);
        int rows = 0;
        for (int y = 0; y < 160; ++y)
            rows += IsGrey(Pixel(&canvas.bitmap, x, y));
        return rows;
    };
    EXPECT_EQ(0, greyRows(2, 2)) << "no band without a selection";
    // The band is 80 % of a cursor line wide across the guide.
    EXPECT_NEAR(0.8 * length, greyRows(0, 5), 3.0);
    EXPECT_NEAR(0.8 * length, greyRows(5, 0), 3.0);
}

namespace {

// A path's fill mode, points (bit for bit) and point types.
struct OutlineData {
    int fill = -1;
    std::vector<uint32_t> points;
    std::vector<BYTE> types;
    bool operator==(const OutlineData&) const = default;
};

OutlineData ReadOutline(const GraphicsPath& path)
{
    OutlineData d;
    d.fill = int(path.GetFillMode());
    const INT n = path.GetPointCount();
    std::vector<PointF> points(static_cast<size_t>(n));
    d.types.resize(size_t(n));
    if (n > 0) {
        path.GetPathPoints(points.data(), n);
        path.GetPathTypes(d.types.data(), n);
    }
    d.points.resize(2 * size_t(n));
    if (n > 0)
        std::memcpy(d.points.data(), points.data(), d.points.size() * sizeof(uint32_t));
    return d;
}

// The bytes of a label's cached bitmap, with its size in front.
std::vector<uint32_t> BitmapBytes(Bitmap* bitmap)
{
    if (bitmap == nullptr)
        return {};
    const UINT w = bitmap->GetWidth(), h = bitmap->GetHeight();
    std::vector<uint32_t> out{w, h};
    for (UINT y = 0; y < h; ++y)
        for (UINT x = 0; x < w; ++x)
            out.push_back(Pixel(bitmap, int(x), int(y)).GetValue());
    return out;
}

struct KeptOutlinesOn {
    ~KeptOutlinesOn()
    {
        labeltext::KeepOutlines(true);
        labeltext::KeepPictures(true);
    }
};

} // namespace

// A kept layout is the fresh layout, point for point, whether it was just made or found again,
// for every face, style, size, alignment and origin (huge and negative ones too); only a new
// layout adds to what is kept.
TEST(LabelDraw, KeptTextOutlinesAreTheFreshLayout)
{
    const KeptOutlinesOn restore;
    labeltext::KeepOutlines(true);
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("DejaVu Sans Mono"), wxS("No Such Face")};
    const std::u16string texts[] = {u"Portsalt", u"W", u"Grey\nSound", u"  "};
    const PointF origins[] = {PointF(0, 0), PointF(3.25f, 7.5f), PointF(-40.5f, 12.0f), PointF(1.0e7f, -1.0e7f)};
    const int styles[] = {FontStyleRegular, FontStyleBold, FontStyleItalic | FontStyleUnderline};
    int made = 0;
    for (const wxString& face : faces)
        for (int style : styles)
            for (REAL em : {9.0f, 23.5f})
                for (int align : {int(ALIGN_H_LEFT), int(ALIGN_H_CENTER), int(ALIGN_H_RIGHT), 7})
                    for (const PointF& at : origins)
                        for (const std::u16string& text : texts) {
                            const OutlineData fresh = ReadOutline(*labeltext::TextOutline(text, face, style, em, at, align, false));
                            const size_t before = labeltext::KeptOutlineCount();
                            const OutlineData first = ReadOutline(*labeltext::TextOutline(text, face, style, em, at, align, true));
                            EXPECT_EQ(before + 1, labeltext::KeptOutlineCount());
                            auto again = labeltext::TextOutline(text, face, style, em, at, align, true);
                            EXPECT_EQ(before + 1, labeltext::KeptOutlineCount()) << "found, not made again";
                            const bool same = fresh == first && fresh == ReadOutline(*again);
                            EXPECT_TRUE(same) << face << " " << style << " " << em << " " << align << " " << at.X;
                            made += fresh.points.empty() ? 0 : 1;
                            // The copy is the caller's: changing it leaves the kept layout alone.
                            Matrix shift;
                            shift.Translate(5.0f, 5.0f);
                            again->Transform(&shift);
                            EXPECT_TRUE(fresh == ReadOutline(*labeltext::TextOutline(text, face, style, em, at, align, true)));
                        }
    EXPECT_GT(made, 100);
    labeltext::KeepOutlines(false);
    EXPECT_EQ(0u, labeltext::KeptOutlineCount());
    labeltext::TextOutline(u"Portsalt", faces[0], 0, 12.0f, PointF(0, 0), 0, true);
    EXPECT_EQ(0u, labeltext::KeptOutlineCount()) << "nothing kept while off";
}

// A text box measured with the kept surface and fonts (while a measuring session is open) is the
// box measured with fresh ones, bit for bit, for every face, style, size, alignment and origin, and whichever texts the same font
// measured before (a face the system lacks too, measured with the font it falls back to).
TEST(LabelDraw, KeptMeasuringToolsGiveTheFreshTextBoxes)
{
    struct Restore {
        ~Restore() { labeltext::KeepMeasuringTools(true); }
    } restore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("DejaVu Sans Mono"), wxS("No Such Face")};
    const std::u16string texts[] = {u"Portsalt", u"W", u"Grey\nSound", u"  ", u"The Long\nBarrows\nof Ash"};
    // Fixed origins, a negative zero, and seeded ones of every fraction (a kept box is moved by them).
    std::vector<PointF> origins = {PointF(0, 0), PointF(3.25f, 7.5f), PointF(-40.5f, 12.0f), PointF(1.0e7f, -1.0e7f),
                                   PointF(-0.0f, -0.0f)};
    std::mt19937 place(17);
    std::uniform_real_distribution<float> anywhere(-5000.0f, 5000.0f);
    for (int i = 0; i < 4; ++i)
        origins.emplace_back(anywhere(place), anywhere(place));
    const int styles[] = {FontStyleRegular, FontStyleBold, FontStyleItalic | FontStyleUnderline};
    struct Case {
        size_t face, text, origin;
        int style, align;
        double size;
    };
    std::vector<Case> cases;
    for (size_t f = 0; f < 4; ++f)
        for (int style : styles)
            for (double size : {9.0, 23.5, 10.0000001})
                for (int align : {int(ALIGN_H_LEFT), int(ALIGN_H_CENTER), int(ALIGN_H_RIGHT), 7})
                    for (size_t o = 0; o < origins.size(); ++o)
                        for (size_t t = 0; t < 5; ++t)
                            cases.push_back({f, t, o, style, align, size});
    // Measured in a seeded order, so that a kept font measures texts of other lengths in between.
    std::mt19937 random(5);
    std::shuffle(cases.begin(), cases.end(), random);
    const auto measureAll = [&](bool kept) {
        labeltext::KeepMeasuringTools(kept);
        std::vector<std::array<uint32_t, 4>> boxes;
        for (const Case& c : cases) {
            CLabelProperties record;
            record.m_font.SetFace(faces[c.face]);
            record.SetAlignment(AlignH(c.align));
            const RectF box = labeltext::MeasureTextBox(texts[c.text], record, c.style, c.size, origins[c.origin]);
            std::array<uint32_t, 4> bits;
            std::memcpy(bits.data(), &box, sizeof bits);
            boxes.push_back(bits);
        }
        return boxes;
    };
    std::vector<std::array<uint32_t, 4>> fresh, kept;
    {
        const labeltext::MeasuringSession session;
        fresh = measureAll(false);
        EXPECT_EQ(0u, labeltext::KeptMeasuringToolCount()) << "nothing kept while off";
        {
            const labeltext::MeasuringSession inner;
            kept = measureAll(true);
        }
        // one font of each face, style, size and alignment and one box of each text in it, kept
        // until the outer session closes
        EXPECT_EQ(4u * 3 * 3 * 4, labeltext::KeptMeasuringToolCount());
        EXPECT_EQ(4u * 3 * 3 * 4 * 5, labeltext::KeptTextBoxCount());
    }
    EXPECT_EQ(0u, labeltext::KeptMeasuringToolCount()) << "dropped with the last session";
    EXPECT_EQ(0u, labeltext::KeptTextBoxCount());
    EXPECT_TRUE(fresh == measureAll(true)) << "no session: measured afresh";
    EXPECT_EQ(0u, labeltext::KeptMeasuringToolCount());
    ASSERT_EQ(fresh.size(), kept.size());
    int differ = 0, measured = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        differ += fresh[i] != kept[i] ? 1 : 0;
        measured += fresh[i][2] != 0 ? 1 : 0;
    }
    EXPECT_EQ(0, differ);
    EXPECT_GT(measured, 1000);
    // A label's own box (its bounds, its centre) is the fresh one too.
    for (bool on : {false, true}) {
        const labeltext::MeasuringSession session;
        labeltext::KeepMeasuringTools(on);
        SCOPED_TRACE(on);
        CLabelItem label;
        label.SetText(wxS("Kettle Cross"));
        label.properties.m_font.SetSize(17);
        label.SetPosition(PointF(120.5f, 80.25f), true);
        const RectF box = label.GetTextRectangle();
        labeltext::KeepMeasuringTools(false);
        const RectF expected = labeltext::MeasureTextBox(u"Kettle Cross", label.properties, label.GetFontStyle(), 17.0,
                                                         label.GetPosition());
        EXPECT_EQ(0, std::memcmp(&box, &expected, sizeof box));
        EXPECT_GT(box.Width, 20.0f);
    }
}

// Sessions that other threads open and close one after another (a read's lists, while its labels'
// boxes are measured on a thread of their own) leave the boxes measured meanwhile the fresh ones,
// bit for bit, and the kept tools still go with the last session, wherever it closes.
TEST(LabelDraw, SessionsOfOtherThreadsKeepTheMeasuredBoxesFresh)
{
    struct Restore {
        ~Restore() { labeltext::KeepMeasuringTools(true); }
    } restore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif")};
    const std::u16string texts[] = {u"Portsalt", u"Grey\nSound", u"W", u"Kettle Cross"};
    const auto measureAll = [&] {
        std::vector<std::array<uint32_t, 4>> boxes;
        for (int k = 0; k < 400; ++k) {
            CLabelProperties record;
            record.m_font.SetFace(faces[k % 2]);
            record.SetAlignment(AlignH(k % 3));
            const RectF box = labeltext::MeasureTextBox(texts[k % 4], record, k % 2 == 0 ? FontStyleRegular : FontStyleBold,
                                                        8.0 + k % 5, PointF(float(k) * 3.5f, -float(k)));
            std::array<uint32_t, 4> bits;
            std::memcpy(bits.data(), &box, sizeof bits);
            boxes.push_back(bits);
        }
        return boxes;
    };
    labeltext::KeepMeasuringTools(false);
    const std::vector<std::array<uint32_t, 4>> fresh = measureAll();
    labeltext::KeepMeasuringTools(true);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::array<uint32_t, 4>> measured;
        std::atomic<bool> done{false};
        {
            const labeltext::MeasuringSession outer;
            // three threads open and close sessions of their own while this one measures (the
            // last round closes the outer session while they still come and go)
            std::vector<std::thread> lists;
            for (int t = 0; t < 3; ++t)
                lists.emplace_back([&done] {
                    while (!done.load()) {
                        const labeltext::MeasuringSession list;
                        const labeltext::MeasuringSession nested;
                    }
                });
            measured = measureAll();
            EXPECT_GT(labeltext::KeptMeasuringToolCount(), 0u) << "kept while the outer session is open";
            done = true;
            for (std::thread& list : lists)
                list.join();
        }
        EXPECT_EQ(0u, labeltext::KeptMeasuringToolCount()) << "dropped with the last session";
        EXPECT_EQ(0u, labeltext::KeptTextBoxCount());
        EXPECT_TRUE(measured == fresh) << "the boxes differ from those measured afresh";
    }
}

namespace {

// Label k of a seeded set: one of five texts and three faces, its size, alignment, weight, slant,
// background, stroke and outline chosen from k.
void SetUpSeededLook(CLabelItem& label, const wxString* texts, const wxString* faces, int k)
{
    SetUpLabel(label, texts[k % 5], faces[k % 3], 8.0 + (k * 7) % 30, AlignH(k % 3));
    CLabelProperties& p = label.properties;
    p.m_font.SetBold(k % 4 == 1);
    p.m_font.SetItalic(k % 5 == 2);
    if (k % 3 == 0) {
        CPropertySolidFill fill = p.GetBackgroundFill();
        fill.SetShow(true);
        p.SetBackgroundFill(fill);
        p.SetBackgroundShape(BackgroundShape(k % 4));
    }
    p.m_stroke.SetShow(k % 4 == 0);
    p.m_textOutline.SetShow(k % 7 == 3);
}

} // namespace

// Labels of many styles, identical twins among them, pre-rendered on several threads at once with
// layouts kept give the bytes of the same labels pre-rendered one by one with fresh layouts.
TEST(LabelDraw, LabelsDrawnFromKeptLayoutsOnThreadsAsFreshOnes)
{
    const KeptOutlinesOn restore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("DejaVu Sans Mono")};
    const wxString texts[] = {wxS("Portsalt"), wxS("Kettle Cross"), wxS("Grey\nSound"), wxString(), wxS("W")};
    constexpr int kCount = 60;
    const auto build = [&](std::vector<std::unique_ptr<CLabelItem>>& labels, std::vector<Bitmap*>& slots) {
        labels.clear();
        slots.assign(kCount, nullptr);
        for (int i = 0; i < kCount; ++i) {
            auto label = std::make_unique<CLabelItem>();
            // Pairs of identical labels in different places.
            const int k = i / 2;
            SetUpSeededLook(*label, texts, faces, k);
            label->position = PointF(float(20 + 37 * i), float(15 + 11 * i));
            if (k % 5 == 4)
                label->Rotate(double(k * 23 % 360), label->FindCentroid(nullptr), false, false);
            labels.push_back(std::move(label));
        }
    };
    std::vector<std::unique_ptr<CLabelItem>> plain, kept;
    std::vector<Bitmap*> plainSlots, keptSlots;
    labeltext::KeepOutlines(false);
    labeltext::KeepPictures(false);
    build(plain, plainSlots);
    for (int i = 0; i < kCount; ++i)
        plain[size_t(i)]->CreateLabel(&plainSlots[size_t(i)], false);
    labeltext::KeepOutlines(true);
    labeltext::KeepPictures(true);
    build(kept, keptSlots);
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = t; i < kCount; i += 4)
                kept[size_t(i)]->CreateLabel(&keptSlots[size_t(i)], false);
        });
    for (std::thread& w : workers)
        w.join();
    EXPECT_GT(labeltext::KeptOutlineCount(), 0u);
    EXPECT_LT(labeltext::KeptOutlineCount(), size_t(kCount)) << "the twins share a layout";
    int drawn = 0;
    for (int i = 0; i < kCount; ++i) {
        const std::vector<uint32_t> a = BitmapBytes(plainSlots[size_t(i)]);
        EXPECT_TRUE(a == BitmapBytes(keptSlots[size_t(i)])) << "label " << i;
        drawn += a.size() > 2 ? 1 : 0;
        delete plainSlots[size_t(i)];
        delete keptSlots[size_t(i)];
    }
    EXPECT_GT(drawn, kCount / 2);
}

// Point labels pre-rendered with pictures kept give the bytes of the same labels drawn afresh:
// seeded labels in pairs of twins (the same look elsewhere on the map, at coordinates up to
// +-1e7) and of near twins that differ from a drawn label in one thing its picture is made from
// (text, face, a missing face, size, style, alignment, colours, opacities, background, outline,
// stroke, quality), on several threads at once, then all drawn again from what was kept; a
// partial re-render and a label with a selection draw as they always did.
TEST(LabelDraw, KeptPicturesAreTheFreshPictures)
{
    const KeptOutlinesOn restore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("No Such Face")};
    const wxString texts[] = {wxS("Portsalt"), wxS("Grey\nSound"), wxString(), wxS("W"), wxS("Kettle Cross")};
    const PointF places[] = {PointF(20.25f, 15.5f), PointF(-1.0e7f, 1.0e7f), PointF(1.0e7f, -3.75f), PointF(0, 0)};
    // One change of look per near twin.
    const auto change = [](CLabelItem& label, int which) {
        CLabelProperties& p = label.properties;
        CPropertySolidFill fill = p.GetBackgroundFill();
        CPropertyOutline rim = p.GetBackgroundOutline();
        switch (which % 14) {
        case 0: label.SetText(label.text + wxS("s")); break;
        case 1: p.m_font.SetFace(wxS("DejaVu Sans Mono")); break;
        case 2: p.m_font.SetSize(p.m_font.GetSize() + 0.5); break;
        case 3: p.m_font.SetUnderlined(!p.m_font.GetUnderlined()); break;
        case 4: p.SetAlignment(AlignH((int(p.GetAlignment()) + 1) % 3)); break;
        case 5: p.m_font.SetColor(Color(255, 200, 30, 30)); break;
        case 6: p.SetOpacity(p.GetOpacity() / 2); break;
        case 7: p.SetFontColorShow(!p.GetFontColorShow()); break;
        case 8: fill.SetShow(!fill.GetShow()); p.SetBackgroundFill(fill); break;
        case 9: fill.SetColor(Color(255, 20, 90, 200)); p.SetBackgroundFill(fill); break;
        case 10: rim.SetShow(!rim.GetShow()); rim.SetSize(rim.GetSize() + 2); p.SetBackgroundOutline(rim); break;
        case 11: p.m_textOutline.SetShow(!p.m_textOutline.GetShow()); break;
        case 12: p.m_stroke.SetShow(!p.m_stroke.GetShow()); p.m_stroke.SetSize(3); break;
        default: p.m_stroke.SetColor(Color(255, 0, 120, 0)); p.m_stroke.SetShow(true); break;
        }
    };
    constexpr int kCount = 168;
    const auto build = [&](std::vector<std::unique_ptr<CLabelItem>>& labels, std::vector<Bitmap*>& slots) {
        labels.clear();
        slots.assign(kCount, nullptr);
        for (int i = 0; i < kCount; ++i) {
            auto label = std::make_unique<CLabelItem>();
            // i % 3: 0 the original, 1 its twin elsewhere (a whole number of pixels away: a
            // picture holds the fraction of its place), 2 a near twin.
            const int k = i / 3;
            SetUpSeededLook(*label, texts, faces, k);
            const PointF at = places[(k + (i % 3 == 2 ? 2 : 0)) % 4];
            label->position = i % 3 == 1 ? PointF(at.X + 150.0f, at.Y - 70.0f) : PointF(at.X + 0.125f * float(i % 3), at.Y);
            if (i % 3 == 2)
                change(*label, k);
            if (k % 5 == 4)
                label->Rotate(double(k * 23 % 360), label->FindCentroid(nullptr), false, false);
            if (k % 6 == 5) {
                CAppData data = label->appData;
                data.m_previewQuality = PREVIEW_QUALITY_0;
                label->SetAppData(data);
            }
            labels.push_back(std::move(label));
        }
    };
    std::vector<std::unique_ptr<CLabelItem>> plain, kept;
    std::vector<Bitmap*> plainSlots, keptSlots;
    labeltext::KeepPictures(false);
    build(plain, plainSlots);
    for (int i = 0; i < kCount; ++i)
        plain[size_t(i)]->CreateLabel(&plainSlots[size_t(i)], false);
    EXPECT_EQ(0u, labeltext::KeptPictureCount()) << "nothing kept while off";
    labeltext::KeepPictures(true);
    build(kept, keptSlots);
    const auto renderAll = [&] {
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&, t] {
                for (int i = t; i < kCount; i += 4)
                    kept[size_t(i)]->CreateLabel(&keptSlots[size_t(i)], false);
            });
        for (std::thread& w : workers)
            w.join();
    };
    const auto compare = [&](const char* pass) {
        int drawn = 0;
        for (int i = 0; i < kCount; ++i) {
            const std::vector<uint32_t> a = BitmapBytes(plainSlots[size_t(i)]);
            EXPECT_TRUE(a == BitmapBytes(keptSlots[size_t(i)])) << pass << ": label " << i;
            drawn += a.size() > 2 ? 1 : 0;
        }
        EXPECT_GT(drawn, kCount / 2);
    };
    renderAll();
    compare("first render");
    const size_t pictures = labeltext::KeptPictureCount();
    EXPECT_GT(pictures, 0u);
    EXPECT_LT(pictures, size_t(kCount) * 2 / 3) << "twins share a picture";
    // Again from what was kept, half of them asked for a part of a bitmap they do not hold yet
    // (drawn whole), as the map's first render asks.
    for (int i = 0; i < kCount; ++i) {
        delete keptSlots[size_t(i)];
        keptSlots[size_t(i)] = nullptr;
    }
    {
        std::vector<std::thread> workers;
        for (int t = 0; t < 4; ++t)
            workers.emplace_back([&, t] {
                for (int i = t; i < kCount; i += 4)
                    kept[size_t(i)]->PreRenderItem(false, wxString(),
                                                   i % 2 ? RectF(-5.0e7f, -5.0e7f, 1.0e8f, 1.0e8f) : RectF());
            });
        for (std::thread& w : workers)
            w.join();
    }
    compare("from kept pictures");
    EXPECT_EQ(pictures, labeltext::KeptPictureCount());

    // A partial re-render draws into the kept bitmap; a selection is drawn into the picture.
    for (int i : {0, 1, 3, 4}) {
        CLabelItem& a = *plain[size_t(i)];
        CLabelItem& b = *kept[size_t(i)];
        const RectF part = a.GetBounds(false);
        a.PreRenderItem(false, wxString(), RectF(part.X + 2, part.Y + 1, 6, 5));
        b.PreRenderItem(false, wxString(), RectF(part.X + 2, part.Y + 1, 6, 5));
        EXPECT_TRUE(BitmapBytes(plainSlots[size_t(i)]) == BitmapBytes(keptSlots[size_t(i)])) << "partial " << i;
        a.selectionAnchor = b.selectionAnchor = 0;
        a.selectionPosition = b.selectionPosition = int(a.text.length());
        labeltext::KeepPictures(false);
        a.PreRenderItem(false, wxString(), RectF());
        labeltext::KeepPictures(true);
        b.PreRenderItem(false, wxString(), RectF());
        b.PreRenderItem(false, wxString(), RectF());
        EXPECT_TRUE(BitmapBytes(plainSlots[size_t(i)]) == BitmapBytes(keptSlots[size_t(i)])) << "selection " << i;
    }
    for (int i = 0; i < kCount; ++i) {
        delete plainSlots[size_t(i)];
        delete keptSlots[size_t(i)];
    }
}

// The background's rectangle, kept between asks, is the one measured afresh after every change
// it depends on (text, an empty text, face, size, style, place, stroke, shape).
TEST(LabelDraw, KeptBackgroundRectangleFollowsEveryChange)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Portsalt"));
    CLabelProperties& p = label.properties;
    const auto same = [&](const char* what) {
        const RectF kept = label.GetBackgroundAreaRectangle();
        const RectF again = label.GetBackgroundAreaRectangle();
        const RectF fresh = label.MeasureBackgroundArea(label.text.empty() ? wxString(wxS("a")) : label.text);
        EXPECT_EQ(0, std::memcmp(&kept, &fresh, sizeof kept)) << what;
        EXPECT_EQ(0, std::memcmp(&again, &fresh, sizeof kept)) << what;
        return kept;
    };
    RectF last = same("first");
    const auto changed = [&](const char* what) {
        const RectF now = same(what);
        EXPECT_NE(0, std::memcmp(&now, &last, sizeof now)) << what << " changes the rectangle";
        last = now;
    };
    label.SetText(wxS("Grey\nSound"));
    changed("text");
    label.SetText(wxString());
    changed("empty text");
    p.m_font.SetFace(wxS("Liberation Serif"));
    changed("face");
    p.m_font.SetSize(31.5);
    changed("size");
    p.m_font.SetBold(true);
    changed("style");
    label.position = PointF(-1.0e7f, 2.5f);
    changed("place");
    p.m_stroke.SetShow(true);
    changed("stroke");
    p.m_stroke.SetSize(p.m_stroke.GetSize() + 3);
    changed("stroke size");
    p.SetBackgroundShape(BACKGROUND_SHAPE_CIRCLE);
    changed("shape");
    p.m_font.SetFace(wxS("No Such Face"));
    same("missing face");
}

namespace {

// The label drawn in its map form at the zoom, moved by the offset as a print tile moves it.
std::vector<uint32_t> MapForm(CLabelItem& label, double zoom, PointF offset, bool keep)
{
    CLabelItem::KeepMapOutlines(keep);
    Canvas canvas(420, 260);
    canvas.graphics.TranslateTransform(-offset.X, -offset.Y);
    label.Draw(&canvas.graphics, false, false, zoom);
    CLabelItem::KeepMapOutlines(true);
    return BitmapBytes(&canvas.bitmap);
}

} // namespace

// The map form keeps the glyph outlines it laid out last and draws a copy while the text, face,
// style, size, place, alignment and zoom are the same: seeded labels of many looks, drawn at
// several zooms and tile offsets after each change of what the layout is made from, give exactly
// the pixels of outlines laid out afresh.
TEST(LabelDraw, KeptMapFormOutlinesDrawAsFreshOnes)
{
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("DejaVu Sans Mono")};
    const wxString texts[] = {wxS("Portsalt"), wxS("Kettle Cross"), wxS("Grey\nSound"), wxS("Ash"), wxS("W")};
    for (int k = 0; k < 5; ++k) {
        CLabelItem label;
        SetUpSeededLook(label, texts, faces, k);
        label.position = PointF(float(30 + 7 * k), float(40 + 5 * k));
        const std::pair<const char*, std::function<void()>> edits[] = {
            {"as set up", [] {}},
            {"the text", [&] { label.SetText(wxS("Harrow Mere")); }},
            {"the size", [&] { label.properties.m_font.SetSize(label.properties.m_font.GetSize() + 5); }},
            {"bold", [&] { label.properties.m_font.SetBold(!label.properties.m_font.GetBold()); }},
            {"the face", [&] { label.properties.m_font.SetFace(faces[(k + 1) % 3]); }},
            {"the alignment", [&] { label.properties.SetAlignment(AlignH((k + 1) % 3)); }},
            {"moved", [&] { label.position.X += 9.5f; }},
        };
        for (const auto& [what, edit] : edits) {
            edit();
            for (double zoom : {1.0, 2.0, 1.0})
                for (PointF offset : {PointF(0, 0), PointF(25, 10)}) {
                    SCOPED_TRACE(testing::Message() << "label " << k << ", " << what << ", zoom " << zoom);
                    const std::vector<uint32_t> kept = MapForm(label, zoom, offset, true);
                    const std::vector<uint32_t> fresh = MapForm(label, zoom, offset, false);
                    ASSERT_EQ(kept.size(), fresh.size());
                    size_t differing = 0, inked = 0;
                    for (size_t i = 2; i < kept.size(); ++i) {
                        differing += kept[i] != fresh[i];
                        inked += (fresh[i] >> 24) != 0;
                    }
                    EXPECT_GT(inked, 20u);
                    EXPECT_EQ(differing, 0u);
                }
        }
    }
}

// A kept layout serves every origin a whole number of pixels from the one it was laid out from,
// moved there: seeded texts, faces, styles, sizes and alignments from origins of every fraction
// (negative, a negative zero, near and past the farthest move, a huge size laid out scaled), each
// asked for again from origins whole pixels away, give the fresh layout there point for point, and
// only the first of each is laid out.
TEST(LabelDraw, KeptTextOutlinesMovedByWholePixelsAreTheFreshLayout)
{
    const KeptOutlinesOn restore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("No Such Face")};
    const std::u16string texts[] = {u"Portsalt", u"Grey\nSound", u"W", u"Kettle Cross", u"The Long\nBarrows"};
    const int styles[] = {FontStyleRegular, FontStyleBold, FontStyleItalic | FontStyleUnderline};
    std::mt19937 random(41);
    std::uniform_real_distribution<float> anywhere(-6000.0f, 6000.0f), size(5.0f, 140.0f);
    std::uniform_int_distribution<int> shift(-3000, 3000);
    std::vector<PointF> origins = {PointF(0, 0), PointF(-0.0f, -0.0f), PointF(12, -7), PointF(0.5f, 1048575.25f),
                                   PointF(-1048575.75f, 3.125f), PointF(2.5e6f, 0.75f), PointF(1.0e7f, -1.0e7f)};
    while (origins.size() < 40)
        origins.emplace_back(anywhere(random), anywhere(random));
    labeltext::KeepOutlines(true);
    int cases = 0, differing = 0, laidOutAgain = 0, finds = 0;
    for (size_t o = 0; o < origins.size(); ++o) {
        const wxString& face = faces[o % 3];
        const std::u16string& text = texts[o % 5];
        const int style = styles[(o / 3) % 3];
        const int align = int(o % 4 == 3 ? 7 : o % 3);
        const REAL em = o == 5 ? 20000.0f : o % 4 == 0 ? REAL(int(size(random))) : size(random);
        const PointF at = origins[o];
        labeltext::TextOutline(text, face, style, em, at, align, true);
        for (int again = 0; again < 3; ++again) {
            const PointF to(at.X + REAL(shift(random)), at.Y + REAL(again == 0 ? 0 : shift(random)));
            const size_t before = labeltext::KeptOutlineCount();
            const OutlineData kept = ReadOutline(*labeltext::TextOutline(text, face, style, em, to, align, true));
            // found again where the move keeps the fraction (a far origin's fraction may round)
            const auto fraction = [](float v) { return v - std::floor(v); };
            const bool near = std::fabs(at.X) <= 1048576.0f && std::fabs(at.Y) <= 1048576.0f &&
                              std::fabs(to.X) <= 1048576.0f && std::fabs(to.Y) <= 1048576.0f && em < 16384.0f &&
                              fraction(at.X) == fraction(to.X) && fraction(at.Y) == fraction(to.Y);
            finds += near ? 1 : 0;
            laidOutAgain += near && labeltext::KeptOutlineCount() != before ? 1 : 0;
            const OutlineData fresh = ReadOutline(*labeltext::TextOutline(text, face, style, em, to, align, false));
            differing += kept == fresh ? 0 : 1;
            EXPECT_TRUE(kept == fresh) << "origin " << o << " moved to " << to.X << ", " << to.Y;
            cases += fresh.points.empty() ? 0 : 1;
        }
    }
    EXPECT_EQ(0, differing);
    EXPECT_EQ(0, laidOutAgain) << "found again, not laid out";
    EXPECT_GT(finds, 60);
    EXPECT_GT(cases, 100);
}

namespace {

// Point labels of a seeded set drawn in their map form onto one surface at the zoom, moved as a
// print tile moves them: the surface's pixels.
std::vector<uint32_t> MapFormOfAll(std::vector<std::unique_ptr<CLabelItem>>& labels, double zoom, PointF offset)
{
    Canvas canvas(int(260 * zoom), int(260 * zoom));
    canvas.graphics.TranslateTransform(-offset.X, -offset.Y);
    for (auto& label : labels)
        label->Draw(&canvas.graphics, false, false, zoom);
    return BitmapBytes(&canvas.bitmap);
}

} // namespace

// Labels alike placed whole pixels and fractions apart share their map form layouts through the
// kept table: seeded labels of many looks (texts, faces, sizes, styles, turned ones, with and
// without a halo, outline or background), at the screen's zoom, a larger one and the print
// scale of 300 dpi, drawn twice (the second time through each label's own copy), give exactly
// the pixels of labels whose outlines are all laid out afresh.
TEST(LabelDraw, MapFormFromSharedLayoutsDrawsAsFreshLayouts)
{
    const KeptOutlinesOn restore;
    struct MapOutlinesOn {
        ~MapOutlinesOn() { CLabelItem::KeepMapOutlines(true); }
    } mapRestore;
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Liberation Serif"), wxS("DejaVu Sans Mono")};
    const wxString texts[] = {wxS("Portsalt"), wxS("Kettle Cross"), wxS("Grey\nSound"), wxS("Ash"), wxS("W")};
    std::mt19937 random(8);
    std::uniform_int_distribution<int> whole(0, 40);
    const float fractions[] = {0.0f, 0.25f, 0.5f, 0.3f};
    const auto build = [&] {
        std::vector<std::unique_ptr<CLabelItem>> labels;
        random.seed(8);
        for (int i = 0; i < 36; ++i) {
            auto label = std::make_unique<CLabelItem>();
            // groups of three alike: the same look at whole pixels apart, then a fraction apart
            const int k = i / 3;
            SetUpSeededLook(*label, texts, faces, k);
            label->properties.m_font.SetSize(6.0 + (k * 5) % 18);
            const float fraction = fractions[i % 3 == 2 ? (k + 1) % 4 : k % 4];
            label->position = PointF(float(10 + 60 * (i % 3) + whole(random)) + fraction,
                                     float(20 + 55 * (k % 4) + whole(random)) + fraction);
            if (k % 4 == 1)
                label->Rotate(double(k * 37 % 360), label->FindCentroid(nullptr), false, false);
            if (k % 5 == 2) {
                label->properties.m_stroke.SetShow(true);
                label->properties.m_stroke.SetSize(3);
            }
            labels.push_back(std::move(label));
        }
        return labels;
    };
    std::vector<std::unique_ptr<CLabelItem>> shared = build(), fresh = build();
    for (double zoom : {1.0, 1.5, 300.0 / 72.0}) {
        const PointF offset = zoom == 1.0 ? PointF(0.0f, 0.0f) : PointF(25.0f, 10.0f);
        labeltext::KeepOutlines(true);
        CLabelItem::KeepMapOutlines(true);
        const std::vector<uint32_t> first = MapFormOfAll(shared, zoom, offset);
        if (zoom == 1.0) {
            EXPECT_LT(labeltext::KeptOutlineCount(), shared.size() * 5 / 6) << "labels alike share a layout";
        }
        const std::vector<uint32_t> second = MapFormOfAll(shared, zoom, offset);
        labeltext::KeepOutlines(false);
        CLabelItem::KeepMapOutlines(false);
        const std::vector<uint32_t> afresh = MapFormOfAll(fresh, zoom, offset);
        ASSERT_EQ(first.size(), afresh.size());
        size_t differing = 0, again = 0, inked = 0;
        for (size_t i = 2; i < afresh.size(); ++i) {
            differing += first[i] != afresh[i];
            again += second[i] != afresh[i];
            inked += (afresh[i] >> 24) != 0;
        }
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        EXPECT_GT(inked, 5000u);
        EXPECT_EQ(differing, 0u);
        EXPECT_EQ(again, 0u);
    }
}
