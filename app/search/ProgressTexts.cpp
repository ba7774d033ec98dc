/*
 * Turns a progress figure and a run time into text for display.
 */
#include "app/search/ProgressTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace slivra {

std::string PercentText(double figure) {
    // std::clamp would pass NaN through, as comparisons with it are false, so it becomes 0 first.
    const double clamped = std::clamp(std::isnan(figure) ? 0.0 : figure, 0.0, 1.0);
    // 0.03125 gives 312.5, floored to 312 and split into 3 and 12: "3.12%".
    const long hundredths = std::lround(std::floor(clamped * 10000));
    char text[48];
    std::snprintf(text, sizeof text, "%ld.%02ld%%", hundredths / 100, hundredths % 100);
    return text;
}

std::string ElapsedText(std::chrono::seconds elapsed) {
    const long long total = std::max<long long>(elapsed.count(), 0);
    const long long hours = total / 3600, minutes = total / 60 % 60, seconds = total % 60;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", hours, minutes, seconds);
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", minutes, seconds);
    }
    return text;
}

}  // namespace slivra
