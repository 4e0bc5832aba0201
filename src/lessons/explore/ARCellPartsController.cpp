/*
 * Turns a part button's key into a run of part indices and a text, and shows both. ToggleParts
 * looks the key up in a fixed table, lights that run against the faded rest with the PartExplorer
 * base, and hands the text to ShowDescription. sPart keeps the last accepted key, so the text is
 * handed on when the choice changes and not on a repeat.
 */
#include "lessons/explore/ARCellPartsController.h"

#include <map>

#include "lessons/common/Billboard.h"

namespace {

// Both ends of the range belong to the part, as in 26 to 26 for the cell wall. The ranges in the
// table follow each other without gaps from 0 to 30, so inserting a part in the middle shifts all
// the later ones.
struct CellPart {
    std::size_t first, last;
    const char* text;
};

// The table is built at the first call and then shared by all later ones. "seeall" is not a key in
// it, so callers must test for that word themselves.
const std::map<std::string, CellPart, std::less<>>& CellParts() {
    static const std::map<std::string, CellPart, std::less<>> parts = {
        {"cellmembrane", {0, 3, "The <color=yellow><b>cell membrane</b></color> is a thin layer that surrounds the cell and controls what enters and leaves it. It holds the <color=yellow><b>cytoplasm</b></color>, the jelly-like fluid where the organelles float."}},
        {"nucleus", {4, 5, "The <color=yellow><b>nucleus</b></color> is the control centre of the cell and holds its genetic material. It is filled with <color=yellow><b>nucleoplasm</b></color>, also called the <color=yellow><b>nuclear sap</b></color>."}},
        {"nucleolus", {6, 7, "The <color=yellow><b>nucleolus</b></color> is a dense body inside the nucleus. It makes the parts of ribosomes."}},
        {"roughendo", {8, 9, "The <color=yellow><b>rough endoplasmic reticulum</b></color> is a network of folded membranes studded with ribosomes. It makes and carries proteins."}},
        {"softendo", {10, 11, "The <color=yellow><b>smooth endoplasmic reticulum</b></color> is a network of membranes without ribosomes. It makes fats and breaks down harmful substances."}},
        {"golgiapparatus", {12, 13, "The <color=yellow><b>Golgi apparatus</b></color> is a stack of flattened sacs. It packs proteins and sends them where they are needed."}},
        {"mitochondrion", {14, 15, "The <color=yellow><b>mitochondrion</b></color> is the powerhouse of the cell. It releases energy from food."}},
        {"ribosome", {16, 17, "A <color=yellow><b>ribosome</b></color> is a tiny grain that builds proteins."}},
        {"lysosome", {18, 19, "A <color=yellow><b>lysosome</b></color> is a sac of enzymes. It digests food and worn-out parts of the cell."}},
        {"peroxisome", {20, 23, "A <color=yellow><b>peroxisome</b></color> is a small sac of enzymes that breaks down fats and harmful substances."}},
        {"vacuole", {24, 25, "A <color=yellow><b>vacuole</b></color> is a sac that stores water, food and wastes."}},
        {"cellwall", {26, 26, "The <color=yellow><b>cell wall</b></color> is a stiff layer outside the membrane of a plant cell. It supports and protects the cell."}},
        {"chloroplast", {27, 27, "A <color=yellow><b>chloroplast</b></color> is a green <color=yellow><b>plastid</b></color> of plant cells. It captures sunlight to make food."}},
        {"centriole", {28, 28, "A <color=yellow><b>centriole</b></color> is a small tube of protein in animal cells. It helps the cell divide."}},
        {"cilia", {29, 29, "<color=yellow><b>Cilia</b></color> are short hairs on the cell's surface. They beat to move the cell or the fluid around it."}},
        {"flagellum", {30, 30, "A <color=yellow><b>flagellum</b></color> is a long whip-like tail that moves the cell."}},
    };
    return parts;
}

}  // namespace

void ARCellPartsController::Awake() {
    PartExplorer::Awake();
    ObjectSwitch::SetShown(LabelDesc, false);
}

void ARCellPartsController::ToggleParts(const std::string& key) {
    const auto part = CellParts().find(key);
    // An unknown key leaves here, before the brightness, the panel or sPart has been touched.
    if (key != "seeall" && part == CellParts().end()) return;
    // This sets every part first, so Brighten must come after it or its work would be undone. For
    // "nucleus" all parts fade, then 4 to 5 are lit; for "seeall" all are lit and there is no
    // range to add.
    SetAllParts(key == "seeall");
    if (part != CellParts().end()) Brighten(part->second.first, part->second.last);
    ObjectSwitch::SetShown(LabelDesc, key != "seeall");
    // A repeated key has its brightness and panel set again above, but its text is not sent a
    // second time.
    if (key == sPart) return;
    sPart = key;
    sDescription = part != CellParts().end() ? part->second.text : "";
    ShowDescription(sDescription);
}

void ARCellPartsController::Update() {
    Billboard::FaceViewer(LabelPlant.get(), mainCam);
    Billboard::FaceViewer(LabelAnimal.get(), mainCam);
    PartExplorer::Update();
}
