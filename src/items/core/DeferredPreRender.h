#pragma once
// Pre-renders put off while many items change one after another (an import joining thousands of
// lines into a few items): while a CDeferredPreRenders lives, an item's pre-render only notes the
// item, and a landmass notes that its combined bitmap is due; Flush then renders each noted item
// once and each noted landmass whole. What the items hold (paths, bounds, outlines) is not touched,
// so every join decides as it would with the renders done at once. One at a time, for the thread
// that made it.
#include <atomic>
#include <memory>
#include <thread>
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

    // The live batch of the calling thread, or null: renders on other threads (the first render's
    // workers, say) are never put off or noted.
    static CDeferredPreRenders* Active()
    {
        CDeferredPreRenders* batch = s_active.load(std::memory_order_acquire);
        return batch != nullptr && batch->m_thread == std::this_thread::get_id() ? batch : nullptr;
    }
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
    static std::atomic<CDeferredPreRenders*> s_active;
    std::thread::id m_thread = std::this_thread::get_id();
    std::unordered_set<CItem*> m_items;
    std::unordered_set<CItem*> m_parents;
    bool m_riverWhole = false;
    std::unordered_map<const void*, std::unique_ptr<CBatchCache>> m_caches;
};
