/*
 * Turns the active children of an object into a row-by-row grid by writing their RectTransforms,
 * and can then set the object's own height to match. Arrange takes the column count from
 * ColumnCount, derives the cell width, and counts placed children to give each its row and column.
 * Nothing is placed while the object has no screen rectangle.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/content/ContentReader.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    std::optional<Rect> r = RectTransform::ScreenRect(gameObject());
    if (!r || cellSize.x <= 0.0f) return 1;
    float inner = r->w - paddingLeft - paddingRight;
    // n cells need n widths but n - 1 gaps, so one gap is added to the width first: inner 408 with
    // cells of 96 and gaps of 8 gives 416 / 104 = 4 columns, where 408 / 104 would give 3.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / (cellSize.x + spacing.x))));
}

void GridLayout::Arrange() {
    std::optional<Rect> own = RectTransform::ScreenRect(gameObject());
    if (!own) return;
    int cols = ColumnCount();
    float inner = own->w - paddingLeft - paddingRight;
    float cellW = cellSize.x > 0.0f ? cellSize.x : std::max(0.0f, (inner - spacing.x * (cols - 1)) / cols);
    int placed = 0;
    for (const auto& child : gameObject().children()) {
        // Skipped children do not advance `placed`, so they leave no hole.
        if (!child->activeSelf() || child->destroyPending()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) rt = child->AddComponent<RectTransform>();
        int row = placed / cols;
        int col = placed % cols;
        rt->anchorMin = {0.0f, 0.0f};
        rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.0f, 0.0f};
        rt->anchoredPosition = {paddingLeft + col * (cellW + spacing.x), paddingTop + row * (cellSize.y + spacing.y)};
        rt->sizeDelta = {cellW, cellSize.y};
        ++placed;
    }
    if (!fitContent) return;
    RectTransform* self = gameObject().GetComponent<RectTransform>();
    GameObject* parent = gameObject().parent();
    std::optional<Rect> parentRect = parent ? RectTransform::ScreenRect(*parent) : std::nullopt;
    if (!self || !parentRect) return;
    // Rounds up: 5 children in 4 columns make (5 + 3) / 4 = 2 rows.
    int rows = (placed + cols - 1) / cols;
    float height = paddingTop + paddingBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    // Height = anchors' span of the parent + sizeDelta.
    self->sizeDelta.y = height - (self->anchorMax.y - self->anchorMin.y) * parentRect->h;
}

void GridLayout::Load(const ContentReader& r) {
    cellSize = r.GetVec2("cellSize", cellSize);
    spacing = r.GetVec2("spacing", spacing);
    if (r.Has("padding")) {
        std::vector<float> p = r.GetFloats("padding");
        if (p.size() == 4) {
            paddingLeft = p[0];
            paddingTop = p[1];
            paddingRight = p[2];
            paddingBottom = p[3];
        } else {
            r.Error("padding needs [left, top, right, bottom]");
        }
    }
    columns = r.GetInt("columns", columns);
    fitContent = r.GetBool("fitContent", fitContent);
}

}  // namespace engine::ui
