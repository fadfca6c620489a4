#pragma once
// Arranges the active children of its object in rows of cells, left to right and top to
// bottom (inventory grids; with one column, a list). Each child's RectTransform is set to
// its cell every frame, so adding, removing or hiding children re-flows the grid. With
// `fitContent` the object's own height follows the rows (the content of a ScrollRect).
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine::ui {

class GridLayout : public ComponentOf<GridLayout> {
public:
    /// Cell size in reference pixels; a width of 0 stretches cells over the row.
    Vec2 cellSize{96.0f, 96.0f};
    /// Gap between cells in reference pixels.
    Vec2 spacing{8.0f, 8.0f};
    /// Insets from the object's edges: left, top, right, bottom.
    float paddingLeft = 0, paddingTop = 0, paddingRight = 0, paddingBottom = 0;
    /// Cells per row; 0 fits as many as the width allows.
    int columns = 0;
    /// Sets this object's height to fit the rows.
    bool fitContent = false;

    /// Places the children now (it also runs every frame).
    void Arrange();
    /// Cells per row for the current width.
    int ColumnCount() const;

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }
    /// JSON: "cellSize", "spacing", "padding" [left, top, right, bottom], "columns", "fitContent".
    void Load(const ContentReader& reader) override;
};

}  // namespace engine::ui
