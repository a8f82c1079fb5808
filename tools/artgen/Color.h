// Colours for drawing: plain RGB in 0 .. 1 and premultiplied RGBA.
#pragma once
#include <algorithm>

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// Premultiplied: r, g, b are already multiplied by a.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

inline Rgb Mix(Rgb from, Rgb to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t};
}
inline Rgb Times(Rgb c, double k) { return {c.r * k, c.g * k, c.b * k}; }
inline Rgb Hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
inline double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
inline double Smooth(double edge0, double edge1, double x) {
    const double t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3 - 2 * t);
}
