#pragma once
// Pre-renders put off while many items change one after another (an import joining thousands of
// lines into a few items): while a CDeferredPreRenders lives, an item's pre-render only notes the
// item, and a landmass notes that its combined bitmap is due; Flush then renders each noted item
// once and each noted landmass whole. What the items hold (paths, bounds, outlines) is not touched,
// so every join decides as it would with the renders done at once. One at a time, on the
// interface thread.
#include <unordered_set>

class CItem;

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

private:
    static CDeferredPreRenders* s_active;
    std::unordered_set<CItem*> m_items;
    std::unordered_set<CItem*> m_parents;
    bool m_riverWhole = false;
};
