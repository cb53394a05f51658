// The environment variables through which a user's Qt settings would reach
// the tests and the programs they start: the platform, scaling, the font
// resolution and the style. Tests run without them, so that sizes and
// pixels are the same on every machine; a test that wants a scale or a
// style sets it itself.
#pragma once

#include <array>

inline constexpr std::array<const char*, 9> kUnpinnedQtVariables = {
    "QT_SCALE_FACTOR",
    "QT_SCREEN_SCALE_FACTORS",
    "QT_AUTO_SCREEN_SCALE_FACTOR",
    "QT_ENABLE_HIGHDPI_SCALING",
    "QT_SCALE_FACTOR_ROUNDING_POLICY",
    "QT_USE_PHYSICAL_DPI",
    "QT_FONT_DPI",
    "QT_STYLE_OVERRIDE",
    "QT_QPA_PLATFORMTHEME",
};
