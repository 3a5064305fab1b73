#include "game/rummy/DlgGameLose.h"

namespace quillo {

void DlgGameLose::OnBackEventEnter() {}

}  // namespace quillo
