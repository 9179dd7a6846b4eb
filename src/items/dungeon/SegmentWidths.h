#pragma once
// CSegmentWidths: the width list of a segmented item (one width per figure) that keeps its
// widest entry. Every hit test and bounds query of a path or stream grows the path's box by half
// the widest width; a scan over thousands of children would otherwise read each child's list
// from the heap only to find it unchanged. The entries are private: every change goes through a
// member here, and each member that changes them sets the widest entry again, so Widest() is
// always the largest entry of the list as it stands. Read as a const vector.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class CSegmentWidths
{
public:
    CSegmentWidths() = default;
    CSegmentWidths(const std::vector<int>& widths) : list(widths) { Measure(); }  // NOLINT: a vector converts
    CSegmentWidths& operator=(const std::vector<int>& widths)
    {
        list = widths;
        Measure();
        return *this;
    }
    CSegmentWidths& operator=(std::vector<int>&& widths)
    {
        list = std::move(widths);
        Measure();
        return *this;
    }

    const std::vector<int>& Values() const { return list; }
    operator const std::vector<int>&() const { return list; }  // NOLINT: read as the vector it is

    std::size_t size() const { return list.size(); }
    bool empty() const { return list.empty(); }
    int operator[](std::size_t k) const { return list[k]; }
    int front() const { return list.front(); }
    int back() const { return list.back(); }
    std::vector<int>::const_iterator begin() const { return list.begin(); }
    std::vector<int>::const_iterator end() const { return list.end(); }

    // The largest entry; 0 for an empty list.
    int Widest() const { return widest; }

    void Set(std::size_t k, int width)
    {
        const int old = list[k];
        list[k] = width;
        if (width >= widest)
            widest = width;
        else if (old == widest)
            Measure();
    }
    void SetFront(int width) { Set(0, width); }
    void SetBack(int width) { Set(list.size() - 1, width); }
    void Fill(int width)
    {
        std::fill(list.begin(), list.end(), width);
        widest = list.empty() ? 0 : width;
    }
    void assign(std::size_t count, int width)
    {
        list.assign(count, width);
        widest = count == 0 ? 0 : width;
    }
    void push_back(int width)
    {
        widest = list.empty() ? width : std::max(widest, width);
        list.push_back(width);
    }
    void pop_back()
    {
        list.pop_back();
        Measure();
    }
    void EraseAt(std::size_t k)
    {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(k));
        Measure();
    }
    void clear()
    {
        list.clear();
        widest = 0;
    }
    void resize(std::size_t count)
    {
        list.resize(count);
        Measure();
    }
    void resize(std::size_t count, int pad)
    {
        list.resize(count, pad);
        Measure();
    }
    // The list handed to a writer that needs the vector itself (an archive's loader); the widest
    // entry is measured again once it returns. The writer must not keep the reference.
    template <class Writer>
    void Edit(Writer&& write)
    {
        write(list);
        Measure();
    }

private:
    void Measure()
    {
        widest = 0;
        if (!list.empty())
            widest = *std::max_element(list.begin(), list.end());
    }

    std::vector<int> list;
    int widest = 0;  // the largest entry, 0 for none
};
