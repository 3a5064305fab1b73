#pragma once

namespace quillo {

// Registers every component type the app's templates name, engine widgets and game components
// alike, with the template registry. Run once, before the first template loads (the app's start
// and tools/templatecheck both call it).
void RegisterGameComponents();

}  // namespace quillo
