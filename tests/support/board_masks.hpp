#pragma once
// Boards and shapes written out for the rules' tests: squares by index, and a shape as
// its rows drawn with '#' for a cell and '.' for none.
#include <initializer_list>

#include "game/board/BoardRules.hpp"

namespace testing_support {

inline quorbel::board::BoardMask squares(std::initializer_list<int> list) {
    quorbel::board::BoardMask m;
    for (int s : list)
        m.set(s);
    return m;
}

inline quorbel::board::BoardMask allBut(std::initializer_list<int> free) {
    quorbel::board::BoardMask m(quorbel::board::BoardMask::kAll);
    for (int s : free)
        m.reset(s);
    return m;
}

inline quorbel::board::ShapeMask shape(std::initializer_list<const char*> rows) {
    quorbel::board::ShapeMask m;
    m.rows = static_cast<int>(rows.size());
    int r = 0;
    for (const char* row : rows) {
        int c = 0;
        for (; row[c]; ++c)
            if (row[c] == '#') m.cells.set(9 * r + c);
        m.columns = c;
        ++r;
    }
    return m;
}

} // namespace testing_support
