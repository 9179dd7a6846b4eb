#pragma once
// CAlphaMaskTask: one band of rows of an alpha multiplication over 32-bit premultiplied ARGB
// pixels, run on the calling thread (AlphaMaskJob called directly) or on a thread of its own.
// Every one of the four bytes of each pixel is multiplied, with rounding, either by a constant
// alpha / 256 or by the alpha byte of the pixel at the same place of a mask / 256. The task
// owns no pixel memory.

#include <cstdint>
#include <thread>

class CAlphaMaskTask
{
public:
    // Mask form: target rows are stride bytes apart, mask rows maskStride bytes apart (0: the
    // same stride; a lock of part of a wider mask reports the mask's own, longer rows).
    CAlphaMaskTask(std::uint8_t* data, const std::uint8_t* mask, std::uint32_t width, std::uint32_t height,
                   std::int32_t stride, std::int32_t bands, std::int32_t band, std::int32_t maskStride = 0);
    // Constant form.
    CAlphaMaskTask(std::uint8_t* data, std::uint8_t alpha, std::uint32_t width, std::uint32_t height,
                   std::int32_t stride, std::int32_t bands, std::int32_t band);
    ~CAlphaMaskTask();
    CAlphaMaskTask(const CAlphaMaskTask&) = delete;
    CAlphaMaskTask& operator=(const CAlphaMaskTask&) = delete;

    // Runs the job on a new thread; only on a task that holds no unjoined thread. Should the
    // thread not start, the job runs on the calling thread instead.
    void Start();
    // Joins the thread, if there is one.
    void Wait();
    // The multiplication of this task's band of rows.
    void AlphaMaskJob();

private:
    std::thread m_thread;
    std::uint8_t* m_data;
    const std::uint8_t* m_mask = nullptr;
    std::uint8_t m_alpha = 0;
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::int32_t m_stride;
    std::int32_t m_maskStride;
    std::int32_t m_bands;
    std::int32_t m_band;
    bool m_useMask;
};
