// Shapes: building and clearing grids, and the checks a shape file must pass.
#include <gtest/gtest.h>

#include "engine/scene/assets.hpp"
#include "game/board/ShapeData.hpp"
#include "game/game_types.hpp"
#include "platform/headless/headless_services.hpp"
#include "support/engine_fixture.hpp"

namespace quorbel {

class ShapeDataProbe {
public:
    static std::int32_t size(const ShapeData::Row& row) { return row._size; }
};

namespace {

TEST(ShapeData, CreateNewBoardMakesRowsOfFalseCells) {
    struct Case {
        int rows, columns;
    };
    for (const Case& c : {Case{0, 3}, Case{2, 0}, Case{4, 5}, Case{1, 1}}) {
        ShapeData shape;
        shape.rows = c.rows;
        shape.columns = c.columns;
        shape.board.emplace_back(7); // replaced, not kept
        shape.CreateNewBoard();
        ASSERT_EQ(shape.board.size(), static_cast<std::size_t>(c.rows));
        for (const auto& row : shape.board) {
            EXPECT_EQ(row.column, std::vector<bool>(static_cast<std::size_t>(c.columns), false));
            EXPECT_EQ(ShapeDataProbe::size(row), c.columns);
        }
    }
}

TEST(ShapeData, ClearLeavesEveryCellFalseAndKeepsTheSize) {
    ShapeData shape;
    shape.rows = 2;
    shape.columns = 3;
    shape.CreateNewBoard();
    shape.board[0].column[1] = true;
    shape.board[1].column[2] = true;
    shape.Clear();
    EXPECT_EQ(shape.cellCount(), 0);
    EXPECT_EQ(shape.board.size(), 2u);
    EXPECT_EQ(shape.board[1].column.size(), 3u);
}

TEST(ShapeData, ClearRowOfAnEmptyRowDoesNothing) {
    ShapeData::Row row;
    EXPECT_EQ(ShapeDataProbe::size(row), 0);
    row.ClearRow();
    EXPECT_TRUE(row.column.empty());
    // A row read from a file has cells but size 0: clearing leaves its cells alone.
    row.column = {true, true};
    row.ClearRow();
    EXPECT_EQ(row.column, (std::vector<bool>{true, true}));
}

TEST(ShapeData, RowWithANegativeSizeIsRefused) {
    EXPECT_THROW(ShapeData::Row(-1), std::invalid_argument);
}

class ShapeFiles : public testing_support::EngineFixture {
public:
    engine::Engine& gameEngine() {
        if (!game_) {
            engine::EngineOptions options;
            options.assetsDir = assets_.path();
            options.dataDir = data_.path() / "game";
            options.recordLog = true;
            options.platform = engine::headlessServices();
            game_ = std::make_unique<engine::Engine>(options, gameRegistry());
        }
        return *game_;
    }
    const ShapeData& loadShape(const std::string& fields) {
        asset("data/s.asset.json", R"({"asset": "ShapeData", "fields": )" + fields + "}");
        const auto* type = gameEngine().registry().find<ShapeData>();
        return dynamic_cast<const ShapeData&>(
            gameEngine().assets().asset("data/s.asset.json", *type));
    }
    std::unique_ptr<engine::Engine> game_;
};

TEST_F(ShapeFiles, AValidShapeLoads) {
    const ShapeData& s = loadShape(
        R"({"columns": 3, "rows": 2, "board": [{"column": [true, true, true]}, {"column": [true, false, false]}]})");
    EXPECT_EQ(s.columns, 3);
    EXPECT_EQ(s.rows, 2);
    EXPECT_EQ(s.cellCount(), 4);
    EXPECT_TRUE(s.cell(1, 0));
    EXPECT_FALSE(s.cell(1, 1));
}

TEST_F(ShapeFiles, BrokenShapesNameTheField) {
    struct Case {
        const char* fields;
        const char* says;
    };
    const Case cases[] = {
        {R"({"columns": 2, "rows": 1, "board": [{"column": [true]}]})", "field 'board[0].column'"},
        {R"({"columns": 1, "rows": 2, "board": [{"column": [true]}]})", "field 'board'"},
        {R"({"columns": 6, "rows": 1, "board": [{"column": [true, true, true, true, true, true]}]})",
         "field 'columns'"},
        {R"({"columns": 1, "rows": 5, "board": [{"column": [true]}, {"column": [true]}, {"column": [true]}, {"column": [true]}, {"column": [true]}]})",
         "field 'rows'"},
        {R"({"columns": 1, "rows": 1, "board": [{"column": [false]}]})", "no cell"},
        {R"({"columns": 1, "rows": 1, "board": [{"column": [1]}]})", "field 'board[0].column[0]'"},
        {R"({"columns": 1, "rows": 1, "board": [{"cells": [true]}]})", "field 'board[0].cells'"},
    };
    for (const Case& c : cases) {
        game_.reset();
        try {
            static_cast<void>(loadShape(c.fields));
            ADD_FAILURE() << "loaded: " << c.fields;
        } catch (const engine::LoadError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find("data/s.asset.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace quorbel
