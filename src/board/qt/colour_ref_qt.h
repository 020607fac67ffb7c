#pragma once

#include <QColor>
#include <cstdint>

// Colours are stored as COLORREF values (0x00BBGGRR); Qt wants QColor.

inline QColor qColour(uint32_t colourRef)
{
    return QColor(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

inline uint32_t colourRef(const QColor &colour)
{
    return uint32_t(colour.red()) | uint32_t(colour.green()) << 8 | uint32_t(colour.blue()) << 16;
}
