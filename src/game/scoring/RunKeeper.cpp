#include "game/scoring/RunKeeper.hpp"

#include "engine/engine.hpp"
#include "game/events/GameEvents.hpp"
#include "game/scoring/ActiveSquareImageSelector.hpp"
#include "game/scoring/RunSaves.hpp"

namespace quorbel {

using Color = Config::SquareColor;

// The board answers a drop before this keeper hears of it: the keeper's object comes
// after the board in scene order, so it subscribes later and is called later.
void RunKeeper::onEnable() {
    GameEvents::CheckIfShapeCanBePlaced.subscribe<&RunKeeper::OnDrop>(*this);
    GameEvents::AddScores.subscribe<&RunKeeper::OnScores>(*this);
    GameEvents::GameOver.subscribe<&RunKeeper::OnGameOver>(*this);
}

void RunKeeper::onDisable() {
    GameEvents::CheckIfShapeCanBePlaced.unsubscribe<&RunKeeper::OnDrop>(*this);
    GameEvents::AddScores.unsubscribe<&RunKeeper::OnScores>(*this);
    GameEvents::GameOver.unsubscribe<&RunKeeper::OnGameOver>(*this);
}

void RunKeeper::onStart() {
    RunSaves& saves = engine().system<RunSaves>();
    continuing_ = saves.takeContinue();
    if (!continuing_) saves.clear();
}

// The first frame's update: every start of the scene (the board's squares, the tray's
// first deal) has run, so what is put back here is not undone by them.
void RunKeeper::onUpdate() {
    if (!continuing_) return;
    continuing_ = false;
    RunSaves& saves = engine().system<RunSaves>();
    const std::optional<SavedRun> run = saves.load();
    if (!run) return;
    if (const std::optional<std::string> why = misfit(*run)) {
        saves.setAside(*why);
        return;
    }
    if (!restore(*run)) return;
    continued_ = true;
    // A run saved just before its end (or by a game of other rules) may leave nothing
    // that fits: it ends now, as it would have after its last move.
    grid->CheckIfPlayerLost();
}

void RunKeeper::OnScores(std::int32_t) {
    moved_ = true;
}

void RunKeeper::OnDrop() {
    if (!moved_ || over_) return; // a refused drop changes nothing worth saving
    moved_ = false;
    static_cast<void>(engine().system<RunSaves>().save(capture()));
}

void RunKeeper::OnGameOver(bool) {
    over_ = true;
    engine().system<RunSaves>().clear();
}

SavedRun RunKeeper::capture() const {
    SavedRun run;
    run.score = scores->currentScore();
    run.newBest = scores->newBestScore();
    for (std::size_t i = 0; i < run.board.size() && i < grid->squares().size(); ++i) {
        const GridSquare& square = grid->square(i);
        run.board[i] = square.SquareOccupied ? square.GetCurrentColor() : Color::NotSet;
    }
    run.placeColor = grid->currentColor();
    run.themeThreshold = squareTextureData->tresholdVal;
    run.themeColor = squareTextureData->currentColor;
    run.themeNext = squareTextureData->nextColor();
    for (const auto& piece : shapeStorage->shapeList) {
        SavedRun::Piece p;
        p.shape = piece->CurrentShapeData ? piece->CurrentShapeData->assetPath() : std::string{};
        p.shown = piece->IsAnyOfShapeSquareActive();
        p.position = piece->gameObject().localPosition();
        if (const engine::UiRect* rect = piece->gameObject().rect()) {
            p.anchorMin = rect->anchorMin();
            p.anchorMax = rect->anchorMax();
            p.pivot = rect->pivot();
        }
        run.pieces.push_back(std::move(p));
    }
    run.random = engine().random().state();
    return run;
}

const engine::Ref<ShapeData>* RunKeeper::shapeNamed(const std::string& path) const {
    for (const auto& shape : shapeStorage->shapeData)
        if (shape && shape->assetPath() == path) return &shape;
    return nullptr;
}

std::optional<std::string> RunKeeper::misfit(const SavedRun& run) const {
    if (run.pieces.size() != shapeStorage->shapeList.size() ||
        grid->squares().size() != run.board.size())
        return "it does not fit this board and tray";
    for (const SavedRun::Piece& p : run.pieces)
        if (!shapeNamed(p.shape)) return "it does not fit this tray: no shape " + p.shape;
    const auto inCycle = [this](Color c) {
        for (const auto& entry : squareTextureData->activeSquareTextures)
            if (entry.squareColor == c) return true;
        return false;
    };
    for (const Color c : {run.themeColor, run.themeNext, run.placeColor})
        if (!inCycle(c)) return "it does not fit this theme: no colour " + std::string(toString(c));
    for (const Color c : run.board)
        if (c != Color::NotSet && !inCycle(c))
            return "it does not fit this board: a square in " + std::string(toString(c));
    return std::nullopt;
}

bool RunKeeper::restore(const SavedRun& run) {
    if (misfit(run)) return false;
    const auto& pieces = shapeStorage->shapeList;

    squareTextureData->restore(run.themeThreshold, run.themeColor, run.themeNext);
    grid->OnUpdateSquareColor(run.placeColor);
    for (std::size_t i = 0; i < run.board.size(); ++i) {
        if (run.board[i] == Color::NotSet) continue;
        GridSquare& square = grid->square(i);
        square.setCurrentColor(run.board[i]);
        square.ActivateSquare();
        // Each placed cell keeps the picture of the colour it was placed in.
        if (auto* picture =
                square.activeImage->gameObject().getComponent<ActiveSquareImageSelector>())
            picture->showPictureOf(run.board[i]);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Shape& piece = *pieces[i];
        const SavedRun::Piece& p = run.pieces[i];
        piece.RequestNewShape(*shapeNamed(p.shape));
        if (!p.shown)
            for (const auto& cell : piece.cells())
                cell->setActive(false);
        if (engine::UiRect* rect = piece.gameObject().rect()) {
            rect->setAnchorMin(p.anchorMin);
            rect->setAnchorMax(p.anchorMax);
            rect->setPivot(p.pivot);
        }
        piece.gameObject().setLocalPosition(p.position);
    }
    scores->restoreRun(run.score, run.newBest);
    engine().random().restore(run.random);
    return true;
}

} // namespace quorbel
