#pragma once

#include <QString>

#include <string>

// The installed family that stands for a configured face name (`Font`,
// `CalFont`): the face itself when installed, else its metric-compatible
// stand-in, else the default family.
QString configuredFontFamily(const std::string &face);
