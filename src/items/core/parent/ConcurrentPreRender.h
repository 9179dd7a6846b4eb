#pragma once
// Pre-rendering many children at once: a full re-render (no id list) of a big map draws every
// child into its own cached bitmap, and most kinds read nothing but their own fields while they
// do. Those children are drawn on a few worker threads while the caller waits; every other child
// (parents, text, kinds that read shared image libraries) stays on the calling thread.
#include <functional>
#include <vector>

class CItem;

namespace concurrentprerender {

// Whether the child's full pre-render reads and writes only the child itself (and its own
// bitmap): roads, rivers and regions that show no texture.
bool PreRendersAlone(CItem* child);

// Calls render on each item, on up to Workers() threads side by side; returns when all are
// done. Few items, or one worker, run on the calling thread in order.
void RenderEach(const std::vector<CItem*>& items, const std::function<void(CItem*)>& render);

// The number of threads RenderEach uses: the processors available, at most 8. SetWorkers
// overrides it (0 goes back to the default); tests use 1 to get the plain serial run.
int Workers();
void SetWorkers(int workers);

} // namespace concurrentprerender
