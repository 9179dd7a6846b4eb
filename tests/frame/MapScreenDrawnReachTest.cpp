// Maps written with many features and labels whose drawing reaches past what they record (seeded):
// single features without their art library (they record no size) and with it (scaled, turned,
// with shadows), labels of several faces, italic, turned, with wide text outlines (mitred points
// past the letters). Random edits through the view beside and on them (arrow moves of what a
// small box selects, property changes, undos, redos): after each, the view shows what a full
// re-render shows.
#include <memory>
#include <random>
#include "MixedMapFixture.h"
#include "items/art/TileImageList.h"
#include "properties/annotation/FeatureProperties.h"
#include "properties/annotation/LabelProperties.h"
#include "properties/overland/RegionProperties.h"

using namespace Gdiplus;

namespace {

class ScreenDrawnReach : public stale::MixedMapFixture, public ::testing::WithParamInterface<unsigned>
{
protected:
    static CLabelItem* NewLabel(const wxString& text, int size, PointF at, int outline)
    {
        auto* label = new CLabelItem();
        label->SetText(text);
        label->properties.m_font.SetSize(size);
        label->properties.m_textOutline.SetShow(outline > 0);
        label->properties.m_textOutline.SetSize(std::max(outline, 1));
        label->SetPosition(at, true);
        label->SetItemID(CItem::GetNewUniqueID());
        return label;
    }
    static CFeatureItem* NewFeature(CVizOdirazaDoc& doc, PointF at, double scale, int shadow)
    {
        auto* feature = new CFeatureItem();
        feature->SetFeatureType(FEATURE_TYPE_SINGLE);
        feature->SetProperties(&doc.m_defaultFeature);
        feature->properties.m_scale = scale;
        feature->properties.m_stroke.SetShow(shadow > 0);
        feature->properties.m_stroke.SetSize(std::max(shadow, 1));
        feature->SetPosition(at, false);
        feature->SetItemID(CItem::GetNewUniqueID());
        return feature;
    }
    wxString WriteReachingMap(unsigned seed)
    {
        CTileImageList* library = frame->GetFeatureImageList();
        if (library->GetCount() == 0)
            library->AddTileFolder(wxString(VLT_RESOURCES_DIR) + "/Features/Zovud Uzudazo Dediz/Other Symbols");
        std::mt19937 random(seed);
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        const auto place = [&](int margin) { return PointF(float(pick(10, 900 - margin)), float(pick(10, 700 - margin))); };
        static const wchar_t* faces[] = {L"Liberation Sans", L"Liberation Serif", L"DejaVu Sans", L"DejaVu Serif"};
        static const wchar_t* names[] = {L"Wavy Maw", L"Kettle Cross", L"AVMW", L"Highmoor", L"Vif Tarn"};
        CVizOdirazaDoc doc;
        CLandmassItem* base = mixedmap::AddBaseLandmass(doc, wxSize(1000, 800));
        for (int i = 0; i < 90; ++i) {
            const PointF at = place(80);
            mixedmap::AddRegion(base, RectF(at.X, at.Y, float(pick(12, 70)), float(pick(12, 70))));
        }
        for (int i = 0; i < 60; ++i) {
            CFeatureItem* feature = NewFeature(doc, place(140), pick(0, 3) == 0 ? 1.0 : 0.5 + 0.25 * pick(0, 8),
                                               pick(0, 2) == 0 ? pick(1, 8) : 0);
            if (pick(0, 2) > 0) {
                // written with its library: it records its art's size
                feature->SetImageList(library);
                CFeatureProperties record = feature->properties;
                feature->SetProperties(&record);
            }
            if (pick(0, 2) == 0)
                feature->SetRotationAngle(pick(1, 359));
            base->GetItemArrayForItem(ITEM_FEATURE)->push_back(feature);
        }
        for (int i = 0; i < 60; ++i) {
            CLabelItem* label = NewLabel(names[pick(0, 4)], pick(10, 40), place(200), pick(0, 1) == 0 ? pick(1, 10) : 0);
            label->properties.m_font.SetFace(faces[pick(0, 3)]);
            label->properties.m_font.SetItalic(pick(0, 2) == 0);
            if (pick(0, 3) == 0)
                label->SetRotationAngle(pick(1, 359));
            label->SetText(label->GetText());
            base->GetItemArrayForItem(ITEM_LABEL)->push_back(label);
        }
        const wxString path = m_folder + wxString::Format("/reaching-%u.vlt", seed);
        if (!doc.DoSaveDocument(path))
            ADD_FAILURE() << "not saved: " << path;
        return path;
    }
    // A change a user makes in the selected item's panel: a region's fill colour, a label's text
    // outline or a feature's shadow.
    void ChangeSelected(std::mt19937& random)
    {
        CItem* selected = view->GetFirstSelectedItem();
        if (selected == nullptr || selected->GetProperties() == nullptr)
            return;
        const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
        std::unique_ptr<CItemProperties> record(selected->GetProperties()->Clone());
        if (auto* region = dynamic_cast<CRegionProperties*>(record.get()))
            region->m_fill.SetColor(Color(255, BYTE(pick(0, 255)), BYTE(pick(0, 255)), BYTE(pick(0, 255))));
        else if (auto* label = dynamic_cast<CLabelProperties*>(record.get())) {
            label->m_textOutline.SetShow(true);
            label->m_textOutline.SetSize(pick(1, 12));
        } else if (auto* feature = dynamic_cast<CFeatureProperties*>(record.get())) {
            feature->m_stroke.SetShow(true);
            feature->m_stroke.SetSize(pick(1, 10));
        } else
            return;
        SendRecord(*record);
        Settle();
    }
};

TEST_P(ScreenDrawnReach, RandomEditsShowAsAFullReRender)
{
    frame = MakeMapFrame();
    frame->SetSize(wxRect(0, 0, 1900, 1060));
    PumpFor(100);
    const wxString path = WriteReachingMap(GetParam());
    ShowOpened(path, [this] { frame->ToolSelection(TOOL_TRANSFORM, TOOL_TYPE_EDIT, true, false); });
    ASSERT_FALSE(HasFatalFailure());
    size_t bare = 0;
    for (CItem* item : List(ITEM_FEATURE))
        bare += item->GetBounds(false).Width == 0.0f ? 1 : 0;
    ASSERT_GT(bare, 5u) << "features that record no size";
    ASSERT_LT(bare, List(ITEM_FEATURE).size() - 5) << "features that record their art's size";
    ASSERT_EQ(AgainstFullRender(false, 0).pixels, 0);
    std::mt19937 random(GetParam());
    const auto pick = [&](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::vector<CItem*> items;
    int failures = 0, moved = 0, changed = 0, done = 0, back = 0;
    for (int step = 0; step < 60 && failures < 4; ++step) {
        const int what = pick(0, 9);
        std::string did;
        if (what < 2 && done > 0) {
            Menu(8023);
            --done;
            ++back;
            did = "undo";
        } else if (what < 3 && back > 0) {
            Menu(8024);
            --back;
            ++done;
            did = "redo";
        } else {
            items.clear();
            Base()->GetAllChildrenVector(&items);
            CItem* item = items[size_t(pick(0, int(items.size()) - 1))];
            RectF box = item->GetRotatedBounds();
            box.Inflate(2, 2);
            if (box.Width <= 4 || box.Height <= 4)
                continue;
            SelectIn(box);
            if (!view->IsItemSelected())
                continue;
            if (what < 7) {
                static const int arrows[] = {WXK_LEFT, WXK_RIGHT, WXK_UP, WXK_DOWN};
                Nudge(arrows[pick(0, 3)], pick(1, 4));
                did = "an arrow move";
                ++moved;
            } else {
                ChangeSelected(random);
                did = "a property change";
                ++changed;
            }
            ++done;
            back = 0;
        }
        const stale::Difference d = AgainstFullRender();
        failures += d.pixels != 0 ? 1 : 0;
        EXPECT_EQ(d.pixels, 0) << "step " << step << ", " << did << ": " << d.Text();
    }
    EXPECT_GT(moved, 10);
    EXPECT_GT(changed, 3);
}

INSTANTIATE_TEST_SUITE_P(Seeds, ScreenDrawnReach, ::testing::Values(1u, 2u, 3u));

} // namespace
