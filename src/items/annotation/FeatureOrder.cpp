/*
 * Finds the slot for a new feature in the drawing order. The automatic case works on a temporary
 * list of the overlapped features, moves the new one through it, and uses the neighbour it ends up
 * before as the anchor in the full list.
 */
#include "items/annotation/FeatureOrder.h"

#include <algorithm>

#include "items/annotation/FeatureItem.h"

using namespace Gdiplus;

namespace {

bool StrictOverlap(const RectF& b, const RectF& e)
{
    // Boxes that only touch do not overlap: one ending at X 10 and one starting there fail 10 >
    // 10.
    return b.X + b.Width > e.X && b.Y + b.Height > e.Y && e.X + e.Width > b.X && e.Y + e.Height > b.Y;
}

// A bubble pass that carries out only the swaps involving f; ties never swap.
void MoveOnly(std::vector<CItem*>& order, CItem* f, float (*key)(CItem*))
{
    const size_t count = order.size();
    for (size_t p = 1; p < count; ++p) {
        bool swapped = false;
        for (size_t k = 0; k + p < count; ++k) {
            // Pairs without f are passed over, so the existing features keep their order even
            // where their keys disagree.
            if (order[k] != f && order[k + 1] != f)
                continue;
            if (key(order[k]) > key(order[k + 1])) {
                std::swap(order[k], order[k + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
}

} // namespace

void PlaceNewFeature(std::vector<CItem*>& features, CItem* added, CFeatureItem& feature, FeaturePlacement placement)
{
    if (placement == FEATURE_PLACEMENT_TOP || feature.GetFeatureType() != FEATURE_TYPE_SINGLE) {
        features.push_back(added);
        return;
    }
    if (placement == FEATURE_PLACEMENT_BOTTOM) {
        features.insert(features.begin(), added);
        return;
    }
    const RectF b = feature.GetBounds(false);
    std::vector<CItem*> order;
    for (CItem* other : features)
        if (StrictOverlap(b, other->GetBounds(false)))
            order.push_back(other);
    if (order.empty()) {
        features.push_back(added);
        return;
    }
    CItem* self = &feature;
    order.push_back(self);
    // Take A (left 10, bottom 50), B (left 30, bottom 40) and a new feature (left 20, bottom 45).
    // The first pass turns A, B, new into A, new, B; the second gives new, A, B, so the insertion
    // goes before A.
    MoveOnly(order, self, [](CItem* i) { return i->GetBounds(false).X; });
    MoveOnly(order, self, [](CItem* i) {
        const RectF r = i->GetBounds(false);
        return r.Y + r.Height;
    });
    const auto at = std::find(order.begin(), order.end(), self);
    if (at + 1 == order.end()) {
        features.push_back(added);
        return;
    }
    features.insert(std::find(features.begin(), features.end(), *(at + 1)), added);
}
