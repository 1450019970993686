#pragma once
// Numbers for labels with little room: written in full up to `fullDigits` digits, longer
// ones in thousands (K), millions (M) or billions (B), the largest unit not above the
// number, with one decimal cut off rather than rounded, so that a label never shows more
// than there is: with 7 digits, 9999999 stays as it is and 12345678 reads "12.3M".
#include <cstdint>
#include <string>

namespace quorbel {

/// The room the game's labels give a number, in digits.
inline constexpr int kBalanceDigits = 7; ///< coin balances on the badges
inline constexpr int kPayoutDigits = 4;  ///< a run's coins on the popup's buttons and the HUD
inline constexpr int kBestDigits = 5;    ///< a best score beside its bar or on the tap game's panel

std::string shortNumber(std::int64_t value, int fullDigits);

} // namespace quorbel
