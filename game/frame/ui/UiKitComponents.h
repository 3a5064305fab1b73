#pragma once

namespace quillo {

// Registers the UI kit's components of this folder with the template registry under their class
// names ("LumoButton", "GuideHolder", ...). Start-up and templatecheck call it before any
// template loads; calling it again changes nothing.
void RegisterUiKitComponents();

}  // namespace quillo
