#pragma once

// Registers the screens' and popups' components, and the operations their
// templates bind to, by the names screen templates use. Call once on the main
// thread before templates load; calling again is harmless.
void RegisterScreenComponents();

// Everything a game template can name, from the engine's controls up to the
// screens: what the game, and whatever builds its scenes whole, registers.
void RegisterGameComponents();
