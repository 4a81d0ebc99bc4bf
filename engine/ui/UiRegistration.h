#pragma once

namespace engine {

// Registers every UI component type and the "rect" template key, by the
// names templates use: the visual side here, then the interactive controls
// (RegisterUiInteractionComponents). Call once on the main thread before
// templates load; calling again is harmless.
void RegisterUiComponents();

// The interactive controls (Selectable, Button, Toggle, ScrollRect,
// InputField, EventSystem ...); called by RegisterUiComponents.
void RegisterUiInteractionComponents();

}  // namespace engine
