#include "obliczenia.h"

namespace calc {

// Truncating division: the remainder's sign follows the number, and only its
// being zero matters. No floating point is involved.
template <std::int32_t Divisor>
Verdict PodzielnePrzez(Text x) {
    bool ok;
    const std::int32_t n = readInteger(x, ok);
    if (!ok) return kBlad;
    return n % Divisor == 0 ? kTak : kNie;
}

template Verdict PodzielnePrzez<2>(Text);
template Verdict PodzielnePrzez<3>(Text);
template Verdict PodzielnePrzez<4>(Text);
template Verdict PodzielnePrzez<5>(Text);
template Verdict PodzielnePrzez<6>(Text);
template Verdict PodzielnePrzez<7>(Text);
template Verdict PodzielnePrzez<8>(Text);
template Verdict PodzielnePrzez<9>(Text);
template Verdict PodzielnePrzez<10>(Text);

}  // namespace calc
