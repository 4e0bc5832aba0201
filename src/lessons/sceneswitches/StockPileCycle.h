#pragma once
// Stock-pile cycling: a pile of three children shows one at a time; when it first
// runs child 0 shows, and each tap on the pile's hit box (named by the page) shows
// the next child, forever.
#include <string>

#include "lessons/common/ObjectSwitch.h"
#include "lessons/common/TapScripts.h"
#include "platform/engine/TypeBuilder.h"

class StockPileCycle : public PointerTapScript {
public:
    ObjectRef stockPile;
    int counter = 0;

    void Start() override;
    template <class T>
    static void DescribePile(engine::TypeBuilder<T>& t) {
        PAGELUME_FIELDS(t, stockPile);
    }

protected:
    explicit StockPileCycle(std::string hitName) : hitName_(std::move(hitName)) {}
    void OnTapped(engine::SceneObject& hit) override;

private:
    /// Shows child index and hides the others.
    void ShowChild(int index);
    int ChildCount() const;
    std::string hitName_;
};
