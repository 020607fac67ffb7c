#pragma once

#include <algorithm>

// A rectangle of the board in content pixels, as the views keep them:
// left and top inside, right and bottom just outside.
struct BoardRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const BoardRect &) const = default;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool intersects(const BoardRect &other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    BoardRect grown(int by) const { return { left - by, top - by, right + by, bottom + by }; }
    BoardRect united(const BoardRect &other) const
    {
        if (isEmpty())
            return other;
        if (other.isEmpty())
            return *this;
        return { std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom) };
    }
};
