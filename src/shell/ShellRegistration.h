#pragma once

// Registers the shell's components by the names screen templates use:
// UIButton, TouchOutSideEx, BackListener, BackList, ScreenResolution. Call
// once on the main thread before templates load; calling again is harmless.
void RegisterShellComponents();
