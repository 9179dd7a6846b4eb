// The SVG writer's numbers against printf's %.6g in the "C" locale (to_chars with the general
// form and six digits), over seeded floats of every exponent and the values near the halves and
// powers of ten where a short cut would round differently.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "io/SvgGraphics.h"

namespace {

std::string Oracle(float value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

float FromBits(std::uint32_t bits)
{
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

TEST(SvgNumber, EveryFloatIsWrittenAsPrintfWritesIt)
{
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 99999.5f, 999999.5f, 1234565.0f, 1e-4f, 9.999995e-5f,
                                 0.0001f, 1e6f, 999999.0f, 1e-5f, 123456.5f, 0.1f, 2.5e-7f,
                                 std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
    // Each power of ten, the floats beside it and the halves of its sixth digit.
    for (int k = -45; k <= 38; ++k) {
        const float p = float(std::pow(10.0, k));
        for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity()), float(p * 9.999995), float(p * 1.000005)})
            for (int step = -2; step <= 2; ++step) {
                float w = v;
                for (int i = 0; i < std::abs(step); ++i)
                    w = std::nextafter(w, step < 0 ? 0.0f : std::numeric_limits<float>::infinity());
                values.push_back(w);
                values.push_back(-w);
            }
    }
    std::mt19937 rng(11);
    std::uniform_int_distribution<std::uint32_t> bits;
    std::uniform_real_distribution<float> map(-5000.0f, 5000.0f);
    for (int i = 0; i < 200000; ++i) {
        values.push_back(FromBits(bits(rng)));
        // Coordinates as maps hold them, and their halves of a sixth digit.
        const float c = map(rng);
        values.push_back(c);
        values.push_back(float(std::round(double(c) * 100.0) / 100.0 + 0.005));
        values.push_back(float(int(c)) + 0.5f);
    }
    int wrong = 0;
    for (float v : values) {
        const std::string expected = Oracle(v), got = SvgGraphics::FormatNumber(v);
        if (got != expected && ++wrong <= 10)
            ADD_FAILURE() << "bits " << std::hex << *reinterpret_cast<const std::uint32_t*>(&v) << ": " << got
                          << " instead of " << expected;
    }
    EXPECT_EQ(wrong, 0);
}

} // namespace

namespace {

// Every whole number below a million either way, and the floats beside each, as printf writes
// them (the writer has a short way for the whole ones).
TEST(SvgNumber, WholeNumbersAndTheirNeighboursAreWrittenAsPrintfWritesThem)
{
    int wrong = 0;
    const auto check = [&](float v) {
        const std::string expected = Oracle(v), got = SvgGraphics::FormatNumber(v);
        if (got != expected && ++wrong <= 10)
            ADD_FAILURE() << v << ": " << got << " instead of " << expected;
    };
    for (int k = -1000001; k <= 1000001; ++k) {
        const float v = float(k);
        check(v);
        if (k % 7 == 0) {
            check(std::nextafter(v, 0.0f));
            check(std::nextafter(v, v < 0 ? -2e6f : 2e6f));
        }
    }
    check(-0.0f);
    EXPECT_EQ(wrong, 0);
}

} // namespace
