#pragma once
// Pre-rendering many children at once: a full re-render (no id list) of a big map draws every
// child into its own cached bitmap, and most kinds read nothing but their own fields while they
// do. Those children are drawn on a few worker threads while the caller waits; every other child
// (parents, path labels, kinds that read shared image libraries) stays on the calling thread.
#include <functional>
#include <vector>

class CItem;

namespace concurrentprerender {

// Whether the child's full pre-render writes only the child itself (and its own bitmap), and
// reads besides only what no pre-render changes (a river looks up its parent's outline): roads,
// rivers and regions that show no texture, and point labels (their text laid out under the
// labels' font lock). Lakes read the rivers' outlines, and stay out.
bool PreRendersAlone(CItem* child);

// Whether the child's pre-render reads no other item and no other item reads its state while
// drawing, so that it may be drawn at any point of a full re-render, but only on the calling
// thread: path labels (their glyphs are laid out through the font libraries all the while).
bool PreRendersAnyTime(CItem* child);

// Calls render on each item, on up to RenderWorkers() threads side by side, and meanwhile, while
// the workers still have items to take, on the first of beside, in order, on the calling thread;
// those drawn are taken off beside. With last set, the rest of beside is drawn too (after the
// items). Returns when all that is drawn is done. Few items, or one worker, run on the calling
// thread in order (the items, then the callers' items below).
//
// The items of callers may be drawn on any thread too, but are the calling thread's first: after
// its share of beside it takes them in order, while the workers take the items; a worker that
// finds no item left takes the callers' items still left. Items that take a lock of their own
// while they draw (point labels and the font lock) go there: mostly drawn by one thread, they
// seldom wait for one another, and the workers draw the rest meanwhile.
void RenderEach(const std::vector<CItem*>& items, const std::vector<CItem*>& callers,
                const std::function<void(CItem*)>& render, std::vector<CItem*>& beside, bool last);
inline void RenderEach(const std::vector<CItem*>& items, const std::function<void(CItem*)>& render,
                       std::vector<CItem*>& beside, bool last)
{
    RenderEach(items, {}, render, beside, last);
}
inline void RenderEach(const std::vector<CItem*>& items, const std::function<void(CItem*)>& render)
{
    std::vector<CItem*> none;
    RenderEach(items, {}, render, none, true);
}

// Calls job(0) .. job(count - 1), each once, on up to Workers() threads (the calling thread
// among them), taken in order; returns when all are done. The first failure stops the jobs not
// yet taken and reaches the caller.
void RunEach(size_t count, const std::function<void(size_t)>& job);

// The number of threads RunEach uses, and the banded composes split their rows for: the
// processors available, at most 8 (more did not open a big map sooner on 15 cores).
// SetWorkers overrides it, and RenderWorkers too (0 goes back to the defaults); tests use 1 to
// get the plain serial run.
int Workers();
void SetWorkers(int workers);

// The number of threads RenderEach uses: every processor available, at most 32. Items are many
// short jobs that share nothing, and the first render of a big map keeps getting sooner with
// each thread (10,000 items: 15 threads draw their run in about two thirds of the time 8 take).
int RenderWorkers();

} // namespace concurrentprerender
