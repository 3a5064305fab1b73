#pragma once

namespace quillo {

// Registers the UI components that read the wallet and the goods table (CoinWatcherComponent,
// GoodsItemUI) with the template registry. Start-up and templatecheck call it with
// RegisterUiKitComponents and RegisterConfigUiComponents; calling it again changes nothing.
void RegisterDataUiComponents();

}  // namespace quillo
