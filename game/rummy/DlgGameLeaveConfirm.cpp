#include "game/rummy/DlgGameLeaveConfirm.h"

namespace quillo {

void DlgGameLeaveConfirm::OnBackEventEnter() {}

}  // namespace quillo
