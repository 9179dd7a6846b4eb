// A partial compose that finds its children through the index of their bounds leaves the same
// combined bitmap, pixel for pixel, as one that tests every child: the same seeded edits (moves,
// far moves, additions, deletions, reorders, identical and overlapping boxes, hiding, children
// losing and regaining their area, moves by the landmass itself, features without their picture)
// applied to two twin landmasses, one composing each way, on an island and on the base landmass,
// starting full and starting empty.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "items/landmass/LandmassTestSupport.h"

using namespace Gdiplus;

namespace {

constexpr float kSide = 600.0f;
const ItemType kKinds[] = {ITEM_REGION, ITEM_ZONE, ITEM_WATER, ITEM_ROAD, ITEM_BOUNDARY, ITEM_LABEL, ITEM_FEATURE};

RectF Bounds(CItem* child)
{
    RectF r = child->GetBounds(false);
    RectF::Union(r, r, child->GetRotatedBounds());
    r.Inflate(2.0f, 2.0f);
    return r;
}

struct Twin {
    Twin(bool base, bool indexed)
    {
        land.properties.m_outline.SetShow(false);
        land.properties.m_shadow.SetShow(false);
        land.properties.m_texture.SetShow(false);
        land.properties.m_fill.Set(true, 100, Color(0xFF20A040), OUTLINE_STYLE_SOLID);
        if (base) {
            land.baseLandmass = true;
            land.AssignRenderBitmap(slots.Make(), wxSize(static_cast<int>(kSide), static_cast<int>(kSide)));
        } else {
            landtest::SetRectCoast(land, RectF(20, 20, kSide - 40, kSide - 40));
            land.AssignRenderBitmap(slots.Make(), slots.Make());
        }
        land.SetChildIndexUsed(indexed);
    }
    CItem* Make(ItemType kind, RectF r)
    {
        auto* child = new CKindStandInItem(kind);
        if (child->GetPathType() == PATH_KIND_OPEN)
            child->SetPolyline({{r.X, r.Y}, {r.X + r.Width * 0.6f, r.Y + r.Height}, {r.X + r.Width, r.Y + r.Height * 0.3f}});
        else
            child->SetRect(r);
        child->SetItemID(CItem::GetNewUniqueID());
        child->AssignRenderBitmap(slots.Make());
        child->PreRenderItem(false, wxString(), RectF());
        return child;
    }
    // A feature without its picture, as a map made elsewhere opens: no area, drawn nowhere.
    CItem* MakeBareFeature(RectF r)
    {
        auto* feature = new CFeatureItem();
        feature->SetFeatureType(FEATURE_TYPE_SINGLE);
        feature->SetPosition(PointF(r.X, r.Y), false);
        feature->SetItemID(CItem::GetNewUniqueID());
        return feature;
    }
    void Compose(const RectF& dirty) { land.PreRenderCombined(false, wxString(), dirty, false); }
    std::vector<std::uint32_t> Pixels() { return landtest::BitmapPixels(*land.GetCombinedBitmapSlot()); }

    landtest::Slots slots;
    CLandmassItem land;
};

RectF SomeRect(std::mt19937& rng)
{
    std::uniform_real_distribution<float> pos(0.0f, kSide - 60.0f), size(4.0f, 60.0f);
    return RectF(std::floor(pos(rng)), std::floor(pos(rng)), std::floor(size(rng)), std::floor(size(rng)));
}

// The same edit on both twins; the changed rectangle is the child's bounds before and after.
class Edits
{
public:
    Edits(unsigned seed, bool base, int children) : rng(seed), indexed(base, true), plain(base, false)
    {
        for (int i = 0; i < children; ++i)
            Add(kKinds[rng() % std::size(kKinds)], SomeRect(rng), false);
        indexed.Compose(RectF());
        plain.Compose(RectF());
    }

    void Step()
    {
        const ItemType kind = kKinds[rng() % std::size(kKinds)];
        std::vector<CItem*>& list = indexed.land.lists[kind];
        const int op = static_cast<int>(rng() % 10);
        if (list.empty() || op == 0) {
            Add(kind, SomeRect(rng), true);
            return;
        }
        const size_t at = rng() % list.size();
        switch (op) {
        case 1: {  // an identical box to an existing child, in another kind
            const ItemType other = kKinds[rng() % std::size(kKinds)];
            const RectF r = list[at]->GetBounds(false);
            Add(other, RectF(r.X, r.Y, std::max(r.Width, 4.0f), std::max(r.Height, 4.0f)), true);
            return;
        }
        case 2: {  // deleted
            Both(kind, at, [](Twin& twin, std::vector<CItem*>& l, size_t i) {
                const RectF dirty = Bounds(l[i]);
                delete l[i];
                l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
                twin.Compose(dirty);
            });
            return;
        }
        case 3: {  // two swapped in the layer order
            const size_t with = rng() % list.size();
            Both(kind, at, [with](Twin& twin, std::vector<CItem*>& l, size_t i) {
                RectF dirty = Bounds(l[i]);
                RectF::Union(dirty, dirty, Bounds(l[with]));
                std::swap(l[i], l[with]);
                twin.Compose(dirty);
            });
            return;
        }
        case 4: {  // far out and back, each way composed where it was and where it went
            const PointF far(rng() % 2 == 0 ? 1.0e7f : -3.0e6f, rng() % 2 == 0 ? 2.0e6f : -1.0e7f);
            Both(kind, at, [far](Twin& twin, std::vector<CItem*>& l, size_t i) {
                for (const PointF step : {far, PointF(-far.X, -far.Y)}) {
                    const RectF before = Bounds(l[i]);
                    Matrix m;
                    m.Translate(step.X, step.Y);
                    l[i]->Transform(&m, false);
                    twin.Compose(before);
                    twin.Compose(Bounds(l[i]));
                }
            });
            return;
        }
        case 5: {  // hidden, moved while hidden, shown again where it is now
            const PointF by(static_cast<float>(rng() % 200) - 100.0f, static_cast<float>(rng() % 200) - 100.0f);
            Both(kind, at, [by](Twin& twin, std::vector<CItem*>& l, size_t i) {
                l[i]->SetVisibility(false);
                twin.Compose(Bounds(l[i]));
                Matrix m;
                m.Translate(by.X, by.Y);
                l[i]->Transform(&m, false);
                l[i]->SetVisibility(true);
                twin.Compose(Bounds(l[i]));
            });
            return;
        }
        case 6: {  // moved by the landmass, as the transform tool moves its selection
            const RectF r = list[at]->GetBounds(false);
            RectF around = r;
            around.Inflate(1.0f, 1.0f);
            const float dx = static_cast<float>(rng() % 40) - 20.0f;
            for (Twin* twin : {&indexed, &plain}) {
                twin->land.SelectChildren(around, PointF(-1, -1), true);
                Matrix m;
                m.Translate(dx, 3.0f);
                twin->land.Transform(&m, true, true, false);
                twin->land.DeselectAllChildren(nullptr);
            }
            return;
        }
        case 7: {  // loses its area where it is (a feature without its picture), later gains one
                   // elsewhere, behind the index's back, composed only where it is drawn now
            if (list[at]->GetPathType() == PATH_KIND_OPEN || dynamic_cast<CKindStandInItem*>(list[at]) == nullptr)
                return;
            const RectF to = SomeRect(rng);
            Both(kind, at, [to](Twin& twin, std::vector<CItem*>& l, size_t i) {
                auto* shape = static_cast<CKindStandInItem*>(l[i]);
                const RectF was = Bounds(shape);
                const RectF r = shape->GetBounds(false);
                shape->SetRect(RectF(r.X, r.Y, 0.0f, 0.0f));
                shape->PreRenderItem(false, wxString(), RectF());
                twin.Compose(was);
                shape->SetRect(to);
                shape->PreRenderItem(false, wxString(), RectF());
                twin.Compose(Bounds(shape));
            });
            return;
        }
        default: {  // a small move, composed over both places at once
            const PointF by(static_cast<float>(rng() % 60) - 30.0f, static_cast<float>(rng() % 60) - 30.0f);
            Both(kind, at, [by](Twin& twin, std::vector<CItem*>& l, size_t i) {
                RectF dirty = Bounds(l[i]);
                Matrix m;
                m.Translate(by.X, by.Y);
                l[i]->Transform(&m, false);
                RectF::Union(dirty, dirty, Bounds(l[i]));
                twin.Compose(dirty);
            });
            return;
        }
        }
    }

    std::mt19937 rng;
    Twin indexed, plain;

private:
    void Add(ItemType kind, RectF r, bool compose)
    {
        const bool bare = kind == ITEM_FEATURE && rng() % 2 == 0;
        for (Twin* twin : {&indexed, &plain}) {
            CItem* child = bare ? twin->MakeBareFeature(r) : twin->Make(kind, r);
            twin->land.lists[kind].push_back(child);
            if (compose)
                twin->Compose(Bounds(child));
        }
    }
    template <class F>
    void Both(ItemType kind, size_t at, F f)
    {
        f(indexed, indexed.land.lists[kind], at);
        f(plain, plain.land.lists[kind], at);
    }
};

void RunEdits(unsigned seed, bool base, int children, int steps)
{
    SCOPED_TRACE(testing::Message() << "seed " << seed << (base ? " base" : " island") << ", " << children
                                    << " children");
    Edits edits(seed, base, children);
    ASSERT_FALSE(edits.indexed.Pixels().empty());
    for (int s = 0; s < steps; ++s) {
        edits.Step();
        if (s % 10 == 9 || s == steps - 1) {
            ASSERT_TRUE(edits.indexed.Pixels() == edits.plain.Pixels()) << "after step " << s;
        }
    }
    // and the indexed twin against a whole compose of itself: nothing stale left on it
    const std::vector<std::uint32_t> partial = edits.indexed.Pixels();
    edits.plain.Compose(RectF());
    EXPECT_TRUE(partial == edits.plain.Pixels()) << "the partial composes differ from a whole one";
}

} // namespace

TEST(LandmassChildIndex, PartialComposesEqualTestingEveryChild)
{
    for (unsigned seed : {11u, 12u, 13u}) {
        RunEdits(seed, false, 150, 120);
        RunEdits(seed, true, 150, 120);
    }
}

TEST(LandmassChildIndex, StartingFromAnEmptyLandmass)
{
    RunEdits(21u, false, 0, 150);
    RunEdits(22u, true, 0, 150);
}
