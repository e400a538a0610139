/*
 * Checks the health text built from a current and a maximum value. The current value rounds up and
 * is held at 0 or above.
 */
#include "Codebase/UI/PlayerHealthView.h"

#include <gtest/gtest.h>

#include <limits>

using Codebase::UI::PlayerHealthView;

namespace {

TEST(PlayerHealthView, ShowsWholePointsWithTheCurrentValueRoundedUp) {
    const struct {
        double current;
        double maximum;
        const char* text;
    } rows[] = {
        {100.0, 100.0, "100 / 100"},
        {1.74, 100.0, "2 / 100"},  // just revived: never "1.74"
        {0.3, 120.0, "1 / 120"},   // still standing never reads 0
        {99.01, 100.0, "100 / 100"},
        {0.0, 100.0, "0 / 100"},
        {-5.0, 100.0, "0 / 100"},
        {50.0, 149.6, "50 / 150"},
        {std::numeric_limits<double>::quiet_NaN(), 100.0, "0 / 100"},
    };
    // NaN needs its own row: it compares false with any number, so a plain "below 0" test would
    // let it through.
    for (const auto& row : rows) {
        EXPECT_EQ(PlayerHealthView::Text(row.current, row.maximum), row.text)
            << row.current << " of " << row.maximum;
    }
}

}  // namespace
