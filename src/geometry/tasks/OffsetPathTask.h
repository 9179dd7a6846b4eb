#pragma once
// COffsetPathTask: one side of a variable-width band, computed on its own worker thread.
// The sample points and unit normals are shared and only read; each task writes only its own
// output vector, so two tasks can run at once without locks.

#include <cstddef>
#include <vector>
#include "gdiplus/GdiplusTypes.h"
#include "geometry/tasks/TaskThread.h"

class COffsetPathTask
{
public:
    // side 0 offsets along +normal, any other side along -normal.
    COffsetPathTask(const std::vector<Gdiplus::PointF>* points,
                    const std::vector<Gdiplus::PointF>* normals, std::vector<Gdiplus::PointF>* out,
                    double startWidth, double endWidth, int side);
    ~COffsetPathTask() = default;

    COffsetPathTask(const COffsetPathTask&) = delete;
    COffsetPathTask& operator=(const COffsetPathTask&) = delete;

    // Runs OffsetPathJob on a new thread (on the calling thread if no thread can be started).
    void Start();
    // Joins the thread if there is one; throws what the job threw there (memory running out).
    void Wait();

    // The offset points of this side: the half width runs from start / 2 to end / 2 over the
    // samples; a turn gets round join points on its outer side only.
    void OffsetPathJob();

private:
    CTaskThread m_thread;
    const std::vector<Gdiplus::PointF>* m_points;
    const std::vector<Gdiplus::PointF>* m_normals;
    std::vector<Gdiplus::PointF>* m_out;
    double m_startWidth;
    double m_endWidth;
    int m_side;
};

namespace offsetpath {

// The band's two sides get a thread each from this many samples on; a shorter band (most
// rivers) has both sides computed one after the other on the calling thread, with the same
// points: starting a thread costs more than such a side (and far more while other threads of a
// first render fault their pages in). Tests set 0 (threads always) or a huge count (never).
size_t ThreadedFromSamples();
void SetThreadedFromSamples(size_t samples);
// The default: a side of this many samples takes about as long as starting its thread.
constexpr size_t kThreadedFromSamples = 8192;

} // namespace offsetpath
