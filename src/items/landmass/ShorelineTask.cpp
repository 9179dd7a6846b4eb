/*
 * Builds one ring by cloning, growing and uniting the outlines that can reach the clip. The
 * outlines and the ring path must outlive the job, and the ring may be read only after Wait.
 */
#include "items/landmass/ShorelineTask.h"

#include <cmath>

#include "gdiplus/Gdiplus.h"
#include "geometry/Utilities.h"

using namespace Gdiplus;

CShorelineTask::CShorelineTask(const std::vector<GraphicsPath*>* outlines, GraphicsPath* ringPath, RectF clip,
                               double spacingTotal, int reach, int offset, int ring, double scale)
    : outlines(outlines)
    , ringPath(ringPath)
    , ring(ring)
    , reach(reach)
    , offset(offset)
    , spacingTotal(spacingTotal)
    , scale(scale)
    , clip(clip)
{
}

void CShorelineTask::Start()
{
    // The job captures this, so the task must stay alive until it ends.
    worker.Start([this] { ShorelinekJob(); });
}

void CShorelineTask::Wait()
{
    worker.Wait();
}

double CShorelineTask::RingDistance() const
{
    // With level 3, reach 100, offset 0 and scale 1, the rings lie at about 23, 55 and 100: gaps
    // widen out to sea.
    const float f = std::pow(1.4f, static_cast<float>(ring));
    const double q = (static_cast<double>(f) - 1.0) / spacingTotal;
    return scale * (offset + reach * q);
}

void CShorelineTask::ShorelinekJob()
{
    if (outlines == nullptr || ringPath == nullptr)
        return;
    const double d = RingDistance();
    const REAL df = static_cast<REAL>(d);
    CUtilities utilities;
    for (GraphicsPath* source : *outlines) {
        RectF b;
        source->GetBounds(&b);
        const RectF grown(b.X - df, b.Y - df, b.Width + 2 * df, b.Height + 2 * df);
        const bool used = clip.Width == 0.0f ||
                          (grown.X + grown.Width > clip.X && clip.X + clip.Width > grown.X &&
                           grown.Y + grown.Height > clip.Y && clip.Y + clip.Height > grown.Y);
        if (!used)
            continue;
        GraphicsPath* copy = source->Clone();
        // Grows a clone, since other rings read the same source.
        utilities.OffsetPathClipper(copy, static_cast<int>(2.0 * d), ClipperLib::jtRound, ClipperLib::etOpenButt,
                                    1.0, 0.25);
        ringPath->AddPath(copy, FALSE);
        delete copy;
    }
    // Positive winding merges overlapping coasts; even-odd would leave holes there.
    utilities.UnionAll(ringPath, 2.0, ClipperLib::pftPositive, false);
}
