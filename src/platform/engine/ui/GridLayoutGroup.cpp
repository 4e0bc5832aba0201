/*
 * Lays out child rectangles as equal cells and reports the size such a grid needs. LayoutChildren
 * and PreferredSize both gather the cells afresh and take the columns from ColumnCount, so the
 * reported size matches the placement. Neither keeps any state between calls.
 */
#include "platform/engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TypeBuilder.h"
#include "platform/engine/ui/RectTransform.h"

namespace engine {

namespace {

// Inactive children and those without a RectTransform take no cell, so the later ones close up.
std::vector<RectTransform*> Cells(const RectTransform& rect) {
    std::vector<RectTransform*> cells;
    for (Transform* child : rect.transform().children())
        if (child->sceneObject().activeSelf())
            if (auto* r = child->sceneObject().GetComponent<RectTransform>()) cells.push_back(r);
    return cells;
}

}  // namespace

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    PAGELUME_FIELDS(t, padding, cellSize, spacing, constraint, constraintCount);
}

int GridLayoutGroup::ColumnCount(int cells, float width) const {
    const int count = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) return count;
    // Rounds up: 5 cells in 3 rows need (5 + 2) / 3 = 2 columns.
    if (constraint == Constraint::FixedRowCount) return std::max(1, (cells + count - 1) / count);
    const float step = cellSize.x + spacing.x;
    // The last column has no spacing after it, so one spacing is added to the room: a width of 320
    // without padding, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps a rounding
    // error from losing a column that just fits.
    const float room = width - padding.left - padding.right + spacing.x;
    return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 0.001f))) : 1;
}

void GridLayoutGroup::LayoutChildren(RectTransform& rect) {
    const auto cells = Cells(rect);
    const int columns = ColumnCount(static_cast<int>(cells.size()), rect.rect().width);
    for (size_t i = 0; i < cells.size(); ++i) {
        RectTransform& cell = *cells[i];
        const float column = static_cast<float>(static_cast<int>(i) % columns);
        const float row = static_cast<float>(static_cast<int>(i) / columns);
        const Vector2 pivot = cell.pivot();
        cell.SetAnchorMin(Vector2(0, 1));
        cell.SetAnchorMax(Vector2(0, 1));
        cell.SetSizeDelta(cellSize);
        // Both anchors sit at the parent's top-left corner and y points up, so rows go to negative
        // y. The pivot terms turn the cell's corner into the point that its position names.
        cell.SetAnchoredPosition({padding.left + column * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                                  -(padding.top + row * (cellSize.y + spacing.y) + (1 - pivot.y) * cellSize.y)});
    }
}

bool GridLayoutGroup::PreferredSize(const RectTransform& rect, Vector2& size) const {
    const int cells = static_cast<int>(Cells(rect).size());
    const int columns = ColumnCount(cells, rect.rect().width);
    const int rows = cells == 0 ? 0 : (cells + columns - 1) / columns;
    // Columns left empty do not count towards the width, yet an empty grid still asks for one
    // column.
    const int shownColumns = std::min(columns, std::max(cells, 1));
    size.x = padding.left + padding.right + shownColumns * cellSize.x + std::max(shownColumns - 1, 0) * spacing.x;
    size.y = padding.top + padding.bottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    return true;
}

}  // namespace engine
