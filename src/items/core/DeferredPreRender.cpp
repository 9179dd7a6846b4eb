/*
 * Runs a batch of postponed renders. The first batch made claims the shared slot, and one made
 * while it is taken stays inactive; notes gather in sets, so an item noted twice is rendered once.
 */
#include "items/core/DeferredPreRender.h"

#include <vector>
#include "items/core/Item.h"

std::atomic<CDeferredPreRenders*> CDeferredPreRenders::s_active {nullptr};

CDeferredPreRenders::CDeferredPreRenders()
{
    CDeferredPreRenders* none = nullptr;
    s_active.compare_exchange_strong(none, this, std::memory_order_acq_rel);
}

CDeferredPreRenders::~CDeferredPreRenders()
{
    CDeferredPreRenders* self = this;
    s_active.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void CDeferredPreRenders::NoteCombined(CItem* parent, bool riverWhole)
{
    m_parents.insert(parent);
    m_riverWhole = m_riverWhole || riverWhole;
}

void CDeferredPreRenders::Forget(CItem* item)
{
    m_items.erase(item);
    m_parents.erase(item);
}

void CDeferredPreRenders::Flush()
{
    // The slot is released before anything renders, because a render that still found this batch
    // active would only be noted again.
    if (s_active == this)
        s_active = nullptr;
    m_caches.clear();
    const std::vector<CItem*> items(m_items.begin(), m_items.end());
    const std::vector<CItem*> parents(m_parents.begin(), m_parents.end());
    m_items.clear();
    m_parents.clear();
    for (CItem* item : items)
        item->PreRenderItem(false, wxString(), Gdiplus::RectF());
    for (CItem* parent : parents)
        parent->PreRenderCombined(false, wxString(), Gdiplus::RectF(), m_riverWhole);
}
