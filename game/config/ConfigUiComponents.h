#pragma once

namespace quillo {

// Registers the UI components that read the settings and tables of this folder (NumberText,
// FPSDisplay, FileLogger) with the template registry. Start-up and templatecheck call it with
// RegisterUiKitComponents; calling it again changes nothing.
void RegisterConfigUiComponents();

}  // namespace quillo
