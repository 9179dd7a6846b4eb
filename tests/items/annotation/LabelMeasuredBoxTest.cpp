// A point label's text box is measured once for its text and font and moved with the label: after
// a move, a drag's many moves or a copy, it is the box measured where the label stands; a change
// of text, face, size, style, alignment or a scale measures it again.
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "items/annotation/LabelTestSupport.h"
#include "items/annotation/LabelText.h"

using namespace Gdiplus;
using namespace labeltest;

namespace {

// The box measured afresh where the label stands, as nothing kept would give it.
RectF Fresh(CLabelItem& label)
{
    const wxString measured = label.text.empty() ? wxString(wxS("a")) : label.text;
    return labeltext::MeasureTextBox(labeltext::Utf16(measured), label.properties, label.GetFontStyle(),
                                     label.properties.m_font.GetSize(), label.position);
}

bool SameBits(const RectF& a, const RectF& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string Text(const RectF& r)
{
    char s[128];
    std::snprintf(s, sizeof s, "(%.9g, %.9g, %.9g, %.9g)", r.X, r.Y, r.Width, r.Height);
    return s;
}

void MoveBy(CLabelItem& label, float dx, float dy)
{
    Matrix move;
    move.Translate(dx, dy);
    label.Transform(&move, false);
}

} // namespace

// Seeded texts, faces, sizes, styles and alignments, moved by whole, fractional, far and negative
// steps: every box is the one measured afresh there, bit for bit.
TEST(LabelMeasuredBox, AMovedOrCopiedLabelHasTheBoxMeasuredWhereItStands)
{
    const wxString texts[] = {wxString(), wxS("a"), wxS("Harbour"), wxS("two\nlines"), wxS("  blanks  "),
                              wxString::FromUTF8("Z\xC3\xBCrich \xE2\x80\x94 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"),
                              wxString::FromUTF8("\xF0\x9F\x97\xBA map"), wxS("tab\there\n\nend")};
    const wxString faces[] = {wxS("DejaVu Sans"), wxS("Arial"), wxS("Times New Roman"), wxS("No Such Face")};
    std::mt19937 random(20270102);
    const auto pick = [&random](int n) { return int(random() % unsigned(n)); };
    int checked = 0;
    for (int round = 0; round < 60; ++round) {
        CLabelItem label;
        const AlignH align = AlignH(ALIGN_H_LEFT + pick(3));
        // (now and then a size the library lays out scaled)
        SetUpLabel(label, texts[pick(8)], faces[pick(4)], pick(10) == 0 ? 2400.0 + pick(30000) : 4.0 + pick(120) * 0.75,
                   align);
        label.properties.m_font.SetBold(pick(2) == 1);
        label.properties.m_font.SetItalic(pick(2) == 1);
        label.position = PointF(float(pick(4000)) + float(pick(256)) / 256.0f, float(pick(3000)) - 500.0f);
        label.GetTextRectangle();
        for (int move = 0; move < 6; ++move) {
            const float step = pick(3) == 0 ? float(pick(21) - 10) : (float(pick(2000)) - 1000.0f) / 7.0f;
            MoveBy(label, step, pick(2) == 0 ? 0.0f : -step * 1.5f);
            const RectF kept = label.GetTextRectangle(), fresh = Fresh(label);
            ASSERT_TRUE(SameBits(kept, fresh)) << "round " << round << " move " << move << " text \""
                                               << label.text.utf8_str() << "\" at " << label.position.X << ", "
                                               << label.position.Y << ": " << Text(kept) << " against "
                                               << Text(fresh);
            ++checked;
        }
        CLabelItem copy(label);
        MoveBy(copy, 0.3f, 17.0f);
        EXPECT_TRUE(SameBits(copy.GetTextRectangle(), Fresh(copy))) << "round " << round << " (copy)";
    }
    EXPECT_EQ(checked, 360);
}

// Moves measure nothing; each change of what the box is measured from measures it once.
TEST(LabelMeasuredBox, MeasuredOncePerChangeOfTextFontOrScale)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Saltmere"));
    label.GetTextRectangle();
    const auto measures = [&label](const std::function<void()>& change) {
        const size_t before = labeltext::TextBoxMeasureCount();
        change();
        // a drag's moves after the change, and the bounds asked for again and again
        for (int i = 0; i < 10; ++i) {
            MoveBy(label, 1.5f, -2.0f);
            label.GetBounds(false);
            label.GetDrawnReach();
        }
        return labeltext::TextBoxMeasureCount() - before;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t count;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, 0},
        {"the text", [&] { label.SetText(wxS("Saltmere Isle")); }, 1},
        {"the face", [&] { label.properties.m_font.SetFace(wxS("Arial")); }, 1},
        {"the size", [&] { label.properties.m_font.SetSize(31.0); }, 1},
        {"bold", [&] { label.properties.m_font.SetBold(true); }, 1},
        {"the alignment", [&] { label.properties.SetAlignment(ALIGN_H_CENTER); }, 1},
        {"a scale", [&] {
             Matrix scale;
             scale.Scale(2.0f, 2.0f);
             label.TransformWithScale(&scale, false);
         }, 1},
        {"a copy", [&] { label = CLabelItem(label); }, 0},
        {"the text typed", [&] { label.AddText(wchar_t('!')); }, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.count, measures(c.change)) << c.what;
    // the switch off measures at every ask
    CLabelItem::KeepTextBoxes(false);
    EXPECT_GE(measures([] {}), 10u);
    CLabelItem::KeepTextBoxes(true);
}

// A label measured, then given another text or font through its record (as the properties panel
// sends it), has the new text's box: the kept box is never the old one's.
TEST(LabelMeasuredBox, AChangedTextOrFontIsMeasuredAfresh)
{
    CLabelItem label;
    SetUpLabel(label, wxS("Old"));
    const RectF old = label.GetTextRectangle();
    MoveBy(label, 10.0f, 0.0f);
    label.SetText(wxS("A much longer name"));
    EXPECT_TRUE(SameBits(label.GetTextRectangle(), Fresh(label)));
    EXPECT_GT(label.GetTextRectangle().Width, old.Width * 2);
    const std::vector<std::function<void(CLabelProperties&)>> edits = {
        [](CLabelProperties& r) { r.m_font.SetFace(wxS("Times New Roman")); },
        [](CLabelProperties& r) { r.m_font.SetSize(44.0); },
        [](CLabelProperties& r) { r.m_font.SetItalic(true); },
        [](CLabelProperties& r) { r.SetAlignment(ALIGN_H_RIGHT); },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        const RectF before = label.GetTextRectangle();
        CLabelProperties record = label.GetLabelProperties();
        edits[i](record);
        ASSERT_TRUE(label.SetProperties(&record)) << i;
        MoveBy(label, -3.25f, 7.0f);
        const RectF after = label.GetTextRectangle();
        EXPECT_TRUE(SameBits(after, Fresh(label))) << i << ": " << Text(after) << " against " << Text(Fresh(label));
        EXPECT_FALSE(after.Width == before.Width && after.Height == before.Height && after.X == before.X - 3.25f)
            << i << ": the box did not change with the record";
    }
}
