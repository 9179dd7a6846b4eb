// Applying a property record to 10,000 selected children through their parent, the way a
// property edit ends: CParentItem::SetChildProperties with the ids of all 10,000 children, each
// child's own SetProperties (refuse other kinds, equal records and locked properties, else the
// flag-guarded copy), the dirty area gathered from the children's bounds and one combined
// pre-render. References measured in the same run: the plain flag-guarded copy
// (CPathProperties::SetProperties) on 10,000 records, and the items' own SetProperties on the
// same 10,000 items without the parent's walk. The ratios are printed at the end.
#include "ItemBenchSupport.h"

#include <memory>
#include <vector>

#include "items/core/parent/ParentItem.h"
#include "properties/dungeon/PathProperties.h"

using namespace Gdiplus;

namespace {

constexpr int kChildren = 10000;

// A path with its own record, applied by the pattern every concrete kind follows; its bounds
// are kept as concrete items keep them.
class CBenchPath : public CItem
{
public:
    explicit CBenchPath(int i)
        : bounds(float(i % 100) * 20, float(i / 100) * 20, 15, 15)
    {
        itemType = ITEM_PATH;
        pathType = PATH_KIND_OPEN;
        itemID = GetNewUniqueID();
        selected = true;
    }
    CItemProperties* GetProperties() override { return &record; }
    bool SetProperties(CItemProperties* given) override
    {
        if (given == nullptr || given->GetItemType() != ITEM_PATH || propertiesLocked)
            return false;
        const auto* path = static_cast<const CPathProperties*>(given);
        if (*path == record)
            return false;
        record = *path;
        record.ResetFlags();
        return true;
    }
    RectF GetBounds(bool) override { return bounds; }
    RectF GetRotatedBounds() override { return bounds; }

    CPathProperties record;
    RectF bounds;
};

// A parent holding the paths, all selected; its combined pre-render is the concrete kinds'
// business and is left out here.
class CBenchParent : public CParentItem
{
public:
    CBenchParent()
    {
        itemType = ITEM_CLOSED_AREA;
        pathType = PATH_KIND_CLOSED;
        for (int i = 0; i < kChildren; ++i) {
            paths.push_back(new CBenchPath(i));
            selectedChildren.push_back(paths.back());
            ids.push_back(paths.back()->itemID);
        }
    }
    ~CBenchParent() override { DeleteChildrenArray(&paths); }
    std::vector<CItem*>* GetItemArrayForItem(ItemType type) override
    {
        return type == ITEM_PATH ? &paths : nullptr;
    }
    void PreRenderCombined(bool, wxString, RectF, bool) override {}

    std::vector<CItem*> paths;
    std::vector<int> ids;
};

// Two edits of the size alone (a panel's output); alternating them changes every child each time.
CPathProperties SizeEdit(int size)
{
    CPathProperties edit;
    edit.m_size = size;
    edit.m_flags = CPathProperties::FLAG_SIZE;
    edit.m_name.m_flags = 0;
    return edit;
}

void BM_SetChildProperties(benchmark::State& state)
{
    CBenchParent parent;
    CPathProperties edits[2] = {SizeEdit(5), SizeEdit(6)};
    int turn = 0;
    for (auto _ : state) {
        RectF dirty;
        bool nameOnly = false;
        const bool changed = parent.SetChildProperties(&edits[turn], ITEM_PATH, &dirty, &nameOnly, &parent.ids);
        benchmark::DoNotOptimize(changed);
        benchmark::DoNotOptimize(dirty);
        turn ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}

void BM_RecordGuardedCopy(benchmark::State& state)
{
    std::vector<CPathProperties> records(kChildren);
    CPathProperties edits[2] = {SizeEdit(5), SizeEdit(6)};
    int turn = 0;
    for (auto _ : state) {
        for (CPathProperties& record : records)
            record.SetProperties(&edits[turn]);
        benchmark::DoNotOptimize(records.data());
        turn ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}

void BM_ItemSetProperties(benchmark::State& state)
{
    CBenchParent parent;  // the items only; the parent is not asked
    CPathProperties edits[2] = {SizeEdit(5), SizeEdit(6)};
    int turn = 0;
    for (auto _ : state) {
        int changed = 0;
        for (CItem* item : parent.paths)
            changed += item->SetProperties(&edits[turn]) ? 1 : 0;
        benchmark::DoNotOptimize(changed);
        turn ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kChildren);
}

BENCHMARK(BM_RecordGuardedCopy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemSetProperties)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetChildProperties)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // (GDI+ runs: every item owns paths.)
    return benchitems::RunWithGdiplus(argc, argv, [](CRatioReporter& reporter) {
        reporter.PrintRatio("SetChildProperties / guarded copy on the records", "BM_SetChildProperties",
                            "BM_RecordGuardedCopy");
        reporter.PrintRatio("SetChildProperties / the items' SetProperties", "BM_SetChildProperties",
                            "BM_ItemSetProperties");
    });
}
