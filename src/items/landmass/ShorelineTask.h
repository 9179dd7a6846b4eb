#pragma once
// CShorelineTask: one shoreline ring, built on a thread of its own: every outline grown outward
// by the ring's distance, united into one ring path. The outlines are only read; the task writes
// only its own ring path, so the rings of one drawing run side by side without a lock.
#include <vector>

#include "gdiplus/GdiplusTypes.h"
#include "geometry/tasks/TaskThread.h"

namespace Gdiplus { class GraphicsPath; }

class CShorelineTask
{
public:
    // The ring's distance is scale x (offset + reach x (1.4^ring - 1) / spacingTotal), with
    // spacingTotal = 1.4^level - 1. Outlines whose grown bounds miss the clip rectangle are left
    // out (a clip of width 0 keeps every outline). Creates no thread.
    CShorelineTask(const std::vector<Gdiplus::GraphicsPath*>* outlines, Gdiplus::GraphicsPath* ringPath,
                   Gdiplus::RectF clip, double spacingTotal, int reach, int offset, int ring, double scale);
    ~CShorelineTask() = default;
    CShorelineTask(const CShorelineTask&) = delete;
    CShorelineTask& operator=(const CShorelineTask&) = delete;

    // Runs the job on a new thread (on the calling thread when no thread can be started).
    void Start();
    // Joins the thread when it runs; throws what the job threw there (memory running out).
    void Wait();
    // The job itself.
    void ShorelinekJob();
    // The ring's distance from the coast.
    double RingDistance() const;

private:
    CTaskThread worker;
    const std::vector<Gdiplus::GraphicsPath*>* outlines;  // not owned
    Gdiplus::GraphicsPath* ringPath;                       // not owned
    int ring;
    int reach;
    int offset;
    double spacingTotal;
    double scale;
    Gdiplus::RectF clip;
};
