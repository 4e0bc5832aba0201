#pragma once
// Places the active children of its object in a grid of equal cells, from the
// top-left corner: left to right, then row by row; the order of the children is
// the order of the cells. The number of columns is fixed, follows from a fixed
// number of rows, or is as many as fit the width.
#include "platform/engine/Behaviour.h"
#include "platform/engine/ui/LayoutController.h"
#include "platform/engine/ui/RectOffset.h"

namespace engine {

template <class T>
class TypeBuilder;

class GridLayoutGroup final : public Behaviour, public LayoutController {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    static void Describe(TypeBuilder<GridLayoutGroup>& t);

    RectOffset padding;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    /// The columns (FixedColumnCount) or rows (FixedRowCount).
    int constraintCount = 2;

    /// Columns for this many cells in a rectangle this wide.
    int ColumnCount(int cells, float width) const;

    void LayoutChildren(RectTransform& rect) override;
    bool PreferredSize(const RectTransform& rect, Vector2& size) const override;
};

}  // namespace engine
