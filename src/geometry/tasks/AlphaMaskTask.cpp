// Alpha multiplication of 32-bit premultiplied pixels, one band of rows per task.
#include "geometry/tasks/AlphaMaskTask.h"

#include <cstddef>
#include <system_error>
#include "geometry/Utilities.h"

CAlphaMaskTask::CAlphaMaskTask(std::uint8_t* data, const std::uint8_t* mask, std::uint32_t width,
                               std::uint32_t height, std::int32_t stride, std::int32_t bands, std::int32_t band,
                               std::int32_t maskStride)
    : m_data(data), m_mask(mask), m_width(width), m_height(height), m_stride(stride),
      m_maskStride(maskStride != 0 ? maskStride : stride), m_bands(bands), m_band(band), m_useMask(true)
{
}

CAlphaMaskTask::CAlphaMaskTask(std::uint8_t* data, std::uint8_t alpha, std::uint32_t width, std::uint32_t height,
                               std::int32_t stride, std::int32_t bands, std::int32_t band)
    : m_data(data), m_alpha(alpha), m_width(width), m_height(height), m_stride(stride), m_maskStride(stride),
      m_bands(bands), m_band(band), m_useMask(false)
{
}

CAlphaMaskTask::~CAlphaMaskTask()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CAlphaMaskTask::Start()
{
    // Assigning over a running thread would end the program: finish it first.
    Wait();
    try {
        m_thread = std::thread(&CAlphaMaskTask::AlphaMaskJob, this);
    } catch (const std::system_error&) {
        AlphaMaskJob();
    }
}

void CAlphaMaskTask::Wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

void CAlphaMaskTask::AlphaMaskJob()
{
    if (!m_data || (m_useMask && !m_mask))
        return;
    std::uint32_t first = 0, end = 0;
    CUtilities::GetBandLines(m_height, m_bands, m_band, first, end);

    // Row and column counters are 32-bit and byte offsets are formed in ptrdiff_t, so images of
    // more than 65,535 rows or columns are served too.
    for (std::uint32_t i = first; i < end; ++i) {
        std::uint8_t* pixel = m_data + std::ptrdiff_t(i) * m_stride;
        if (m_useMask) {
            const std::uint8_t* maskPixel = m_mask + std::ptrdiff_t(i) * m_maskStride;
            for (std::uint32_t j = 0; j < m_width; ++j, pixel += 4, maskPixel += 4) {
                const unsigned m = maskPixel[3];
                for (int c = 0; c < 4; ++c)
                    pixel[c] = std::uint8_t((pixel[c] * m + 128) >> 8);
            }
        } else {
            const unsigned a = m_alpha;
            for (std::uint32_t j = 0; j < m_width; ++j, pixel += 4) {
                for (int c = 0; c < 4; ++c)
                    pixel[c] = std::uint8_t((a * pixel[c] + 128) >> 8);
            }
        }
    }
}
