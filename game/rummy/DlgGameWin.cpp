#include "game/rummy/DlgGameWin.h"

namespace quillo {

void DlgGameWin::OnClaimClick(std::int64_t) {}

void DlgGameWin::OnNoThanksClick() {}

void DlgGameWin::OnBackEventEnter() {}

}  // namespace quillo
