/*
 * Measures the screen before fixing its resolution, because the ratio needs the earlier height:
 * 2460 pixels give 2460 / 1640 = 1.5.
 */
#include "shell/ScreenResolution.h"

#include "diagnostics/VKLog.h"
#include "engine/ui/Screen.h"

float ScreenResolution::Ratio = 1;
bool ScreenResolution::Init = false;

void ScreenResolution::Awake() {
    if (!Init) {
        Ratio = static_cast<float>(engine::Screen::height()) / static_cast<float>(kHeight);
        Init = true;
        VKLog::InfoFormat("Screen Ratio {0}", Ratio);
    }
    engine::Screen::SetResolution(kWidth, kHeight, false);
}
