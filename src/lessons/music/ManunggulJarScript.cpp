/*
 * Reads the current target's name after the wait, not before it, and upper-cases only that side of
 * the comparison.
 */
#include "lessons/music/ManunggulJarScript.h"

#include "core/GameManager.h"
#include "lessons/common/LessonSound.h"
#include "core/CaseFolding.h"

engine::FrameTask ManunggulJarScript::Narrate() {
    co_await engine::RealSeconds(0.5f);
    if (CaseFolding::AsciiUpper(GameManager::currentImageTargetName) == imageTargetName) LessonSound::PlayOnMain(VO);
}
