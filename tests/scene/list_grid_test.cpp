/*
 * Checks the step from a grid index to its neighbour, for a grid filled row by row: a table runs
 * each start and direction with wrapping off and on, and single calls cover the remaining shapes.
 */
#include "scene/widgets/list_grid.h"

#include <gtest/gtest.h>

namespace {

TEST(ListGridNeighbour, MovesInsideAGridOfSevenInThreeColumnsWithAndWithoutWrap) {
    // 0 1 2
    // 3 4 5
    // 6
    using D = ListDirection;
    // Where no item follows, the plain step stays put and the wrapped one goes to the far end of
    // the same column or row, skipping missing cells: up from 2 gives 5, not 8.
    const struct {
        int64_t from;
        D direction;
        int64_t plain, wrapped;
    } cases[] = {
        {4, D::kUp, 1, 1},     {1, D::kUp, 1, 4},     {0, D::kUp, 0, 6},    {2, D::kUp, 2, 5},
        {1, D::kDown, 4, 4},   {5, D::kDown, 5, 2},   {4, D::kDown, 4, 1},  {3, D::kDown, 6, 6},
        {4, D::kLeft, 3, 3},   {3, D::kLeft, 3, 5},   {6, D::kLeft, 6, 6},  {0, D::kLeft, 0, 2},
        {4, D::kRight, 5, 5},  {5, D::kRight, 5, 3},  {6, D::kRight, 6, 6}, {2, D::kRight, 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " direction " << int(c.direction));
        EXPECT_EQ(ListGridNeighbour(c.from, c.direction, false, 3, 7), c.plain);
        EXPECT_EQ(ListGridNeighbour(c.from, c.direction, true, 3, 7), c.wrapped);
    }
    // A full last row, a single column, an empty grid and an index off the grid.
    EXPECT_EQ(ListGridNeighbour(1, D::kUp, true, 3, 6), 4);
    EXPECT_EQ(ListGridNeighbour(0, D::kUp, true, 1, 4), 3);
    EXPECT_EQ(ListGridNeighbour(3, D::kDown, true, 1, 4), 0);
    for (D d : {D::kUp, D::kDown, D::kLeft, D::kRight}) {
        EXPECT_EQ(ListGridNeighbour(0, d, true, 3, 0), 0);
        // Index 9 of 7 items comes back unchanged, even with wrapping on.
        EXPECT_EQ(ListGridNeighbour(9, d, true, 3, 7), 9);
    }
}

}  // namespace
