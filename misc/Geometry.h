// Rectangles and points of the core, in the system's layout (signed 32-bit edges, right and
// bottom exclusive); the Win32 code copies RECT and POINT into them field by field.
#ifndef KESTREL_GEOMETRY_H
#define KESTREL_GEOMETRY_H

struct KRect
{
    int left, top, right, bottom;
};

struct KPoint
{
    int x, y;
};

inline bool operator==(const KRect& a, const KRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline bool operator!=(const KRect& a, const KRect& b)
{
    return !(a == b);
}

#endif
