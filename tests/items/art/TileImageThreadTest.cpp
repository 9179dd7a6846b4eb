// Images are loaded lazily and drawn from the user-interface thread and the shoreline worker at
// once: two threads loading and drawing the same images, and emptying the library while a
// drawing holds one of its images.
#include "items/ItemsTestSupport.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include "items/art/TileImage.h"
#include "items/art/TileImageList.h"

using namespace Gdiplus;
using namespace items_test;

namespace {

struct ThreadFixture : ::testing::Test {
    void SetUp() override
    {
        WritePng(folder.Path() / "Set" / "Cat" / "raster.png", 16, 16,
                 [](int x, int) { return x < 8 ? 0xFFFF0000u : 0xFF0000FFu; });
        WriteText(folder.Path() / "Set" / "Cat" / "vector.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                  "<rect width='8' height='16' fill='#ff0000'/>"
                  "<rect x='8' width='8' height='16' fill='#0000ff'/></svg>");
        list.AddTileFolder(folder.Wx("Set/Cat"));
    }

    // Looks the image up (the first lookup loads it) and draws it scaled and whole into a
    // canvas of its own; true when the pixels came out right every time.
    bool DrawRepeatedly(const char* name, int rounds)
    {
        bool ok = true;
        for (int i = 0; i < rounds; ++i) {
            std::shared_lock<std::shared_mutex> use(list.GetUseLock());
            CTileImage* image = nullptr;
            if (!list.LoadTileImage(name, "Cat", "Set", &image) || !image)
                return false;
            Canvas canvas(40, 40);
            image->Draw(&canvas.graphics, 32, 32, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4, 3, 5);
            image->DrawSection(&canvas.graphics, 8, 8, 8, 8, Color(255, 0, 255, 0), 1.0, BLEND_MODE_ALPHA);
            ok = ok && Near(canvas.At(10, 20), 0xFFFF0000, 4) && Near(canvas.At(30, 20), 0xFF0000FF, 4) &&
                 Near(canvas.At(4, 2), 0xFF00FF00, 4) && image->GetOutlinePath()->GetPointCount() > 0;
        }
        return ok;
    }

    TempFolder folder;
    CTileImageList list;
};

} // namespace

TEST_F(ThreadFixture, TwoThreadsLoadAndDrawTheSameImagesAtOnce)
{
    for (const char* name : {"raster.png", "vector.svg"}) {
        std::atomic<bool> go{false};
        bool first = false, second = false;
        std::thread worker([&] {
            while (!go)
                std::this_thread::yield();
            second = DrawRepeatedly(name, 40);
        });
        go = true;
        first = DrawRepeatedly(name, 40);
        worker.join();
        EXPECT_TRUE(first) << name;
        EXPECT_TRUE(second) << name;
    }
}

TEST_F(ThreadFixture, RemoveAllWaitsForADrawingInProgress)
{
    std::mutex m;
    std::condition_variable cv;
    bool holding = false, release = false;
    bool drawnRight = false;

    // the "worker" takes an image and keeps it across its drawing
    std::thread drawer([&] {
        std::shared_lock<std::shared_mutex> use(list.GetUseLock());
        CTileImage* image = nullptr;
        list.LoadTileImage("raster.png", "", "", &image);
        {
            std::unique_lock<std::mutex> lock(m);
            holding = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
        }
        if (image) {
            Canvas canvas(16, 16);
            image->Draw(&canvas.graphics, 16, 16, Color(255, 0, 0, 0), 1.0, BLEND_MODE_4, 0, 0);
            drawnRight = Near(canvas.At(2, 8), 0xFFFF0000, 4);
        }
    });
    {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] { return holding; });
    }
    std::atomic<bool> removed{false};
    std::thread remover([&] {
        list.RemoveAll();
        removed = true;
    });
    // whatever the timing, the images cannot go while the drawing holds the library
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(removed.load());
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    drawer.join();
    remover.join();
    EXPECT_TRUE(drawnRight);
    EXPECT_TRUE(removed.load());
    EXPECT_EQ(0u, list.GetCount());
}
