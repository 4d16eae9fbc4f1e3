#include "obliczenia.h"

namespace calc {

// Truncating division: the remainder's sign follows the number, and only its
// being zero matters. No floating point is involved.
template <std::int32_t Divisor>
VerdictText PodzielnePrzez(Text x) {
    bool ok;
    const std::int32_t n = readInteger(x, ok);
    if (!ok) return kBlad;
    return n % Divisor == 0 ? kTak : kNie;
}

template VerdictText PodzielnePrzez<2>(Text);
template VerdictText PodzielnePrzez<3>(Text);
template VerdictText PodzielnePrzez<4>(Text);
template VerdictText PodzielnePrzez<5>(Text);
template VerdictText PodzielnePrzez<6>(Text);
template VerdictText PodzielnePrzez<7>(Text);
template VerdictText PodzielnePrzez<8>(Text);
template VerdictText PodzielnePrzez<9>(Text);
template VerdictText PodzielnePrzez<10>(Text);

}  // namespace calc
