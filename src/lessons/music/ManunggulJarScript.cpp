#include "lessons/music/ManunggulJarScript.h"

#include "core/GameManager.h"
#include "lessons/common/LessonSound.h"
#include "lessons/common/UpperCase.h"

engine::FrameTask ManunggulJarScript::Narrate() {
    co_await engine::RealSeconds(0.5f);
    if (UpperCase(GameManager::currentImageTargetName) == imageTargetName) LessonSound::PlayOnMain(VO);
}
