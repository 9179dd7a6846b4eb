// One side of a variable-width band with round joins on the outer side of turns.
#include "geometry/tasks/OffsetPathTask.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>

using namespace Gdiplus;

namespace offsetpath {

namespace {
std::atomic<size_t> g_threadedFrom{kThreadedFromSamples};
} // namespace

size_t ThreadedFromSamples()
{
    return g_threadedFrom.load();
}

void SetThreadedFromSamples(size_t samples)
{
    g_threadedFrom.store(samples);
}

} // namespace offsetpath

COffsetPathTask::COffsetPathTask(const std::vector<PointF>* points, const std::vector<PointF>* normals,
                                 std::vector<PointF>* out, double startWidth, double endWidth, int side)
    : m_points(points), m_normals(normals), m_out(out), m_startWidth(startWidth), m_endWidth(endWidth),
      m_side(side)
{
}

void COffsetPathTask::Start()
{
    // (with no thread to be had the side is made here: it is still needed)
    m_thread.Start([this] { OffsetPathJob(); });
}

void COffsetPathTask::Wait()
{
    m_thread.Wait();
}

void COffsetPathTask::OffsetPathJob()
{
    if (!m_points || !m_normals || !m_out)
        return;
    const std::vector<PointF>& points = *m_points;
    const std::vector<PointF>& normals = *m_normals;
    std::vector<PointF>& out = *m_out;
    const size_t n = std::min(points.size(), normals.size());
    if (n == 0)
        return;

    constexpr double kPi = std::numbers::pi;
    const double sign = m_side == 0 ? 1.0 : -1.0;
    out.reserve(n);
    double e = m_startWidth * 0.5;
    const double step = (m_endWidth * 0.5 - m_startWidth * 0.5) / double(n);

    auto offset = [&out, sign](const PointF& p, double nx, double ny, double width) {
        out.emplace_back(REAL(p.X + sign * nx * width), REAL(p.Y + sign * ny * width));
    };

    for (size_t i = 0; i < n; ++i) {
        // the last sample takes exactly half the end width, free of the rounding of the sum
        e = i + 1 == n ? m_endWidth * 0.5 : e + step;
        const PointF& p = points[i];
        const PointF& c = normals[i];
        const PointF q = i == 0 ? PointF(0.0f, 0.0f) : normals[i - 1];
        double s = i == 0 ? 0.0 : double(q.X) * c.Y - double(c.X) * q.Y;
        const double along = double(q.X) * c.X + double(q.Y) * c.Y;

        // A gentle turn: the plain point.
        if (std::fabs(s * e) < 1.0 && (i == 0 || along > 0.0)) {
            offset(p, c.X, c.Y, e);
            continue;
        }

        // The inner side of a turn, where offset points crowd together: the plain point only.
        s = std::clamp(s, -1.0, 1.0);
        if (m_side == 0 ? e * s > 0.0 : e * s < 0.0) {
            offset(p, c.X, c.Y, e);
            continue;
        }

        // The outer side: a round join from the previous normal towards this one, with steps such
        // that the arc deviates at most 0.25 from the circle.
        const double half = std::fabs(e);
        double steps = kPi * half;
        if (half > 0.0) {
            const double cosine = 1.0 - 0.25 / half;
            if (cosine >= -1.0)
                steps = std::min(steps, kPi / std::acos(cosine));
        }
        const double angle = std::fabs(std::atan2(s, along));
        const long long m = std::llround(angle * steps / (2.0 * kPi));
        const long long count = std::max(m, 1LL);
        const double theta = (m_side == 0 ? -1.0 : 1.0) * 2.0 * kPi / steps;
        const double cosTheta = std::cos(theta);
        const double sinTheta = std::sin(theta);

        double rx = q.X, ry = q.Y;
        for (long long k = 0; k < count; ++k) {
            offset(p, rx, ry, e);
            if (k + 1 < count) {   // the last turn would not be used (and is not finite for e = 0)
                const double x = rx * cosTheta - ry * sinTheta;
                ry = rx * sinTheta + ry * cosTheta;
                rx = x;
            }
        }
        offset(p, c.X, c.Y, e);
    }
}
