#pragma once
// CBlurTask: one band of one pass of the Stack Blur of an image's alpha channel, run on the
// calling thread (StackblurJob called directly) or on a thread of its own (Start, Wait).
//
// The pixels are 32-bit premultiplied ARGB, four bytes each in the order blue, green, red,
// alpha, rows exactly 4 x width bytes apart. Only the alpha byte is read and written. Step 1
// blurs the band's rows, step 2 the band's columns; the vertical pass of any band reads every
// row, so it may start only after all bands of the horizontal pass have finished. The task owns
// neither the pixels nor its queue (2 x radius + 1 entries of 4 bytes, only the fourth byte of
// each used).

#include <cstdint>
#include <thread>

// Stack Blur multiplier and shift tables, indexed by radius 0..254: mul[r] / 2^shr[r] is close
// to 1 / (r + 1)^2, and exact enough that a uniform line keeps its value.
extern const std::uint16_t stackblur_mul[255];
extern const std::uint8_t stackblur_shr[255];

class CBlurTask
{
public:
    CBlurTask(std::uint8_t* data, std::uint32_t width, std::uint32_t height, std::uint32_t radius,
              std::int32_t bands, std::int32_t band, std::int32_t step, std::uint8_t* stack);
    ~CBlurTask();
    CBlurTask(const CBlurTask&) = delete;
    CBlurTask& operator=(const CBlurTask&) = delete;

    // Runs the job on a new thread; only on a task that holds no unjoined thread. Should the
    // thread not start, the job runs on the calling thread instead.
    void Start();
    // Joins the thread, if there is one.
    void Wait();
    // 1 horizontal (rows), 2 vertical (columns); any other value makes the job do nothing.
    void SetStep(std::int32_t step) { m_step = step; }
    // The blur of this task's band for its current step.
    void StackblurJob();

private:
    std::thread m_thread;
    std::uint8_t* m_data;
    std::uint32_t m_width;
    std::uint32_t m_height;
    std::uint32_t m_radius;
    std::int32_t m_bands;
    std::int32_t m_band;
    std::int32_t m_step;
    std::uint8_t* m_stack;
};
