/*
 * Loads a bitmap into a surface through the painter and releases it again.
 */
#include "graphics/Picture.h"

#include "graphics/Painter.h"

int Picture::Load(Painter* painter, const char* name, int r, int g, int b) {
    // Only the pointer is kept, so the text must outlive its use here.
    fileName = name;
    surface = painter->LoadBitmapSurface(name, r, g, b);
    if (surface == nullptr) return 0;
    keyRed = r;
    keyGreen = g;
    keyBlue = b;
    return 1;
}

int Picture::Release() {
    if (surface == nullptr) return 0;
    surface->Release();
    surface = nullptr;
    return 1;
}
