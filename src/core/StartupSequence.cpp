/*
 * Runs two GameManager loads in order, the book list first.
 */
#include "core/StartupSequence.h"

#include "core/GameManager.h"

void StartupSequence::Start() {
    GameManager::GetLocalBookList();
    GameManager::GetPagelumeTrackables();
}
