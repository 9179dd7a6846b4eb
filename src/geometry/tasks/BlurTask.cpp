// Stack Blur of the alpha channel, one band of rows or columns per task.
#include "geometry/tasks/BlurTask.h"

#include <algorithm>
#include <system_error>
#include "geometry/Utilities.h"
#include "geometry/PixelLoops.h"

// Blurs alpha bytes in place with a triangular weighting that peaks at the centre pixel. The job
// turns its step into a pair of byte strides, so one loop serves rows and columns, and the band
// picks which lines it handles. Along each line a circular queue keeps the unblurred values of the
// current window, and three running sums make the cost per pixel independent of the radius. The
// two tables replace the division by the total weight for radii up to 254. Bands running at the
// same time need separate queues, since each job overwrites its own from the start of every line.
const std::uint16_t stackblur_mul[255] = {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259
};

// Pairs with the multiplier at the same index. Radius 2 has total weight 9: a uniform 255 sums to
// 2295, and 2295 * 456 >> 12 gives 255.
const std::uint8_t stackblur_shr[255] = {
     9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17,
    17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24
};

CBlurTask::CBlurTask(std::uint8_t* data, std::uint32_t width, std::uint32_t height, std::uint32_t radius,
                     std::int32_t bands, std::int32_t band, std::int32_t step, std::uint8_t* stack)
    : m_data(data), m_width(width), m_height(height), m_radius(radius), m_bands(bands), m_band(band),
      m_step(step), m_stack(stack)
{
}

CBlurTask::~CBlurTask()
{
    // Destroying a joinable std::thread terminates the program, and the job still uses this
    // object's fields.
    if (m_thread.joinable())
        m_thread.join();
}

void CBlurTask::Start()
{
    // Assigning over a running thread would end the program: finish it first.
    Wait();
    try {
        // The thread works through this pointer, so the step may be changed only after Wait; the
        // job reads it without a lock.
        m_thread = std::thread(&CBlurTask::StackblurJob, this);
    } catch (const std::system_error&) {
        StackblurJob();
    }
}

void CBlurTask::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

VLT_PIXEL_LOOP void CBlurTask::StackblurJob()
{
    if (m_step != 1 && m_step != 2)
        return;
    // A zero width or height must stop here, because length - 1 below would wrap around.
    if (!m_data || !m_stack || m_width == 0 || m_height == 0)
        return;

    const std::uint64_t r = m_radius;
    const std::uint64_t div = 2 * r + 1;
    // The weights rise 1, 2, ... r + 1 and fall back to 1, which adds up to (r + 1) squared.
    const std::uint64_t divSum = (r + 1) * (r + 1);
    std::uint64_t mul = 0, shr = 0;
    // Larger radii lie outside the tables; mul stays 0, which selects the plain division in the
    // loop.
    if (r <= 254) {
        mul = stackblur_mul[r];
        shr = stackblur_shr[r];
    }

    // Offsets in bytes are formed in size_t: the lines and their lengths are 32-bit counts.
    const bool rows = m_step == 1;
    const std::uint32_t lines = rows ? m_height : m_width;
    const std::uint32_t length = rows ? m_width : m_height;
    // With a width of 5, a row pass moves 4 bytes between values and 20 between lines; a column
    // pass swaps the two.
    const std::size_t valueStep = rows ? 4 : std::size_t(m_width) * 4;
    const std::size_t lineStep = rows ? std::size_t(m_width) * 4 : 4;
    const std::uint32_t wm = length - 1;

    std::uint32_t first = 0, end = 0;
    CUtilities::GetBandLines(lines, m_bands, m_band, first, end);

    std::uint8_t* const queue = m_stack;
    auto at = [queue](std::uint64_t i) -> std::uint8_t& { return queue[i * 4 + 3]; };

    for (std::uint32_t line = first; line < end; ++line) {
        std::uint8_t* const start = m_data + std::size_t(line) * lineStep + 3;
        std::uint64_t sum = 0, sumIn = 0, sumOut = 0;

        const std::uint8_t p = *start;
        // The first pixel stands in for the missing ones before the line, filling the left half
        // and the centre of the window.
        for (std::uint64_t i = 0; i <= r; ++i) {
            at(i) = p;
            sum += p * (i + 1);
            sumOut += p;
        }
        const std::uint8_t* source = start;
        for (std::uint64_t i = 1; i <= r; ++i) {
            // Past the end of a short line the source stays on the last pixel, which is repeated.
            if (i <= wm)
                source += valueStep;
            const std::uint8_t v = *source;
            at(i + r) = v;
            sum += v * (r + 1 - i);
            sumIn += v;
        }

        std::uint64_t sp = r;
        std::uint32_t xp = std::uint32_t(std::min<std::uint64_t>(r, wm));
        source = start + std::size_t(xp) * valueStep;

        for (std::uint32_t x = 0; x < length; ++x) {
            // Writing in place works because the pixels still needed lie ahead of x and older ones
            // survive in the queue. For 10, 20, 40 with radius 1, the first sum is 10 + 2 * 10 +
            // 20 = 50, stored as 12.
            start[std::size_t(x) * valueStep] = std::uint8_t(mul != 0 ? (sum * mul) >> shr : sum / divSum);
            // Moving the window lowers by one the weight of each value in sumOut, the left half
            // with the centre. This must come before the sums change.
            sum -= sumOut;
            // The oldest entry sits r places behind the centre, modulo div; its slot takes the
            // incoming value.
            std::uint64_t queueStart = sp + div - r;
            if (queueStart >= div)
                queueStart -= div;
            sumOut -= at(queueStart);
            if (xp < wm) {
                source += valueStep;
                ++xp;
            }
            at(queueStart) = *source;
            sumIn += *source;
            // The right half, now with the new value, gains one weight each. In the example sum
            // goes 50 - 20 + 60 = 90, which is 10 + 2 * 20 + 40.
            sum += sumIn;
            if (++sp >= div)
                sp = 0;
            // The new centre moves from the incoming sum to the outgoing one, as its weight falls
            // from the next move on.
            sumOut += at(sp);
            sumIn -= at(sp);
        }
    }
}
