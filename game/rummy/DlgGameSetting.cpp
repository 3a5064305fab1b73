#include "game/rummy/DlgGameSetting.h"

namespace quillo {

void DlgGameSetting::OnBackEventEnter() {}

}  // namespace quillo
