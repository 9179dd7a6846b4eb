#pragma once
// Pre-renders put off while many items change one after another (an import joining thousands of
// lines into a few items): while a CDeferredPreRenders lives, an item's pre-render only notes the
// item, and a landmass notes that its combined bitmap is due; Flush then renders each noted item
// once and each noted landmass whole. What the items hold (paths, bounds, outlines) is not touched,
// so every join decides as it would with the renders done at once. One at a time, on the
// interface thread.
#include <memory>
#include <unordered_map>
#include <unordered_set>

class CItem;

// What an owner keeps for the life of a batch (a landmass's index of its children's ends, say).
class CBatchCache
{
public:
    virtual ~CBatchCache() = default;
};

class CDeferredPreRenders
{
public:
    CDeferredPreRenders();
    // Without Flush (an import given up, an exception on its way) the noted renders are dropped.
    ~CDeferredPreRenders();
    CDeferredPreRenders(const CDeferredPreRenders&) = delete;
    CDeferredPreRenders& operator=(const CDeferredPreRenders&) = delete;

    // Renders every noted item, then every noted parent's combined bitmap whole.
    void Flush();

    // The live batch, or null.
    static CDeferredPreRenders* Active() { return s_active; }
    void NoteItem(CItem* item) { m_items.insert(item); }
    void NoteCombined(CItem* parent, bool riverWhole);
    // An item deleted while noted.
    void Forget(CItem* item);
    // The cache kept under key for this batch (null before one is kept).
    CBatchCache* Cache(const void* key) const
    {
        const auto it = m_caches.find(key);
        return it != m_caches.end() ? it->second.get() : nullptr;
    }
    void KeepCache(const void* key, std::unique_ptr<CBatchCache> cache) { m_caches[key] = std::move(cache); }

private:
    static CDeferredPreRenders* s_active;
    std::unordered_set<CItem*> m_items;
    std::unordered_set<CItem*> m_parents;
    bool m_riverWhole = false;
    std::unordered_map<const void*, std::unique_ptr<CBatchCache>> m_caches;
};
